#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace quorelle::core {

/// The centre of an object's rectangle as the drop tests it: halves truncated toward zero.
QPoint DropCentre(const QRect &object);

/// True when the centre is strictly inside the rectangle (the edges do not count).
bool StrictlyContains(const QRect &object, const QPoint &point);

/// A release counts as over another object only when that object holds the dragged
/// object's centre now but did not hold it at the press: pressing inside a large object and
/// moving a little within it is no drop on it.
bool DroppedOnto(const QRect &other, const QPoint &centreNow, const QPoint &centreAtPress);

/// The names of `DDTargets` (separated by blanks; exact, case-sensitive).
QStringList DropTargetNames(const QString &ddTargets);

/// True when `name` is one of the names of `DDTargets`.
bool IsDropTargetName(const QString &ddTargets, const QString &name);

/// `JumpBack`'s default: true exactly when the object has drop targets.
bool JumpBackDefault(const QString &ddTargets);

/// The top-left that centres `object` on `target` (halves truncated toward zero).
QPoint CentredOn(const QRect &object, const QRect &target);

/// A letter tile fits a crossword cell when its caption and the cell's letter (`CWV`) agree
/// in lower case.
bool IsCrosswordMatch(const QString &tileCaption, const QString &cellLetter);

/// A tile dropped on its cell takes the cell's size and place; its font size is
/// round(width × 0.7).
int CrosswordTileFontSize(int tileWidth);

} // namespace quorelle::core
