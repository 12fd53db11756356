#pragma once

#include <QString>

#include <functional>

class QWidget;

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
    /// Plays the sound of an event; `object` names the object of an object's event (its
    /// sound is named after it), empty for the page's own events.
    std::function<void(const QString &event, const QString &object)> PlayPageSound;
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

    // ---- Timers and shutdown ----
    /// The scanning's keyboard hook taken away (the main window goes).
    std::function<void()> RemoveScanKeyHook;
    /// The gaze engine freed, and the gaze-control library ended and unloaded when loaded.
    std::function<void()> ReleaseGazeControl;
    // ---- end of timers and shutdown ----

    // ---- Click execution: special buttons ----
    /// The line reader's command of an `SLDButton` ("btnSLDForwardClick", ...; "PopupMenuSLD"
    /// opens its menu at the mouse).
    std::function<void(const QString &command)> LineReaderCommand;
    /// "log:show results": the user-log window centred over the main window, with its results.
    std::function<void()> ShowLogResults;
    /// The page's log buttons coloured after the current user's log.
    std::function<void()> MarkLoggedChoices;
    /// The jukebox on a "play:" link (the link lower-cased); true when it took the click.
    /// Empty: a "play:" link takes the click all the same, so its click actions never run.
    std::function<bool(const QString &name, const QString &link, bool fromDest)> ExecuteJukebox;
    // ---- end of click execution ----

    // ---- Media windows, reached from the links and show/hide below them ----
    /// An object's (or, for the main window, the page's) link that plays a video in the video
    /// window; true when the link was one.
    std::function<bool(QWidget *control)> PlayVideoInWindow;
    /// Closes the video window when it is shown (a page video in it was hidden).
    std::function<void()> CloseVideoWindow;
    /// A picture-folder link: the folder viewer on the folder, or with `thumbs` the overview.
    std::function<void(const QString &folder, const QString &trigger, bool thumbs, int displayOrder)> OpenFolderViewer;
    // ---- end of media windows ----

    // ---- Arrows, end panel and menu commands ----
    /// The user settings window (the tools window's "Indstillinger").
    std::function<void()> ShowUserSettings;
    /// Paused page scanning shows its frame with the bottom text "pause", stops its step and
    /// blink timers and frames no control.
    std::function<void()> PauseScanning;
    /// Arms scanning and runs one scan step (scanning by hand).
    std::function<void()> ManualScanStep;
    /// The hidden speech tool window (its text-to-speech settings) shown.
    std::function<void()> ShowSpeechToolWindow;
    /// The speech engine was chosen in the speech menu: the user settings window ticks its
    /// internal or external choice and enables the outside reader's start box for external.
    std::function<void(bool external)> SpeechEngineChosen;
    /// The user-log window opened from the tools window's "Vis log".
    std::function<void()> ShowViewerLogWindow;
    // ---- end of arrows, end panel and menu commands ----
};

/// The Viewer's one set of page behaviours.
PageBehaviours &pageBehaviours();

} // namespace quorelle::viewer
