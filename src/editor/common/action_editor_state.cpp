/*
 * Holds the one action editor state, made on first call and shared by reference.
 */
#include "editor/common/action_editor_state.h"

namespace quorelle::editor {

ActionEditorState &actionEditorState()
{
    static ActionEditorState state;
    return state;
}

} // namespace quorelle::editor
