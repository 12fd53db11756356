#include "viewer/pages/page_change.h"

#include "controls/objects/many_shape.h"
#include "core/play/page_arrows.h"
#include "core/project/page_list.h"
#include "core/play/page_targets.h"
#include "core/files/path_resolver.h"
#include "core/project/settings_store.h"
#include "core/base/windows_color.h"
#include "platform/timer.h"
#include "platform/wait.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/pages/page_display.h"
#include "viewer/base/page_list_form.h"
#include "viewer/objects/project_scale.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/pages/window_layout.h"
#include "core/files/write_report.h"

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

platform::Timer *mainTimer(const char *name)
{
    TMainform *w = viewerWindows().Mainform;
    return w ? w->timer(QLatin1String(name)) : nullptr;
}

void arm(platform::Timer *timer)
{
    if (timer)
        timer->start();
}

TfmSideliste *pageList()
{
    return viewerWindows().fmSideliste;
}

core::PageListFiles pageLines()
{
    return pageList() ? pageList()->pageLines() : core::PageListFiles{};
}

// Takes a step's line as the page-list position and its page as CurrentPage (which stays
// when the line has no number).
void takeStep(const core::PageStep &step)
{
    ViewerState &state = viewerState();
    state.PageListIndex = step.pageIndex;
    if (step.page)
        state.CurrentPage = *step.page;
}

bool soundBlocksChange()
{
    return !viewerState().PageSoundDone
        && !ini().readBool(QStringLiteral("Projekt"), QStringLiteral("AllowPConPS"), false);
}

// The Viewer's side of each trigger word of the page change: the timer that waits for the
// trigger's sound, and whether a missing other-project key keeps the pending project. The
// keys and sections come from the shared trigger table.
struct ViewerTrigger
{
    const char *word;
    const char *timer;
    bool keepRemoteByDefault;
};

const ViewerTrigger kTriggers[] = {
    {"LinkKlikSideskift", "tiObjektLydSideskift", false},
    {"MusIndSideskift", "tiObjektLydSideskift", true},
    {"MusUdSideskift", "tiObjektLydSideskift", true},
    {"ObjektKlikSideskift", "tiObjektLydSideskift", false},
    {"SideVisSkiftTil", "tiSidelydSideskift", false},
    {"OnVideoPos", "tiObjektLydSideskift", false},
    {"OnScore", "tiSidelydSideskift", false},
    {"PageVisited", "tiSidelydSideskift", false},
    {"GoToSuccesPage", "tiSuccesLydSideskift", false},
    {"GoToErrorPage", "tiSuccesLydSideskift", false},
    {"GoToMemoryPage", "tiSoundUndSideskift", false},
    {"GoToMemoryPageMR", "tiSoundUndSideskift", false},
    {"GoToMemoryPageMW", "tiSoundUndSideskift", false},
    {"DragDrop", "tiSoundUndSideskift", false},
    {"GoBackPage", "tiSoundUndSideskift", false},
};

QString selectedName()
{
    const ViewerSelection &selection = viewerSelection();
    TMainform *w = viewerWindows().Mainform;
    QWidget *control = selection.Ctrl;
    if (!control || !w || control == w->Siden() || control == w->Frem() || control == w->Tilbage())
        return QString();
    return control->objectName();
}

void backChange(platform::Timer *timer)
{
    TfmSideliste *list = pageList();
    if (!list)
        return;
    const std::optional<core::VisitedTarget> target =
        core::StartJumpBack(VisitedPages(), viewerState().CurrentPage, core::SettingsIni());
    if (!target)
        return;
    viewerState().CurrentPage = target->page;
    // The entry's full path is opened even when it names the open project.
    RemoteProject() = target->project;
    arm(timer);
}

int lastRandomIndex = 0;

} // namespace

QString &RemoteProject()
{
    static QString remote;
    return remote;
}

QStringList VisitedPages()
{
    QStringList entries;
    if (TfmSideliste *list = pageList()) {
        for (int i = 0; i < list->olLastPage()->count(); ++i)
            entries << list->olLastPage()->item(i)->text();
    }
    return entries;
}

bool TargetDiffers(const QString &section, const QString &pageKey, const QString &projectKey)
{
    const ViewerState &state = viewerState();
    if (core::readOtherProject(ini(), section, projectKey, RemoteProject()) != RemoteProject())
        return true;
    return core::readPageTarget(ini(), section, pageKey, state.CurrentPage) != state.CurrentPage;
}

