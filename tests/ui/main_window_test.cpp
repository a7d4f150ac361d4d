// The main window as a user meets it: start-up, settings kept by Exit only, hover feedback,
// the folder choice, single instance and the routing of the toolbar.
#include "main_window_fixture.h"

#include "ui/brisquel_app.h"
#include "ui/hot_image.h"
#include "ui/main_window_layout.h"
#include "ui/help_page.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace brisquel {
namespace {

namespace fs = std::filesystem;
using test::MainWindowFixture;

// Each test gets a fresh fixture and temporary tree, so a setup file written in one test is never
// seen by another.
class MainWindowTest : public testing::Test, public MainWindowFixture
{
protected:
    struct Panel
    {
        std::string format, bitrate, rate, channel, split, unit, folder;
        bool operator==(const Panel&) const = default;
    };

    static Panel panelOf(frmMain& w)
    {
        // A list the format ignores shows what is written instead.
        auto list = [&](const char* name) {
            const auto* box = control<QComboBox>(w, name);
            // An index of -1 reports the placeholder, so a list the window has cleared still
            // compares equal to the text the user sees.
            return (box->currentIndex() < 0 ? box->placeholderText() : box->currentText()).toStdString();
        };
        auto text = [&](const char* name) { return control<QLineEdit>(w, name)->text().toStdString(); };
        return {list("cmbOF"), list("cmbBR"), list("cmbR"), list("cmbChannel"), text("txtSplit"), list("cmbUnit"),
                text("txtPath")};
    }

    static QPoint centreOf(const QRect& rect) { return rect.center(); }
    // This is the file Exit writes, so its absence shows that a close wrote nothing.
    std::string setupFile() const { return settings + "/setup.ini"; }
};

TEST_F(MainWindowTest, FreshStartShowsDefaultsAndWipesTheScratchFolder)
{
    // The leftover file sits two folders deep and is read-only. The last expectation of the test
    // wants the scratch folder itself gone after start-up, not merely emptied.
    fs::create_directories(scratch + "/left/over");
    test::WriteFile(scratch + "/left/over/old.tmp", "x");
    fs::permissions(scratch + "/left/over/old.tmp", fs::perms::owner_read);

    auto w = start();
    EXPECT_EQ(panelOf(*w), (Panel{"MP3", "128", "44100", "Stereo", "30", "Seconds", output}));
    EXPECT_EQ(w->windowTitle(), "Brisquel - Ver 1.0.0");
    EXPECT_EQ(control<QLabel>(*w, "lblPB")->text(), "0%");
    EXPECT_EQ(control<QLabel>(*w, "lblWeb")->text(), "Brisquel - Help");
    EXPECT_TRUE(control<QWidget>(*w, "picText")->isVisible());
    EXPECT_FALSE(control<QWidget>(*w, "picDrop")->isVisible());
    // The overlay has exactly the list's geometry, so when shown it covers the list.
    EXPECT_EQ(control<QWidget>(*w, "picDrop")->geometry(), control<QWidget>(*w, "LV")->geometry());
    EXPECT_EQ(w->size(), layout::Client);
    EXPECT_FALSE(control<QTimer>(*w, "Timer3")->isActive());
    EXPECT_TRUE(w->mask().isEmpty()) << "the skin must not let the desktop through";
    EXPECT_FALSE(fs::exists(scratch));
}

TEST_F(MainWindowTest, ExitKeepsThePanelAndTheCloseBoxDoesNot)
{
    {
        auto w = start();
        // A change followed by close(), rather than Exit, must leave no setup file behind, as the
        // check after this block confirms.
        control<QComboBox>(*w, "cmbBR")->setCurrentIndex(3);
        w->close();
    }
    EXPECT_FALSE(fs::exists(setupFile()));

    {
        auto w = start();
        EXPECT_EQ(panelOf(*w).bitrate, "128");
        control<QComboBox>(*w, "cmbBR")->setCurrentIndex(3);
        control<QComboBox>(*w, "cmbR")->setCurrentIndex(6);
        control<QComboBox>(*w, "cmbChannel")->setCurrentIndex(0);
        control<QComboBox>(*w, "cmbOF")->setCurrentIndex(4);
        control<QLineEdit>(*w, "txtPath")->setText("/music/out, with comma");
        control<QLineEdit>(*w, "txtSplit")->setText("45");
        control<QComboBox>(*w, "cmbUnit")->setCurrentIndex(1);
        QSignalSpy unloaded(w.get(), &frmMain::unloaded);
        // Toolbar[4] is Exit. Clicking it must emit unloaded exactly once and hide the window.
        click(*w, centreOf(layout::Toolbar[4]));
        EXPECT_EQ(unloaded.size(), 1);
        EXPECT_FALSE(w->isVisible());
    }
    // Each value is quoted and ends in CRLF: bitrate index 3, rate index 6, channel index 0, then
    // the path with its comma kept inside the quotes, format index 4, split 45 and unit index 1,
    // followed by two more values.
    EXPECT_EQ(test::ReadFile(setupFile()), "\"3\"\r\n\"6\"\r\n\"0\"\r\n\"/music/out, with comma\"\r\n\"4\"\r\n"
                                           "\"45\"\r\n\"1\"\r\n\"0\"\r\n\"\"\r\n");

    {
        auto w = start();
        // The split is kept with the rest, and position 6 reads 12000 Hz once a format takes
        // the rate.
        EXPECT_EQ(panelOf(*w), (Panel{"FLAC", "Lossless", "Input", "Input", "45", "Minutes", "/music/out, with comma"}));
        control<QComboBox>(*w, "cmbOF")->setCurrentIndex(0);
        // Back on MP3, the stored indices read as 64 kbit/s, 12000 Hz and Mono.
        EXPECT_EQ(panelOf(*w), (Panel{"MP3", "64", "12000", "Mono", "45", "Minutes", "/music/out, with comma"}));
        control<QComboBox>(*w, "cmbBR")->setCurrentIndex(0);
        // This close comes after the bitrate was set to index 0. Because it writes nothing, the
        // next start still reads 64.
        w->close();
    }
    auto w = start();
    control<QComboBox>(*w, "cmbOF")->setCurrentIndex(0);
    EXPECT_EQ(panelOf(*w).bitrate, "64");
}

TEST_F(MainWindowTest, TheTabOrderRunsThroughThePanel)
{
    auto w = start();
    // Each entry's next tab stop among its siblings must be the entry that follows it. The last
    // entry is not checked for wrapping back to the first.
    const char* order[] = {"cmbUnit", "cmbOF", "cmbBR", "cmbR", "cmbChannel", "txtPath", "cmdBrowse", "LV", "txtSplit"};
    auto nextStop = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        // Widgets without tab focus, and widgets under a different parent such as the children of
        // composite controls, are skipped.
        while ((next->focusPolicy() & Qt::TabFocus) == 0 || next->parentWidget() != from->parentWidget())
            next = next->nextInFocusChain();
        return next;
    };
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        EXPECT_EQ(nextStop(control<QWidget>(*w, order[i]))->objectName(), order[i + 1]) << order[i];
    EXPECT_EQ(control<QWidget>(*w, "txtSplit")->toolTip(), "Split Time Unit");
    EXPECT_EQ(control<QWidget>(*w, "cmbChannel")->toolTip(), "MP3 Audio Channel(Stereo or Mono)");
    EXPECT_EQ(control<QWidget>(*w, "txtPath")->toolTip(), "Select a Folder to Output");
}

