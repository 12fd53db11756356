#include "media/page/button_picture.h"

#include "core/pictures/png_picture.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

// The default margin of a button and the size its picture is laid at, for the widths where
// rounding a twentieth decides: 2.5 and 0.5 go to the even neighbour, 2.55 and 3.5 up.
TEST(ButtonPicture, MarginAndLaidSizeByButtonWidth)
{
    struct Case
    {
        int width;
        int margin;
        QSize laid; // a 200 x 200 picture on a square button
    };
    const Case cases[] = {{50, 2, {48, 48}}, {51, 3, {48, 48}}, {70, 4, {66, 66}}, {10, 0, {10, 10}}};
    for (const Case &c : cases) {
        const int margin = media::DefaultButtonPictureMargin(c.width);
        EXPECT_EQ(margin, c.margin) << c.width;
        EXPECT_EQ(media::LaidButtonPictureSize({200, 200}, {c.width, c.width}, margin, false), c.laid) << c.width;
    }
}

// Which side fills the button, when a picture keeps its own size, and how the window's
// scale takes that own size along.
TEST(ButtonPicture, TheRelativelyLongerSideFillsAndSmallPicturesStay)
{
    struct Case
    {
        const char *what;
        QSize picture;
        QSize button;
        int margin;
        bool tile;
        double scale;
        QSize laid;
    };
    const Case cases[] = {
        {"square on a wide button: the height less the margin", {400, 400}, {100, 50}, 5, false, 1.0, {45, 45}},
        {"a small picture is not enlarged", {30, 30}, {100, 50}, 5, false, 1.0, {30, 30}},
        {"a wide picture fits the width, not its own height", {200, 40}, {100, 50}, 5, false, 1.0, {95, 19}},
        {"a card back takes the whole side", {400, 400}, {100, 50}, 5, true, 1.0, {50, 50}},
        {"a small picture on a scaled page is scaled as its button", {30, 20}, {160, 80}, 8, false, 1.6, {48, 32}},
        {"a scaled own size higher than the fitted one is fitted", {30, 60}, {160, 80}, 8, false, 1.6, {36, 72}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(media::LaidButtonPictureSize(c.picture, c.button, c.margin, c.tile, c.scale), c.laid) << c.what;
}

// A card back covers its button: a larger picture is scaled down to it, a smaller one is
// repeated from the top left corner.
TEST(ButtonPicture, ACardBackCoversTheButton)
{
    QImage piece(4, 4, QImage::Format_RGB32);
    piece.fill(Qt::red);
    piece.setPixel(0, 0, qRgb(0, 0, 255));
    const QImage tiled = media::LayButtonPicture(core::pictures::PngPicture::fromBitmap(piece), {10, 6}, 3, true);
    ASSERT_EQ(tiled.size(), QSize(10, 6));
    EXPECT_EQ(tiled.pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(tiled.pixelColor(4, 4), QColor(0, 0, 255)) << "the next copy starts one picture on";
    EXPECT_EQ(tiled.pixelColor(9, 5), QColor(Qt::red));

    const QImage shrunk =
        media::LayButtonPicture(core::pictures::PngPicture::fromBitmap(QImage(40, 40, QImage::Format_RGB32)), {10, 6}, 3, true);
    EXPECT_EQ(shrunk.size(), QSize(10, 6));
    EXPECT_TRUE(media::LayButtonPicture(core::pictures::PngPicture(), {10, 6}, 3, true).isNull());
}

} // namespace
