#pragma once

namespace quorelle::editor {

/// Tells the user once per run that SWF movies cannot be played here (they show as a still
/// picture with their name and size).
void NoteSwfNotPlayable();
/// Lets the next NoteSwfNotPlayable() tell again, as in a new run.
void resetSwfNotice();

} // namespace quorelle::editor
