#pragma once

#include "core/base/status.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorelle::core {

/// Where a project really lies: the real folder of its project file and the data folder
/// beside it, judged once, when the project is opened, before anything of it is made or
/// written. A project comes from anyone, and a zip keeps a link: a data folder that is a link
/// (`Gaarden -> /`) would make its target the project, and every later check of "inside the
/// project" would then let the project read, rewrite and pack the user's own files. Such a
/// project is refused with the reason. Every later check is made against the place judged
/// here, never against the data folder's path judged again.
class ProjectPlace
{
public:
    /// Judges the project whose project file is `projectFile` (".qtb", ".qtp", ".qtw"; a link to
    /// the file is judged by the file it names). Refused, with the reason for the user in
    /// `refusal`, where the data folder (the file's name without its extension, in the file's
    /// real folder) is a link, or is there and its real path is not that folder. A data folder
    /// that is not there yet is judged as the folder that opening will make.
    static std::optional<ProjectPlace> judge(const QString &projectFile, QString *refusal = nullptr);

    /// Judges a data folder no opening judged (a test's, the per-user folder) by the same rule:
    /// refused where it is a link; else its place is its real path as it is now.
    static std::optional<ProjectPlace> judgeDataFolder(const QString &dataFolder);

    /// The real path of the project file.
    QString projectFile() const { return m_projectFile; }
    /// The real folder the project file lies in, ending in "/".
    QString folder() const { return m_folder; }
    /// The project's data folder as judged: folder() + the project's name, ending in "/".
    QString dataFolder() const { return m_dataFolder; }

private:
    friend class ProjectFiles;
    QString m_projectFile;
    QString m_folder;
    QString m_dataFolder;
};

/// Keeps the place judged when a project was opened, for every later check of its files. The
/// data folder may be named by the programs through another path than the real one (a
/// Documents folder that is a link, say): the place is found by either.
void RememberProjectPlace(const ProjectPlace &place, const QString &namedDataFolder = QString());

/// The place judged for the project whose data folder is `dataFolder` (as the program names
/// it, or its real path), when that project was opened; nothing for a folder no opening judged.
std::optional<ProjectPlace> RememberedProjectPlace(const QString &dataFolder);

/// What a read through ProjectFiles gave: the bytes, or why there are none. A file the project
/// never had stands for an empty one (IsNeverHadFile()); one that is there and cannot be read,
/// is no regular file, is too large or lies on a drive that is gone is unread, never empty; a
/// name that leads out of the scope is never opened at all.
struct ProjectFileRead
{
    enum class Outcome { Read, NeverHad, Unread, LeadsOut };
    Outcome outcome = Outcome::Unread;
    QByteArray bytes;
    bool tooLarge = false;
    bool ok() const { return outcome == Outcome::Read; }
};

/// The one door to the files of a project, or of a folder a project names: it holds the folder
/// judged as the scope (the project's data folder as judged when the project was opened, or a
/// folder of the machine as it really lay when the user agreed to show it), and every read,
/// write and listing goes through it. The check and the use are one step: each call opens the
/// scope anew by its real path, refusing any link on the way (a link there now was swapped in
/// since it was judged), and reaches the file from it with the kernel held beneath it. A link
/// inside the scope that stays inside is followed; one leading out (or an absolute one) is
/// "leads out": never opened, never written through. A write goes to a new file beside the
/// name and is renamed over it, so a name that is, or has just become, a link is replaced,
/// never written through. No folder is held open between calls: a drive pulled since answers
/// no more, and a write there fails with the reason and stays pending (ReportWrite()).
class ProjectFiles
{
public:
    /// The files of the project judged at `place`.
    explicit ProjectFiles(const ProjectPlace &place);

    /// The files of the project whose data folder the programs name `dataFolder`: the place
    /// judged when it was opened, or, for a folder no opening judged, as judged now
    /// (ProjectPlace::judgeDataFolder()). A data folder that is a link is no place: nothing is
    /// read or written through the door then.
    static ProjectFiles ofDataFolder(const QString &dataFolder);

