// The main window as the batch driver sees it: the queue, the output settings and options,
// and the controls and timers the driver works.
#include "ui/frm_main.h"

#include "engine/batch_report.h"
#include "platform/desktop.h"
#include "settings/option_values.h"
#include "ui/batch_status_line.h"
#include "ui/drop_target.h"
#include "ui/hot_image.h"
#include "ui/output_settings_panel.h"
#include "ui/queue_list.h"
#include "ui/stop_control.h"

#include <QTimer>
#include <QUrl>

namespace brisquel {
namespace {

Desktop::Icon desktopIcon(BatchHost::MessageIcon icon)
{
    switch (icon) {
    case BatchHost::MessageIcon::Information: return Desktop::Icon::Information;
    case BatchHost::MessageIcon::Warning: return Desktop::Icon::Warning;
    case BatchHost::MessageIcon::Critical: break;
    }
    return Desktop::Icon::Critical;
}

} // namespace

// BatchHost

int frmMain::queueCount() const { return m_queue.count(); }
std::string frmMain::queuePath(int index) const { return m_queue.path(index); }
void frmMain::removeQueueHead() { m_queue.removeAt(0); }
void frmMain::removeQueueEntry(int index) { m_queue.removeAt(index); }
void frmMain::showRowProgress(int index, const std::string& percent)
{
    m_LV->showProgress(index, QString::fromStdString(percent));
}std::string frmMain::queueSourcePath(int index) const
{
    const QueueEntry& entry = m_queue.entry(index);
    return entry.source.empty() ? entry.path : entry.source;
}
std::string frmMain::queueIntakeFailure(int index) const { return m_queue.entry(index).intakeFailure; }
std::string frmMain::queueOutputSubfolder(int index) const { return m_queue.entry(index).outputSubfolder; }
int frmMain::formatIndex() const { return m_panel->formatIndex(); }
std::string frmMain::bitrateText() const { return m_panel->bitrateText(); }
std::string frmMain::rateText() const { return m_panel->rateText(); }
int frmMain::channelIndex() const { return m_panel->channelIndex(); }
std::string frmMain::splitText() const { return m_panel->splitText(); }
int frmMain::unitIndex() const { return m_panel->unitIndex(); }
std::string frmMain::outputFolderText() const { return m_panel->folderText(); }
int frmMain::soundReminder() const { return SoundReminder; }
int frmMain::musicCutter() const { return MusicCutter; }
int frmMain::cutLengthSeconds() const { return CutLengthSeconds; }
bool frmMain::splitByCopy() const { return SplitByCopy; }
int frmMain::conversionsAtOnce() const { return UsableConversionsAtOnce(ConversionsAtOnce); }
std::string frmMain::programFolder() const { return m_context.programFolder; }
std::string frmMain::scratchFolder() const { return m_context.scratchFolder; }

void frmMain::setAnimationTimer(bool on)
{
    if (on)
        m_timer2->start();
    else
        m_timer2->stop();
}

void frmMain::setStartTimer(bool on)
{
    if (on)
        m_timer1->start();
    else
        m_timer1->stop();
}

void frmMain::setToolbarEnabled(bool enabled)
{
    for (HotImage* image : m_imgToolbar)
        image->setEnabled(enabled);
}

void frmMain::setConvertStop(bool stop)
{
    m_stop->setStopShown(stop);
}

void frmMain::showBatchProgress(const std::string& status, std::optional<double> fractionDone)
{
    m_status->showRunning(QString::fromStdString(status));
    m_announcer.showProgress(fractionDone);
}

void frmMain::batchEnded(const BatchOutcome& outcome)
{
    // Only this batch's own report: an older one left where it could not be written is
    // another batch's.
    m_status->showEnd(QString::fromStdString(BatchEndText(outcome)), QString::fromStdString(outcome.reportFile),
                      outcome.reportFailure.empty()
                          ? QString()
                          : QString::fromStdString(ReportFailureText(reportFile(), outcome.reportFailure)));
    m_announcer.clearProgress();
    if (!outcome.stopped && !isActiveWindow())
        m_announcer.notify(QStringLiteral("Brisquel"), QString::fromStdString(BatchNotificationText(outcome)));
}

std::string frmMain::reportFile() const
{
    return m_context.reportFolder.empty() ? std::string() : m_context.reportFolder + "/last-batch.txt";
}

void frmMain::openFolder(const std::string& folder)
{
    m_desktop.openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
}

void frmMain::playReminderSound()
{
    m_desktop.playSound(QString::fromStdString(m_context.programFolder + "/sound.wav"));
}

void frmMain::showDropZone()
{
    m_picDrag->show();
}

void frmMain::showMessage(MessageIcon icon, const std::string& title, const std::string& text,
                          const std::string& details)
{
    m_desktop.showDetailedMessage(this, desktopIcon(icon), QString::fromStdString(title), QString::fromStdString(text),
                                  QString::fromStdString(details));
}

} // namespace brisquel
