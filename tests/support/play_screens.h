#pragma once

#include "core/play/play_arrow_areas.h"
#include "core/project/ini_document.h"

#include <QList>
#include <QRect>
#include <QSize>

namespace quorelle::test {

/// The screens a learner plays a page on: the page's own size, 4:3, 5:4, 16:10 and 16:9 screens
/// and a tablet held either way.
inline QList<QSize> ScreensALearnerMeets(QSize design)
{
    return {design, {1024, 768}, {1280, 1024}, {1280, 800}, {1920, 1200}, {1366, 768}, {1920, 1080}, {768, 1024}};
}

/// The page-turn arrows of a page of `design` size played full screen on each of those
/// screens, in the page's units. The browser shows the same boxes as the Viewer (the HTML
/// package's arrow test holds it to that).
inline QList<QRect> ArrowsOnScreensALearnerMeets(const core::IniDocument &project, QSize design)
{
    QList<QRect> areas;
    for (const QSize &screen : ScreensALearnerMeets(design))
        areas << core::PlayArrowAreas(project, design, screen);
    return areas;
}

/// The first of `arrows` that holds the middle of `target`, or an empty rectangle.
inline QRect ArrowOverMiddle(const QRect &target, const QList<QRect> &arrows)
{
    for (const QRect &arrow : arrows)
        if (arrow.contains(target.center()))
            return arrow;
    return {};
}

} // namespace quorelle::test
