// Whole batches through the window with the real converter: what the user clicks, sees and
// finds in the output folder, and closing the window while a converter runs.
#include "main_window_fixture.h"

#include "settings/option_values.h"
#include "ui/hot_image.h"
#include "ui/main_window_layout.h"
#include "ui/help_page.h"

#include <QApplication>

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace brisquel {
namespace {

namespace fs = std::filesystem;
using test::MainWindowFixture;

// Adds two queries over the window and the output folder to the shared window fixture.
class BatchWindowTest : public testing::Test, public MainWindowFixture
{
protected:
    // True when any of the seven toolbar images imgToolbar0 to imgToolbar6 is enabled, so "locked"
    // means that all seven are disabled.
    static bool toolbarEnabled(frmMain& w)
    {
        bool any = false;
        for (int i = 0; i < 7; ++i)
            any = any || control<QWidget>(w, QStringLiteral("imgToolbar%1").arg(i).toLatin1())->isEnabled();
        return any;
    }

    // Sorted, so that comparisons do not depend on directory order; a missing folder makes
    // directory_iterator throw.
    static std::vector<std::string> filesIn(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(BatchWindowTest, StartNowConvertsTheQueueIntoSegments)
{
    const std::string tone = makeTone(65);
    auto w = start(test::BinFolder());
    // 12000 Hz: the rate that the encoders accept in place of 12050.
    control<QComboBox>(*w, "cmbR")->setCurrentIndex(6);
    addFile(*w, tone);
    ASSERT_EQ(control<QTreeWidget>(*w, "LV")->topLevelItemCount(), 1);

    QStringList captions;
    bool lockedWhileRunning = true;
    // Every caption is kept; each one except the final "Done." must find the toolbar locked and
    // the start image offering STOP.
    QObject::connect(w.get(), &frmMain::progressCaptionChanged, [&](const QString& caption) {
        captions << caption;
        if (caption != "Done.")
            lockedWhileRunning = lockedWhileRunning && !toolbarEnabled(*w)
                              && control<QWidget>(*w, "imgConvert")->toolTip() == "Stop the conversion (Esc)";
    });
    // Checked straight after the click, before any wait, so the lock has to come with the click
    // itself.
    click(*w, layout::Convert.center());
    EXPECT_FALSE(toolbarEnabled(*w)) << "the toolbar is locked from the click on";

    // The batch runs inside Timer1's tick; waiting ends when its last step opened the folder.
    for (int i = 0; i < 3000 && desktop.openedUrls.empty(); ++i)
        QTest::qWait(100);

    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.front(), "Preparing Files...");
    EXPECT_EQ(captions.back(), "Done.");
    // A bare percentage, such as "49.7%" or "8%".
    const QRegularExpression percentage(QStringLiteral("^\\d+(\\.\\d+)?%$"));
    EXPECT_TRUE(std::any_of(captions.begin(), captions.end(), [&](const QString& c) { return percentage.match(c).hasMatch(); }))
        << captions.join(" | ").toStdString();
    EXPECT_TRUE(lockedWhileRunning) << "the toolbar is locked and the start image offers STOP";
    // After the end, the start image no longer offers STOP.
    EXPECT_NE(control<QWidget>(*w, "imgConvert")->accessibleName(), "Stop conversion");
    EXPECT_TRUE(toolbarEnabled(*w));
    // The bar is back to zero width, and the queue is empty.
    EXPECT_EQ(w->progressWidth(), 0);
    EXPECT_EQ(control<QWidget>(*w, "imgPB")->width(), 0);
    EXPECT_EQ(control<QTreeWidget>(*w, "LV")->topLevelItemCount(), 0);
    EXPECT_EQ(filesIn(output), (std::vector<std::string>{"tone00000.mp3", "tone00001.mp3", "tone00002.mp3"}));
    ASSERT_EQ(desktop.openedUrls.size(), 1u);
    EXPECT_EQ(desktop.openedUrls[0], QUrl::fromLocalFile(QString::fromStdString(output)));
    // The end sound is the sound.wav of the program folder passed to start.
    EXPECT_EQ(desktop.sounds, std::vector<QString>{QString::fromStdString(test::BinFolder() + "/sound.wav")});
    EXPECT_TRUE(control<QWidget>(*w, "picDrag")->isVisible());
}

// The option as options.ini stores it reaches the batch: an MP3 is cut at its own rate,
// whatever rate the panel asks a conversion for.
TEST_F(BatchWindowTest, SplittingWithoutReencodingIsTakenFromTheOptions)
{
    const std::string tone = makeTone(9, "tone.mp3");
    // Written before start, so that the window reads these options when it starts.
    test::WriteFile(settings + "/options.ini", "1\r\n0\r\n0\r\n0\r\n1\r\n1\r\n");
    auto w = start(test::BinFolder());
    control<QComboBox>(*w, "cmbR")->setCurrentIndex(6);
    control<QLineEdit>(*w, "txtSplit")->setText(QStringLiteral("4"));
    addFile(*w, tone);
    click(*w, layout::Convert.center());
    for (int i = 0; i < 3000 && desktop.openedUrls.empty(); ++i)
        QTest::qWait(100);
    // A global that the loaded options can change; setting it to false keeps it from carrying into
    // later tests in this process.
    SplitByCopy = false;

    // 4 s, and 5 s: copied, the last second would play for less than a second.
    EXPECT_EQ(filesIn(output), (std::vector<std::string>{"tone00000.mp3", "tone00001.mp3"}));
    // Given only "-i", the converter prints the file's stream description to its error output;
    // 44100 Hz shows that the piece kept the MP3's own rate even though cmbR asked for another.
    QProcess probe;
    probe.start(QString::fromStdString(test::BinFolder() + "/data/conv.exe"),
                {"-i", QString::fromStdString(output + "/tone00000.mp3")});
    ASSERT_TRUE(probe.waitForFinished(60000));
    const QString description = QString::fromLocal8Bit(probe.readAllStandardError());
    EXPECT_TRUE(description.contains("Audio: mp3, 44100 Hz")) << description.toStdString();
}

// Keeping an added folder's tree: the same name in two sub-folders converts into a folder
// of each below the output folder, and the report names each piece where it lies. With the
// option off, both land in the output folder itself, under names of their own.
TEST_F(BatchWindowTest, AnAddedFolderKeepsItsSubFoldersWhileTheOptionIsOn)
{
    // Two sub-folders, each holding a file named x.wav, so the output names would clash without
    // the tree.
    for (const char* name : {"a", "b"}) {
        fs::create_directories(dir / (std::string("in/") + name));
        makeTone(3, std::string("in/") + name + "/x.wav");
    }
    test::WriteFile(settings + "/options.ini", "1\r\n0\r\n0\r\n0\r\n1\r\n0\r\n1\r\n");
    auto w = start(test::BinFolder());
    // Each run answers the folder dialog opened by toolbar image 6 with in/, expects both files
    // queued, starts, and waits for the output folder to open.
    const auto convertFolder = [&] {
        // Cleared so that the wait ends only when this run opens the output folder.
        desktop.openedUrls.clear();
        desktop.folderAnswers.push_back(QString::fromStdString(dir / "in"));
        click(*w, layout::Toolbar[6].center());
        EXPECT_EQ(w->queueCount(), 2);
        click(*w, layout::Convert.center());
        for (int i = 0; i < 3000 && desktop.openedUrls.empty(); ++i)
            QTest::qWait(100);
    };

    convertFolder();
    EXPECT_EQ(filesIn(output), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(filesIn(output + "/a"), std::vector<std::string>{"x00000.mp3"});
    EXPECT_EQ(filesIn(output + "/b"), std::vector<std::string>{"x00000.mp3"});
    const std::string report = test::ReadFile(reports + "/last-batch.txt");
    for (const char* line : {"x.wav -> 1 segment: a/x00000.mp3\n", "x.wav -> 1 segment: b/x00000.mp3\n"})
        EXPECT_NE(report.find(line), std::string::npos) << report;

    // A global switch; with it off, the second run must flatten.
    KeepTree = false;
    // Emptied, so that only the flat run's files are counted.
    fs::remove_all(output);
    convertFolder();
    const std::vector<std::string> flat = filesIn(output);
    // Two distinct names, both plain files, prove the clash was resolved and no folder was made.
    EXPECT_EQ(flat.size(), 2u);
    EXPECT_TRUE(std::all_of(flat.begin(), flat.end(), [&](const std::string& name) {
        return name.starts_with("x") && name.ends_with(".mp3") && fs::is_regular_file(output + "/" + name);
    })) << testing::PrintToString(flat);
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(BatchWindowTest, ADropDuringABatchJoinsItWhileOnlyTheToolbarIgnoresClicks)
{
    const std::string first = makeTone(3, "first.wav");
    const std::string second = makeTone(3, "second.wav");
    // Made beforehand, so that filesIn can read it and Browse has a real folder to offer.
    std::filesystem::create_directories(output);
    auto w = start(test::BinFolder());
    addFile(*w, first);

    // Everything is tried once, while the batch prepares its first file.
    bool tried = false;
    bool dimmed = false;
    int rowsAfterDrop = 0;
    QObject::connect(w.get(), &frmMain::progressCaptionChanged, [&](const QString& caption) {
        if (caption != "Preparing Files..." || tried)
            return;
        tried = true;
        // The toolbar label carries a pixmap only while it is disabled; a null pixmap afterwards
        // means it is drawn normally again.
        dimmed = !control<QLabel>(*w, "imgToolbar0")->pixmap().isNull();
        overlayDrop(*w, *filesData({second}));
        rowsAfterDrop = control<QTreeWidget>(*w, "LV")->topLevelItemCount();
        // A dialog answer that is still unused at the end shows which dialogs were never opened
        // during the batch.
        desktop.fileAnswers.push_back(QStringList{QString::fromStdString(first)});
        desktop.folderAnswers.push_back(QString::fromStdString(output));
        // Every toolbar image but 5, and each must ignore the click while the batch runs.
        for (int i : {0, 6, 1, 2, 3, 4})
            click(*w, layout::Toolbar[i].center());
        click(*w, layout::Browse.center());
        click(*w, control<QWidget>(*w, "lblWeb")->geometry().center());
    });
    click(*w, layout::Convert.center());
    // The wait is on the queue, not on an opened URL, because the lblWeb click opens one during
    // the batch.
    for (int i = 0; i < 3000 && w->queueCount() > 0; ++i)
        QTest::qWait(100);

    ASSERT_TRUE(tried);
    EXPECT_TRUE(dimmed) << "the disabled toolbar is drawn dimmed";
    EXPECT_TRUE(control<QLabel>(*w, "imgToolbar0")->pixmap().isNull()) << "and whole again afterwards";
    EXPECT_EQ(rowsAfterDrop, 2) << "the drop queued behind the running file";
    EXPECT_EQ(filesIn(output), (std::vector<std::string>{"first00000.mp3", "second00000.mp3"}));
    EXPECT_EQ(desktop.fileAnswers.size(), 1u) << "Add File ran during the batch";
    EXPECT_TRUE(desktop.folderAnswers.empty()) << "Browse is still open to the user";
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the Remove popup opened during the batch";
    ASSERT_GE(desktop.openedUrls.size(), 1u);
    EXPECT_EQ(desktop.openedUrls.front(), HelpPageUrl(test::BinFolder())) << "the web label still works";
    EXPECT_EQ(desktop.openedUrls.size(), 2u) << "the help page once, by the label; then the output folder";
}

// Closing ends the program's own converter (nobody else's), lets the batch unwind, and only
// then unloads. The test waits for each state with a generous bound, never for a time.
TEST_F(BatchWindowTest, ClosingDuringAConversionEndsTheConverterAndTheScratchFiles)
{
    // Half an hour of sound, so the converter is certain to be running when the window closes.
    const std::string tone = makeTone(1800);
    auto w = start(test::BinFolder());
    addFile(*w, tone);

    QSignalSpy unloaded(w.get(), &frmMain::unloaded);
    bool closed = false;
    QObject::connect(w.get(), &frmMain::progressCaptionChanged, [&](const QString& caption) {
        // Acts once, on the first percentage, once a converter runs.
        if (!caption.endsWith('%') || closed)
            return;
        // Stale scratch files placed mid-run; closing must remove them too.
        fs::create_directories(scratch);
        test::WriteFile(scratch + "/tmp.wav", "stale");
        test::WriteFile(scratch + "/tmpfile1.mp3", "stale");
        closed = true;
        w->close();
    });
    click(*w, layout::Convert.center());
    // The wait also ends if the batch ran to its end and opened the output folder, which the check
    // below then reports.
    for (int i = 0; i < 3000 && unloaded.isEmpty() && desktop.openedUrls.empty(); ++i)
        QTest::qWait(100);

    ASSERT_TRUE(closed) << "the conversion ended before it showed a percentage";
    ASSERT_EQ(unloaded.size(), 1);
    EXPECT_FALSE(unloaded[0][0].toBool()) << "the batch had unwound before the window unloaded";
    EXPECT_TRUE(desktop.openedUrls.empty()) << "the end steps of the batch ran";
    // Up to 600 waits of 50 ms, 30 s in all, for the converters whose command line names this tone
    // to go.
    for (int i = 0; i < 600 && !test::ConverterProcessesOn(tone).empty(); ++i)
        QTest::qWait(50);
    EXPECT_TRUE(test::ConverterProcessesOn(tone).empty());
    EXPECT_FALSE(fs::exists(scratch + "/tmp.wav"));
    EXPECT_FALSE(fs::exists(scratch + "/tmpfile1.mp3"));
}

// STOP during a real conversion, by a click on the start image or by Esc: the converter
// ends, its segments go, the file stays queued and the end steps do not run.
class StopWindowTest : public BatchWindowTest, public testing::WithParamInterface<bool>
{
};

TEST_P(StopWindowTest, StopsTheConversionAndKeepsTheFile)
{
    // false stops by a click on the start image, true by Esc.
    const bool byEscape = GetParam();
    const std::string tone = makeTone(1800);
    auto w = start(test::BinFolder());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    addFile(*w, tone);
    auto* image = control<QLabel>(*w, "imgConvert");
    auto* status = control<QLabel>(*w, "lblStatus");

    bool stopped = false;
    bool stopShown = false;
    bool hoverLit = false;
    QString statusWhileRunning;
    QObject::connect(w.get(), &frmMain::progressCaptionChanged, [&](const QString& caption) {
        if (!caption.endsWith('%') || stopped)
            return;
        stopped = true;
        stopShown = image->isEnabled() && image->toolTip() == "Stop the conversion (Esc)"
                    && image->accessibleName() == "Stop conversion" && !image->pixmap().isNull();
        // Off the point of the start click, so that the pointer moves.
        moveTo(*w, layout::Convert.center() + QPoint(10, 5));
        hoverLit = static_cast<HotImage*>(image)->isLit();
        statusWhileRunning = status->text();
        if (byEscape)
            QTest::keyClick(w.get(), Qt::Key_Escape);
        else
            click(*w, layout::Convert.center());
    });
    click(*w, layout::Convert.center());
    // Ends at "Stopped.", or early if the batch ran to its end instead.
    for (int i = 0; i < 3000 && control<QLabel>(*w, "lblPB")->text() != "Stopped." && desktop.openedUrls.empty(); ++i)
        QTest::qWait(100);

    ASSERT_TRUE(stopped);
    EXPECT_EQ(control<QLabel>(*w, "lblPB")->text(), "Stopped.");
    EXPECT_TRUE(stopShown);
    EXPECT_TRUE(hoverLit) << "STOP lights up under the pointer";
    // The running status starts with the file count and a middle dot.
    EXPECT_TRUE(statusWhileRunning.startsWith(QStringLiteral("File 1 of 1 \u00B7 "))) << statusWhileRunning.toStdString();
    EXPECT_TRUE(test::ConverterProcessesOn(tone).empty());
    EXPECT_TRUE(filesIn(output).empty());
    EXPECT_EQ(control<QTreeWidget>(*w, "LV")->topLevelItemCount(), 1);
    EXPECT_TRUE(desktop.openedUrls.empty());
    EXPECT_TRUE(desktop.sounds.empty());
    EXPECT_TRUE(toolbarEnabled(*w));
    EXPECT_EQ(w->progressWidth(), 0);
    // Either the plain image, or the one lit under the pointer that still lies over it.
    EXPECT_TRUE(image->pixmap().isNull() || static_cast<HotImage*>(image)->isLit()) << "START NOW! is back";
    EXPECT_NE(image->accessibleName(), "Stop conversion");

    // The status line's end text links to the report, which names the stopped file.
    const std::string report = reports + "/last-batch.txt";
    EXPECT_NE(test::ReadFile(report).find("stopped     tone.wav\n"), std::string::npos);
    EXPECT_TRUE(status->text().contains(QStringLiteral("0 converted, stopped in "))) << status->text().toStdString();
    // Emitting the signal acts as a click on the status line's "report" link would.
    emit status->linkActivated(QStringLiteral("report"));
    ASSERT_EQ(desktop.openedUrls.size(), 1u);
    EXPECT_EQ(desktop.openedUrls[0], QUrl::fromLocalFile(QString::fromStdString(report)));

    // A change of the list takes the end text away.
    QTreeWidget* list = control<QTreeWidget>(*w, "LV");
    // Changed through the queue, not the tree widget, which must follow.
    w->queue().removeAt(0);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_TRUE(status->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, StopWindowTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ByEscape" : "ByClick");
                         });

// Two files fail, one is stopped and one after it never starts: the failure box and the
// status line offer the two failures back, and they join the end of the queue in their order.
TEST_F(BatchWindowTest, FailedFilesAndOnlyThoseCanBeQueuedAgain)
{
    // Text under .mp3 names, which the converter fails on.
    const std::string good = makeTone(2, "good.wav");
    const std::string longTone = makeTone(1800, "long.wav");
    std::vector<std::string> bad;
    for (const char* name : {"first.mp3", "second.mp3", "never.mp3"}) {
        bad.push_back(dir / name);
        test::WriteFile(bad.back(), "these are no sounds\n");
    }
    auto w = start(test::BinFolder());
    // Queue order: first failure, good, second failure, the long tone to be stopped, and the one
    // that never starts.
    for (const std::string& file : {bad[0], good, bad[1], longTone, bad[2]})
        addFile(*w, file);
    auto* status = control<QLabel>(*w, "lblStatus");
    bool stopped = false;
    QObject::connect(w.get(), &frmMain::progressCaptionChanged, [&](const QString& caption) {
        // STOP only once the long tone is at the front of the queue and shows a percentage.
        if (stopped || !caption.endsWith('%') || w->queueCount() == 0 || w->queuePath(0) != longTone)
            return;
        stopped = true;
        click(*w, layout::Convert.center());
    });
    QString statusAtTheBox;
    // Catches the status line while the failure box is open, to show that it already offers the
    // requeue.
    desktop.whileMessageOpen = [&](const auto&) { statusAtTheBox = status->text(); };
    click(*w, layout::Convert.center());
    for (int i = 0; i < 3000 && control<QLabel>(*w, "lblPB")->text() != "Stopped."; ++i)
        QTest::qWait(100);
    ASSERT_TRUE(stopped);

    ASSERT_EQ(desktop.offeredActions, std::vector<QString>{"Queue failed files again"});
    EXPECT_TRUE(desktop.messages.back().text.contains("2 files were not converted")) << desktop.messages.back().text.toStdString();
    EXPECT_TRUE(statusAtTheBox.contains("Queue failed files again")) << statusAtTheBox.toStdString();
    // The long tone and never.mp3 stay queued.
    EXPECT_EQ(w->queueCount(), 2) << "the stopped file and the one after it stay";

    // The link adds the two failures behind what is still queued, in the order they failed.
    emit status->linkActivated(QStringLiteral("requeue"));
    std::vector<std::string> queued;
    for (const Row& row : rows(*w))
        queued.push_back(row.path);
    EXPECT_EQ(queued, (std::vector<std::string>{longTone, bad[2], bad[0], bad[1]}));
    EXPECT_FALSE(status->text().contains("Queue failed files again"));
}

} // namespace
} // namespace brisquel
