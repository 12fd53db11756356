#pragma once

#include <QString>

namespace quorelle::core {

/// The name a project saved under a new name gets as its folder and file name: every
/// character that is not an ASCII digit or letter or one of Æ Ø Å æ ø å is removed, and the
/// ASCII lower-case letter that moves into the place of a removed character (any place but
/// the first) becomes upper case. "mit nye projekt" gives "mitNyeProjekt", "!test" gives
/// "test", "Spil 2!" gives "Spil2", "æble øl" gives "æbleøl". May be empty.
QString CleanProjectName(const QString &name);

/// The name a new project gets as its folder and file name: the same removal as
/// CleanProjectName but keeping also Ä Ö Ü ß ä ö ü, then every Danish and German letter
/// spelt in ASCII (æ "ae", ø "oe", å "aa", ä "ae", ö "oe", ü "u", ß "ss" and the capitals
/// likewise). The result holds only 0-9, A-Z and a-z: "Mit projekt!" gives "MitProjekt",
/// "Blåbær" "Blaabaer", "Grüße" "Grusse". May be empty.
QString ValidateProjectname(const QString &name);

/// The name a file or folder gets when it is copied into a project: the removal of
/// ValidateProjectname keeping also blank, "-", "." and "_", then blanks as "_" and the
/// same ASCII spelling. "my file!name.jpg" gives "my_fileName.jpg", "Æbleø.wmv"
/// "AEbleoe.wmv". `convertSpaces` is kept for callers; blanks are converted always.
QString ValidateFilename(const QString &input, bool convertSpaces = true);

} // namespace quorelle::core
