/*
 * Turns settings text into numbers. Both public parsers skip blanks, let NumberLength measure the
 * number and parse that span with from_chars. The strict form also demands only blanks after it,
 * and the leading form reads 0 when no number starts the text. Rounding goes through
 * RoundHalfEven, except in LeadingNumber.
 */
#include "settings/whole_number.h"

#include "engine/number_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace brisquel {
namespace {

std::size_t SkipBlanks(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    return pos;
}

std::optional<double> ParsedValue(std::string_view number)
{
    // from_chars takes no plus sign.
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A value too large for a double gives result_out_of_range, hence nullopt.
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

std::optional<double> Rounded(std::optional<double> value)
{
    // The converter's output and the settings files round by one rule.
    if (value)
        *value = RoundHalfEven(*value);
    return value;
}

} // namespace

std::optional<double> StrictRoundedNumber(std::string_view text)
{
    const std::size_t start = SkipBlanks(text, 0);
    const std::size_t length = NumberLength(text.substr(start));
    // Anything but blanks after the number, or no number at all, gives nullopt.
    if (length == 0 || SkipBlanks(text, start + length) != text.size())
        return std::nullopt;
    return Rounded(ParsedValue(text.substr(start, length)));
}

std::optional<double> LeadingNumber(std::string_view text)
{
    const std::size_t start = SkipBlanks(text, 0);
    const std::size_t length = NumberLength(text.substr(start));
    // No number at the start counts as 0, not as a failure.
    if (length == 0)
        return 0.0;
    return ParsedValue(text.substr(start, length));
}

std::optional<double> LeadingRoundedNumber(std::string_view text)
{
    return Rounded(LeadingNumber(text));
}

} // namespace brisquel
