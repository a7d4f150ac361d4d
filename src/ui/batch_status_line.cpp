/*
 * A label that shows the batch's running text and then its end text, with optional links.
 * showRunning replaces everything with plain text. showEnd stores the end text, report file and
 * report failure and draws them through showEndText, which offerRequeue calls again whenever the
 * requeue link is toggled. The "report" and "requeue" links come back through linkActivated as the
 * reportRequested and requeueRequested signals. m_showsEnd records that an end text is on show;
 * offerRequeue and dropEndText do nothing without it.
 */
#include "ui/batch_status_line.h"

#include "engine/batch_report.h"
#include "ui/main_window_layout.h"
#include "ui/tahoma.h"

#include <QCoreApplication>

namespace brisquel {

BatchStatusLine::BatchStatusLine(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("lblStatus"));
    setGeometry(layout::Status);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFont(Tahoma(8.25));
    setStyleSheet(QStringLiteral("color: rgb(48, 70, 84); background: transparent;"));
    // Links accept the keyboard as well as the mouse, so the end links can be reached without a
    // pointer.
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(this, &QLabel::linkActivated, this, [this](const QString& link) {
        if (link == QLatin1String("requeue")) {
            // The offer is withdrawn before the signal goes out, so the link cannot be used twice.
            offerRequeue(false);
            emit requeueRequested();
        } else if (!m_reportFile.isEmpty()) {
            emit reportRequested(m_reportFile);
        }
    });
}

void BatchStatusLine::showRunning(const QString& text)
{
    // Clearing this flag makes later offerRequeue and dropEndText calls leave the running text
    // alone.
    m_showsEnd = false;
    setTextFormat(Qt::PlainText);
    setText(text);
    setToolTip({});
}

void BatchStatusLine::showEnd(const QString& text, const QString& reportFile, const QString& reportFailure)
{
    m_showsEnd = true;
    m_reportFile = reportFile;
    m_endText = text;
    m_reportFailure = reportFailure;
    // A new end text withdraws any requeue offer made for the one before.
    m_requeue = false;
    showEndText();
}

void BatchStatusLine::offerRequeue(bool offered)
{
    // Nothing is redrawn when the offer is unchanged or when no end text is shown.
    if (!m_showsEnd || m_requeue == offered)
        return;
    m_requeue = offered;
    showEndText();
}

void BatchStatusLine::showEndText()
{
    static const QString Link = QStringLiteral("<a href=\"%1\" style=\"color: rgb(37, 99, 235);\">%2</a>");
    static const QString Separator = QStringLiteral(" \u00b7 ");
    const QString requeueText = QCoreApplication::translate("MainWindow", "Queue failed files again");
    // The link text is HTML-escaped because it goes into rich text; the href is a fixed key that
    // the constructor's handler checks.
    const QString requeue = m_requeue ? Separator + Link.arg(QStringLiteral("requeue"), requeueText.toHtmlEscaped()) : QString();
    QString text = m_endText;
    if (m_reportFile.isEmpty() && !m_reportFailure.isEmpty())
        text += Separator + QString::fromStdString(ReportFailureNote());
    // The offer stays whole; the end text gives way, and reads in full in the tooltip.
    if (m_requeue)
        text = fontMetrics().elidedText(text, Qt::ElideRight,
                                        width() - fontMetrics().horizontalAdvance(Separator + requeueText) - 4);
    // The tooltip carries the full end text only when eliding has shortened it.
    const QString tip = m_requeue && text != m_endText ? m_endText + QLatin1Char('\n') : QString();
    if (m_reportFile.isEmpty()) {
        // The whole message is too long for the line: it stands in the tooltip.
        setTextFormat(m_requeue ? Qt::RichText : Qt::PlainText);
        // Rich text is used only when there is a link to show; otherwise plain text keeps any
        // markup in the message from being interpreted.
        setText(m_requeue ? text.toHtmlEscaped() + requeue : text);
        setToolTip(m_reportFailure.isEmpty() ? tip.trimmed() : tip + m_reportFailure);
        return;
    }
    setTextFormat(Qt::RichText);
    // With a report file, the end text itself becomes the report link.
    setText(Link.arg(QStringLiteral("report"), text.toHtmlEscaped()) + requeue);
    setToolTip(tip + QCoreApplication::translate("MainWindow", "Open the report of this batch"));
}

void BatchStatusLine::dropEndText()
{
    if (!m_showsEnd)
        return;
    m_showsEnd = false;
    clear();
    setToolTip({});
}

} // namespace brisquel
