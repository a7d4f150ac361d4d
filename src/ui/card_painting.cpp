#include "ui/card_painting.h"

#include "ui/skin_palette.h"

#include <QPainter>

namespace brisquel {

void PaintCard(QPainter& p, const QRect& card, int radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(skin::Line, 1));
    p.setBrush(skin::Card);
    // On the pixel centres, so the one-pixel line is sharp.
    p.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.restore();
}

} // namespace brisquel
