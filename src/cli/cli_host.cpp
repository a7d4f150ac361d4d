#include "cli/cli_host.h"

#include "cli/cli_view.h"
#include "text/core_text.h"
#include "engine/batch_report.h"

#include <algorithm>

namespace brisquel {

CliHost::CliHost(const CliOptions& options, std::string programFolder, std::string scratchFolder,
                 std::string converterName, CliView& view)
    : m_options(options)
    , m_programFolder(std::move(programFolder))
    , m_scratchFolder(std::move(scratchFolder))
    , m_converterName(std::move(converterName))
    , m_view(view)
{
}

void CliHost::append(QueueEntry entry)
{
    m_queue.push_back(std::move(entry));
    ++m_count;
}

int CliHost::exitStatus(const BatchOutcome& outcome)
{
    if (outcome.stopped)
        return 130;
    if (!outcome.reportFailure.empty())
        return 1;
    const bool failed = std::any_of(outcome.files.begin(), outcome.files.end(), [](const FileOutcome& file) {
        return file.result == FileResult::Failed || file.result == FileResult::NotStarted;
    });
    return failed ? 1 : 0;
}

int CliHost::queueCount() const
{
    return static_cast<int>(m_queue.size());
}

std::string CliHost::queuePath(int index) const
{
    return m_queue.at(static_cast<std::size_t>(index)).path;
}

std::string CliHost::queueSourcePath(int index) const
{
    const QueueEntry& entry = m_queue.at(static_cast<std::size_t>(index));
    return entry.source.empty() ? entry.path : entry.source;
}

std::string CliHost::queueIntakeFailure(int index) const
{
    return m_queue.at(static_cast<std::size_t>(index)).intakeFailure;
}

std::string CliHost::queueOutputSubfolder(int index) const
{
    return m_queue.at(static_cast<std::size_t>(index)).outputSubfolder;
}

std::vector<GivenCut> CliHost::queueGivenCuts(int index) const
{
    return m_queue.at(static_cast<std::size_t>(index)).cuts;
}

void CliHost::removeQueueEntry(int index)
{
    if (index >= 0 && index < queueCount())
        m_queue.erase(m_queue.begin() + index);
}

void CliHost::tellStarted(const std::string& path)
{
    if (std::find(m_running.begin(), m_running.end(), path) != m_running.end())
        return;
    m_running.push_back(path);
    m_numbers[path] = ++m_numbered;
    m_view.fileStarted(m_numbered, m_count, path);
}

// A file keeps the number it started under; one that ended before it was told as started
// (refused at intake, or never started) takes the next.
void CliHost::tellEnded(const FileOutcome& file)
{
    ++m_told;
    std::erase(m_running, file.input);
    const auto told = m_numbers.find(file.input);
    const int number = told != m_numbers.end() ? told->second : ++m_numbered;
    if (told != m_numbers.end())
        m_numbers.erase(told);
    m_view.fileEnded(number, m_count, file);
}

// One file at a time, a file is told as started with its first step; with several at once,
// with its first progress line.
void CliHost::fileStarted(const BatchFile& file)
{
    if (severalAtOnce())
        return;
    m_fileDone.reset();
    tellStarted(file.source);
}

// One file at a time, the bar follows the file; with several at once, each running file
// gets its share done and the bar shows the whole batch.
void CliHost::fileProgressed(const BatchFile& file, const FileProgress& progress)
{
    // One file at a time, the status line names the search for pauses until the conversion.
    if (!severalAtOnce() && progress.phase != FilePhase::Preparing)
        m_findingPauses = progress.phase == FilePhase::FindingPauses;
    if (!progress.fraction)
        return;
    if (severalAtOnce()) {
        if (file.row < 0)
            return;
        tellStarted(file.source);
        m_view.progress(file.source, progress.fraction, m_status, m_batchDone);
    } else {
        m_fileDone = progress.fraction;
    }
    showProgress();
}

void CliHost::fileEnded(const BatchFile&, const FileOutcome& outcome)
{
    if (!m_ended)
        tellEnded(outcome);
}

void CliHost::batchStatus(const BatchStatus& status)
{
    m_status = status.text;
    m_batchDone = status.estimateDone;
    showProgress();
}

void CliHost::showProgress()
{
    if (m_running.empty())
        return;
    if (severalAtOnce())
        m_view.progress({}, std::nullopt, m_status, m_batchDone);
    else
        m_view.progress(m_running.front(), m_fileDone,
                        m_findingPauses ? CoreText("BatchDriver", "Finding pauses...") : m_status, m_batchDone);
}

// Files that ended without a result are in the batch's record only.
void CliHost::batchEnded(const BatchOutcome& outcome, BatchEnd)
{
    m_ended = true;
    while (m_told < outcome.files.size())
        tellEnded(outcome.files[m_told]);
    if (!outcome.reportFailure.empty())
        m_view.error(ReportFailureText(m_options.reportFile, outcome.reportFailure));
    m_view.batchEnded(outcome, exitStatus(outcome));
}

// At the end of a batch the driver sums up its failures in a message; each was told on
// standard error as it happened.
void CliHost::showMessage(MessageIcon, const std::string&, const std::string& text, const std::string&)
{
    if (!m_ended)
        m_view.error(text);
}

} // namespace brisquel
