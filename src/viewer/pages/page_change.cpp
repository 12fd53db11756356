/*
 * Connects the shared page-change rules to the Viewer: a set of callbacks reads and writes its
 * state, its selection and its windows, while the page player does the changing. The entries for
 * events and for stepping pass straight to that player and do nothing without one. Opening a
 * linked project swaps the project held in the state, and its order matters: the old page is
 * cleared and the old document written before the path, the document and the scale are replaced.
 */
#include "viewer/pages/page_change.h"

#include "core/play/page_change.h"
#include "controls/objects/many_shape.h"
#include "controls/services/center_control.h"
#include "core/base/windows_color.h"
#include "core/files/path_resolver.h"
#include "core/files/write_report.h"
#include "core/play/page_arrows.h"
#include "core/play/page_targets.h"
#include "core/project/page_list.h"
#include "media/page/page_player.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/objects/project_scale.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/viewer_page_player.h"
#include "viewer/pages/window_layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QPushButton>

namespace quorelle::viewer {

namespace {

const core::IniDocument &ini()
{
    return viewerState().ProjectIni;
}

TfmSideliste *pageList()
{
    return viewerWindows().fmSideliste;
}

core::PageListFiles pageLines()
{
    return pageList() ? pageList()->pageLines() : core::PageListFiles{};
}

// The page itself and the two arrows can be the selected control too, but they count as nothing
// selected, so callers get an empty name for them.
QString selectedName()
{
    const ViewerSelection &selection = viewerSelection();
    TMainform *w = viewerWindows().Mainform;
    QWidget *control = selection.Ctrl;
    if (!control || !w || control == w->Siden() || control == w->Frem() || control == w->Tilbage())
        return QString();
    return control->objectName();
}

// Kept outside the steps, which hold its address, so the last draw outlives any one set of them.
int lastRandomIndex = 0;

} // namespace

QString &RemoteProject()
{
    static QString remote;
    return remote;
}

// The rows of the list widget are the store itself; this hands out a copy, which UpdateVisitList
// changes and writes back.
QStringList VisitedPages()
{
    QStringList entries;
    if (TfmSideliste *list = pageList()) {
        for (int i = 0; i < list->olLastPage()->count(); ++i)
            entries << list->olLastPage()->item(i)->text();
    }
    return entries;
}

core::PageChangeSteps ViewerPageChangeSteps()
{
    core::PageChangeSteps steps;
    steps.closing = [] { return viewerState().Closing; };
    // The written return type keeps this a reference; a deduced one would hand out a copy of the
    // whole document.
    steps.project = []() -> const core::IniDocument & { return ini(); };
    steps.currentPage = [] { return viewerState().CurrentPage; };
    steps.setCurrentPage = [](int page) { viewerState().CurrentPage = page; };
    steps.remoteProject = []() -> QString & { return RemoteProject(); };
    steps.pageObjectSelected = [] { return !selectedName().isEmpty(); };
    steps.selectedName = [] { return selectedName(); };
    steps.selectionTag = [] { return viewerSelection().sTag; };
    steps.answeredField = [] { return viewerAnswerFields().JudgedField; };
    steps.draggedObject = [] { return DraggedObjectName(); };
    steps.dropTarget = [] { return DropTargetName(); };
    steps.pageSoundPlaying = [] { return !ViewerSoundFlags().PageSoundFree; };
    // Copied when the steps are built, unlike the callbacks, which look at the state each time
    // they are called.
    steps.pageShownWaitMs = PageDisplayTiming().pageShownWaitMs;
    steps.mouseKeepsPendingProject = true;
    steps.pageLines = [] { return pageLines(); };
    steps.pageListIndex = [] { return viewerState().PageListIndex; };
    steps.setPageListIndex = [](int index) { viewerState().PageListIndex = index; };
    steps.visitedPages = [] { return VisitedPages(); };
    steps.randomPageNames = [] { return pageList() ? pageList()->randomPageNames() : QStringList(); };
    steps.previousRandomDraw = &lastRandomIndex;
    steps.randomAvoidsPageOnScreen = true;
    steps.hideEndPanel = [] {
        if (TMainform *w = viewerWindows().Mainform)
            w->pnlSlut()->hide();
    };
    steps.endPlay = [] {
        if (TMainform *w = viewerWindows().Mainform)
            w->QuitViewer(false, false);
    };
    return steps;
}

void ChangeViewerPageOnEvent(const QString &trigger)
{
    if (media::PagePlayer *player = ViewerPagePlayer())
        player->changePageOnEvent(trigger);
}

void ChangeViewerPageOnTimelineEvent(const QString &section)
{
    if (media::PagePlayer *player = ViewerPagePlayer())
        player->changePageOnTimelineEvent(section);
}

void StepBack()
{
    if (media::PagePlayer *player = ViewerPagePlayer())
        player->stepBack();
}

void StepForward()
{
    if (media::PagePlayer *player = ViewerPagePlayer())
        player->stepForward();
}

// Only the owner's write bit is added to the permissions already there; a missing or already
// writable file is left as it is.
void ClearReadOnlyFlag(const QString &file)
{
    QFile f(file);
    if (f.exists() && !(f.permissions() & QFileDevice::WriteOwner))
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
}

void OpenLinkedProjectInPlace(const QString &path, int page)
{
    ViewerState &state = viewerState();
    ClearViewerPage();
    const QFileInfo info(path);
    // Writes what the Viewer changed in the project being left (a failure is told), as the
    // document goes away; what the editor saved meanwhile stays.
    core::ReportWrite(state.ProjectIni.updateFileWithOwnChanges());
    // For /data/demo.one.ini the parts become .ini, /data/ and demo.one; joined as folder, name
    // and extension they give the path again, which UpdateVisitList relies on.
    state.ProjectExt = QLatin1Char('.') + info.suffix();
    state.ProjectFolder = info.absolutePath() + QLatin1Char('/');
    state.ProjectName = info.completeBaseName();
    if (TMainform *w = viewerWindows().Mainform)
        w->setWindowTitle(info.fileName());
    // The data folders are made only inside the linked project's own folder.
    QDir folder(state.ProjectFolder);
    // mkpath also makes missing parents, so without this test a folder that does not exist would
    // be created. For demo it makes demo, demo/lyd, demo/billeder and demo/tekster.
    if (folder.exists()) {
        for (const char *sub : {"", "/lyd", "/billeder", "/tekster"})
            folder.mkpath(state.ProjectName + QLatin1String(sub));
    }
    ClearReadOnlyFlag(path);
    state.ProjectIni = core::IniDocument(path);
    // Must follow the new document and precede the start page, which would otherwise be laid out
    // with the scale of the project just left.
    RecomputeProjectScale();
    StartProjectAtPage(page);
    if (TMainform *w = viewerWindows().Mainform)
        w->PlaceMenuButton();
}

} // namespace quorelle::viewer
