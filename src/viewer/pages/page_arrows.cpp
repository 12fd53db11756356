/*
 * Sizes the main window's two page-turn arrows, and hands their drawing and their visibility to
 * the page player's rules. SizeViewerArrows gives both labels their size first and then has them
 * drawn unpressed. Each entry quietly does nothing while the window or the player it needs does
 * not exist.
 */
#include "viewer/pages/page_arrows.h"

#include "core/project/ini_document.h"
#include "core/project/stored_sizes.h"
#include "media/page/page_player.h"
#include "media/page/page_player_host.h"
#include "media/page/page_turns.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/objects/project_scale.h"

#include <QFileInfo>
#include <QLabel>

namespace quorelle::viewer {

namespace {

QString mpIniPath()
{
    // Nothing is put between folder and name, so ViewerAppDataFolder() has to end with a slash.
    return ViewerAppDataFolder() + QStringLiteral("mp.ini");
}

} // namespace

void DrawViewerBackArrow(QLabel *image, bool pressed)
{
    if (media::PagePlayer *player = ViewerPagePlayer())
        media::DrawArrow(player->host().pageTurns(), image, pressed, true);
}

void DrawViewerForwardArrow(QLabel *image, bool pressed)
{
    if (media::PagePlayer *player = ViewerPagePlayer())
        media::DrawArrow(player->host().pageTurns(), image, pressed, false);
}

void SizeViewerArrows()
{
    TMainform *main = viewerWindows().Mainform;
    if (!main)
        return;
    const ViewerState &state = viewerState();
    // The file's existence alone picks the branch: an mp.ini without [AB] size reads 0, and that
    // goes through the scaling and fitting; the project's size is not consulted.
    const QString mp = mpIniPath();
    // The user's own size where the settings hold one; else the project's, as the browser and
    // the templates that keep clear of the arrows reckon it.
    const int size = QFileInfo::exists(mp)
        ? core::FitArrowSize(ScaleToProject(core::ReadStoredExtent(core::IniDocument(mp), QStringLiteral("AB"), QStringLiteral("size"), 0),
                                            state.ProjectScale, true),
                             main->size())
        : core::PlayArrowSide(state.ProjectIni, main->size(), state.ProjectScale);
    main->Frem()->resize(size, size);
    main->Tilbage()->resize(size, size);
    DrawViewerBackArrow(main->Tilbage(), false);
    DrawViewerForwardArrow(main->Frem(), false);
}

// The page display calls this once PageListIndex has been set for the new page.
void UpdatePageArrows()
{
    if (media::PagePlayer *player = ViewerPagePlayer())
        media::UpdatePageArrows(player->host().pageTurns());
}

} // namespace quorelle::viewer