void ShowClosingPanel()
{
    TMainform *w = viewerWindows().Mainform;
    if (!w)
        return;
    const QColor closing = core::colorFromWindows(core::kEndPanelColor);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, closing);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
    if (auto *surface = w->Siden()) {
        surface->setPalette(palette);
        if (auto *shape = qobject_cast<controls::TManyShape *>(surface)) {
            shape->setImage(QImage());
            shape->setSurfaceType(controls::stBrushTransparent);
        }
    }
    viewerState().PageListIndex = qMax(0, int(pageLines().numbers.size()) - 1);
    const int g = viewerState().GazeButtonSize;
    QWidget *panel = w->pnlSlut();
    panel->resize(3 * g + 20, g);
    const char *buttons[] = {"btnBack", "btnForfra", "btnStop2"};
    for (int i = 0; i < 3; ++i) {
        if (auto *b = panel->findChild<QPushButton *>(QLatin1String(buttons[i]))) {
            b->setGeometry(i * (g + 10), 0, g, g);
            const QSize picture(qMax(1, g - 16), qMax(1, g - 16));
            b->setIcon(QPixmap::fromImage(core::EndPanelPicture(i, picture, core::colorFromWindows(core::ReadLColor(ini())))));
            b->setIconSize(picture);
        }
    }
    panel->move((w->width() - panel->width()) / 2, (w->height() - panel->height()) / 2);
    panel->show();
    panel->raise();
    w->Frem()->hide();
    w->Tilbage()->hide();
}

void GoToNextListPage(platform::Timer *timer)
{
    const core::PageStep step = core::ForwardStep(pageLines(), viewerState().PageListIndex);
    if (step.endPanel)
        ShowClosingPanel();
    takeStep(step);
    arm(timer);
}

void GoToPreviousListPage(platform::Timer *timer)
{
    const std::optional<core::PageStep> step = core::BackStep(pageLines(), viewerState().PageListIndex);
    if (!step)
        return;
    if (TMainform *w = viewerWindows().Mainform)
        w->pnlSlut()->hide();
    takeStep(*step);
    arm(timer);
}

void GoToClosingPage(platform::Timer *timer)
{
    ShowClosingPanel();
    takeStep(core::EndStep(pageLines()));
    arm(timer);
}

void GoToPageAfterLastVisit(platform::Timer *timer)
{
    const std::optional<core::AfterVisitedTarget> target =
        core::AfterLastVisited(pageLines(), VisitedPages(), viewerState().CurrentPage);
    if (!target)
        return;
    ViewerState &state = viewerState();
    state.CurrentPage = target->visited;
    if (target->endPage) {
        GoToClosingPage(timer);
        return;
    }
    if (target->page)
        state.CurrentPage = *target->page;
    arm(timer);
}

void GoToRandomPage(platform::Timer *timer)
{
    TfmSideliste *list = pageList();
    if (!list)
        return;
    ViewerState &state = viewerState();
    // The page on screen is the one not to draw.
    const std::optional<int> page =
        core::DrawRandomPage(pageLines(), list->randomPageNames(), state.CurrentPage, lastRandomIndex);
    if (!page)
        return;
    state.CurrentPage = *page;
    arm(timer);
}

