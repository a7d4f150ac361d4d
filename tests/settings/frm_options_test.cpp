// The options dialog as a user meets it: what it shows for the stored values, the checks
// and the storing of OK, Back and the close box, the keyboard path that skips the hidden cutter,
// dragging, and the Setting image of the main window that opens it.
//
// The dialog is shown with show() and driven directly (controls set, buttons clicked with
// QTest): exec() would run a modal loop that only a user could end. Its message boxes go to
// the scripted desktop, so they are recorded and never block. The one test that goes
// through the main window, whose Setting image does call exec(), ends that loop from an
// action queued on it.
#include "main_window_fixture.h"
#include "option_values_snapshot.h"
#include "scripted_desktop.h"
#include "test_support.h"

#include "ui/frm_options.h"
#include "settings/option_values.h"
#include "settings/options_file.h"
#include "ui/hot_image.h"
#include "ui/main_window_layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace brisquel {
namespace {

namespace fs = std::filesystem;

using test::Current;
using test::SetValues;
using test::Values;

using Texts = std::array<std::string, 6>; // from h, m, s, then length h, m, s
// Object names of the six time boxes, in the same order as Texts, so index 0 to 2 are the start
// hours, minutes and seconds and 3 to 5 the length hours, minutes and seconds;
// RejectCase::offending and box() index into this array.
constexpr std::array<const char*, 6> BoxNames{"txtFromH", "txtFromM", "txtFromS", "txtToH", "txtToM", "txtToS"};

// Each test opens the dialog on a fresh temporary folder, where OK writes options.ini, and on a
// scripted desktop that records message boxes instead of showing them.
class OptionsDialogTest : public testing::Test
{
protected:
    // The options are global values shared by every test, so a tick, count or template stored by
    // one test would otherwise show up in the next test's dialog and in the next file it saves.
    void TearDown() override
    {
        SetValues({0, 0, 0, 0});
        SplitByCopy = false;
        KeepTree = false;
        ConversionsAtOnce = DefaultConversionsAtOnce;
        PauseMilliseconds = DefaultPauseMilliseconds;
        PauseLevelDb = DefaultPauseLevelDb;
        MinPieceSeconds = DefaultMinPieceSeconds;
        ExistingOutputsChoice = ExistingOverwrite;
        NameTemplate.clear();
    }

    // The globals are set before the dialog is made and loaded, because load() reads them into the
    // controls. The dialog goes out of scope at the end of the test, or earlier if the caller
    // drops it.
    std::unique_ptr<frmOptions> open(Values stored)
    {
        SetValues(stored);
        auto dialog = std::make_unique<frmOptions>(desktop, dir.path());
        dialog->load();
        dialog->show();
        return dialog;
    }