TEST_F(MainWindowTest, HoverLightsOneToolbarImageAndThePressOrTheBackgroundClearIt)
{
    auto w = start();
    auto toolbar = [&](int i) { return control<HotImage>(*w, QStringLiteral("imgToolbar%1").arg(i).toLatin1()); };
    auto lit = [&] {
        std::vector<int> on;
        for (int i = 0; i < 7; ++i)
            if (toolbar(i)->isLit())
                on.push_back(i);
        return on;
    };
    HotImage* convert = control<HotImage>(*w, "imgConvert");

    // The pointer passes over image 0 on its way to image 6, and only image 6, the one now under
    // it, stays lit.
    moveTo(*w, centreOf(layout::Toolbar[0]));
    moveTo(*w, centreOf(layout::Toolbar[6]));
    EXPECT_EQ(lit(), std::vector<int>{6});

    // A press of any button clears the light, and moving one pixel further relights it.
    press(*w, centreOf(layout::Toolbar[6]), Qt::RightButton);
    EXPECT_EQ(lit(), std::vector<int>{});
    moveTo(*w, centreOf(layout::Toolbar[6]) + QPoint(1, 0));
    EXPECT_EQ(lit(), std::vector<int>{6});

    // Leaving onto another control keeps the light.
    moveTo(*w, centreOf(layout::Toolbar[6]) + QPoint(2, 0));
    moveTo(*w, centreOf(layout::List));
    EXPECT_EQ(lit(), std::vector<int>{6});

    moveTo(*w, centreOf(layout::Convert));
    EXPECT_TRUE(convert->isLit());
    // The middle button clears Convert's light in the same way.
    press(*w, centreOf(layout::Convert) + QPoint(1, 0), Qt::MiddleButton);
    EXPECT_FALSE(convert->isLit());
    moveTo(*w, centreOf(layout::Convert) + QPoint(2, 0));
    ASSERT_TRUE(convert->isLit());

    QWidget* drop = control<QWidget>(*w, "picDrop");
    drop->show();
    const QPoint pos = w->pos();
    // Hovering over the bare background both clears every light and hides the drop overlay that
    // was shown above.
    moveTo(*w, QPoint(690, 440)); // bare background, bottom right
    EXPECT_EQ(lit(), std::vector<int>{});
    EXPECT_FALSE(convert->isLit());
    EXPECT_FALSE(drop->isVisible());
    EXPECT_EQ(w->pos(), pos) << "a move without a button must not drag the window";
}

