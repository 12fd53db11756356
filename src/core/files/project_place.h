#pragma once

#include <QString>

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

    /// The real path of the project file.
    QString projectFile() const { return m_projectFile; }
    /// The real folder the project file lies in, ending in "/".
    QString folder() const { return m_folder; }
    /// The project's data folder as judged: folder() + the project's name, ending in "/".
    QString dataFolder() const { return m_dataFolder; }

private:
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

} // namespace quorelle::core
