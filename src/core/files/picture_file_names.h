#pragma once

#include <QString>
#include <QStringList>

namespace quorelle::core::pictures {

// File-name routines that the picture and video code share. Look-ups are case-insensitive:
// projects come from Windows, where "B1S1.BMP" and "b1s1.bmp" are one file.

/// The base path with ".bmp" when that file exists, else with ".png" when that exists, else
/// the text "notfound". The path returned is the file as it exists on disk.
QString FindBmpOrPng(const QString &basePath);

/// The extensions FindObjectVideoFile tries, in its order.
const QStringList &objectVideoExtensions();

/// `<dataFolder>billeder/<objectName><ext>` of the first existing file, trying
/// objectVideoExtensions() in order; "n\a" when none exists or the name is not one path
/// component. A file linked out of the project counts as none (logged).
QString FindObjectVideoFile(const QString &dataFolder, const QString &objectName);

/// The name without its last "." and what follows (even when that "." lies in a folder
/// name); unchanged without a ".".
QString StripExtension(const QString &fileName);

/// The form of an existing path to hand to the media players. Linux has no short (8.3)
/// names, so this is the path as it exists on disk, "." and ".." taken out (one file, one
/// form); empty when it does not exist.
QString GetShortPath(const QString &path);

/// The path with a trailing separator ("/" here; a path that already ends in "/" or "\"
/// is unchanged, and so is an empty one).
QString AppendBackslash(const QString &path);

} // namespace quorelle::core::pictures
