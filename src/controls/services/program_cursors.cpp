/*
 * Draws the program's mouse cursors with QPainter, so they need no image files. ProgramCursor()
 * lower-cases the requested name, calls the matching drawing helper and pairs the pixmap with a
 * hot spot. The helpers get their canvas from blank(), and each call paints afresh, since nothing
 * is cached. Hot spots are plain pixel numbers kept apart from the drawing, so moving a shape
 * means changing its numbers in ProgramCursor() as well.
 */
#include "controls/services/program_cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quorelle::controls {

namespace {

QPixmap blank(int size)
{
    QPixmap picture(size, size);
    // A new QPixmap has undefined content; without this fill, stray pixels could show around the
    // shape.
    picture.fill(Qt::transparent);
    return picture;
}

QPixmap arrowPicture(const QColor &fill, int size)
{
    QPixmap picture = blank(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is laid out on a 32-unit grid and scaled: size 48 gives s = 1.5, so the lowest
    // point (13, 30) lands at (19.5, 45) and the pen is 2.25 wide.
    const double s = size / 32.0;
    QPainterPath arrow;
    arrow.moveTo(1 * s, 1 * s);
    arrow.lineTo(1 * s, 26 * s);
    arrow.lineTo(8 * s, 19 * s);
    arrow.lineTo(13 * s, 30 * s);
    arrow.lineTo(18 * s, 28 * s);
    arrow.lineTo(13 * s, 17 * s);
    arrow.lineTo(23 * s, 17 * s);
    arrow.closeSubpath();
    painter.setPen(QPen(Qt::black, 1.5 * s));
    painter.setBrush(fill);
    painter.drawPath(arrow);
    return picture;
}

QPixmap floodFillPicture()
{
    QPixmap picture = blank(32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::white);
    QPolygonF bucket;
    bucket << QPointF(8, 10) << QPointF(20, 4) << QPointF(28, 16) << QPointF(16, 22);
    painter.drawPolygon(bucket);
    painter.setBrush(Qt::blue);
    painter.drawEllipse(QPointF(5, 20), 3, 6); // the paint running out at the hot spot
    return picture;
}

QPixmap scissorsPicture()
{
    QPixmap picture = blank(32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(QPointF(2, 2), QPointF(20, 20));
    painter.drawLine(QPointF(20, 2), QPointF(2, 20));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(23, 24), 5, 5);
    painter.drawEllipse(QPointF(8, 26), 5, 5);
    return picture;
}

QPixmap copyAreaPicture()
{
    QPixmap picture = blank(32);
    QPainter painter(&picture);
    // Antialiasing stays off here, which keeps the one-pixel lines sharp.
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(10, 10, 20, 16);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(0, 4, 8, 4);
    painter.drawLine(4, 0, 4, 8);
    return picture;
}

QPixmap pipettePicture()
{
    QPixmap picture = blank(32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(2, 29), QPointF(20, 11));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::gray);
    painter.drawEllipse(QPointF(24, 7), 6, 6);
    return picture;
}

QPixmap speakerPicture()
{
    QPixmap picture = blank(32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::green);
    QPolygonF speaker;
    speaker << QPointF(2, 11) << QPointF(9, 11) << QPointF(17, 4) << QPointF(17, 28) << QPointF(9, 21)
            << QPointF(2, 21);
    painter.drawPolygon(speaker);
    painter.setBrush(Qt::NoBrush);
    // Qt takes arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so both
    // arcs run from -60 to +60 degrees and bulge to the right.
    painter.drawArc(QRectF(14, 9, 10, 14), -60 * 16, 120 * 16);
    painter.drawArc(QRectF(14, 5, 16, 22), -60 * 16, 120 * 16);
    return picture;
}

QPixmap linkPicture()
{
    QPixmap picture = blank(32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::white);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(8, 12, 14, 14), 3, 3);
    hand.addRoundedRect(QRectF(8, 1, 5, 14), 2, 2); // the pointing finger; its tip is the hot spot
    // Palm and finger overlap between y = 12 and y = 15; simplified() merges them into one
    // outline, where the path's odd-even fill would leave the overlap empty.
    painter.drawPath(hand.simplified());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::blue, 2));
    painter.drawEllipse(QRectF(20, 22, 7, 5));
    painter.drawEllipse(QRectF(25, 25, 6, 5));
    return picture;
}

} // namespace

std::optional<QCursor> ProgramCursor(const QString &resourceName)
{
    // The names compared below must be written in lower case to match.
    const QString name = resourceName.toLower();
    if (name == QLatin1String("bigred"))
        return QCursor(arrowPicture(Qt::red, 48), 1, 1);
    if (name == QLatin1String("floodfill"))
        return QCursor(floodFillPicture(), 4, 27);
    // The blades, (2, 2) to (20, 20) and (20, 2) to (2, 20), cross at the hot spot (11, 11).
    if (name == QLatin1String("cutcursor"))
        return QCursor(scissorsPicture(), 11, 11);
    if (name == QLatin1String("copyareacursor"))
        return QCursor(copyAreaPicture(), 4, 4);
    if (name == QLatin1String("colorpick"))
        return QCursor(pipettePicture(), 2, 29);
    // The hot spot lies just left of the back edge, halfway down its run from y = 11 to y = 21.
    if (name == QLatin1String("speaker"))
        return QCursor(speakerPicture(), 1, 16);
    if (name == QLatin1String("link"))
        return QCursor(linkPicture(), 10, 1);
    return std::nullopt;
}

} // namespace quorelle::controls
