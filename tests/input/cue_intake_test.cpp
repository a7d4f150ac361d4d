// A queued cue sheet becomes entries for the audio files it names, with their cuts, on real
// files: a sheet that names a WAV since compressed, a missing file, a refused sheet, and the
// sheet beside an audio file.
#include "input/cue_intake.h"
#include "input/intake_entry.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace brisquel {
namespace {

constexpr char Sheet[] = "TITLE \"Album\"\nFILE \"album.wav\" WAVE\n TRACK 01 AUDIO\n  TITLE \"One\"\n  INDEX 01 00:00:00\n"
                         " TRACK 02 AUDIO\n  TITLE \"Two\"\n  INDEX 01 00:10:00\n"
                         "FILE \"gone.flac\" WAVE\n TRACK 03 AUDIO\n  INDEX 01 00:00:00\n";

class CueIntake : public testing::Test
{
protected:
    void SetUp() override
    {
        test::WriteFile(m_dir / "album.flac", "audio");
        test::WriteFile(m_dir / "album.log", "the ripper's log");
        test::WriteFile(m_dir / "album.cue", Sheet);
    }
    std::vector<QueueEntry> expand(const std::vector<std::string>& paths, bool beside = false)
    {
        std::vector<QueueEntry> entries;
        for (const std::string& path : paths)
            entries.push_back(FoundFileEntry(path, m_context));
        return ExpandCueSheets(entries, m_context, beside);
    }

    test::TempDir m_dir;
    IntakeContext m_context{SharedUtf8CodePage(), m_dir / "scratch"};
};

// Found together (Add Folder, a drop), the album is converted by its sheet, not also whole.
TEST_F(CueIntake, SheetStandsForItsFiles)
{
    const auto entries = expand({m_dir / "album.flac", m_dir / "album.cue"});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, m_dir / "album.flac");
    EXPECT_EQ(entries[0].intakeFailure, "");
    EXPECT_EQ(entries[0].cueSheet, m_dir / "album.cue");
    ASSERT_EQ(entries[0].cuts.size(), 2u);
    EXPECT_EQ(entries[0].cuts[1].at, 10);
    EXPECT_EQ(entries[0].cuts[1].title, "Two");
    EXPECT_EQ(entries[1].path, m_dir / "gone.flac");
    EXPECT_EQ(entries[1].intakeFailure,
              "the cue sheet " + (m_dir / "album.cue") + " names gone.flac, which cannot be read: no such file or directory");
}

TEST_F(CueIntake, RefusedSheetConvertsNothing)
{
    test::WriteFile(m_dir / "bad.cue", "FILE \"album.flac\" WAVE\n TRACK 01 AUDIO\n  INDEX 01 00:99:00\n");
    const auto entries = expand({m_dir / "bad.cue", m_dir / "album.flac"});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, m_dir / "bad.cue");
    EXPECT_EQ(entries[0].intakeFailure, "cue sheet refused, line 3: an INDEX line is INDEX nn mm:ss:ff");
    EXPECT_TRUE(entries[1].cuts.empty());
}

TEST_F(CueIntake, AudioTakesTheSheetBesideItOnlyWhenAsked)
{
    EXPECT_TRUE(expand({m_dir / "album.flac"})[0].cuts.empty());
    const auto entries = expand({m_dir / "album.flac", m_dir / "album.cue"}, true);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].cuts.size(), 2u);
    EXPECT_EQ(entries[1].path, m_dir / "gone.flac");
}

} // namespace
} // namespace brisquel
