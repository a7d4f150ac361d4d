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
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(this, &QLabel::linkActivated, this, [this](const QString& link) {
        if (link == QLatin1String("requeue")) {
            offerRequeue(false);
            emit requeueRequested();
        } else if (!m_reportFile.isEmpty()) {
            emit reportRequested(m_reportFile);
        }
    });
}

void BatchStatusLine::showRunning(const QString& text)
{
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
    m_requeue = false;
    showEndText();
}

void BatchStatusLine::offerRequeue(bool offered)
{
    if (!m_showsEnd || m_requeue == offered)
        return;
    m_requeue = offered;
    showEndText();
}

void BatchStatusLine::showEndText()
{
    static const QString Link = QStringLiteral("<a href=\"%1\" style=\"color: rgb(37, 99, 235);\">%2</a>");
    const QString requeue = m_requeue ? QStringLiteral(" \u00b7 ")
            + Link.arg(QStringLiteral("requeue"),
                       QCoreApplication::translate("MainWindow", "Queue failed files again").toHtmlEscaped())
                                      : QString();
    if (m_reportFile.isEmpty()) {
        // The whole message is too long for the line: it stands in the tooltip.
        const QString text = m_reportFailure.isEmpty()
            ? m_endText
            : m_endText + QStringLiteral(" \u00b7 ") + QString::fromStdString(ReportFailureNote());
        setTextFormat(m_requeue ? Qt::RichText : Qt::PlainText);
        setText(m_requeue ? text.toHtmlEscaped() + requeue : text);
        setToolTip(m_reportFailure);
        return;
    }
    setTextFormat(Qt::RichText);
    setText(Link.arg(QStringLiteral("report"), m_endText.toHtmlEscaped()) + requeue);
    setToolTip(QCoreApplication::translate("MainWindow", "Open the report of this batch"));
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
