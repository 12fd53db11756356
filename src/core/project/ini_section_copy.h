#pragma once

#include <QString>

namespace quorelle::core {

class IniDocument;

/// Copies every key of a section (values as text) into a section of another or the same
/// document: keys of the same name are overwritten, other keys of the target section stay.
/// Then the target document is written to its file; a failed write is logged and ignored.
/// Copying an object's section under a new name and saving pages into the depot use it.
/// A caller that copies many sections at once passes `writeTarget` false and writes once.
void CopyIniSection(const QString &sourceSection, const IniDocument &source, const QString &targetSection,
                    IniDocument &target, bool writeTarget = true);

} // namespace quorelle::core
