#include "editor/common/editor_window_neighbours.h"
#include "editor/properties/tekst_form.h"

#include "editor/events/sounds/sound_recorder_form.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/events/pages/page_design.h"
#include "editor/common/main_window_services.h"
#include "controls/objects/zel_button.h"
#include "editor/properties/button_form.h"
#include "editor/properties/tekst_label_form.h"
#include "media/sound/event_sound_rule.h"
#include "media/windows/image_display.h"
#include "media/video/video_window.h"
#include "editor/project/side_design.h"

#include <QPointer>

namespace quorelle::editor {

namespace {

EditorWindowNeighbours *&installedEditorWindowNeighbours()
{
    static EditorWindowNeighbours *neighbours = nullptr;
    return neighbours;
}

} // namespace

EditorWindowNeighbours::~EditorWindowNeighbours() = default;

void EditorWindowNeighbours::LoadButtonEditor(QWidget *button)
{
    if (TfmButton *window = existingFmButton())
        window->LoadButtonEditor(qobject_cast<controls::TZelbutton *>(button));
}

void EditorWindowNeighbours::LoadTextFieldPanel()
{
    if (TFmTekst *window = existingFmTekst())
        window->LoadTextFieldPanel();
}

void EditorWindowNeighbours::StopSoundRecorder()
{
    quorelle::editor::StopSoundRecorder();
}

void EditorWindowNeighbours::LoadPageDesignSettings()
{
    if (TSideDesign *design = existingSideDesign())
        design->LoadPageDesignSettings();
}

void EditorWindowNeighbours::ApplyPageDesign()
{
    editor::ApplyPageDesign();
}

VideoWindowAccess *EditorWindowNeighbours::videoWindow()
{
    return &media::videoWindowAccess();
}

void EditorWindowNeighbours::SetEventSoundsDone()
{
    SoundFree().MouseSoundFree = true;
    SoundFree().PageSoundFree = true;
}

QWidget *EditorWindowNeighbours::ImageDisplayWindow()
{
    // One display for the main window's life: it belongs to the main window, so it goes
    // with it, and a later main window makes its own.
    static QPointer<media::TfmImageDisplay> display;
    if (!display) {
        MainWindowServices *w = mainWindow();
        QWidget *owner = w ? w->Form() : nullptr;
        display = new media::TfmImageDisplay;
        if (owner)
            display->setParent(owner, display->windowFlags());
    }
    return display;
}

void EditorWindowNeighbours::CloseLabelEditor()
{
    if (TfmTekstLabel *editor = existingFmTekstLabel())
        editor->close();
}

void EditorWindowNeighbours::SaveTextLabel(QWidget *image)
{
    editor::SaveTextLabel(image);
}

void EditorWindowNeighbours::RefreshBackgroundCopyLabels()
{
    editor::RefreshBackgroundCopyLabels();
}

EditorWindowNeighbours &editorWindowNeighbours()
{
    static EditorWindowNeighbours editorWindowStandIns;
    return installedEditorWindowNeighbours() ? *installedEditorWindowNeighbours() : editorWindowStandIns;
}

void setEditorWindowNeighbours(EditorWindowNeighbours *neighbours)
{
    installedEditorWindowNeighbours() = neighbours;
}

} // namespace quorelle::editor
