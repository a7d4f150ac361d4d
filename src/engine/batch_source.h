#pragma once

#include "engine/command_lines.h"
#include "engine/piece_naming.h"
#include "engine/split_plan.h"

#include <string>
#include <vector>

namespace brisquel {

// What the batch driver reads from its front end: the queue, the output settings and
// option values, the folders. Values are read afresh whenever the driver needs them, so a
// change made during a batch applies from the next file.
class BatchSource
{
public:
    virtual ~BatchSource() = default;

    // The queue (lstFile and LV).
    virtual int queueCount() const = 0;
    virtual std::string queuePath(int index) const = 0;
    // The file the user queued as the entry's report names it: the queue path, or the
    // original of a temporary copy.
    virtual std::string queueSourcePath(int index) const { return queuePath(index); }
    // Why the entry cannot be converted, known since it was queued; empty when nothing is.
    virtual std::string queueIntakeFailure(int index) const
    {
        (void)index;
        return {};
    }
    // The folder below the output folder that the entry's pieces go into; empty: none.
    virtual std::string queueOutputSubfolder(int index) const
    {
        (void)index;
        return {};
    }
    // Where a cue sheet cuts the entry's file; empty: where the split mode says.
    virtual std::vector<GivenCut> queueGivenCuts(int index) const
    {
        (void)index;
        return {};
    }
    // Removes the entry at `index`, its path and its row together; files converted at once
    // may end out of order.
    virtual void removeQueueEntry(int index) = 0;

    // The output settings as their controls show them.
    virtual int formatIndex() const = 0;          // cmbOF position
    virtual std::string bitrateText() const = 0;  // cmbBR text
    virtual std::string rateText() const = 0;     // cmbR text
    virtual int channelIndex() const = 0;         // cmbChannel position
    virtual std::string splitText() const = 0;    // txtSplit text
    virtual int unitIndex() const = 0;            // cmbUnit position
    virtual std::string outputFolderText() const = 0; // txtPath text

    // The option values.
    virtual int soundReminder() const = 0;    // 0 = on
    virtual int musicCutter() const = 0;      // 0 = off
    virtual int cutLengthSeconds() const = 0;
    virtual bool splitByCopy() const = 0;     // cut files already in the output format by stream copy
    virtual int conversionsAtOnce() const { return 1; }
    virtual SplitMode splitMode() const { return {}; }
    virtual OutputNaming outputNaming() const { return {}; }

    // Folders: P (holds data/conv.exe and sound.wav) and the scratch folder.
    virtual std::string programFolder() const = 0;
    virtual std::string scratchFolder() const = 0;
    // The image name of the converter under programFolder()/data.
    virtual std::string converterName() const { return DefaultConverterName; }
    // The window ends leftover converters of its name; the CLI never ends anything by name.
    virtual bool endsStrayConverters() const { return true; }
    // Where the report of the latest batch is kept; empty: no report.
    virtual std::string reportFile() const = 0;
};

} // namespace brisquel
