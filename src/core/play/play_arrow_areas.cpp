/*
 * Works out which parts of a page the page-turn arrows cover on various screens, and moves or
 * shrinks a group of targets out from under them. PlayArrowAreasOnEveryScreen collects the areas
 * PlayArrowAreas finds for each size from PlayScreenSizes, in the page units that the targets of
 * KeepClearOfArrows use too. KeepClearOfArrows then searches over sizes and lifts, rejects layouts
 * through MiddleUnderArrow and ranks the rest by covered area.
 */
#include "core/play/play_arrow_areas.h"

#include "core/base/project_scale.h"
#include "core/play/page_arrows.h"
#include "core/project/ini_document.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorelle::core {

QList<QRect> PlayArrowAreas(const IniDocument &project, QSize design, QSize screen)
{
    if (design.width() < 1 || design.height() < 1 || screen.width() < 1 || screen.height() < 1)
        return {};
    // Full screen: the page fills the screen's height, or its width where that is the narrower fit.
    double scale = double(screen.height()) / design.height();
    // A design of 800 x 600 on a 1280 x 1024 screen first gets 1024 / 600, about 1.707, which
    // needs 1365 pixels across; so the width decides and the scale becomes 1.6.
    if (design.width() * scale > screen.width())
        scale = double(screen.width()) / design.width();
    const QSize window(scaleToProject(scale, design.width(), true), scaleToProject(scale, design.height(), true));
    const int side = PlayArrowSide(project, window, scale);
    const int margin = scaleToProject(scale, 20, false);
    const QString arrows = QStringLiteral("Arrows");
    const bool storedTop = project.valueExists(arrows, QStringLiteral("Top"));
    const int top = storedTop ? scaleToProject(scale, project.readInteger(arrows, QStringLiteral("Top"), 0), false)
                              : window.height() - side - margin;
    // Left is read only when Top is stored. It is the gap at both sides, as the forward arrow
    // mirrors the back arrow.
    const int distance = storedTop ? scaleToProject(scale, project.readInteger(arrows, QStringLiteral("Left"), 20), false) : margin;
    // Back to the project's units, widened to whole units so that nothing under an arrow is missed.
    const auto unscaled = [scale](const QRect &r) {
        const int left = int(std::floor(r.left() / scale));
        const int top = int(std::floor(r.top() / scale));
        // Left plus width is the edge just past the arrow; QRect::right() lies one pixel short of
        // it. At scale 1.6 an arrow from 32 with width 50 spans 20 to 51.25, which widens to 20 to
        // 52.
        const int right = int(std::ceil((r.left() + r.width()) / scale));
        const int bottom = int(std::ceil((r.top() + r.height()) / scale));
        return QRect(left, top, right - left, bottom - top);
    };
    return {unscaled(QRect(distance, top, side, side)), unscaled(QRect(window.width() - side - distance, top, side, side))};
}

QList<QSize> PlayScreenSizes(QSize design)
{
    QList<QSize> sizes;
    if (design.width() >= 1 && design.height() >= 1)
        sizes << design;
    // 4:3, 5:4, 16:10, 16:9, and a tablet upright and on its side.
    const QSize screens[] = {{1024, 768}, {1600, 1200}, {1280, 1024}, {1280, 800},  {1440, 900},
                             {1920, 1200}, {1366, 768}, {1920, 1080}, {768, 1024}};
    for (const QSize &screen : screens)
        if (!sizes.contains(screen))
            sizes << screen;
    return sizes;
}

QList<QRect> PlayArrowAreasOnEveryScreen(const IniDocument &project, QSize design)
{
    QList<QRect> areas;
    for (const QSize &screen : PlayScreenSizes(design))
        for (const QRect &area : PlayArrowAreas(project, design, screen))
            if (!areas.contains(area))
                areas << area;
    return areas;
}

bool MiddleUnderArrow(const QRect &target, const QList<QRect> &arrows)
{
    const QPoint middle = target.center();
    return std::any_of(arrows.cbegin(), arrows.cend(), [&middle](const QRect &arrow) { return arrow.contains(middle); });
}

namespace {

// The overlap is summed per pair, so a spot under two overlapping arrow areas counts twice. The
// sum serves to rank layouts, and is 0 when no target overlaps an arrow.
qint64 areaUnderArrows(const QList<QRect> &targets, const QList<QRect> &arrows)
{
    qint64 covered = 0;
    for (const QRect &target : targets)
        for (const QRect &arrow : arrows) {
            const QRect both = target.intersected(arrow);
            if (!both.isEmpty())
                covered += qint64(both.width()) * both.height();
        }
    return covered;
}

} // namespace

ClearedGroup KeepClearOfArrows(const QList<QRect> &targets, const QList<QRect> &arrows, const QRect &room,
                               double smallest)
{
    ClearedGroup kept{targets, ArrowClearance::Whole};
    if (targets.isEmpty() || areaUnderArrows(targets, arrows) == 0)
        return kept;
    QRect group;
    for (const QRect &target : targets)
        group |= target;
    const int anchorX = group.center().x();
    const int anchorY = group.top();
    const int highestLift = std::max(0, group.top() - room.top());
    // Sizes are tried in whole percent: 0.6 gives 60, so the steps run from 100 down to 60. The
    // clamp keeps the size above zero, and a value above 1 leaves only the full size.
    const int lowestStep = std::clamp(int(std::ceil(smallest * 100)), 1, 100);
    qint64 bestCovered = std::numeric_limits<qint64>::max();
    QList<QRect> best;
    // Largest first and least lifted first, so that a tie keeps the larger, lower layout.
    for (int step = 100; step >= lowestStep && bestCovered > 0; --step) {
        const double f = step / 100.0;
        QList<QRect> scaled;
        scaled.reserve(targets.size());
        // Positions shrink towards the anchor along with the sizes, so gaps keep their proportion:
        // with anchorX 300 and f 0.9, a target at 100 with width 50 moves to 120 and becomes 45
        // wide.
        for (const QRect &t : targets)
            scaled << QRect(anchorX + int(std::lround((t.left() - anchorX) * f)),
                            anchorY + int(std::lround((t.top() - anchorY) * f)), std::max(1, int(std::lround(t.width() * f))),
                            std::max(1, int(std::lround(t.height() * f))));
        for (int lift = 0; lift <= highestLift; ++lift) {
            QList<QRect> moved = scaled;
            for (QRect &t : moved)
                t.translate(0, -lift);
            if (std::any_of(moved.cbegin(), moved.cend(), [&arrows](const QRect &t) { return MiddleUnderArrow(t, arrows); }))
                continue;
            const qint64 covered = areaUnderArrows(moved, arrows);
            if (covered < bestCovered) {
                bestCovered = covered;
                best = moved;
            }
            // A higher lift cannot beat zero at this size, and the outer loop's condition then
            // ends the search as well.
            if (covered == 0)
                break;
        }
    }
    // Any layout with every middle clear beats the starting maximum, so an empty list means that
    // none was found; kept still holds the targets as given.
    if (best.isEmpty()) {
        kept.clearance = ArrowClearance::None;
        return kept;
    }
    kept.targets = best;
    kept.clearance = bestCovered == 0 ? ArrowClearance::Whole : ArrowClearance::Middles;
    return kept;
}

} // namespace quorelle::core
