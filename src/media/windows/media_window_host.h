#pragma once

#include <QString>

#include <functional>
#include <utility>

class QMenu;
class QWidget;

namespace quorelle::controls {
class TWindowsMediaPlayer2;
}

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::media {

class EyeTrackerTargets;

/// What the media windows (the video window, the jukebox, the two video-service windows,
/// the folder viewer and the thumbnail overview) need of the program that shows them. Each
/// program installs one (setMediaWindowHost). Empty entries do nothing; empty queries
/// answer false, so switch scanning never runs in a window of a program that leaves the
/// scanning entries empty.
struct MediaWindowHost
{
    /// The project file holding the bookmarks, places and the scan keys.
    std::function<core::IniDocument *()> project;
    /// Writes the project file after a change; a failure is told on the write road.
    std::function<void()> saveProject;
    /// The program's main window (a borrowed page video goes back into it).
    std::function<QWidget *()> mainWindow;
    /// The edge of the big buttons; empty: BigButtonSize()'s start value.
    std::function<int()> buttonSize;
    /// A stored page coordinate on the screen; empty: unchanged.
    std::function<int(int value)> scaleToProject;
    /// The height of a page video's control bar as the page adds it; empty: the bar shown.
    std::function<int(controls::TWindowsMediaPlayer2 *video)> controlbarHeight;
    /// The file of a page video object; empty: its URL stays.
    std::function<QString(const QString &objectName)> videoFile;
    /// A borrowed video is back on its page: the program's video set-up runs again.
    std::function<void(controls::TWindowsMediaPlayer2 *video)> videoReturned;
    /// The program's bookmark menu rebuilt for a page video (none: no menu).
    std::function<QMenu *(controls::TWindowsMediaPlayer2 *video)> pageVideoBookmarks;
    /// Waits with events flowing; empty: platform::WaitWithMessages.
    std::function<void(int ms)> wait;
    /// Closes the main window's player (its failures ignored) and marks the page's and the
    /// object's sounds as ended.
    std::function<void()> closeMainPlayer;
    /// True in the editor's edit mode (the Viewer never edits).
    std::function<bool()> editMode;
    /// A media window was made, under its class name ("TfmWindowsVideoDisplay", ...): the
    /// program registers it with its windows.
    std::function<void(const QString &className, QWidget *window)> windowMade;
    /// The editor shows the bookmark define and delete items; the Viewer keeps them hidden.
    bool bookmarkEditing = false;
    /// The editor's own commands of the video window: the stills, the start position, the
    /// simple layout and the window states of its two sizes. The Viewer has none of them.
    bool editorCommands = false;

    // ---- stills of the video window (the editor's; the Viewer leaves them empty) ----
    /// True when the selected object is a button.
    std::function<bool()> buttonSelected;
    /// Makes the control the page's selection.
    std::function<void(QWidget *control)> selectControl;
    /// Pastes the clipboard's picture into the selected button.
    std::function<void()> pasteClipboardIntoButton;
    /// Makes a picture object of the clipboard's picture on the page and fits it to the page.
    std::function<void()> pasteClipboardOntoPage;

    // ---- switch scanning ----
    /// True while the page is scanned.
    std::function<bool()> scanningRuns;
    /// The project's own `disableScan` setting.
    std::function<bool()> scanDisabled;
    std::function<bool()> autoScan;
    /// True while a switch press is to be ignored (the debounce).
    std::function<bool()> scanClickWait;
    /// True when the page has a scan mode.
    std::function<bool()> pageHasScanMode;
    /// Intervals of the scanning window's step and blink timers.
    std::function<int()> scanStepInterval;
    std::function<int()> scanBlinkInterval;
    std::function<void()> pauseMainScanning;
    /// The main window's switch press, which resumes its automatic scanning.
    std::function<void()> resumeMainScanning;
    /// Gives the main window its two scan keys (Qt keys; 0 takes a key away).
    std::function<void(int clickKey, int moveKey)> setMainScanKeys;
};

/// Calls a host entry; an empty entry answers the result type's default (false, 0, none).
template <typename F, typename... A>
auto askHost(const F &f, A &&...args) -> decltype(f(std::forward<A>(args)...))
{
    using R = decltype(f(std::forward<A>(args)...));
    if (!f)
        return R();
    return f(std::forward<A>(args)...);
}

/// The video window's name for the one host.
using VideoWindowHost = MediaWindowHost;

/// Installs the program's host (at start, before the first media window).
void setMediaWindowHost(const MediaWindowHost &host);
/// The installed host (empty before one is installed).
const MediaWindowHost &mediaWindowHost();

/// `BigButtonSize`: the edge in pixels of the media windows' big buttons: 140 until the
/// program's main window is made, then the host's gaze button size. A size set with
/// SetBigButtonSize wins until it is set back to 0.
int BigButtonSize();
void SetBigButtonSize(int size);

/// The height of the screen's taskbar: the primary screen's height less its available
/// height, 0 without a screen.
int GetTaskbarHeight();

/// The eye-gaze targets the media windows register their controls with.
EyeTrackerTargets &mediaWindowEyeTracker();

} // namespace quorelle::media