    /// The files of a folder a project names (the folder viewer's, the jukebox's): the project's
    /// door for a folder inside its data folder; else the folder's own, as it really lies now
    /// (the user agreed to open it). Kept for every later read and write under the folder.
    static ProjectFiles ofShownFolder(const QString &folder, const QString &dataFolder);

    /// False for a place that was refused: every call refuses, as leading out.
    bool isPlace() const { return !m_scope.isEmpty(); }
    /// The scope as the caller named it, ending in "/".
    QString namedScope() const { return m_named; }
    /// The scope's real path, ending in "/".
    QString scope() const { return m_scope; }

    /// Whether `path` lies inside the scope (strictly below it), every link followed as it is now.
    bool holds(const QString &path) const;
    /// Whether `path` is a regular file reached inside the scope; a link leading out is logged.
    bool holdsFile(const QString &path) const;

    /// The whole file at `path`, at most `maxBytes`.
    ProjectFileRead read(const QString &path, qint64 maxBytes) const;
    /// Opens the file at `path` for reading when it is a regular file reached inside the scope
    /// (as openRegularFile() does for any file); -1 with errno set else (EXDEV: leads out). The
    /// caller owns the handle.
    int openForReading(const QString &path) const;

    /// Writes `bytes` as the whole of the file at `path`, as SaveFile::writeFile() does (which
    /// comes here for a file of a project or of a shown folder): failing with the reason the
    /// user is told (WriteFailureReason()) and kept pending, or refused, with nothing tried and
    /// nothing kept, where the name leads out of the scope.
    Status write(const QString &path, const QByteArray &bytes) const;
    /// The write itself, without keeping a failure pending (SaveFile::commit()).
    Status writeNow(const QString &path, const QByteArray &bytes) const;

    /// Puts the file `source` (the caller's own, beside `target` or elsewhere on its drive) in
    /// place of `target` in one step, as ReplaceFile() does (which comes here for a target in a
    /// project): the name is replaced, never written through; `noReplace` leaves a file that
    /// holds the name as it is (PlaceNewFile()). Refused where `target` leads out of the scope.
    Status replace(const QString &source, const QString &target, bool noReplace = false) const;

    /// Whether `folder` names the scope itself (by the caller's name or its real path).
    bool namesScope(const QString &folder) const;

    /// The names of the regular files in `folder` (of those `filter` lists) that lie inside the
    /// scope, in the folder's order by name regardless of case; an item that leads out is left
    /// out with a log line.
    QStringList items(const QString &folder, QDir::Filters filter = QDir::Files) const;

private:
    friend std::optional<ProjectFiles> ProjectFilesOf(const QString &path);
    ProjectFiles() = default;
    bool namesWithin(const QString &cleanPath) const;
    std::optional<QByteArray> relativeOf(const QString &path) const;
    Status refusedWrite(const QString &path) const;
    void logLeadingOut(const QString &path, const char *outcome) const;

    QString m_named;
    QString m_scope;
    bool m_project = true;
};

/// While it lives, every read through openRegularFile() and every SaveFile write of a file under
/// the door's scope, in this thread, goes through the door (ProjectFilesOf()): the folder
/// viewer's tools write a shown folder's pictures through the picture routines.
class HeldProjectFiles
{
public:
    explicit HeldProjectFiles(const ProjectFiles &files);
    ~HeldProjectFiles();
    HeldProjectFiles(const HeldProjectFiles &) = delete;
    HeldProjectFiles &operator=(const HeldProjectFiles &) = delete;

private:
    const ProjectFiles *m_outer;
    const ProjectFiles m_files;
};

/// The door a read or write of `path` is held to: the one held in this thread
/// (ProjectFiles::Held) or the one of the project whose place was remembered when it was opened,
/// whichever holds it by name, the innermost; none for a path under neither. openRegularFile()
/// and SaveFile come through it, so a file of a project is never opened or written past its
/// check, whoever opens it.
std::optional<ProjectFiles> ProjectFilesOf(const QString &path);

namespace detail {
/// Makes the door look up paths component by component as on a kernel without its held
/// look-up (openat2), so the tests see both roads give the same answers.
void LookUpBeneathByHand(bool byHand);
} // namespace detail

} // namespace quorelle::core
