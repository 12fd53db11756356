#pragma once

#include <QString>

namespace quorelle::editor {

/// The restores that change an object's control and store it through the property writers
/// or the object factory: "NytObjekt", "SkiftBillede", "FarveTekstfelt", "FarveButton",
/// "FarveShape", "ButtonCaption", "Cut", "CutGif" and "MoveSizeObject". False for any
/// other type.
bool RestoreObjectEntry(const QString &type, const QString &entry, const QString &name);

/// Position (top, then left) and size (width, then height) of the selected control from
/// the entry, each defaulting to the control's current value.
void RestoreUndoGeometry(const QString &entry, bool sizeFirst);

} // namespace quorelle::editor
