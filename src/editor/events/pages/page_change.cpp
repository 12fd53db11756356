/*
 * Connects the editor to the shared page-change logic. PageChangeStepsOf wraps the main window's
 * state in callbacks, while the trigger functions pass their event to the page player and do
 * nothing when there is none. InsertPageAndLink goes the other way: it makes a new page and writes
 * it into the project as a target.
 */
#include "editor/events/pages/page_change.h"

#include "core/play/page_change.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/editor_page_player_slot.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/pages/show_page_neighbours.h"
#include "editor/events/sounds/event_sounds.h"
#include "media/page/page_player.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"

#include <QWidget>

namespace quorelle::editor {

namespace {

QString pageChangeSelectedName(MainWindowServices *w)
{
    QWidget *control = w->SelectObject().Ctrl;
    return control ? control->objectName() : QString();
}

} // namespace

// The callbacks hold the raw pointer and read the window when called, so `w` must outlive the
// returned steps.
core::PageChangeSteps PageChangeStepsOf(MainWindowServices *w)
{
    core::PageChangeSteps steps;
    steps.closing = [w] { return w->Closing(); };
    // Test mode may change pages at any time; edit mode only while a link is followed.
    steps.mayChangePage = [w] { return !w->EditMode() || w->followLinkMode(); };
    steps.editMode = [w] { return w->EditMode(); };
    steps.project = [w]() -> const core::IniDocument & { return w->ProjectIni(); };
    steps.currentPage = [w] { return w->CurrentPage(); };
    steps.setCurrentPage = [w](int page) { w->setCurrentPage(page); };
    steps.remoteProject = []() -> QString & { return RemoteProject(); };
    steps.pageObjectSelected = [] { return IsAnyObjectSelected(); };
    steps.selectedName = [w] { return pageChangeSelectedName(w); };
    steps.selectionTag = [w] { return w->SelectObject().sTag; };
    steps.answeredField = [w] { return w->AnsweredFieldName(); };
    // A drop leaves the dragged object selected.
    steps.draggedObject = [w] { return pageChangeSelectedName(w); };
    steps.dropTarget = [w] { return w->DropTargetName(); };
    steps.pageSoundPlaying = [] { return !SoundFree().PageSoundFree; };
    steps.arm = [](core::PageChangeTimer timer) {
        if (media::PagePlayer *player = editorPagePlayer())
            player->arm(timer);
    };
    steps.followingLink = [w] { return w->followLinkMode(); };
    steps.insertPageAndLink = [] { InsertPageAndLink(); };
    steps.endFollowingLink = [w] { w->setFollowLinkMode(false); };
    BindPageTargetSteps(steps);
    return steps;
}

// Returns a reference to a single static string, so a write through it is seen by all callers and
// stays until it is overwritten.
QString &RemoteProject()
{
    static QString remote;
    return remote;
}

platform::Timer *MainFormTimer(const QString &name)
{
    QObject *found = nullptr;
    return FindMainFormControl(name, &found) ? qobject_cast<platform::Timer *>(found) : nullptr;
}

void ChangePageOnEvent(const QString &trigger)
{
    if (media::PagePlayer *player = editorPagePlayer())
        player->changePageOnEvent(trigger);
}

void ChangePageOnTimelineEvent(const QString &section)
{
    if (media::PagePlayer *player = editorPagePlayer())
        player->changePageOnTimelineEvent(section);
}

void InsertPageAndLink()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    if (w->EditMode() && IsAnyObjectSelected()) {
        const QString name = pageChangeSelectedName(w);
        // An object named Knap1 proposes Side_Knap1. No value means that no page was inserted, and
        // the project is left as it was.
        if (const std::optional<int> page = showPageNeighbours().InsertNewPage(QStringLiteral("Side_") + name)) {
            // A text link counts only with a non-empty tag, which names its section. Otherwise the
            // target goes under SkiftTil in the object's own section.
            const bool link = w->LinkSelected() && !w->SelectObject().sTag.isEmpty();
            const QString section = link ? w->SelectObject().sTag : name;
            const QLatin1String key = link ? core::keys::LinkKlikSkiftTil : core::keys::SkiftTil;
            w->ProjectIni().writeInteger(section, key, *page);
            w->setCurrentPage(*page);
        }
    }
    // Outside the condition, so link following and its cursor also end when nothing was selected
    // or inserted.
    w->setFollowLinkMode(false);
    w->Form()->unsetCursor();
}

} // namespace quorelle::editor
