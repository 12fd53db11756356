/*
 * Works out how large a picture lies on a button and produces the finished image. A face picture
 * takes its size from LaidButtonPictureSize and is resized to it; a card back is either shrunk to
 * the button or repeated over a canvas of the button's size. The functions share no state and
 * leave the picture they are given unchanged.
 */
#include "media/page/button_picture.h"

#include "core/base/numbers.h"
#include "core/base/project_scale.h"
#include "core/pictures/png_picture.h"
#include "core/pictures/resampling.h"

#include <QImage>
#include <QPainter>

namespace quorelle::media {

namespace pic = core::pictures;

int DefaultButtonPictureMargin(int buttonWidth)
{
    // A width of 50 gives 2.5 and so 2, a width of 70 gives 3.5 and so 4.
    return core::roundHalfEven(buttonWidth / 20.0);
}

QSize LaidButtonPictureSize(QSize picture, QSize button, int margin, bool tile, double scale)
{
    // Also keeps the ratios below from dividing by zero.
    if (picture.width() < 1 || picture.height() < 1 || button.width() < 1 || button.height() < 1)
        return QSize(1, 1);
    const double pictureRatio = double(picture.height()) / picture.width();
    const double buttonRatio = double(button.height()) / button.width();
    QSize target;
    // Ratios are height over width, so the larger one is relatively taller. A 100x200 picture
    // (2.0) on an 80x40 button (0.5) with margin 4 gets height 36 and width 36 / 2.0 = 18.
    if (pictureRatio > buttonRatio) {
        const int height = tile ? button.height() : button.height() - margin;
        target = QSize(core::roundHalfEven(height / pictureRatio), height);
    } else {
        const int width = tile ? button.width() : button.width() - margin;
        target = QSize(width, core::roundHalfEven(width * pictureRatio));
    }
    const QSize own(core::scaleToProject(scale, picture.width(), false), core::scaleToProject(scale, picture.height(), false));
    // Comparing heights is enough to choose, and the picture's own size then replaces both sides.
    // A 50x20 picture on a 200x100 button with margin 10 would be laid at 190x76; if scaling
    // leaves it at 50x20, it stays 50x20.
    if (own.height() < target.height())
        return own;
    // A very flat picture can round to height 0, and a margin wider than the button makes a side
    // negative; both are lifted to 1 so the resize gets a usable size.
    return target.expandedTo(QSize(1, 1));
}

QImage LayButtonPicture(const pic::PngPicture &png, QSize button, int margin, bool tile, double scale)
{
    if (png.width() < 1 || png.height() < 1 || button.width() < 1 || button.height() < 1)
        return QImage();
    // ResizePng works in place, so it gets a copy and the caller's picture stays as it was.
    pic::PngPicture laid = png;
    if (!tile) {
        const QSize target = LaidButtonPictureSize(QSize(png.width(), png.height()), button, margin, false, scale);
        pic::ResizePng(laid, target.width(), target.height());
        return laid.toImage();
    }
    // Both sides must be strictly larger. A picture that is wider but not higher than the button
    // is tiled at full size and cut off at the edge.
    if (button.width() < png.width() && button.height() < png.height()) {
        pic::ResizePng(laid, button.width(), button.height());
        return laid.toImage();
    }
    QImage canvas(button, QImage::Format_RGB888);
    canvas.fill(Qt::black);
    const QImage piece = png.toImage();
    QPainter painter(&canvas);
    // The <= adds the partly visible last tile: a button 250 wide and a picture 100 wide give
    // columns at 0, 100 and 200, the last one clipped. When the width divides evenly, the extra
    // column falls outside the canvas.
    for (int column = 0; column <= button.width() / png.width(); ++column)
        for (int row = 0; row <= button.height() / png.height(); ++row)
            painter.drawImage(column * png.width(), row * png.height(), piece);
    return canvas;
}

} // namespace quorelle::media
