#pragma once

#include <QCursor>
#include <QString>

#include <optional>

namespace quorelle::controls {

/// The program's own cursors by resource name, any letter case: "bigred" (a big red
/// arrow), "FloodFill" (a paint bucket), "CutCursor" (scissors), "CopyAreaCursor" (a
/// dashed frame with a cross), "ColorPick" (a pipette), "Speaker" and "Link" (a pointing
/// hand with a chain link). All are drawn by this code. Nothing for an unknown name.
std::optional<QCursor> ProgramCursor(const QString &resourceName);

} // namespace quorelle::controls
