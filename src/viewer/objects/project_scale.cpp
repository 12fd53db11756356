/*
 * Turns a project's design size into one scale factor and applies that factor to single lengths.
 * ComputeViewerProjectScale reads the design size, then fits it to the docked strip, to the screen
 * or to a fixed factor. Where no rule applies it hands back the previous scale, so the caller has
 * a usable factor either way.
 */
#include "viewer/objects/project_scale.h"

#include "core/base/project_scale.h"
#include "core/project/ini_document.h"
#include "core/project/stored_sizes.h"

namespace quorelle::viewer {

QSize ProjectDesignSize(const core::IniDocument &project)
{
    // The flag passed on is the opposite of TotalScreen, so a project without that key passes
    // false.
    return core::ReadStoredWindowSize(project, !project.readBool(QStringLiteral("Projekt"), QStringLiteral("TotalScreen"), true));
}

double ComputeViewerProjectScale(const core::IniDocument &project, const ScaleInputs &inputs)
{
    const QSize design = ProjectDesignSize(project);
    const double h = design.height();
    const double w = design.width();
    // A broken size in the project file would give an infinite or negative scale.
    if (h <= 0 || w <= 0)
        return inputs.previousScale;
    const double sh = inputs.screen.height();
    const double sw = inputs.screen.width();

    if (inputs.customPosition == 0 || inputs.customPosition == 1) {
        // Height decides first, and the width can only lower the result: a 640 x 480 design on a
        // 1080 high screen gives 2.25, but 640 * 2.25 = 1440 exceeds a space of 1280, so the scale
        // becomes 2.
        double scale = sh / h;
        if (w * scale > inputs.space)
            scale = inputs.space / w;
        return scale;
    }
    auto fitScreen = [&] {
        double scale = sh / h;
        if (w * scale > sw)
            scale = sw / w;
        return scale;
    };
    switch (inputs.scaleMode) {
    case 3:
        return 0.75;
    case 2:
        return 1.0;
    case 1:
        return fitScreen();
    case -1:
        return project.readBool(QStringLiteral("Project"), QStringLiteral("SetScale"), false) ? fitScreen() : 1.0;
    default:
        return inputs.previousScale;
    }
}

int ScaleToProject(int value, double scale, bool roundUp)
{
    return core::scaleToProject(scale, value, roundUp);
}

} // namespace quorelle::viewer
