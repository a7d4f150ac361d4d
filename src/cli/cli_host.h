#pragma once

#include "cli/cli_options.h"
#include "engine/batch_listener.h"
#include "engine/batch_source.h"
#include "engine/batch_outcome.h"
#include "input/conversion_queue.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brisquel {

class CliView;

// The batch driver's source and listener for the command line: the queue and the output
// settings come from the arguments, and the driver's events go to a CliView. It never ends
// converters by name and writes only the report it was asked for.
class CliHost : public BatchSource, public BatchListener
{
public:
    CliHost(const CliOptions& options, std::string programFolder, std::string scratchFolder,
            std::string converterName, CliView& view);

    void append(QueueEntry entry);
    // The start click passed its checks.
    bool accepted() const { return m_accepted; }
    // Status for the end of the run: 0 all converted, 1 a file failed or was not started
    // for a reason or the report asked for could not be written, 130 stopped.
    static int exitStatus(const BatchOutcome& outcome);

    // BatchSource
    int queueCount() const override;
    std::string queuePath(int index) const override;
    void removeQueueEntry(int index) override;
    std::string queueSourcePath(int index) const override;
    std::string queueIntakeFailure(int index) const override;
    std::string queueOutputSubfolder(int index) const override;
    std::vector<GivenCut> queueGivenCuts(int index) const override;

    int formatIndex() const override { return m_options.formatIndex; }
    std::string bitrateText() const override { return m_options.bitrateText; }
    std::string rateText() const override { return m_options.rateText; }
    int channelIndex() const override { return m_options.channelIndex; }
    std::string splitText() const override { return m_options.splitText; }
    int unitIndex() const override { return m_options.unitIndex; }
    std::string outputFolderText() const override { return m_options.outputFolder; }

    // No reminder sound and no music cutter: both are the window's options.
    int soundReminder() const override { return 1; }
    int musicCutter() const override { return 0; }
    int cutLengthSeconds() const override { return 0; }
    bool splitByCopy() const override { return m_options.copy; }
    SplitMode splitMode() const override { return m_options.split; }
    OutputNaming outputNaming() const override { return m_options.naming; }

    std::string programFolder() const override { return m_programFolder; }
    std::string scratchFolder() const override { return m_scratchFolder; }
    int conversionsAtOnce() const override { return m_options.jobs; }
    std::string converterName() const override { return m_converterName; }
    bool endsStrayConverters() const override { return false; }
    std::string reportFile() const override { return m_options.reportFile; }

    // BatchListener. The window's end steps (output folder, sound, drop zone) have nothing
    // to show here.
    void batchAccepted() override { m_accepted = true; }
    void fileStarted(const BatchFile& file) override;
    void fileProgressed(const BatchFile& file, const FileProgress& progress) override;
    void fileEnded(const BatchFile& file, const FileOutcome& outcome) override;
    void batchStatus(const BatchStatus& status) override;
    void batchEnded(const BatchOutcome& outcome, BatchEnd end) override;
    void showMessage(MessageIcon icon, const std::string& title, const std::string& text,
                     const std::string& details) override;

private:
    void showProgress();
    void tellStarted(const std::string& path);
    void tellEnded(const FileOutcome& file);
    bool severalAtOnce() const { return m_options.jobs > 1; }

    const CliOptions& m_options;
    std::string m_programFolder;
    std::string m_scratchFolder;
    std::string m_converterName;
    CliView& m_view;
    std::deque<QueueEntry> m_queue;
    int m_count = 0;          // files in the batch, judged ones included
    std::size_t m_told = 0;   // files of the batch's record told as ended
    std::vector<std::string> m_running; // files told as started and not yet ended
    std::map<std::string, int> m_numbers; // each file's place in the batch, as told
    int m_numbered = 0;
    // One file at a time: the running file's share done; nothing while it is prepared.
    std::optional<double> m_fileDone;
    bool m_findingPauses = false;
    bool m_ended = false;
    bool m_accepted = false;
    std::string m_status;
    std::optional<double> m_batchDone;
};

} // namespace brisquel