    // findChild searches the whole widget tree by object name. EXPECT rather than ASSERT records a
    // missing name in the failure and still returns the null pointer to the caller.
    template <typename T>
    static T* control(frmOptions& dialog, const char* name)
    {
        T* found = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    // The index follows BoxNames, so box(d, 4) is the length-minutes box.
    static QLineEdit* box(frmOptions& dialog, int index) { return control<QLineEdit>(dialog, BoxNames[index]); }

    // Reads the six boxes into one array, so a whole display compares with one EXPECT_EQ and a
    // failure prints all six texts.
    static Texts textsOf(frmOptions& dialog)
    {
        Texts texts;
        for (int i = 0; i < 6; ++i)
            texts[i] = box(dialog, i)->text().toStdString();
        return texts;
    }

    static void setTexts(frmOptions& dialog, const Texts& texts)
    {
        for (int i = 0; i < 6; ++i)
            box(dialog, i)->setText(QString::fromStdString(texts[i]));
    }

    // Tracks both "all enabled" and "any enabled". A mixed state fails the expectation and returns
    // false, so one helper call checks both the shared state and its value.
    static bool boxesEnabled(frmOptions& dialog)
    {
        bool all = true, any = false;
        for (int i = 0; i < 6; ++i) {
            all = all && box(dialog, i)->isEnabled();
            any = any || box(dialog, i)->isEnabled();
        }
        EXPECT_EQ(all, any) << "the six boxes go on and off together";
        return all;
    }

    // A real mouse press and release on the OK button, so the click takes the same route as a
    // user's click rather than a direct slot call.
    static void clickOK(frmOptions& dialog) { QTest::mouseClick(control<QPushButton>(dialog, "Command1"), Qt::LeftButton); }

    // The dialog is given dir.path(), so this is the file OK writes; tests compare its bytes, with
    // every line ended by CR LF.
    std::string optionsFile() const { return dir / "options.ini"; }

    test::TempDir dir;
    test::ScriptedDesktop desktop;
};

// A size fixed at 224 by 526, with no minimize or maximize button. The first list must lie wholly
// inside the client rectangle. The second, the cutter with its boxes, labels and images, must not
// even touch it, so a user never sees them.
TEST_F(OptionsDialogTest, IsAFixedDialogWhoseCutterLiesOutsideTheClientArea)
{
    auto d = open({0, 0, 0, 0});
    EXPECT_EQ(d->windowTitle(), "Options");
    EXPECT_EQ(d->size(), QSize(224, 526));
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
    EXPECT_FALSE(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    for (const char* name : {"Label1", "cmbSR", "chkCopy", "chkTree", "Label11", "cmbAtOnce", "grpNames", "Command1", "Command2"})
        EXPECT_TRUE(d->rect().contains(control<QWidget>(*d, name)->geometry())) << name;
    for (const char* name : {"chkMC", "txtFromH", "txtToS", "Label2", "Label10", "imgOK", "imgBack"})
        EXPECT_FALSE(d->rect().intersects(control<QWidget>(*d, name)->geometry())) << name;
}

// One stored set of the four values and what the dialog must then show: sound-reminder list index,
// cutter check state, whether the time boxes are on, and their texts.
struct LoadCase
{
    const char* name;
    Values stored;
    int listIndex;
    Qt::CheckState cutter;
    bool boxesOn;
    Texts shown;
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class LoadTest : public OptionsDialogTest, public testing::WithParamInterface<LoadCase> {};

// Only what load() put into the controls is checked; nothing is clicked, so nothing is stored.
TEST_P(LoadTest, ShowsTheStoredValuesTheControlsCanTake)
{
    const LoadCase& c = GetParam();
    auto d = open(c.stored);
    EXPECT_EQ(control<QComboBox>(*d, "cmbSR")->currentIndex(), c.listIndex);
    EXPECT_EQ(control<QCheckBox>(*d, "chkMC")->checkState(), c.cutter);
    EXPECT_EQ(boxesEnabled(*d), c.boxesOn);
    EXPECT_EQ(textsOf(*d), c.shown);
}

// What the boxes show whenever the cutter is off or cannot hold its value.
const Texts Zeros{"0", "0", "0", "0", "0", "0"};

// Times split into hours, minutes and seconds: 3725 is 1 h 2 min 5 s. A negative start takes the
// lower whole hour and a non-negative rest, so -300 becomes -1 h 55 min (-3600 + 3300). 86399
// becomes 23:59:59. A reminder of -1 leaves the list with no choice. A cutter of 2 is shown greyed
// with its boxes off. A reminder of 5 and a cutter of 5 leave the controls as constructed.
INSTANTIATE_TEST_SUITE_P(
    OptionsDialog, LoadTest,
    testing::Values(
        LoadCase{"CutterOffShowsZerosWhateverIsStored", {1, 0, 3725, 90}, 1, Qt::Unchecked, false, Zeros},
        LoadCase{"CutterOnSplitsTheTimes", {0, 1, 3725, 59}, 0, Qt::Checked, true, {"1", "2", "5", "0", "0", "59"}},
        LoadCase{"ANegativeStartShowsNegativeHours", {0, 1, -300, 86399}, 0, Qt::Checked, true,
                 {"-1", "55", "0", "23", "59", "59"}},
        LoadCase{"NoChoiceStaysNoChoice", {-1, 1, 0, 0}, -1, Qt::Checked, true, Zeros},
        LoadCase{"GreyedCutterKeepsTheBoxesOff", {0, 2, 3725, 0}, 0, Qt::PartiallyChecked, false, Zeros},
        LoadCase{"ValuesTheControlsCannotTakeLeaveThemAsMade", {5, 5, 3725, 0}, -1, Qt::Unchecked, false, Zeros}),
    [](const auto& info) { return std::string(info.param.name); });

// A set of typed texts that OK must refuse, with the box that should get the focus and the text of
// the one warning.
struct RejectCase
{
    const char* name;
    Texts typed;
    int offending; // index into BoxNames
    const char* message;
};

void PrintTo(const RejectCase& c, std::ostream* out) { *out << c.name; }

class RejectTest : public OptionsDialogTest, public testing::WithParamInterface<RejectCase> {};

// The file holds the same four values the dialog opens on. After the refusal, both the globals and
// the file's bytes must be as they were. The window is made active first because
// QApplication::focusWidget() only reports focus inside the active window.
TEST_P(RejectTest, NamesTheFirstBoxOver59AndKeepsEverything)
{
    const RejectCase& c = GetParam();
    test::WriteFile(optionsFile(), "0\r\n1\r\n7\r\n8\r\n");
    auto d = open({0, 1, 7, 8});
    QApplication::setActiveWindow(d.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    setTexts(*d, c.typed);
    clickOK(*d);

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].icon, Desktop::Icon::Warning);
    EXPECT_EQ(desktop.messages[0].title, "Min");
    EXPECT_EQ(desktop.messages[0].text, c.message);
    EXPECT_EQ(QApplication::focusWidget(), box(*d, c.offending));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Current(), (Values{0, 1, 7, 8}));
    EXPECT_EQ(test::ReadFile(optionsFile()), "0\r\n1\r\n7\r\n8\r\n");
}

// A box is compared as a number, so 59.5 and 59.01 are refused, and "60abc" counts as 60. In
// MinutesBeforeSeconds both the start seconds (75) and the length minutes (61) are too large. The
// warning is about minutes and names box 4, so every minutes box is checked before any seconds
// box. Hours of 99 are not refused.
INSTANTIATE_TEST_SUITE_P(
    OptionsDialog, RejectTest,
    testing::Values(RejectCase{"FractionAbove59Minutes", {"0", "59.5", "0", "0", "0", "0"}, 1, "Minutes must less than 60"},
                    RejectCase{"LengthMinutes", {"0", "0", "0", "0", "60abc", "0"}, 4, "Minutes must less than 60"},
                    RejectCase{"MinutesBeforeSeconds", {"99", "0", "75", "0", "61", "0"}, 4, "Minutes must less than 60"},
                    RejectCase{"StartSeconds", {"0", "59", "60", "0", "0", "99"}, 2, "Seconds must less than 60"},
                    RejectCase{"LengthSeconds", {"0", "0", "0", "0", "0", "59.01"}, 5, "Seconds must less than 60"}),
    [](const auto& info) { return std::string(info.param.name); });

// Typed texts on top of stored values, and the four values OK must then leave in the globals and
// in the file.
struct StoreCase
{
    const char* name;
    Values stored;
    Texts typed;
    Values expected;
};

void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.name; }

class StoreTest : public OptionsDialogTest, public testing::WithParamInterface<StoreCase> {};

// A successful OK raises no message, hides the dialog with Accepted, and writes exactly four lines
// when every later option is at its default.
TEST_P(StoreTest, OKStoresWhatTheControlsShowAndSavesIt)
{
    const StoreCase& c = GetParam();
    auto d = open(c.stored);
    setTexts(*d, c.typed);
    clickOK(*d);

    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(Current(), c.expected);
    const Values& e = c.expected;
    EXPECT_EQ(test::ReadFile(optionsFile()), std::to_string(e.soundReminder) + "\r\n" + std::to_string(e.musicCutter)
                                                 + "\r\n" + std::to_string(e.cutStart) + "\r\n"
                                                 + std::to_string(e.cutLength) + "\r\n");
}

// -5 minutes store -300, because only the upper bound is checked. A start and length both zero
// store the cutter as 0, but a start of 60 keeps it on. 0.4 min plus 2.5 s gives 24 s and 2 s. "1
// min" and "2h" count by their leading numbers as 60 and 7200. 600000 h is 2,160,000,000 s, beyond
// 2147483647, and 1e999 h is infinite, so both keep 5 and 6. Stored 9 and 7 show as no choice and
// unticked, so -1 and 0 are stored.
INSTANTIATE_TEST_SUITE_P(
    OptionsDialog, StoreTest,
    testing::Values(
        StoreCase{"CutterOffStoresZeros", {1, 0, 3725, 90}, Zeros, {1, 0, 0, 0}},
        StoreCase{"NegativeMinutesPass", {0, 1, 0, 10}, {"0", "-5", "0", "0", "0", "10"}, {0, 1, -300, 10}},
        StoreCase{"AllZeroUnticksTheCutter", {0, 1, 60, 60}, Zeros, {0, 0, 0, 0}},
        StoreCase{"ALengthOfZeroKeepsTheCutterOn", {0, 1, 0, 0}, {"0", "1", "0", "0", "0", "0"}, {0, 1, 60, 0}},
        // Each box counts with its fraction; only the sum is rounded, halves to even.
        StoreCase{"FractionsCountBeforeRounding", {0, 1, 0, 0}, {"0", "0.4", "0", "0", "0", "2.5"}, {0, 1, 24, 2}},
        StoreCase{"TextThatIsNoNumberCountsAsZero", {0, 1, 0, 0}, {"x", "1 min", "", "2h", "", "-0"}, {0, 1, 60, 7200}},
        // Too large for the value: it keeps what it had, as reading options.ini does.
        StoreCase{"ATimeBeyondItsRangeKeepsTheOldValue", {0, 1, 5, 6}, {"600000", "0", "0", "1e999", "0", "1"}, {0, 1, 5, 6}},
        StoreCase{"ValuesTheControlsCannotTakeStoreWhatTheyShow", {9, 7, 3725, 0}, Zeros, {-1, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The inner scope destroys the first dialog once OK has saved -300. The globals are then zeroed
// and read back from the file, so the second dialog shows what was actually stored: -1 h 55 min 0
// s.
TEST_F(OptionsDialogTest, ANegativeStartIsShownAgainAsNegativeHours)
{
    {
        auto d = open({0, 1, 0, 0});
        setTexts(*d, {"0", "-5", "0", "0", "0", "0"});
        clickOK(*d);
    }
    ASSERT_EQ(CutStartSeconds, -300);
    SetValues({0, 0, 0, 0});
    LoadOptionsFile(dir.path());
    auto d = open(Current());
    EXPECT_EQ(textsOf(*d), (Texts{"-1", "55", "0", "0", "0", "0"}));
}

// Clicks on the cutter (the only way left to it) never reach the greyed state.
TEST_F(OptionsDialogTest, TickingTheCutterNeverGreysIt)
{
    // Stored as 2, the cutter opens greyed. Each click then only toggles between ticked and
    // unticked, and the six boxes follow the tick each time.
    auto d = open({0, 2, 0, 0});
    auto* cutter = control<QCheckBox>(*d, "chkMC");
    for (Qt::CheckState expected : {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked}) {
        cutter->click();
        EXPECT_EQ(cutter->checkState(), expected);
        EXPECT_EQ(boxesEnabled(*d), expected == Qt::Checked);
    }
}

// A check box that stands for one global bool, reached through value, so one test body serves
// every such box.
struct CardBoxCase
{
    const char* name;
    const char* box;
    const char* text;
    bool* value;
    std::string storedOn; // options.ini with the box ticked, every other option at its default
};

void PrintTo(const CardBoxCase& c, std::ostream* out) { *out << c.name; }

class CardBoxTest : public OptionsDialogTest, public testing::WithParamInterface<CardBoxCase> {};

// value is set to true just before opening, so the box must show the stored tick. The accessible
// name holds the whole sentence, and the shown text is that sentence broken at newlines.
TEST_P(CardBoxTest, ShowsItsWholeTextAndStoresItsLine)
{
    const CardBoxCase& c = GetParam();
    *c.value = true;
    auto d = open({0, 0, 0, 0});
    auto* box = control<QCheckBox>(*d, c.box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(box->accessibleName(), c.text);
    EXPECT_EQ(box->text().replace(u'\n', u' '), box->accessibleName());
    // Broken into lines that fit beside the box, and no more lines than the box is high.
    const QStringList lines = box->text().split(u'\n');
    QStyleOptionButton option;
    option.initFrom(box);
    // The width the style leaves for text beside the indicator; every broken line must fit inside
    // it.
    const int room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
    for (const QString& line : lines)
        EXPECT_LE(box->fontMetrics().horizontalAdvance(line), room) << line.toStdString();
    // The line count times the line spacing must fit in the box's height, so no line is cut off at
    // the bottom.
    EXPECT_LE(lines.size() * box->fontMetrics().lineSpacing(), box->height());

    // Unticking and pressing OK clears the global. Every later line is then at its default, so the
    // file drops back to four lines.
    box->click();
    clickOK(*d);
    EXPECT_FALSE(*c.value);
    EXPECT_EQ(test::ReadFile(optionsFile()), "0\r\n0\r\n0\r\n0\r\n") << "off, the file keeps its four lines";

    // The second dialog must open unticked. Ticking it and pressing OK writes storedOn, the
    // shortest file that still carries the tick.
    auto again = open({0, 0, 0, 0});
    EXPECT_FALSE(control<QCheckBox>(*again, c.box)->isChecked());
    control<QCheckBox>(*again, c.box)->click();
    clickOK(*again);
    EXPECT_TRUE(*c.value);
    EXPECT_EQ(test::ReadFile(optionsFile()), c.storedOn);

    // Back keeps what was stored.
    auto third = open({0, 0, 0, 0});
    // Command2 is Back: the untick made here is discarded and the global stays true.
    control<QCheckBox>(*third, c.box)->click();
    QTest::mouseClick(control<QPushButton>(*third, "Command2"), Qt::LeftButton);
    EXPECT_TRUE(*c.value);
}

INSTANTIATE_TEST_SUITE_P(
    OptionsDialog, CardBoxTest,
    testing::Values(CardBoxCase{"SplitWithoutReencoding", "chkCopy",
                                "Split without re-encoding when the file already has the output format", &SplitByCopy,
                                "0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n"},
                    CardBoxCase{"KeepSubFolders", "chkTree",
                                "Keep the sub-folders of an added folder in the output folder", &KeepTree,
                                "0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n1\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Stored values for a tab round: the cutter off, or on with its boxes enabled.
struct TabCase
{
    const char* name;
    Values stored;
};

void PrintTo(const TabCase& c, std::ostream* out) { *out << c.name; }

class TabTest : public OptionsDialogTest, public testing::WithParamInterface<TabCase>
{
};

// Tab and Shift+Tab go round the controls that can be seen, top to bottom, and never land
// on the cutter beyond the client area, whether its boxes are on or off.
TEST_P(TabTest, VisitsOnlyWhatCanBeSeen)
{
    // The dialog must be active for keyboard focus to move. It opens with focus on cmbSR, the
    // first stop of the round.
    auto d = open(GetParam().stored);
    QApplication::setActiveWindow(d.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    ASSERT_EQ(QApplication::focusWidget(), control<QWidget>(*d, "cmbSR"));

    // Eleven Tabs from cmbSR come back to cmbSR, so the chain holds exactly these widgets. Neither
    // chkMC nor any time box is among them, even in the CutterOn case, where the boxes are
    // enabled.
    const std::vector<std::string> round{"chkCopy",     "chkTree", "cmbAtOnce",   "spnPause", "spnLevel", "spnMinPiece",
                                         "txtName",     "cmbExisting", "Command1", "Command2", "cmbSR"};
    std::vector<std::string> forward, backward;
    for (std::size_t i = 0; i < round.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward.push_back(QApplication::focusWidget()->objectName().toStdString());
        // Each widget that gets the focus must lie inside the client rectangle, not just be absent
        // from the expected list.
        EXPECT_TRUE(d->rect().contains(QApplication::focusWidget()->geometry())) << forward.back();
    }
    // Shift+Tab from cmbSR must walk the same round in reverse and end back on cmbSR.
    for (std::size_t i = 0; i < round.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        backward.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(forward, round);
    EXPECT_EQ(backward, (std::vector<std::string>{"Command2", "Command1", "cmbExisting", "txtName", "spnMinPiece", "spnLevel",
                                                  "spnPause", "cmbAtOnce", "chkTree", "chkCopy", "cmbSR"}));

    // The check boxes on the way take the space bar.
    for (const char* box : {"chkCopy", "chkTree"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(control<QCheckBox>(*d, box)->isChecked()) << box;
    }
}

// The round must be the same whether the hidden time boxes are enabled or not.
INSTANTIATE_TEST_SUITE_P(OptionsDialog, TabTest,
                         testing::Values(TabCase{"CutterOff", {0, 0, 0, 0}}, TabCase{"CutterOn", {0, 1, 65, 30}}),
                         [](const auto& info) { return std::string(info.param.name); });

// One choice per logical core; the choice is line 5, and at 1 the file keeps four lines.
TEST_F(OptionsDialogTest, ConversionsAtOnceOffersOnePerCoreAndStoresLineFive)
{
    // Stored as 2, the list shows min(2, cores), so a single-core machine shows 1.
    ConversionsAtOnce = 2;
    auto d = open({0, 0, 0, 0});
    auto* atOnce = control<QComboBox>(*d, "cmbAtOnce");
    ASSERT_EQ(atOnce->count(), LogicalCores());
    EXPECT_EQ(atOnce->itemText(0), "1");
    EXPECT_EQ(atOnce->itemText(atOnce->count() - 1), QString::number(LogicalCores()));
    EXPECT_EQ(atOnce->currentText(), QString::number(std::min(2, LogicalCores())));
    EXPECT_EQ(control<QLabel>(*d, "Label11")->text(), "Conversions at once:");
    EXPECT_EQ(control<QLabel>(*d, "Label11")->buddy(), atOnce);

    atOnce->setCurrentIndex(0);
    clickOK(*d);
    EXPECT_EQ(ConversionsAtOnce, 1);
    EXPECT_EQ(test::ReadFile(optionsFile()), "0\r\n0\r\n0\r\n0\r\n");

    auto again = open({0, 0, 0, 0});
    control<QComboBox>(*again, "cmbAtOnce")->setCurrentIndex(LogicalCores() - 1);
    clickOK(*again);
    EXPECT_EQ(ConversionsAtOnce, LogicalCores());
    if (LogicalCores() > 1) {
        EXPECT_EQ(test::ReadFile(optionsFile()),
                  "0\r\n0\r\n0\r\n0\r\n" + std::to_string(LogicalCores()) + "\r\n0\r\n");
    }

    // A stored number beyond the cores (a file from a larger machine) shows as the most.
    ConversionsAtOnce = LogicalCores() + 6;
    // A count of cores + 6 selects the last index instead of leaving the list without a choice.
    auto third = open({0, 0, 0, 0});
    EXPECT_EQ(control<QComboBox>(*third, "cmbAtOnce")->currentIndex(), LogicalCores() - 1);
}

// The pause spin box shows seconds, so 750 ms appears as 0.75. The level and the shortest piece
// show their defaults, -40 and 10.
TEST_F(OptionsDialogTest, ThePauseSettingsShowTheStoredValuesAndOKStoresLinesEightToTen)
{
    PauseMilliseconds = 750;
    auto d = open({0, 0, 0, 0});
    auto* pause = control<QDoubleSpinBox>(*d, "spnPause");
    EXPECT_DOUBLE_EQ(pause->value(), 0.75);
    EXPECT_EQ(control<QSpinBox>(*d, "spnLevel")->value(), -40);
    EXPECT_EQ(control<QSpinBox>(*d, "spnMinPiece")->value(), 10);

    pause->setValue(2);
    control<QSpinBox>(*d, "spnLevel")->setValue(-50);
    control<QSpinBox>(*d, "spnMinPiece")->setValue(30);
    clickOK(*d);
    EXPECT_EQ(test::ReadFile(optionsFile()), "0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n2000\r\n-50\r\n30\r\n");

    // Back keeps what was stored.
    auto again = open({0, 0, 0, 0});
    // Back after changing the level leaves the -50 that the previous OK stored.
    control<QSpinBox>(*again, "spnLevel")->setValue(-60);
    control<QPushButton>(*again, "Command2")->click();
    EXPECT_EQ(PauseLevelDb, -50);
}

// The three ways out of the dialog that do not confirm: the Back button, the Back image and the
// window's close box.
enum class Leave { Back, BackImage, CloseBox };

void PrintTo(Leave leave, std::ostream* out)
{
    *out << (leave == Leave::Back ? "Back" : leave == Leave::BackImage ? "BackImage" : "CloseBox");
}

class LeaveTest : public OptionsDialogTest, public testing::WithParamInterface<Leave> {};

// The file says 7.5 where the globals hold 8, the value a load would round it to. Any save would
// write "8", so unchanged bytes show that nothing was saved. Every kind of control is changed
// before leaving, so the check covers the list, the cutter and the boxes.
TEST_P(LeaveTest, StoresNothing)
{
    const std::string handEdited = "0\r\n1\r\n7.5\r\n8\r\n";
    test::WriteFile(optionsFile(), handEdited);
    auto d = open({0, 1, 8, 8});
    control<QComboBox>(*d, "cmbSR")->setCurrentIndex(1);
    control<QCheckBox>(*d, "chkMC")->setCheckState(Qt::Unchecked);
    setTexts(*d, {"1", "2", "3", "4", "5", "6"});
    switch (GetParam()) {
    case Leave::Back: QTest::mouseClick(control<QPushButton>(*d, "Command2"), Qt::LeftButton); break;
    case Leave::BackImage: QTest::mouseClick(control<HotImage>(*d, "imgBack"), Qt::LeftButton); break;
    // close() goes through the close event, as the title-bar close box does, rather than calling
    // reject() directly.
    case Leave::CloseBox: d->close(); break;
    }
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(Current(), (Values{0, 1, 8, 8}));
    EXPECT_EQ(test::ReadFile(optionsFile()), handEdited);
}

INSTANTIATE_TEST_SUITE_P(OptionsDialog, LeaveTest, testing::Values(Leave::Back, Leave::BackImage, Leave::CloseBox),
                         [](const auto& info) { return testing::PrintToString(info.param); });

// Typing 9 start seconds and clicking imgOK must store {1, 1, 9, 0}, the same result as Command1.
TEST_F(OptionsDialogTest, TheOKImageConfirmsLikeTheButton)
{
    auto d = open({1, 1, 0, 0});
    setTexts(*d, {"0", "0", "9", "0", "0", "0"});
    QTest::mouseClick(control<HotImage>(*d, "imgOK"), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Current(), (Values{1, 1, 9, 0}));
}

// The point (210, 108) is a spot where the dialog's background, not a control, gets the mouse.
TEST_F(OptionsDialogTest, TheBackgroundDragsTheDialogAndPutsTheImagesToRest)
{
    auto d = open({0, 0, 0, 0});
    auto* okImage = control<HotImage>(*d, "imgOK");
    const QPoint bare(210, 108);
    const QPoint before = d->pos();

    // A plain move over the background puts a lit image back to rest. It does not move the dialog.
    okImage->light();
    QTest::mouseMove(d->windowHandle(), bare);
    EXPECT_FALSE(okImage->isLit());
    EXPECT_EQ(d->pos(), before) << "a move without a button must not drag";

    // With the button held, the dialog follows the mouse by the same offset, (-40, -25). The image
    // lit during the drag stays lit until the release ends the drag.
    QTest::mousePress(d->windowHandle(), Qt::LeftButton, {}, bare);
    okImage->light();
    QTest::mouseMove(d->windowHandle(), bare + QPoint(-40, -25));
    EXPECT_EQ(d->pos(), before + QPoint(-40, -25));
    EXPECT_TRUE(okImage->isLit()) << "the rest comes when the drag ends";
    QTest::mouseRelease(d->windowHandle(), Qt::LeftButton, {}, bare + QPoint(-40, -25));
    EXPECT_FALSE(okImage->isLit());
}

// The main-window fixture supplies start(), click(), the settings folder and its own scripted
// desktop. Only the four values need putting back, because the other options are not touched here.
class SettingImageTest : public testing::Test, public test::MainWindowFixture
{
protected:
    void TearDown() override { SetValues({0, 0, 0, 0}); }
};

// The file stores a reminder of 1, the cutter on, and a start of 3725 s, so the dialog should show
// "OFF" and 2 minutes.
TEST_F(SettingImageTest, OpensTheDialogModallyOnTheStoredOptions)
{
    test::WriteFile(settings + "/options.ini", "1\r\n1\r\n3725\r\n0\r\n");
    auto w = start();

    // The Setting image runs the dialog's own modal loop; this action, run from inside that
    // loop once the dialog is up, looks at it and confirms it.
    bool seen = false;
    // A zero-interval timer fires each time the event loop runs, including inside the dialog's own
    // modal loop. That is the only place the dialog can be seen and closed while the Setting
    // image's exec() is still running.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = w->findChild<frmOptions*>();
        // Until the dialog exists and is shown, the tick just returns, and the timer fires again
        // on the next pass.
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        seen = true;
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), dialog);
        EXPECT_EQ(dialog->findChild<QComboBox*>("cmbSR")->currentText(), "OFF");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtFromM")->text(), "2");
        dialog->findChild<QComboBox*>("cmbSR")->setCurrentIndex(0);
        QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    });
    poll.start(0);
    // Toolbar[2] is where the Setting image sits. click() returns only after the modal loop has
    // ended, so everything after it sees the closed dialog.
    click(*w, layout::Toolbar[2].center());
    // Stops the timer even if the dialog was never seen, so it cannot fire during later tests.
    poll.stop();

    EXPECT_TRUE(seen);
    // No frmOptions child is left on the main window once the dialog has closed.
    EXPECT_EQ(w->findChild<frmOptions*>(), nullptr) << "the dialog lives for one opening";
    EXPECT_EQ(test::ReadFile(settings + "/options.ini"), "0\r\n1\r\n3725\r\n0\r\n");
    EXPECT_TRUE(desktop.messages.empty());
}

// A template that cannot name a piece is refused before anything is stored; a good one and
// the existing-outputs choice become lines 11 and 12.
TEST_F(OptionsDialogTest, PieceNamesAreCheckedThenStoredAsLinesElevenAndTwelve)
{
    // A new dialog shows an empty template with a placeholder, and the first existing-outputs
    // choice, Overwrite.
    auto d = open({0, 0, 0, 0});
    auto* name = control<QLineEdit>(*d, "txtName");
    auto* existing = control<QComboBox>(*d, "cmbExisting");
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(name->placeholderText(), "{base}{n:05}");
    EXPECT_EQ(existing->currentIndex(), 0);

    // "{titel}" is not a field the template knows. The warning names it, the dialog stays open,
    // the existing-outputs choice is not stored, and no options.ini is created in the fresh
    // folder.
    name->setText("{k} - {titel}");
    existing->setCurrentIndex(2);
    clickOK(*d);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].text.contains("{titel}")) << desktop.messages[0].text.toStdString();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(ExistingOutputsChoice, ExistingOverwrite);
    EXPECT_FALSE(fs::exists(optionsFile()));

    name->setText("{k:02}, {title}");
    clickOK(*d);
    EXPECT_EQ(NameTemplate, "{k:02}, {title}");
    EXPECT_EQ(ExistingOutputsChoice, ExistingKeepBoth);
    EXPECT_EQ(test::ReadFile(optionsFile()),
              "0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n2000\r\n-40\r\n10\r\n2\r\n\"{k:02}, {title}\"\r\n");
    // A new dialog reads the stored template and choice back into its controls.
    auto again = open({0, 0, 0, 0});
    EXPECT_EQ(control<QLineEdit>(*again, "txtName")->text(), "{k:02}, {title}");
    EXPECT_EQ(control<QComboBox>(*again, "cmbExisting")->currentIndex(), 2);
}

} // namespace
} // namespace brisquel
