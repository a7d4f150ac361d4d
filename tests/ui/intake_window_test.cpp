// The ways into the queue beyond Add File, as a user meets them: Add Folder, drops on the
// overlay, the list and the drop zone (sent as real drag events), the drop zone's click,
// and a queue too full to take everything.
#include "main_window_fixture.h"

#include "input/windows1252_code_page.h"
#include "settings/option_values.h"
#include "ui/main_window_layout.h"

#include <QDragLeaveEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <set>

namespace brisquel {
namespace {

namespace fs = std::filesystem;
using test::MainWindowFixture;
using Row = MainWindowFixture::Row;

// Each test creates its files under dir before start(), so the window finds them at once; the
// helpers below script the desktop's answer first and then click the control that asks for it,
// because the scripted desktop hands out its queued answers in order as each picker opens.
class IntakeWindowTest : public testing::Test, public MainWindowFixture
{
protected:
    // Files with some content, so a temporary copy can be told from an empty one.
    std::string file(const std::string& name, const std::string& content = "sound")
    {
        // The name may hold sub-folders ("music/sub/c.mp3"), so the parent folders are created
        // before the file is written.
        const std::string path = dir / name;
        fs::create_directories(fs::path(path).parent_path());
        test::WriteFile(path, content);
        return path;
    }

    void addFolder(frmMain& w, const std::optional<std::string>& folder)
    {
        // The answer is queued before the click because the folder browser takes the front answer
        // when it opens; std::nullopt stands for a browser the user cancelled.
        desktop.folderAnswers.push_back(folder ? std::optional<QString>(QString::fromStdString(*folder)) : std::nullopt);
        // layout::Toolbar[6] is the Add Folder image, the same one the keyboard tests open with
        // Ctrl+Shift+O.
        click(w, layout::Toolbar[6].center());
    }

    // picText is the hint shown over an empty queue; lblText is its caption, which also reads
    // "Searching Files..." while a search runs.
    static bool hintShown(frmMain& w) { return control<QWidget>(w, "picText")->isVisible(); }
    static QString hintCaption(frmMain& w) { return control<QLabel>(w, "lblText")->text(); }

