/*
 * Parses the splitting options into CliOptions. ApplySplitOption takes one option at a time,
 * CheckSplitOptions looks at them together once all are read, and ReadGivenCuts turns the --cuts
 * text or file into times. Each mode option raises a count, so choosing two modes is caught in the
 * check.
 */
#include "cli/split_options.h"

#include "cli/cli_options.h"
#include "engine/given_cuts.h"
#include "engine/split_length.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace brisquel {

namespace {

constexpr int MaxParts = 10000;

// "90", "1.5s", "2m", "1h": seconds, at most a signed 32-bit number of them.
std::optional<double> length(std::string text)
{
    double factor = 1;
    // A trailing s, m or h sets the unit: "2m" gives factor 60 and text "2", so the result is 120;
    // no suffix means seconds.
    if (!text.empty() && (text.back() == 's' || text.back() == 'm' || text.back() == 'h')) {
        factor = text.back() == 'h' ? 3600 : text.back() == 'm' ? 60 : 1;
        text.pop_back();
    }
    // Only digits and dots pass, which keeps out signs, exponents, "inf" and "nan" that from_chars
    // would take.
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789.") != std::string::npos)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse, so "1.5.2" stops at the second dot and is refused; a result above
    // NoSplitSeconds is refused too.
    if (error != std::errc() || end != text.data() + text.size() || value * factor > NoSplitSeconds)
        return std::nullopt;
    return value * factor;
}

std::optional<double> level(std::string text)
{
    // The dB suffix is dropped only when something comes before it, so "dB" alone fails to parse.
    if (text.size() > 2 && (text.ends_with("dB") || text.ends_with("db") || text.ends_with("DB")))
        text.resize(text.size() - 2);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Written as a negated range so that a parsed NaN also fails: "-40dB" gives -40, while "5" is
    // refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value <= 0 && value >= -120))
        return std::nullopt;
    return value;
}

} // namespace

bool ApplySplitOption(CliOptions& options, SplitOption option, const std::string& value)
{
    SplitMode& mode = options.split;
    switch (option) {
    case SplitOption::NearPause: {
        const auto window = length(value);
        // Mode and count are set even when the value is refused, so a bad window still counts as a
        // chosen mode.
        mode.kind = SplitKind::NearPause;
        mode.windowSeconds = window.value_or(0);
        options.splitModesGiven += 1;
        return window && *window > 0;
    }
    case SplitOption::AtPauses: mode.kind = SplitKind::AtPauses; options.splitModesGiven += 1; return true;
    case SplitOption::PauseLength: {
        const auto seconds = length(value);
        // A value that does not parse leaves the earlier setting; one that parses is stored even
        // below 0.01, and false is then returned.
        mode.pauseSeconds = seconds.value_or(mode.pauseSeconds);
        return seconds && *seconds >= 0.01;
    }
    case SplitOption::PauseLevel: {
        const auto db = level(value);
        mode.pauseLevelDb = db.value_or(mode.pauseLevelDb);
        return db.has_value();
    }
    case SplitOption::MinPiece: {
        const auto seconds = length(value);
        mode.minPieceSeconds = seconds.value_or(mode.minPieceSeconds);
        return seconds.has_value();
    }
    case SplitOption::Parts: {
        // At most five digits keeps stoi in range: "00012" gives 12, while "100000" gives 0 and is
        // refused.
        const bool digits = !value.empty() && value.size() <= 5 && value.find_first_not_of("0123456789") == std::string::npos;
        mode.kind = SplitKind::Parts;
        mode.parts = digits ? std::stoi(value) : 0;
        options.splitModesGiven += 1;
        return mode.parts >= 1 && mode.parts <= MaxParts;
    }
    case SplitOption::Cuts:
        mode.kind = SplitKind::AtTimes;
        options.cutsValue = value;
        options.splitModesGiven += 1;
        return !value.empty();
    case SplitOption::Plan: mode.planOnly = true; return true;
    case SplitOption::Chapters: mode.kind = SplitKind::Chapters; options.splitModesGiven += 1; return true;
    }
    return false;
}

std::string SplitOptionValues(SplitOption option)
{
    switch (option) {
    case SplitOption::NearPause: return "use a length above 0 (30s, 2m, 1.5s)";
    case SplitOption::PauseLength: return "use a length of at least 0.01 s (2s, 0.5)";
    case SplitOption::PauseLevel: return "use a level from -120dB to 0dB (-40dB)";
    case SplitOption::MinPiece: return "use a length (10s, 1m)";
    case SplitOption::Parts: return "use a whole number from 1 to " + std::to_string(MaxParts);
    case SplitOption::Cuts: return "use times ([hh:]mm:ss[.ff], comma-separated) or name a file of them";
    case SplitOption::AtPauses:
    case SplitOption::Plan:
    case SplitOption::Chapters: break;
    }
    return {};
}

std::string CheckSplitOptions(const CliOptions& options)
{
    if (options.splitModesGiven > 1)
        return "choose one of --near-pause, --at-pauses, --parts, --cuts and --chapters";
    // --near-pause only moves cuts that -s makes, so -s must give a length above 0 in its unit.
    if (options.split.kind == SplitKind::NearPause && SplitLength(options.splitText, options.unitIndex, 0) <= 0)
        return "--near-pause moves the cuts of -s: give a piece length above 0 with -s";
    return {};
}

std::string ReadGivenCuts(CliOptions& options)
{
    if (options.split.kind != SplitKind::AtTimes)
        return {};
    GivenCutsResult cuts = ReadGivenCutValue(options.cutsValue);
    if (!cuts.error.empty())
        return cuts.fromFile ? cuts.error
                             : "bad value '" + options.cutsValue + "' for --cuts: " + cuts.error + ", nor a file";
    options.split.cuts = std::move(cuts.cuts);
    return {};
}

} // namespace brisquel
