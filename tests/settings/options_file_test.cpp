#include "settings/option_values.h"
#include "settings/options_file.h"

#include "option_values_snapshot.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace brisquel {
namespace {

using test::Current;
using test::SetValues;
using test::Values;

// Every test reads and writes options.ini in m_dir.
class OptionsFileTest : public ::testing::Test
{
protected:
    // Resets every global the tests touch, so the next test starts from zeros and defaults, as
    // AllZeroUntilLoadedAndWithoutAFile expects.
    void TearDown() override
    {
        SetValues({0, 0, 0, 0});
        ConversionsAtOnce = DefaultConversionsAtOnce;
        SplitByCopy = false;
        KeepTree = false;
        PauseMilliseconds = DefaultPauseMilliseconds;
        PauseLevelDb = DefaultPauseLevelDb;
        MinPieceSeconds = DefaultMinPieceSeconds;
        ExistingOutputsChoice = ExistingOverwrite;
        NameTemplate.clear();
    }
    test::TempDir m_dir;
};

// With no file, loading sets the first two values to 0 but leaves the two times at 30 and 60.
TEST_F(OptionsFileTest, AllZeroUntilLoadedAndWithoutAFile)
{
    EXPECT_EQ(Current(), (Values {0, 0, 0, 0}));
    SetValues({1, 1, 30, 60});
    LoadOptionsFile(m_dir.path());
    EXPECT_EQ(Current(), (Values {0, 0, 30, 60}));
}

// The values are written as plain integers with no names. -1, -5 and 2147483647 read back
// unchanged.
TEST_F(OptionsFileTest, SavedAsBareNumbersAndReadBack)
{
    SetValues({0, 1, 90, 120});
    SaveOptionsFile(m_dir.path());
    EXPECT_EQ(test::ReadFile(m_dir / "options.ini"), "0\r\n1\r\n90\r\n120\r\n");

    SetValues({-1, 0, -5, 2147483647});
    SaveOptionsFile(m_dir.path());
    SetValues({0, 0, 0, 0});
    LoadOptionsFile(m_dir.path());
    EXPECT_EQ(Current(), (Values {-1, 0, -5, 2147483647}));
}

// Traced: "7.5" gives 8 and "abc" gives 0. 40000 is too large for the 16-bit reminder and
// 99999999999 too large for an int, so both keep 9. "2.5" gives 2 and "-6.5" gives -6, halves to
// even. "1e3" gives 1000. A one-line file leaves the other three at 9. A quoted "3" and a space
// before 4 still read, and an empty line gives 0.
TEST_F(OptionsFileTest, EachLineIsReadAsItsLeadingNumber)
{
    const std::pair<std::string, Values> cases[] = {
        {"1\r\n5\r\n7.5\r\nabc\r\n", {1, 5, 8, 0}},
        {"40000\r\n2.5\r\n1e3\r\n99999999999\r\n", {9, 2, 1000, 9}},
        {"1\r\n", {1, 9, 9, 9}},
        {"\"3\",x\r\n 4 cats\r\n\r\n-6.5\r\n", {3, 4, 0, -6}},
    };
    for (const auto& [bytes, expected] : cases) {
        test::WriteFile(m_dir / "options.ini", bytes);
        // All four start at 9, so any value the load does not replace shows as 9.
        SetValues({9, 9, 9, 9});
        LoadOptionsFile(m_dir.path());
        EXPECT_EQ(Current(), expected) << bytes;
    }
}

// The text after the four fixed lines, and the count and the two ticks it must produce.
struct LaterLinesCase
{
    const char* name;
    std::string lines; // after the four lines every file has
    int atOnce;
    bool copy;
    bool tree;
};

void PrintTo(const LaterLinesCase& c, std::ostream* out) { *out << c.name; }

class LaterLinesTest : public OptionsFileTest, public testing::WithParamInterface<LaterLinesCase> {};

// The first four lines must read back the same in every case, whatever the later lines hold.
TEST_P(LaterLinesTest, GiveTheDefaultsWhenMissingOrOutOfRange)
{
    const LaterLinesCase& c = GetParam();
    test::WriteFile(m_dir / "options.ini", "1\r\n1\r\n90\r\n120\r\n" + c.lines);
    // What an earlier load left must not survive a file that lacks the lines.
    ConversionsAtOnce = 7;
    SplitByCopy = true;
    KeepTree = true;
    LoadOptionsFile(m_dir.path());
    EXPECT_EQ(Current(), (Values{1, 1, 90, 120}));
    EXPECT_EQ(ConversionsAtOnce, c.atOnce);
    EXPECT_EQ(SplitByCopy, c.copy);
    EXPECT_EQ(KeepTree, c.tree);
}

INSTANTIATE_TEST_SUITE_P(
    OptionsFile, LaterLinesTest,
    testing::Values(LaterLinesCase{"FourLines", "", 1, false, false},
                    LaterLinesCase{"FiveLines", "3\r\n", 3, false, false},
                    LaterLinesCase{"SixLinesCopyOn", "2\r\n1\r\n", 2, true, false},
                    LaterLinesCase{"SixLinesCopyOff", "1\r\n0\r\n", 1, false, false},
                    LaterLinesCase{"SixthLineWithoutFifth", "\r\n1\r\n", 1, true, false},
                    LaterLinesCase{"SevenLinesTreeOn", "1\r\n0\r\n1\r\n", 1, false, true},
                    LaterLinesCase{"SevenLinesTreeOff", "2\r\n1\r\n0\r\n", 2, true, false},
                    LaterLinesCase{"OutOfRange", "0\r\n2\r\n2\r\n", 1, false, false},
                    LaterLinesCase{"NotNumbers", "-3\r\nyes\r\non\r\n", 1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsFileTest, LaterLinesAreWrittenOnlyAwayFromTheirDefaults)
{
    SetValues({0, 0, 0, 0});
    SplitByCopy = true;
    SaveOptionsFile(m_dir.path());
    EXPECT_EQ(test::ReadFile(m_dir / "options.ini"), "0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n");

    // A count read from the file goes back into it unchanged.
    test::WriteFile(m_dir / "options.ini", "0\r\n0\r\n0\r\n0\r\n4\r\n");
    LoadOptionsFile(m_dir.path());
    SaveOptionsFile(m_dir.path());
    EXPECT_EQ(test::ReadFile(m_dir / "options.ini"), "0\r\n0\r\n0\r\n0\r\n4\r\n0\r\n");

    test::WriteFile(m_dir / "options.ini", "0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n");
    LoadOptionsFile(m_dir.path());
    SaveOptionsFile(m_dir.path());
    EXPECT_EQ(test::ReadFile(m_dir / "options.ini"), "0\r\n0\r\n0\r\n0\r\n");

    // Keeping the tree takes line 7, with lines 5 and 6 at what they hold; off, it is left out.
    test::WriteFile(m_dir / "options.ini", "0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n1\r\n");
    LoadOptionsFile(m_dir.path());
    ASSERT_TRUE(KeepTree);
    SaveOptionsFile(m_dir.path());
    EXPECT_EQ(test::ReadFile(m_dir / "options.ini"), "0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n1\r\n");
    SplitByCopy = true;
    KeepTree = false;
    SaveOptionsFile(m_dir.path());
    EXPECT_EQ(test::ReadFile(m_dir / "options.ini"), "0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n");
}

struct PauseLinesCase
{
    const char* name;
    std::string lines; // after the seven lines
    int pauseMs, levelDb, minPiece;
};

void PrintTo(const PauseLinesCase& c, std::ostream* out) { *out << c.name; }

class PauseLinesTest : public OptionsFileTest, public testing::WithParamInterface<PauseLinesCase> {};

// Lines 8 to 10 read back what was stored, and give their defaults when missing or beyond
// their ranges, whatever an earlier load left.
TEST_P(PauseLinesTest, ReadWithTheirDefaultsAndRanges)
{
    const PauseLinesCase& c = GetParam();
    test::WriteFile(m_dir / "options.ini", "0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n" + c.lines);
    PauseMilliseconds = 777;
    PauseLevelDb = -77;
    MinPieceSeconds = 77;
    LoadOptionsFile(m_dir.path());
    EXPECT_EQ(PauseMilliseconds, c.pauseMs);
    EXPECT_EQ(PauseLevelDb, c.levelDb);
    EXPECT_EQ(MinPieceSeconds, c.minPiece);
}

// 600000, -120 and 86400 are the largest values accepted. 10 ms is accepted but 9 ms is not. 1 dB
// and 86401 s are beyond range, so each gives its default. "long" reads as 0, below the pause
// range, so it gives 2000. "-3x" gives -3, and an empty line gives 0, which is a valid shortest
// piece.
INSTANTIATE_TEST_SUITE_P(
    OptionsFile, PauseLinesTest,
    testing::Values(PauseLinesCase{"Missing", "", 2000, -40, 10},
                    PauseLinesCase{"AllThree", "500\r\n-55\r\n0\r\n", 500, -55, 0},
                    PauseLinesCase{"OnlyTheFirst", "10\r\n", 10, -40, 10},
                    PauseLinesCase{"Limits", "600000\r\n-120\r\n86400\r\n", 600000, -120, 86400},
                    PauseLinesCase{"BeyondTheLimits", "9\r\n1\r\n86401\r\n", 2000, -40, 10},
                    PauseLinesCase{"NotNumbers", "long\r\n-3x\r\n\r\n", 2000, -3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsFileTest, PauseLinesAreWrittenOnlyAwayFromTheirDefaults)
{
    MinPieceSeconds = 4;
    SaveOptionsFile(m_dir.path());
    EXPECT_EQ(test::ReadFile(m_dir / "options.ini"), "0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n2000\r\n-40\r\n4\r\n");
    MinPieceSeconds = DefaultMinPieceSeconds;
    PauseMilliseconds = 250;
    SaveOptionsFile(m_dir.path());
    EXPECT_EQ(test::ReadFile(m_dir / "options.ini"), "0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n250\r\n");
    PauseMilliseconds = 0;
    LoadOptionsFile(m_dir.path());
    EXPECT_EQ(PauseMilliseconds, 250);
    PauseMilliseconds = DefaultPauseMilliseconds;
    SaveOptionsFile(m_dir.path());
    EXPECT_EQ(test::ReadFile(m_dir / "options.ini"), "0\r\n0\r\n0\r\n0\r\n");
}

// Line 11 (existing outputs) and line 12 (the name template, quoted text) bring the lines
// before them; back at their defaults, the file is as short as before.
TEST_F(OptionsFileTest, NamingLinesComeAfterTheLinesBeforeThem)
{
    const std::string four = "0\r\n0\r\n0\r\n0\r\n";
    const std::string ten = four + "1\r\n0\r\n0\r\n2000\r\n-40\r\n10\r\n";
    ExistingOutputsChoice = ExistingSkip;
    SaveOptionsFile(m_dir.path());
    EXPECT_EQ(test::ReadFile(m_dir / "options.ini"), ten + "1\r\n");

    // The template is written inside double quotes, with its own double quotes turned into
    // underscores and its spaces kept. It therefore loads back with underscores, not quotes.
    NameTemplate = " {k}, \"{title}\" ";
    SaveOptionsFile(m_dir.path());
    EXPECT_EQ(test::ReadFile(m_dir / "options.ini"), ten + "1\r\n\" {k}, _{title}_ \"\r\n");
    ExistingOutputsChoice = ExistingOverwrite;
    NameTemplate.clear();
    LoadOptionsFile(m_dir.path());
    EXPECT_EQ(ExistingOutputsChoice, ExistingSkip);
    EXPECT_EQ(NameTemplate, " {k}, _{title}_ ");

    test::WriteFile(m_dir / "options.ini", ten + "9\r\n");
    LoadOptionsFile(m_dir.path());
    EXPECT_EQ(ExistingOutputsChoice, ExistingOverwrite);
    EXPECT_EQ(NameTemplate, "");
    SaveOptionsFile(m_dir.path());
    EXPECT_EQ(test::ReadFile(m_dir / "options.ini"), four);
}

} // namespace
} // namespace brisquel
