#include "editor/common/editor_window_neighbours.h"

#include "editor/events/sound_recorder_form.h"
#include "editor/events/event_sounds.h"
#include "editor/events/page_design.h"
#include "media/event_sound_rule.h"

namespace quorelle::editor {

namespace {

EditorWindowNeighbours *&installed()
{
    static EditorWindowNeighbours *neighbours = nullptr;
    return neighbours;
}

} // namespace

VideoWindowAccess::~VideoWindowAccess() = default;
EditorWindowNeighbours::~EditorWindowNeighbours() = default;

void EditorWindowNeighbours::StopSoundRecorder()
{
    quorelle::editor::StopSoundRecorder();
}

void EditorWindowNeighbours::ApplyPageDesign()
{
    editor::ApplyPageDesign();
}

void EditorWindowNeighbours::SetEventSoundsDone()
{
    SoundFree().MouseSoundFree = true;
    SoundFree().PageSoundFree = true;
}

EditorWindowNeighbours &editorWindowNeighbours()
{
    static EditorWindowNeighbours standIns;
    return installed() ? *installed() : standIns;
}

void setEditorWindowNeighbours(EditorWindowNeighbours *neighbours)
{
    installed() = neighbours;
}

} // namespace quorelle::editor
