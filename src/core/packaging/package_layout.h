#pragma once

#include "core/base/status.h"
#include "core/files/program_folders.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>

namespace quorelle::core {

class SettingsStore;

// The package a finished project leaves the editor as, and the names Run reads it by. A
// package is the folder "<packages folder>/<Name>_Pakning_<dd-mm-yyyy>/Package for Linux/"
// holding autorun.inf, Data/<Name>.qtp, Data/<Name>/, App/ (program data only), the
// launchers run.sh and setup.sh and <Name>.desktop. Nothing executable of the project's
// author travels in it: the launchers only start the installed programs.

namespace PackageNames {
inline QString linuxPackage() { return QStringLiteral("Package for Linux"); }
inline QString autorunInf() { return QStringLiteral("autorun.inf"); }
inline QString installIni() { return QStringLiteral("install.ini"); }
inline QString dataFolder() { return QStringLiteral("Data"); }
inline QString appFolder() { return QStringLiteral("App"); }
inline QString runLauncher() { return QStringLiteral("run.sh"); }
inline QString setupLauncher() { return QStringLiteral("setup.sh"); }
inline QString packedExtension() { return QStringLiteral(".qtp"); }
inline QString userLog() { return QStringLiteral("Log.ini"); }
} // namespace PackageNames

/// The packages folder of an output root: every "Quorelle pakninger" folder part (the
/// translated name, any letter case) is taken out of root, then the name is appended, so a
/// root that already names the packages folder yields that folder, not a nested one. With
/// "/" separators and a trailing "/".
QString PackagesFolder(const QString &outputRoot);

/// The output root stored as `QRPackDir` in section `QTB`; when none is, the desktop, or the
/// Documents folder on an account without a desktop folder.
QString PackOutputRoot(const SettingsStore &settings);

/// The fixed date form of package folder names, "dd-mm-yyyy" (5 March 2024: "05-03-2024").
QString PackageDateText(const QDate &date);

/// "<packagesFolder><projectName>_Pakning_<date>/".
QString PackageFolder(const QString &packagesFolder, const QString &projectName, const QDate &date);
/// The word between the project's name and the date of a package folder: "_Pakning_", in
/// English "_Package_".
QString PackageFolderWord();

/// What autorun.inf (or install.ini) says about a package.
struct AutorunInfo
{
    QString name; // [Projekt] Name: the packed project and its data folder
    QString language = QStringLiteral("dan"); // [Projekt] Sprog
    QString title; // [Projekt] Titel, the name when missing
    QString startSilent = QStringLiteral("0"); // [Autorun] StartSilentFromCD as stored
    bool startSilentFromCd() const;
};

/// The autorun.inf bytes: the seven lines in Windows-1252 with CR LF ends; line breaks in
/// values become blanks, as each value must stay on its own line.
QByteArray AutorunInfBytes(const AutorunInfo &info);

/// Writes autorun.inf into a package folder, atomically.
Status WriteAutorunInf(const QString &packageFolder, const AutorunInfo &info);

/// Reads the package's autorun.inf, else its install.ini (LF or CR LF lines). A package
/// without either reads as empty (no name).
AutorunInfo ReadAutorunInf(const QString &packageFolder);

/// Copies a project file byte for byte to target (replacing it) and writes [Projekt]
/// Packed = 1 and Sprog = language into the copy, keeping its encoding.
Status WritePackedProjectFile(const QString &projectFile, const QString &target, const QString &language);

/// The packed project of a package folder: <Name>.qtp in its Data folder (any letter case,
/// also of a package made by the Windows program), else beside autorun.inf. Empty when the
/// package names no safe project name or holds no such file.
QString FindPackedProject(const QString &packageFolder);

/// The launcher scripts: each starts the installed program (`run` or `setup`) with its own
/// folder, or says that Quorelle must be installed first. The program is looked for on the
/// PATH, then in `programFolder` (the folder of the programs that make the package, where
/// an installation keeps `run` and `setup` beside the editor). They hold no project data.
QByteArray LauncherScript(const QString &program, const QString &programFolder = ProgramFolder());

/// The desktop entry of a package: Name = title (line breaks removed), Exec = "run %k".
QString PackageDesktopEntryText(const QString &title);

/// Writes a package folder's launchers run.sh and setup.sh and its desktop entry
/// "<name>.desktop", each executable. An entry of those names that is a link is replaced,
/// never written through. A failure names the file in the status message.
Status WritePackageLaunchers(const QString &packageFolder, const QString &name, const QString &title);

/// The Viewer's arguments for a packed project as one command-line text, as shortcuts
/// carry them: each argument quoted, so a path with blanks reaches the Viewer whole.
QString ViewerShortcutArguments(const QString &packedProject);

/// The first entry below root (as a path relative to root) that is a link leading out of
/// root: one with an absolute target (it leaves any copy of root), one whose target climbs
/// out of root, or one that resolves, through further links, to nothing or to a place
/// outside root. Empty when every link stays inside. Links are read, never followed into.
QString FirstLinkLeaving(const QString &root);

/// The message that names such an entry: "Pakningen er beskadiget: " + entry.
QString DamagedPackageText(const QString &entry);

/// Writes a zip archive of folder (the folder's own name as the top entry), keeping the
/// files' unix modes and storing links as links. Written beside and moved into place, so
/// a failure leaves no half archive. A folder holding a link that leads out of it is
/// refused before anything is written: the message is DamagedPackageText(""), the details
/// the entry.
Status ZipFolder(const QString &folder, const QString &zipFile);

/// How ZipFolder lays out and writes an archive.
struct ZipFolderOptions
{
    /// The folder's own name as the top entry; false puts its contents at the top.
    bool topFolderEntry = true;
    /// Every file stored without compression (method 0), as web viewers that unpack on a
    /// tablet expect.
    bool storeOnly = false;
    /// Told the share written so far, 0 to 100, while the archive is written.
    std::function<void(int percent)> progress;
};
Status ZipFolder(const QString &folder, const QString &zipFile, const ZipFolderOptions &options);

} // namespace quorelle::core