void ChangeViewerPageOnEvent(const QString &trigger)
{
    ViewerState &state = viewerState();
    if (state.Closing)
        return;
    const int previous = state.CurrentPage;
    // The project a change names counts only with a timer armed: left behind, it would
    // carry the next arrow click or page-list change into that project.
    const QString previousRemote = RemoteProject();
    platform::Timer *timer = nullptr;

    const core::PageChangeTrigger *keys = core::findPageChangeTrigger(trigger);
    const ViewerTrigger *found = core::findByWord(kTriggers, trigger);
    if (!keys || !found)
        return;
    if (keys->fixedTarget != 0) {
        state.CurrentPage = keys->fixedTarget;
        timer = mainTimer(found->timer);
    } else {
        if ((trigger == QLatin1String("LinkKlikSideskift") || trigger == QLatin1String("MusIndSideskift")
             || trigger == QLatin1String("MusUdSideskift"))
            && soundBlocksChange())
            return;
        QString section;
        QString part;
        switch (keys->subject) {
        case core::PageChangeSubject::Link:
            if (selectedName().isEmpty())
                return;
            section = viewerSelection().sTag;
            break;
        case core::PageChangeSubject::ClickedObject:
            section = selectedName();
            break;
        case core::PageChangeSubject::VideoObject:
            section = selectedName();
            part = viewerSelection().sTag;
            break;
        case core::PageChangeSubject::Page:
            section = core::pageSection(state.CurrentPage);
            break;
        case core::PageChangeSubject::Project:
            section = QStringLiteral("Project");
            break;
        case core::PageChangeSubject::AnsweredField:
            section = viewerAnswerFields().JudgedField;
            break;
        case core::PageChangeSubject::DraggedObject:
            section = DraggedObjectName();
            part = DropTargetName();
            break;
        case core::PageChangeSubject::None:
            return;
        }
        if (section.isEmpty())
            return;
        const QString pageKey = core::eventKeyName(keys->targetKey, part);
        const QString projectKey = core::eventKeyName(keys->otherProjectKey, part);
        if (!TargetDiffers(section, pageKey, projectKey))
            return;
        const int target = core::readPageTarget(ini(), section, pageKey, state.CurrentPage);
        RemoteProject() = core::readOtherProject(ini(), section, projectKey,
                                                 found->keepRemoteByDefault ? RemoteProject() : QString());
        timer = mainTimer(found->timer);
        if (RemoteProject().isEmpty() && target == previous)
            return;
        state.CurrentPage = target;
        if (trigger == QLatin1String("SideVisSkiftTil")) {
            platform::WaitWithMessages(PageDisplayTiming().pageShownWaitMs);
            if (state.Closing)
                return;
        }
    }

    if (state.CurrentPage == kNoTarget) {
        state.CurrentPage = previous;
        RemoteProject() = previousRemote;
        return;
    }
    if (!timer) {
        RemoteProject() = previousRemote;
        return;
    }
    // The special targets choose their page from the page on screen.
    struct Special
    {
        int target;
        void (*go)(platform::Timer *);
    };
    static const Special specials[] = {
        {kPageBack, backChange},
        {kPageNextInList, GoToNextListPage},
        {kPagePreviousInList, GoToPreviousListPage},
        {kPageClosing, GoToClosingPage},
        {kPageAfterLastVisit, GoToPageAfterLastVisit},
        {kPageRandom, GoToRandomPage},
    };
    for (const Special &special : specials) {
        if (state.CurrentPage == special.target) {
            state.CurrentPage = previous;
            const bool pending = timer->isActive();
            special.go(timer);
            if (!pending && !timer->isActive())
                RemoteProject() = previousRemote;
            return;
        }
    }
    // A number at or above the special ones that is none of them names no page.
    if (state.CurrentPage < kPageRandom) {
        arm(timer);
    } else {
        state.CurrentPage = previous;
        RemoteProject() = previousRemote;
    }
}

void StepBack()
{
    if (soundBlocksChange() || viewerState().PageListIndex <= 0)
        return;
    GoToPreviousListPage(mainTimer("tiSidelydSideskift"));
}

void StepForward()
{
    if (soundBlocksChange())
        return;
    const core::NextPageTurn turn =
        core::NextPage(pageLines(), viewerState().PageListIndex,
                       ini().readBool(QStringLiteral("Projekt"), QStringLiteral("AutoTerminate"), false),
                       ini().readBool(QStringLiteral("Projekt"), QStringLiteral("Replay"), false));
    if (turn.terminate) {
        if (TMainform *w = viewerWindows().Mainform)
            w->QuitViewer(false, false);
        return;
    }
    if (turn.step.endPanel)
        ShowClosingPanel();
    takeStep(turn.step);
    arm(mainTimer("tiSidelydSideskift"));
}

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
    state.ProjectExt = QLatin1Char('.') + info.suffix();
    state.ProjectFolder = info.absolutePath() + QLatin1Char('/');
    state.ProjectName = info.completeBaseName();
    if (TMainform *w = viewerWindows().Mainform)
        w->setWindowTitle(info.fileName());
    // The data folders are made only inside the linked project's own folder.
    QDir folder(state.ProjectFolder);
    if (folder.exists()) {
        for (const char *sub : {"", "/lyd", "/billeder", "/tekster"})
            folder.mkpath(state.ProjectName + QLatin1String(sub));
    }
    ClearReadOnlyFlag(path);
    state.ProjectIni = core::IniDocument(path);
    RecomputeProjectScale();
    StartProjectAtPage(page);
    if (TMainform *w = viewerWindows().Mainform)
        w->PlaceMenuButton();
}

void RunPendingPageChange()
{
    ViewerState &state = viewerState();
    if (state.Closing)
        return;
    if (RemoteProject().isEmpty()) {
        Sideskift();
        return;
    }
    const QString file = core::ResolveLinkedProject(state.ProjectFolder, RemoteProject());
    RemoteProject().clear();
    if (file.isEmpty()) {
        ShowViewerMessage(TranslateViewerText(QStringLiteral("Kan ikke finde projektet der linkes til.")));
        // The page of the link was never shown: the page on screen stays the current one.
        if (TMainform *w = viewerWindows().Mainform; w && w->LastSidetal > 0)
            state.CurrentPage = w->LastSidetal;
        return;
    }
    state.LinkedProjectOpened = true;
    OpenLinkedProjectInPlace(file, state.CurrentPage);
}

} // namespace quorelle::viewer
