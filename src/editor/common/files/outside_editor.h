#pragma once

#include <QString>

class QWidget;

namespace quorelle::editor {

/// Runs the author's outside picture or GIF editor on one file and waits until it ends, with
/// the tool windows closed meanwhile and brought back afterwards. The file goes as one
/// argument with its full path; no shell sees it. A program that is missing, a folder or
/// not executable starts nothing: the translated message names it, the tool windows come
/// back with `window` in front, and false is returned so the caller leaves the file alone.
bool RunOutsideEditor(const QString &program, const QString &file, QWidget *window);

} // namespace quorelle::editor
