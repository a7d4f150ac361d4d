/*
 * Tests LoadSetupFile and SaveSetupFile through SettingsPanelStub, using setup.ini in a fresh
 * folder. The file holds five quoted CRLF lines: positions 0 to 2, then the folder, then position
 * 3. Four optional lines after them hold the split. A line that is missing or cannot be used
 * leaves its control as it was. A missing or empty folder becomes the default folder. The
 * fixture's load writes the given bytes and reads them into a fresh panel. Its roundTrip saves a
 * panel and reads the result into another.
 */
#include "settings/setup_file.h"

#include "settings_panel_stub.h"
#include "test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace brisquel {
namespace {

using test::SettingsPanelStub;

const std::string DefaultFolder = "/home/user/output";

class SetupFileTest : public ::testing::Test
{
protected:
    // Writing over setup.ini each time lets one test run several cases in the same folder.
    SettingsPanelStub load(const std::string& bytes)
    {
        test::WriteFile(m_dir / "setup.ini", bytes);
        SettingsPanelStub panel;
        LoadSetupFile(m_dir.path(), panel, DefaultFolder);
        return panel;
    }

    SettingsPanelStub roundTrip(const SettingsPanelStub& saved)
    {
        SaveSetupFile(m_dir.path(), saved);
        SettingsPanelStub loaded;
        // Starting away from the defaults {7, 1, 1, 0} means a round trip of those defaults proves
        // they came from the file.
        loaded.positions = {3, 3, 0, 3};
        LoadSetupFile(m_dir.path(), loaded, DefaultFolder);
        return loaded;
    }

    test::TempDir m_dir;
};

TEST_F(SetupFileTest, FirstRunKeepsThePanelDefaultsWithTheDefaultFolder)
{
    SettingsPanelStub panel;
    LoadSetupFile(m_dir.path(), panel, DefaultFolder);
    EXPECT_EQ(panel.positions, (std::array<int, 4> {7, 1, 1, 0}));
    EXPECT_EQ(panel.folder, DefaultFolder);
    // Loading without a file does not create one.
    EXPECT_FALSE(fs::exists(m_dir / "setup.ini"));

    // A folder standing where the file should be is treated like no file at all, so the default
    // folder still comes in.
    fs::create_directory(m_dir / "setup.ini");
    SettingsPanelStub besideAFolder;
    LoadSetupFile(m_dir.path(), besideAFolder, DefaultFolder);
    EXPECT_EQ(besideAFolder.folder, DefaultFolder);
}

TEST_F(SetupFileTest, TheDefaultsAreWrittenAsFiveQuotedLines)
{
    SettingsPanelStub panel;
    panel.folder = DefaultFolder;
    SaveSetupFile(m_dir.path(), panel);
    // The folder sits on line four, between position 2 and position 3.
    EXPECT_EQ(test::ReadFile(m_dir / "setup.ini"), "\"7\"\r\n\"1\"\r\n\"1\"\r\n\"/home/user/output\"\r\n\"0\"\r\n");
}

TEST_F(SetupFileTest, WhatIsSavedReadsBackTheSame)
{
    const struct
    {
        std::array<int, 4> positions;
        std::string folder;
    } cases[] = {
        {{7, 1, 1, 0}, "/home/user/output"},
        {{11, 7, 0, 8}, "/home/user/my music, live/out put "},
        {{-1, -1, -1, -1}, "/srv/\xc3\xa9t\xc3\xa9"},
        {{0, 0, 1, 4}, "relative, \t tab"},
    };
    for (const auto& c : cases) {
        SettingsPanelStub saved;
        saved.positions = c.positions;
        saved.folder = c.folder;
        const SettingsPanelStub loaded = roundTrip(saved);
        EXPECT_EQ(loaded.positions, c.positions) << c.folder;
        EXPECT_EQ(loaded.folder, c.folder);
    }
}

TEST_F(SetupFileTest, AFolderTheFormatCannotHoldNeverDisturbsTheOtherLines)
{
    // The format has no escape: a quote ends the folder when read back, and a line break
    // ends it when written, so the format on the last line always survives.
    const std::pair<std::string, std::string> cases[] = {
        {"/home/user/my\"dir", "/home/user/my"},
        {"/a\"b,\"c\",d", "/a"},
        {"/first\nsecond", "/first"},
        {"/first\r\n\"5\"", "/first"},
    };
    for (const auto& [folder, readBack] : cases) {
        SettingsPanelStub saved;
        saved.positions = {2, 3, 0, 6};
        saved.folder = folder;
        const SettingsPanelStub loaded = roundTrip(saved);
        EXPECT_EQ(loaded.folder, readBack) << folder;
        EXPECT_EQ(loaded.positions, saved.positions) << folder;
    }
}

TEST_F(SetupFileTest, AValueThatCannotBeUsedLeavesItsControlAsItWas)
{
    const struct
    {
        std::string bytes;
        std::array<int, 4> positions;
        std::string folder;
    } cases[] = {
        {"\"12\"\r\n\"x\"\r\n\"0\"\r\n\"\"\r\n\"2\"\r\n", {7, 1, 0, 2}, DefaultFolder},
        {"\"7.5\"\r\n\"-1\"\r\n\"-2\"\r\n\"/out\"\r\n\"99999\"\r\n", {8, -1, 1, 0}, "/out"},
        {"\"3\"\r\n\"4\"\r\n", {3, 4, 1, 0}, DefaultFolder},
        {"3\r\n 4 \r\n1,0\r\n/bare folder  \r\n8\r\n", {3, 4, 1, 8}, "/bare folder"},
        {"", {7, 1, 1, 0}, DefaultFolder},
    };
    for (const auto& c : cases) {
        const SettingsPanelStub panel = load(c.bytes);
        EXPECT_EQ(panel.positions, c.positions) << c.bytes;
        EXPECT_EQ(panel.folder, c.folder) << c.bytes;
    }
}

TEST_F(SetupFileTest, BinaryOrHugeFilesAreReadWithoutHarm)
{
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 131 + 7) % 256);
    const SettingsPanelStub fromBinary = load(binary);
    EXPECT_FALSE(fromBinary.folder.empty());

    // 100 MB of NUL bytes without a line end, made sparse so the test stays small on disk.
    const std::string huge = m_dir / "setup.ini";
    test::WriteFile(huge, "\"5\"\r\n\"2\"\r\n");
    // After the two quoted lines, the third line is all NUL bytes. It leaves position 2 at 1, and
    // with no folder line the folder stays DefaultFolder.
    fs::resize_file(huge, 100u * 1024 * 1024);
    SettingsPanelStub panel;
    LoadSetupFile(m_dir.path(), panel, DefaultFolder);
    EXPECT_EQ(panel.positions, (std::array<int, 4> {5, 2, 1, 0}));
    EXPECT_EQ(panel.folder, DefaultFolder);
}

