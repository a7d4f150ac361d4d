/*
 * Tests RoundHalfEven and two text-to-integer conversions. StrictWholeNumber accepts only text
 * that is wholly a finite number, rounded half to even, that fits the target type.
 * LenientWholeNumber reads a leading number, gives 0 when there is none, and returns nullopt only
 * when the value is out of range.
 */
#include "engine/number_text.h"
#include "settings/whole_number.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace brisquel {
namespace {

TEST(WholeNumberTest, RoundsHalvesToEven)
{
    // -0.2 rounds to -0.0, which EXPECT_EQ counts as equal to 0.
    const std::pair<double, double> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {-1.5, -2},
                                               {7.4999, 7}, {7.5001, 8}, {-0.2, 0}, {3, 3}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

TEST(WholeNumberTest, StrictConversionWantsANumberThatFits16Bits)
{
    const std::pair<const char*, std::optional<std::int16_t>> cases[] = {
        {"7", 7}, {"-1", -1}, {" 12 ", 12}, {"+3", 3}, {"7.5", 8}, {"6.5", 6}, {".5", 0},
        {"1e2", 100}, {"32767", 32767}, {"-32768", -32768}, {"32768", std::nullopt},
        {"32767.5", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}, {"7x", std::nullopt},
        {"1 2", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"-", std::nullopt},
        {".", std::nullopt}, {"1e999", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(StrictWholeNumber<std::int16_t>(text), expected) << text;
}

TEST(WholeNumberTest, LenientConversionTakesTheLeadingNumber)
{
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"7.5", 8}, {"abc", 0}, {"", 0}, {"12abc", 12}, {"  -3", -3}, {"1e3x", 1000},
        {"5", 5}, {"1.5", 2}, {"2e", 2}, {"2147483647", 2147483647},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"9e99999", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(LenientWholeNumber<std::int32_t>(text), expected) << text;
    // 40000 fits an int32 but not an int16, so the range check follows the template type.
    EXPECT_EQ(LenientWholeNumber<std::int16_t>("40000"), std::nullopt);
}

} // namespace
} // namespace brisquel
