// The window's bar: its width in twips and its caption, for a time, a conversion's output
// and the preparing animation.
#include "ui/bar_progress.h"

#include <gtest/gtest.h>

namespace brisquel {
namespace {

// Each row gives the share of a full bar of 5415 twips, rounded: 102/205 of 5415 = 2694.3 gives
// 2694, and 1/2 gives 2707.5, so 2708. The caption is cut, not rounded: 49.756% shows as 49.7%,
// and below 1% two decimals stay, so 1/360 = 0.277% shows 0.27%. Seconds past the total, and a
// zero total, give the full bar; negative seconds give an empty one.
TEST(Progress, ForTime)
{
    struct Row
    {
        int seconds, total;
        ProgressView expected;
    };
    const Row rows[] = {
        {102, 205, {2694, "49.7%"}}, {11, 200, {298, "5.5%"}},  {1, 2, {2708, "50%"}},   {8, 100, {433, "8%"}},
        {1, 360, {15, "0.27%"}},     {1, 3600, {2, "0.02%"}},   {29, 100, {1570, "29%"}}, {0, 205, {0, "0%"}},
        {205, 205, {5415, "100%"}},  {300, 205, {5415, "100%"}}, {10, 0, {5415, "100%"}}, {-5, 205, {0, "0%"}}};
    for (const Row& row : rows)
        EXPECT_EQ(ProgressForTime(row.seconds, row.total), row.expected) << row.seconds << "/" << row.total;
}

// `total` is passed in by reference and may be changed, so each row gives it before and after; a
// missing `expected` means the display stays as it was.
struct ChunkRow
{
    const char* name;
    std::string chunk;
    int totalBefore;
    bool cutter;
    int cutLength;
    int totalAfter;
    std::optional<ProgressView> expected;
};

// Gives gtest the row's name to print instead of a dump of its bytes.
void PrintTo(const ChunkRow& c, std::ostream* os) { *os << c.name; }

class ConversionChunk : public testing::TestWithParam<ChunkRow>
{
};

TEST_P(ConversionChunk, Display)
{
    const ChunkRow& row = GetParam();
    int total = row.totalBefore;
    EXPECT_EQ(ConversionProgress(row.chunk, total, row.cutter, row.cutLength), row.expected);
    EXPECT_EQ(total, row.totalAfter);
}

// Line1's time 00:01:42.50 counts as 102 s: against 205 that gives 2694 and 49.7%, not the 50%
// that 102.5 s would give.
const std::string Line1 = "size=     100kB time=00:01:42.50 bitrate= 128.0kbits/s speed=50x\r";
const std::string Line2 = "size=     200kB time=00:02:50.00 bitrate= 128.0kbits/s speed=50x\r";

// Only the first progress line of a chunk counts. A Duration of 00:03:25.47 sets the total to 205;
// N/A leaves it at 0 and shows the full bar. The cutter's length stands in only when there is no
// total: 102 of 410 gives 24.8% and 1347. Times that cannot be read, or are negative, count as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ConversionChunk,
    testing::Values(
        ChunkRow{"HalfWay", Line1, 205, false, 0, 205, ProgressView{2694, "49.7%"}},
        ChunkRow{"FirstOfTwoLines", Line1 + Line2, 205, false, 0, 205, ProgressView{2694, "49.7%"}},
        ChunkRow{"NoMarkerKeepsTheDisplay", "Stream mapping:\n", 205, false, 0, 205, std::nullopt},
        ChunkRow{"DurationInTheChunk", "  Duration: 00:03:25.47, start: 0.0\n" + Line1, 0, false, 0, 205,
                 ProgressView{2694, "49.7%"}},
        ChunkRow{"DurationNotAvailable", "  Duration: N/A, bitrate: N/A\n" + Line1, 0, false, 0, 0,
                 ProgressView{5415, "100%"}},
        ChunkRow{"CutterStandsIn", "  Duration: N/A, bitrate: N/A\n" + Line1, 0, true, 410, 410,
                 ProgressView{1347, "24.8%"}},
        ChunkRow{"CutterShorterThanTime", Line1, 0, true, 60, 60, ProgressView{5415, "100%"}},
        ChunkRow{"ProbeResultWinsOverCutter", Line1, 205, true, 410, 205, ProgressView{2694, "49.7%"}},
        ChunkRow{"UnreadableTimeCountsAsZero", "size=N/A time=N/A bitrate=N/A\r", 205, false, 0, 205,
                 ProgressView{0, "0%"}},
        ChunkRow{"NegativeTimeCountsAsZero", "size=0kB time=-00:00:00.50 bitrate=N/A\r", 205, false, 0, 205,
                 ProgressView{0, "0%"}},
        ChunkRow{"NegativeHoursCountAsZero", "size=0kB time=-577014:32:22.77 bitrate=N/A\r", 205, false, 0, 205,
                 ProgressView{0, "0%"}}),
    [](const testing::TestParamInfo<ChunkRow>& info) { return std::string(info.param.name); });

// Fifty-four steps of 100 from 0 reach 5400. A step that would reach the full width of 5415 starts
// again at 101: 5314 still becomes 5414, but 5315 becomes 101.
TEST(Progress, AnimationRestartsBelowTheFullWidth)
{
    int width = 0;
    for (int tick = 0; tick < 54; ++tick)
        width = AnimationStep(width);
    EXPECT_EQ(width, 5400);
    EXPECT_EQ(AnimationStep(width), 101);
    EXPECT_EQ(AnimationStep(5314), 5414);
    EXPECT_EQ(AnimationStep(5315), 101);
    EXPECT_EQ(AnimationStep(2694), 2794);
}


// Zero failures and zero warnings give the plain caption; counts of 1 and above are written as
// numbers.
TEST(FailureReport, Captions)
{
    EXPECT_EQ(DoneCaption(0), "Done.");
    EXPECT_EQ(DoneCaption(1), "Done, 1 failed.");
    EXPECT_EQ(DoneCaption(12), "Done, 12 failed.");
    EXPECT_EQ(DoneCaption(0, 1), "Done, 1 with warnings.");
    EXPECT_EQ(DoneCaption(0, 3), "Done, 3 with warnings.");
    // A failure weighs more than a warning.
    EXPECT_EQ(DoneCaption(2, 3), "Done, 2 failed.");
}

} // namespace
} // namespace brisquel
