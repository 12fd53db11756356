/*
 * Draws the two page-turn arrows of an HTML package in memory and saves them as PNG files in its
 * data folder. WriteWebArrowPictures drives it: for each direction it looks up the colour in the
 * package's settings, has the triangle painted with that colour and saves the result. The rounds
 * share no state, and the first failed save ends the work.
 */
#include "core/packaging/html_export/arrow_pictures.h"

#include "core/files/write_report.h"
#include "core/project/ini_document.h"

#include <QFileInfo>
#include <QPainter>
#include <QPolygon>

namespace quorelle::core {

namespace {

constexpr int kWebArrowSize = 250;
constexpr WinColor kDefaultArrowColour = 0x804000;

} // namespace

QImage DrawWebArrowPicture(bool right, WinColor colour)
{
    const int w = kWebArrowSize;
    const int h = kWebArrowSize;
    QImage image(w, h, QImage::Format_ARGB32);
    // The ground starts as opaque fuchsia, so the pass after the drawing can tell untouched pixels
    // from painted ones.
    image.fill(QColor(255, 0, 255));
    {
        // The inner block ends the painter before the pixels are changed directly through
        // scanLine.
        QPainter painter(&image);
        // Smoothing would blend edge pixels with the ground; they would no longer equal fuchsia
        // and would stay as a coloured rim.
        painter.setRenderHint(QPainter::Antialiasing, false);
        // With a size of 250 the right arrow's frame runs through (3, 3), (247, 125) and (3, 247).
        const QPolygon frame = right ? QPolygon({QPoint(3, 3), QPoint(w - 3, h / 2), QPoint(3, h - 3)})
                                     : QPolygon({QPoint(w - 3, 3), QPoint(w - 3, h - 3), QPoint(3, h / 2)});
        const QPolygon fill = right ? QPolygon({QPoint(5, 6), QPoint(w - 6, h / 2), QPoint(5, h - 6)})
                                    : QPolygon({QPoint(w - 5, 6), QPoint(w - 5, h - 5), QPoint(6, h / 2)});
        painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(frame);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(colorFromWindows(colour));
        painter.drawPolygon(fill);
    }
    // Fuchsia is the picture's transparent colour: only exact fuchsia pixels (the drawing
    // is not smoothed) lose their cover.
    const QRgb fuchsia = qRgb(255, 0, 255);
    for (int y = 0; y < h; ++y) {
        // A row of Format_ARGB32 is an array of QRgb values, which is what makes this cast valid.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            if (line[x] == fuchsia)
                line[x] = qRgba(255, 0, 255, 0);
    }
    return image;
}

WinColor WebArrowColor(const IniDocument &webIni, bool right)
{
    const WinColor fallback = webIni.readInteger(QStringLiteral("ArrowColor"),
                                                 right ? QStringLiteral("Frem") : QStringLiteral("Tilbage"),
                                                 kDefaultArrowColour);
    return webIni.readInteger(QStringLiteral("AB"), right ? QStringLiteral("RColor") : QStringLiteral("LColor"), fallback);
}

Status WriteWebArrowPictures(const QString &dataFolder, const IniDocument &webIni, bool sArrows)
{
    // Right comes first: if the left picture fails, a right one already saved stays in the folder.
    for (const bool right : {true, false}) {
        const QString file = dataFolder + (right ? QStringLiteral("right.png") : QStringLiteral("left.png"));
        if (QFileInfo::exists(file) && !sArrows)
            continue;
        if (!DrawWebArrowPicture(right, WebArrowColor(webIni, right)).save(file, "PNG")) {
            Status failed = Status::failure(WriteFailureReason(file, QString(), 0), file);
            return failed.setFilePath(file);
        }
    }
    return Status::success();
}

} // namespace quorelle::core
