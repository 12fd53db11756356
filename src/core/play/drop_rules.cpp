/*
 * Works out drop positions and drop matches from rectangles, points and names passed in, keeping
 * no state. Centres from DropCentre feed DroppedOnto, while the target-name functions share one
 * splitting rule in DropTargetNames.
 */
#include "core/play/drop_rules.h"

#include "core/base/numbers.h"

namespace quorelle::core {

QPoint DropCentre(const QRect &object)
{
    // C++ division truncates toward zero, as the stored places expect for odd sizes.
    return {object.left() + object.width() / 2, object.top() + object.height() / 2};
}

bool StrictlyContains(const QRect &object, const QPoint &point)
{
    // The far edge is left + width because QRect::right() is one less, which would shut out the
    // last inner column.
    return point.x() > object.left() && point.x() < object.left() + object.width() && point.y() > object.top()
        && point.y() < object.top() + object.height();
}

bool DroppedOnto(const QRect &other, const QPoint &centreNow, const QPoint &centreAtPress)
{
    return StrictlyContains(other, centreNow) && !StrictlyContains(other, centreAtPress);
}

QStringList DropTargetNames(const QString &ddTargets)
{
    return ddTargets.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool IsDropTargetName(const QString &ddTargets, const QString &name)
{
    return !name.isEmpty() && DropTargetNames(ddTargets).contains(name);
}

bool JumpBackDefault(const QString &ddTargets)
{
    return !DropTargetNames(ddTargets).isEmpty();
}

QPoint CentredOn(const QRect &object, const QRect &target)
{
    // Width 51 on a target at 10, width 100, gives 10 + 49 / 2 = 34; an object 5 wider than its
    // target starts 2 before it.
    return {target.left() + (target.width() - object.width()) / 2, target.top() + (target.height() - object.height()) / 2};
}

bool IsCrosswordMatch(const QString &tileCaption, const QString &cellLetter)
{
    return tileCaption.toLower() == cellLetter.toLower();
}

int CrosswordTileFontSize(int tileWidth)
{
    return roundHalfEven(0.7 * tileWidth);
}

} // namespace quorelle::core
