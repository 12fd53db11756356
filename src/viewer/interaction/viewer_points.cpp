/*
 * Passes points, page visits and counter captions to the shared code of the current page player,
 * and handles presses on click-to-place pages. The player is fetched anew on each call and its
 * host's answers are handed over, so nothing is counted or captioned without a player. Counting
 * also needs the main window, since the answers keep the counters there. The mouse road's scoring
 * hook leads here only after InstallViewerPoints() has run.
 */
#include "viewer/interaction/viewer_points.h"

#include "controls/objects/crossword_widgets.h"
#include "controls/objects/zel_button.h"
#include "media/page/page_player.h"
#include "media/page/page_player_host.h"
#include "media/page/page_points.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/objects/viewer_objects.h"

#include <QPointer>

namespace quorelle::viewer {

namespace {

// Objects whose widget is gone are left out, so the list holds no null pointers.
QList<QWidget *> pageControls()
{
    QList<QWidget *> controls;
    for (const TMyObject &node : viewerObjects()) {
        if (node.AObject)
            controls << node.AObject.data();
    }
    return controls;
}

/// The page's shapes and buttons for the click-to-place words; the chosen word and place
/// are kept in the Viewer's state.
class ViewerClickToPlace : public controls::WidgetCrossword
{
public:
    explicit ViewerClickToPlace(TMainform &w) : WidgetCrossword(viewerState().ProjectIni, &w) {}

    QObject *pickedCell() const override { return viewerState().PressedShape.data(); }
    // The cast gives null for a null cell or one that is not a widget, and storing that clears the
    // choice.
    void setPickedCell(QObject *cell) override { viewerState().PressedShape = qobject_cast<QWidget *>(cell); }
    QObject *pickedTile() const override { return viewerState().PressedButton.data(); }
    void setPickedTile(QObject *tile) override { viewerState().PressedButton = qobject_cast<QWidget *>(tile); }
    void scorePoint(const QString &identifier) override { ScoreViewerEvent(identifier); }
    bool whitensPlacedCell() const override { return true; }
};

} // namespace

bool ScoreViewerEvent(const QString &id)
{
    media::PagePlayer *player = ViewerPagePlayer();
    // The order matters: the player is dereferenced only after both tests, and false also means
    // that nothing could be counted.
    return viewerWindows().Mainform && player && media::ScorePagePoint(player->host().answers(), id);
}

bool CountPageVisit(const QString &id)
{
    media::PagePlayer *player = ViewerPagePlayer();
    return viewerWindows().Mainform && player && media::CountPageVisit(player->host().answers(), id);
}

void FillPointCaptions(int number)
{
    if (media::PagePlayer *player = ViewerPagePlayer())
        media::FillCounterCaptions(player->host().answers(), QStringLiteral("PDisplay"), number);
}

void FillVisitCaptions(int number)
{
    if (media::PagePlayer *player = ViewerPagePlayer())
        media::FillCounterCaptions(player->host().answers(), QStringLiteral("PgDisplay"), number);
}

void ClickToPlacePress(QWidget *control)
{
    TMainform *w = viewerWindows().Mainform;
    const ViewerState &state = viewerState();
    // A page without a CWStyle key reads as 0 and is therefore not a click-to-place page.
    if (!w || !control || state.Closing
        || state.ProjectIni.readInteger(PageSection(state.CurrentPage), QStringLiteral("CWStyle"), 0) != 1)
        return;
    // This object lives for one press only; a picked word or place stays in viewerState(), where
    // the object made for the next press finds it.
    ViewerClickToPlace page(*w);
    controls::PressCrosswordObject(page, control, state.dataFolder(), pageControls());
}

void InstallViewerPoints()
{
    // The hook returns nothing, so callers on this path do not learn that MaxPoint was reached.
    viewerMouseHooks().ScoreViewerEvent = [](const QString &id) { ScoreViewerEvent(id); };
}

} // namespace quorelle::viewer
