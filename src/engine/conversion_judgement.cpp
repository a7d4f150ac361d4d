#include "engine/conversion_judgement.h"

#include "engine/converter_output.h"
#include "engine/driver_reasons.h"
#include "engine/run_failure.h"
#include "text/core_text.h"
#include "process/dos_outputs.h"

namespace brisquel {

namespace {

constexpr const char* LostStatusReason = CORE_TEXT_NOOP("BatchDriver", "the converter's exit status was lost");

} // namespace

std::string ConversionFailure(const DOSOutputs& objDOS, const std::string& input, const std::string& folder,
                              const std::string& baseName, const std::string& extension,
                              const std::optional<SegmentFiles>& before, std::vector<std::string>& written)
{
    const std::optional<SegmentFiles> after = TryListSegmentFiles(folder, baseName, extension);
    written = before && after ? SegmentsWrittenSince(*before, *after) : std::vector<std::string>{};
    const int exitCode = objDOS.exitCode();
    // A converter that was killed, or that could not finish its output (a full disk),
    // has left at most part of the file converted, whatever segments it wrote. A folder
    // that can be written but not listed hides what was written: the exit status decides.
    const bool writeFailed = !OutputWriteError(objDOS.Outputs()).empty();
    const bool nothingWritten = before && after && written.empty();
    std::string reason;
    if (objDOS.stoppedResponding())
        reason = CoreText("BatchDriver", SilentReason);
    else if (objDOS.endedBySignal())
        reason = CoreText("BatchDriver", KilledReason);
    else if (!writeFailed && exitCode == -1)
        reason = CoreText("BatchDriver", LostStatusReason);
    else if (writeFailed || exitCode != 0 || nothingWritten)
        reason = FailedRunReason({objDOS.Outputs(), exitCode, nothingWritten, folder, input});
    return reason;
}

} // namespace brisquel
