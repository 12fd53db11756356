#pragma once

#include <QPlainTextEdit>
#include <QPointer>

class QWidget;

namespace quorelle::media {
class TfmFolderViewer;
class TfmJukebox;
class TfmThumbViewer;
class TfmTestLog;
}

namespace quorelle::viewer {

class TMainform;
class TfmSideliste;
class TTools1;
class TSideDesign;

/// The Viewer's windows, one instance each, made at start-up in their fixed order. A window
/// that is not built yet is simply absent; the part that builds it adds its pointer here.
struct ViewerWindows
{
    QPointer<TMainform> Mainform;
    QPointer<TfmSideliste> fmSideliste;
    /// The tools menu window and the user settings window it opens.
    QPointer<TTools1> Tools1;
    QPointer<TSideDesign> SideDesign;
    /// The developer test window (the shared test log) and its memo, when it exists.
    QPointer<media::TfmTestLog> fmTest;
    QPointer<QPlainTextEdit> testLogMemo;
    /// The jukebox; freed by every page change and made again by the next "play:" link.
    QPointer<media::TfmJukebox> fmJukebox;
    /// The folder viewer and its thumbnail overview, made at start-up and kept.
    QPointer<media::TfmFolderViewer> fmFolderViewer;
    QPointer<media::TfmThumbViewer> fmThumbViewer;
    /// The video-service windows while one is open (each made for one opening).
    QPointer<QWidget> fmYoutube;
    QPointer<QWidget> fmYoutubeSimple;
};

ViewerWindows &viewerWindows();

} // namespace quorelle::viewer
