/*
 * Paints the six toolbar icons, each drawn from painter paths and simple shapes inside a 28 x 28
 * box whose top-left is `o`, in colours from the skin palette. Each function sets its own pen and
 * brush and leaves them as they were last set, so callers set the painter again before drawing
 * text. The add icons share a round badge drawn by DrawBadge.
 */
#include "ui/skin_icons.h"

#include "ui/skin_palette.h"

#include <QPainter>
#include <QPainterPath>

namespace brisquel::skin {
namespace {

// Gives only the circle of the badge; DrawBadge strokes the marks on top of it.
QPainterPath PlusBadge(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// A disc of radius 6.5 with a 2 px Card outline that separates it from the icon beneath. A 6 px
// minus is always drawn, and the vertical stroke is added only when `plus` is true, which makes a
// cross.
void DrawBadge(QPainter& p, QPointF centre, const QColor& fill, bool plus)
{
    p.setPen(QPen(Card, 2));
    p.setBrush(fill);
    p.drawPath(PlusBadge(centre, 6.5));
    p.setPen(QPen(Card, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(centre.x() - 3, centre.y()), QPointF(centre.x() + 3, centre.y()));
    if (plus)
        p.drawLine(QPointF(centre.x(), centre.y() - 3), QPointF(centre.x(), centre.y() + 3));
}


} // namespace

void IconAdd(QPainter& p, QPointF o)
{
    QPainterPath sheet;
    // The sheet has a cut corner: the top edge runs from (5, 2) to (16, 2), a diagonal leads to
    // (22, 8), and the other three corners are rounded by short quad curves.
    sheet.moveTo(o + QPointF(5, 2));
    sheet.lineTo(o + QPointF(16, 2));
    sheet.lineTo(o + QPointF(22, 8));
    sheet.lineTo(o + QPointF(22, 25));
    sheet.quadTo(o + QPointF(22, 26), o + QPointF(21, 26));
    sheet.lineTo(o + QPointF(5, 26));
    sheet.quadTo(o + QPointF(4, 26), o + QPointF(4, 25));
    sheet.lineTo(o + QPointF(4, 3));
    sheet.quadTo(o + QPointF(4, 2), o + QPointF(5, 2));
    p.setPen(QPen(Accent, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xEA, 0xF1, 0xFE));
    p.drawPath(sheet);
    // The fold: down from the cut and across to the diagonal's end.
    p.drawPolyline(QPolygonF({o + QPointF(16, 2), o + QPointF(16, 8), o + QPointF(22, 8)}));
    // A note on the sheet: this is where the music goes in.
    p.setBrush(Accent);
    p.setPen(QPen(Accent, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(o + QPointF(14, 11), o + QPointF(14, 19));
    p.drawLine(o + QPointF(14, 11), o + QPointF(17.5, 12.5));
    p.setPen(Qt::NoPen);
    // A note head 2.6 x 2.0 at the foot of the stem drawn from (14, 11) to (14, 19).
    p.drawEllipse(o + QPointF(11.8, 19.2), 2.6, 2.0);
    // The badge centre at (22, 22) overlaps the sheet's bottom-right corner.
    DrawBadge(p, o + QPointF(22, 22), Positive, true);
}

void IconAddFolder(QPainter& p, QPointF o)
{
    QPainterPath back;
    back.addRoundedRect(QRectF(o + QPointF(2, 5), QSizeF(24, 19)), 2.5, 2.5);
    QPainterPath tab;
    tab.addRoundedRect(QRectF(o + QPointF(2, 3), QSizeF(10, 5)), 2, 2);
    p.setPen(Qt::NoPen);
    // The back and its tab are merged into one shape; darker(112) divides their brightness by
    // 1.12.
    p.setBrush(Folder.darker(112));
    p.drawPath(back.united(tab));
    QPainterPath front;
    // The front panel starts 4 px lower than the back, so only the top strip of the back and the
    // tab show.
    front.addRoundedRect(QRectF(o + QPointF(2, 9), QSizeF(24, 16)), 2.5, 2.5);
    p.setBrush(Folder);
    p.drawPath(front);
    DrawBadge(p, o + QPointF(22, 22), Positive, true);
}

void IconRemove(QPainter& p, QPointF o)
{
    p.setPen(QPen(Danger, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xFD, 0xEC, 0xEC));
    QPainterPath bin;
    bin.moveTo(o + QPointF(7, 8));
    bin.lineTo(o + QPointF(21, 8));
    // The bin narrows from 14 px wide at its rim to about 11 px at the bottom, with rounded lower
    // corners.
    bin.lineTo(o + QPointF(19.6, 24.5));
    bin.quadTo(o + QPointF(19.4, 26), o + QPointF(18, 26));
    bin.lineTo(o + QPointF(10, 26));
    bin.quadTo(o + QPointF(8.6, 26), o + QPointF(8.4, 24.5));
    bin.closeSubpath();
    p.drawPath(bin);
    // The lid is wider than the bin's rim, and the handle's polyline is drawn above it with no
    // brush.
    p.drawLine(o + QPointF(4.5, 7.5), o + QPointF(23.5, 7.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({o + QPointF(11, 7.5), o + QPointF(11.5, 4), o + QPointF(16.5, 4), o + QPointF(17, 7.5)}));
    p.drawLine(o + QPointF(12, 12), o + QPointF(12.4, 22));
    p.drawLine(o + QPointF(16, 12), o + QPointF(15.6, 22));
}

void IconSetting(QPainter& p, QPointF o)
{
    const QPointF c = o + QPointF(14, 14);
    QPainterPath gear;
    constexpr int Teeth = 8;
    for (int i = 0; i < Teeth; ++i) {
        QPainterPath tooth;
        // Each tooth is 5.2 wide and reaches from radius 5.5 to 12.5. Eight copies are turned 45
        // degrees apart about the centre and merged.
        tooth.addRoundedRect(QRectF(-2.6, -12.5, 5.2, 7), 1.2, 1.2);
        QTransform turn;
        turn.translate(c.x(), c.y());
        turn.rotate(360.0 / Teeth * i);
        gear = gear.united(turn.map(tooth));
    }
    QPainterPath ring;
    ring.addEllipse(c, 8.8, 8.8);
    // A ring of radius 8.8 fills the space between the teeth; the hole of radius 3.6 is cut out
    // last.
    gear = gear.united(ring);
    QPainterPath hole;
    hole.addEllipse(c, 3.6, 3.6);
    p.setPen(Qt::NoPen);
    p.setBrush(Gear);
    p.drawPath(gear.subtracted(hole));
}

void IconHelp(QPainter& p, QPointF o)
{
    const QPointF c = o + QPointF(14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(HelpBlue);
    p.drawEllipse(c, 12, 12);
    p.setPen(QPen(Card, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath mark;
    mark.moveTo(c + QPointF(-4, -3.5));
    // The hook of the question mark; the dot sits 7.2 below the centre.
    mark.cubicTo(c + QPointF(-4, -9), c + QPointF(4.5, -9), c + QPointF(4.2, -3.6));
    mark.cubicTo(c + QPointF(4, -0.5), c + QPointF(0, 0), c + QPointF(0, 3));
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(Card);
    p.drawEllipse(c + QPointF(0, 7.2), 1.7, 1.7);
}

void IconExit(QPainter& p, QPointF o)
{
    const QPointF c = o + QPointF(14, 15);
    p.setPen(QPen(Danger, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF circle(c.x() - 10, c.y() - 10, 20, 20);
    // Angles are in sixteenths of a degree: the arc starts at 120 degrees and sweeps 300, which
    // leaves a 60-degree gap centred on the top.
    p.drawArc(circle, 120 * 16, 300 * 16);
    // The stroke runs from 13 px above the centre to 2 px above it, through the gap and 3 px past
    // the circle's radius of 10.
    p.drawLine(c + QPointF(0, -13), c + QPointF(0, -2));
}

} // namespace brisquel::skin
