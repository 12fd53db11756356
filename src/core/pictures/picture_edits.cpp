/*
 * Changes pixels in place for the region fills, brightness and edge, and paints the gradients of a
 * shadow frame. ApplyContrast picks a reference colour and hands over to AdjustColorRegion, which
 * shares its 24-bit conversion with AdjustBitmapBrightness. FloodFillSurface works on 32-bit
 * pixels instead, so that alpha survives. MakeShadow builds on DrawGradientLines, both directly
 * and through the colour table of BuildGradientTable. No state is kept between calls.
 */
#include "core/pictures/picture_edits.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace quorelle::core::pictures {

namespace {

void toBgr24ForEdits(QImage &bitmap)
{
    // BGR888 stores blue, green, red in that byte order, three bytes a pixel; the callers index
    // channels and compute row lengths on that basis.
    if (bitmap.format() != QImage::Format_BGR888)
        bitmap = bitmap.convertToFormat(QImage::Format_BGR888);
}

int editChannelOf(ColorRef colour, int shift)
{
    return int((colour >> shift) & 0xFF);
}

} // namespace

void AdjustColorRegion(QImage &bitmap, int seedX, int seedY, double tolerance, double strength, ColorRef reference)
{
    if (bitmap.width() < 2 || bitmap.height() < 2)
        return;
    toBgr24ForEdits(bitmap);
    const int width = bitmap.width();
    const int height = bitmap.height();
    if (seedX < 0 || seedY < 0 || seedX >= width || seedY >= height)
        return;
    const double limit = 150.0 * tolerance;
    const int refRed = editChannelOf(reference, 0);
    const int refGreen = editChannelOf(reference, 8);
    const int refBlue = editChannelOf(reference, 16);
    std::array<uchar, 256> recoloured{};
    for (int c = 0; c < 256; ++c) {
        // Darkens a value in proportion to its distance from 255. At strength 0.1, 205 becomes 205
        // - 0.1 × 50 = 200, 5 would become -20 and is held at 0, and 255 stays 255.
        const double v = std::clamp(c / 255.0 - strength * (1.0 - c / 255.0), 0.0, 1.0);
        recoloured[size_t(c)] = uchar(std::lround(v * 255.0));
    }
    std::vector<uchar> visited(size_t(width) * size_t(height), 0);
    // Pending points as pixel indices; the seed goes first and is not marked, so it is
    // recoloured only when a neighbour reaches it again.
    // Pending points as pixel indices; the seed goes first and is not marked, so it is
    // recoloured only when a neighbour reaches it again. Points already handled are dropped
    // from the front now and then, so the queue holds little more than the frontier.
    std::vector<quint32> queue;
    queue.push_back(quint32(seedY) * quint32(width) + quint32(seedX));
    // Compares with the fixed reference rather than with the neighbour, so the region cannot drift
    // along a gradual colour change. An accepted pixel is marked because its new colour could pass
    // the test again and be darkened twice. A rejected one is left unmarked and unchanged, so a
    // later test from another side gives the same answer.
    auto tryPixel = [&](int x, int y) {
        const size_t index = size_t(y) * size_t(width) + size_t(x);
        if (visited[index])
            return;
        uchar *p = bitmap.scanLine(y) + qsizetype(x) * 3;
        if (std::abs(p[2] - refRed) > limit || std::abs(p[1] - refGreen) > limit || std::abs(p[0] - refBlue) > limit)
            return;
        p[0] = recoloured[p[0]];
        p[1] = recoloured[p[1]];
        p[2] = recoloured[p[2]];
        visited[index] = 1;
        queue.push_back(quint32(index));
    };
    for (size_t head = 0; head < queue.size(); ++head) {
        // Waiting until at least half the queue is done means the erase moves no more entries than
        // it removes, which keeps the total cost in proportion to the pixels. With head at 65536
        // and 100000 entries, 34464 move to the front. Setting head to 0 then points at the same
        // pending pixel as before.
        if (head >= 65536 && head * 2 >= queue.size()) {
            queue.erase(queue.begin(), queue.begin() + qsizetype(head));
            head = 0;
        }
        // Undoes y × width + x: at width 100, index 250 is x = 50, y = 2.
        const int x = int(queue[head] % quint32(width));
        const int y = int(queue[head] / quint32(width));
        if (x + 1 < width)
            tryPixel(x + 1, y);
        if (x - 1 >= 0)
            tryPixel(x - 1, y);
        if (y + 1 < height)
            tryPixel(x, y + 1);
        if (y - 1 >= 0)
            tryPixel(x, y - 1);
    }
}

