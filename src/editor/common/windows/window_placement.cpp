/*
 * Chooses places on the screen or page where a window or switch hides as little as possible. Both
 * searches work alike: they list candidate places in order of preference, add up how much of the
 * given rectangles each would cover, and keep the first with the smallest sum. Windows are placed
 * in global coordinates, the tool switch in those of its parent page, and the two must not be
 * mixed.
 */
#include "editor/common/windows/window_placement.h"

#include "core/project/ini_document.h"
#include "editor/common/main_window_services.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace quorelle::editor {

namespace {

// Adds up the overlap with each rectangle on its own, so a spot where two of them overlap counts
// twice.
qint64 coveredArea(const QRect &window, const QList<QRect> &keepClear)
{
    qint64 area = 0;
    for (const QRect &thing : keepClear) {
        const QRect both = window.intersected(thing);
        // Widened before the multiplication, so that the product is not formed in int.
        if (!both.isEmpty())
            area += qint64(both.width()) * both.height();
    }
    return area;
}

// Moves a place the least distance that brings the window onto the screen.
QPoint keptOn(const QPoint &at, const QSize &size, const QRect &screen)
{
    // QRect::right() is the last column inside, hence the + 1. On a screen from 0 to 999 a window
    // 300 wide may start at 700 at most. One 1200 wide would give -200, below the lower bound,
    // which std::clamp does not allow; std::max makes it 0.
    const int x = std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
    const int y = std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
    return QPoint(x, y);
}

} // namespace

QPoint PlaceCoveringLeast(const QSize &size, const QRect &screen, const QList<QRect> &keepClear)
{
    QList<QPoint> candidates;
    QRect things;
    // One box around the things; an empty list leaves it empty, and the places beside it are then
    // left out.
    for (const QRect &thing : keepClear)
        things |= thing;
    constexpr int gap = 8;
    if (!things.isEmpty()) {
        // Right of the box, left of it, below, above: this order settles ties.
        candidates << QPoint(things.right() + 1 + gap, things.top()) << QPoint(things.left() - gap - size.width(), things.top())
                   << QPoint(things.left(), things.bottom() + 1 + gap) << QPoint(things.left(), things.top() - gap - size.height());
    }
    const int right = screen.right() + 1 - size.width();
    const int bottom = screen.bottom() + 1 - size.height();
    const int middleX = screen.left() + (screen.width() - size.width()) / 2;
    const int middleY = screen.top() + (screen.height() - size.height()) / 2;
    candidates << QPoint(right, screen.top()) << QPoint(right, bottom) << QPoint(screen.left(), bottom) << screen.topLeft()
               << QPoint(right, middleY) << QPoint(screen.left(), middleY) << QPoint(middleX, bottom) << QPoint(middleX, screen.top());
    // The fixed screen places are added in any case, so there is a first candidate.
    QPoint best = keptOn(candidates.first(), size, screen);
    qint64 least = coveredArea(QRect(best, size), keepClear);
    for (const QPoint &candidate : std::as_const(candidates)) {
        // Measured after the shift onto the screen, because the shift can push a place beside the
        // things back over them.
        const QPoint at = keptOn(candidate, size, screen);
        const qint64 covered = coveredArea(QRect(at, size), keepClear);
        // Strictly less, so an earlier candidate keeps its place on a tie.
        if (covered < least) {
            least = covered;
            best = at;
        }
    }
    return best;
}

void MoveCoveringLeast(QWidget *window, const QList<QRect> &keepClear)
{
    if (!window)
        return;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame the desktop adds is counted where it is known.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    // At least 1, so that a frame larger than the area cannot give a size of zero or less.
    const QSize within(std::max(1, area.width() - frame.width()), std::max(1, area.height() - frame.height()));
    if (window->width() > within.width() || window->height() > within.height())
        window->resize(window->size().boundedTo(within));
    // For a top-level window move() sets the corner of the frame, so the size searched with
    // includes the frame.
    window->move(PlaceCoveringLeast(window->size() + frame, area, keepClear));
}

void KeepToolSwitchOffObjects()
{
    MainWindowServices *w = mainWindow();
    QWidget *toolSwitch = w ? w->btnTools() : nullptr;
    QWidget *page = toolSwitch ? toolSwitch->parentWidget() : nullptr;
    if (!page)
        return;
    constexpr int margin = 20;
    const QSize size = toolSwitch->size();
    const int right = page->width() - size.width() - margin;
    const int bottom = page->height() - size.height();
    // The usual place, where the project's opening puts it.
    const QRect usual(QPoint(right, 0), size);
    QList<QRect> keepClear;
    bool overCell = false;
    for (const QString &name : w->meObject()) {
        // Direct children only, since their geometry is in the page's coordinates like the
        // switch's own.
        const QWidget *object = page->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
        if (!object || !object->isVisibleTo(page))
            continue;
        keepClear << object->geometry();
        // A crossword's cells fill the page's right part to its top: a letter under the
        // switch could be neither seen nor clicked.
        overCell = overCell
            || (object->geometry().intersects(usual) && w->ProjectIni().readBool(name, QStringLiteral("CWO"), false));
    }
    if (!overCell) {
        toolSwitch->move(usual.topLeft());
        return;
    }
    // The arrows count only once the switch has to leave its usual place, and only if they share
    // its coordinates.
    for (const QWidget *arrow : {w->Tilbage(), w->Frem()})
        if (arrow && arrow->parentWidget() == page && arrow->isVisibleTo(page))
            keepClear << arrow->geometry();
    // The corner of the page where it covers least; the palette's strip at the left first.
    const QPoint corners[] = {QPoint(margin, 0), QPoint(margin, bottom), QPoint(right, bottom)};
    QPoint best = corners[0];
    qint64 least = coveredArea(QRect(best, size), keepClear);
    // The usual corner is not among these, as a cell lies there. On equal cover the earlier corner
    // stays.
    for (const QPoint &corner : corners) {
        const qint64 covered = coveredArea(QRect(corner, size), keepClear);
        if (covered < least) {
            least = covered;
            best = corner;
        }
    }
    toolSwitch->move(best);
    // Even the best corner may lie over an object, so the switch goes on top to stay clickable.
    toolSwitch->raise();
}

QRect GlobalRect(const QWidget *widget)
{
    // A null widget gives an empty rectangle, which adds nothing to a covered area.
    return widget ? QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) : QRect();
}

} // namespace quorelle::editor
