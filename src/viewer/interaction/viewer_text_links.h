#pragma once

#include "core/play/link_ranges.h"

#include <QList>
#include <QPoint>
#include <QString>

namespace quorelle::controls {
class TRichEditWithLinks;
}

namespace quorelle::viewer {

struct ViewerSelection;

/// Makes the field's stored links (`Linkstr`) the link list; with `mark` each of them is
/// marked as a link in the field. The field's caret and selection stay as they were.
/// Entries that do not fit the text are skipped with a warning.
void LoadViewerTextLinks(controls::TRichEditWithLinks *field, bool mark);

/// True when a link of the list covers the character position (both ends included); that
/// link becomes `LinkUnderMouse`, which is emptied when none does. The first in the list wins.
bool FindLinkAtPosition(int position);

/// Writes the link list as the field's `Linkstr` (the key goes when the list is empty) and
/// writes the project file.
void SaveViewerTextLinks(const QString &fieldName);

/// Moves the field's link sections to their new names in order (the keys of each old section
/// go to the new one, the old one is erased), writes them with the field's link list in one
/// write of the project file, and then the sounds named by the old sections in the sound
/// folder (.wav, .mp3, .wma) take the new names: once the file holds the new sections, so
/// that a write the drive refused leaves the file's sections and the sounds matching.
/// Missing sections and files are passed over.
void RenameLinkSection(const QString &fieldName, const QList<core::SectionRename> &renames);

/// The selection's link from the pointer: `LinkClicked` is whether the pointer is over a link
/// of the field, and `sTag` that link's section ("L" + field + "_" + link), else empty.
void TakeLinkUnderMouse(ViewerSelection &selection, const QString &fieldName);

/// The mouse over a text field: which link lies under it (`MouseOverLink`, `LinkUnderMouse`)
/// and the cursor that shows it. `pos` is where the field's mouse signals give it (in its
/// viewport).
void TrackLinkUnderMouse(controls::TRichEditWithLinks *field, const QPoint &pos);

} // namespace quorelle::viewer
