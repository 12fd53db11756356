/*
 * Paints the loudspeaker from code at the asked size, as one filled polygon and two stroked arcs.
 */
#include "controls/pictures/loudspeaker_picture.h"

#include <QPainter>
#include <QPolygon>

namespace quorelle::controls {

QPixmap LoudspeakerPicture(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 32-pixel grid and scaled, so that every size has the same look.
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawPolygon(QPolygon({QPoint(4, 12), QPoint(10, 12), QPoint(17, 5), QPoint(17, 27), QPoint(10, 20),
                                  QPoint(4, 20)}));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(40, 40, 40), 2, Qt::SolidLine, Qt::RoundCap));
    // Angles count in sixteenths of a degree from three o'clock: start -960 and span 1920 run from
    // 60 degrees below to 60 above, so each wave bulges right.
    painter.drawArc(QRect(14, 10, 8, 12), -60 * 16, 120 * 16);
    painter.drawArc(QRect(14, 5, 14, 22), -60 * 16, 120 * 16);
    return picture;
}

} // namespace quorelle::controls
