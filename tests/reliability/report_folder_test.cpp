// The window's report of a batch when its folder cannot take it: the end text says so, and
// its link never opens an older batch's report.
#include "main_window_fixture.h"
#include "scratch_mount.h"

#include "ui/main_window_layout.h"

#include <QLabel>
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

TEST_F(ReportFolderTest, AReadOnlyStateFolderIsToldAndItsOldReportNeverOpened)
{
    fs::create_directories(reports);
    mount = std::make_unique<test::ScratchMount>(reports, "64k", false);
    if (!mount->mounted())
        GTEST_SKIP() << mount->failure();
    const std::string report = reports + "/last-batch.txt";
    ASSERT_TRUE(test::writeFile(report, "an older batch\n"));
    ASSERT_TRUE(mount->makeReadOnly());

    const std::string tone = makeTone(2);
    auto w = start(test::binFolder());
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
    EXPECT_EQ(test::readFile(report), "an older batch\n");
}

} // namespace
} // namespace brisquel
