#pragma once

#include "media/video/video_window_access.h"

#include <QString>

class QWidget;

namespace quorelle::editor {

/// The video window as the page run-time drives it (built once, for the Viewer too).
using VideoWindowAccess = media::VideoWindowAccess;

/// The routines and windows of neighbouring subsystems that the window routines, the
/// page-turn arrows, the page run-time and the undo restore call: the page design and its
/// window, the sound recorder, the property windows, the label editor and the video window.
/// Each subsystem installs the real routine when it is built; until then the stand-ins do
/// nothing.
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
