/*
 * Checks the text handling behind progress. Numbers are rounded half to even, written without an
 * exponent, and parsed only when the whole string is a decimal. A scan collects what follows a
 * marker such as Duration: or time= up to a space, and that hh:mm:ss.ff text is read as whole
 * seconds. Each function is tried alone on literal chunks of the converter's output, so the tables
 * pin down their edge cases.
 */
#include "engine/converter_output.h"
#include "engine/number_text.h"
#include "engine/progress.h"

#include <gtest/gtest.h>

namespace brisquel {
namespace {

TEST(NumberText, RoundHalfEven)
{
    // Ties go to the even neighbour and anything off the tie goes to the nearer one: 2.5 gives 2
    // but 2.5001 gives 3, and negatives mirror, -3.5 giving -4.
    const std::pair<double, double> rows[] = {{2.5, 2}, {3.5, 4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3},
                                              {-2.5, -2}, {-3.5, -4}, {102.5, 102}, {205.47, 205}, {7, 7}};
    for (const auto& [value, expected] : rows)
        EXPECT_EQ(RoundHalfEven(value), expected) << value;
}

TEST(NumberText, PlainDecimalHasNoExponentAndAtMost15Digits)
{
    EXPECT_EQ(PlainDecimal(49.7560975609756), "49.7560975609756");
    // Fifteen significant digits round 28.999999999999996 up to 29, and the trailing zeros are
    // dropped.
    EXPECT_EQ(PlainDecimal(28.999999999999996), "29");
    EXPECT_EQ(PlainDecimal(0.0277777777777778), "0.0277777777777778");
    EXPECT_EQ(PlainDecimal(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(PlainDecimal(5e-7), "0.0000005");
    EXPECT_EQ(PlainDecimal(50), "50");
    EXPECT_EQ(PlainDecimal(0), "0");
}

TEST(NumberText, ParseNumber)
{
    EXPECT_EQ(ParseNumber("25.47"), 25.47);
    EXPECT_EQ(ParseNumber("-00"), 0.0);
    EXPECT_EQ(ParseNumber(".5"), 0.5);
    EXPECT_EQ(ParseNumber("+7"), 7.0);
    // Each of these is refused whole rather than read as far as it goes, so 1.2.3 yields nothing,
    // not 1.2.
    for (const char* bad : {"", " ", "N/A", "1.2.3", "0x10", "nan", "1e", "--1", "1 2"})
        EXPECT_FALSE(ParseNumber(bad).has_value()) << '"' << bad << '"';
}

// The probe's chunk and the scan's corner cases.
TEST(MarkerScan, PositionsAndRepeats)
{
    MarkerScan scan = ScanMarker("  Duration: 00:03:25.47, start: 0.025057, bitrate: 320 kb/s", DurationMarker);
    EXPECT_TRUE(scan.found);
    EXPECT_EQ(scan.collected, "00:03:25.47,");

    // Every occurrence of the marker appends its text, with no separator between them.
    scan = ScanMarker("time=00:00:01.00 x time=00:00:02.00 y", TimeMarker);
    EXPECT_EQ(scan.collected, "00:00:01.0000:00:02.00");

    // A marker that ends at the chunk's last character is not found; one a character
    // before the end is, with what follows it.
    EXPECT_FALSE(ScanMarker("abc time=", TimeMarker).found);
    scan = ScanMarker("abc time=0", TimeMarker);
    EXPECT_TRUE(scan.found);
    EXPECT_EQ(scan.collected, "0");
    // Found with nothing collected: a space follows at once.
    scan = ScanMarker("time= 1", TimeMarker);
    EXPECT_TRUE(scan.found);
    EXPECT_EQ(scan.collected, "");
    EXPECT_FALSE(ScanMarker("tim", TimeMarker).found);
}

TEST(MarkerScan, StepRunsForEveryPositionAndCharacter)
{
    int steps = 0;
    // 8 characters, marker of 5: positions 1 to 3, and 2 characters collected at position 1.
    ScanMarker("time=1 2", TimeMarker, [&] { ++steps; });
    EXPECT_EQ(steps, 3 + 1);
    steps = 0;
    ScanMarker("time=12 ", TimeMarker, [&] { ++steps; });
    EXPECT_EQ(steps, 3 + 2);
}

TEST(ReadTimeValue, Table)
{
    // Seconds are rounded half to even: 00:01:42.50 is 102.5 s and gives 102, while 00:00:03.50
    // gives 4. When several values follow, only the first counts. 999999 hours is 3,599,996,400 s,
    // past what an int holds, and gives no value.
    const std::pair<const char*, std::optional<int>> rows[] = {
        {"00:03:25.47,", 205},      {"00:01:42.50", 102},    {"00:00:02.50", 2},       {"00:00:03.50", 4},
        {"01:00:00.00", 3600},      {"00:03:25.47,00:05:00.00,", 205},
        {"N/A,", std::nullopt},     {"00:01", std::nullopt}, {"00:xx:01.00", std::nullopt},
        {"", std::nullopt},         {"999999:00:00.00", std::nullopt}, {"1e308:-1e308:00", std::nullopt}};
    for (const auto& [text, expected] : rows)
        EXPECT_EQ(ReadTimeValue(text), expected) << text;
}

TEST(Progress, DurationFromProbeChunk)
{
    EXPECT_EQ(DurationFromChunk("  Duration: 00:03:25.47, start: 0.025057, bitrate: 320 kb/s\n"), 205);
    EXPECT_EQ(DurationFromChunk("  Duration: N/A, bitrate: N/A\n"), std::nullopt);
    EXPECT_EQ(DurationFromChunk("Input #0, mp3, from 'a.mp3':\n"), std::nullopt);
    // A marker split across two reads is found in neither.
    EXPECT_EQ(DurationFromChunk("  Durat"), std::nullopt);
    EXPECT_EQ(DurationFromChunk("ion: 00:03:25.47, start: 0.0\n"), std::nullopt);
}

} // namespace
} // namespace brisquel
