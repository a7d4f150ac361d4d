// brisquel-cli cutting an album by its cue sheet, with the real converter: the sheet queued in
// place of its FLAC, pieces cut at each INDEX 01 and titled by the sheet.
#include "cli_run.h"

namespace brisquel {
namespace {

namespace fs = std::filesystem;
using test::Cli;
using test::FilesIn;
using test::TempDir;

// Track 2's pregap (INDEX 00 at 7 s) stays at the end of track 1.
constexpr char Sheet[] = "REM GENRE Test\nPERFORMER \"The Band\"\nTITLE \"Album\"\nFILE \"album.wav\" WAVE\n"
                         "  TRACK 01 AUDIO\n    TITLE \"One\"\n    INDEX 01 00:00:00\n"
                         "  TRACK 02 AUDIO\n    TITLE \"Two\"\n    INDEX 00 00:07:00\n    INDEX 01 00:09:37\n"
                         "  TRACK 03 AUDIO\n    TITLE \"Three\"\n    INDEX 01 00:21:05\n";

TEST(CliCue, SheetCutsItsAlbumAtEachTrack)
{
    TempDir dir;
    test::RunConverter({"-f", "lavfi", "-i", "sine=f=440:d=30", "-ac", "2", "-ar", "44100", "-y", dir / "album.flac"});
    ASSERT_TRUE(fs::exists(dir / "album.flac"));
    // The sheet was written for the WAV before it was compressed.
    ASSERT_TRUE(test::WriteFile(dir / "album.cue", Sheet));

    Cli plan(dir, {"--plan", dir / "album.cue"});
    ASSERT_EQ(plan.wait(), 0) << plan.err();
    for (const char* line : {"piece 1: from 00:00.000, 00:09.493 long, \"One\"", "piece 2: from 00:09.493, 00:11.573 long, \"Two\"",
                             "piece 3: from 00:21.067, 00:08.933 long, \"Three\""})
        EXPECT_NE(plan.out().find(line), std::string::npos) << line << " in\n" << plan.out();

    Cli cli(dir, {"-o", dir / "out", "--report", dir / "report.txt", dir / "album.cue"});
    ASSERT_EQ(cli.wait(), 0) << cli.err();
    const std::vector<std::string> pieces = FilesIn(dir / "out");
    ASSERT_EQ(pieces.size(), 3u) << cli.out();
    fs::create_directories(dir / "scratch");
    // Re-encoded: each piece starts within one MP3 frame of its track, and together they
    // last as long as the album, give or take the encoder's delay and its last frame.
    const double frame = 1152.0 / 44100;
    const double starts[] = {0, 9 + 37 / 75.0, 21 + 5 / 75.0, 30};
    double at = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_NEAR(at, starts[i], frame) << pieces[i];
        at += test::DecodeFile(dir / ("out/" + pieces[i]), dir / "scratch").seconds;
    }
    EXPECT_NEAR(at, starts[3], 2 * frame);
    EXPECT_NE(test::ReadFile(dir / "report.txt").find("piece 3: from 00:21.067, 00:08.933 long, \"Three\""), std::string::npos)
        << test::ReadFile(dir / "report.txt");
}

TEST(CliCue, MissingAudioAndRefusedSheetsAreNamed)
{
    TempDir dir;
    ASSERT_TRUE(test::WriteFile(dir / "gone.cue", "FILE \"gone.flac\" WAVE\n TRACK 01 AUDIO\n  INDEX 01 00:00:00\n"));
    ASSERT_TRUE(test::WriteFile(dir / "bad.cue", "FILE \"x.flac\" WAVE\n TRACK 01 AUDIO\n  INDEX 01 1:2\n"));
    Cli cli(dir, {"-o", dir / "out", "--report", dir / "report.txt", dir / "gone.cue", dir / "bad.cue"});
    EXPECT_EQ(cli.wait(), 1) << cli.err();
    const std::string report = test::ReadFile(dir / "report.txt");
    EXPECT_NE(report.find("names gone.flac, which cannot be read: no such file or directory"), std::string::npos) << report;
    EXPECT_NE(report.find("cue sheet refused, line 3: an INDEX line is INDEX nn mm:ss:ff"), std::string::npos) << report;
    EXPECT_TRUE(FilesIn(dir / "out").empty());
}

} // namespace
} // namespace brisquel
