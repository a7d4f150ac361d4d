#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace brisquel {

// The first readable "Duration: " value of a chunk, in whole seconds. `step` runs as the
// chunk is scanned (see ScanMarker).
std::optional<int> DurationFromChunk(std::string_view chunk, const std::function<void()>& step = {});

// One chunk of a conversion's output: fills in `totalSeconds` while it is 0 (from the cut
// length when the cutter is on, else from the chunk's "Duration: "), then gives the share
// of the file done at the chunk's first "time=", 0 to 1, or nothing when the chunk has
// none. A total of 0 counts as done, a negative time as 0.
std::optional<double> ConversionFraction(std::string_view chunk, int& totalSeconds, bool cutterOn,
                                         int cutLengthSeconds);

} // namespace brisquel
