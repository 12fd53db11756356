#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quorelle::controls {
class TRichEditWithLinks;
}

namespace quorelle::viewer {

/// The rich text of a text field as it is to be loaded: tekster/<name>.txt of the open
/// project, its font sizes scaled by ppi / screenPpi x ProjectScale x 0.97 unless the text
/// was written at this screen's resolution and the scale is 1, or the field is writable
/// (its object keys `ppi`, default 96, and `Readonly`, default true). Nothing when the
/// file is missing or the name is not one path component. At most the file's first
/// core::kLargestTextFieldBytes are read; `cut` tells whether the file was longer.
std::optional<QByteArray> ReadTextFieldRtf(const QString &name, double screenPpi, bool *cut = nullptr);

/// Loads a text field's text (tekster/ + its object name + ".txt") into the field, its
/// font sizes scaled to the window as ReadTextFieldRtf() says. A missing file leaves the
/// field as the page loader made it. False when nothing was loaded.
bool LoadTextFieldText(controls::TRichEditWithLinks *field);

} // namespace quorelle::viewer
