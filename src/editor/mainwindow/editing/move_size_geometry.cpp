/*
 * Does the arithmetic for moving, resizing, picking and fitting page objects, with no widgets
 * involved. Callers pass rectangles and mouse positions and get back frames, grip places or sizes
 * to apply themselves. A Frame holds two corners, the second being left plus width and top plus
 * height, which is one more than QRect's right() and bottom().
 */
#include "editor/mainwindow/editing/move_size_geometry.h"

#include "core/base/numbers.h"

#include <algorithm>
#include <limits>

namespace quorelle::editor::movesize {

int shifted(int value, qint64 by)
{
    // Added in 64 bits and clamped, so a position near the int limits stops there instead of
    // overflowing.
    return int(std::clamp<qint64>(qint64(value) + by, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Frame dragFrame(const QRect &object, QPoint press, int x, int y)
{
    // Keeps the grabbed point under the mouse: an object at 50 pressed at 60 and dragged to 100
    // gets left 90 before snapping.
    int left = x + object.left() - press.x();
    int top = y + object.top() - press.y();
    const qint64 dx = qint64(x) - press.x();
    const qint64 dy = qint64(y) - press.y();
    // A short move is a click that trembled: the object stays where it was put exactly.
    if (dx * dx > 9)
        left = snap(left);
    if (dy * dy > 9)
        top = snap(top);
    return {left, top, left + object.width(), top + object.height()};
}

Frame gripFrame(Grip grip, const Frame &current, int x, int y, QPoint gripPos, bool keepAspect, double ratio)
{
    Frame f = current;
    const int px = x + gripPos.x();
    const int py = y + gripPos.y();
    // Reads `f` by reference, so a corner grip must set its x edge first. With x from 0 to 300 and
    // ratio 0.5 the height is 150, measured from the edge that stays put.
    auto aspectHeight = [&] { return core::roundHalfEven((f.x2 - f.x1) * ratio); };
    switch (grip) {
    case Grip::A:
        f.x1 = snap(px);
        f.y1 = keepAspect ? f.y2 - aspectHeight() : snap(py);
        break;
    case Grip::B:
        f.x2 = snap(px);
        f.y1 = keepAspect ? f.y2 - aspectHeight() : snap(py);
        break;
    case Grip::C:
        f.x1 = snap(px);
        f.y2 = keepAspect ? f.y1 + aspectHeight() : snap(py - 7);
        break;
    case Grip::D:
        f.x2 = snap(px + 7);
        f.y2 = keepAspect ? f.y1 + aspectHeight() : snap(py + 7);
        break;
    // Side grips move one edge only and ignore keepAspect.
    case Grip::AB:
        f.y1 = snap(py);
        break;
    case Grip::CD:
        f.y2 = snap(py - 7);
        break;
    case Grip::BD:
        f.x2 = snap(px + 7);
        break;
    case Grip::CA:
        f.x1 = snap(px);
        break;
    }
    return f;
}

void gripPlaces(const QRect &object, int gripSize, QPoint (&places)[8])
{
    const int l = object.left();
    const int t = object.top();
    const int w = object.width();
    const int h = object.height();
    const int g = gripSize;
    const QPoint a(l, t);
    const QPoint ab(l + w / 2 - g / 2, t);
    // The far grips lie inside the object, their outer edge on its border: left 10, width 100 and
    // grip size 7 give 103.
    const QPoint b(l + w - g, t);
    const QPoint bd(l + w - g, t + h / 2 - g / 2);
    const QPoint c(l, t + h - g);
    const QPoint cd(ab.x(), c.y());
    const QPoint d(l + w - g, t + h - g);
    const QPoint ca(c.x(), bd.y());
    // Indexed by the enum's value, so Grip's values must stay within 0 to 7.
    places[int(Grip::A)] = a;
    places[int(Grip::AB)] = ab;
    places[int(Grip::B)] = b;
    places[int(Grip::BD)] = bd;
    places[int(Grip::D)] = d;
    places[int(Grip::CD)] = cd;
    places[int(Grip::C)] = c;
    places[int(Grip::CA)] = ca;
}

namespace {

bool strictlyBetween(qint64 v, qint64 a, qint64 b)
{
    // Accepts the ends in either order, so a band may be drawn in any direction. A point on the
    // edge doesn't count, and a band without width or height picks nothing.
    return (a < v && v < b) || (b < v && v < a);
}

bool inside(qint64 x, qint64 y, const Frame &band)
{
    return strictlyBetween(x, band.x1, band.x2) && strictlyBetween(y, band.y1, band.y2);
}

} // namespace

bool pickedByBand(const QRect &object, const Frame &band)
{
    const qint64 l = object.left();
    const qint64 t = object.top();
    // Only the top left and bottom right corners are tested, and one of them is enough; an object
    // that encloses the whole band is not picked.
    return inside(l, t, band) || inside(l + object.width(), t + object.height(), band);
}

QSize fitInside(double ratio, QSize client, int margin)
{
    // Written as a negation so that a NaN ratio is refused too.
    if (!(ratio > 0) || client.width() <= 0 || client.height() <= 0)
        return {};
    const double pageRatio = double(client.height()) / client.width();
    // On an 800 by 600 page with margin 10, ratio 1 exceeds 0.75 and gives 580 by 580; ratio 0.5
    // gives 780 by 390.
    if (ratio >= pageRatio) {
        const int h = client.height() - 2 * margin;
        return {core::roundHalfEven(h / ratio), h};
    }
    const int w = client.width() - 2 * margin;
    return {w, core::roundHalfEven(w * ratio)};
}

} // namespace quorelle::editor::movesize