void ApplyContrast(QImage &bitmap)
{
    if (bitmap.width() < 2 || bitmap.height() < 2)
        return;
    const QRgb at = bitmap.pixel(1, 1);
    // QRgb has red in the high colour byte and ColorRef has it in the low one, so the channels are
    // repacked. The reference is taken before the fill, which may recolour (1, 1) itself.
    const ColorRef reference = ColorRef(qRed(at)) | (ColorRef(qGreen(at)) << 8) | (ColorRef(qBlue(at)) << 16);
    AdjustColorRegion(bitmap, 0, 0, 1.0, 0.1, reference);
}

void AdjustBitmapBrightness(QImage &bitmap, int step, const std::function<void(int)> &rowDone)
{
    if (bitmap.isNull())
        return;
    toBgr24ForEdits(bitmap);
    std::array<uchar, 256> shifted{};
    // One table serves the three channels. With step 40, 230 would give 270 and is held at 255;
    // with step -40, 10 is held at 0.
    for (int c = 0; c < 256; ++c)
        shifted[size_t(c)] = uchar(std::clamp(c + step, 0, 255));
    const int height = bitmap.height();
    // Counts colour bytes only, so the padding that may end a scan line is not touched.
    const qsizetype bytes = qsizetype(bitmap.width()) * 3;
    for (int r = 0; r < height; ++r) {
        // The first call reports -1, and the value stays below 100: for 200 rows, row 100 reports
        // 49 and row 199 reports 99.
        if (rowDone)
            rowDone(int(std::lround(r * 100.0 / height - 1.0)));
        uchar *row = bitmap.scanLine(r);
        for (qsizetype i = 0; i < bytes; ++i)
            row[i] = shifted[row[i]];
    }
}

ColorRef GetPngTransparentColor(const PngPicture &picture)
{
    if (picture.isEmpty())
        return 0xFFFFFF;
    // A picture one pixel wide has no column 1.
    return picture.pixel(std::min(1, picture.width() - 1), picture.height() - 1) & 0xFFFFFF;
}

void FloodFillSurface(QImage &picture, QPoint at, QRgb reference, QRgb fill)
{
    if (!picture.valid(at))
        return;
    // The fill reads pixels as QRgb, which needs 32 bits each with colour not multiplied by alpha;
    // other formats are converted, keeping an alpha channel if there is one.
    if (picture.format() != QImage::Format_ARGB32 && picture.format() != QImage::Format_RGB32)
        picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const int width = picture.width();
    const int height = picture.height();
    const QRgb match = reference & 0xFFFFFF;
    const QRgb paint = fill & 0xFFFFFF;
    auto rgbAt = [&](int x, int y) -> QRgb & { return reinterpret_cast<QRgb *>(picture.scanLine(y))[x]; };
    // A painted pixel counts as done because it no longer matches, so no visited map is needed. If
    // fill and reference were equal, painted pixels would go on matching and the loop would never
    // end.
    if ((rgbAt(at.x(), at.y()) & 0xFFFFFF) != match || match == paint)
        return;
    std::vector<QPoint> pending;
    auto take = [&](int x, int y) {
        QRgb &p = rgbAt(x, y);
        if ((p & 0xFFFFFF) != match)
            return;
        // The alpha stays: a transparent part stays transparent.
        p = (p & 0xFF000000) | paint;
        pending.push_back({x, y});
    };
    take(at.x(), at.y());
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        if (p.x() + 1 < width)
            take(p.x() + 1, p.y());
        if (p.x() > 0)
            take(p.x() - 1, p.y());
        if (p.y() + 1 < height)
            take(p.x(), p.y() + 1);
        if (p.y() > 0)
            take(p.x(), p.y() - 1);
    }
}

QPoint MapClickToFile(QPoint at, QSize control, QSize file)
{
    if (control.width() <= 0 || control.height() <= 0)
        return at;
    // The cast keeps the division in floating point: x = 50 in a control 200 wide showing a file
    // 1000 wide gives 250.
    return {int(std::lround(at.x() * double(file.width()) / control.width())),
            int(std::lround(at.y() * double(file.height()) / control.height()))};
}

void DrawEdge(QImage &picture, int penWidth, const QColor &colour)
{
    if (picture.isNull() || penWidth <= 0)
        return;
    // QPainter cannot draw on an indexed image, and a greyscale one could not hold the pen's
    // colour.
    if (picture.format() == QImage::Format_Indexed8 || picture.format() == QImage::Format_Grayscale8)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&picture);
    // The square cap and mitre join keep the corners of a thick outline square instead of
    // bevelled.
    QPen pen(colour, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, picture.width(), picture.height()));
}

