#pragma once

#include <QString>

namespace quorelle::editor {

/// A link through the jukebox in test mode (a click, the button window's link test): false
/// for other links; a "play:" link opens the jukebox on its folder.
bool ExecuteEditorJukebox(const QString &name, const QString &link, bool fromDest);

/// Back to edit mode: the jukebox's player stops and lets go of its track (failures ignored).
void StopEditorJukebox();

} // namespace quorelle::editor
