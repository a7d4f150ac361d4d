/*
 * Makes a label into a drop area: every drag that enters, moves over or lands on it is taken as a
 * copy, and a landing hands its MIME data out through the dropped signal. setHint stores a title
 * and a detail line and asks for a repaint. paintEvent first lets the label paint itself, then
 * draws a dashed rounded frame, an arrow into a tray and the two lines of text over it, but only
 * while the title is not empty.
 */
#include "ui/drop_target.h"

#include <QDragEnterEvent>
#include <QPainter>
#include <QPainterPath>

namespace brisquel {

void AcceptAsCopy(QDropEvent& event)
{
    // The action is set before the event is accepted, so the accepted drag or drop carries the
    // copy action and not the one the source proposed.
    event.setDropAction(Qt::CopyAction);
    event.accept();
}

DropTarget::DropTarget(const QString& name, QWidget* parent)
    : ClickableLabel(parent)
{
    setObjectName(name);
    // Without this Qt sends the widget no drag events, and none of the three handlers below would
    // run.
    setAcceptDrops(true);
}

void DropTarget::setHint(const QString& title, const QString& detail)
{
    m_hintTitle = title;
    m_hintDetail = detail;
    // Schedules a repaint, so a new or emptied hint shows without waiting for another paint.
    update();
}

void DropTarget::dragEnterEvent(QDragEnterEvent* event)
{
    AcceptAsCopy(*event);
}

void DropTarget::dragMoveEvent(QDragMoveEvent* event)
{
    AcceptAsCopy(*event);
}

void DropTarget::dropEvent(QDropEvent* event)
{
    AcceptAsCopy(*event);
    emit dropped(event->mimeData());
}

void DropTarget::paintEvent(QPaintEvent* event)
{
    ClickableLabel::paintEvent(event);
    // An empty title turns the whole hint off: the detail line is not drawn either, even when it
    // was set.
    if (m_hintTitle.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Leaves 10 pixels of margin on every side; the extra half pixel centres the thin dashed pen
    // on pixel rows.
    const QRectF frame = QRectF(rect()).adjusted(10.5, 10.5, -10.5, -10.5);
    QPen dashes(QColor(0x9f, 0xb6, 0xd8), 1.6, Qt::DashLine);
    dashes.setDashPattern({5, 4});
    painter.setPen(dashes);
    painter.setBrush(QColor(0xf8, 0xfa, 0xfe));
    painter.drawRoundedRect(frame, 10, 10);

    // A tray with an arrow falling into it, above the two lines of text.
    const QPointF centre(frame.center().x(), frame.center().y() - 34);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xe3, 0xec, 0xfa));
    painter.drawEllipse(centre, 32, 32);
    QPen ink(QColor(0x3f, 0x67, 0xa6), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(ink);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(centre + QPointF(0, -16), centre + QPointF(0, 6));
    QPainterPath head;
    head.moveTo(centre + QPointF(-8, -2));
    head.lineTo(centre + QPointF(0, 6));
    head.lineTo(centre + QPointF(8, -2));
    painter.drawPath(head);
    QPainterPath tray;
    tray.moveTo(centre + QPointF(-15, 4));
    tray.lineTo(centre + QPointF(-15, 14));
    tray.lineTo(centre + QPointF(15, 14));
    tray.lineTo(centre + QPointF(15, 4));
    painter.drawPath(tray);

    QFont titleFont = font();
    titleFont.setPointSizeF(11);
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(QColor(0x2c, 0x3e, 0x57));
    // The title box starts 42 pixels below the icon's centre, 10 clear of the 32-pixel circle, and
    // the detail box sits 22 lower, right under the title.
    const QRectF titleBox(frame.left(), centre.y() + 42, frame.width(), 22);
    painter.drawText(titleBox, Qt::AlignCenter, m_hintTitle);

    QFont detailFont = font();
    detailFont.setPointSizeF(8.25);
    painter.setFont(detailFont);
    painter.setPen(QColor(0x7b, 0x8a, 0x9e));
    painter.drawText(titleBox.translated(0, 22), Qt::AlignCenter, m_hintDetail);
}

} // namespace brisquel
