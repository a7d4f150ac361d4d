#pragma once

#include <QLabel>

namespace brisquel {

// The footer's line about the whole batch: file k of N, time left and speed while it runs,
// then what became of it, as a link to its report.
class BatchStatusLine : public QLabel
{
    Q_OBJECT

public:
    explicit BatchStatusLine(QWidget* parent);

    void showRunning(const QString& text);
    // Without a report file the end text is plain; a report that could not be written is
    // noted beside it, `reportFailure` in its tooltip.
    void showEnd(const QString& text, const QString& reportFile, const QString& reportFailure = {});
    // Beside the end text, a link that queues the batch's failed files again; gone once used.
    void offerRequeue(bool offered);
    // Only an end text goes: it spoke of a list that has changed since.
    void dropEndText();

signals:
    void reportRequested(const QString& reportFile);
    void requeueRequested();

private:
    void showEndText();

    QString m_endText;
    QString m_reportFailure;
    bool m_requeue = false;
    QString m_reportFile;
    bool m_showsEnd = false;
};

} // namespace brisquel
