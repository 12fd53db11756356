/*
 * Finds the project files that go into a web package and works out where each one's pages lie and
 * how the projects link to one another. The project list starts with the open project, and that
 * order matters: the table builder treats index 0 as the open project and gives it the package
 * root, while the others get a subfolder derived from their list entry. Nothing here writes to
 * disk; only the list building reads folders.
 */
#include "core/packaging/html_export/web_package_paths.h"

#include "core/packaging/package_layout.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace quorelle::core {

namespace {

bool isProjectFileName(const QString &name)
{
    return name.endsWith(QLatin1String(".qtp"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".qtb"), Qt::CaseInsensitive);
}

// Files of a folder first, then each sub-folder in turn; a link (to a file or a folder) is
// passed by, so neither a loop nor a link to "/" takes the walk out of the data folder.
void walkProjectFiles(const QDir &folder, const QDir &base, QStringList &out)
{
    // Sorting by name keeps the list order, and so the table order, repeatable between runs.
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &file : files)
        if (isProjectFileName(file.fileName()))
            out << base.relativeFilePath(file.absoluteFilePath());
    const QFileInfoList folders =
        folder.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &sub : folders)
        walkProjectFiles(QDir(sub.absoluteFilePath()), base, out);
}

QString withoutDoubledSlashes(QString path)
{
    static const QRegularExpression doubled(QStringLiteral("/{2,}"));
    return path.replace(doubled, QStringLiteral("/"));
}

} // namespace

QString WebPackageFolderName()
{
    return QStringLiteral("Html package for Web - iPad - Android - Mac");
}

QString WebPackageRoot(const QString &packagesFolder, const QString &projectName, const QDate &date)
{
    return PackageFolder(packagesFolder, projectName, date) + WebPackageFolderName();
}

// The open project comes first without a check that its file exists. Found entries are relative to
// the project folder, so they begin with the project name, which `WebRelativePart` cuts off by
// length. Without a data folder the list has one entry.
QStringList BuildProjectList(const QString &projectFolder, const QString &projectName, const QString &projectExt)
{
    QStringList projects{projectName + projectExt};
    const QDir base(projectFolder);
    const QFileInfo data(base.filePath(projectName));
    if (data.isDir() && !data.isSymLink())
        walkProjectFiles(QDir(data.absoluteFilePath()), QDir(base.absolutePath()), projects);
    return projects;
}

QString WebRelativePart(const QString &entry, const QString &projectName, bool first)
{
    if (first)
        return QString();
    // With project "Foo", "Foo/sub/Bar.qtp" becomes "/sub/Bar"; the leading slash stays and
    // `WebOutputFolder` merges it with its own.
    QString part = entry.mid(projectName.size());
    part.remove(QStringLiteral(".qtb"), Qt::CaseInsensitive);
    part.remove(QStringLiteral(".qtp"), Qt::CaseInsensitive);
    return part;
}

QString WebOutputFolder(const QString &root, const QString &relativePart)
{
    // An empty part gives root + "//", which collapses to the root with one closing slash.
    return withoutDoubledSlashes(root + QLatin1Char('/') + relativePart + QLatin1Char('/'));
}

CrossProjectTables BuildCrossProjectTables(const QString &projectFolder, const QStringList &projects,
                                           const QString &projectName, const QString &desktopRoot)
{
    CrossProjectTables tables;
    QStringList files;
    QStringList firstPages;
    for (qsizetype k = 0; k < projects.size(); ++k) {
        files << QDir::cleanPath(projectFolder + QLatin1Char('/') + projects.at(k));
        // Each project's pages lie in a folder named after the open project below its W.
        firstPages << QDir::cleanPath(WebOutputFolder(desktopRoot, WebRelativePart(projects.at(k), projectName, k == 0)) +
                                      projectName + QStringLiteral("/index.html"));
    }
    // `source` and `web` grow in step, so equal indexes describe the same ordered pair, seen from
    // project j to project i. Three projects give six rows; j = 1, i = 2 is row 3.
    for (qsizetype j = 0; j < projects.size(); ++j) {
        const QDir sourceFolder = QFileInfo(files.at(j)).dir();
        const QDir webFolder = QFileInfo(firstPages.at(j)).dir();
        for (qsizetype i = 0; i < projects.size(); ++i) {
            if (i == j)
                continue;
            tables.source << sourceFolder.relativeFilePath(files.at(i));
            tables.web << webFolder.relativeFilePath(firstPages.at(i));
        }
    }
    return tables;
}

} // namespace quorelle::core
