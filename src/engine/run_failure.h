#pragma once

#include <string>
#include <string_view>

namespace brisquel {

// What the program saw of a conversion run that gave no result.
struct FailedRun
{
    std::string_view outputs; // everything the converter printed
    int exitCode = 0;
    bool nothingWritten = false;
    std::string outputFolder; // where the pieces went, as OutputFolder gives it
    std::string input;        // the path the converter was given
};

// Why the run gave no result, for the report: the converter's own error line, never its
// statistics, without the input's path in front (every report names the file already); a
// full output folder says so whatever the converter made of it; when the converter said
// nothing, what the program saw (its exit status, nothing written).
std::string FailedRunReason(const FailedRun& run);

// Whether the converter's output tells that writing a piece failed.
bool OutputWriteFailed(std::string_view outputs);

// Whether so little room is left in `folder` that a failed write is taken for a full disk.
bool FolderIsFull(const std::string& folder);

} // namespace brisquel