TEST_F(MainWindowTest, ADragOnTheBackgroundMovesTheWindowAndClearsTheLightsWhenItEnds)
{
    auto w = start();
    const QPoint from(690, 440);
    const QPoint before = w->pos();
    // A left press on the background starts a window drag, and the window then follows the pointer
    // by the same offset, 30 by 20.
    QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, from);
    // A light that is on when the drag starts stays on until it ends.
    control<HotImage>(*w, "imgToolbar2")->light();
    QTest::mouseMove(w->windowHandle(), from + QPoint(30, 20));
    EXPECT_TRUE(control<HotImage>(*w, "imgToolbar2")->isLit());
    EXPECT_EQ(w->pos(), before + QPoint(30, 20));
    QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {}, from + QPoint(30, 20));
    // The light set during the drag goes out only when the button is released.
    EXPECT_FALSE(control<HotImage>(*w, "imgToolbar2")->isLit());
}

struct FolderChoiceCase
{
    const char* name;
    std::optional<std::string> picked; // relative to the temporary folder; nothing: cancel
    bool defaultExists;
    bool expectDefault;
    bool expectMessage;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const FolderChoiceCase& c, std::ostream* os) { *os << c.name; }

class FolderChoiceTest : public MainWindowTest, public testing::WithParamInterface<FolderChoiceCase> {};

TEST_P(FolderChoiceTest, ShowsThePickedFolderOrTheDefaultWithItsMessage)
{
    const FolderChoiceCase& c = GetParam();
    // "music" is a real folder and "a file" a plain file, the two targets the cases pick.
    fs::create_directories(dir / "music");
    test::WriteFile(dir / "a file", "");
    auto w = start();
    if (c.defaultExists)
        fs::create_directories(output);
    // A distinct starting text means the result can only equal output if the window actually fell
    // back to the default.
    control<QLineEdit>(*w, "txtPath")->setText("/elsewhere");
    // A nullopt answer plays a cancelled folder dialog.
    desktop.folderAnswers.push_back(c.picked ? std::optional<QString>(QString::fromStdString(dir / *c.picked))
                                             : std::nullopt);

    click(*w, centreOf(layout::Browse));

    const std::string shown = control<QLineEdit>(*w, "txtPath")->text().toStdString();
    // The default appears even when the output folder does not exist, as in CancelWithoutDefault.
    EXPECT_EQ(shown, c.expectDefault ? output : dir / *c.picked);
    ASSERT_EQ(desktop.messages.size(), c.expectMessage ? 1u : 0u);
    if (c.expectMessage) {
        EXPECT_EQ(desktop.messages[0].title, "Path");
        EXPECT_EQ(desktop.messages[0].icon, Desktop::Icon::None);
        EXPECT_EQ(desktop.messages[0].text.toStdString(),
                  "The path has unknown characters.\r\nChanged to the default path " + output + ".");
    }
}

// Only a real folder is shown as picked. A cancel falls back to the default quietly when it
// exists, while a missing default, the UnknownCharacters name or a plain file all fall back with
// the message.
INSTANTIATE_TEST_SUITE_P(Choices, FolderChoiceTest, testing::Values(
    FolderChoiceCase{"Folder", "music", false, false, false},
    FolderChoiceCase{"CancelWithDefault", std::nullopt, true, true, false},
    FolderChoiceCase{"CancelWithoutDefault", std::nullopt, false, true, true},
    FolderChoiceCase{"UnknownCharacters", "mus\xef\xbf\xbdic", true, true, true},
    FolderChoiceCase{"NotAFolder", "a file", true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ASecondInstanceEndsWithoutAWindow)
{
    // Both apps share one lock file in the temporary folder, and the first holds it while it runs.
    const QString lock = QString::fromStdString(dir / "brisquel.lock");
    BrisquelApp first(context({}), lock);
    first.onUnloaded = [](bool) {};
    ASSERT_TRUE(first.start());
    ASSERT_NE(first.window(), nullptr);

    // The count is taken after the first start, so the check shows the second start adds no
    // top-level widget.
    const int windowsBefore = static_cast<int>(QApplication::topLevelWidgets().size());
    BrisquelApp second(context({}), lock);
    EXPECT_FALSE(second.start());
    EXPECT_EQ(second.window(), nullptr);
    EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), windowsBefore);
    first.window()->close();
}

