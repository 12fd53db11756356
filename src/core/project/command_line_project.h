#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quorelle::core {

/// The project named on the editor's command line, split as the editor keeps it.
struct CommandLineProject
{
    /// Folder of the file with its trailing separator ("/" or "\" as given), or empty.
    QString folder;
    /// File name without its last four characters (the extension with its dot).
    QString name;
    /// Extension with its dot, as given (".qtb"), or empty.
    QString ext;
};

/// Joins the parameters (without the program) with blanks, so a path with blanks that was
/// split into several parameters is whole again, and splits it at its last "/" or "\".
/// Nothing is checked here: the start-up decides by the extension whether to open it.
CommandLineProject parseCommandLineProject(const QStringList &parameters);

/// The project file a path given by the user stands for: a relative path taken from the
/// current folder and cleaned of "." and ".."; a symbolic link to a file replaced by the
/// file it names, so that the project's data folder is the one beside the real file.
/// A path with a drive letter ("C:\\...") is left as given; an empty path stays empty.
QString absoluteProjectPath(const QString &path);

/// The message refusing a project file given as a symbolic link whose real file has no data
/// folder beside it (naming the link and the file it names); nothing for a file that is no
/// link, a link that names nothing, or a link to a project with its data folder. Opening makes
/// what a project lacks beside its file: beside a link's target that is a place the user
/// never chose, which may be anywhere (another program's folder, the home folder).
std::optional<QString> LinkedProjectFileRefusal(const QString &path);

} // namespace quorelle::core
