/*
 * Paints the window's skin and the pictures laid over it into pixmaps for one device pixel ratio,
 * with all coordinates in logical pixels taken from layout. DrawSkinArtwork first draws the whole
 * skin, with every toolbar button at rest and the start button. It then cuts each button's area
 * back out of that skin with DrawOverSkin and repaints it hot, dimmed or as the stop button, so
 * each overlay carries the exact background beneath it. DrawOverSkin copies from the finished
 * skin, so DrawSkin has to run first. The bar fill, the logo and the hand cursor are drawn on
 * their own canvases, apart from the skin.
 */
#include "ui/skin_artwork.h"

#include "ui/card_painting.h"
#include "ui/main_window_layout.h"
#include "ui/skin_icons.h"
#include "ui/skin_palette.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace brisquel {
namespace {

using namespace skin;

// Height of the white band along the top: it is filled with Card, and a one-pixel Line is drawn at
// y 68 just below it.
constexpr int ToolbarHeight = 68;
// A disabled button keeps its shape but fades towards the card, as the desktop greys out.
constexpr qreal DisabledOpacity = 0.35;

// Uses a pixel size rather than a point size, so text baked into the skin keeps its logical pixel
// size at any dpi; the style hint lets Qt fall back to a sans font where Tahoma is missing.
QFont SkinFont(int pixelSize, QFont::Weight weight = QFont::Normal)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// The physical size is the logical size times the ratio, rounded: 720 x 458 at 1.5 gives 1080 x
// 687. Setting the ratio lets painters keep drawing in logical units. A new QPixmap's content is
// undefined, so each caller fills it before painting.
QPixmap Canvas(QSize size, qreal ratio)
{
    QPixmap pixmap((QSizeF(size) * ratio).toSize());
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// The same smoothing for shapes, text and scaled pixmaps on every canvas painted here, except the
// hand cursor, which turns antialiasing off.
void Begin(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// `index` is the button's slot in layout::Toolbar, layout::ToolbarHighlight and the artwork
// arrays, not its place in Buttons; `icon` paints into a 28 x 28 box at the point it is given.
struct ToolbarButton
{
    int index;
    const char* caption;
    void (*icon)(QPainter&, QPointF);
};

// The order here is the order of painting. The indices run 0, 6, 1, 2, 3, 4, so slot 5 is never
// filled and its pixmaps stay null.
const std::array<ToolbarButton, 6> Buttons{{
    {0, QT_TRANSLATE_NOOP("Skin", "Add"), IconAdd},
    {6, QT_TRANSLATE_NOOP("Skin", "Add Folder"), IconAddFolder},
    {1, QT_TRANSLATE_NOOP("Skin", "Remove"), IconRemove},
    {2, QT_TRANSLATE_NOOP("Skin", "Setting"), IconSetting},
    {3, QT_TRANSLATE_NOOP("Skin", "Help"), IconHelp},
    {4, QT_TRANSLATE_NOOP("Skin", "Exit"), IconExit},
}};

// One toolbar button inside `area`: a tile when hot, the icon, the caption below it.
void PaintToolbarButton(QPainter& p, const QRectF& area, const ToolbarButton& button, bool hot)
{
    // The tile is inset by half a pixel, so its one-pixel outline lands on pixel centres and stays
    // sharp.
    if (hot) {
        p.setPen(QPen(HotTileLine, 1));
        p.setBrush(HotTile);
        p.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    }
    // Centres the 28-wide icon box horizontally (centre minus 14), 6 px below the top.
    const QPointF iconAt(area.center().x() - 14, area.top() + 6);
    button.icon(p, iconAt);
    p.setFont(SkinFont(11, hot ? QFont::DemiBold : QFont::Normal));
    p.setPen(hot ? AccentDeep : Ink);
    // The caption box reaches 6 px past each side of the area, so a longer translated caption has
    // room. Its top sits 37 px down, which clears the icon (6 + 28 = 34).
    const QRectF captionBox(area.left() - 6, area.top() + 37, area.width() + 12, 16);
    p.drawText(captionBox, Qt::AlignHCenter | Qt::AlignVCenter, QCoreApplication::translate("Skin", button.caption));
}

} // namespace

// Draws an accent rounded square with corner radius 24% of its width, then five Card bars of set
// heights, and finally an accent strip across the middle that cuts each bar in two.
void PaintLogoMark(QPainter& p, const QRectF& box)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Accent);
    p.drawRoundedRect(box, box.width() * 0.24, box.width() * 0.24);
    // Five bars of a waveform, cut by a gap: a sound, split.
    const std::array<qreal, 5> heights{0.30, 0.62, 0.46, 0.72, 0.36};
    const qreal barWidth = box.width() * 0.09;
    const qreal step = box.width() * 0.155;
    // Places the middle bar (i = 2) on the centre. For the 40-wide mark at x 500 the bar is 3.6
    // wide and the step is 6.2, so x0 = 520 - 12.4 - 1.8 = 505.8, and bar 2 spans 518.2 to 521.8
    // around x 520.
    const qreal x0 = box.center().x() - step * 2 - barWidth / 2;
    p.setBrush(Card);
    for (int i = 0; i < 5; ++i) {
        // Each height is a fraction of the box's height, and each bar is centred vertically.
        const qreal h = box.height() * heights[i];
        p.drawRoundedRect(QRectF(x0 + step * i, box.center().y() - h / 2, barWidth, h), barWidth / 2, barWidth / 2);
    }
    p.setBrush(Accent);
    // The strip is 7% of the height, centred, in the square's own colour, so the bars appear cut
    // across.
    p.drawRect(QRectF(box.left(), box.center().y() - box.height() * 0.035, box.width(), box.height() * 0.07));
}

