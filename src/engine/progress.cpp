#include "engine/progress.h"

#include "engine/converter_output.h"

#include <algorithm>

namespace brisquel {

std::optional<int> DurationFromChunk(std::string_view chunk, const std::function<void()>& step)
{
    const MarkerScan scan = ScanMarker(chunk, DurationMarker, step);
    if (scan.collected.empty())
        return std::nullopt;
    return ReadTimeValue(scan.collected);
}

std::optional<double> ConversionFraction(std::string_view chunk, int& totalSeconds, bool cutterOn,
                                         int cutLengthSeconds)
{
    if (totalSeconds == 0) {
        if (cutterOn)
            totalSeconds = cutLengthSeconds;
        else if (const auto duration = DurationFromChunk(chunk))
            totalSeconds = *duration;
    }
    const MarkerScan scan = ScanMarker(chunk, TimeMarker);
    if (!scan.found)
        return std::nullopt;
    // Newer converters print a negative time ("-00:00:00.05") at the start of some inputs;
    // its hours field reads as -0, so the sign is taken from the text.
    const int seconds = scan.collected.starts_with('-') ? 0 : ReadTimeValue(scan.collected).value_or(0);
    if (totalSeconds == 0)
        return 1.0;
    return std::clamp(static_cast<double>(std::max(seconds, 0)) / totalSeconds, 0.0, 1.0);
}

} // namespace brisquel
