// The main window as the batch reads and shows it: the queue, the output settings and
// options, and the controls and timers its batch view works.
#include "ui/frm_main.h"

#include "engine/batch_outcome.h"
#include "engine/batch_report.h"
#include "platform/desktop.h"
#include "settings/option_values.h"
#include "ui/batch_status_line.h"
#include "ui/drop_target.h"
#include "ui/failed_files.h"
#include "ui/hot_image.h"
#include "ui/output_settings_panel.h"
#include "ui/queue_list.h"
#include "ui/stop_control.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>

namespace brisquel {
namespace {

// Maps a batch message icon to the desktop's; Critical, and any value outside the three named
// ones, falls through to Critical.
Desktop::Icon DesktopIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return Desktop::Icon::Information;
    case MessageIcon::Warning: return Desktop::Icon::Warning;
    case MessageIcon::Critical: break;
    }
    return Desktop::Icon::Critical;
}

} // namespace

// BatchSource

int frmMain::queueCount() const { return m_queue.count(); }
std::string frmMain::queuePath(int index) const { return m_queue.path(index); }
void frmMain::removeQueueEntry(int index) { m_queue.removeAt(index); }
// The path the batch treats as the file's origin: the entry's source when it has one, otherwise
// its own queued path.
std::string frmMain::queueSourcePath(int index) const
{
    const QueueEntry& entry = m_queue.entry(index);
    return entry.source.empty() ? entry.path : entry.source;
}
std::string frmMain::queueIntakeFailure(int index) const { return m_queue.entry(index).intakeFailure; }
std::string frmMain::queueOutputSubfolder(int index) const { return m_queue.entry(index).outputSubfolder; }
std::vector<GivenCut> frmMain::queueGivenCuts(int index) const { return m_queue.entry(index).cuts; }
int frmMain::formatIndex() const { return m_panel->formatIndex(); }
std::string frmMain::bitrateText() const { return m_panel->bitrateText(); }
std::string frmMain::rateText() const { return m_panel->rateText(); }
int frmMain::channelIndex() const { return m_panel->channelIndex(); }
std::string frmMain::splitText() const { return m_panel->splitText(); }
int frmMain::unitIndex() const { return m_panel->unitIndex(); }
std::string frmMain::outputFolderText() const { return m_panel->folderText(); }
// The options below are read from the stored option values on each call, so a change confirmed in
// the Options dialog reaches the next batch that asks.
int frmMain::soundReminder() const { return SoundReminder; }
int frmMain::musicCutter() const { return MusicCutter; }
int frmMain::cutLengthSeconds() const { return CutLengthSeconds; }
bool frmMain::splitByCopy() const { return SplitByCopy; }
OutputNaming frmMain::outputNaming() const { return StoredOutputNaming(); }
// The stored count goes through UsableConversionsAtOnce, as the Options dialog does when it picks
// the list's choice.
int frmMain::conversionsAtOnce() const { return UsableConversionsAtOnce(ConversionsAtOnce); }

// The panel's split mode, with the pause options applied on top of it.
SplitMode frmMain::splitMode() const
{
    SplitMode mode = m_panel->splitMode();
    ApplyPauseOptions(mode);
    // Set after ApplyPauseOptions, so the folder returned is always the context's pause cache
    // folder.
    mode.pauseCacheFolder = m_context.pauseCacheFolder;
    return mode;
}

std::string frmMain::programFolder() const { return m_context.programFolder; }
std::string frmMain::scratchFolder() const { return m_context.scratchFolder; }

// With no report folder there is no report file and the empty string is returned; a report folder
// "/r" gives "/r/last-batch.txt".
std::string frmMain::reportFile() const
{
    return m_context.reportFolder.empty() ? std::string() : m_context.reportFolder + "/last-batch.txt";
}

// BatchWindowControls

void frmMain::setAnimationTimer(bool on)
{
    // Timer2 drives the progress animation; start() restarts it from a full interval even when it
    // is already running.
    if (on)
        m_timer2->start();
    else
        m_timer2->stop();
}

// Timer1 is the start timer, restarted in the same way.
void frmMain::setStartTimer(bool on)
{
    if (on)
        m_timer1->start();
    else
        m_timer1->stop();
}

void frmMain::setToolbarEnabled(bool enabled)
{
    // Every one of the seven toolbar images is switched together.
    for (HotImage* image : m_imgToolbar)
        image->setEnabled(enabled);
}

void frmMain::setConvertStop(bool stop)
{
    m_stop->setStopShown(stop);
}

void frmMain::showRowProgress(int row, const std::string& percent)
{
    m_LV->showProgress(row, QString::fromStdString(percent));
}

void frmMain::showRunningStatus(const std::string& text)
{
    m_status->showRunning(QString::fromStdString(text));
}

void frmMain::showEndStatus(const BatchOutcome& outcome)
{
    // Only this batch's own report: an older one left where it could not be written is
    // another batch's.
    m_status->showEnd(QString::fromStdString(BatchEndText(outcome)), QString::fromStdString(outcome.reportFile),
                      outcome.reportFailure.empty()
                          ? QString()
                          : QString::fromStdString(ReportFailureText(reportFile(), outcome.reportFailure)));
    // Requeueing is offered only when at least one file of the batch failed.
    m_status->offerRequeue(outcome.count(FileResult::Failed) > 0);
}

void frmMain::openFolder(const std::string& folder)
{
    // The folder is handed to the desktop as a local-file URL.
    m_desktop.openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
}

void frmMain::playReminderSound()
{
    // The reminder is the sound.wav file in the program folder.
    m_desktop.playSound(QString::fromStdString(m_context.programFolder + "/sound.wav"));
}

void frmMain::showDropZone()
{
    m_picDrag->show();
}

// When an offer of failed files is pending, the message carries a button to queue them again;
// otherwise it is a plain detailed message.
void frmMain::showMessage(MessageIcon icon, const std::string& title, const std::string& text,
                          const std::string& details)
{
    // The failure box at a batch's end offers its failed files back to the queue.
    if (m_failedFiles && m_failedFiles->takeOffer()) {
        // The failed files are queued again only when the user picks that button.
        if (m_desktop.offerAction(this, DesktopIcon(icon), QString::fromStdString(title), QString::fromStdString(text),
                                  QString::fromStdString(details),
                                  QCoreApplication::translate("MainWindow", "Queue failed files again")))
            queueFailedAgain();
        // Returning here keeps the same message from being shown a second time below.
        return;
    }
    m_desktop.showDetailedMessage(this, DesktopIcon(icon), QString::fromStdString(title), QString::fromStdString(text),
                                  QString::fromStdString(details));
}

} // namespace brisquel
