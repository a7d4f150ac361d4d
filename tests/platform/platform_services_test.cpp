// Single instance and the colour key, on real lock files and real widgets.
#include "platform/make_window_layered.h"
#include "platform/play_sound.h"
#include "platform/single_instance.h"
#include "test_support.h"
#include "ui/skin_artwork.h"

#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace brisquel {
namespace {

TEST(SingleInstanceTest, ASecondCopyFindsTheLockTakenUntilItIsReleased)
{
    test::TempDir dir;
    const QString lock = QString::fromStdString(dir / "brisquel.lock");
    SingleInstance first(lock);
    SingleInstance second(lock);
    ASSERT_TRUE(first.acquire());
    EXPECT_FALSE(second.acquire());
    first.release();
    EXPECT_TRUE(second.acquire());
}

TEST(MakeWindowLayeredTest, LeavesOutExactlyTheKeyColour)
{
    QWidget window;
    window.setFixedSize(40, 30);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(254, 0, 255));
    QPainter(&picture).fillRect(QRect(10, 5, 4, 3), QColor(255, 0, 255));

    MakeWindowLayered(window, picture, qRgb(255, 0, 255));
    const QRegion shown = window.mask();
    EXPECT_FALSE(shown.contains(QPoint(10, 5)));
    EXPECT_FALSE(shown.contains(QPoint(13, 7)));
    EXPECT_TRUE(shown.contains(QPoint(14, 7)));
    EXPECT_TRUE(shown.contains(QPoint(0, 0)));
    EXPECT_TRUE(shown.contains(QPoint(39, 29)));
}

TEST(MakeWindowLayeredTest, TheSkinHidesNothingAtEitherDensity)
{
    for (const qreal ratio : {1.0, 2.0}) {
        const SkinArtwork art = DrawSkinArtwork(ratio);
        QWidget window;
        window.setFixedSize(699, 454);
        MakeWindowLayered(window, art.skin.toImage(), qRgb(255, 0, 255));
        EXPECT_TRUE(window.mask().isEmpty()) << "ratio " << ratio;
    }
}

// Where nothing can play (no sound device, as under CI, or no file) the beep stands in at
// once: the reminder returns without handling a single event, so a timer already due has not
// run. A sound that plays is waited for with the window's events handled meanwhile.
TEST(PlaySoundTest, BeepsAtOnceWhereNothingCanPlay)
{
    const bool device = !QMediaDevices::audioOutputs().isEmpty();
    for (const std::string& path : {test::BinFolder() + "/sound.wav", std::string("/nonexistent/sound.wav")}) {
        const bool playable = device && QFileInfo(QString::fromStdString(path)).isFile();
        bool handled = false;
        QTimer due;
        due.setSingleShot(true);
        QObject::connect(&due, &QTimer::timeout, [&] { handled = true; });
        due.start(0);
        PlaySoundToEnd(QString::fromStdString(path));
        EXPECT_EQ(handled, playable) << path << (device ? " with" : " without") << " a sound device";
    }
}

} // namespace
} // namespace brisquel
