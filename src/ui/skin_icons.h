#pragma once

#include <QPointF>

class QPainter;

namespace brisquel::skin {

// The toolbar's pictures; each fills a 28 x 28 box at `o`.
void IconAdd(QPainter& p, QPointF o);
void IconAddFolder(QPainter& p, QPointF o);
void IconRemove(QPainter& p, QPointF o);
void IconSetting(QPainter& p, QPointF o);
void IconHelp(QPainter& p, QPointF o);
void IconExit(QPainter& p, QPointF o);

} // namespace brisquel::skin
