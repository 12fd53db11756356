/*
 * Passes point events, visit counts and counter captions on to the shared media routines, working
 * on the answers of whichever page player the editor has at that moment. With no player, the two
 * event functions return false and the two caption functions do nothing.
 */
#include "editor/mainwindow/testmode/scoring.h"

#include "editor/mainwindow/testmode/editor_page_player.h"
#include "media/page/page_player.h"
#include "media/page/page_player_host.h"
#include "media/page/page_points.h"

namespace quorelle::editor {

bool ScorePointEvent(const QString &id)
{
    media::PagePlayer *player = EditorPagePlayer();
    return player && media::ScorePagePoint(player->host().answers(), id);
}

bool CountPageVisit(const QString &id)
{
    media::PagePlayer *player = EditorPagePlayer();
    return player && media::CountPageVisit(player->host().answers(), id);
}

void ShowPointCounterInButtons(int count)
{
    if (media::PagePlayer *player = EditorPagePlayer())
        media::FillCounterCaptions(player->host().answers(), QStringLiteral("PDisplay"), count);
}

void ShowVisitCounterInButtons(int count)
{
    if (media::PagePlayer *player = EditorPagePlayer())
        media::FillCounterCaptions(player->host().answers(), QStringLiteral("PgDisplay"), count);
}

} // namespace quorelle::editor
