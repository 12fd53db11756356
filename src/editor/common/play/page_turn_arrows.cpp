/*
 * Passes arrow drawing and updating to the media code, using the page-turn answers of the current
 * player's host. Without a player nothing is drawn. UpdatePageArrows must refresh the arrows
 * before the marks, because the marks test whether those arrows are visible.
 */
#include "editor/common/play/page_turn_arrows.h"

#include "editor/common/play/editor_page_player_slot.h"
#include "editor/common/play/play_arrow_marks.h"
#include "media/page/page_arrows.h"
#include "media/page/page_player.h"
#include "media/page/page_player_host.h"
#include "media/page/page_turns.h"

namespace quorelle::editor {

void DrawBackArrow(QLabel *arrow, bool pressed)
{
    if (media::PagePlayer *player = editorPagePlayer())
        media::DrawArrow(player->host().pageTurns(), arrow, pressed, true);
}

void DrawForwardArrow(QLabel *arrow, bool pressed)
{
    if (media::PagePlayer *player = editorPagePlayer())
        media::DrawArrow(player->host().pageTurns(), arrow, pressed, false);
}

void UpdatePageArrows()
{
    if (media::PagePlayer *player = editorPagePlayer())
        media::UpdatePageArrows(player->host().pageTurns());
    // The play-size marks follow the arrows the page shows.
    ShowPlayArrowMarks();
}

} // namespace quorelle::editor
