#pragma once

#include <QString>

namespace quorelle::core {

/// Asks the user for a folder through the dialog service. The chooser starts at folder
/// when it names an existing folder (a folder that does not exist is cleared first), else
/// at root when given. On OK the chosen folder (without a trailing "/") replaces folder and
/// the result is true; on cancel the result is false and folder keeps its cleared value.
/// The three flags are the callers' wishes for the chooser (an edit box, files listed, a
/// new-folder button): the new-folder button is offered only with `allowNewFolder`; the
/// folder dialog of this platform always has an edit box and lists folders only.
bool ChooseFolder(const QString &title, const QString &root, QString &folder, bool showEditBox,
                  bool includeFiles, bool allowNewFolder);

} // namespace quorelle::core
