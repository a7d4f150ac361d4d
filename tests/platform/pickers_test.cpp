// The pickers against the scripted desktop: what each hands to the dialog and what it makes
// of the answer.
#include "platform/qt_file_filters.h"
#include "scripted_desktop.h"
#include "ui/common_dlgs_w.h"
#include "ui/open_file_dialog.h"
#include "ui/pick_folder.h"
#include "test_support.h"

#include <QGuiApplication>
#include <QPalette>

#include <filesystem>
#include <gtest/gtest.h>

namespace brisquel {
namespace {

struct FilterCase
{
    const char* filter;
    QStringList expected;
};

// Quotes the filter so that an empty one still shows in gtest's output.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << '"' << c.filter << '"'; }

class FilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, BecomesQtFilterList)
{
    // Each description|pattern pair becomes "description (patterns)". A space is put before the
    // parenthesis, a pattern of *.* becomes *, patterns split by ; are joined with spaces, and an
    // empty filter gives no entries.
    EXPECT_EQ(QtFileFilters(QString::fromLatin1(GetParam().filter)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Filters, FilterTest, testing::Values(
    FilterCase{"All files (*.*)|*.*", {"All files (*)"}},
    FilterCase{"MP3 Audio(*.mp3)|*.mp3|WAVE Files(*.wav)|*.wav", {"MP3 Audio (*.mp3)", "WAVE Files (*.wav)"}},
    FilterCase{"Sound|*.mp3;*.wav", {"Sound (*.mp3 *.wav)"}},
    FilterCase{"*.*|*.*", {"*.* (*)"}},
    FilterCase{"", {}}));

class CommonDlgsWTest : public testing::Test
{
protected:
    test::ScriptedDesktop desktop;
    // Built on the scripted desktop, which records each request and hands out queued answers in
    // order.
    CommonDlgsW dialog{desktop};
};

TEST_F(CommonDlgsWTest, OpenHandsOverTheFieldsAndCollectsTheChoice)
{
    dialog.Filter = QStringLiteral("MP3 Audio(*.mp3)|*.mp3|All(*.*)|*.*");
    // FilterIndex counts from 1 and the request from 0, so 2 reaches the desktop as 1.
    dialog.FilterIndex = 2;
    dialog.DialogTitle = QStringLiteral("Open Files");
    dialog.InitDir = QStringLiteral("/music");
    desktop.fileAnswers.push_back(QStringList{"/music/a b.mp3"});

    ASSERT_TRUE(dialog.ShowOpen(nullptr));
    const Desktop::FileRequest& asked = desktop.fileRequests.at(0);
    EXPECT_EQ(asked.title, "Open Files");
    EXPECT_EQ(asked.folder, "/music");
    EXPECT_EQ(asked.filters, (QStringList{"MP3 Audio (*.mp3)", "All (*)"}));
    EXPECT_EQ(asked.filterIndex, 1);
    EXPECT_FALSE(asked.multiple);
    EXPECT_EQ(dialog.FileName, "/music/a b.mp3");
    EXPECT_EQ(dialog.FileTitle, "a b.mp3");
    // FileTitle and Title both get the chosen name without its folder, and Flags is left at 0.
    EXPECT_EQ(dialog.Title, "a b.mp3");
    EXPECT_EQ(dialog.Flags, 0);
}

TEST_F(CommonDlgsWTest, CancelAfterAChoiceLeavesTheFields)
{
    desktop.fileAnswers.push_back(QStringList{"/x/first.wav"});
    ASSERT_TRUE(dialog.ShowOpen(nullptr));
    // std::nullopt is how the scripted desktop answers a cancel.
    desktop.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(dialog.ShowSave(nullptr));
    EXPECT_EQ(dialog.FileName, "/x/first.wav");
    EXPECT_EQ(dialog.FileTitle, "first.wav");
}

TEST_F(CommonDlgsWTest, MultipleChoiceKeepsTheRawBufferAndNoValidationNoTitle)
{
    dialog.Flags = CommonDlgsW::AllowMultiSelect;
    desktop.fileAnswers.push_back(QStringList{"/d/one.mp3", "/d/two.mp3"});
    ASSERT_TRUE(dialog.ShowOpen(nullptr));
    EXPECT_TRUE(desktop.fileRequests.back().multiple);
    // FileName holds the folder, then each name, each ended by a NUL, then one more NUL at the
    // end.
    EXPECT_EQ(dialog.FileName, QStringLiteral("/d") + QChar(0) + "one.mp3" + QChar(0) + "two.mp3" + QChar(0) + QChar(0));
    EXPECT_TRUE(dialog.FileTitle.isEmpty());

    // With NoValidate alone, FileName is the plain path, but Title keeps what it held before.
    dialog.Flags = CommonDlgsW::NoValidate;
    dialog.Title = QStringLiteral("before");
    desktop.fileAnswers.push_back(QStringList{"/d/three.mp3"});
    ASSERT_TRUE(dialog.ShowOpen(nullptr));
    EXPECT_EQ(dialog.FileName, "/d/three.mp3");
    EXPECT_TRUE(dialog.FileTitle.isEmpty());
    EXPECT_EQ(dialog.Title, "before");
}

TEST_F(CommonDlgsWTest, APathBeyondTheNameBufferIsRefused)
{
    // The path is 305 characters with the slash and extension, more than the name buffer takes.
    const QString longPath = QStringLiteral("/") + QString(300, QLatin1Char('a')) + QStringLiteral(".mp3");
    desktop.fileAnswers.push_back(QStringList{longPath});
    EXPECT_FALSE(dialog.ShowOpen(nullptr));
    EXPECT_TRUE(dialog.FileName.isEmpty());
}

TEST_F(CommonDlgsWTest, ColourStartsGreyTakesSystemColoursAndKeepsCustomOnes)
{
    // 12632256 is 0xC0C0C0, with equal parts in each channel, so it is grey in any byte order.
    EXPECT_EQ(dialog.Color(), 12632256);
    // 0x80000005 asks for a system colour, here the palette's Base, packed with red in the low
    // byte.
    dialog.setColor(static_cast<std::int32_t>(0x80000005));
    const QColor window = QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
    EXPECT_EQ(dialog.Color(), window.red() | (window.green() << 8) | (window.blue() << 16));
    dialog.setColor(0x0000FF);
    EXPECT_EQ(dialog.Color(), 0x0000FF);

    desktop.customColorToDefine = QColor(1, 2, 3);
    desktop.colorAnswers.push_back(std::nullopt);
    EXPECT_FALSE(dialog.ShowColor(nullptr));
    // The dialog opens on the current colour, which in that packing is pure red, and the cancel
    // leaves it unchanged.
    EXPECT_EQ(desktop.colorRequests.back(), QColor(255, 0, 0));
    EXPECT_EQ(dialog.Color(), 0x0000FF);

    desktop.colorAnswers.push_back(QColor(0x10, 0x20, 0x30));
    ASSERT_TRUE(dialog.ShowColor(nullptr));
    // Red 0x10, green 0x20 and blue 0x30 come back as 0x302010.
    EXPECT_EQ(dialog.Color(), 0x302010);
}

TEST(PickFolderTest, NarrowsTheChoiceAndReportsACancel)
{
    test::ScriptedDesktop desktop;
    // Answers are handed out one per PickFolder call. The third holds U+FFFD, which the narrowed
    // result shows as ?.
    desktop.folderAnswers = {QStringLiteral("/"), QStringLiteral("/data/caf\u00e9"), QStringLiteral("/data/x\ufffdy"),
                             std::nullopt};
    EXPECT_EQ(PickFolder(desktop, nullptr), "/");
    EXPECT_EQ(PickFolder(desktop, nullptr), "/data/caf\xc3\xa9");
    EXPECT_EQ(PickFolder(desktop, nullptr), "/data/x?y");
    EXPECT_EQ(PickFolder(desktop, nullptr), std::nullopt);
}

TEST(OpenFileDialogTest, StartsInTheProgramFolderUnlessTheFolderExists)
{
    test::TempDir dir;
    test::ScriptedDesktop desktop;
    const std::string program = dir.path();
    std::filesystem::create_directory(dir / "music");
    desktop.fileAnswers = {QStringList{"/a/picked.mp3"}, std::nullopt, std::nullopt};

    // A folder of only spaces starts the dialog in the program folder.
    EXPECT_EQ(OpenFileDialog(desktop, nullptr, program, "Open Files", "  ", "*.*|*.*", 2097160), "/a/picked.mp3");
    // A missing folder also falls back to the program folder, and a cancel gives an empty string.
    EXPECT_EQ(OpenFileDialog(desktop, nullptr, program, "Open Files", dir / "missing"), "");
    EXPECT_EQ(OpenFileDialog(desktop, nullptr, program, "Open Files", dir / "music"), "");

    ASSERT_EQ(desktop.fileRequests.size(), 3u);
    EXPECT_EQ(desktop.fileRequests[0].folder.toStdString(), program);
    EXPECT_EQ(desktop.fileRequests[0].title, "Open Files");
    EXPECT_EQ(desktop.fileRequests[1].folder.toStdString(), program);
    EXPECT_EQ(desktop.fileRequests[1].filters, QStringList{"*.* (*)"});
    // An existing folder is handed on with a trailing slash added.
    EXPECT_EQ(desktop.fileRequests[2].folder.toStdString(), dir / "music/");
}

} // namespace
} // namespace brisquel