namespace {

void PaintLogo(QPainter& p)
{
    // Fixed skin coordinates to the right of the separator at x 450; the product name beside it is
    // not translated.
    const QRectF mark(500, 13, 40, 40);
    PaintLogoMark(p, mark);
    p.setPen(Ink);
    p.setFont(SkinFont(24, QFont::Bold));
    p.drawText(QRectF(550, 9, 150, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brisquel"));
    p.setPen(SoftInk);
    p.setFont(SkinFont(10));
    p.drawText(QRectF(551, 37, 150, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QCoreApplication::translate("Skin", "Audio Converter & Splitter"));
}

void Caption(QPainter& p, const QRectF& box, const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    p.setPen(SoftInk);
    p.setFont(SkinFont(11, QFont::DemiBold));
    p.drawText(box, align, text);
}

void SectionTitle(QPainter& p, const QRectF& box, const QString& text)
{
    p.setPen(Ink);
    p.setFont(SkinFont(13, QFont::Bold));
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void PaintList(QPainter& p)
{
    const QRect list = layout::List;
    // The frame's line lies just outside it.
    PaintCard(p, layout::ListFrame.adjusted(-1, -1, 1, 1), layout::ListFrameRadius);
    // The header band, rounded at the top only.
    QPainterPath header;
    // The header is 23 px tall, directly above the list. A rounded rectangle rounds all four
    // corners, so a plain rectangle over its lower 12 px is added to square the bottom corners.
    // The radius of 5 stays inside those 12 px.
    header.addRoundedRect(QRectF(list.left(), list.top() - 23, list.width(), 23), 5, 5);
    QPainterPath square;
    square.addRect(QRectF(list.left(), list.top() - 12, list.width(), 12));
    p.setPen(Qt::NoPen);
    p.setBrush(HeaderFill);
    p.drawPath(header.united(square));
    p.setPen(QPen(Line, 1));
    // A QRect's right() is left + width - 1, so + 1 reaches the far edge; the - 0.5 keeps the line
    // crisp on the pixel row just above the list.
    p.drawLine(QPointF(list.left(), list.top() - 0.5), QPointF(list.right() + 1, list.top() - 0.5));
    // The column divider sits at the end of the file-name column, offset by half a pixel for a
    // sharp line.
    const qreal divider = list.left() + layout::FileNameColumnWidth + 0.5;
    p.drawLine(QPointF(divider, list.top() - 18), QPointF(divider, list.top() - 5));
    p.setPen(SoftInk);
    p.setFont(SkinFont(11, QFont::DemiBold));
    p.drawText(QRectF(list.left() + 10, list.top() - 23, 200, 23), Qt::AlignLeft | Qt::AlignVCenter,
               QCoreApplication::translate("Skin", "File Name"));
    p.drawText(QRectF(divider + 9, list.top() - 23, 80, 23), Qt::AlignLeft | Qt::AlignVCenter,
               QCoreApplication::translate("Skin", "Format"));
}

void PaintSettingsCard(QPainter& p)
{
    // The card is grown by one pixel on each side, as the list frame is, so its outline falls
    // outside the controls' rectangles.
    PaintCard(p, layout::SettingsCard.adjusted(-1, -1, 1, 1));
    // Each caption sits 20 px above the top of the control it names; the folder caption sits 21 px
    // above.
    Caption(p, QRectF(482, layout::Format.top() - 20, 200, 18), QCoreApplication::translate("Skin", "Output Format:"));
    Caption(p, QRectF(482, layout::Bitrate.top() - 20, 110, 18),
            QCoreApplication::translate("Skin", "Bitrate (Kbps):"));
    Caption(p, QRectF(layout::Rate.left(), layout::Bitrate.top() - 20, 90, 18),
            QCoreApplication::translate("Skin", "Rate (Hz):"));
    Caption(p, QRectF(482, layout::Channel.top() - 20, 200, 18), QCoreApplication::translate("Skin", "Audio Channel:"));
    Caption(p, QRectF(482, layout::Path.top() - 21, 200, 18), QCoreApplication::translate("Skin", "Output Folder:"));
}

void PaintProgress(QPainter& p)
{
    const QRect bar = layout::Bar;
    // The caption box reaches 3 px above and below the bar, so the text is centred on it.
    Caption(p, QRectF(14, bar.top() - 3, 92, bar.height() + 6), QCoreApplication::translate("Skin", "Progress (%):"));
    p.setPen(QPen(Line, 1));
    p.setBrush(QColor(0xE4, 0xE9, 0xF0));
    // The trough is 1.5 px larger on every side, so its outline stays clear of the bar's own
    // rectangle.
    p.drawRoundedRect(QRectF(bar.left() - 1.5, bar.top() - 1.5, bar.width() + 3, bar.height() + 3), 3, 3);
}

// The start button inside `area`; brighter and lifted when hot.
void PaintConvertButton(QPainter& p, const QRectF& area, bool hot)
{
    // The face leaves 3 px free at the bottom for the shadow, which is the same shape moved down.
    const QRectF face = area.adjusted(1, 1, -1, -3);
    p.setPen(Qt::NoPen);
    // When hot, the shadow is darker and drops further (2.5 px instead of 1.5), so the button
    // looks raised.
    p.setBrush(QColor(0x1D, 0x4E, 0xD8, hot ? 90 : 60));
    p.drawRoundedRect(face.translated(0, hot ? 2.5 : 1.5), 12, 12);
    p.setBrush(hot ? AccentHot : Accent);
    p.drawRoundedRect(face, 12, 12);
    // A Card disc of radius 18, its centre 33 px in from the face's left edge.
    const QPointF c(face.left() + 33, face.center().y());
    p.setBrush(Card);
    p.drawEllipse(c, 18, 18);
    p.setBrush(hot ? AccentHot : Accent);
    QPolygonF play({c + QPointF(-5, -8.5), c + QPointF(9, 0), c + QPointF(-5, 8.5)});
    QPainterPath triangle;
    triangle.addPolygon(play);
    triangle.closeSubpath();
    // The closed triangle is stroked in its own fill colour with round joins, which softens its
    // corners.
    p.setPen(QPen(hot ? AccentHot : Accent, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(triangle);
    p.setPen(Card);
    p.setFont(SkinFont(16, QFont::Bold));
    // The title starts 26 px right of the disc centre, past its radius of 18. It leaves 14 px at
    // the bottom, which puts it above the subtitle drawn below the face's centre.
    p.drawText(QRectF(c.x() + 26, face.top(), face.right() - c.x() - 26, face.height() - 14),
               Qt::AlignLeft | Qt::AlignVCenter, QCoreApplication::translate("Skin", "START NOW!"));
    p.setFont(SkinFont(10));
    p.setPen(QColor(0xDC, 0xE8, 0xFF));
    p.drawText(QRectF(c.x() + 27, face.center().y() + 4, face.right() - c.x() - 27, 18),
               Qt::AlignLeft | Qt::AlignVCenter, QCoreApplication::translate("Skin", "Convert and split"));
}

// The same button while a batch runs: red, with a stop square.
void PaintStopButton(QPainter& p, const QRectF& area, bool hot)
{
    const QRectF face = area.adjusted(1, 1, -1, -3);
    const QColor fill = hot ? DangerHot : Danger;
    p.setPen(Qt::NoPen);
    QColor shadow = DangerDeep;
    // The shadow takes DangerDeep with the same alpha as the start button's shadow, 90 when hot
    // and 60 otherwise.
    shadow.setAlpha(hot ? 90 : 60);
    p.setBrush(shadow);
    p.drawRoundedRect(face.translated(0, hot ? 2.5 : 1.5), 12, 12);
    p.setBrush(fill);
    p.drawRoundedRect(face, 12, 12);
    const QPointF c(face.left() + 33, face.center().y());
    p.setBrush(Card);
    p.drawEllipse(c, 18, 18);
    p.setBrush(fill);
    // A 14 x 14 rounded square centred on the disc.
    p.drawRoundedRect(QRectF(c.x() - 7, c.y() - 7, 14, 14), 2.5, 2.5);
    p.setPen(Card);
    p.setFont(SkinFont(16, QFont::Bold));
    p.drawText(QRectF(c.x() + 26, face.top(), face.right() - c.x() - 26, face.height() - 14),
               Qt::AlignLeft | Qt::AlignVCenter, QCoreApplication::translate("Skin", "STOP"));
    p.setFont(SkinFont(10));
    p.setPen(QColor(0xFD, 0xE2, 0xE2));
    p.drawText(QRectF(c.x() + 27, face.center().y() + 4, face.right() - c.x() - 27, 18),
               Qt::AlignLeft | Qt::AlignVCenter, QCoreApplication::translate("Skin", "Stop the conversion"));
}

QRectF ConvertArea()
{
    // The area starts at layout::Convert's top-left and is sized by layout::ConvertHighlight; the
    // skin, the start picture and both stop pictures use this same rectangle.
    return QRectF(layout::Convert.topLeft(), layout::ConvertHighlight);
}

QPixmap DrawSkin(qreal ratio)
{
    QPixmap skin = Canvas(layout::Skin, ratio);
    skin.fill(Page);
    QPainter p(&skin);
    Begin(p);
    p.fillRect(QRectF(0, 0, layout::Skin.width(), ToolbarHeight), Card);
    p.fillRect(QRectF(0, ToolbarHeight, layout::Skin.width(), 1), Line);
    // Each button is painted at rest; hot and dimmed looks exist only as overlays.
    for (const ToolbarButton& button : Buttons)
        PaintToolbarButton(p, layout::Toolbar[button.index], button, false);
    // The vertical rule between the toolbar buttons and the logo.
    p.fillRect(QRectF(450, 14, 1, 40), Line);
    PaintLogo(p);
    SectionTitle(p, QRectF(15, 74, 200, 20), QCoreApplication::translate("Skin", "File List"));
    SectionTitle(p, QRectF(476, 74, 200, 20), QCoreApplication::translate("Skin", "Output Settings"));
    PaintList(p);
    PaintSettingsCard(p);
    PaintProgress(p);
    PaintConvertButton(p, ConvertArea(), false);
    // A rule across the left column at y 429.
    p.fillRect(QRectF(14, 429, 456, 1), Line);
    return skin;
}

// A picture for a hot image: the skin under it, with another rendering of its button over it.
template <typename Paint>
QPixmap DrawOverSkin(const QPixmap& skin, QRectF area, qreal ratio, Paint paint)
{
    // QPixmap::copy works in device pixels, so the logical area is multiplied by the ratio: an
    // area at (10, 20) sized 50 x 60 becomes (15, 30) sized 75 x 90 at 1.5.
    const QRect source((area.topLeft() * ratio).toPoint(), (area.size() * ratio).toSize());
    QPixmap picture = skin.copy(source);
    // Setting the ratio on the copy lets its painter work in logical units again.
    picture.setDevicePixelRatio(ratio);
    QPainter p(&picture);
    Begin(p);
    // Shifting the origin lets `paint` use the same skin coordinates as DrawSkin.
    p.translate(-area.topLeft());
    paint(p);
    return picture;
}

QPixmap DrawBarFill(qreal ratio)
{
    // A single column 15 px tall, in the bar's blue, with lighter top rows and darker bottom rows;
    // stretched sideways, it gives the fill a shaded edge.
    QPixmap fill = Canvas(QSize(1, 15), ratio);
    fill.fill(QColor(0x5B, 0x9B, 0xF8));
    QPainter p(&fill);
    p.fillRect(QRectF(0, 0, 1, 2), QColor(0x84, 0xB5, 0xFA));
    p.fillRect(QRectF(0, 13, 1, 2), QColor(0x4A, 0x8A, 0xEE));
    return fill;
}

QPixmap DrawLogo(qreal ratio)
{
    // The mark fills a transparent 64 x 64 canvas with 2 px of margin on each side.
    QPixmap logo = Canvas(QSize(64, 64), ratio);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    Begin(p);
    PaintLogoMark(p, QRectF(2, 2, 60, 60));
    return logo;
}

// A pointing hand in black and white, its index fingertip at (6, 0).
QCursor DrawHand(qreal ratio)
{
    // Only two sizes are made. Ratios below 1.5 draw at 32 x 32 and all higher ones at 64 x 64:
    // 1.25 gives scale 1, and 1.75 or 3 give 2.
    const qreal scale = ratio >= 1.5 ? 2 : 1;
    QPixmap pixmap(QSize(32, 32) * scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.scale(scale, scale);
    QPainterPath hand;
    hand.moveTo(4.5, 15.5);
    hand.lineTo(4.5, 2);
    hand.arcTo(QRectF(4.5, 0, 4, 4), 180, -180);
    hand.lineTo(8.5, 10);
    hand.arcTo(QRectF(8.5, 8, 4, 4), 180, -180);
    hand.lineTo(12.5, 11);
    hand.arcTo(QRectF(12.5, 9, 4, 4), 180, -180);
    hand.lineTo(16.5, 12);
    hand.arcTo(QRectF(16.5, 10, 4, 4), 180, -180);
    hand.lineTo(20.5, 20);
    hand.lineTo(18.5, 25.5);
    hand.lineTo(7.5, 25.5);
    hand.lineTo(1.5, 18.5);
    hand.arcTo(QRectF(0.5, 14.5, 4, 4), 225, -135);
    hand.closeSubpath();
    // Antialiasing is off, so the cursor keeps hard black and white edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    // Short lines from each finger's base down to y 15 separate the fingers inside the white fill.
    p.drawLine(QPointF(8.5, 10), QPointF(8.5, 15));
    p.drawLine(QPointF(12.5, 11), QPointF(12.5, 15));
    p.drawLine(QPointF(16.5, 12), QPointF(16.5, 15));
    p.end();
    // The ratio is set once painting is done, because the geometry was already scaled by p.scale;
    // the hot spot (6, 0) is in the 32 x 32 layout.
    pixmap.setDevicePixelRatio(scale);
    return QCursor(pixmap, 6, 0);
}

} // namespace

SkinArtwork DrawSkinArtwork(qreal ratio)
{
    // A ratio below 1 is raised to 1, so no picture is drawn smaller than its logical size.
    ratio = std::max<qreal>(1, ratio);
    SkinArtwork art;
    art.skin = DrawSkin(ratio);
    for (const ToolbarButton& button : Buttons) {
        // The overlay covers the button's highlight size from its toolbar top-left; a wider
        // highlight than the button takes in more of the skin.
        const QRectF area(layout::Toolbar[button.index].topLeft(), layout::ToolbarHighlight[button.index]);
        art.buttonData[button.index] = DrawOverSkin(art.skin, area, ratio, [&](QPainter& p) {
            // The area is filled with Card first to wipe the resting button copied from the skin
            // before the hot one is painted.
            p.fillRect(area, Card);
            PaintToolbarButton(p, area, button, true);
        });
        art.buttonDisabled[button.index] = DrawOverSkin(art.skin, area, ratio, [&](QPainter& p) {
            // The fill comes before setOpacity, so the background stays solid and only the button
            // fades.
            p.fillRect(area, Card);
            p.setOpacity(DisabledOpacity);
            PaintToolbarButton(p, area, button, false);
        });
    }
    art.convertData = DrawOverSkin(art.skin, ConvertArea(), ratio, [](QPainter& p) {
        // The area is filled with Page first, because the resting start button is already part of
        // the copied skin.
        p.fillRect(ConvertArea(), Page);
        PaintConvertButton(p, ConvertArea(), true);
    });
    for (const bool hot : {false, true}) {
        (hot ? art.stopHotData : art.stopData) = DrawOverSkin(art.skin, ConvertArea(), ratio, [hot](QPainter& p) {
            p.fillRect(ConvertArea(), Page);
            PaintStopButton(p, ConvertArea(), hot);
        });
    }
    art.barFill = DrawBarFill(ratio);
    art.logo = DrawLogo(ratio);
    art.hand = DrawHand(ratio);
    return art;
}

} // namespace brisquel
