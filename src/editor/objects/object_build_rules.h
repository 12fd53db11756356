#pragma once

#include <QCursor>
#include <QString>

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::editor {

// Rules that every object builder shares: where an object stands, what its hint says, which
// cursor it shows.

/// The hint of an object in edit mode by its kind word ("billede", "gif", "flash", "knap",
/// "tekst", "shape", "hotspot"); empty for kinds without one. Labels pass through
/// the translation routine.
QString ObjectHintText(const QString &kind, const QString &name, const core::IniDocument &doc);
/// A picture object's hint: the translated `lead` ("Billede: ", "Gif: ", ...), its name and
/// its file type, the words translated and the type as it stands.
QString FileTypeHint(const QString &lead, const QString &name, const QString &type);

/// The cursor an object shows: the ordinary one in edit mode and for objects without a click
/// action; else by the main window's `CursorStyle` (0 the hand, 1 the project's own cursor,
/// other values the ordinary one), and the ordinary one after all on a page whose
/// `ActiveCursor` is true. An image whose `ZuzeRavaShowHide` is true counts as clickable.
QCursor ObjectCursorFor(const QString &name);

} // namespace quorelle::editor
