// How an album's pieces are numbered and named from its cue sheet: by the sheet's track
// numbers across all its files, so the second file's pieces go on from the first's.
#include "engine/name_template.h"
#include "engine/piece_naming.h"
#include "engine/piece_tags.h"
#include "input/cue_intake.h"

#include <gtest/gtest.h>

#include <ostream>

namespace brisquel {
namespace {

struct NumberingCase
{
    const char* name;
    std::string sheet;
    // Per file, each piece as "k/N title -> default name".
    std::vector<std::vector<std::string>> pieces;
};

void PrintTo(const NumberingCase& c, std::ostream* out) { *out << c.name; }

class CuePieceNumbering : public testing::TestWithParam<NumberingCase>
{
};

// Each file is planned as the driver plans it (100 s long), then tagged and named.
TEST_P(CuePieceNumbering, FollowsTheSheetsTrackNumbers)
{
    const CueSheetResult read = ParseCueSheet(GetParam().sheet);
    ASSERT_EQ(read.error, "");
    std::vector<std::vector<std::string>> got;
    for (const std::vector<GivenCut>& cuts : CueSheetCuts(read.sheet)) {
        SplitMode mode;
        mode.kind = SplitKind::CueSheet;
        mode.cuts = cuts;
        const SplitPlan plan = PlanSplit(100, 0, mode, {}, 0);
        std::vector<NamedPiece> named = NamedPieces({}, plan, plan.pieces.size(), {});
        std::vector<std::string> file;
        for (std::size_t i = 0; i < plan.pieces.size(); ++i) {
            const PieceNumber number = PieceNumberOf(plan.pieces, i, plan.pieces.size());
            named[i].fields.base = "album";
            file.push_back(std::to_string(number.number) + "/" + std::to_string(number.count) + " "
                           + PieceTitle(plan.pieces[i].title, "Album", number.number, number.count) + " -> "
                           + RenderPieceName(named[i].nameTemplate, named[i].fields, "", ".mp3"));
        }
        got.push_back(file);
    }
    EXPECT_EQ(got, GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, CuePieceNumbering,
    testing::Values(
        NumberingCase{"OneFile",
                      "FILE a.flac WAVE\n TRACK 01 AUDIO\n  TITLE One\n  INDEX 01 00:00:00\n"
                      " TRACK 02 AUDIO\n  TITLE Two\n  INDEX 01 00:40:00\n",
                      {{"1/2 One -> 01 - One.mp3", "2/2 Two -> 02 - Two.mp3"}}},
        NumberingCase{"FileEach",
                      "FILE 1.wav WAVE\n TRACK 01 AUDIO\n  TITLE One\n  INDEX 01 00:00:00\n"
                      "FILE 2.wav WAVE\n TRACK 02 AUDIO\n  TITLE Two\n  INDEX 01 00:00:00\n"
                      "FILE 3.wav WAVE\n TRACK 03 AUDIO\n  TITLE Three\n  INDEX 01 00:00:00\n",
                      {{"1/3 One -> 01 - One.mp3"}, {"2/3 Two -> 02 - Two.mp3"}, {"3/3 Three -> 03 - Three.mp3"}}},
        // Track 3's pregap ends the first file; the second starts with its INDEX 01.
        NumberingCase{"TwoFilesOfTwoTracks",
                      "FILE a.wav WAVE\n TRACK 01 AUDIO\n  TITLE One\n  INDEX 01 00:00:00\n"
                      " TRACK 02 AUDIO\n  TITLE Two\n  INDEX 01 00:30:00\n TRACK 03 AUDIO\n  TITLE Three\n"
                      "  INDEX 00 01:30:00\nFILE b.wav WAVE\n  INDEX 01 00:00:00\n"
                      " TRACK 04 AUDIO\n  INDEX 01 00:50:00\n",
                      {{"1/4 One -> 01 - One.mp3", "2/4 Two -> 02 - Two.mp3"},
                       {"3/4 Three -> 03 - Three.mp3", "4/4 Album (4/4) -> album00003.mp3"}}},
        // A file in which no track starts is the track that plays on, under its number.
        NumberingCase{"TrackPlaysOnIntoTheNextFile",
                      "FILE a.wav WAVE\n TRACK 01 AUDIO\n  TITLE One\n  INDEX 01 00:00:00\n"
                      " TRACK 02 AUDIO\n  TITLE Long\n  INDEX 01 00:30:00\nFILE b.wav WAVE\n",
                      {{"1/2 One -> 01 - One.mp3", "2/2 Long -> 02 - Long.mp3"}, {"2/2 Long -> 02 - Long.mp3"}}},
        // A sheet of part of a disc keeps the disc's numbers.
        NumberingCase{"PartOfADisc",
                      "FILE a.wav WAVE\n TRACK 05 AUDIO\n  TITLE Five\n  INDEX 01 00:00:00\n"
                      " TRACK 06 AUDIO\n  TITLE Six\n  INDEX 01 00:30:00\n",
                      {{"5/6 Five -> 05 - Five.mp3", "6/6 Six -> 06 - Six.mp3"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pieces the sheet does not number (the clock's, chapters, given times) count by their place.
TEST(PieceNumber, IsThePlaceWhereThePlanGivesNone)
{
    std::vector<PlannedPiece> chapters(2);
    chapters[0].title = "Intro";
    chapters[1].title = "Body";
    EXPECT_EQ(PieceNumberOf(chapters, 1, 2).number, 2);
    EXPECT_EQ(PieceNumberOf(chapters, 1, 2).count, 2);
    EXPECT_EQ(PieceNumberOf({}, 6, 9).number, 7);
    EXPECT_EQ(PieceNumberOf({}, 6, 9).count, 9);
}

} // namespace
} // namespace brisquel