TEST_F(MainWindowTest, StartOnAnEmptyQueueAsksForAFileAndLocksNothing)
{
    auto w = start();
    // Convert on an empty queue gives a warning only: every image stays enabled and Timer1 never
    // starts.
    click(*w, centreOf(layout::Convert));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Please add a file");
    EXPECT_EQ(desktop.messages[0].title, "Add");
    EXPECT_EQ(desktop.messages[0].icon, Desktop::Icon::Warning);
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(control<QWidget>(*w, QStringLiteral("imgToolbar%1").arg(i).toLatin1())->isEnabled());
    EXPECT_TRUE(control<QWidget>(*w, "imgConvert")->isEnabled());
    EXPECT_FALSE(control<QTimer>(*w, "Timer1")->isActive());
}

TEST_F(MainWindowTest, AddFileQueuesThePickedFileAndACancelChangesNothing)
{
    test::WriteFile(dir / "song.mp3", "");
    auto w = start();
    auto* list = control<QTreeWidget>(*w, "LV");

    // The cancel is answered first, so the list stays empty and the picText hint stays visible.
    desktop.fileAnswers.push_back(std::nullopt);
    click(*w, centreOf(layout::Toolbar[0]));
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_TRUE(control<QWidget>(*w, "picText")->isVisible());

    // The same path is queued twice and appears twice, since the list keeps duplicates.
    desktop.fileAnswers.push_back(QStringList{QString::fromStdString(dir / "song.mp3")});
    desktop.fileAnswers.push_back(QStringList{QString::fromStdString(dir / "song.mp3")});
    click(*w, centreOf(layout::Toolbar[0]));
    click(*w, centreOf(layout::Toolbar[0]) + QPoint(1, 0));

    // Three requests are recorded, one per click, the cancelled one included.
    ASSERT_EQ(desktop.fileRequests.size(), 3u);
    EXPECT_EQ(desktop.fileRequests[0].title, "Add Files");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(0).toStdString(), dir / "song.mp3");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "MP3");
    EXPECT_EQ(w->queuePath(1), dir / "song.mp3");
    EXPECT_FALSE(control<QWidget>(*w, "picText")->isVisible());
}

// Each list is enabled only where the format takes its value, and shows what is written
// otherwise; the user's choice comes back with a format that takes it.
TEST_F(MainWindowTest, TheListsFollowWhatTheFormatTakes)
{
    struct Shown
    {
        const char* format;
        const char *bitrate, *rate, *channels; // a leading "-": disabled
    };
    // A leading "-" marks a disabled list, and the rows must follow the order of the format list.
    constexpr Shown Table[] = {
        {"MP3", "128", "44100", "Stereo"},    {"WMA", "-128", "-Input", "-Input"},  {"OGG", "-Auto", "-Input", "-Stereo"},
        {"WAV", "-PCM", "-Input", "-Input"},  {"FLAC", "-Lossless", "-Input", "-Input"}, {"AC3", "-Auto", "-Input", "-Input"},
        {"AAC", "128", "-Input", "-Input"},   {"AMR", "-7.4", "-8000", "-Mono"},    {"MPG", "128", "44100", "Stereo"},
        {"M4A", "128", "44100", "Stereo"},    {"Opus", "128", "-48000", "Stereo"},
    };
    auto w = start();
    auto* format = control<QComboBox>(*w, "cmbOF");
    ASSERT_EQ(format->count(), static_cast<int>(std::size(Table)));
    const auto shown = [&](const char* name) {
        const auto* box = control<QComboBox>(*w, name);
        return (box->isEnabled() ? "" : "-")
            + (box->currentIndex() < 0 ? box->placeholderText() : box->currentText()).toStdString();
    };
    for (int i = 0; i < format->count(); ++i) {
        SCOPED_TRACE(Table[i].format);
        format->setCurrentIndex(i);
        EXPECT_EQ(format->currentText(), Table[i].format);
        EXPECT_EQ(shown("cmbBR"), Table[i].bitrate);
        EXPECT_EQ(shown("cmbR"), Table[i].rate);
        EXPECT_EQ(shown("cmbChannel"), Table[i].channels);
    }

    // Opus writes at most 256 kbit/s: 320 cannot be chosen, and a choice of it comes down.
    format->setCurrentIndex(0);
    control<QComboBox>(*w, "cmbBR")->setCurrentIndex(11);
    format->setCurrentIndex(10);
    EXPECT_EQ(shown("cmbBR"), "256");
    EXPECT_EQ(w->bitrateText(), "256");
    // Index 7 is AMR, whose bitrate list is disabled.
    format->setCurrentIndex(7);
    EXPECT_EQ(w->bitrateText(), "256") << "a disabled list still answers with the choice";
    // Back on MP3, the lowered 256 kbit/s stays chosen and the rate list shows 44100 again.
    format->setCurrentIndex(0);
    EXPECT_EQ(shown("cmbBR"), "256");
    EXPECT_EQ(shown("cmbR"), "44100");
}