// A panel that keeps the split, as the window's does: units 0 to 2, modes 0 to 4.
class SplitPanelStub : public SettingsPanelStub
{
public:
    // Returning the kept split lets a save see what setSplit stored.
    std::optional<Split> split() const override { return kept; }
    // Length and argument are stored as given. An out-of-range unit or mode leaves the kept one
    // unchanged.
    void setSplit(const Split& split) override
    {
        kept.length = split.length;
        if (split.unit >= 0 && split.unit < 3)
            kept.unit = split.unit;
        if (split.mode >= 0 && split.mode < 5)
            kept.mode = split.mode;
        kept.argument = split.argument;
    }
    // Starts as Split{}, whose unit and mode are 0.
    Split kept;
};

// Positions {3, 6, 0, 4} with folder "/music", in file order.
const std::string FiveLines = "\"3\"\r\n\"6\"\r\n\"0\"\r\n\"/music\"\r\n\"4\"\r\n";

TEST_F(SetupFileTest, TheSplitFollowsTheFiveLinesAndOnlyAwayFromItsDefaults)
{
    SplitPanelStub panel;
    panel.positions = {3, 6, 0, 4};
    panel.folder = "/music";
    SaveSetupFile(m_dir.path(), panel);
    // With the split at its defaults, a save writes just the five lines.
    EXPECT_EQ(test::ReadFile(m_dir / "setup.ini"), FiveLines);

    // The fields are length, unit, mode and argument, written in that order. The comma and space
    // in the argument survive inside quotes.
    panel.kept = {"1.5", 2, 4, "/home/user/cuts, talk.txt"};
    SaveSetupFile(m_dir.path(), panel);
    EXPECT_EQ(test::ReadFile(m_dir / "setup.ini"), FiveLines + "\"1.5\"\r\n\"2\"\r\n\"4\"\r\n\"/home/user/cuts, talk.txt\"\r\n");
    SplitPanelStub loaded;
    LoadSetupFile(m_dir.path(), loaded, DefaultFolder);
    EXPECT_EQ(loaded.kept, panel.kept);
    EXPECT_EQ(loaded.positions, panel.positions);
}

TEST_F(SetupFileTest, FiveLinesGiveTheSplitDefaultsAndLinesBeyondAreIgnored)
{
    test::WriteFile(m_dir / "setup.ini", FiveLines);
    SplitPanelStub five;
    LoadSetupFile(m_dir.path(), five, DefaultFolder);
    // Five lines alone leave the split exactly at Split{}.
    EXPECT_EQ(five.kept, SetupSettings::Split{});
    EXPECT_EQ(five.folder, "/music");

    const std::pair<std::string, SetupSettings::Split> cases[] = {
        {"\"45\"\r\n\"1\"\r\n\"1\"\r\n\"2\"\r\n\"later\"\r\n\"lines\"\r\n", {"45", 1, 1, "2"}},
        {"\"45\"\r\n", {"45", 0, 0, ""}},
        {"\"20\"\r\n\"7\"\r\n\"x\"\r\n\"3\"\r\n", {"20", 0, 0, "3"}},
    };
    for (const auto& [lines, expected] : cases) {
        test::WriteFile(m_dir / "setup.ini", FiveLines + lines);
        SplitPanelStub panel;
        LoadSetupFile(m_dir.path(), panel, DefaultFolder);
        EXPECT_EQ(panel.kept, expected) << lines;
        EXPECT_EQ(panel.positions, (std::array<int, 4>{3, 6, 0, 4}));
    }
}

} // namespace
} // namespace brisquel
