/*
 * Reads and writes decimal numbers without regard to locale. NumberLength measures a number's
 * text, and ParseNumber accepts a string only when, after trimming white space, that length covers
 * all of it. PlainDecimal rounds to significant digits through RoundSignificant and then prints in
 * fixed notation.
 */
#include "engine/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brisquel {

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::size_t NumberLength(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Digits are counted on both sides of the point, so ".5" and "5." are numbers while "." or "-"
    // alone is not.
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        const std::size_t expStart = j;
        while (j < text.size() && IsDigit(text[j]))
            ++j;
        // An "e" with no digits after it is left out: "1e" measures 1, and "2e+5" measures 4.
        if (j > expStart)
            i = j;
    }
    return i;
}

std::optional<double> ParseNumber(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    const std::size_t length = NumberLength(text);
    if (length == 0 || length != text.size())
        return std::nullopt;
    // from_chars takes no leading "+".
    const bool minus = text.front() == '-';
    if (text.front() == '+' || minus)
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value outside double's range, such as "1e400", is refused here.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return minus ? -value : value;
}

double RoundHalfEven(double value)
{
    const double down = std::floor(value);
    const double rest = value - down;
    if (rest < 0.5)
        return down;
    if (rest > 0.5)
        return down + 1;
    // Floor makes negatives work as well: for -2.5, down is -3, which is odd, so the result is -2.
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

double RoundSignificant(double value, int digits)
{
    if (value == 0 || !std::isfinite(value))
        return value;
    // to_chars rounds the decimal expansion correctly and, unlike printf, ignores the
    // locale; reading it back gives the nearest double.
    char text[64];
    // A precision of digits - 1 in scientific form gives `digits` significant digits:
    // 28.999999999999996 at 15 prints "2.90000000000000e+01", which reads back as 29.
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1);
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}

std::string PlainDecimal(double value, int digits)
{
    if (value == 0 || !std::isfinite(value))
        return "0";
    const double rounded = RoundSignificant(value, digits);
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    // These are enough decimals to show every significant digit: 0.00123 has exponent -3 and gets
    // 17, 12345 gets 10, and from 1e14 up there are none.
    const int decimals = std::max(0, digits - 1 - exponent);
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, decimals);
    if (written.ec != std::errc())
        return "0";
    std::string result(text, written.ptr);
    // Zeros are stripped only after a point, so "100" keeps its zeros.
    if (result.find('.') != std::string::npos) {
        while (result.back() == '0')
            result.pop_back();
        if (result.back() == '.')
            result.pop_back();
    }
    return result;
}

std::string FixedDecimal(double value, int places)
{
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, places);
    // "0" comes back when the buffer is too small, as with a very large `places`.
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

} // namespace brisquel
