#pragma once

#include <QCursor>
#include <QString>

namespace quorelle::viewer {

/// The program's own cursors by resource name ("bigred", "CutCursor", "ColorPick",
/// "Speaker", "Link", any letter case); drawn here rather than loaded from files. An unknown
/// name gives the ordinary arrow.
QCursor ViewerCursor(const QString &resourceName);

} // namespace quorelle::viewer
