// The main window's unload step: a batch that is running unwinds first, and the scratch
// files go.
#include "ui/frm_main.h"

#include "engine/batch_driver.h"

#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QTimer>

#include <filesystem>

namespace brisquel {
namespace {

constexpr int ScratchDeleteLimitMs = 2000;
constexpr int CloseWaitLimitMs = 10000;

} // namespace

void frmMain::closeEvent(QCloseEvent* event)
{
    if (m_driver && m_driver->isRunning()) {
        // The batch unwinds first: its converter (this program's own child, nobody else's)
        // is ended and its partial output removed; the window closes once the batch has
        // returned. Should it not return (a dialog of its own still open), the program ends
        // anyway.
        event->ignore();
        hide();
        if (!m_closePending) {
            m_closePending = true;
            QTimer::singleShot(CloseWaitLimitMs, this, [this] {
                if (!m_closePending)
                    return;
                deleteScratchFiles();
                emit unloaded(true);
            });
        }
        m_driver->abandonBatch();
        return;
    }
    m_closePending = false;
    deleteScratchFiles();
    event->accept();
    // A search or copies left to go on would work on unseen, holding the single-instance
    // lock.
    emit unloaded(m_searches > 0 || m_entriesBeingMade > 0);
}

void frmMain::deleteScratchFiles()
{
    const QDeadlineTimer deadline(ScratchDeleteLimitMs);
    for (const char* name : {"tmp.wav", "tmpfile1.mp3"}) {
        const std::filesystem::path file = std::filesystem::path(m_context.scratchFolder) / name;
        std::error_code ec;
        while (std::filesystem::exists(file, ec)) {
            std::filesystem::remove(file, ec);
            if (!std::filesystem::exists(file, ec) || deadline.hasExpired())
                break;
            m_pump.Wait(20);
        }
    }
}

} // namespace brisquel