// Add takes several files at once; its first filter names every type Brisquel reads, cue
// sheets among them, and the filter last chosen is the one the next Add opens with.
TEST_F(MainWindowTest, AddTakesManyFilesAndKeepsTheFilterLastUsed)
{
    for (const char* name : {"b.opus", "a.m4a"})
        test::WriteFile(dir / name, "");
    auto w = start();
    // The queue keeps the dialog's order, b before a, rather than sorting the files.
    desktop.fileAnswers.push_back(QStringList{QString::fromStdString(dir / "b.opus"), QString::fromStdString(dir / "a.m4a")});
    // The desktop reports that filter 4 was chosen, which the second request must then open with.
    desktop.filterAnswers.push_back(4);
    click(*w, centreOf(layout::Toolbar[0]));
    // The second Add is cancelled and only serves to capture its request.
    desktop.fileAnswers.push_back(std::nullopt);
    click(*w, centreOf(layout::Toolbar[0]) + QPoint(1, 0));

    ASSERT_EQ(desktop.fileRequests.size(), 2u);
    const Desktop::FileRequest& first = desktop.fileRequests[0];
    EXPECT_TRUE(first.multiple);
    EXPECT_EQ(first.filterIndex, 0);
    // Filter 0 lists every type, filter 1 is MP3 and filter 19 is cue sheets.
    ASSERT_EQ(first.filters.size(), 21);
    EXPECT_TRUE(first.filters[0].startsWith("All supported formats (*.mp3 *.wav ")) << first.filters[0].toStdString();
    for (const char* pattern : {"*.flac", "*.m4a", "*.opus", "*.3gp", "*.cue"})
        EXPECT_TRUE(first.filters[0].contains(pattern)) << pattern;
    // The first filter has no catch-all pattern.
    EXPECT_FALSE(first.filters[0].contains("(*)"));
    EXPECT_EQ(first.filters[1], "MP3 Audio (*.mp3)");
    EXPECT_EQ(first.filters[19], "Cue Sheets (*.cue)");
    EXPECT_EQ(desktop.fileRequests[1].filterIndex, 4);
    // Each Row holds the window's path, the first column's text (here the full path) and a format
    // column taken from the extension in capitals, so a .opus file reads OPUS.
    EXPECT_EQ(rows(*w), (std::vector<Row>{{dir / "b.opus", dir / "b.opus", "OPUS"}, {dir / "a.m4a", dir / "a.m4a", "M4A"}}));
}

TEST_F(MainWindowTest, HelpAndTheWebLabelOpenTheHelpPageBesideTheProgram)
{
    auto w = start();
    // Toolbar[3] is Help. It and two clicks on the label give three openings of the same URL.
    click(*w, centreOf(layout::Toolbar[3]));
    click(*w, control<QWidget>(*w, "lblWeb")->geometry().center());
    click(*w, control<QWidget>(*w, "lblWeb")->geometry().center() + QPoint(1, 0));
    ASSERT_EQ(desktop.openedUrls.size(), 3u);
    for (const QUrl& url : desktop.openedUrls)
        EXPECT_EQ(url.toString().toStdString(), "file://" + fakeProgram + "/brisquel.html");
    // The label's tooltip shows the URL it opens.
    EXPECT_EQ(control<QLabel>(*w, "lblWeb")->toolTip(), desktop.openedUrls[0].toString());
}

} // namespace
} // namespace brisquel
