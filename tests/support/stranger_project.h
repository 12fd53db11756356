#pragma once

#include "support/folder_files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

#include <gtest/gtest.h>

namespace quorelle::test {

/// A stranger's project whose data folder is a link leading out of the folder its project
/// file lies in (a zip keeps such a link): opened, it would make the link's target the
/// project, and the programs would make their folders there, write probes, read, rewrite and
/// pack the files they find.
struct LinkedDataFolder
{
    const char *what;
    /// The link as written: absolute, "/" or relative to the project's folder.
    QString linkText;
    /// The place the link leads to, watched for any change.
    QString watched;
    /// False for a place too large to take whole ("/"): only its top level is watched.
    bool whole = true;
};

/// A home folder of the user with the files a stranger's project must never reach.
inline void writeStrangerHome(const QString &home)
{
    writeFile(home + QStringLiteral("/.ssh/id_test"), "-----BEGIN OPENSSH PRIVATE KEY-----\ntest\n");
    writeFile(home + QStringLiteral("/Documents/secret.pdf"), "%PDF-1.4\nsecret\n");
    writeFile(home + QStringLiteral("/Pictures/photo.jpg"), QByteArray("\xff\xd8\xff\xe0photo", 9));
}

/// The ways a data folder leads out, for a project file at `root`/a/b/`name`.qtb: to a home
/// folder by its full path, to the file system's root, and to the same home by "../../home".
/// The home folder is made at `root`/home.
inline std::vector<LinkedDataFolder> linkedDataFolders(const QString &root)
{
    const QString home = root + QStringLiteral("/home");
    writeStrangerHome(home);
    return {
        {"a link to a folder outside", home, home},
        {"a link to /", QStringLiteral("/"), QStringLiteral("/"), false},
        {"a relative link to ../../home", QStringLiteral("../../home"), home},
    };
}

/// Writes `<root>/a/b/<name>.qtb` holding `projectText` beside its data folder `<name>`, a
/// link as `how` says; the project file's path.
inline QString writeProjectBesideLink(const QString &root, const QString &name, const QByteArray &projectText,
                                      const LinkedDataFolder &how)
{
    const QString folder = root + QStringLiteral("/a/b/");
    const QString file = folder + name + QStringLiteral(".qtb");
    writeFile(file, projectText);
    QFile::remove(folder + name);
    EXPECT_TRUE(QFile::link(how.linkText, folder + name)) << how.what;
    return file;
}

/// What the watched place holds: everything below it (bytes, folders, links) or, for a place
/// too large, its top level names.
inline QMap<QString, QByteArray> watchedPlace(const LinkedDataFolder &how)
{
    if (how.whole)
        return folderSnapshot(how.watched);
    QMap<QString, QByteArray> names;
    for (const QString &name : QDir(how.watched).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        names.insert(name, QByteArray());
    return names;
}

/// The refusal every program gives such a project, up to the link's own line.
inline QString misplacedProjectRefusal(const QString &projectFile)
{
    return QString::fromUtf8("Projektet åbnes ikke, fordi dets mappe ligger et andet sted end projektfilen: ")
           + projectFile + QLatin1Char('\n');
}

} // namespace quorelle::test
