#pragma once

#include <QString>

namespace quorelle::editor {

/// Builds the current page (`CurrentPage`) from the project document: the name list from
/// `Objstr` (repeated names removed), one control per object by its kind, then the state
/// edit mode or test mode expects (visibility, GIF animation, the answer field, the memory
/// card shuffle, hotspots in front, timers, the objects window, the spelling button).
/// The caller has cleared the previous page. Commands that arrive while it runs wait for
/// it to end (RunWhenPageBuilt()).
void LoadPageObjects();

/// Removes repeated names from the page's name list, keeping each first one; when it removed
/// one, writes `Objstr` (each name after one blank) and the project file. A list without a
/// repeated name leaves `Objstr` and the file alone.
void DedupObjectNames();

/// The step after all objects are built, for the first object of that name.
void PostLoadObject(const QString &name);

/// Brings every hotspot in front of the other objects, in list order.
void BringHotspotsToFront();

} // namespace quorelle::editor
