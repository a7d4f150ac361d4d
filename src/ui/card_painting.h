#pragma once

#include <QRect>

class QPainter;

namespace brisquel {

// The corner radius of every card: the main window's list and settings, the options' groups.
inline constexpr int CardRadius = 6;

// A card of the skin, white with a thin line, whose line lies just inside `card`.
void PaintCard(QPainter& p, const QRect& card, int radius = CardRadius);

} // namespace brisquel
