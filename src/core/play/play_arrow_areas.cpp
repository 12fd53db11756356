#include "core/play/play_arrow_areas.h"

#include "core/play/page_arrows.h"
#include "core/project/ini_document.h"

#include <cmath>

namespace quorelle::core {

namespace {

/// The Viewer's scaling of a length: times the scale, rounded (half to even), with 0.5 added
/// first when rounding up; unchanged at scale 1.
int playScaled(double scale, int length, bool roundUp)
{
    if (scale == 1.0)
        return length;
    return int(std::nearbyint(scale * length + (roundUp ? 0.5 : 0.0)));
}

} // namespace

QList<QRect> PlayArrowAreas(const IniDocument &project, QSize design, QSize screen)
{
    if (design.width() < 1 || design.height() < 1 || screen.width() < 1 || screen.height() < 1)
        return {};
    // Full screen: the page fills the screen's height, or its width where that is the narrower fit.
    double scale = double(screen.height()) / design.height();
    if (design.width() * scale > screen.width())
        scale = double(screen.width()) / design.width();
    const QSize window(playScaled(scale, design.width(), true), playScaled(scale, design.height(), true));
    const int side = FitArrowSize(playScaled(scale, ReadABSize(project, window.width()), true), window);
    const int margin = playScaled(scale, 20, false);
    const QString arrows = QStringLiteral("Arrows");
    const bool storedTop = project.valueExists(arrows, QStringLiteral("Top"));
    const int top = storedTop ? playScaled(scale, project.readInteger(arrows, QStringLiteral("Top"), 0), false)
                              : window.height() - side - margin;
    const int distance = storedTop ? playScaled(scale, project.readInteger(arrows, QStringLiteral("Left"), 20), false) : margin;
    // Back to the project's units, widened to whole units so that nothing under an arrow is missed.
    const auto unscaled = [scale](const QRect &r) {
        const int left = int(std::floor(r.left() / scale));
        const int top = int(std::floor(r.top() / scale));
        const int right = int(std::ceil((r.left() + r.width()) / scale));
        const int bottom = int(std::ceil((r.top() + r.height()) / scale));
        return QRect(left, top, right - left, bottom - top);
    };
    return {unscaled(QRect(distance, top, side, side)), unscaled(QRect(window.width() - side - distance, top, side, side))};
}

} // namespace quorelle::core
