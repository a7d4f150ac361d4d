#pragma once

#include "engine/split_plan.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisquel {

// A time "[hh:]mm:ss[.ff]" or plain seconds "ss[.ff]", in seconds; minutes and seconds
// after a colon stay below 60. Nothing when the text is not one.
std::optional<double> ParseCutTime(std::string_view text);

struct CutListResult
{
    std::vector<GivenCut> cuts;
    std::string error; // empty when every entry was read
};

// "1:30,4:05.5,...": times without titles, in any order.
CutListResult ParseCutTimes(std::string_view text);

// One cut a line: a time, then the title of the piece it starts. Blank lines and lines
// starting with '#' are skipped; the error names the first bad line.
CutListResult ParseCutFile(std::string_view text);

// Seconds as "[h:]mm:ss.fff", for plans and reports.
std::string CutTimeText(double seconds);

} // namespace brisquel
