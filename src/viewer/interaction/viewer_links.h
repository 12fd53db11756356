#pragma once

#include "core/play/click_links.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

namespace quorelle::media {
class TfmImageDisplay;
}

namespace quorelle::viewer {

/// What a click and a page link reach outside the Viewer: the start of our own Viewer on a
/// linked packed project, the desktop's program for documents, today's date (the advent
/// page) and the system beep. Tests install fakes; an empty entry falls back to the real one.
struct ViewerLinkServices
{
    /// Starts a program with an argument list in a folder, never through a shell.
    std::function<bool(const QString &program, const QStringList &arguments, const QString &folder)> launch;
    std::function<void(const QUrl &address)> openExternally;
    std::function<QDate()> today;
    std::function<void()> beep;
    /// Whether a Viewer started for a linked project still runs; empty: its process is asked.
    std::function<bool(qint64 process)> processRuns;
    /// Waits while events flow (after the Viewer started).
    std::function<void(int ms)> wait;
    /// The folder of our programs (the Viewer's own file is found there).
    QString programFolder;
};

ViewerLinkServices &viewerLinkServices();

/// Gives the page display the page's link (`RunPageLink`) and the main window its click
/// execution (`RunObjectLink`, `RunClickEvents`, `SwapCrosswordStyle`).
void InstallViewerLinks();

/// The selected object's link, then its click actions. Nothing while closing, while a
/// linked project is being opened, or without a selected control.
void ExecuteViewerObjectLink();
/// The link of the page shown ([Side<n>] `ExeFile`), without click actions.
void ExecuteViewerPageLink();
/// The selected object's click actions: show and hide lists, page change (the advent page's
/// doors open from their day in December), timelines, the end of the program, videos.
void FireViewerClickEvents();

/// True when the link is a picture-folder link ("shif:"), also when it failed with a message.
bool OpenPictureFolderLink(const QString &name, const QString &link, bool absolute, bool thumbs);
/// True when [section] `ExeFile` is a video-service link.
bool OpenVideoServiceLink(const QString &section);
/// True while a video-service window is shown (page changes wait for it).
bool ViewerVideoServiceWindowShown();
/// The simple video window's grid from [section] `KISLayout`.
core::VideoGrid SetSimpleVideoLayout(const QString &section);

/// Before a program starts: the main player, the recorder and a selected video stop.
void StopMediaBeforeLaunch();
/// Before a page's link starts the Viewer: the main player closes.
void CloseMediaPlayers();
/// The picture window in which a click shows an object's picture large (made on first use,
/// with the main window; none without one).
media::TfmImageDisplay *ViewerImageDisplay();

/// The crossword's "crw:swap" button: drag mode and match mode change places, saved in the
/// project file.
void SwapViewerCrosswordStyle();

/// True when the advent page's door with that caption ("~12~") may open on `today`: the
/// caption without "~" is a day of December that has come.
bool AdventDoorOpens(const QString &caption, const QDate &today);

} // namespace quorelle::viewer
