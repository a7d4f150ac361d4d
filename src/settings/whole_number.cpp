#include "settings/whole_number.h"

#include "engine/number_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace brisquel {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    return pos;
}

std::size_t SkipDigits(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos;
}

// The length of the decimal number at the start of `text`: a sign, digits with an optional
// fraction, an optional exponent. 0 when there is none; "inf" and "nan" are no numbers here.
std::size_t NumberLength(std::string_view text)
{
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    const std::size_t intStart = pos;
    pos = SkipDigits(text, pos);
    bool digits = pos > intStart;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fractionStart = pos + 1;
        const std::size_t fractionEnd = SkipDigits(text, fractionStart);
        if (digits || fractionEnd > fractionStart) {
            digits = true;
            pos = fractionEnd;
        }
    }
    if (!digits)
        return 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        const std::size_t exponentEnd = SkipDigits(text, exponent);
        if (exponentEnd > exponent)
            pos = exponentEnd;
    }
    return pos;
}

std::optional<double> ParsedValue(std::string_view number)
{
    // from_chars takes no plus sign.
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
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
    if (length == 0 || SkipBlanks(text, start + length) != text.size())
        return std::nullopt;
    return Rounded(ParsedValue(text.substr(start, length)));
}

std::optional<double> LeadingNumber(std::string_view text)
{
    const std::size_t start = SkipBlanks(text, 0);
    const std::size_t length = NumberLength(text.substr(start));
    if (length == 0)
        return 0.0;
    return ParsedValue(text.substr(start, length));
}

std::optional<double> LeadingRoundedNumber(std::string_view text)
{
    return Rounded(LeadingNumber(text));
}

} // namespace brisquel
