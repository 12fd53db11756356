#pragma once

#include <QString>

namespace quorelle::core {

/// The name a project saved under a new name gets as its folder and file name: every
/// character that is not an ASCII digit or letter or one of Æ Ø Å æ ø å is removed, and the
/// ASCII lower-case letter that moves into the place of a removed character (any place but
/// the first) becomes upper case. "mit nye projekt" gives "mitNyeProjekt", "!test" gives
/// "test", "Spil 2!" gives "Spil2", "æble øl" gives "æbleøl". May be empty.
QString CleanProjectName(const QString &name);

} // namespace quorelle::core
