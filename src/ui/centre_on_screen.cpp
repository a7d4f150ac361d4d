/*
 * Works out a centred top-left corner for a window frame and moves the window there.
 * CentreOnScreen reads its screen's full and available rectangles and the frame size, and passes
 * them to CentredTopLeft.
 */
#include "ui/centre_on_screen.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace brisquel {
namespace {

// Halves go to the even neighbour, as the platform's rounding does.
int Centred(int start, int room, int size)
{
    // Example: a 1920-pixel screen and a 1001-pixel frame leave 919 spare; half of that is 459.5,
    // which rounds to the even 460.
    return start + static_cast<int>(std::nearbyint((room - size) / 2.0));
}

} // namespace

QPoint CentredTopLeft(const QRect& screen, const QRect& available, const QSize& frame)
{
    return {std::max(Centred(screen.left(), screen.width(), frame.width()), available.left()),
            std::max(Centred(screen.top(), screen.height(), frame.height()), available.top())};
}

void CentreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    // A window that has no screen is left where it is.
    if (!screen)
        return;
    const QPoint frameTopLeft = CentredTopLeft(screen->geometry(), screen->availableGeometry(),
                                               window.frameGeometry().size());
    window.move(frameTopLeft);
}

} // namespace brisquel
