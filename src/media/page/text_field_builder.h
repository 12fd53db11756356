#pragma once

#include "core/base/status.h"

#include <QString>

class QTextDocument;

namespace quorelle::controls {
class TRichEditWithLinks;
}

namespace quorelle::media {

class PageBuildHost;

/// The factor a text field's stored font sizes take on screen: 1 when the text was written
/// at this screen's pixels per inch and the page is shown as designed (or the field is
/// writable and the host keeps such a field's sizes), else stored ppi / screen ppi x scale
/// x 0.97 ([name] ppi, default 96).
double TextFieldTextScale(PageBuildHost &host, const QString &name);

/// Loads the text field's text (tekster/<name>.txt of the project, found whatever its letter
/// case) into `document`, its font sizes scaled by TextFieldTextScale. The stored `ppi` stays
/// as it is: it tells the sizes in the file until the text is saved. Fails when the name is
/// not one path component or the file is missing or unreadable. A file the project never had
/// (core::IsNeverHadFile) leaves the document as it was; any other that cannot be read (its
/// drive pulled, no right to read it, no regular file) leaves it as it was too, marked unread
/// (core::markUnreadText), so it is never saved over the file.
core::Status LoadTextFieldText(PageBuildHost &host, const QString &name, QTextDocument *document);

/// A text field ([name] T...) at its stored bounds (200 x 200 when missing, sizes rounded up
/// on screen): its box and base font from its keys, its text loaded unless it is cleared at
/// every showing (`SletTekst`; a text that could not be read leaves it empty and read-only),
/// an older project's font keys, its border, the page's answer field made so (`TextTarget`),
/// and the alignment of a field with a right answer.
controls::TRichEditWithLinks *BuildTextFieldObject(PageBuildHost &host, const QString &name);

} // namespace quorelle::media
