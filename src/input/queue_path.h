#pragma once

#include "input/code_page.h"
#include "input/local_clock.h"
#include "input/scratch_names.h"

#include <ctime>
#include <string>
#include <string_view>

namespace brisquel {

// What the intake of a picked or dropped file needs beyond the path.
struct IntakeContext
{
    const CodePage& codePage;
    std::string scratchFolder;
    LocalClock localTime = CurrentLocalTime;
    // Kept by the front end for all its intakes; without it each copy looks from 1.
    ScratchNames* scratchNames = nullptr;
    // The code page cue sheets are read in; empty: detected for each sheet.
    std::string cueEncoding = {};
};

// The base name under which a file that the code page cannot carry is copied: the narrowed
// base name with the characters a file name cannot hold, "?" among them, made spaces, cut to
// 200 characters; "YYYYMMDD-HHMMSS" of `now` when nothing but spaces is left.
std::string SafeBaseName(std::string_view path, const CodePage& codePage, const std::tm& now);

// The path the converter is given for a picked or dropped file: the file's own path when
// FileExists accepts it; otherwise a copy in the scratch folder named safe base name +
// ".tmp", or + " (2).tmp", " (3).tmp", ... when that name is taken, so two entries never
// share one copy. A file that cannot be opened (missing, unreadable, not a regular file) is
// given back as it is, with no copy and nothing in the scratch folder, and `copyFailure`,
// when given, receives why ("no such file or directory"). A copy that fails once begun keeps
// its name, emptied, and `copyFailure` says why ("could not copy to the scratch folder: No
// space left on device"), so the entry's turn can say so instead of converting an empty
// copy. `copyFailure` is emptied when nothing failed.
std::string QueuePath(const std::string& path, const IntakeContext& context, std::string* copyFailure = nullptr);

// The reason given for a path that cannot be read as a file (an errno value), as the report
// names it: "no such file or directory".
std::string UnreadablePathText(int error);

// The reason given for an entry whose temporary copy failed with `error` (an errno value).
std::string CopyFailureText(int error);

} // namespace brisquel
