// The progress bar's caption and width.
#include "ui/frm_main.h"

#include "ui/bar_progress.h"
#include "ui/main_window_layout.h"
#include "ui/progress_caption.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace brisquel {

void frmMain::setProgressCaption(const std::string& text)
{
    m_lblPB->setCaption(QString::fromStdString(text));
    emit progressCaptionChanged(m_lblPB->text());
}

int frmMain::progressWidth() const
{
    return m_progressTwips;
}

void frmMain::setProgressWidth(int twips)
{
    // The bar keeps the width in twips it was given, so the animation's steps add up
    // exactly; the pixels shown are the nearest whole number.
    m_progressTwips = twips;
    const int pixels = std::clamp(static_cast<int>(std::lround(twips / double(layout::TwipsPerPixel))), 0, layout::Bar.width());
    m_imgPB->setGeometry(layout::Bar.x(), layout::Bar.y(), pixels, layout::Bar.height());
    m_lblPB->setPercent(static_cast<int>(std::lround(100.0 * twips / FullBarWidth)));
}

} // namespace brisquel
