// Removing queue entries from the main window: the Remove menu, the selected row, all.
#include "ui/frm_main.h"

#include "input/remove_all.h"
#include "process/throttled_yield.h"
#include "ui/frm_menu.h"
#include "ui/queue_list.h"

#include <QMenu>
#include <QLineEdit>

namespace brisquel {
namespace {

constexpr std::chrono::milliseconds RemoveAllYieldInterval{40};

} // namespace

void frmMain::openRemoveMenu(const QPoint& at)
{
    if (!m_frmMenu)
        m_frmMenu = std::make_unique<frmMenu>(*m_txtAction, [this] { removeAllRows(); });
    // popup, not exec: nothing here waits for the choice, and a menu that runs no loop of
    // its own leaves the window's loop in charge, where a test can reach the open menu.
    m_frmMenu->menuRemove()->popup(at);
}

// From the keyboard there is no pointer to open at: the menu opens under the selected row,
// or at the top of the list when none is selected.
void frmMain::openRemoveMenuAtRow()
{
    const QTreeWidgetItem* row = m_LV->currentItem();
    const QRect rect = row && row->isSelected() ? m_LV->visualItemRect(row) : QRect();
    openRemoveMenu(m_LV->viewport()->mapToGlobal(rect.isValid() ? rect.bottomLeft() : QPoint(0, 0)));
}

void frmMain::removeSelectedRow()
{
    // The current row counts only while it shows as selected: the list keeps a current row
    // after a removal that the user sees no mark on.
    QTreeWidgetItem* row = m_LV->currentItem();
    if (row && row->isSelected())
        m_queue.removeAt(m_LV->indexOfTopLevelItem(row));
    if (m_queue.count() == 0)
        m_picText->show();
}

void frmMain::removeAllRows()
{
    // The list still shrinks visibly from the top, but repaints a few times a second rather
    // than once per row.
    ThrottledYield yield(m_pump, RemoveAllYieldInterval);
    // A current row that is removed hands itself to the next one, and the list lays all its
    // rows out again to show it: with no current row, taking the first row costs nothing.
    m_LV->setCurrentItem(nullptr);
    RemoveAllEntries(m_queue, [&] {
        yield();
        m_LV->setCurrentItem(nullptr);
    });
    restoreHintCaption();
    // Entries dropped during the removal stay, so the hint follows the queue.
    updateEmptyHint();
}

} // namespace brisquel
