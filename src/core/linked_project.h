#pragma once

#include <QString>

namespace quorelle::core {

/// The project file a page change into another project opens. `remoteProject` is stored
/// relative to the open project's folder (or as a full path) with either separator; its
/// extension is replaced by ".qtb" when that file exists, else by ".qtp". Empty when
/// neither exists. The process's current folder plays no part.
QString ResolveLinkedProject(const QString &projectFolder, const QString &remoteProject);

} // namespace quorelle::core
