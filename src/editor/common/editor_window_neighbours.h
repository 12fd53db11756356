#pragma once

#include "media/video/video_window_access.h"

#include <QString>

#include <functional>

class QWidget;

namespace quorelle::editor {

/// The video window as the page run-time drives it (built once, for the Viewer too).
using VideoWindowAccess = media::VideoWindowAccess;

/// The routines of the subsystems above this folder that the neighbours reach: the page
/// design and its window, the sound recorder, the property windows and the label editor.
/// They live in folders that include this one, so they fill these slots instead of being
/// included: the main window installs the routines at start-up and each property window
/// fills its own slot when it is made. An empty slot does nothing.
struct EditorWindowRoutines
{
    std::function<void()> applyPageDesign;
    std::function<void()> loadPageDesignSettings;
    std::function<void()> stopSoundRecorder;
    std::function<void()> loadTextFieldPanel;
    std::function<void(QWidget *button)> loadButtonEditor;
    std::function<void()> closeLabelEditor;
    std::function<void(QWidget *image)> saveTextLabel;
    std::function<void()> setEventSoundsDone;
    std::function<void()> refreshBackgroundCopyLabels;
    /// Empties the visit history of the special page targets (a test starts without one).
    std::function<void()> clearVisitedPages;
    /// The main window's end-of-sound handling (`MediaPlayer1Notify`).
    std::function<void(const QString &file)> eventSoundEnded;
    /// Sets the line reader up again for the page and shows its first line.
    std::function<void()> restartLineReader;
};

/// The slots the subsystems fill; the default neighbours and the main-window services
/// call through them.
EditorWindowRoutines &editorWindowRoutines();

/// The routines and windows of neighbouring subsystems that the window routines, the
/// page-turn arrows, the page run-time and the undo restore call: the page design and its
/// window, the sound recorder, the property windows, the label editor and the video window.
/// Tests install their own neighbours to watch or stop a call; the defaults call the
/// routines filled in `editorWindowRoutines()`.
class EditorWindowNeighbours
{
public:
    virtual ~EditorWindowNeighbours();
    /// Applies the current page's design keys to the page background `Siden`.
    virtual void ApplyPageDesign();
    /// Fills the page design window from the project document.
    virtual void LoadPageDesignSettings();
    /// Stops the event-sound recorder's player or recording.
    virtual void StopSoundRecorder();
    /// Fills the text-field properties window from the selected text field.
    virtual void LoadTextFieldPanel();
    /// Fills the button properties window from the button.
    virtual void LoadButtonEditor(QWidget *button);
    /// Closes the speech-bubble and label editor.
    virtual void CloseLabelEditor();
    /// Stores the label editor's text as the image's label and draws its picture again.
    virtual void SaveTextLabel(QWidget *image);
    /// The video window, or none while the video subsystem has not installed one.
    virtual VideoWindowAccess *videoWindow();
    /// The full-screen picture window (`TfmImageDisplay`), made on first use, with its
    /// labels `Image1` and `Label1`.
    virtual QWidget *ImageDisplayWindow();
    /// Sets the sound-free flags `MouseSoundFree` and `PageSoundFree`, so that code waiting
    /// for an event sound to end goes on.
    virtual void SetEventSoundsDone();
    /// Draws again every label of the page that copies the page background.
    virtual void RefreshBackgroundCopyLabels();
};

EditorWindowNeighbours &editorWindowNeighbours();
/// Installs the neighbours (the caller keeps ownership); nullptr restores the stand-ins.
void setEditorWindowNeighbours(EditorWindowNeighbours *neighbours);

} // namespace quorelle::editor
