// The strict (setup.ini) and lenient (options.ini) conversions on any text, and rounding
// half to even on any finite double.

#include "engine/number_text.h"
#include "fuzz_support.h"
#include "settings/whole_number.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace brisquel;

namespace {

// Checks RoundHalfEven: the result is whole, within 0.5 of the input, and on an exact tie even.
// Non-finite inputs are skipped because floor and fmod give no meaningful comparison for them.
void CheckRounding(double value)
{
    if (!std::isfinite(value))
        return;
    const double rounded = RoundHalfEven(value);
    FuzzCheck(std::floor(rounded) == rounded, "the rounded value is whole");
    FuzzCheck(rounded - value <= 0.5 && value - rounded <= 0.5, "the rounded value is the nearest");
    // For 2.5 the result must be 2, since fmod(2, 2) == 0, and for 3.5 it must be 4; a result of 3
    // for 2.5 would fail.
    if (std::fabs(rounded - value) == 0.5)
        FuzzCheck(std::fmod(rounded, 2.0) == 0, "a half goes to the even neighbour");
}

// Whether a whole number fits `Int`; 2^digits is exact in a double where max is not.
template <typename Int>
bool Fits(double value)
{
    // For int16_t the bounds are -32768 and 2^15 = 32768, so 32767 fits and 32768 does not. For
    // long long, max is 2^63 - 1, which a double rounds up to 2^63, so `<= max` would wrongly
    // accept 2^63.
    return value >= static_cast<double>(std::numeric_limits<Int>::min())
        && value < std::ldexp(1.0, std::numeric_limits<Int>::digits);
}

// Ties the integer conversions to the double ones: an integer is given exactly when the double is
// given and fits `Int`, and then it equals that double.
template <typename Int>
void CheckWholeNumbers(std::string_view text, std::optional<double> strict, std::optional<double> leading)
{
    const auto strictWhole = StrictWholeNumber<Int>(text);
    FuzzCheck(strictWhole.has_value() == (strict && Fits<Int>(*strict)), "strict: a number is given iff it fits");
    if (strictWhole)
        FuzzCheck(static_cast<double>(*strictWhole) == *strict, "strict: the number is the rounded value");

    const auto lenientWhole = LenientWholeNumber<Int>(text);
    FuzzCheck(lenientWhole.has_value() == (leading && Fits<Int>(*leading)), "lenient: a number is given iff it fits");
    if (lenientWhole)
        FuzzCheck(static_cast<double>(*lenientWhole) == *leading, "lenient: the number is the rounded value");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = FuzzText(data, size);

    const auto strict = StrictRoundedNumber(text);
    const auto leading = LeadingRoundedNumber(text);
    if (strict) {
        FuzzCheck(std::isfinite(*strict) && std::floor(*strict) == *strict, "strict: a whole finite number");
        FuzzCheck(leading == strict, "a strict number is also the leading number");
    }
    if (leading)
        FuzzCheck(std::isfinite(*leading) && std::floor(*leading) == *leading, "lenient: a whole finite number");

    // Narrow signed, int, 64-bit and unsigned, so both ends of the range are tried, including
    // unsigned's lower bound of 0 that refuses negatives.
    CheckWholeNumbers<std::int16_t>(text, strict, leading);
    CheckWholeNumbers<int>(text, strict, leading);
    CheckWholeNumbers<long long>(text, strict, leading);
    CheckWholeNumbers<unsigned>(text, strict, leading);

    if (size >= sizeof(double)) {
        double value = 0;
        // The first bytes taken as a double reach every bit pattern, including NaN, infinities and
        // subnormals. memcpy avoids reading `data` through a misaligned double pointer.
        std::memcpy(&value, data, sizeof value);
        CheckRounding(value);
    }
    return 0;
}
