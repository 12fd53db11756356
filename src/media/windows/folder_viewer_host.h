#pragma once

#include <QString>

#include <functional>

class QObject;

namespace quorelle::media {

class EventSoundPlayer;

/// What the folder viewer, its thumbnail overview and its sound recorder need of the
/// program beyond the media-window host they share with the other media windows (project,
/// big buttons, the main player's close, scanning). Empty entries do nothing.
struct FolderViewerHost
{
    /// Opens a folder in the desktop's file manager; empty: the desktop's opener.
    std::function<void(const QString &folder)> openFolder;
    /// The program's picture-folder link (`OpenImageFolderLink`): the section, its link
    /// lower-cased, `ExecuteFromDest` and whether the overview opens first.
    std::function<bool(const QString &section, const QString &link, bool fromDest, bool thumbs)> openImageFolderLink;
    /// The viewer's own player of the item sounds; empty: the player layer's sound player.
    std::function<EventSoundPlayer *(QObject *owner)> makePlayer;
    /// The overview's MP4 button: the conversion window on a folder ("/" at its end). The
    /// Viewer has none, so its tool button shows only the open-folder button.
    std::function<void(const QString &folder)> convertVideos;
    /// The Viewer copies the object's `DisplayOrder` into the settings before the options
    /// open the folder again.
    bool copyDisplayOrderOnReopen = false;
    /// The open project's data folder, ending in "/": the viewer changes files of a folder
    /// outside it (turns, shrinks, records, captions) only once the user agreed. Empty:
    /// every folder is outside.
    std::function<QString()> projectDataFolder;

    // ---- the recorder ----
    /// The main window's player, which plays the compressed sounds (".mp3", ".wma").
    std::function<EventSoundPlayer *()> mainPlayer;
    /// The main window's record button red (true) or back to its face.
    std::function<void(bool red)> paintRecordButton;
    /// The desktop's playback and recording volume; empty: the menu items are hidden.
    std::function<void()> playbackVolume;
    std::function<void()> recordingVolume;
};

/// Installs the program's side (before the windows' first use).
void setFolderViewerHost(const FolderViewerHost &host);
const FolderViewerHost &folderViewerHost();
/// Opens a directory (and nothing else) in the file manager through the host.
void OpenFolderInFileManager(const FolderViewerHost &host, const QString &folder);

} // namespace quorelle::media
