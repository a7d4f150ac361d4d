/*
 * Builds a Tahoma font by point size and weight, with a sans-serif fallback hint.
 */
#include "ui/tahoma.h"

namespace brisquel {

QFont Tahoma(double points, QFont::Weight weight)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

} // namespace brisquel
