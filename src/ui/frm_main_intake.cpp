// How the main window queues files: Add File, Add Folder, drops on the list and the drop
// zone, and names handed over from outside.
#include "ui/frm_main.h"

#include "input/cue_intake.h"
#include "input/file_kind.h"
#include "input/file_search.h"
#include "input/intake_entry.h"
#include "input/local_clock.h"
#include "input/scratch_folder.h"
#include "platform/desktop.h"
#include "process/throttled_yield.h"
#include "settings/option_values.h"
#include "ui/common_dlgs_w.h"
#include "ui/open_file_dialog.h"
#include "ui/pick_folder.h"
#include "ui/picker_folders.h"
#include "ui/add_file.h"
#include "ui/batch_status_line.h"
#include "ui/drop_target.h"
#include "ui/failed_files.h"
#include "ui/dropped_files.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>

#include <algorithm>
#include <filesystem>

namespace brisquel {
namespace {

constexpr char SearchingCaption[] = QT_TRANSLATE_NOOP("MainWindow", "Searching Files...");
constexpr std::chrono::milliseconds SearchYieldInterval{8};
// Long names, and the current folder left as it is.
constexpr std::int32_t DropZoneDialogFlags = 2097160;

// A plain drop queues what the toolkit hands over in the narrow code page.
QueueEntry NarrowDropEntry(const std::string& path, const IntakeContext& context)
{
    return PlainDropEntry(context.codePage.narrow(path));
}

QueueEntry DropZonePickEntry(const std::string& path, const IntakeContext&)
{
    return PickedPathEntry(path);
}

QString LeftOutText(int leftOut)
{
    return leftOut == 1
        ? QCoreApplication::translate("MainWindow", "The list holds at most %1 files: 1 file was left out.")
              .arg(ConversionQueue::MaxEntries)
        : QCoreApplication::translate("MainWindow", "The list holds at most %1 files: %2 files were left out.")
              .arg(ConversionQueue::MaxEntries)
              .arg(leftOut);
}

} // namespace

IntakeContext frmMain::intakeContext()
{
    return {*m_codePage, m_context.scratchFolder, CurrentLocalTime, &m_scratchNames};
}

void frmMain::addFile()
{
    using Purpose = PickerFolders::Purpose;
    const std::vector<std::string> files = PickFilesToAdd(*m_objDialog, this, m_pickerFolders->startFolder(Purpose::AddFile));
    if (!files.empty()) {
        m_pickerFolders->remember(Purpose::AddFile, QFileInfo(QString::fromStdString(files.front())).absolutePath());
        CreateScratchFolder(m_context.scratchFolder);
        std::vector<PendingEntry> pending;
        for (const std::string& file : files)
            pending.push_back({file, AddFileEntry});
        queueEntries(pending);
    }
    updateEmptyHint();
}

// The last batch's failed files go to the end of the queue as they were queued before,
// in the order the batch took them.
void frmMain::queueFailedAgain()
{
    std::vector<QueueEntry> entries = m_failedFiles->entries();
    m_failedFiles->clear();
    m_status->offerRequeue(false);
    if (const int leftOut = m_queue.append(entries); leftOut > 0)
        m_desktop.showMessage(this, Desktop::Icon::Warning, QCoreApplication::translate("MainWindow", "Add"),
                              LeftOutText(leftOut));
    updateEmptyHint();
}

void frmMain::AddFolder()
{
    using Purpose = PickerFolders::Purpose;
    const auto folder = PickFolder(m_desktop, this, m_pickerFolders->startFolder(Purpose::AddFolder));
    if (!folder)
        return;
    m_pickerFolders->remember(Purpose::AddFolder, QString::fromStdString(*folder));
    std::vector<PendingEntry> pending;
    for (std::string& file : searchFolder(*folder))
        pending.push_back({std::move(file), nullptr, *folder});
    queueEntries(pending);
    restoreHintCaption();
    updateEmptyHint();
}

std::vector<std::string> frmMain::searchFolder(const std::string& folder)
{
    m_picText->show();
    m_lblText->setText(QCoreApplication::translate("MainWindow", SearchingCaption));
    ++m_searches;
    std::vector<std::string> found;
    ThrottledYield yield(m_pump, SearchYieldInterval);
    SearchFolder(folder, found, [&] { yield(); });
    --m_searches;
    return found;
}

// Entries are made, temporary copies included, only for what fits in the queue; the rest
// is named in one message. FIFOs, sockets and devices are left out without a word, as Add
// Folder leaves them out: reading one would never end.
void frmMain::queueEntries(const std::vector<PendingEntry>& all)
{
    std::vector<const PendingEntry*> pending;
    for (const PendingEntry& entry : all) {
        if (!IsSpecialFile(entry.path))
            pending.push_back(&entry);
    }
    const std::size_t room = static_cast<std::size_t>(std::max(0, ConversionQueue::MaxEntries - m_queue.count()));
    const std::size_t taken = std::min(room, pending.size());
    std::vector<QueueEntry> entries;
    entries.reserve(taken);
    const IntakeContext context = intakeContext();
    // Copies of a long drop or hand-off take a while: the window keeps up between them, as
    // in a search (a single file does not yield). The entries are
    // appended together at the end all the same.
    ThrottledYield yield(m_pump, SearchYieldInterval);
    ++m_entriesBeingMade;
    // The option as it stands when the files are queued, as the CLI's --keep-tree is for a run.
    const bool keepTree = KeepTree;
    for (std::size_t i = 0; i < taken; ++i) {
        if (i > 0)
            yield();
        const PendingEntry& next = *pending[i];
        entries.push_back(next.searched.empty() ? next.make(next.path, context)
                                                : searchedFileEntry(next.searched, next.path, keepTree, context));
    }
    --m_entriesBeingMade;
    entries = ExpandCueSheets(std::move(entries), context, false);
    const int leftOut = m_queue.append(entries) + static_cast<int>(pending.size() - taken);
    if (leftOut > 0)
        m_desktop.showMessage(this, Desktop::Icon::Warning, QCoreApplication::translate("MainWindow", "Add"),
                              LeftOutText(leftOut));
}

void frmMain::onOverlayDrop(const QMimeData* data)
{
    CreateScratchFolder(m_context.scratchFolder);
    takeDrop(DroppedFiles(data), OverlayDropEntry);
}

void frmMain::onPlainDrop(const QMimeData* data)
{
    takeDrop(DroppedFiles(data), NarrowDropEntry);
}

// Names given outside the window are name bytes as they are, as the overlay takes them.
void frmMain::queuePaths(const std::vector<std::string>& paths)
{
    CreateScratchFolder(m_context.scratchFolder);
    takeDrop(paths, OverlayDropEntry);
}

void frmMain::takeDrop(std::vector<std::string> paths, EntryMaker fileEntry)
{
    // A drag over the list showed the overlay, whichever target took the drop; hidden
    // first, as it would cover the caption of a dropped folder's search.
    m_picDrop->hide();
    QueueDroppedFiles(std::move(paths), fileEntry);
    hideHintAfterDrop();
}

// A dropped folder is searched as Add Folder searches, its files taking its place in the
// drop order. The whole drop is appended at once, after any search, so nothing that runs in
// a search's yield can come between its entries.
void frmMain::QueueDroppedFiles(std::vector<std::string> paths, EntryMaker fileEntry)
{
    std::vector<PendingEntry> pending;
    bool searched = false;
    for (std::string& path : paths) {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            for (std::string& file : searchFolder(path))
                pending.push_back({std::move(file), nullptr, path});
            searched = true;
        } else {
            pending.push_back({std::move(path), fileEntry});
        }
    }
    queueEntries(pending);
    if (searched)
        restoreHintCaption();
}

void frmMain::hideHintAfterDrop()
{
    if (m_queue.count() == 0)
        return;
    m_pump.processPending();
    if (m_queue.count() > 0)
        m_picText->hide();
}

void frmMain::onDropZoneClick()
{
    const std::string file = OpenFileDialog(m_desktop, this, m_context.programFolder,
                                            QCoreApplication::translate("MainWindow", "Open Files").toStdString(), "",
                                            "*.*|*.*", DropZoneDialogFlags);
    if (file.empty())
        return;
    queueEntries({{file, DropZonePickEntry}});
    if (m_queue.count() > 0)
        m_picText->hide();
}

} // namespace brisquel
