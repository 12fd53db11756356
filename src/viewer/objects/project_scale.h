#pragma once

#include <QSize>

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::viewer {

/// The size a project was designed for: [ScreenRes] Height x Width when [Projekt]
/// TotalScreen (default true), else [Projekt] MainformHeight x MainformWidth; 480 x 640
/// for any value missing.
QSize ProjectDesignSize(const core::IniDocument &project);

/// What the project scale depends on besides the project.
struct ScaleInputs
{
    QSize screen;
    /// Width of the docked strip ([CustomPosition] Space; the screen width when absent).
    int space = 0;
    int customPosition = -1;
    int scaleMode = -1;
    /// The scale before this computation (1 in a new window).
    double previousScale = 1.0;
};

/// The factor from the project's design size to the window. Docked: fit the height, then
/// the strip's width. Not docked: scale digit 3 gives 0.75, 2 gives 1, 1 fits the screen
/// (height first, then width); without a digit [Project] SetScale chooses between fitting
/// and 1. Any other digit, and a design size that is not positive, keep previousScale.
double ComputeViewerProjectScale(const core::IniDocument &project, const ScaleInputs &inputs);

/// A length of the design in the window: the shared rule of both programs
/// (core::scaleToProject), halves rounded to the even neighbour, 0.5 added first when
/// roundUp; unchanged when the scale is exactly 1.
int ScaleToProject(int value, double scale, bool roundUp = false);

} // namespace quorelle::viewer
