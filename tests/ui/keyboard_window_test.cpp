// The window for every user: a background drag under a window manager, the keys for every
// command, what assistive technology is told, the dimmed toolbar, the help page and where
// the pickers open.
//
// Keys go through the real path: the window is made active, as a user's window is, and the
// key is sent to the widget with the focus, so the shortcut map decides what runs.
#include "main_window_fixture.h"

#include "ui/bar_progress.h"
#include "ui/frm_options.h"
#include "ui/background_drag.h"
#include "ui/help_page.h"
#include "ui/hot_image.h"
#include "ui/main_window_layout.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <set>

namespace brisquel {
namespace {

namespace fs = std::filesystem;
using test::MainWindowFixture;

// Keys need an active window, so tests that press keys start with startActive().
class KeyboardWindowTest : public testing::Test, public MainWindowFixture
{
protected:
    // It returns the window, so it can use only the non-fatal EXPECT here: gtest's fatal ASSERT
    // needs a function that returns void.
    std::unique_ptr<frmMain> startActive()
    {
        auto w = start();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    static void press(QKeyCombination key)
    {
        // The key goes to whichever widget holds the focus, so the application's shortcut map
        // decides what runs; with no focus widget the test stops here.
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }

    static HotImage* toolbar(frmMain& w, int i)
    {
        // The toolbar images are named imgToolbar0, imgToolbar1 and so on, each by its index.
        return control<HotImage>(w, QStringLiteral("imgToolbar%1").arg(i).toLatin1());
    }

    // Two rows, the second selected as a user's click selects it.
    void fillAndSelectSecond(frmMain& w)
    {
        // The paths need not exist: the list drop queues them as given, as the later rows with
        // /queue/a.mp3 show.
        drop(listViewport(w), *filesData({"/queue/a.mp3", "/queue/b.mp3"}));
        auto* list = control<QTreeWidget>(w, "LV");
        // Clicks at the centre of the second row's rectangle, which is in the viewport's
        // coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(1)).center());
        // The focus goes to the list so that Delete, Menu and Shift+F10 reach it.
        list->setFocus();
    }
};

// One window of each kind that drags by its background, shown, with a point of its bare
// background.
struct DragCase
{
    const char* name;
    // True for the options dialog, false for the main window.
    bool dialog;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class BackgroundDragTest : public KeyboardWindowTest, public testing::WithParamInterface<DragCase> {};

TEST_P(BackgroundDragTest, AsksTheDesktopForOneMovePerPress)
{
    std::unique_ptr<frmMain> main;
    std::unique_ptr<frmOptions> options;
    QWidget* window = nullptr;
    QPoint bare;
    // The options dialog is built on the same scripted desktop and settings folder, loaded and
    // shown on its own.
    if (GetParam().dialog) {
        options = std::make_unique<frmOptions>(desktop, settings);
        options->load();
        options->show();
        window = options.get();
        bare = QPoint(210, 108);
    } else {
        main = start();
        window = main.get();
        // A point on the main window's bare background.
        bare = QPoint(690, 440);
    }
    // The desktop's move runs outside the program; here it only counts the requests.
    int requests = 0;
    // The helper that turns a background press into the desktop's move; the stub below takes the
    // place of the desktop.
    auto* drag = window->findChild<BackgroundDrag*>();
    ASSERT_NE(drag, nullptr);
    // Counts each request and reports it done, without moving anything.
    drag->setSystemMove([&](QWindow&) {
        ++requests;
        return true;
    });
    // The first HotImage in the window, lit before each drag so that its clearing on release can
    // be seen.
    auto* image = window->findChild<HotImage*>();
    const QPoint before = window->pos();

    for (int press = 1; press <= 2; ++press) {
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, bare);
        image->light();
        // Four moves after one press must still bring only one request.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(window->windowHandle(), bare + QPoint(step * 7, step * 5));
        EXPECT_EQ(requests, press) << "a move of its own is asked for once per press";
        EXPECT_TRUE(image->isLit()) << "the rest comes when the drag ends";
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, bare + QPoint(28, 20));
        EXPECT_FALSE(image->isLit());
        EXPECT_EQ(window->pos(), before) << "the desktop moves the window, not the program";
    }
    // A move with no button held down must ask for nothing.
    QTest::mouseMove(window->windowHandle(), bare + QPoint(3, 3));
    EXPECT_EQ(requests, 2) << "no move without a button";
}

INSTANTIATE_TEST_SUITE_P(Windows, BackgroundDragTest,
                         testing::Values(DragCase{"MainWindow", false}, DragCase{"OptionsDialog", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a key's command leaves behind, as the scripted desktop and the window show it.
enum class Effect { FilePicker, FolderPicker, RowRemoved, RemoveMenu, OptionsDialog, HelpPage, Unload, Message };

struct KeyCase
{
    const char* name;
    QKeyCombination key;
    const char* image;   // the image the key stands for
    const char* toolTip; // that image's tooltip, naming the key; null when it does not
    Effect effect;       // the one thing the key does
    bool rows = true;    // a start must find the list empty, or a batch would begin
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShortcutTest : public KeyboardWindowTest, public testing::WithParamInterface<KeyCase>
{
protected:
    // What each key's command leaves behind, counted so that "nothing happened" is visible.
    struct Effects
    {
        // Counts read from the scripted desktop, the queue, the unloaded signal and the dialog
        // probe; popup tells whether a menu was open.
        std::size_t files, folders, urls, messages, rows;
        int unloads, dialogs;
        bool popup;
        // Compares all fields, so any side effect other than the expected one fails the check.
        bool operator==(const Effects&) const = default;

        friend void PrintTo(const Effects& e, std::ostream* out)
        {
            *out << "files " << e.files << ", folders " << e.folders << ", urls " << e.urls << ", messages "
                 << e.messages << ", rows " << e.rows << ", unloads " << e.unloads << ", dialogs " << e.dialogs
                 << ", popup " << e.popup;
        }
    };

    // `before` with `effect` added to it.
    static Effects plus(Effects before, Effect effect)
    {
        switch (effect) {
        case Effect::FilePicker: ++before.files; break;
        case Effect::FolderPicker: ++before.folders; break;
        case Effect::RowRemoved: --before.rows; break;
        case Effect::RemoveMenu: before.popup = true; break;
        case Effect::OptionsDialog: ++before.dialogs; break;
        case Effect::HelpPage: ++before.urls; break;
        case Effect::Unload: ++before.unloads; break;
        case Effect::Message: ++before.messages; break;
        }
        return before;
    }

    Effects effects(frmMain& w, const QSignalSpy& unloaded) const
    {
        // An open popup is closed while it is counted, so that it cannot take the next key press.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu)
            menu->close();
        return {desktop.fileRequests.size(),
                desktop.folderStarts.size(),
                desktop.openedUrls.size(),
                desktop.messages.size(),
                static_cast<std::size_t>(w.queueCount()),
                static_cast<int>(unloaded.size()),
                m_dialogs,
                menu != nullptr};
    }

    // The options dialog runs a modal loop of its own: closed from inside it, and counted.
    void closeDialogs()
    {
        // The probe runs inside the dialog's own modal loop; rejecting each visible frmOptions
        // ends that loop, so the key press returns, and the count records that the dialog opened.
        m_probe = std::make_unique<test::LoopProbe>([this] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<frmOptions*>(top); dialog && dialog->isVisible()) {
                    ++m_dialogs;
                    dialog->reject();
                }
        });
    }

    int m_dialogs = 0;
    // Held for the whole test so the probe keeps running in every loop the keys start.
    std::unique_ptr<test::LoopProbe> m_probe;
};

TEST_P(ShortcutTest, DoesWhatItsImageDoesButNothingWhileTheImageIsDisabled)
{
    const KeyCase& c = GetParam();
    auto w = startActive();
    // Set before any key, so a dialog that opens is met at once.
    closeDialogs();
    if (c.rows)
        fillAndSelectSecond(*w);
    QSignalSpy unloaded(w.get(), &frmMain::unloaded);
    auto* image = control<HotImage>(*w, c.image);
    // Keys that share an image with another key have no tooltip of their own to check.
    if (c.toolTip) {
        EXPECT_EQ(image->toolTip(), c.toolTip);
    }

    // Taken with the list already filled, so RowRemoved has a row to remove.
    const Effects before = effects(*w, unloaded);
    // Both the toolbar and the START image are disabled, so whichever image the key stands for is
    // off.
    w->setToolbarEnabled(false);
    control<QWidget>(*w, "imgConvert")->setEnabled(false);
    press(c.key);
    EXPECT_EQ(effects(*w, unloaded), before) << "a key obeys its image";

    w->setToolbarEnabled(true);
    control<QWidget>(*w, "imgConvert")->setEnabled(true);
    press(c.key);
    // Re-enabled, the same key must change exactly the one count its effect names.
    EXPECT_EQ(effects(*w, unloaded), plus(before, c.effect)) << "the key does what its image does, and only that";
}

// Delete, Menu and Shift+F10 act in the list, where the focus is put first.
INSTANTIATE_TEST_SUITE_P(Keys, ShortcutTest, testing::Values(
    KeyCase{"AddFile", Qt::CTRL | Qt::Key_O, "imgToolbar0", "Add (Ctrl+O)", Effect::FilePicker},
    KeyCase{"AddFolder", Qt::CTRL | Qt::SHIFT | Qt::Key_O, "imgToolbar6", "Add Folder (Ctrl+Shift+O)",
            Effect::FolderPicker},
    KeyCase{"RemoveSelected", QKeyCombination(Qt::Key_Delete), "imgToolbar1", nullptr, Effect::RowRemoved},
    KeyCase{"RemoveMenu", QKeyCombination(Qt::Key_Menu), "imgToolbar1", "Remove (Menu, Shift+F10)", Effect::RemoveMenu},
    KeyCase{"RemoveMenuShiftF10", Qt::SHIFT | Qt::Key_F10, "imgToolbar1", nullptr, Effect::RemoveMenu},
    KeyCase{"Settings", Qt::CTRL | Qt::Key_Comma, "imgToolbar2", "Setting (Ctrl+,)", Effect::OptionsDialog},
    KeyCase{"Help", QKeyCombination(Qt::Key_F1), "imgToolbar3", "Help (F1)", Effect::HelpPage},
    KeyCase{"Exit", Qt::CTRL | Qt::Key_Q, "imgToolbar4", "Exit (Ctrl+Q)", Effect::Unload},
    // On the empty list: "Please add a file".
    KeyCase{"Start", Qt::CTRL | Qt::Key_Return, "imgConvert", "START NOW! (Ctrl+Return)", Effect::Message, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardWindowTest, EachKeyReachesItsOwnCommand)
{
    auto w = startActive();
    fillAndSelectSecond(*w);
    auto* list = control<QTreeWidget>(*w, "LV");

    // The Menu key opens the remove menu at the bottom-left corner of the selected row, given in
    // global coordinates.
    press(Qt::Key_Menu);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "menuRemove");
    EXPECT_EQ(menu->pos(), list->viewport()->mapToGlobal(list->visualItemRect(list->topLevelItem(1)).bottomLeft()))
        << "the popup opens under the selected row";
    menu->close();

    press(Qt::Key_Delete);
    // The second row, the selected one, is removed; the first stays.
    EXPECT_EQ(rows(*w), (std::vector<Row>{{"/queue/a.mp3", "/queue/a.mp3", "MP3"}})) << "the selected row went";

    press(Qt::Key_F1);
    EXPECT_EQ(desktop.openedUrls, std::vector<QUrl>{HelpPageUrl(fakeProgram)});

    // Bitrate item 2 is picked so that the save made by Ctrl+Q can be seen in the first line of
    // setup.ini.
    control<QComboBox>(*w, "cmbBR")->setCurrentIndex(2);
    QSignalSpy unloaded(w.get(), &frmMain::unloaded);
    press(Qt::CTRL | Qt::Key_Q);
    EXPECT_EQ(unloaded.size(), 1);
    EXPECT_EQ(test::ReadFile(settings + "/setup.ini").substr(0, 5), "\"2\"\r\n") << "Exit by key saves as the image does";
}

TEST_F(KeyboardWindowTest, StartByKeyOnAnEmptyListAsksForAFile)
{
    auto w = startActive();
    press(Qt::CTRL | Qt::Key_Return);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Please add a file");
}

TEST_F(KeyboardWindowTest, TheListHasTheFocusAtStartUpWithAVisibleFrame)
{
    auto w = startActive();
    auto* list = control<QWidget>(*w, "LV");
    // LVFocusRing is a separate widget drawn around the list's frame, shown only while the list
    // has the focus.
    auto* ring = control<QWidget>(*w, "LVFocusRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_TRUE(ring->geometry().contains(layout::ListFrame)) << "drawn around the list's frame";
    EXPECT_FALSE(ring->geometry().intersects(layout::Path)) << "and nowhere near the panel";

    // Tab moves the focus to txtSplit and hides the ring; Shift+Backtab brings both back.
    press(QKeyCombination(Qt::Key_Tab));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtSplit");
    EXPECT_FALSE(ring->isVisible());
    press(Qt::SHIFT | Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_TRUE(ring->isVisible());
}

QAccessibleInterface* Accessible(QObject* object)
{
    // A non-fatal check that names the object; the interface is returned even when it is missing.
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(found, nullptr) << object->objectName().toStdString();
    return found;
}

TEST_F(KeyboardWindowTest, AssistiveTechnologyHearsButtonsNamesAndTheProgress)
{
    auto w = start();
    const std::vector<std::pair<const char*, const char*>> buttons{
        {"imgToolbar0", "Add files"}, {"imgToolbar6", "Add folder"}, {"imgToolbar1", "Remove"},
        {"imgToolbar2", "Settings"},  {"imgToolbar3", "Help"},       {"imgToolbar4", "Exit"},
        {"imgConvert", "Start conversion"}};

    // Found from the window down, as a screen reader walks it.
    std::set<QString> reached;
    // Walks only the window's direct accessible children and collects the names of visible push
    // buttons.
    QAccessibleInterface* top = Accessible(w.get());
    for (int i = 0; i < top->childCount(); ++i)
        if (QAccessibleInterface* child = top->child(i);
            child->role() == QAccessible::PushButton && !child->state().invisible)
            reached.insert(child->text(QAccessible::Name));
    for (const auto& [object, name] : buttons) {
        QAccessibleInterface* button = Accessible(control<QWidget>(*w, object));
        EXPECT_EQ(button->role(), QAccessible::PushButton) << object;
        EXPECT_EQ(button->text(QAccessible::Name), name);
        EXPECT_FALSE(button->state().disabled) << object;
        EXPECT_TRUE(reached.count(QString::fromLatin1(name))) << name;
    }
    // A push button with no name would have put an empty string into the set.
    EXPECT_FALSE(reached.count(QString())) << "no button without a name";

    w->setToolbarEnabled(false);
    control<QWidget>(*w, "imgConvert")->setEnabled(false);
    for (const auto& [object, name] : buttons)
        EXPECT_TRUE(Accessible(control<QWidget>(*w, object))->state().disabled) << name;
    // Only the toolbar comes back; imgConvert stays disabled, and only the Help button is used
    // from here on.
    w->setToolbarEnabled(true);

    // Pressed by assistive technology, a button does what its click does.
    QAccessibleInterface* help = Accessible(control<QWidget>(*w, "imgToolbar3"));
    ASSERT_NE(help->actionInterface(), nullptr);
    // The press action must do what a click does: open the help page.
    help->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(desktop.openedUrls, std::vector<QUrl>{HelpPageUrl(fakeProgram)});

    const std::vector<std::pair<const char*, const char*>> fields{
        {"LV", "File list"},         {"txtSplit", "Split every"},   {"cmbUnit", "Split unit"},
        {"cmbOF", "Output format"},  {"cmbBR", "Bitrate (kbps)"},   {"cmbR", "Rate (Hz)"},
        {"cmbChannel", "Audio channel"}, {"txtPath", "Output folder"}, {"cmdBrowse", "Browse for the output folder"}};
    for (const auto& [object, name] : fields)
        EXPECT_EQ(Accessible(control<QWidget>(*w, object))->text(QAccessible::Name), name) << object;

    QAccessibleInterface* web = Accessible(control<QWidget>(*w, "lblWeb"));
    EXPECT_EQ(web->role(), QAccessible::Link);
    EXPECT_EQ(web->text(QAccessible::Name), "Brisquel - Help");

    QAccessibleInterface* progress = Accessible(control<QWidget>(*w, "lblPB"));
    EXPECT_EQ(progress->role(), QAccessible::ProgressBar);
    EXPECT_EQ(progress->text(QAccessible::Name), "Progress");
    ASSERT_NE(progress->valueInterface(), nullptr);
    EXPECT_EQ(progress->valueInterface()->currentValue().toInt(), 0);
    // A bar two fifths of FullBarWidth reads as 40 out of a maximum of 100; the caption becomes
    // the description.
    w->setProgressWidth(FullBarWidth * 2 / 5);
    w->setProgressCaption("40.0%");
    EXPECT_EQ(progress->valueInterface()->currentValue().toInt(), 40);
    EXPECT_EQ(progress->valueInterface()->maximumValue().toInt(), 100);
    EXPECT_EQ(progress->text(QAccessible::Description), "40.0%");
    w->setProgressCaption("Preparing Files...");
    EXPECT_EQ(progress->text(QAccessible::Description), "Preparing Files...");
}

// The darkest pixel the window shows inside `rect`: ink is dark, a dimmed button is not.
int Darkest(frmMain& w, const QRect& rect)
{
    // Starts from white (255) and keeps the lowest gray value over every pixel of the grabbed
    // area.
    const QImage shot = w.grab(rect).toImage();
    int least = 255;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            least = std::min(least, qGray(shot.pixel(x, y)));
    return least;
}

TEST_F(KeyboardWindowTest, ADisabledToolbarIsDrawnDimmedAndComesBackWhole)
{
    auto w = start();
    std::vector<int> inkBefore;
    // Read in the order 0, 6, 1, 2, 3, 4, and matched by position n in the loops below.
    for (int i : {0, 6, 1, 2, 3, 4})
        inkBefore.push_back(Darkest(*w, layout::Toolbar[i]));
    // Image 2 is lit before the toolbar is disabled, so a lit image must dim as well.
    toolbar(*w, 2)->light();

    w->setToolbarEnabled(false);
    for (std::size_t n = 0; int i : {0, 6, 1, 2, 3, 4}) {
        // While disabled, each image shows a pixmap, and its darkest pixel must be more than 60
        // gray levels lighter than before.
        EXPECT_FALSE(toolbar(*w, i)->pixmap().isNull()) << i;
        EXPECT_GT(Darkest(*w, layout::Toolbar[i]), inkBefore[n++] + 60) << "button " << i << " looks disabled";
    }
    toolbar(*w, 2)->clearPicture(); // as the background sequence does during a batch
    EXPECT_FALSE(toolbar(*w, 2)->pixmap().isNull()) << "it stays dimmed";

    w->setToolbarEnabled(true);
    for (std::size_t n = 0; int i : {0, 6, 1, 2, 3, 4}) {
        // Enabled again, each image's pixmap is cleared and its darkest ink is exactly as it was
        // at the start.
        EXPECT_TRUE(toolbar(*w, i)->pixmap().isNull()) << i;
        EXPECT_EQ(Darkest(*w, layout::Toolbar[i]), inkBefore[n++]) << i;
    }
}

TEST_F(KeyboardWindowTest, TheHelpPageIsBesideTheProgramAndNeedsNothingFromTheNetwork)
{
    // The page's local file, found from the folder of the test binary.
    const QString page = HelpPageUrl(test::BinFolder()).toLocalFile();
    const std::string html = test::ReadFile(page.toStdString());
    ASSERT_FALSE(html.empty()) << "the build puts brisquel.html beside the executable";
    // None of these may appear: each would make the page load something from outside its folder.
    for (const char* external : {"http:", "https:", "src=\"//", "href=\"//", "@import", "url("})
        EXPECT_EQ(html.find(external), std::string::npos) << external;
    EXPECT_FALSE(test::ReadFile(test::BinFolder() + "/brisquel-help.css").empty()) << "its style sheet beside it";
    // Every key, file and folder the program uses must be named somewhere on the page.
    for (const char* key : {"Ctrl+O", "Ctrl+Shift+O", "Delete", "Shift+F10", "Ctrl+,", "F1", "Ctrl+Q", "Ctrl+Return",
                            "Esc", "last-batch.txt", "setup.ini", "brisquel/tmp"})
        EXPECT_NE(html.find(key), std::string::npos) << key;
}

TEST_F(KeyboardWindowTest, TheWebLabelsTooltipIsThePagesAddressOnAReadableBackground)
{
    auto w = start();
    auto* label = control<QLabel>(*w, "lblWeb");
    EXPECT_TRUE(label->text().startsWith("Brisquel - "));
    EXPECT_EQ(label->toolTip(), HelpPageUrl(fakeProgram).toString());

    // A tooltip event sent to the label's centre, as a hover would send it.
    QHelpEvent hover(QEvent::ToolTip, label->rect().center(), label->mapToGlobal(label->rect().center()));
    QApplication::sendEvent(label, &hover);
    QWidget* tip = nullptr;
    // QTipLabel is the class of Qt's own tooltip window, found among the visible top-level
    // widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            tip = top;
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(static_cast<QLabel*>(tip)->text(), label->toolTip());
    const QImage shot = tip->grab().toImage();
    // A pixel near the bottom-right corner is fully opaque, so the text has a background of its
    // own.
    EXPECT_EQ(qAlpha(shot.pixel(shot.width() - 2, shot.height() - 2)), 255) << "the tooltip has a background";
    // Hidden so that the tooltip does not stay into later tests.
    QToolTip::hideText();
}

// Each picker with what opens it, where it opened, how it is answered, and its usual place.
struct PickerCase
{
    const char* name;
    // Clicks whatever opens the picker.
    void (*open)(frmMain& w);
    // Reads the folder the most recent picker opened in.
    QString (*openedIn)(const test::ScriptedDesktop& desktop);
    // Queues the answer that picks something in the given folder.
    void (*answer)(test::ScriptedDesktop& desktop, const std::string& folder);
    // True for the output-folder chooser, whose usual place comes from txtPath.
    bool outputChooser;
};

void PrintTo(const PickerCase& c, std::ostream* out)
{
    *out << c.name;
}

// The folder the most recent file dialog opened in.
QString LastFileDialog(const test::ScriptedDesktop& d) { return d.fileRequests.back().folder; }
// The folder the most recent folder browser started in.
QString LastFolderBrowser(const test::ScriptedDesktop& d) { return d.folderStarts.back(); }

class PickerStartTest : public KeyboardWindowTest, public testing::WithParamInterface<PickerCase>
{
protected:
    // The usual place: the music folder for the intakes, the shown output folder's parent
    // for the chooser.
    QString usual(frmMain& w) const
    {
        if (!GetParam().outputChooser)
            return QString::fromStdString(music);
        // The parent of the output folder shown in txtPath, made absolute.
        return QFileInfo(control<QLineEdit>(w, "txtPath")->text()).absolutePath();
    }
};

TEST_P(PickerStartTest, OpensWhereTheUserLastWasElseInItsUsualPlaceElseAtHome)
{
    const PickerCase& c = GetParam();
    // The music folder exists, so the intakes' usual place can be used.
    fs::create_directories(music);
    fs::create_directories(dir / "elsewhere/x");
    // Gives the Add File answer a real file in elsewhere/x.
    test::WriteFile(dir / "elsewhere/x/song.mp3", "");
    auto w = start();
    // Where the picker opens now; each call opens it once (and a chooser's cancel changes
    // the output folder, so the usual place is taken before).
    auto opensIn = [&](const std::string& expected, const char* why) {
        c.open(*w);
        EXPECT_EQ(c.openedIn(desktop).toStdString(), expected) << why;
    };

    opensIn(usual(*w).toStdString(), "nothing picked yet");
    c.answer(desktop, dir / "elsewhere/x");
    // This open takes the queued answer but still starts in the usual place; the pick only counts
    // from the next open on.
    opensIn(usual(*w).toStdString(), "nothing picked yet");
    // With no answer queued, the picker is cancelled, yet it opens where the last pick was.
    opensIn(dir / "elsewhere/x", "where the last pick was");
    opensIn(dir / "elsewhere/x", "a cancel keeps it");

    fs::remove_all(dir / "elsewhere");
    // Once elsewhere is removed, the picker falls back to the usual place.
    opensIn(usual(*w).toStdString(), "a folder that is gone is passed over");

    // A relative output path gives the chooser no usable parent; for the intakes, removing music
    // does the same.
    if (c.outputChooser)
        control<QLineEdit>(*w, "txtPath")->setText("relative/output");
    else
        fs::remove_all(music);
    opensIn(home, "without the usual place: home, never the current folder");
}

// The file picker is answered with song.mp3 inside the folder; both folder pickers are answered
// with the folder itself.
INSTANTIATE_TEST_SUITE_P(Pickers, PickerStartTest, testing::Values(
    PickerCase{"AddFile", [](frmMain& w) { MainWindowFixture::click(w, layout::Toolbar[0].center()); },
               LastFileDialog,
               [](test::ScriptedDesktop& d, const std::string& folder) {
                   d.fileAnswers.push_back(QStringList{QString::fromStdString(folder + "/song.mp3")});
               },
               false},
    PickerCase{"AddFolder", [](frmMain& w) { MainWindowFixture::click(w, layout::Toolbar[6].center()); },
               LastFolderBrowser,
               [](test::ScriptedDesktop& d, const std::string& folder) {
                   d.folderAnswers.push_back(QString::fromStdString(folder));
               },
               false},
    PickerCase{"OutputFolder", [](frmMain& w) { MainWindowFixture::click(w, layout::Browse.center()); },
               LastFolderBrowser,
               [](test::ScriptedDesktop& d, const std::string& folder) {
                   d.folderAnswers.push_back(QString::fromStdString(folder));
               },
               true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace brisquel
