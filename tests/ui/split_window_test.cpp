// The split modes as the window offers them: what each choice hands the batch, how the
// choice is kept, and a near-pause batch with the real converter.
#include "main_window_fixture.h"

#include "engine/probed_input.h"
#include "settings/option_values.h"
#include "ui/main_window_layout.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace brisquel {
namespace {

namespace fs = std::filesystem;
using test::MainWindowFixture;

class SplitWindowTest : public testing::Test, public MainWindowFixture
{
protected:
    // The pause settings are process-wide values that tests change after start. Restoring the
    // defaults keeps later tests from inheriting 500 ms, -55 dB or 4 s.
    void TearDown() override
    {
        PauseMilliseconds = DefaultPauseMilliseconds;
        PauseLevelDb = DefaultPauseLevelDb;
        MinPieceSeconds = DefaultMinPieceSeconds;
    }

    // Selects the mode by its item data, the SplitKind as an int, so the list's order does not
    // matter. The argument goes into whichever of the three mode boxes is visible. Only the chosen
    // mode's box shows, so at most one box gets it, and modes without a box ignore it.
    static void choose(frmMain& w, SplitKind kind, const QString& argument = {})
    {
        auto* list = control<QComboBox>(w, "cmbSplitMode");
        list->setCurrentIndex(list->findData(static_cast<int>(kind)));
        for (const char* name : {"txtNearPause", "txtParts", "txtCuts"}) {
            auto* box = control<QLineEdit>(w, name);
            if (box->isVisible())
                box->setText(argument);
        }
    }
};

// One mode choice and what it must yield. `unit` is the cmbUnit index; `window`, `parts` and
// `cuts` are the expected SplitMode values, with the cuts in the order they come out.
struct ModeCase
{
    const char* name;
    SplitKind kind;
    QString argument;
    int unit;
    double window;
    int parts;
    std::vector<double> cuts;
    std::vector<const char*> shown; // the mode's own controls, besides the list
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class SplitModeChoiceTest : public SplitWindowTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(SplitModeChoiceTest, YieldsTheModeTheBatchCutsBy)
{
    const ModeCase& c = GetParam();
    // Set before start(), since the mode must carry this very folder as its pauseCacheFolder.
    pauseCache = dir / "pauses";
    auto w = start();
    // Changed after the window is built: splitMode() must read them when it is called. 500 ms
    // comes out as pauseSeconds 0.5.
    PauseMilliseconds = 500;
    PauseLevelDb = -55;
    MinPieceSeconds = 4;
    control<QComboBox>(*w, "cmbUnit")->setCurrentIndex(c.unit);
    choose(*w, c.kind, c.argument);

    const SplitMode mode = w->splitMode();
    EXPECT_EQ(mode.kind, c.kind);
    EXPECT_DOUBLE_EQ(mode.windowSeconds, c.window);
    EXPECT_EQ(mode.parts, c.parts);
    std::vector<double> cuts;
    for (const GivenCut& cut : mode.cuts)
        cuts.push_back(cut.at);
    EXPECT_EQ(cuts, c.cuts);
    // The options' pause settings and the cache go with every mode.
    EXPECT_DOUBLE_EQ(mode.pauseSeconds, 0.5);
    EXPECT_DOUBLE_EQ(mode.pauseLevelDb, -55);
    EXPECT_DOUBLE_EQ(mode.minPieceSeconds, 4);
    EXPECT_EQ(mode.pauseCacheFolder, pauseCache);
    EXPECT_FALSE(mode.planOnly);

    std::vector<const char*> shown;
    for (const char* name : {"txtSplit", "cmbUnit", "txtNearPause", "txtParts", "txtCuts", "cmdCuts", "lblPauses", "lblNoChapters"}) {
        if (control<QWidget>(*w, name)->isVisible())
            shown.push_back(name);
    }
    // Compared as std::string so the names match by text rather than by pointer value.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.end()), std::vector<std::string>(c.shown.begin(), c.shown.end()));
}

// "1,5" with unit index 1 gives a window of 90: 1.5 minutes is 90 s, with a comma read as the
// decimal point. The unsorted times keep their given order: 4:05.5 is 4×60+5.5 = 245.5 s, and 1:30
// is 90 s. An unreadable window or time list yields 0 or no cuts.
INSTANTIATE_TEST_SUITE_P(
    SplitWindow, SplitModeChoiceTest,
    testing::Values(
        ModeCase{"Every", SplitKind::Every, {}, 0, 0, 0, {}, {"txtSplit", "cmbUnit"}},
        ModeCase{"NearPauseInMinutes", SplitKind::NearPause, "1,5", 1, 90, 0, {}, {"txtSplit", "cmbUnit", "txtNearPause"}},
        ModeCase{"NearPauseWithoutWindow", SplitKind::NearPause, "x", 0, 0, 0, {}, {"txtSplit", "cmbUnit", "txtNearPause"}},
        ModeCase{"AtPauses", SplitKind::AtPauses, {}, 0, 0, 0, {}, {"lblPauses"}},
        ModeCase{"Parts", SplitKind::Parts, "7", 0, 0, 7, {}, {"txtParts"}},
        ModeCase{"AtTimesUnsorted", SplitKind::AtTimes, "4:05.5, 1:30", 0, 0, 0, {245.5, 90}, {"txtCuts", "cmdCuts"}},
        ModeCase{"AtTimesUnreadable", SplitKind::AtTimes, "1:75", 0, 0, 0, {}, {"txtCuts", "cmdCuts"}},
        // The length is for files without chapter marks.
        ModeCase{"Chapters", SplitKind::Chapters, {}, 0, 0, 0, {}, {"txtSplit", "cmbUnit", "lblNoChapters"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The file picked behind "..." gives the cuts with their titles; a cancelled pick keeps it.
TEST_F(SplitWindowTest, AFileOfCutTimesIsPickedThroughTheDialog)
{
    // The comment line gives no cut. 1:02:03.5 is 3600+120+3.5 = 3723.5 s and keeps the title
    // after it.
    const std::string list = dir / "cuts.txt";
    test::WriteFile(list, "# talk\n0:10 Opening\n1:02:03.5 Questions\n");
    auto w = start();
    choose(*w, SplitKind::AtTimes);
    // One queued answer per click. The first click picks the list. The second answers nullopt, a
    // cancelled dialog, which must leave the box's text unchanged.
    desktop.fileAnswers.push_back(QStringList{QString::fromStdString(list)});
    control<QPushButton>(*w, "cmdCuts")->click();
    desktop.fileAnswers.push_back(std::nullopt);
    control<QPushButton>(*w, "cmdCuts")->click();

    EXPECT_EQ(control<QLineEdit>(*w, "txtCuts")->text().toStdString(), list);
    const SplitMode mode = w->splitMode();
    ASSERT_EQ(mode.cuts.size(), 2u);
    EXPECT_DOUBLE_EQ(mode.cuts[1].at, 3723.5);
    EXPECT_EQ(mode.cuts[1].title, "Questions");
    ASSERT_EQ(desktop.fileRequests.size(), 2u);
    // The picker asks only for files that exist.
    EXPECT_TRUE(desktop.fileRequests[0].mustExist);
}

// A mode without its value is refused with a message; nothing is converted whole.
TEST_F(SplitWindowTest, AModeLackingItsValueIsRefusedAtTheStart)
{
    auto w = start();
    w->queue().append({dir / "a.wav", "a.wav", "WAV"});
    // An empty part count, an unreadable time list and a zero window are each refused.
    const std::pair<SplitKind, QString> lacking[] = {
        {SplitKind::Parts, ""}, {SplitKind::AtTimes, "soon"}, {SplitKind::NearPause, "0"}};
    for (const auto& [kind, argument] : lacking) {
        choose(*w, kind, argument);
        const std::size_t before = desktop.messages.size();
        click(*w, layout::Convert.center());
        // Waits up to 300 × 20 ms = 6 s per mode for the refusal's message.
        for (int i = 0; i < 300 && desktop.messages.size() == before; ++i)
            QTest::qWait(20);
    }
    ASSERT_EQ(desktop.messages.size(), 3u);
    EXPECT_EQ(desktop.messages[0].text, "Please give the number of parts");
    EXPECT_TRUE(desktop.messages[1].text.startsWith("Please give the times to split at"));
    EXPECT_EQ(desktop.messages[2].text, "Please give how far a cut may move to reach a pause");
    // No output folder at all means no file was converted whole.
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(SplitWindowTest, TheSplitIsKeptAcrossStarts)
{
    {
        auto w = start();
        control<QLineEdit>(*w, "txtSplit")->setText("20");
        control<QComboBox>(*w, "cmbUnit")->setCurrentIndex(1);
        // 1.5 in minutes is a 90 s window after the restart, so the unit is kept along with the
        // mode and its value.
        choose(*w, SplitKind::NearPause, "1.5");
        // Writes the settings the second start() reads back.
        w->SaveSettingsAndExit();
    }
    auto w = start();
    EXPECT_EQ(control<QLineEdit>(*w, "txtSplit")->text(), "20");
    const SplitMode mode = w->splitMode();
    EXPECT_EQ(mode.kind, SplitKind::NearPause);
    EXPECT_DOUBLE_EQ(mode.windowSeconds, 90);
}

// setup.ini keeps the list's position: the modes it could hold before keep their numbers,
// and chapters, added after them, is kept as well.
TEST_F(SplitWindowTest, StoredPositionsKeepTheirModes)
{
    // Index i is the kind expected for stored position i.
    const SplitKind kinds[] = {SplitKind::Every, SplitKind::NearPause, SplitKind::AtPauses,
                               SplitKind::Parts, SplitKind::AtTimes,   SplitKind::Chapters};
    for (int position = 0; position < 6; ++position) {
        // A setup.ini of quoted CRLF lines whose eighth line holds the list position.
        test::WriteFile(settings + "/setup.ini", "\"0\"\r\n\"0\"\r\n\"0\"\r\n\"\"\r\n\"0\"\r\n\"20\"\r\n\"0\"\r\n\""
                                                      + std::to_string(position) + "\"\r\n\"7\"\r\n");
        auto w = start();
        EXPECT_EQ(w->splitMode().kind, kinds[position]) << "position " << position;
        w->SaveSettingsAndExit();
        // The position is written back in the same place, after the same two lines that precede
        // it.
        EXPECT_NE(test::ReadFile(settings + "/setup.ini").find("\"20\"\r\n\"0\"\r\n\"" + std::to_string(position) + "\"\r\n"),
                  std::string::npos)
            << "position " << position;
    }
}

// A 70 s tone, silent from 12 to 14.5 s, 28.6 to 29.4 s and 45 to 48 s, split every 30 s
// within 3 s of a pause: the cut moves into the pause at 29 s, and the report says where
// the clock would have put it.
TEST_F(SplitWindowTest, ANearPauseBatchCutsInsideThePause)
{
    const std::string input = dir / "talk.wav";
    // A 440 Hz sine at 8 kHz, muted by each between() over its interval.
    ASSERT_TRUE(test::makeSound(
        input, "aevalsrc=exprs='0.5*sin(2*PI*440*t)*(1-between(t,12,14.5)-between(t,28.6,29.4)-between(t,45,48))':s=8000:d=70",
        {"-c:a", "pcm_s16le"}));
    // Started with the build's own binary folder, so the real converter runs.
    auto w = start(test::BinFolder());
    // The format whose pieces come out as .wav, as the checks below expect.
    control<QComboBox>(*w, "cmbOF")->setCurrentIndex(3);
    choose(*w, SplitKind::NearPause, "3");
    addFile(*w, input);
    click(*w, layout::Convert.center());
    // Waits up to 3000 × 100 ms = 300 s, until the program asks the desktop to open something at
    // the batch's end.
    for (int i = 0; i < 3000 && desktop.openedUrls.empty(); ++i)
        QTest::qWait(100);

    ASSERT_TRUE(fs::exists(output + "/talk00000.wav"));
    fs::create_directories(dir / "decode");
    const double first = test::DecodeFile(output + "/talk00000.wav", dir / "decode").seconds;
    // The clock's cut at 30 s may move 3 s, to 27–33 s. Only the pause from 28.6 to 29.4 s lies in
    // reach, and the report puts the cut at 29.0 s, 1 s before the clock.
    EXPECT_GT(first, 28.6);
    EXPECT_LT(first, 29.4);
    // The two pieces together must cover the whole 70 s, with no third piece.
    EXPECT_NEAR(first + test::DecodeFile(output + "/talk00001.wav", dir / "decode").seconds, 70, 0.05);
    EXPECT_FALSE(fs::exists(output + "/talk00002.wav"));
    const std::string report = test::ReadFile(reports + "/last-batch.txt");
    EXPECT_NE(report.find("cut in a pause, -1.000 s from the clock's 00:30.000"), std::string::npos) << report;
    EXPECT_TRUE(desktop.messages.empty());
}

// Through Add File and START: a chaptered book split by its marks, and an album of two
// files queued by its cue sheet, whose pieces are numbered by the sheet's tracks across the
// files. Each piece is named by its title and carries it, its track k/N and the performer.
TEST_F(SplitWindowTest, ChaptersAndACueSheetGiveTaggedNamedPieces)
{
    const std::string meta = dir / "book.txt";
    // Chapters in milliseconds: 0–3 s, 3–7.5 s and 7.5–9 s, giving pieces of 3, 4.5 and 1.5 s. The
    // middle title has a colon and a non-ASCII letter.
    test::WriteFile(meta, ";FFMETADATA1\ntitle=Book\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=3000\ntitle=Intro\n"
                          "[CHAPTER]\nTIMEBASE=1/1000\nSTART=3000\nEND=7500\ntitle=Mitte: ä\n"
                          "[CHAPTER]\nTIMEBASE=1/1000\nSTART=7500\nEND=9000\ntitle=End\n");
    const std::string book = dir / "book.m4a";
    // Copies the metadata file's title and chapters into an AAC book.
    test::RunConverter({"-v", "error", "-f", "lavfi", "-i", test::toneSource({9, 330, 44100}), "-i", meta, "-map_metadata", "1",
                        "-map_chapters", "1", "-c:a", "aac", "-y", book});
    ASSERT_TRUE(test::makeSound(dir / "a.wav", test::toneSource({6, 440, 44100}), {"-c:a", "pcm_s16le"}));
    ASSERT_TRUE(test::makeSound(dir / "b.wav", test::toneSource({4, 550, 44100}), {"-c:a", "pcm_s16le"}));
    const std::string sheet = dir / "album.cue";
    // INDEX times are minutes:seconds:frames, so track 2 starts 2 s into the 6 s a.wav: One lasts
    // 2 s, Two 4 s, and Three is the whole 4 s b.wav. Two's own PERFORMER overrides the album's.
    test::WriteFile(sheet, "PERFORMER \"Band\"\nTITLE \"Album\"\nFILE \"a.wav\" WAVE\n TRACK 01 AUDIO\n  TITLE \"One\"\n"
                           "  INDEX 01 00:00:00\n TRACK 02 AUDIO\n  TITLE \"Two\"\n  PERFORMER \"Guest\"\n  INDEX 01 00:02:00\n"
                           "FILE \"b.wav\" WAVE\n TRACK 03 AUDIO\n  TITLE \"Three\"\n  INDEX 01 00:00:00\n");

    auto w = start(test::BinFolder());
    control<QComboBox>(*w, "cmbOF")->setCurrentIndex(0);
    choose(*w, SplitKind::Chapters);
    addFile(*w, book);
    addFile(*w, sheet);
    // The book, plus the two files the cue sheet names.
    ASSERT_EQ(w->queue().count(), 3);
    click(*w, layout::Convert.center());
    for (int i = 0; i < 3000 && desktop.openedUrls.empty(); ++i)
        QTest::qWait(100);

    struct Piece
    {
        const char* name;
        double seconds;
        const char* title;
        const char* track;
        const char* artist;
    };
    // Names are "NN - title.mp3"; the colon in "Mitte: ä" becomes an underscore in the name, while
    // the tag keeps it. The cue's tracks count 1/3 to 3/3 across both files.
    const Piece pieces[] = {{"01 - Intro.mp3", 3, "Intro", "1/3", ""},        {"02 - Mitte_ ä.mp3", 4.5, "Mitte: ä", "2/3", ""},
                            {"03 - End.mp3", 1.5, "End", "3/3", ""},          {"01 - One.mp3", 2, "One", "1/3", "Band"},
                            {"02 - Two.mp3", 4, "Two", "2/3", "Guest"},       {"03 - Three.mp3", 4, "Three", "3/3", "Band"}};
    fs::create_directories(dir / "decode");
    std::string files;
    for (const auto& entry : fs::directory_iterator(output))
        files += entry.path().filename().string() + "; ";
    // One "; " per file, so exactly six files may be in the output folder.
    EXPECT_EQ(std::count(files.begin(), files.end(), ';'), 6) << files << test::ReadFile(reports + "/last-batch.txt");
    for (const Piece& piece : pieces) {
        const std::string path = output + "/" + piece.name;
        ASSERT_TRUE(fs::exists(path)) << piece.name;
        const test::Decoding decoded = test::DecodeFile(path, dir / "decode");
        EXPECT_EQ(decoded.errors, "") << piece.name;
        // An encoded MP3 piece may carry a frame more than its stretch.
        EXPECT_NEAR(decoded.seconds, piece.seconds, 0.06) << piece.name;
        // The tags are read from what the converter prints when given the piece as input.
        const ProbedInput probed = ReadProbedInput(test::RunConverter({"-hide_banner", "-i", path}));
        EXPECT_EQ(TagValue(probed.tags, "title"), piece.title) << piece.name;
        EXPECT_EQ(TagValue(probed.tags, "track"), piece.track) << piece.name;
        EXPECT_EQ(TagValue(probed.tags, "artist"), piece.artist) << piece.name;
    }
    EXPECT_TRUE(desktop.messages.empty());
}

} // namespace
} // namespace brisquel
