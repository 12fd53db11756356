#pragma once

#include <QString>

namespace quorelle::editor {

// Kept apart from the action editor's writers: the sub-project commands, which sit below the
// action editor, read which link is being programmed.

/// What the action editor is programming at the moment.
struct ActionEditorState
{
    /// The section whose show or hide list is programmed: the selected object's name or
    /// the selected text link's section.
    QString EditedSection;
    /// The action id being programmed (a key name, "SideVisVis", "SideVisSkjul",
    /// "DragDropVis", "DragDropSkjul"), or "LinkMK" / "LinkSV" for the link panel.
    QString ActionKey;
    /// The trigger word of the sound panel and the page-change writer.
    QString SoundEvent;
    /// The drop target whose drop actions are programmed.
    QString DTDropTarget;
};
ActionEditorState &actionEditorState();

} // namespace quorelle::editor
