#pragma once

#include <QColor>

#include <optional>

namespace quorelle::editor {

/// Lets the author choose a colour in the editor's one colour dialog `ColorDialog1`, which
/// opens on `start` with the recent colours (`UsedColors`) as its custom colours. On OK the
/// chosen colour goes first among the recent colours (unless `remember` is false) and is
/// returned; on cancel, or when the main window has no colour dialog, nothing is returned
/// and nothing is stored. Every colour button of the editor goes through here.
std::optional<QColor> ChooseColor(const QColor &start, bool remember = true);

} // namespace quorelle::editor