bool DrawGradientLines(QPainter &painter, const QRect &rect, Qt::Orientation lines, const QList<QColor> &colours)
{
    if (colours.size() < 2)
        return false;
    const int n = int(colours.size()) - 1;
    // Horizontal lines stack down the height; vertical lines run across the width.
    const int length = lines == Qt::Horizontal ? rect.height() : rect.width();
    if (length <= 0)
        return true;
    const QPen saved = painter.pen();
    // Segments have equal length and the last one takes the remainder: 10 lines over 3 segments
    // give 0..2, 3..5 and 6..9. With fewer lines than segments each segment is one line long, and
    // the loop stops when the lines run out, so the later colours do not appear.
    const int segment = std::max(1, int(std::lround(double(length) / n)));
    for (int j = 0; j < n; ++j) {
        const int first = j * segment;
        const int last = j == n - 1 ? length - 1 : std::min(length - 1, (j + 1) * segment - 1);
        if (first > last)
            break;
        const int e = last - first;
        const QColor &a = colours[j];
        const QColor &b = colours[j + 1];
        // Both ends are hit exactly: from 0 to 255 over four lines, e is 3 and the values are 0,
        // 85, 170 and 255.
        for (int i = 0; i <= e; ++i) {
            // A segment of one line has no steps to divide by: it takes its first colour.
            const auto mix = [&](int from, int to) { return e == 0 ? from : from + (to - from) * i / e; };
            painter.setPen(QPen(QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue())), 1));
            const int at = first + i;
            if (lines == Qt::Horizontal)
                painter.drawLine(rect.left(), rect.top() + at, rect.right(), rect.top() + at);
            else
                painter.drawLine(rect.left() + at, rect.top(), rect.left() + at, rect.bottom());
        }
    }
    painter.setPen(saved);
    return true;
}

QList<QColor> BuildGradientTable(const QColor &from, const QColor &to, int count)
{
    QList<QColor> table;
    if (count <= 0)
        return table;
    // The colours are read back from a drawn strip, so the table matches what DrawGradientLines
    // paints. The inner scope ends the painter before the pixels are read.
    QImage strip(2, count, QImage::Format_RGB32);
    {
        QPainter painter(&strip);
        DrawGradientLines(painter, strip.rect(), Qt::Horizontal, {from, to});
    }
    for (int row = 0; row < count; ++row)
        table << strip.pixelColor(0, row);
    return table;
}

int ShadowSize(int frameWidth)
{
    if (frameWidth <= 0)
        return 0;
    // Two is the smallest size at which a ramp can show both its first and its last colour; a
    // single line would show the first alone.
    return frameWidth == 1 ? 2 : frameWidth;
}

QImage MakeShadow(const QImage &picture, int width, int height, int size, const QColor &background, const QColor &shadow)
{
    const int s = ShadowSize(size);
    if (s == 0 || width <= 0 || height <= 0)
        return {};
    const int W = width;
    const int H = height;
    QImage result(W + s, H + s, QImage::Format_RGB32);
    // The picture is later drawn over this black, so its transparent parts come out black.
    result.fill(Qt::black);
    QPainter painter(&result);
    // Right and bottom are exclusive here, while QRect built from two points includes both; hence
    // the -1 here and in the gradient rectangles below.
    auto fillRect = [&](int l, int t, int r, int b, const QColor &c) { painter.fillRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)), c); };
    fillRect(0, H, W + s, H + s, background);
    fillRect(W, 0, W + s, H + s, background);
    fillRect(s, H, W + s, H + s, shadow);
    fillRect(W, s, W + s, H + s, shadow);
    DrawGradientLines(painter, QRect(QPoint(s / 2, H), QPoint(W - 1, H + s - 1)), Qt::Horizontal, {shadow, background});
    DrawGradientLines(painter, QRect(QPoint(W, s / 2), QPoint(W + s - 1, H - 1)), Qt::Vertical, {shadow, background});
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, W, H), picture);
    const QList<QColor> table = BuildGradientTable(shadow, background, s);
    // The three s × s corners are painted last, over the ends of the strips. Each row fades
    // sideways from the colour the adjoining strip has there: below the picture the table runs
    // forwards, shadow first, while the upper right corner reads it backwards. With s = 4 that
    // corner's top row starts from table[3], the background, and its bottom row from table[0], the
    // shadow, where the right strip begins.
    for (int k = 1; k <= s; ++k) {
        DrawGradientLines(painter, QRect(W, H + k - 1, s, 1), Qt::Vertical, {table[k - 1], background});
        DrawGradientLines(painter, QRect(0, H + k - 1, s, 1), Qt::Vertical, {background, table[k - 1]});
        DrawGradientLines(painter, QRect(W, k - 1, s, 1), Qt::Vertical, {table[s - k], background});
    }
    painter.end();
    return result;
}

} // namespace quorelle::core::pictures
