// The window's report of a batch: what it says of the files written, and, when its folder
// cannot take it, the end text says so and its link never opens an older batch's report.
#include "main_window_fixture.h"
#include "scratch_mount.h"

#include "ui/main_window_layout.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace brisquel {
namespace {

namespace fs = std::filesystem;
using test::MainWindowFixture;

class ReportFolderTest : public testing::Test, public MainWindowFixture
{
protected:
    // After the fixture's folders, so it is unmounted before they are removed.
    std::unique_ptr<test::ScratchMount> mount;
};

// OGG at a bitrate it ignores, and a split length that is not a number: the report gives
// what the rules make of both and what the piece really holds.
TEST_F(ReportFolderTest, TheReportSaysWhatTheBatchWrote)
{
    const std::string tone = makeTone(2);
    auto w = start(test::BinFolder());
    control<QComboBox>(*w, "cmbOF")->setCurrentIndex(2);
    control<QComboBox>(*w, "cmbBR")->setCurrentText(QStringLiteral("64"));
    control<QLineEdit>(*w, "txtSplit")->setText(QStringLiteral("abc"));
    addFile(*w, tone);
    click(*w, layout::Convert.center());
    for (int i = 0; i < 3000 && desktop.openedUrls.empty(); ++i)
        QTest::qWait(100);
    ASSERT_EQ(control<QLabel>(*w, "lblPB")->text(), "Done.");

    const std::string report = test::ReadFile(reports + "/last-batch.txt");
    EXPECT_NE(report.find("\nFormat:   OGG\nSplit:    not split\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\nconverted   tone.wav -> 1 segment: tone00000.ogg\n"
                          "written     tone.wav: OGG, vorbis quality 3, 44100 Hz, 2 channels\n"),
              std::string::npos)
        << report;
    EXPECT_TRUE(fs::exists(output + "/tone00000.ogg"));
}

TEST_F(ReportFolderTest, AReadOnlyStateFolderIsToldAndItsOldReportNeverOpened)
{
    fs::create_directories(reports);
    mount = std::make_unique<test::ScratchMount>(reports, "64k", false);
    if (!mount->mounted())
        GTEST_SKIP() << mount->failure();
    const std::string report = reports + "/last-batch.txt";
    ASSERT_TRUE(test::WriteFile(report, "an older batch\n"));
    ASSERT_TRUE(mount->makeReadOnly());

    const std::string tone = makeTone(2);
    auto w = start(test::BinFolder());
    addFile(*w, tone);
    click(*w, layout::Convert.center());
    // The batch's last step opens the output folder.
    for (int i = 0; i < 3000 && desktop.openedUrls.empty(); ++i)
        QTest::qWait(100);
    ASSERT_EQ(desktop.openedUrls.size(), 1u);
    EXPECT_EQ(control<QLabel>(*w, "lblPB")->text(), "Done.");

    auto* status = control<QLabel>(*w, "lblStatus");
    EXPECT_TRUE(status->text().startsWith("1 converted in ")) << status->text().toStdString();
    EXPECT_TRUE(status->text().endsWith(QStringLiteral(" \u00b7 no report written"))) << status->text().toStdString();
    EXPECT_EQ(status->textFormat(), Qt::PlainText);
    EXPECT_EQ(status->toolTip().toStdString(),
              "The report could not be written to " + report + ": Read-only file system");
    emit status->linkActivated(QStringLiteral("report"));
    EXPECT_EQ(desktop.openedUrls.size(), 1u) << "no report is opened";
    EXPECT_EQ(test::ReadFile(report), "an older batch\n");
}

} // namespace
} // namespace brisquel
