/*
 * Keeps the list of recently edited projects as a text file and decides which of its lines are
 * offered in a menu. The list travels as a plain value: it is loaded, passed through
 * WithRecentProject and saved, while the two Offered functions test one line and leave the list as
 * it is.
 */
#include "editor/project/recent_projects.h"

#include "core/files/folders.h"
#include "core/files/save_file.h"
#include "core/project/page_list.h"
#include "core/text/text_codec.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace quorelle::editor {

namespace {

/// Removable media are mounted below these folders by the desktop's automounter; optical
/// discs are told by their file system.
bool onRemovableMedium(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (const QString &mounts : RemovableMediaFolders()) {
        // The folders end in a slash, so "/media/usb/a" matches and "/mediafiles/a" does not.
        if (absolute.startsWith(mounts))
            return true;
    }
    const QByteArray type = QStorageInfo(absolute).fileSystemType().toLower();
    return type == "iso9660" || type == "udf";
}

} // namespace

QStringList &RemovableMediaFolders()
{
    static QStringList folders{QStringLiteral("/media/"), QStringLiteral("/run/media/")};
    return folders;
}

QString RecentListFile()
{
    return core::GetAppDataFolder() + QStringLiteral("recent.txt");
}

QStringList LoadRecentList()
{
    return core::ReadTextLines(RecentListFile());
}

QStringList WithRecentProject(const QStringList &list, const QString &path)
{
    QStringList result{path};
    for (const QString &line : list) {
        if (line != path)
            result << line;
    }
    // With ten lines and a new path, eleven come together and the oldest falls off; a path already
    // listed just moves to the front.
    return result.mid(0, MaxRecentProjects);
}

void SaveRecentList(const QStringList &list)
{
    QString text;
    for (const QString &line : list)
        text += line + QLatin1String("\r\n");
    QDir().mkpath(core::GetAppDataFolder());
    const core::Status saved =
        core::SaveFile::writeFile(RecentListFile(), core::encodeTextForWriting(text, core::TextEncoding::Windows1252));
    if (!saved)
        qWarning("The list of recent projects could not be saved: %s", qPrintable(saved.details()));
}

bool OfferedAtStart(const QString &line)
{
    // The empty test comes first because at(0) needs a character to read.
    return !line.isEmpty() && core::IsDriveReady(line.at(0)) && QFileInfo(line).isFile();
}

bool OfferedAfterLoad(const QString &line)
{
    return !line.isEmpty() && QFileInfo(line).isFile() && !onRemovableMedium(line);
}

} // namespace quorelle::editor
