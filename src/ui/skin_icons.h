#pragma once

#include <QPointF>

class QPainter;

namespace brisquel::skin {

// The toolbar's pictures; each fills a 28 x 28 box at `o`.
void iconAdd(QPainter& p, QPointF o);
void iconAddFolder(QPainter& p, QPointF o);
void iconRemove(QPainter& p, QPointF o);
void iconSetting(QPainter& p, QPointF o);
void iconHelp(QPainter& p, QPointF o);
void iconExit(QPainter& p, QPointF o);

} // namespace brisquel::skin
