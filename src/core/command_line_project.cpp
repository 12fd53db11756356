/*
 * Joins the program's parameters with blanks, so a path split at its blanks is whole again, then
 * cuts it into folder, name and extension.
 */
#include "core/command_line_project.h"

#include <algorithm>

namespace quorelle::core {

CommandLineProject parseCommandLineProject(const QStringList &parameters)
{
    CommandLineProject project;
    if (parameters.isEmpty())
        return project;
    const QString path = parameters.join(QLatin1Char(' '));
    // Without a slash this is -1, making the folder empty and the file name the whole path.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    project.folder = path.left(slash + 1);
    const QString fileName = path.mid(slash + 1);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        project.ext = fileName.mid(dot);
    project.name = fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
    return project;
}

} // namespace quorelle::core
