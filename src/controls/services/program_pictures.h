#pragma once

#include <QIcon>
#include <QString>

namespace quorelle::controls {

/// A picture of the program's own data (`share/quorelle/` beside the program), by its path
/// there ("data/timeline/show.png"); an empty icon, with a warning, when it is missing.
QIcon ProgramPicture(const QString &relativePath);

} // namespace quorelle::controls
