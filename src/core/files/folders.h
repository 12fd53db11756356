#pragma once

#include "platform/system_info.h"

#include <QChar>
#include <QString>

namespace quorelle::core {

// The per-user, data and projects folders and the special folders by name. Every folder is
// given with "/" separators and a trailing "/" (a stored projects folder keeps its stored
// separators); none of these routines reports an error.

/// The per-user folder: the application-data folder + "Tessarin/Quorelle/". Not created here.
QString GetAppDataFolder();
/// The per-user folder + "Undo/", created with its parents on every call.
QString GetUndoFolder();
/// The per-user folder + "Templates/", created with its parents on every call.
QString GetTemplatesFolder();
/// "MQuorelle_Data/" in Documents, or on the Desktop when there is no Documents folder.
QString GetDataFolder();
/// Documents + sub, or Desktop + sub when there is no Documents folder.
QString InDocumentsOrDesktop(const QString &sub);

/// A special folder by its Windows name ("APPDATA", "PERSONAL", ...), compared exactly in
/// upper case; any other name gives an empty text.
QString GetSpecialFolder(const QString &name);
/// A special folder by its Windows number (CSIDL); empty when it has no folder here.
QString GetSpecialFolderPath(int csidl);
/// Whether the first character of a stored path names a place that can be read now.
bool IsDriveReady(QChar first);

/// The folder, with a trailing "/", of the default picture editor: the desktop's default
/// application for PNG pictures when it has one (asked once per program), else the first
/// found on the program path (kolourpaint, pinta, gimp); empty when there is none.
QString GetPaintFolder();
/// The default picture and GIF editor: GetPaintFolder() + that editor's program name;
/// empty, none chosen, when none is installed.
QString DefaultPictureEditor();
/// The editor to run for a stored `Billededitor` or `GifEditor`: a value stored on Windows
/// that names "MSPaint.exe" (any folder, any case) stands for the default editor here.
QString PictureEditorFromStored(const QString &stored);

using platform::GetWindowsVersionIndex;
using platform::IsUserAdministrator;

} // namespace quorelle::core
