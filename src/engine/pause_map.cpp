#include "engine/pause_map.h"

#include "engine/command_lines.h"
#include "engine/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brisquel {

namespace {

// The number right after `marker` in `line`, if it is one.
std::optional<double> numberAfter(std::string_view line, std::string_view marker)
{
    const std::size_t at = line.find(marker);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = line.substr(at + marker.size());
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    if (rest.starts_with("-inf"))
        return -INFINITY;
    double value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "time=HH:MM:SS.ss" of a progress line, in seconds.
std::optional<double> progressTime(std::string_view line)
{
    const std::size_t at = line.rfind("time=");
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = line.substr(at + 5);
    double parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), parts[i]);
        if (error != std::errc() || !std::isfinite(parts[i]) || parts[i] < 0)
            return std::nullopt;
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
        if (i < 2) {
            if (!rest.starts_with(':'))
                return std::nullopt;
            rest.remove_prefix(1);
        }
    }
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

} // namespace

PauseScan ReadPauseScan(std::string_view outputs)
{
    PauseScan scan;
    // A plain number: GCC takes an optional's value for unset here.
    double open = -1;
    double lastTime = 0;
    while (!outputs.empty()) {
        const std::size_t end = std::min(outputs.find_first_of("\r\n"), outputs.size());
        // A progress line ends with a carriage return only, and a filter's line may follow it.
        const std::string_view line = outputs.substr(0, end);
        outputs.remove_prefix(std::min(end + 1, outputs.size()));
        if (const auto start = numberAfter(line, "silence_start:"); start && std::isfinite(*start)) {
            open = std::max(0.0, *start);
        } else if (const auto stop = numberAfter(line, "silence_end:"); stop && std::isfinite(*stop)) {
            if (open >= 0 && *stop >= open)
                scan.pauses.push_back({open, *stop});
            open = -1;
        } else if (const auto floor = numberAfter(line, "Noise floor dB:")) {
            scan.floorDb = *floor;
        } else if (const auto loudness = numberAfter(line, "RMS level dB:")) {
            scan.loudnessDb = *loudness;
        } else if (const auto time = progressTime(line)) {
            lastTime = std::max(lastTime, *time);
        }
    }
    if (open >= 0 && lastTime > open)
        scan.pauses.push_back({open, lastTime});
    return scan;
}

std::string PauseCommandLine(const std::string& programFolder, const std::string& input, double levelDb,
                             double shortest, const std::string& converterName)
{
    return ProbeCommandLine(programFolder, input, converterName) + " -vn -sn -dn -map 0:a:0 -af "
        + "aformat=channel_layouts=mono,silencedetect=n=" + FixedDecimal(levelDb, 1) + "dB:d=" + FixedDecimal(shortest, 3)
        + " -f null -";
}

std::string FloorCommandLine(const std::string& programFolder, const std::string& input,
                             const std::string& converterName)
{
    return ProbeCommandLine(programFolder, input, converterName) + " -vn -sn -dn -map 0:a:0 -af "
        + "aformat=channel_layouts=mono,astats=measure_perchannel=none:measure_overall=Noise_floor+RMS_level:metadata=0"
        + " -f null -";
}

bool FoundPause(const PauseScan& scan, double needed)
{
    return std::any_of(scan.pauses.begin(), scan.pauses.end(),
                       [needed](const Pause& pause) { return pause.end - pause.start + 0.001 >= needed; });
}

std::optional<double> FloorLevel(const PauseScan& first, double levelDb)
{
    if (!first.floorDb || !std::isfinite(*first.floorDb) || !first.loudnessDb)
        return std::nullopt;
    const double level = *first.floorDb + FloorMarginDb;
    if (level <= levelDb || level > *first.loudnessDb - LoudnessMarginDb)
        return std::nullopt;
    return level;
}

double ShortestPause(const SplitMode& mode)
{
    // One map serves both pause modes and every pause length from the sentence pause up. The
    // converter may measure a pause a few samples short of its length: the map holds a little
    // shorter ones, and the plan takes them by the millisecond.
    const double shortest = mode.kind == SplitKind::AtPauses ? std::min(mode.pauseSeconds, NearPauseMinSeconds)
                                                             : NearPauseMinSeconds;
    return std::clamp(shortest - 0.01, 0.01, NearPauseMinSeconds);
}

} // namespace brisquel
