#include "engine/run_failure.h"

#include "engine/converter_output.h"
#include "text/core_text.h"

#include <cerrno>
#include <cstring>
#include <sys/statvfs.h>

namespace brisquel {

namespace {

// Less room than the converter's write buffers hold is no room: its next write fails.
constexpr unsigned long long FullBelowBytes = 1024 * 1024;

constexpr std::string_view NoSpace = "No space left on device";

// The converter's lines that say a write to an output failed.
constexpr std::string_view WriteFailureMarkers[] = {"Error writing trailer of ", "av_interleaved_write_frame(): ",
                                                    "Failed to open segment ", "Could not write header ",
                                                    "Error submitting a packet to the muxer"};

} // namespace

bool OutputWriteFailed(std::string_view outputs)
{
    for (const std::string_view marker : WriteFailureMarkers) {
        if (outputs.find(marker) != std::string_view::npos)
            return true;
    }
    return false;
}

bool FolderIsFull(const std::string& folder)
{
    struct statvfs room {};
    if (statvfs(folder.empty() ? "." : folder.c_str(), &room) != 0)
        return false;
    return static_cast<unsigned long long>(room.f_bavail) * room.f_frsize < FullBelowBytes;
}

std::string FailedRunReason(const FailedRun& run)
{
    // A full disk makes the converter report later writes as "Invalid argument", and its
    // first complaint may be anywhere in its output.
    if (OutputWriteFailed(run.outputs)
        && (run.outputs.find(NoSpace) != std::string_view::npos || FolderIsFull(run.outputFolder)))
        return FillIn(CoreText("BatchDriver", "%1 in %2"), {std::strerror(ENOSPC), run.outputFolder});
    std::string line = OutputWriteError(run.outputs);
    if (line.empty())
        line = ConverterErrorLine(run.outputs);
    const std::string named = run.input + ": ";
    if (!run.input.empty() && line.starts_with(named) && line.size() > named.size())
        line.erase(0, named.size());
    if (!line.empty())
        return line;
    const std::string status = std::to_string(run.exitCode);
    if (!run.nothingWritten)
        return FillIn(CoreText("BatchDriver", "the converter ended with exit status %1"), {status});
    return run.exitCode == 0 ? CoreText("BatchDriver", "the converter ended without an error but wrote nothing")
                             : FillIn(CoreText("BatchDriver", "the converter ended with exit status %1 and wrote nothing"),
                                      {status});
}

} // namespace brisquel
