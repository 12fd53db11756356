#pragma once

#include "core/play/click_links.h"
#include "media/play/linked_project_start.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

// What a click on an object and a shown page's link do, as the editor's test mode and the
// Viewer both run them. Each program hands in its own windows, players and neighbours.

/// What the video-service link asks of the video-service windows.
struct VideoServiceRequest
{
    /// The simple window (`KIS`) instead of the full one.
    bool simple = false;
    /// The simple window shows the favourites (`KISFav`).
    bool showFavourites = false;
    core::VideoGrid grid;
    /// The video id to play; empty for a search or the favourites.
    QString address;
    bool startSearch = false;
    QString searchWords;
    bool startWithFavourite = false;
};

/// The program's side of a click. Empty entries do nothing (queries answer false).
struct ClickLinkHost
{
    core::IniDocument *project = nullptr;
    /// The project's data folder, ending in "/".
    QString dataFolder;
    /// True while the program closes or another project is being opened.
    std::function<bool()> blocked;

    // ---- the link ----
    /// The jukebox on a "play:" link; true when it took the link.
    std::function<bool(const QString &name, const QString &link, bool fromDest)> executeJukebox;
    /// The program's own picture-folder and video-service steps of a link (they run the
    /// shared ones below with this host); empty: the shared ones directly.
    std::function<bool(const QString &name, const QString &link, bool fromDest, bool thumbs)> pictureFolderLink;
    std::function<bool(const QString &section)> videoServiceLink;
    /// The simple video window's grid of a section; empty: SimpleVideoLayout.
    std::function<core::VideoGrid(const QString &section)> simpleVideoLayout;
    /// Before a picture folder is looked at (the Viewer drops its gaze regions).
    std::function<void()> beforePictureFolder;
    std::function<void(const QString &folder, const QString &trigger, bool thumbs, int displayOrder)> openFolderViewer;
    /// After a message, when switch scanning runs automatically: its click once.
    std::function<void()> scanClickAfterMessage;
    std::function<void()> pauseScanning;
    std::function<void(const VideoServiceRequest &request)> showVideoServiceWindow;
    /// The control's video-window link; true when the window opened.
    std::function<bool(QWidget *control)> playVideoInWindow;
    std::function<void(QWidget *control)> showImageFullScreen;
    /// Documents, folders and web addresses with the desktop's program.
    std::function<void(const QUrl &address)> openExternally;
    /// Before a program or the Viewer starts from an object's link.
    std::function<void()> stopMediaBeforeLaunch;
    /// Before the Viewer starts from a page's link; empty: stopMediaBeforeLaunch.
    std::function<void()> closeMediaPlayersForPage;
    /// A file or picture-folder link the program refuses before it is resolved (true:
    /// refused; a folder is then reported missing).
    std::function<bool(const QString &exeFile)> refuseFileLink;
    /// A page link's file once resolved (the Viewer follows shortcuts); empty: unchanged.
    std::function<QString(const QString &path)> resolvePageLinkFile;
    /// Just before a page link's file opens.
    std::function<void()> beforePageLinkOpens;

    // ---- starting a packed project ----
    std::function<std::optional<ArrowSettings>()> arrowsToPass;
    std::function<bool(const QString &program, const QStringList &arguments, const QString &folder, qint64 *process)>
        launch;
    std::function<void(int ms)> wait;
    platform::Timer *afterExecuteFile = nullptr;
    QString programFolder;
    /// LinkedProjectHost::linkChain: the projects that started one another, the open one last.
    QStringList linkChain;
    /// LinkedProjectHost::started and ::processRuns.
    StartedViewers *startedViewers = nullptr;
    std::function<bool(qint64 process)> processRuns;

    // ---- the click actions ----
    std::function<void(const QString &section, const QString &key)> showList;
    std::function<void(const QString &section, const QString &key)> hideList;
    /// True when the object has any action (`HasClickAction(name, "All")`).
    std::function<bool(const QString &name)> hasAnyAction;
    std::function<void()> pageSoundDone;
    /// The click's page change: the object's name and whether a text link was clicked.
    std::function<void(const QString &name, bool linkClick)> changePage;
    std::function<bool()> openingOtherProject;
    std::function<void(const QString &name)> startTimeline;
    std::function<void(const QString &name)> stopTimeline;
    /// `AfslutMusKlik` / `AfslutLinkKlik`: the end of the test or of the program.
    std::function<void()> quit;
    std::function<void(const QString &section, const QString &key)> startVideo;
};

/// An object's link, steps before its click actions. True when the click actions are to
/// run next (no link, a missing file, or a link that opened); false when a window took
/// the click or the link was refused.
bool RunObjectLink(const ClickLinkHost &host, QWidget *clicked);

/// A page's link ([section] `ExeFile`), without click actions; `page` is the page's window.
void RunPageLink(const ClickLinkHost &host, const QString &section, QWidget *page);

/// The click actions of a control: show and hide lists (of the link's section `tag` after a
/// text-link click), page change, timelines, the end and videos.
void RunClickEvents(const ClickLinkHost &host, QWidget *clicked, bool linkClick, const QString &tag);

/// True when `link` is a picture-folder link ("shif:"), which it then opens.
bool RunPictureFolderLink(const ClickLinkHost &host, const QString &name, const QString &link, bool fromDest,
                          bool thumbs);

/// True when [section] `ExeFile` is a video-service link, which it then opens.
bool RunVideoServiceLink(const ClickLinkHost &host, const QString &section);

/// The simple video window's grid from [section] `KISLayout` ("3x5" when absent).
core::VideoGrid SimpleVideoLayout(const core::IniDocument &project, const QString &section);

} // namespace quorelle::media
