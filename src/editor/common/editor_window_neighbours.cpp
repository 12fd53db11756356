/*
 * Connects callers to the editor windows through one replaceable object. Its default methods
 * mostly forward to routine slots, where an empty slot does nothing; the video window and the
 * image display are reached directly. Callers get the installed object, or a built-in one when
 * none is installed.
 */
#include "editor/common/editor_window_neighbours.h"

#include "editor/common/call_if_filled.h"
#include "editor/common/main_window_services.h"
#include "media/video/video_window.h"
#include "media/windows/image_display.h"

#include <QPointer>

namespace quorelle::editor {

namespace {

// Returns the pointer by reference, so the setter can assign through the same function that the
// getter reads.
EditorWindowNeighbours *&installedEditorWindowNeighbours()
{
    static EditorWindowNeighbours *neighbours = nullptr;
    return neighbours;
}

} // namespace

// The slots are shared by the whole program and looked up at each call, so a routine filled in
// later takes effect at once.
EditorWindowRoutines &editorWindowRoutines()
{
    static EditorWindowRoutines routines;
    return routines;
}

EditorWindowNeighbours::~EditorWindowNeighbours() = default;

void EditorWindowNeighbours::LoadButtonEditor(QWidget *button)
{
    callIfFilled(editorWindowRoutines().loadButtonEditor, button);
}

void EditorWindowNeighbours::LoadTextFieldPanel()
{
    callIfFilled(editorWindowRoutines().loadTextFieldPanel);
}

void EditorWindowNeighbours::StopSoundRecorder()
{
    callIfFilled(editorWindowRoutines().stopSoundRecorder);
}

void EditorWindowNeighbours::LoadPageDesignSettings()
{
    callIfFilled(editorWindowRoutines().loadPageDesignSettings);
}

void EditorWindowNeighbours::ApplyPageDesign()
{
    callIfFilled(editorWindowRoutines().applyPageDesign);
}

VideoWindowAccess *EditorWindowNeighbours::videoWindow()
{
    return &media::videoWindowAccess();
}

void EditorWindowNeighbours::SetEventSoundsDone()
{
    callIfFilled(editorWindowRoutines().setEventSoundsDone);
}

QWidget *EditorWindowNeighbours::ImageDisplayWindow()
{
    // One display for the main window's life: it belongs to the main window, so it goes
    // with it, and a later main window makes its own.
    static QPointer<media::TfmImageDisplay> display;
    // The guarded pointer turns null when the display is deleted along with its parent, and that
    // is what lets the next call make a new one.
    if (!display) {
        MainWindowServices *w = mainWindow();
        QWidget *owner = w ? w->Form() : nullptr;
        display = new media::TfmImageDisplay;
        // Setting a parent without flags would turn the display into an embedded child; passing
        // its own flags keeps it a separate window. A display made while there is no main window
        // stays without a parent, since later calls return it unchanged.
        if (owner)
            display->setParent(owner, display->windowFlags());
    }
    return display;
}

void EditorWindowNeighbours::CloseLabelEditor()
{
    callIfFilled(editorWindowRoutines().closeLabelEditor);
}

void EditorWindowNeighbours::SaveTextLabel(QWidget *image)
{
    callIfFilled(editorWindowRoutines().saveTextLabel, image);
}

void EditorWindowNeighbours::RefreshBackgroundCopyLabels()
{
    callIfFilled(editorWindowRoutines().refreshBackgroundCopyLabels);
}

EditorWindowNeighbours &editorWindowNeighbours()
{
    static EditorWindowNeighbours editorWindowStandIns;
    return installedEditorWindowNeighbours() ? *installedEditorWindowNeighbours() : editorWindowStandIns;
}

// Only the pointer is stored, so the caller keeps ownership and must install another object or
// null before destroying this one. Null brings the built-in object back.
void setEditorWindowNeighbours(EditorWindowNeighbours *neighbours)
{
    installedEditorWindowNeighbours() = neighbours;
}

} // namespace quorelle::editor
