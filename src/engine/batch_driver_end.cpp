// The batch driver's end steps: a batch that is done, one that stops early, and the report
// both give.
#include "engine/batch_driver.h"

#include "engine/batch_listener.h"
#include "engine/batch_source.h"
#include "engine/batch_report.h"
#include "engine/failure_report.h"
#include "text/core_text.h"

#include <unistd.h>

namespace brisquel {

void BatchDriver::finishBatch()
{
    m_finishing = true;
    m_names.endBatch();
    tell([folder = m_source.outputFolderText()](BatchListener& listener) { listener.openOutputFolder(folder); });
    if (m_source.soundReminder() == 0)
        tell([](BatchListener& listener) { listener.playReminderSound(); });
    tell([](BatchListener& listener) { listener.showDropZone(); });
    endBatch(BatchEnd::Finished);
}

// The batch ends without its end steps: stopped by the user, or the converter could not be
// started, when every further file would fail the same way. The files that began and every
// file after them stay queued.
void BatchDriver::stopBatch()
{
    m_finishing = true;
    m_names.endBatch();
    m_outcome.stopped = m_stopRequested;
    for (int i = 0, count = m_source.queueCount(); i < count; ++i) {
        if (i < static_cast<int>(m_rows.size()))
            m_outcome.files.push_back({m_source.queueSourcePath(i), m_rows[static_cast<std::size_t>(i)]->endResult,
                                       m_rows[static_cast<std::size_t>(i)]->endReason, {}});
        else
            m_outcome.files.push_back({m_source.queueSourcePath(i), FileResult::NotStarted, {}, {}});
    }
    m_rows.clear();
    for (const auto& slot : m_slots) {
        unlink(scratchWav(*slot).c_str());
        slot->TotalSeconds = 0;
        slot->endResult = FileResult::NotStarted;
        slot->endReason.clear();
    }
    endBatch(BatchEnd::Stopped);
}

void BatchDriver::endBatch(BatchEnd end)
{
    m_outcome.ended = std::chrono::system_clock::now();
    m_outcome.duration = m_progress.elapsed();
    const std::string report = BatchReportText(m_outcome);
    if (const std::string reportFile = m_source.reportFile(); !reportFile.empty()) {
        if (WriteBatchReport(reportFile, report, &m_outcome.reportFailure))
            m_outcome.reportFile = reportFile;
    }
    tell([&](BatchListener& listener) { listener.batchEnded(m_outcome, end); });
    std::vector<FailedFile> failed;
    std::vector<FailedFile> warned;
    for (const FileOutcome& file : m_outcome.files) {
        if (file.result == FileResult::Failed)
            failed.push_back({file.input, file.reason});
        else if (file.result == FileResult::Warning)
            warned.push_back({file.input, file.reason});
    }
    if (!failed.empty() || !warned.empty())
        tell([&, text = FailureReportText(failed, warned)](BatchListener& listener) {
            listener.showMessage(MessageIcon::Warning, CoreText("BatchDriver", "Convert"), text, report);
        });
}

} // namespace brisquel
