/*
 * Tells from the converter's printed output whether the input's length was only estimated from its
 * bitrate or is missing for FLAC, so that a measuring run is needed, and picks the length to place
 * cuts by. The measuring run's last progress time wins when it is finite and positive; otherwise
 * the probe's stated length is used.
 */
#include "engine/input_duration.h"

#include "engine/converter_output.h"

#include <cmath>

namespace brisquel {

bool DurationIsEstimate(std::string_view outputs)
{
    constexpr std::string_view marker = "Estimating duration from bitrate, this may be inaccurate";
    // Every occurrence is checked, since an earlier one may sit inside other text.
    for (std::size_t at = outputs.find(marker); at != std::string_view::npos; at = outputs.find(marker, at + 1)) {
        // The demuxer's own line ("[mp3 @ 0x...] Estimating ..."), not a tag or a file name.
        const std::size_t lineStart = outputs.find_last_of("\r\n", at) + 1;
        const std::string_view head = outputs.substr(lineStart, at - lineStart);
        // For example "[mp3 @ 0x55d0] " passes.
        if (head.starts_with('[') && head.ends_with("] ") && head.find(" @ ") != std::string_view::npos)
            return true;
    }
    return false;
}

bool DurationNeedsMeasuring(std::string_view probeOutputs)
{
    return DurationIsEstimate(probeOutputs) || (AudioCodec(probeOutputs) == "flac" && !ProbedDuration(probeOutputs));
}

std::optional<double> LastProgressSeconds(std::string_view outputs)
{
    // Only the text from the last time marker on is scanned.
    const std::size_t last = outputs.rfind(TimeMarker);
    if (last == std::string_view::npos)
        return std::nullopt;
    const MarkerScan scan = ScanMarker(outputs.substr(last), TimeMarker);
    return scan.found ? ReadTimeSeconds(scan.collected) : std::nullopt;
}

std::optional<double> InputDuration(std::string_view probeOutputs, std::string_view measureOutputs)
{
    // A zero, negative, NaN or infinite measure falls back to the probe.
    if (const auto measured = LastProgressSeconds(measureOutputs); measured && std::isfinite(*measured) && *measured > 0)
        return measured;
    return ProbedDuration(probeOutputs);
}

} // namespace brisquel
