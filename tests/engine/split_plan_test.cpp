// Where each mode cuts a file: the plan from its length, the mode and its pauses, and the
// given times and their titles.
#include "engine/cut_list.h"
#include "engine/piece_cuts.h"
#include "engine/split_plan.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace brisquel {
namespace {

// One row: the input's length, the clock length passed as split (0 for no split), the mode, the
// pause map and the cuts PlanSplit must return; the tiling checks below hold for every row.
struct PlanCase
{
    const char* name;
    double duration;
    int split;
    SplitMode mode;
    std::vector<Pause> pauses;
    std::vector<double> cuts;
    // Entry i, when present, is the expected noPause of piece i. It is set for a piece that starts
    // at a clock cut where no usable pause was found, as in near_no_pause, whose pieces after the
    // first are both flagged.
    std::vector<bool> noPause = {}; // per piece, pause modes only
};

void PrintTo(const PlanCase& c, std::ostream* out)
{
    *out << c.name;
}

// Pauses are looked for within this many seconds of each clock cut, and the next cut counts on
// from the one chosen. With a window of 5, near_longest_wins takes the 2 s pause 32 to 34 over the
// shorter one at 26, cuts at its middle 33, and then at 63.
SplitMode nearPause(double window)
{
    SplitMode mode;
    mode.kind = SplitKind::NearPause;
    mode.windowSeconds = window;
    return mode;
}

// In at_short_piece_joins_next the middles 21, 25 and 51 would leave a 4 s piece from 21 to 25,
// under the 10 s minimum, so the cut at 25 goes. A pause shorter than length, like 70 to 71 in
// at_every_pause, gives no cut.
SplitMode atPauses(double length = 2, double minPiece = 10)
{
    SplitMode mode;
    mode.kind = SplitKind::AtPauses;
    mode.pauseSeconds = length;
    mode.minPieceSeconds = minPiece;
    return mode;
}

// In parts_more_than_seconds, ten parts of 3.5 s would each last 0.35 s, so the plan makes three
// parts of 3.5 / 3 s, none under a second.
SplitMode parts(int n)
{
    SplitMode mode;
    mode.kind = SplitKind::Parts;
    mode.parts = n;
    return mode;
}

class SplitPlanTable : public testing::TestWithParam<PlanCase>
{
};

TEST_P(SplitPlanTable, CutsWhereTheModeSays)
{
    const PlanCase& c = GetParam();
    const SplitPlan plan = PlanSplit(c.duration, c.split, c.mode, c.pauses, MinTailSeconds);
    ASSERT_EQ(plan.cuts.size(), c.cuts.size());
    for (std::size_t i = 0; i < c.cuts.size(); ++i)
        EXPECT_NEAR(plan.cuts[i], c.cuts[i], 1e-9) << "cut " << i;
    // The pieces tile the file.
    ASSERT_EQ(plan.pieces.size(), plan.cuts.size() + 1);
    double at = 0;
    for (const PlannedPiece& piece : plan.pieces) {
        EXPECT_NEAR(piece.start, at, 1e-9);
        EXPECT_GT(piece.length, 0);
        at += piece.length;
    }
    EXPECT_NEAR(at, c.duration, 1e-9);
    for (std::size_t i = 0; i < c.noPause.size(); ++i)
        EXPECT_EQ(plan.pieces[i].noPause, c.noPause[i]) << "piece " << i;
}

// A 0.03 s tail of 40.03 joins the last piece, while the 1 s tail of 61 keeps its own. In
// near_window_wider_than_piece, a cut at the first pause, 7, would leave a 7 s piece, under half
// of 30, so the cut moves to 41. In near_short_tail_joins, a cut at 60 would leave a 14 s tail, so
// only the cut at 30 remains.
INSTANTIATE_TEST_SUITE_P(
    Modes, SplitPlanTable,
    testing::Values(
        // The clock: the tail rule's cuts, a last second included.
        PlanCase{"every_tail_rule", 40.03, 10, {}, {}, {10, 20, 30}},
        PlanCase{"every_whole_tail", 61, 30, {}, {}, {30, 60}},
        PlanCase{"every_not_split", 100, 0, {}, {}, {}},
        // Near a pause: the middle of the longest in the window, the nearer on a tie.
        PlanCase{"near_no_pause", 100, 30, nearPause(5), {}, {30, 60}, {false, true, true}},
        PlanCase{"near_longest_wins", 100, 30, nearPause(5), {{26, 26.5}, {32, 34}}, {33, 63}, {false, false, true}},
        PlanCase{"near_tie_nearer", 100, 30, nearPause(5), {{26, 27}, {30.5, 31.5}}, {31, 61}},
        PlanCase{"near_pause_exactly_at_cut", 70, 30, nearPause(5), {{29.8, 30.2}}, {30}},
        PlanCase{"near_too_short_pause", 70, 30, nearPause(5), {{31, 31.2}}, {30}, {false, true}},
        PlanCase{"near_later_cut_counts_from_earlier", 100, 30, nearPause(5), {{24, 26}, {54, 56}}, {25, 55, 85}, {false, false, false, true}},
        PlanCase{"near_pause_outside_window", 70, 30, nearPause(2), {{34, 36}}, {30}, {false, true}},
        // Wider than the piece: no piece may come out shorter than half the length.
        PlanCase{"near_window_wider_than_piece", 100, 30, nearPause(60), {{5, 9}, {20, 21}, {40, 42}}, {41, 71}},
        // Pauses only at the start and the end are no cuts.
        PlanCase{"near_pauses_only_at_ends", 70, 30, nearPause(5), {{0, 3}, {67, 70}}, {30}, {false, true}},
        // The tail is no shorter than half the length: the last piece takes it up.
        PlanCase{"near_short_tail_joins", 74, 30, nearPause(5), {{59, 61}}, {30}},
        PlanCase{"near_input_shorter", 20, 30, nearPause(5), {{9, 11}}, {}},
        // At every pause: long enough ones only, short pieces join the next.
        PlanCase{"at_every_pause", 100, 30, atPauses(), {{20, 22}, {49.5, 52.5}, {70, 71}, {80, 83}}, {21, 51, 81.5}},
        PlanCase{"at_no_pause", 100, 30, atPauses(), {}, {}},
        PlanCase{"at_pauses_only_at_ends", 100, 30, atPauses(), {{0, 4}, {95, 100}}, {}},
        PlanCase{"at_short_piece_joins_next", 100, 30, atPauses(), {{20, 22}, {24, 26}, {50, 52}}, {21, 51}},
        PlanCase{"at_short_last_joins_before", 100, 30, atPauses(), {{40, 42}, {90, 94}}, {41}},
        PlanCase{"at_unsorted_overlapping_map", 100, 30, atPauses(), {{60, 62}, {20, 22}, {20.5, 21.5}}, {21, 61}},
        // Equal parts: none shorter than a second.
        PlanCase{"parts_three", 90, 30, parts(3), {}, {30, 60}},
        PlanCase{"parts_one", 90, 30, parts(1), {}, {}},
        PlanCase{"parts_more_than_seconds", 3.5, 30, parts(10), {}, {3.5 / 3, 7.0 / 3}}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST(GivenCuts, SortedDeduplicatedAndPastTheEndIgnored)
{
    SplitMode mode;
    mode.kind = SplitKind::AtTimes;
    // Zero adds no cut but titles the first piece, and the second 90 adds none. 400 lies past the
    // end and 299.5 sits 0.5 s before it, so both land in ignored, sorted. The last piece runs
    // from 245.5 to 300.
    mode.cuts = {{245.5, "Two"}, {90, "One"}, {0, "Intro"}, {90, ""}, {400, "Gone"}, {299.5, "Too near the end"}};
    const SplitPlan plan = PlanSplit(300, 30, mode, {}, MinTailSeconds);
    EXPECT_EQ(plan.cuts, (std::vector<double>{90, 245.5}));
    EXPECT_EQ(plan.ignored, (std::vector<double>{299.5, 400}));
    ASSERT_EQ(plan.pieces.size(), 3u);
    EXPECT_EQ(plan.pieces[0].title, "Intro");
    EXPECT_EQ(plan.pieces[1].title, "One");
    EXPECT_EQ(plan.pieces[2].title, "Two");
    EXPECT_DOUBLE_EQ(plan.pieces[2].length, 54.5);
}

TEST(GivenCuts, TimesAndFilesAreRead)
{
    struct Case
    {
        const char* text;
        std::optional<double> seconds;
    };
    // A lone number is seconds, and a leading field may run past 59, so 75:00 is 4500 s. A later
    // field may not run past 59, and a point needs digits after it.
    const Case times[] = {{"1:30", 90}, {"4:05.5", 245.5}, {"1:02:03.25", 3723.25}, {"75", 75}, {"75:00", 4500},
                          {"1:60", std::nullopt}, {"-5", std::nullopt}, {"1::2", std::nullopt}, {"1e3", std::nullopt},
                          {"", std::nullopt}, {"1:2:3:4", std::nullopt}, {"12.", std::nullopt}};
    for (const Case& c : times)
        EXPECT_EQ(ParseCutTime(c.text), c.seconds) << c.text;

    const CutListResult list = ParseCutTimes("1:30, 4:05.5,0:10");
    ASSERT_TRUE(list.error.empty()) << list.error;
    ASSERT_EQ(list.cuts.size(), 3u);
    EXPECT_EQ(list.cuts[2].at, 10);
    // An empty item between commas is an error, not skipped.
    EXPECT_FALSE(ParseCutTimes("1:30,,2:00").error.empty());

    // The leading bytes, the # line, CRLF endings and the blank line are passed over. A tab may
    // part the time from its title, and trailing spaces are cut from titles.
    const CutListResult file = ParseCutFile("\xEF\xBB\xBF# chapters\r\n00:00 Intro\n\n1:30\tThe first part \r\n1:02:03.5 Fin\n");
    ASSERT_TRUE(file.error.empty()) << file.error;
    ASSERT_EQ(file.cuts.size(), 3u);
    EXPECT_EQ(file.cuts[0].title, "Intro");
    EXPECT_EQ(file.cuts[1].title, "The first part");
    EXPECT_EQ(file.cuts[2].at, 3723.5);
    EXPECT_EQ(ParseCutFile("0:10 a\nten b\n").error, "line 2: 'ten' is not a time ([hh:]mm:ss[.ff])");

    // Hours appear only when there are any, minutes then take two digits, and fractions are
    // written to the millisecond.
    EXPECT_EQ(CutTimeText(3723.25), "1:02:03.250");
    EXPECT_EQ(CutTimeText(65.0004), "01:05.000");
}

TEST(PlanSegmentOption, CutsToTheMillisecond)
{
    EXPECT_EQ(PlanSegmentOption({21, 51.25, 81.0006}), " -f segment -segment_times 21.000,51.250,81.001 -reset_timestamps 1");
    // With no cuts the segment muxer still runs, with a segment time of the largest 32-bit int,
    // far beyond any input, so one file comes out.
    EXPECT_EQ(PlanSegmentOption({}), " -f segment -segment_time 2147483647 -reset_timestamps 1");
}

} // namespace
} // namespace brisquel
