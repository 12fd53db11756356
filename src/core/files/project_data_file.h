#pragma once

#include <QString>

namespace quorelle::core {

/// A file of the project's data folder, such as an object's "billeder/NAME.gif", found
/// whatever its letter case, as the system the projects were made on finds it. Empty when
/// the file name is not one path component, the file does not exist or it lies outside the
/// data folder (through a link).
QString FindProjectDataFile(const QString &dataFolder, const QString &subFolder, const QString &fileName);

} // namespace quorelle::core
