#pragma once

#include "core/base/status.h"
#include "core/packaging/package_layout.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorelle::installer {

// What Run does with a package, without its window: find the package, copy the shared data
// files, install the project into a folder with its shortcuts, register the packed project's
// file type, and remove an installation again. Nothing executable is ever taken from a
// package: the project always plays in the installed Viewer.

/// Run's own translation: in English the five texts of its table (and the texts Run adds),
/// any other text stays Danish; in Danish every text stays.
QString TranslateRunText(const QString &text, bool english);

/// A package as Run found it.
struct RunPackage
{
    QString folder; // E, with a trailing "/"
    core::AutorunInfo info;
    bool english = false;
    /// The packed project in the package (empty when none was found).
    QString packedProject;
    /// The package's data folder (Data, data, DATA), empty when missing.
    QString dataFolder;
};

/// The package folder Run works on: the folder given, or the folder of a file given
/// (the desktop entry's %k, autorun.inf, a .qtp), or the current folder when none is.
QString PackageFolderFromArgument(const QString &argument);

/// True when the folder holds an autorun.inf or install.ini.
bool HoldsPackage(const QString &folder);

/// Reads a package: install.ini is renamed to autorun.inf first (an existing autorun.inf
/// is kept). Fails with "Pakningen er beskadiget" when the package names no project that
/// is one folder name, or when its data folder leads out of the package, and with
/// "Pakningen er beskadiget: <entry>" when its data folder holds a link that leads out of
/// it (installed or played, the project would read and write wherever that points), or
/// "Pakningen er beskadiget: Data/<Name>.qtp" when its data folder holds no packed project of
/// its name; then nothing is written.
std::optional<RunPackage> OpenPackage(const QString &folder, QString *error = nullptr);

/// The shortcut's file name: every character other than 0-9, A-Z, a-z, Æ, Ø, Å, æ, ø, å
/// becomes a blank.
QString ShortcutName(const QString &title);

/// Copies Ny.lyd, BogP.ico and BigRed.cur from the package's App folder into the per-user
/// folder when missing there (read-only marks cleared); nothing else. Each only when it is of
/// its kind (a wave sound, an icon, a cursor) and small (at most 4 MB for the sound, 1 MB for
/// the others); any other is passed by with a line in the log. Run calls it once the project
/// is installed, never before.
void CopyCommonFiles(const RunPackage &package, const QString &perUserFolder);

/// True for a folder an installation never lies directly in, at install and at uninstall
/// alike: the root, a folder just below it ("/home", "/media"), the home folder or a folder
/// above it. The project's files would lie among everything else there.
bool IsSharedTopFolder(const QString &folder);

/// Why a destination cannot take an installation: "Vælg et harddiskdrev" on a removable or
/// optical drive, a read-only file system, or inside the package itself; a message saying
/// why for a folder IsSharedTopFolder() refuses. Empty when fine.
QString DestinationRefusal(const QString &destination, const RunPackage &package,
                           const QString &sysfsRoot = QStringLiteral("/sys"));

struct InstallChoices
{
    bool createShortcuts = true;
    bool registerFileTypes = false;
    /// Asked before any file already at the destination is replaced (an earlier install of
    /// the same package, or a file of the package's name such as Log.ini). Without it, or
    /// on false, nothing is replaced and nothing is written.
    std::function<bool(const QString &question)> confirm;
    /// Told before the copy (0 of all) and after each file: files copied so far, of all the
    /// files of the package's Data tree. Called on the thread that installs.
    std::function<void(qsizetype copied, qsizetype all)> progress;
    /// Asked before each file and between the pieces of a large one; true stops the install,
    /// which then removes the files and folders it made (files of an earlier install that it
    /// replaced stay replaced) and returns nullopt with *stopped set. Called on the thread that
    /// installs.
    std::function<bool()> stopRequested;
};

/// Installs the package into destination D: its Data tree copied in (owner-write added to
/// every copied file), the desktop shortcut and menu entry that play it in our Viewer, an
/// uninstall entry, and the record under the per-user folder's "Installed/<Name>.ini" of
/// exactly the paths this copy wrote. A <Name>/ or <Name>.qtp already in D that no earlier
/// install of this package put there is refused with a message, as is a second place for
/// a package installed elsewhere; an earlier install in D is updated after a question,
/// keeping the files the user added. The record holds each written file's size and time, so
/// an update names the files the user changed since in its question and keeps the user's
/// version of each beside the new one ("<name> (din udgave).<ext>"). Returns the installed packed project; nullopt with an
/// empty *error when the user said no.
/// The install may run on a thread of its own: its questions go through `confirm`, and the
/// record's write is reported on the program's thread.
std::optional<QString> InstallProject(const RunPackage &package, const QString &destination,
                                      const InstallChoices &choices, QString *error = nullptr, bool *stopped = nullptr);

/// The packed project's file type in user scope: the MIME type
/// application/x-quorelle-packed-project (glob *.qtp), a menu entry of the Viewer for it,
/// and the Viewer made its default program.
core::Status RegisterFileTypes();

/// Removes an installation by its record: only the files it lists inside its recorded
/// folder, and the entries that still carry its key. ask gets the question
/// "Vil du fjerne <Titel> fra denne computer?"; false or an unknown name changes nothing.
/// A recorded folder that is gone leaves only the entries and the record to remove; one
/// IsSharedTopFolder() refuses is reported and nothing is removed.
/// Whether the user chose English in the editor (`QTB`/`Sprog`), for texts shown before a
/// package names its language.
bool UserChoseEnglish();

/// Whether the uninstall of the installed package `name` speaks English: the language the
/// package was installed in, else the user's choice.
bool InstalledPackageEnglish(const QString &name);

core::Status UninstallPackage(const QString &name, const std::function<bool(const QString &)> &ask);

/// The per-user folder's record folder, "Installed/".
QString InstalledRecordsFolder();
/// The menu folder (~/.local/share/applications/), with a trailing "/".
QString ApplicationsFolder();

} // namespace quorelle::installer
