#pragma once

#include <QString>

namespace quorelle::core {

/// Asks, while a file is being linked to an object or a page, whether it is started from
/// where it lies (true, Yes) or copied into the project folder (false, No). The question
/// names the file and differs for a packed project (".qtp"), a program (".exe") and any
/// other document; the extension is compared in lower case. Asked through dialogs().
bool AskStartLinkedFileInPlace(const QString &path);

} // namespace quorelle::core
