#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace quorelle::test {

/// Writes `bytes` to `file`, making its folders first.
inline void writeFile(const QString &file, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
    f.write(bytes);
}

/// Every file below `folder`, hidden ones too, as sorted paths relative to it.
inline QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

/// Every file below `folder`, hidden ones too, with its bytes, by its path relative to it.
inline QMap<QString, QByteArray> filesWithBytesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &file : filesBelow(folder)) {
        QFile f(QDir(folder).filePath(file));
        files.insert(file, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    return files;
}

/// Runs every file of a folder through `each(name, bytes)`, in name order, and returns how
/// many files there were, so that the caller can insist the folder is not empty. A file that
/// cannot be read fails the test and is passed over. Failures inside `each` name the file.
template<typename Each>
int forEachFileIn(const QString &folder, Each each)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
            continue;
        }
        each(name, file.readAll());
    }
    return int(names.size());
}

/// Everything below a folder: files with their bytes, folders with a trailing "/", links with
/// their targets, none followed. Two equal snapshots mean nothing moved, appeared or changed.
inline QMap<QString, QByteArray> folderSnapshot(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = QDir(folder).relativeFilePath(info.filePath());
        if (info.isSymLink()) {
            entries.insert(relative, "link to " + info.symLinkTarget().toUtf8());
        } else if (info.isDir()) {
            entries.insert(relative + QLatin1Char('/'), QByteArray());
        } else {
            QFile file(info.filePath());
            entries.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
        }
    }
    return entries;
}

/// Makes `folder` the current folder for as long as it lives, as a user starting a program from
/// a terminal there would.
class InFolder
{
public:
    explicit InFolder(const QString &folder)
        : m_old(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~InFolder() { QDir::setCurrent(m_old); }

private:
    QString m_old;
};

} // namespace quorelle::test
