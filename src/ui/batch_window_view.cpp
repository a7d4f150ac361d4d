#include "ui/batch_window_view.h"

#include "engine/batch_outcome.h"
#include "ui/bar_progress.h"
#include "text/core_text.h"

#include <algorithm>

namespace brisquel {

BatchWindowView::BatchWindowView(BatchWindowControls& controls)
    : m_controls(controls)
{
}

void BatchWindowView::onAnimationTick()
{
    m_controls.setProgressWidth(AnimationStep(m_controls.progressWidth()));
}

bool BatchWindowView::anyConverting() const
{
    return std::any_of(m_phases.begin(), m_phases.end(),
                       [](const auto& entry) { return entry.second == FilePhase::Converting; });
}

void BatchWindowView::showBar(int twips, const std::string& caption)
{
    m_controls.setProgressWidth(twips);
    m_controls.setProgressCaption(caption);
}

void BatchWindowView::batchAccepted()
{
    m_controls.setToolbarEnabled(false);
    m_controls.setConvertStop(true);
    m_controls.setStartTimer(true);
}

void BatchWindowView::batchStarted(int atOnce)
{
    m_controls.setStartTimer(false);
    m_atOnce = atOnce;
    m_phases.clear();
}

// While another file converts, the bar keeps showing it.
void BatchWindowView::fileStarted(const BatchFile& file)
{
    if (!anyConverting()) {
        m_controls.setProgressCaption(CoreText("BatchDriver", "Preparing Files..."));
        m_controls.setAnimationTimer(true);
    }
    m_phases[file.slot] = FilePhase::Preparing;
}

void BatchWindowView::fileProgressed(const BatchFile& file, const FileProgress& progress)
{
    // The conversion begins: the animation stops, and the bar stays where it left it until
    // the first progress line.
    const auto phase = m_phases.find(file.slot);
    if (phase != m_phases.end() && phase->second == FilePhase::Preparing && progress.phase != FilePhase::Preparing)
        m_controls.setAnimationTimer(false);
    m_phases[file.slot] = progress.phase;
    if (progress.phase == FilePhase::FindingPauses) {
        showFindingPauses(file, progress);
        return;
    }
    if (!progress.fraction)
        return;
    const ProgressView view = ProgressForFraction(*progress.fraction);
    if (rowsShowFiles() && file.row >= 0)
        m_controls.showRowProgress(file.row, view.caption);
    if (!rowsShowFiles() || running() <= 1)
        showBar(view.width, view.caption);
}

// The bar fills as the search goes, under its own caption; the status line says it too
// while it is the only file at work.
void BatchWindowView::showFindingPauses(const BatchFile& file, const FileProgress& progress)
{
    const std::string caption = CoreText("BatchDriver", "Finding pauses...");
    if (rowsShowFiles() && file.row >= 0 && progress.fraction)
        m_controls.showRowProgress(file.row, ProgressForFraction(*progress.fraction).caption);
    if (rowsShowFiles() && running() > 1)
        return;
    showBar(progress.fraction ? ProgressForFraction(*progress.fraction).width : 0, caption);
    if (!progress.fraction)
        m_controls.showRunningStatus(caption);
}

void BatchWindowView::fileEnded(const BatchFile& file, const FileOutcome&)
{
    // A file that fails before its conversion ends the animation it started.
    const auto phase = m_phases.find(file.slot);
    if (phase != m_phases.end() && phase->second == FilePhase::Preparing)
        m_controls.setAnimationTimer(false);
    m_phases.erase(file.slot);
}

// The row stays, with its format tag.
void BatchWindowView::fileHeld(const BatchFile& file)
{
    m_phases.erase(file.slot);
    if (rowsShowFiles() && file.row >= 0)
        m_controls.showRowProgress(file.row, {});
}

// Several files at once have no one file's percentage: the bar shows the batch, once one of
// them converts (until then it sweeps while the files are prepared), in tenths of a percent.
void BatchWindowView::batchStatus(const BatchStatus& status)
{
    m_controls.showRunningStatus(status.text);
    if (running() > 1 && anyConverting() && status.mediaDone) {
        const ProgressView view = ProgressForTime(static_cast<int>(*status.mediaDone * 1000), 1000);
        showBar(view.width, view.caption);
    }
}

void BatchWindowView::openOutputFolder(const std::string& folder)
{
    m_controls.openFolder(folder);
}

void BatchWindowView::playReminderSound()
{
    m_controls.playReminderSound();
}

void BatchWindowView::showDropZone()
{
    m_controls.showDropZone();
}

void BatchWindowView::batchEnded(const BatchOutcome& outcome, BatchEnd end)
{
    m_phases.clear();
    m_controls.setAnimationTimer(false);
    m_controls.setConvertStop(false);
    m_controls.setToolbarEnabled(true);
    showBar(0, end == BatchEnd::Finished
                   ? DoneCaption(outcome.count(FileResult::Failed), outcome.count(FileResult::Warning))
                   : CoreText("BatchDriver", "Stopped."));
    m_controls.showEndStatus(outcome);
}

void BatchWindowView::showMessage(MessageIcon icon, const std::string& title, const std::string& text,
                                  const std::string& details)
{
    m_controls.showMessage(icon, title, text, details);
}

} // namespace brisquel
