/*
 * Turns a project event into a video that plays: the event's key becomes an object name, the
 * caller's callback selects that object, and a control whose name starts with "V" is played and
 * shown. A separate entry hands a file to the desktop's own player.
 */
#include "media/video/video_start.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "controls/objects/windows_media_player2.h"
#include "core/files/desktop_documents.h"
#include "core/project/ini_document.h"

#include <QWidget>

namespace quorelle::media {

QString VideoNamedByEvent(const core::IniDocument &project, const QString &section, const QString &key)
{
    QString name;
    if (key == QLatin1String("etStartVideo"))
        name = QStringLiteral("Video");
    else if (key == QLatin1String("etStartNewVideo"))
        name = project.readString(section, QStringLiteral("TimelineInfo"), QString());
    else
        name = project.readString(section, key, QString());
    if (name == QLatin1String("0"))
        return {};
    // Both marks are read after all three branches, so a `TimelineInfo` of "1" becomes "Video"
    // too.
    if (name == QLatin1String("1"))
        return QStringLiteral("Video");
    return name;
}

void StartVideoFromTimeline(const core::IniDocument &project, const QString &section, const QString &key,
                            const std::function<QWidget *(const QString &name)> &select)
{
    const QString name = VideoNamedByEvent(project, section, key);
    if (name.isEmpty() || !select)
        return;
    QWidget *control = select(name);
    if (!control || !control->objectName().startsWith(QLatin1Char('V')))
        return;
    if (auto *player = qobject_cast<controls::TWindowsMediaPlayer2 *>(control))
        player->play();
    control->show();
}

void OpenVideoInUsersPlayer(const QString &file)
{
    const QFileInfo info(file);
    // Made absolute first, because a file address has to name the file without the working
    // directory.
    const QUrl address = QUrl::fromLocalFile(info.absoluteFilePath());
    if (info.isFile() && core::DesktopMayOpen(address))
        QDesktopServices::openUrl(address);
}

} // namespace quorelle::media
