/*
 * Gives the cursor that belongs to a resource name. Three names get an arrow drawn in a colour of
 * their own, two get a system shape, and an unknown name gets the system arrow.
 */
#include "viewer/viewer_cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quorelle::viewer {

namespace {

QPixmap arrowPicture(const QColor &fill, int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    // The outline is laid out on a grid of 32 units: at size 48 s is 1.5, so the tip lies at (1.5,
    // 1.5) and the pen is 2.25 wide.
    const double s = size / 32.0;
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

} // namespace

QCursor ViewerCursor(const QString &resourceName)
{
    // Lower-casing makes "BigRed" and "bigred" the same name, so the names compared below must be
    // in lower case.
    const QString name = resourceName.toLower();
    if (name == QLatin1String("bigred"))
        return QCursor(arrowPicture(Qt::red, 48), 1, 1);
    if (name == QLatin1String("cutcursor"))
        return QCursor(Qt::CrossCursor);
    if (name == QLatin1String("colorpick"))
        return QCursor(arrowPicture(Qt::yellow, 32), 1, 1);
    if (name == QLatin1String("speaker"))
        return QCursor(arrowPicture(Qt::green, 32), 1, 1);
    if (name == QLatin1String("link"))
        return QCursor(Qt::PointingHandCursor);
    return QCursor(Qt::ArrowCursor);
}

} // namespace quorelle::viewer
