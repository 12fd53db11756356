#pragma once

#include <QSize>
#include <QString>

namespace quorelle::core {

// The editor's arithmetic between the 1024 x 768 page layout and its window.

/// The factor from the 1024 x 768 layout to a window of the outer size: height / 768, or
/// width / 1024 when the window is too narrow for that. A window without size gives 1.
double projectScaleForWindow(QSize outerSize);

/// A layout length in the window: unchanged at scale 1, else scale x value (+ 0.5 when
/// roundUp) rounded to the nearest integer, halves to the even neighbour.
int scaleToProject(double scale, int value, bool roundUp);

/// The factor from an object's size on screen to the size its picture is stored at:
/// 1536 / the main window's height.
double pictureScaleFactor(int mainWindowHeight);

/// The 1-based position of the last `character` in `text`, searching from the last-but-one
/// character back (the final character is never found); -1 when there is none.
int LastDelimiterBeforeEnd(const QString &text, QChar character);

/// The larger of two integers.
inline int IntMax(int a, int b)
{
    return a > b ? a : b;
}

} // namespace quorelle::core
