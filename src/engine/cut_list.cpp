/*
 * Reads cut times from a comma-separated list or from a text of one cut a line, and writes a time
 * back as text. Both readers trim each entry and hand its time part to ParseCutTime, which reads
 * each colon-separated part with field. The first entry that fails stops the read with an error
 * and keeps the cuts read before it.
 */
#include "engine/cut_list.h"

#include "engine/number_text.h"
#include "input/utf8_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brisquel {

namespace {

// Digits with an optional fraction (only where `fraction`); no sign, no exponent.
std::optional<double> field(std::string_view text, bool fraction)
{
    // At most 12 characters. "1.5" passes, but "1." and ".5" do not, and a second point is refused
    // as a non-digit.
    if (text.empty() || text.size() > 12)
        return std::nullopt;
    bool point = false;
    for (const char c : text) {
        if (c == '.' && fraction && !point)
            point = true;
        else if (c < '0' || c > '9')
            return std::nullopt;
    }
    if (text.front() == '.' || text.back() == '.')
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> ParseCutTime(std::string_view text)
{
    // "1:02:03.5" splits into "1", "02" and "03.5" and adds up as (1 × 60 + 2) × 60 + 3.5 =
    // 3723.5. The leading part has no upper bound, so "90:00" gives 5400, and only the last part
    // may hold a fraction.
    std::vector<std::string_view> parts;
    for (std::size_t colon; (colon = text.find(':')) != std::string_view::npos;) {
        parts.push_back(text.substr(0, colon));
        text.remove_prefix(colon + 1);
    }
    parts.push_back(text);
    if (parts.size() > 3)
        return std::nullopt;
    double seconds = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const auto value = field(parts[i], last);
        // Below the leading field a part counts up to 59 (seconds and minutes alike).
        if (!value || (i > 0 && *value >= 60))
            return std::nullopt;
        seconds = seconds * 60 + *value;
    }
    return seconds;
}

CutListResult ParseCutTimes(std::string_view text)
{
    CutListResult result;
    while (true) {
        // An empty text fails as a time, and so does an empty entry such as the one after a
        // trailing comma.
        const std::size_t comma = text.find(',');
        const std::string_view entry = TrimBlanks(text.substr(0, comma));
        const auto time = ParseCutTime(entry);
        if (!time) {
            result.error = "'" + std::string(entry) + "' is not a time ([hh:]mm:ss[.ff])";
            return result;
        }
        result.cuts.push_back({*time, {}, {}});
        if (comma == std::string_view::npos)
            return result;
        text.remove_prefix(comma + 1);
    }
}

CutListResult ParseCutFile(std::string_view text)
{
    CutListResult result;
    int number = 0;
    while (!text.empty()) {
        ++number;
        // number counts every line, blank and comment lines too, so the error names the line as an
        // editor numbers it.
        const std::size_t end = text.find('\n');
        std::string_view line = TrimBlanks(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (number == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        if (line.empty() || line.front() == '#')
            continue;
        // The time ends at the first space or tab; what follows, trimmed, is the title, which is
        // empty when there is none.
        const std::size_t space = line.find_first_of(" \t");
        const auto time = ParseCutTime(line.substr(0, space));
        if (!time) {
            result.error = "line " + std::to_string(number) + ": '" + std::string(line.substr(0, space))
                + "' is not a time ([hh:]mm:ss[.ff])";
            return result;
        }
        result.cuts.push_back({*time, std::string(space == std::string_view::npos ? std::string_view() : TrimBlanks(line.substr(space))), {}});
    }
    return result;
}

std::string CutTimeText(double seconds)
{
    // 3723.5 gives 3723500 ms, written as "1:02", then ":03" and ".500". Under an hour the hours
    // are left out, so 90.25 gives "01:30.250", and a negative time shows as "00:00.000".
    const long long millis = std::llround(std::max(0.0, seconds) * 1000);
    const long long whole = millis / 1000;
    const auto two = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    std::string text = whole >= 3600 ? std::to_string(whole / 3600) + ":" + two(whole / 60 % 60) : two(whole / 60);
    // Adding 1000 and dropping the first digit pads the milliseconds to three digits: 5 becomes
    // "005".
    const std::string fraction = std::to_string(1000 + millis % 1000).substr(1);
    return text + ":" + two(whole % 60) + "." + fraction;
}

} // namespace brisquel
