/*
 * Stores a routine instead of a player, so the player is looked up afresh at each request.
 */
#include "editor/common/play/editor_page_player_slot.h"

namespace quorelle::editor {

namespace {

media::PagePlayer *(*playerSource)() = nullptr;

} // namespace

media::PagePlayer *editorPagePlayer()
{
    return playerSource ? playerSource() : nullptr;
}

void setEditorPagePlayerSource(media::PagePlayer *(*source)())
{
    playerSource = source;
}

} // namespace quorelle::editor
