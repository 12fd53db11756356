#include "core/files/shell_link.h"

#include "platform/desktop_entry.h"
#include "platform/process.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

using quorelle::platform::DesktopEntry;

namespace quorelle::core {

namespace {

const QString opener = QStringLiteral("xdg-open");

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// The inverse of QProcess::splitCommand, so an arguments text survives a round trip.
QString joinCommand(const QStringList &arguments)
{
    QStringList parts;
    for (QString argument : arguments) {
        if (argument.isEmpty() || argument.contains(QLatin1Char(' ')) || argument.contains(QLatin1Char('\t'))
            || argument.contains(QLatin1Char('"'))) {
            argument.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
            argument = QLatin1Char('"') + argument + QLatin1Char('"');
        }
        parts.append(argument);
    }
    return parts.join(QLatin1Char(' '));
}

QString existingLinkFile(const QString &linkFile)
{
    if (QFileInfo(linkFile).isFile())
        return linkFile;
    return ShellLinkFileName(linkFile);
}

} // namespace

QString ShellLinkFileName(const QString &linkFile)
{
    if (linkFile.endsWith(QStringLiteral(".lnk"), Qt::CaseInsensitive))
        return linkFile.left(linkFile.size() - 4) + QStringLiteral(".desktop");
    return linkFile;
}

QString CreateShellLink(const QString &target, const QString &arguments, const QString &workingFolder,
                        const QString &linkFile, const QString &iconFile, const QString &displayName)
{
    const QString fileName = ShellLinkFileName(linkFile);
    if (target.isEmpty() || fileName.isEmpty())
        return QString();

    const QStringList argumentList = QProcess::splitCommand(arguments);
    QString exec;
    if (platform::IsProgramFile(target) || !argumentList.isEmpty())
        exec = DesktopEntry::execLine(target, argumentList);
    else
        exec = DesktopEntry::execLine(opener, {target});

    DesktopEntry entry;
    entry.setValue(key("Type"), key("Application"));
    entry.setValue(key("Version"), key("1.0"));
    QString name = displayName.isEmpty() ? QFileInfo(fileName).completeBaseName() : displayName;
    // A desktop entry's value is one line.
    name.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    entry.setValue(key("Name"), name);
    entry.setValue(key("Exec"), exec);
    if (!workingFolder.isEmpty())
        entry.setValue(key("Path"), workingFolder);
    if (!iconFile.isEmpty())
        entry.setValue(key("Icon"), iconFile);
    entry.setValue(key("Terminal"), key("false"));
    if (!entry.save(fileName)) {
        qWarning("Shortcut %s could not be written", qUtf8Printable(fileName));
        return QString();
    }
    // Desktops start only launchers that are marked executable.
    QFile::setPermissions(fileName, QFile::permissions(fileName) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return fileName;
}

void ReadShellLink(TShellLinkInfo &info)
{
    const QString linkFile = info.LinkFile;
    info = TShellLinkInfo();
    info.LinkFile = linkFile;

    DesktopEntry entry;
    if (linkFile.isEmpty() || !entry.load(existingLinkFile(linkFile)))
        return;

    if (entry.value(key("Type")) == key("Link")) {
        const QUrl url(entry.value(key("URL")));
        info.Path = url.isLocalFile() ? url.toLocalFile() : url.toString();
    } else {
        QStringList command = DesktopEntry::splitExecLine(entry.value(key("Exec")));
        if (command.size() >= 2 && QFileInfo(command.first()).fileName() == opener)
            command.removeFirst(); // a document opened by the desktop's opener
        if (!command.isEmpty()) {
            info.Path = command.takeFirst();
            if (!info.Path.contains(QLatin1Char('/'))) {
                const QString found = QStandardPaths::findExecutable(info.Path);
                if (!found.isEmpty())
                    info.Path = found;
            }
            info.Arguments = joinCommand(command);
        }
    }
    info.WorkingDirectory = entry.value(key("Path"));
    info.Description = entry.value(key("Comment"));
    info.IconLocation = entry.value(key("Icon"));

    const QFileInfo target(info.Path);
    if (!info.Path.isEmpty() && target.exists()) {
        info.FindData.FileName = target.fileName();
        info.FindData.FileSize = target.isFile() ? target.size() : 0;
        info.FindData.LastWriteTime = target.lastModified();
        info.FindData.IsDirectory = target.isDir();
    }
}

QString ResolveShellLink(const QString &linkFile)
{
    TShellLinkInfo info;
    info.LinkFile = linkFile;
    ReadShellLink(info);
    return info.Path;
}

} // namespace quorelle::core
