#pragma once

// The arithmetic of moving and sizing objects on the page, without widgets: the grid, the
// frame that follows an object drag or a grip, the rubber band's pick and the fit of an
// object inside the page.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace quorelle::editor::movesize {

/// The snap grid of mouse moves and grip drags, in pixels.
constexpr int GridSize = 10;

/// Snaps to the grid, truncating toward zero (-15 gives -10, not -20).
inline int snap(int value)
{
    return value / GridSize * GridSize;
}

/// The outline frame by its corners; x2 < x1 or y2 < y1 is an inverted frame.
struct Frame
{
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    static Frame of(const QRect &r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
    bool inverted() const { return x2 < x1 || y2 < y1; }
    bool operator==(const Frame &o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
    bool operator!=(const Frame &o) const { return !(*this == o); }
};

/// `value` moved by `by`, held inside the range of int: a stored place near either end
/// must not wrap round to the other side.
int shifted(int value, qint64 by);

/// The frame of an object dragged from `press` (inside the object) to (x, y): an axis
/// moved by more than 3 pixels snaps to the grid, a smaller move keeps its exact place.
Frame dragFrame(const QRect &object, QPoint press, int x, int y);

/// The eight resize grips, clockwise from the top-left corner.
enum class Grip { A, AB, B, BD, D, CD, C, CA };

/// The frame while a grip is dragged: (x, y) is the pointer inside the grip, `gripPos` the
/// grip's top-left corner. With `keepAspect` (pictures, videos, GIFs) a corner grip follows
/// the pointer across and takes the height from the width and `ratio` (height / width).
Frame gripFrame(Grip grip, const Frame &current, int x, int y, QPoint gripPos, bool keepAspect, double ratio);

/// Where each grip of side `gripSize` lies around the object, in the order of Grip.
void gripPlaces(const QRect &object, int gripSize, QPoint (&places)[8]);

/// True when the object's top-left or bottom-right corner lies strictly inside the band,
/// whichever way the band was drawn.
bool pickedByBand(const QRect &object, const Frame &band);

/// The size that fits an object of height/width `ratio` inside a client of `client` size
/// less `margin` on every side, keeping the proportions. An unknown ratio (0 or less)
/// gives an empty size.
QSize fitInside(double ratio, QSize client, int margin);

} // namespace quorelle::editor::movesize
