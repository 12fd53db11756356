#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace quorelle::controls {
class TWindowsMediaPlayer2;
}

namespace quorelle::media {
class TfmPopUp;
}

namespace quorelle::viewer {

/// What the page display calls of behaviour that other parts of the Viewer build (sounds,
/// timelines, scanning, gaze control, the memory game, object pop-ups, the transition, the
/// line reader, ...). Each part sets its entry when it exists; an empty entry does nothing,
/// and the queries answer as if the behaviour were idle.
struct PageBehaviours
{
    /// The page-visit check with the page being left; false when the program is to close.
    std::function<bool(const QString &pageEvent)> CheckPageVisit;
    /// True while the sound recorder records (a page change is refused then).
    std::function<bool()> RecorderRecording;
    std::function<void()> StopRecorder;
    std::function<void()> StopAllTimelines;
    std::function<void(const QString &name)> StartTimeline;
    std::function<void(const QString &name)> StopTimeline;
    std::function<void()> ClosePopUpsOnPageChange;
    /// Shows an object in a pop-up window instead of on the page ("read"); true when it did.
    std::function<bool(const QString &name, const QString &mode)> ShowViewerObjectPopUp;
    std::function<void(const QString &section, const QString &key)> ShowListedObjects;
    std::function<void(const QString &section, const QString &key)> HideListedObjects;
    std::function<void()> PrepareTransition;
    std::function<void()> RunTransition;
    std::function<void(const QString &event)> PlayPageSound;
    std::function<void()> StartBackgroundSound;
    std::function<void()> StopMainPlayer;
    std::function<void()> RunPageLink;
    std::function<void()> PrepareLineReader;
    std::function<void()> RegisterGazeRegions;
    std::function<void()> RemoveGazeRegions;
    std::function<void()> DrawCopyBackgroundBubbles;
    /// Draws the speech bubble or text label of a picture object with a text file; a
    /// background-copying one stays transparent with keepBackground (while dragged).
    std::function<void(const QString &name, bool keepBackground)> LoadTextLabelBox;
    /// The memory game's card set-up with the page's BlendMemoryCards.
    std::function<void(int blend)> SetupMemoryCards;
    /// Starts scanning with the page's scan list and mode.
    std::function<void(const QStringList &list, int mode)> StartScanning;
    std::function<void()> StopScanning;
    std::function<void(const QString &text)> SpeakText;
    /// The user chosen in the users window ("Unassigned" when none).
    std::function<QString()> ActualUser;
    /// Shows or hides the Viewer's tools (the text-answer buttons and the like) for a start.
    std::function<void()> LayOutAnswerButtons;

    // ---- Clicks and links ----
    /// The selected object's link, then its click actions (the main window's click).
    std::function<void()> RunObjectLink;
    /// The selected object's click actions alone.
    std::function<void()> RunClickEvents;
    /// The crossword's "crw:swap" button on the selected object.
    std::function<void()> SwapCrosswordStyle;
    /// Starts the video that [section] key names (a click's `StartVideoMusKlik`, ...).
    std::function<void(const QString &section, const QString &key)> StartVideoFromTimeline;

    // Object pop-up windows.
    /// Gives a new pop-up window's text, picture and GIF controls the main window's mouse
    /// handlers of those kinds of object, so the pop-up object reacts like the page's.
    std::function<void(media::TfmPopUp *popUp)> AttachPopUpHandlers;

    // ---- Page videos and the video window ----
    /// The video window; made first when `create` and it does not exist yet (none when it
    /// cannot be made, or does not exist and `create` is false).
    std::function<QWidget *(bool create)> VideoWindow;
    /// The video window takes a page video already moved into it: the video becomes its
    /// `VideoObject`, its own player hides, `LinkControl` is none, the window shows in front
    /// with its control panel and runs its full-screen command (`FullScreen1Click`).
    std::function<void(controls::TWindowsMediaPlayer2 *video)> ShowBorrowedVideo;
    /// The video window's "Luk" (`Exit2Click`): a borrowed page video goes back to its page.
    std::function<void()> CloseVideoWindow;
};

/// The Viewer's one set of page behaviours.
PageBehaviours &pageBehaviours();

} // namespace quorelle::viewer
