/*
 * Builds a main window over a temporary folder tree and drives it the way a user would. start()
 * builds the window from context(), loads and shows it, then waits for its revealed signal. The
 * pointer helpers send mouse events to the window's native handle, so they land on whatever
 * control lies under the point. The drag helpers build enter, move and drop events from URL mime
 * data, send them straight to a widget and report the action it accepted. rows() reads the list
 * back against the window's own queue, and LoopProbe runs a callback on every pass of the event
 * loop.
 */
#include "main_window_fixture.h"

#include "ui/main_window_layout.h"

#include <QDragEnterEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

namespace brisquel::test {

// Every folder lies under the one TempDir `dir`. Only settings, reports and home are created here,
// so scratch, output and music start out absent and a test can check whether the window makes or
// removes them.
MainWindowFixture::MainWindowFixture()
    : fakeProgram(MakeFakeProgramFolder(dir / "program"))
    , scratch(dir / "cache/brisquel/tmp")
    , settings(dir / "settings")
    , output(dir / "output")
    , reports(dir / "state/brisquel")
    , home(dir / "home")
    , music(dir / "home/Music")
{
    std::filesystem::create_directories(settings);
    std::filesystem::create_directories(reports);
    std::filesystem::create_directories(home);
}

MainWindowContext MainWindowFixture::context(const std::string& programFolder) const
{
    // An empty programFolder selects the fake program folder. The const method hands the window a
    // mutable pointer to the fixture's own desktop, which must therefore outlive any window built
    // from this context.
    return {programFolder.empty() ? fakeProgram : programFolder,
            scratch,
            settings,
            output,
            const_cast<ScriptedDesktop*>(&desktop),
            codePage,
            converterSilenceLimit,
            music,
            home,
            reports,
            language,
            pauseCache};
}

std::unique_ptr<frmMain> MainWindowFixture::start(const std::string& programFolder)
{
    auto window = std::make_unique<frmMain>(context(programFolder));
    // wait() runs the event loop for up to 30000 ms until revealed fires. A timeout is an EXPECT
    // failure rather than an ASSERT, so the window is still returned to the test.
    QSignalSpy revealed(window.get(), &frmMain::revealed);
    window->load();
    window->show();
    EXPECT_TRUE(revealed.wait(30000));
    return window;
}

void MainWindowFixture::moveTo(frmMain& window, QPoint point)
{
    // The point is in window coordinates, so layout rectangles can be used directly as targets.
    QTest::mouseMove(window.windowHandle(), point);
}

void MainWindowFixture::click(frmMain& window, QPoint point, Qt::MouseButton button)
{
    QTest::mouseClick(window.windowHandle(), button, {}, point);
}

void MainWindowFixture::press(frmMain& window, QPoint point, Qt::MouseButton button)
{
    // The press and the release are sent as two separate events at the same point, with no move
    // between them.
    QTest::mousePress(window.windowHandle(), button, {}, point);
    QTest::mouseRelease(window.windowHandle(), button, {}, point);
}

std::unique_ptr<QMimeData> MainWindowFixture::filesData(const std::vector<std::string>& paths)
{
    QList<QUrl> urls;
    // Each path becomes a file URL, so an empty list gives mime data that carries no URLs.
    for (const std::string& path : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(path));
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

namespace {

// Every synthetic drag offers all three actions, so the target and the modifiers decide which one
// is taken.
constexpr Qt::DropActions Offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

Qt::DropAction Accepted(const QDropEvent& event)
{
    // An event that was not accepted counts as IgnoreAction, whatever dropAction it still carries.
    return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
}

} // namespace

Qt::DropAction MainWindowFixture::dragEnter(QWidget* target, const QMimeData& data, Qt::KeyboardModifiers modifiers)
{
    // Both events use the target's centre in the target's own coordinates. The move is one pixel
    // further on, so it reports a position distinct from the enter.
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Offered, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &enter);
    // A target that refuses the enter gets no move event, just as in a real drag.
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(at + QPoint(1, 1), Offered, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &move);
    // The move's acceptance, not the enter's, is what gets reported, since it decides whether a
    // drop can follow.
    return Accepted(move);
}

Qt::DropAction MainWindowFixture::drop(QWidget* target, const QMimeData& data, Qt::KeyboardModifiers modifiers)
{
    // drop always runs the enter and move first, so a test that calls dragEnter before drop
    // delivers the enter twice.
    if (dragEnter(target, data, modifiers) == Qt::IgnoreAction)
        return Qt::IgnoreAction;
    QDropEvent dropped(QPointF(target->rect().center()), Offered, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &dropped);
    return Accepted(dropped);
}

Qt::DropAction MainWindowFixture::overlayDrop(frmMain& window, const QMimeData& data, Qt::KeyboardModifiers modifiers)
{
    // The enter's result is not used. What matters is that it makes the picDrop overlay visible,
    // and the overlay then gets the full enter, move and drop sequence.
    dragEnter(listViewport(window), data, modifiers);
    auto* overlay = control<QWidget>(window, "picDrop");
    EXPECT_TRUE(overlay->isVisible()) << "a drag over the list shows the overlay";
    return drop(overlay, data, modifiers);
}

QWidget* MainWindowFixture::listViewport(frmMain& window)
{
    // A QTreeWidget receives drag events on its viewport, not on the tree widget itself.
    return control<QTreeWidget>(window, "LV")->viewport();
}

std::string MainWindowFixture::makeTone(int seconds, const std::string& name)
{
    const std::string path = dir / name;
    test::MakeTone(path, {.seconds = static_cast<double>(seconds)});
    return path;
}

void MainWindowFixture::addFile(frmMain& window, const std::string& path)
{
    // The answer must be queued before the click, because clicking the first toolbar image opens
    // the file dialog that the scripted desktop answers from this queue.
    desktop.fileAnswers.push_back(QStringList{QString::fromStdString(path)});
    click(window, layout::Toolbar[0].center());
}

std::vector<MainWindowFixture::Row> MainWindowFixture::rows(frmMain& window)
{
    auto* list = control<QTreeWidget>(window, "LV");
    // A count mismatch is reported, but rows are still built up to the smaller of the two counts.
    EXPECT_EQ(list->topLevelItemCount(), window.queueCount()) << "every row has its path";
    std::vector<Row> shown;
    for (int i = 0; i < list->topLevelItemCount() && i < window.queueCount(); ++i)
        shown.push_back({window.queuePath(i), list->topLevelItem(i)->text(0).toStdString(),
                         list->topLevelItem(i)->text(1).toStdString()});
    return shown;
}

LoopProbe::LoopProbe(std::function<void()> probe)
{
    // A zero-interval timer fires on each pass of the event loop. The connection lives only as
    // long as m_timer, so destroying the probe stops the callback.
    QObject::connect(&m_timer, &QTimer::timeout, std::move(probe));
    m_timer.start(0);
}

} // namespace brisquel::test