    // A row whose queued path and shown name are both the path as found, which means no temporary
    // copy stands in for the file.
    static Row asFound(const std::string& path, const char* format) { return {path, path, format}; }
};

TEST_F(IntakeWindowTest, AddFolderQueuesTheFilesOfAFolderBeforeThoseOfItsSubFolders)
{
    // "b side.flac" is written before "a.m4a", so the expected order below comes from the names
    // and not from the order of creation.
    const std::string flac = file("music/b side.flac");
    const std::string m4a = file("music/a.m4a");
    const std::string deep = file("music/sub/c.mp3");
    auto w = start();

    // The search yields; what the window shows meanwhile is caught in its loop.
    std::set<QString> captionsWhileSearching;
    // LoopProbe runs inside the event loop turns the search yields to, so the captions shown
    // mid-search can be caught; it may fire many times, hence a set.
    test::LoopProbe probe([&] {
        if (hintShown(*w))
            captionsWhileSearching.insert(hintCaption(*w));
    });
    addFolder(*w, dir / "music");

    // The folder's files in name order, then the sub-folder's.
    EXPECT_EQ(rows(*w), (std::vector<Row>{asFound(m4a, "M4A"), asFound(flac, "FLAC"), asFound(deep, "MP3")}));
    EXPECT_TRUE(captionsWhileSearching.count("Searching Files..."));
    EXPECT_FALSE(hintShown(*w));
    EXPECT_EQ(hintCaption(*w), "Drag & Drop Files Here");
    // No scratch folder shows that no temporary copy was made, since every one of these names fits
    // the code page.
    EXPECT_FALSE(fs::exists(scratch)) << "paths the code page carries are queued as found";
}

TEST_F(IntakeWindowTest, AddFolderCancelledOrEmptyLeavesTheQueueAndTheHint)
{
    // The folder holds only an empty sub-folder, so the search also goes one level down and still
    // finds nothing.
    fs::create_directories(dir / "empty/nothing here either");
    auto w = start();

    addFolder(*w, std::nullopt);
    EXPECT_TRUE(rows(*w).empty());
    EXPECT_TRUE(hintShown(*w));
    EXPECT_EQ(hintCaption(*w), "Drag & Drop Files Here");

    addFolder(*w, dir / "empty");
    EXPECT_TRUE(rows(*w).empty());
    EXPECT_TRUE(hintShown(*w));
    EXPECT_EQ(hintCaption(*w), "Drag & Drop Files Here");

    // With a queue, a cancel keeps the hint out of the way.
    drop(listViewport(*w), *filesData({file("one.mp3")}));
    // A cancel with one row already queued must keep the row and leave the hint hidden, not bring
    // it back.
    addFolder(*w, std::nullopt);
    EXPECT_EQ(rows(*w).size(), 1u);
    EXPECT_FALSE(hintShown(*w));
    // Both addFolder calls and the one above used up exactly the answers they queued; nothing is
    // left over.
    EXPECT_TRUE(desktop.folderAnswers.empty());
}

TEST_F(IntakeWindowTest, ClosingTheWindowDuringASearchTellsTheProgramToEndAtOnce)
{
    // Twenty files give the search enough to do that it yields to the loop at least once while the
    // caption is up.
    for (int i = 0; i < 20; ++i)
        file("many/" + std::to_string(i) + ".mp3");
    auto w = start();
    QSignalSpy unloaded(w.get(), &frmMain::unloaded);
    // The probe closes the window the first time the search caption shows; the isEmpty check makes
    // sure close() runs only once, even though the probe keeps firing.
    test::LoopProbe probe([&] {
        if (hintCaption(*w) == "Searching Files..." && unloaded.isEmpty())
            w->close();
    });
    addFolder(*w, dir / "many");
    // Exactly one unloaded signal, whose first argument is true: this is the "end at once" form
    // the test name speaks of.
    ASSERT_EQ(unloaded.size(), 1);
    EXPECT_TRUE(unloaded[0][0].toBool());
}

// With the option on, each file of a searched folder records its folder below the one
// searched, whichever way the folder came in; a file given alone records none, and with the
// option off no file does.
TEST_F(IntakeWindowTest, KeepingTheTreeRecordsEachFoundFilesSubFolder)
{
    file("in/top.mp3");
    file("in/a/x.wav");
    file("in/b/deep/x.wav");
    const std::string alone = file("single/alone.mp3");
    // Written before start() because the window reads its options when it starts; later in the
    // test KeepTree is turned off directly instead of rewriting this file.
    test::WriteFile(settings + "/options.ini", "0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n1\r\n");
    auto w = start();
    // Reads each queued entry's outputSubfolder and then clears the queue, so each intake below is
    // checked on its own against an empty queue.
    const auto subfolders = [&] {
        std::vector<std::string> recorded;
        for (int i = 0; i < w->queue().count(); ++i)
            recorded.push_back(w->queue().entry(i).outputSubfolder);
        w->queue().clear();
        return recorded;
    };
    // top.mp3 lies in the searched folder itself and records "", a/x.wav records "a", and
    // b/deep/x.wav records "b/deep", in the folder-before-sub-folder order of the search.
    const std::vector<std::string> tree{"", "a", "b/deep"};

    addFolder(*w, dir / "in");
    EXPECT_EQ(subfolders(), tree);
    drop(listViewport(*w), *filesData({alone, dir / "in"}));
    // The lone file comes first and records "", then the dropped folder adds its own three,
    // keeping the drop's order.
    EXPECT_EQ(subfolders(), (std::vector<std::string>{"", "", "a", "b/deep"}));
    // A path with a trailing separator yields the same relative names as one without.
    w->queuePaths({dir / "in/"});
    EXPECT_EQ(subfolders(), tree);
    // A file picked alone records no sub-folder, even though it lies inside the tree above.
    addFile(*w, dir / "in/a/x.wav");
    EXPECT_EQ(subfolders(), std::vector<std::string>{""});

    KeepTree = false;
    addFolder(*w, dir / "in");
    // With the option off, the same three files record "" each.
    EXPECT_EQ(subfolders(), (std::vector<std::string>{"", "", ""}));
}

// Where dropOn delivers a drop.
enum class Target { Overlay, List, DropZone };

struct TargetCase
{
    const char* name;
    Target target;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class DropTest : public IntakeWindowTest, public testing::WithParamInterface<TargetCase>
{
protected:
    // Returns the action the target accepted. The overlay and the list go through the fixture's
    // own drop helpers; the drop-zone case leaves the switch and falls through to the code after
    // it.
    Qt::DropAction dropOn(frmMain& w, const QMimeData& data, Qt::KeyboardModifiers modifiers = {})
    {
        switch (GetParam().target) {
        case Target::Overlay: return overlayDrop(w, data, modifiers);
        case Target::List: return drop(listViewport(w), data, modifiers);
        case Target::DropZone: break;
        }
        // The drop zone is there once a batch has ended.
        w.showDropZone();
        // picDrag is the drop zone; it takes the drop only after showDropZone() has shown it.
        return drop(control<QWidget>(w, "picDrag"), data, modifiers);
    }
};

TEST_P(DropTest, FilesJoinInDropOrderEachRowWithItsPath)
{
    std::vector<std::string> paths;
    // The names are out of name order, and one lies in a sub-folder, so the rows check the drop's
    // order and show that a dropped file is queued as a file.
    for (const char* name : {"3 third.mp3", "1 first.wav", "in folder/5.flac", "2 second.ogg", "4 fourth.wma"})
        paths.push_back(file(name));
    auto w = start();

    // Shift proposes a move; a move would let the file manager delete what it dropped.
    EXPECT_EQ(dropOn(*w, *filesData(paths), Qt::ShiftModifier), Qt::CopyAction);

    // Parallel to paths: the format each file's extension gives.
    const char* formats[] = {"MP3", "WAV", "FLAC", "OGG", "WMA"};
    std::vector<Row> expected;
    for (std::size_t i = 0; i < paths.size(); ++i)
        expected.push_back({paths[i], paths[i], formats[i]});
    EXPECT_EQ(rows(*w), expected);
    EXPECT_FALSE(hintShown(*w));
    // picDrop is the overlay; after a drop it must be gone, whichever target took the drop.
    EXPECT_FALSE(control<QWidget>(*w, "picDrop")->isVisible());
    for (const std::string& path : paths)
        EXPECT_EQ(test::ReadFile(path), "sound") << "dropped files are left as they are";
}

TEST_P(DropTest, DataThatNamesNoLocalFileQueuesNothing)
{
    const std::string real = file("real.mp3");
    auto w = start();

    std::vector<std::unique_ptr<QMimeData>> payloads;
    // Plain text holding a real path, but no URLs.
    payloads.push_back(std::make_unique<QMimeData>());
    payloads.back()->setText(QString::fromStdString(real));
    payloads.push_back(std::make_unique<QMimeData>());
    // A remote URL that names no local file.
    payloads.back()->setUrls({QUrl("https://brisquel.example/song.mp3")});
    payloads.push_back(std::make_unique<QMimeData>());
    // A file URL whose host is not the local one, even though the path after it exists locally.
    payloads.back()->setUrls({QUrl("file://otherhost" + QString::fromStdString(real))});
    // A NUL inside the name would make the system see "real.mp3" instead.
    payloads.push_back(std::make_unique<QMimeData>());
    payloads.back()->setUrls({QUrl::fromEncoded(QByteArray("file://") + QByteArray::fromStdString(real) + "%00.txt")});

    for (const auto& data : payloads) {
        dropOn(*w, *data);
        // The streamed URL names the failing payload; the text-only payload has no URLs, so
        // value(0) yields an empty QUrl.
        EXPECT_TRUE(rows(*w).empty()) << data->urls().value(0).toString().toStdString();
        EXPECT_TRUE(hintShown(*w));
        EXPECT_FALSE(control<QWidget>(*w, "picDrop")->isVisible());
    }
}

TEST_P(DropTest, ADroppedFolderIsSearchedInItsPlaceInTheDrop)
{
    const std::string before = file("before.mp3");
    const std::string inside = file("album/track.wav");
    const std::string deeper = file("album/cd 2/track.flac");
    const std::string after = file("after.ogg");
    fs::create_directories(dir / "empty album");
    auto w = start();

    // An empty folder alone adds nothing and leaves the empty hint as it was.
    dropOn(*w, *filesData({dir / "empty album"}));
    EXPECT_TRUE(rows(*w).empty());
    EXPECT_TRUE(hintShown(*w));
    EXPECT_EQ(hintCaption(*w), "Drag & Drop Files Here");

    // The folder is searched where it stands in the drop, between the files before and after it,
    // and the empty folder adds nothing.
    dropOn(*w, *filesData({before, dir / "album", dir / "empty album", after}));

    const Row dropped = {before, before, "MP3"};
    const Row droppedAfter = {after, after, "OGG"};
    EXPECT_EQ(rows(*w), (std::vector<Row>{dropped, asFound(inside, "WAV"), asFound(deeper, "FLAC"), droppedAfter}));
    EXPECT_FALSE(hintShown(*w));
    EXPECT_EQ(hintCaption(*w), "Drag & Drop Files Here");
}

// Each DropTest runs once per target, and the case name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(Targets, DropTest, testing::Values(
    TargetCase{"Overlay", Target::Overlay},
    TargetCase{"List", Target::List},
    TargetCase{"DropZone", Target::DropZone}),
    [](const auto& info) { return std::string(info.param.name); });

// A cue sheet, however it comes in, is queued as the album it names, cut by its tracks; the
// album found beside it is not queued whole as well.
TEST_F(IntakeWindowTest, ACueSheetIsQueuedAsTheAlbumItCuts)
{
    const std::string album = file("cd/album.flac");
    // The sheet names album.flac and marks two tracks, so the album is queued with two cuts.
    const std::string sheet = file("cd/album.cue", "FILE \"album.flac\" WAVE\n TRACK 01 AUDIO\n  INDEX 01 00:00:00\n"
                                                   " TRACK 02 AUDIO\n  TITLE \"Two\"\n  INDEX 01 03:00:00\n");
    auto w = start();
    // Records each entry's path and number of cuts, then clears the queue for the next way in.
    const auto queued = [&] {
        std::vector<std::pair<std::string, std::size_t>> entries;
        for (int i = 0; i < w->queue().count(); ++i)
            entries.emplace_back(w->queue().entry(i).path, w->queue().entry(i).cuts.size());
        w->queue().clear();
        return entries;
    };
    // A single entry: the album with its two cuts. The folder search sees both the sheet and the
    // album, yet queues the album only once.
    const std::vector<std::pair<std::string, std::size_t>> cut{{album, 2}};
    addFolder(*w, dir / "cd");
    EXPECT_EQ(queued(), cut);
    drop(listViewport(*w), *filesData({sheet}));
    EXPECT_EQ(queued(), cut);
    addFile(*w, sheet);
    EXPECT_EQ(queued(), cut);
    // Even with the sheet and the album both named, the album is queued only once.
    w->queuePaths({sheet, album});
    EXPECT_EQ(queued(), cut);
}

TEST_F(IntakeWindowTest, ANameTheCodePageCannotCarryIsQueuedThroughACopyFromTheOverlayOnly)
{
    // The code page is set before start() so the window uses it; it lives on the stack for the
    // length of the test.
    const Windows1252CodePage westernEuropean;
    codePage = &westernEuropean;
    const std::string greek = file("Song \xce\xa9.mp3", "omega"); // "Song Ω.mp3"
    auto w = start();

    // The plain drop queues the name as the toolkit hands it over, narrowed.
    drop(listViewport(*w), *filesData({greek}));
    // The narrowed name, with "?" for what the code page cannot carry, is queued as its path; no
    // file by that name exists.
    EXPECT_EQ(rows(*w), (std::vector<Row>{{dir / "Song ?.mp3", dir / "Song ?.mp3", "MP3"}}));
    EXPECT_FALSE(fs::exists(scratch));

    // Only the overlay drop copies the file, so that the queue holds a name the code page can
    // carry.
    overlayDrop(*w, *filesData({greek}));
    const std::vector<Row> shown = rows(*w);
    ASSERT_EQ(shown.size(), 2u);
    // The row's path is the copy under scratch with a .tmp extension; the shown name keeps the
    // file's own folder and .mp3 extension.
    EXPECT_EQ(shown[1], (Row{scratch + "/Song  .tmp", dir / "Song  .mp3", "MP3"}));
    // The copy holds the original's content, and the original is left as it was.
    EXPECT_EQ(test::ReadFile(shown[1].path), "omega");
    EXPECT_EQ(test::ReadFile(greek), "omega");
}

// Names handed over from outside (a second start, a long command line): a missing one is
// queued with its reason and copies nothing; the window keeps up while the copies are made,
// so closing it meanwhile ends the program at once.
TEST_F(IntakeWindowTest, AHandOffOfManyNamesCopiesOnlyWhatExistsAndTheWindowKeepsUp)
{
    const Windows1252CodePage westernEuropean;
    codePage = &westernEuropean;
    const std::string greek = file("Song \xce\xa9.mp3", "omega");
    // This path does not exist, though its name has the same characters the code page cannot
    // carry.
    const std::string missing = dir / "gone/Song \xce\xa9.mp3";
    auto w = start();
    // Four names in order: missing, existing, missing, existing.
    w->queuePaths({missing, greek, missing, greek});
    const std::vector<Row> shown = rows(*w);
    const std::string shownName = dir / "Song  .mp3";
    // A missing name keeps its own path and gets no copy. The second copy of the same name is
    // given " (2)" so that it does not overwrite the first.
    EXPECT_EQ(shown, (std::vector<Row>{{missing, dir / "gone/Song  .mp3", "MP3"},
                                       {scratch + "/Song  .tmp", shownName, "MP3"},
                                       {missing, dir / "gone/Song  .mp3", "MP3"},
                                       {scratch + "/Song   (2).tmp", shownName, "MP3"}}));
    // Exactly two copies are made, one for each name that exists.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch), fs::directory_iterator()), 2);

    QSignalSpy unloaded(w.get(), &frmMain::unloaded);
    test::LoopProbe probe([&] {
        // "(3)" is the next copy after the two above, so the window is closed while the 2000-name
        // hand-off is still copying, and only once.
        if (fs::exists(scratch + "/Song   (3).tmp") && unloaded.isEmpty())
            w->close();
    });
    // 2000 copies of the same name: enough that the copying must yield to the loop for the probe
    // to see a copy appear.
    w->queuePaths(std::vector<std::string>(2000, greek));
    ASSERT_EQ(unloaded.size(), 1);
    EXPECT_TRUE(unloaded[0][0].toBool());
}

TEST_F(IntakeWindowTest, AClickOnTheDropZonePicksOneFile)
{
    const std::string tune = file("tune.ogg");
    auto w = start();
    w->showDropZone();
    auto* zone = control<QWidget>(*w, "picDrag");

    // std::nullopt makes the file dialog answer as if cancelled.
    desktop.fileAnswers.push_back(std::nullopt);
    QTest::mouseClick(zone, Qt::LeftButton);
    EXPECT_TRUE(rows(*w).empty());
    EXPECT_TRUE(hintShown(*w));

    desktop.fileAnswers.push_back(QStringList{QString::fromStdString(tune)});
    QTest::mouseClick(zone, Qt::LeftButton);
    EXPECT_EQ(rows(*w), (std::vector<Row>{{tune, tune, "OGG"}}));
    EXPECT_FALSE(hintShown(*w));

    // One file request for each click. The second click's request is checked for its title, its
    // single filter and the folder it opens in.
    ASSERT_EQ(desktop.fileRequests.size(), 2u);
    EXPECT_EQ(desktop.fileRequests[1].title, "Open Files");
    EXPECT_EQ(desktop.fileRequests[1].filters.size(), 1);
    EXPECT_EQ(desktop.fileRequests[1].folder.toStdString(), fakeProgram);
    EXPECT_EQ(zone->toolTip(), "Drag media files onto this DropZone");
}

TEST_F(IntakeWindowTest, TheOverlayStaysUntilADropAClickOnItOrTheBackground)
{
    auto w = start();
    auto* overlay = control<QWidget>(*w, "picDrop");
    auto data = filesData({dir / "song.mp3"});

    // A drag entering the list brings up the overlay, laid exactly over the list.
    dragEnter(listViewport(*w), *data);
    ASSERT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), control<QWidget>(*w, "LV")->geometry());
    EXPECT_EQ(dragEnter(overlay, *data), Qt::CopyAction);
    // A drag-leave event sent straight to the overlay, as the toolkit would send one when a drag
    // leaves without dropping.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(overlay, &leave);
    EXPECT_TRUE(overlay->isVisible()) << "a drag that leaves without a drop keeps the overlay";

    // A click on the list area lands on the overlay, which covers it; the overlay goes and nothing
    // is queued.
    click(*w, layout::List.center());
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(rows(*w).empty());

    dragEnter(listViewport(*w), *data);
    ASSERT_TRUE(overlay->isVisible());
    moveTo(*w, QPoint(690, 440)); // bare background
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(IntakeWindowTest, WhatDoesNotFitInTheQueueIsLeftOutWithOneMessage)
{
    for (int i = 0; i < 5; ++i)
        file("five/" + std::to_string(i) + ".mp3");
    const std::string single = file("single.mp3");
    auto w = start();
    // Fills the queue to two short of MaxEntries, so two more files fit.
    w->queue().append(std::vector<QueueEntry>(ConversionQueue::MaxEntries - 2, QueueEntry{"/q.mp3", "/q.mp3", "MP3"}));

    // Of the folder's five files two fit and three are left out, reported in a single message
    // rather than one per file.
    addFolder(*w, dir / "five");
    EXPECT_EQ(w->queueCount(), ConversionQueue::MaxEntries);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].title, "Add");
    EXPECT_EQ(desktop.messages[0].text, "The list holds at most 32767 files: 3 files were left out.");

    // The queue is now full, so both copies of the same file are left out and each is counted.
    overlayDrop(*w, *filesData({single, single}));
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[1].text, "The list holds at most 32767 files: 2 files were left out.");

    desktop.fileAnswers.push_back(QStringList{QString::fromStdString(single)});
    // layout::Toolbar[0] is Add File; its one file is left out too, and the message uses the
    // singular.
    click(*w, layout::Toolbar[0].center());
    ASSERT_EQ(desktop.messages.size(), 3u);
    EXPECT_EQ(desktop.messages[2].text, "The list holds at most 32767 files: 1 file was left out.");
    EXPECT_EQ(w->queueCount(), ConversionQueue::MaxEntries);
    EXPECT_EQ(static_cast<int>(rows(*w).size()), ConversionQueue::MaxEntries);
}

} // namespace
} // namespace brisquel
