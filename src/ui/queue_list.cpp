/*
 * Shows the conversion queue as a two-column list of display name and format, and keeps it in step
 * with the queue through the queue's insert and remove callbacks. The queue's row numbers are the
 * list's row numbers, so rows go in at the same first index and come out from the last one down.
 * Drags and drops are accepted as copies and passed on as signals. showProgress puts a percentage
 * in a row's second column, or the format back when the text is empty.
 */
#include "ui/queue_list.h"

#include "input/conversion_queue.h"
#include "ui/drop_target.h"
#include "ui/main_window_layout.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QHeaderView>

namespace brisquel {

QueueList::QueueList(ConversionQueue& queue, QWidget* parent)
    : QTreeWidget(parent)
    , m_queue(queue)
{
    setObjectName(QStringLiteral("LV"));
    setColumnCount(2);
    setHeaderLabels(
        {QCoreApplication::translate("MainWindow", "FileName"), QCoreApplication::translate("MainWindow", "Format")});
    // The skin paints the frame and the column header.
    setHeaderHidden(true);
    setFrameShape(QFrame::NoFrame);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(QStringLiteral("QTreeWidget { background: white; }"
                                 "QTreeWidget::item { height: 22px; padding-left: 6px; }"
                                 "QTreeWidget::item:selected { background: #dbe7fd; color: #1e293b; }"));
    header()->setStretchLastSection(true);
    header()->resizeSection(0, layout::FileNameColumnWidth);
    // Drags reach an item view through its viewport.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);

    // Both callbacks capture this, so the queue must not call them once the list is destroyed.
    m_queue.entriesInserted = [this](int first, int last) { insertRows(first, last); };
    m_queue.entriesRemoved = [this](int first, int last) { removeRows(first, last); };
}

void QueueList::dragEnterEvent(QDragEnterEvent* event)
{
    AcceptAsCopy(*event);
    emit dragEntered();
}

void QueueList::dragMoveEvent(QDragMoveEvent* event)
{
    AcceptAsCopy(*event);
}

void QueueList::dropEvent(QDropEvent* event)
{
    AcceptAsCopy(*event);
    emit dropped(event->mimeData());
}

void QueueList::insertRows(int first, int last)
{
    QList<QTreeWidgetItem*> items;
    // first..last is inclusive: inserting (2, 4) reads queue entries 2, 3 and 4 and puts three
    // rows at index 2.
    for (int i = first; i <= last; ++i) {
        const QueueEntry& entry = m_queue.entry(i);
        auto* item = new QTreeWidgetItem({QString::fromStdString(entry.display), QString::fromStdString(entry.format)});
        item->setToolTip(0, item->text(0));
        items << item;
    }
    insertTopLevelItems(first, items);
}

void QueueList::showProgress(int row, const QString& percent)
{
    // A row number with no item is ignored.
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setText(1, percent.isEmpty() ? QString::fromStdString(m_queue.entry(row).format) : percent);
}

void QueueList::removeRows(int first, int last)
{
    // Taking items from the end keeps the lower indices valid while the loop runs.
    for (int i = last; i >= first; --i)
        delete takeTopLevelItem(i);
}

} // namespace brisquel
