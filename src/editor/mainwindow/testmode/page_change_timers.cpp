#include "editor/mainwindow/testmode/page_change_timers.h"

#include "core/base/dialog_service.h"
#include "core/play/page_targets.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/main_window_services.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/pages/show_page.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form_timers.h"
#include "editor/project/open_project.h"
#include "editor/project/project_neighbours.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QCoreApplication>
#include <QWidget>

namespace quorelle::editor {

namespace {

/// The rounds in which the automatic page turn waits for the page sound.
constexpr quint32 kAutoskiftRoundMs = 1000;

bool pageChangeTimersAllowPageChangeOnPageSound()
{
    MainWindowServices *w = mainWindow();
    return w && w->ProjectIni().readBool(QStringLiteral("Projekt"), QStringLiteral("AllowPConPS"), false);
}

/// A change that falls due while a page is being built waits for the next tick: the build
/// lets events run in its waits, and a second build inside it would tear down a half-built page.
bool mayChangePageNow()
{
    MainWindowServices *w = mainWindow();
    return w && !w->Closing() && !ShowPageRunning();
}

void pendingPageChange()
{
    StopPageChangeTimers();
    DoPendingPageChange();
}

void tiObjektLydSideskiftTimer()
{
    if (mayChangePageNow() && SoundFree().MouseSoundFree)
        pendingPageChange();
}

void tiSidelydSideskiftTimer()
{
    QCoreApplication::processEvents();
    if (!mayChangePageNow())
        return;
    if (!SoundFree().PageSoundFree && !pageChangeTimersAllowPageChangeOnPageSound())
        return;
    pendingPageChange();
}

void tiSuccesLydSideskiftTimer()
{
    QCoreApplication::processEvents();
    if (mayChangePageNow() && SoundFree().AnswerSoundFree)
        pendingPageChange();
}

void tiSoundUndSideskiftTimer()
{
    if (mayChangePageNow())
        pendingPageChange();
}

void tiArrowsTimer(platform::Timer *self)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    if (!SoundFree().PageSoundFree && !pageChangeTimersAllowPageChangeOnPageSound())
        return;
    for (QWidget *arrow : {w->Tilbage(), w->Frem()}) {
        if (arrow)
            arrow->setEnabled(true);
    }
    self->stop();
}

void tiAutoskiftTimer(platform::Timer *self)
{
    if (!mayChangePageNow())
        return;
    self->stop();
    MainWindowServices *w = mainWindow();
    // The wait ends as well when the program begins to close: the page sound may never end then.
    while (!SoundFree().PageSoundFree && !w->Closing() && !w->EditMode())
        platform::WaitWithMessages(kAutoskiftRoundMs);
    // Leaving test mode during the wait ends the automatic turn: in edit mode it would turn
    // the author's page, or add one after the last.
    if (w->Closing() || w->EditMode())
        return;
    projectNeighbours().GoToNextPage();
}

} // namespace

void ConnectPageChangeTimers(const MainFormTimers &t)
{
    QObject::connect(t.tiObjektLydSideskift, &platform::Timer::timeout, t.tiObjektLydSideskift, &tiObjektLydSideskiftTimer);
    QObject::connect(t.tiSidelydSideskift, &platform::Timer::timeout, t.tiSidelydSideskift, &tiSidelydSideskiftTimer);
    QObject::connect(t.tiSuccesLydSideskift, &platform::Timer::timeout, t.tiSuccesLydSideskift, &tiSuccesLydSideskiftTimer);
    QObject::connect(t.tiSoundUndSideskift, &platform::Timer::timeout, t.tiSoundUndSideskift, &tiSoundUndSideskiftTimer);
    platform::Timer *arrows = t.tiArrows;
    QObject::connect(arrows, &platform::Timer::timeout, arrows, [arrows] { tiArrowsTimer(arrows); });
    platform::Timer *autoskift = t.tiAutoskift;
    QObject::connect(autoskift, &platform::Timer::timeout, autoskift, [autoskift] { tiAutoskiftTimer(autoskift); });
}

void StopPageChangeTimers()
{
    for (const char *name : {"tiSoundUndSideskift", "tiObjektLydSideskift", "tiSuccesLydSideskift", "tiSidelydSideskift"}) {
        if (platform::Timer *timer = MainFormTimer(QLatin1String(name)))
            timer->stop();
    }
    media::SoundFreeFlags &flags = SoundFree();
    flags.MouseSoundFree = true;
    flags.PageSoundFree = true;
    flags.AnswerSoundFree = true;
}

void DoPendingPageChange()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const QString remote = RemoteProject();
    RemoteProject().clear();
    if (remote.isEmpty()) {
        projectNeighbours().ShowPage(w->CurrentPage());
        return;
    }
    const QString file = core::ResolveLinkedProject(w->ProjectFolder(), remote);
    if (file.isEmpty()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Kan ikke finde projektet der linkes til.")));
        // The page of the link was never shown: new objects must go into the page on screen.
        if (w->lastSidetal() > 0)
            w->setCurrentPage(w->lastSidetal());
        return;
    }
    const FollowingLinksWhileEditing following;
    OpenProject(file, w->CurrentPage());
}

} // namespace quorelle::editor
