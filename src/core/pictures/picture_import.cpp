/*
 * Computes stored sizes, a stored extension, display sizes and bubble geometry for pictures. Every
 * function depends on its arguments alone, so there is no shared state and no order of calls. Both
 * storage rules pass small pictures through, then try a fixed height, and otherwise scale both
 * sides by the square root of limit over pixels.
 */
#include "core/pictures/picture_import.h"

#include "core/base/numbers.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace quorelle::core::pictures {

QSize importedPictureSize(int width, int height)
{
    if (width < 1 || height < 1)
        return QSize(width, height);
    // Widened before multiplying: 50000 x 50000 is 2.5 billion, more than a 32-bit int holds.
    const qint64 pixels = qint64(width) * height;
    if (pixels <= kImportPixelLimit)
        return QSize(width, height);
    if (height > 1500) {
        // 4000 x 3000 has an aspect of 0.75, so it becomes 2000 x 1500.
        const int newWidth = roundHalfEven(1500.0 / (double(height) / width));
        return QSize(qMax(1, newWidth), 1500);
    }
    // 1500 high would enlarge a picture this low: shrink both sides to the pixel limit.
    const double factor = std::sqrt(double(kImportPixelLimit) / double(pixels));
    return QSize(qMax(1, roundHalfEven(width * factor)), qMax(1, roundHalfEven(height * factor)));
}

QSize buttonPictureSize(int width, int height)
{
    const qint64 pixels = qint64(width) * height;
    if (width < 1 || height < 1 || pixels <= kButtonPixelLimit)
        return QSize(width, height);
    // 1200 high serves the usual photo; a wide strip would grow to that height and far past
    // the limit, so it shrinks to the limit instead, rounding down to stay within it.
    if (height > 1200) {
        // 4000 x 3000 gives 1600 x 1200 and is taken; 6000 x 1300 would give 5538 x 1200, over the
        // limit, and goes on to the scaling below.
        const QSize usual(qMax(1, roundHalfEven(1200.0 * width / height)), 1200);
        if (qint64(usual.width()) * usual.height() <= kButtonPixelLimit)
            return usual;
    }
    const double factor = std::sqrt(double(kButtonPixelLimit) / double(pixels));
    const int newHeight = qMax(1, int(std::floor(height * factor)));
    // The second bound matters when the height was raised to 1: 3000000 x 1 scales to a width of
    // 2545584, which is cut to 2160000.
    const int newWidth = int(std::min<qint64>(qint64(std::floor(width * factor)), kButtonPixelLimit / newHeight));
    return QSize(qMax(1, newWidth), newHeight);
}

QString importedPictureExtension(const QString &sourceFile)
{
    const QString suffix = QFileInfo(sourceFile).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? QStringLiteral(".jpg")
                                                                             : QStringLiteral(".png");
}

QSize newImageObjectSize(const QSize &picture, int clientHeight)
{
    const int quarter = clientHeight / 4;
    // With a client height of 1080 the quarter is 270, so an 800 x 600 picture shows at 360 x 270.
    const int height = picture.height() > 0 && picture.height() < quarter ? picture.height() : quarter;
    if (picture.width() < 1 || picture.height() < 1)
        return QSize(1, height);
    return QSize(qMax(1, roundHalfEven(height / (double(picture.height()) / picture.width()))), height);
}

QSize speechBubbleSize(const QList<int> &lineWidths, int lineHeight)
{
    int widest = 0;
    for (int lineWidth : lineWidths) {
        if (lineWidth > widest)
            widest = roundHalfEven(lineWidth * 1.08);
    }
    // The extra line keeps a bubble without text from having no height: a line height of 20 gives
    // 50 x 24.
    const int textHeight = (int(lineWidths.size()) + 1) * lineHeight;
    return QSize(widest + 50, roundHalfEven(textHeight * 1.2));
}

// The first point is the tip in a bottom corner, the other two lie at half height: 300 x 200 on
// the left gives (0, 200), (30, 100), (50, 100).
QList<QPoint> speechBubbleTail(const QSize &picture, bool left)
{
    const int w = picture.width();
    const int h = picture.height();
    if (left)
        return {QPoint(0, h), QPoint(w / 10, h / 2), QPoint(w / 6, h / 2)};
    return {QPoint(w, h), QPoint(9 * w / 10, h / 2), QPoint(5 * w / 6, h / 2)};
}

} // namespace quorelle::core::pictures
