#include "engine/converter_output.h"

#include "engine/number_text.h"

#include <cmath>
#include <limits>
#include <vector>

namespace brisquel {

MarkerScan ScanMarker(std::string_view chunk, std::string_view marker, const std::function<void()>& step)
{
    MarkerScan scan;
    if (marker.empty() || chunk.size() <= marker.size())
        return scan;
    const std::size_t last = chunk.size() - marker.size();
    for (std::size_t i = 0; i < last; ++i) {
        if (chunk.compare(i, marker.size(), marker) == 0) {
            scan.found = true;
            for (std::size_t j = i + marker.size(); j < chunk.size() && chunk[j] != ' '; ++j) {
                scan.collected += chunk[j];
                if (step)
                    step();
            }
        }
        if (step)
            step();
    }
    return scan;
}

std::optional<double> ReadTimeSeconds(std::string_view collected)
{
    double parts[3] = {};
    std::size_t start = 0;
    for (double& part : parts) {
        if (start > collected.size())
            return std::nullopt;
        std::size_t end = collected.find(':', start);
        if (end == std::string_view::npos)
            end = collected.size();
        std::string field;
        for (const char c : collected.substr(start, end - start)) {
            if (c != ',')
                field += c;
        }
        const auto value = ParseNumber(field);
        if (!value)
            return std::nullopt;
        part = *value;
        start = end + 1;
    }
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

std::optional<int> ReadTimeValue(std::string_view collected)
{
    const auto exact = ReadTimeSeconds(collected);
    if (!exact)
        return std::nullopt;
    const double seconds = RoundHalfEven(*exact);
    // Huge fields of opposite signs add up to NaN, which no comparison rejects but this one.
    if (!(seconds >= std::numeric_limits<int>::min() && seconds <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(seconds);
}

namespace {

constexpr std::string_view ClosingLine = "Conversion failed!";

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// "video:0kB audio:1kB subtitle:0kB ... muxing overhead: unknown" (what was encoded) and
// "Last message repeated 4 times" never tell why a run failed.
bool IsStatisticsLine(std::string_view line)
{
    return (line.starts_with("video:") && line.find(" audio:") != std::string_view::npos)
        || line.starts_with("Last message repeated ");
}

// The converter's hint at options of its own ("check -ss / -t / -frames parameters if
// used"), which the program never gives.
std::string_view WithoutOptionHint(std::string_view line)
{
    const std::size_t hint = line.find(" (check -ss");
    return hint == std::string_view::npos ? line : line.substr(0, hint);
}

bool IsProgressLine(std::string_view line)
{
    return line.find(TimeMarker) != std::string_view::npos
        && (line.starts_with("size=") || line.starts_with("frame="));
}

// "[libmp3lame @ 0x55ec3dd732c0] Specified ..." gives "Specified ..."; other lines nothing.
std::optional<std::string_view> ComponentMessage(std::string_view line)
{
    if (!line.starts_with('['))
        return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos || line.substr(0, close).find(" @ ") == std::string_view::npos)
        return std::nullopt;
    const std::string_view message = Trimmed(line.substr(close + 1));
    if (message.empty())
        return std::nullopt;
    return message;
}

} // namespace

namespace {

std::string MostTelling(const std::vector<std::string_view>& lines, std::size_t from)
{
    for (std::size_t i = lines.size(); i > from; --i) {
        if (const auto message = ComponentMessage(lines[i - 1]))
            return std::string(*message);
    }
    return lines.size() > from ? std::string(lines.back()) : std::string();
}

} // namespace

std::string ConverterErrorLine(std::string_view outputs)
{
    // Progress lines end with "\r", messages with "\n".
    std::vector<std::string_view> lines;
    std::size_t afterProgress = 0;
    std::size_t start = 0;
    while (start <= outputs.size()) {
        std::size_t end = outputs.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = outputs.size();
        const std::string_view line = Trimmed(WithoutOptionHint(Trimmed(outputs.substr(start, end - start))));
        start = end + 1;
        // The closing line says only that something failed, also under a component's tag.
        const auto message = ComponentMessage(line);
        if (line.empty() || line == ClosingLine || (message && *message == ClosingLine) || IsStatisticsLine(line))
            continue;
        if (IsProgressLine(line))
            afterProgress = lines.size();
        else
            lines.push_back(line);
    }
    // What came after the last progress line tells why the run stopped; earlier lines are
    // the fallback.
    const std::string line = MostTelling(lines, afterProgress);
    return line.empty() ? MostTelling(lines, 0) : line;
}

namespace {

// The probe's own lines, "\n"-ended, each with its leading spaces removed.
template <typename Visit>
void ForEachLine(std::string_view outputs, Visit visit)
{
    std::size_t start = 0;
    while (start < outputs.size()) {
        std::size_t end = outputs.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = outputs.size();
        if (visit(Trimmed(outputs.substr(start, end - start))))
            return;
        start = end + 1;
    }
}

} // namespace

std::optional<double> ProbedDuration(std::string_view outputs)
{
    std::optional<double> seconds;
    ForEachLine(outputs, [&](std::string_view line) {
        if (!line.starts_with(DurationMarker))
            return false;
        line.remove_prefix(DurationMarker.size());
        const auto value = ReadTimeSeconds(line.substr(0, line.find(' ')));
        if (value && std::isfinite(*value) && *value >= 0)
            seconds = value;
        return true;
    });
    return seconds;
}

std::string AudioCodec(std::string_view outputs)
{
    constexpr std::string_view audio = ": Audio: ";
    std::string codec;
    ForEachLine(outputs, [&](std::string_view line) {
        // Only a stream line: a tag's value may hold the same words.
        const std::size_t at = line.find(audio);
        if (!line.starts_with("Stream #") || at == std::string_view::npos)
            return false;
        const std::string_view rest = line.substr(at + audio.size());
        codec = std::string(rest.substr(0, rest.find_first_of(" ,(")));
        return true;
    });
    return codec;
}

std::string InputContainer(std::string_view outputs)
{
    constexpr std::string_view input = "Input #0, ";
    std::string container;
    ForEachLine(outputs, [&](std::string_view line) {
        if (!line.starts_with(input))
            return false;
        const std::string_view rest = line.substr(input.size());
        container = std::string(rest.substr(0, rest.find_first_of(", ")));
        return true;
    });
    return container;
}

std::string OutputWriteError(std::string_view outputs)
{
    constexpr std::string_view marker = "Error writing trailer of ";
    for (std::size_t at = outputs.rfind(marker); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : outputs.rfind(marker, at - 1)) {
        // Only a line of the converter's own, not a file name that holds the words.
        if (at == 0 || outputs[at - 1] == '\n' || outputs[at - 1] == '\r')
            return std::string(Trimmed(outputs.substr(at, outputs.find_first_of("\r\n", at) - at)));
    }
    return {};
}

} // namespace brisquel
