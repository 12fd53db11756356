#include "editor/events/pages/page_change.h"

#include "core/project/page_list.h"

#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/pages/show_page_neighbours.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QWidget>

namespace quorelle::editor {

namespace {

/// How a trigger of the page change behaves beyond its keys (those are core's table).
struct TriggerRule
{
    const char *word;
    bool needsSelection;  ///< an object (not the page, not an arrow) must be selected
    bool soundGate;       ///< waits for nothing while the page sound plays, unless allowed
    bool followLinkInsertion;
    const char *timer;
};

const TriggerRule kRules[] = {
    {"LinkKlikSideskift", true, true, true, "tiObjektLydSideskift"},
    {"MusIndSideskift", true, true, false, "tiObjektLydSideskift"},
    {"MusUdSideskift", true, true, false, "tiObjektLydSideskift"},
    {"ObjektKlikSideskift", true, false, true, "tiObjektLydSideskift"},
    {"SideVisSkiftTil", false, false, false, "tiSidelydSideskift"},
    {"OnVideoPos", true, false, false, "tiObjektLydSideskift"},
    {"OnScore", false, false, false, "tiSidelydSideskift"},
    {"PageVisited", false, false, false, "tiSidelydSideskift"},
    {"GoToSuccesPage", false, false, false, "tiSuccesLydSideskift"},
    {"GoToErrorPage", false, false, false, "tiSuccesLydSideskift"},
    {"GoToMemoryPage", false, false, false, "tiSoundUndSideskift"},
    {"GoToMemoryPageMR", false, false, false, "tiSoundUndSideskift"},
    {"GoToMemoryPageMW", false, false, false, "tiSoundUndSideskift"},
    {"DragDrop", false, false, false, "tiSoundUndSideskift"},
    {"GoBackPage", false, false, false, "tiSoundUndSideskift"},
};

/// How long a page-shown change lets the page be seen before it goes on.
constexpr quint32 kPageShownWaitMs = 1000;

QString pageChangeSelectedName(MainWindowServices *w)
{
    QWidget *control = w->SelectObject().Ctrl;
    return control ? control->objectName() : QString();
}

/// The section a trigger reads; empty when the trigger has nothing to read.
QString triggerSection(MainWindowServices *w, const core::PageChangeTrigger &row, int page)
{
    switch (row.subject) {
    case core::PageChangeSubject::ClickedObject:
    case core::PageChangeSubject::VideoObject:
    case core::PageChangeSubject::DraggedObject:
        return pageChangeSelectedName(w);
    case core::PageChangeSubject::Link:
        return w->SelectObject().sTag;
    case core::PageChangeSubject::Page:
        return core::pageSection(page);
    case core::PageChangeSubject::Project:
        return QStringLiteral("Project");
    case core::PageChangeSubject::AnsweredField:
        return w->AnsweredFieldName();
    case core::PageChangeSubject::None:
        break;
    }
    return {};
}

QString triggerKey(MainWindowServices *w, const core::PageChangeTrigger &row, const char *pattern)
{
    switch (row.subject) {
    case core::PageChangeSubject::DraggedObject:
        return core::eventKeyName(pattern, w->DropTargetName());
    case core::PageChangeSubject::VideoObject:
        return core::eventKeyName(pattern, w->SelectObject().sTag);
    default:
        return QLatin1String(pattern);
    }
}

/// A stored page target; `whenMissing` for a missing key, text, a number out of range and a
/// negative page other than the sub-project mark -1, which name no page.
int pageTargetOf(const core::IniDocument &ini, const QString &section, const QString &key, int whenMissing)
{
    const int target = core::readPageTarget(ini, section, key, whenMissing);
    return target < core::kSubProjectTarget ? whenMissing : target;
}

bool allowPageChangeOnPageSound(MainWindowServices *w)
{
    return w->ProjectIni().readBool(QStringLiteral("Projekt"), QStringLiteral("AllowPConPS"), false);
}

/// The target in `CurrentPage` made a page, or put back to `from` when it names none.
void settleTarget(MainWindowServices *w, int from, platform::Timer *timer)
{
    const int target = w->CurrentPage();
    if (target == core::kNoTarget) {
        w->setCurrentPage(from);
        return;
    }
    if (target == core::kPageBack) {
        const QStringList visits = VisitedPageEntries();
        if (visits.size() < 2) {
            w->setCurrentPage(from);
            return;
        }
        core::SettingsStore &settings = core::SettingsIni();
        settings.writeBool(QStringLiteral("QTB"), QStringLiteral("GoBackPage"), true);
        const QString entry = visits.at(visits.size() - 2);
        const int page = HistoryEntryPage(entry);
        // An entry without a page would show the page it names as none: no jump then.
        if (page == core::kPageBack || page < 0) {
            settings.deleteKey(QStringLiteral("QTB"), QStringLiteral("GoBackPage"));
            w->setCurrentPage(from);
            return;
        }
        w->setCurrentPage(page);
        RemoteProject() = HistoryEntryProject(entry);
        if (timer)
            timer->start();
        return;
    }
    bool special = true;
    switch (target) {
    case core::kPageNextInList:
        GoToForwardTarget(timer);
        break;
    case core::kPagePreviousInList:
        GoToBackTarget(timer);
        break;
    case core::kPageClosing:
        GoToEndPage(timer);
        break;
    case core::kPageAfterLastVisit:
        GoToAfterLastVisited(timer);
        break;
    case core::kPageRandom:
        GoToRandomTarget(timer);
        break;
    default:
        special = false;
        break;
    }
    // The closing page's number lies above the codes: a special target that led past the
    // last page to it is a page to show, not a target left unresolved (put back, the page
    // left was built afresh over the end panel).
    const int page = w->CurrentPage();
    if (page < core::kPageRandom || (special && page == core::ClosingPageNumber)) {
        if (timer)
            timer->start();
        return;
    }
    // A special target that could not be resolved changes nothing.
    w->setCurrentPage(from);
}

} // namespace

QString &RemoteProject()
{
    static QString remote;
    return remote;
}

void ChangePageToTarget(int from, platform::Timer *timer)
{
    if (MainWindowServices *w = mainWindow())
        settleTarget(w, from, timer);
}

platform::Timer *MainFormTimer(const QString &name)
{
    QObject *found = nullptr;
    return FindMainFormControl(name, &found) ? qobject_cast<platform::Timer *>(found) : nullptr;
}

bool IsPageChangeTargetSet(const QString &section, const QString &pageKey, const QString &remoteKey)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    const core::IniDocument &ini = w->ProjectIni();
    if (core::readOtherProject(ini, section, remoteKey, RemoteProject()) != RemoteProject())
        return true;
    return pageTargetOf(ini, section, pageKey, w->CurrentPage()) != w->CurrentPage();
}

void ChangePageOnEvent(const QString &trigger)
{
    MainWindowServices *w = mainWindow();
    if (!w || w->Closing())
        return;
    if (w->EditMode() && !w->followLinkMode())
        return;
    const core::PageChangeTrigger *row = core::findPageChangeTrigger(trigger);
    const TriggerRule *rule = core::findByWord(kRules, trigger);
    if (!row || !rule)
        return;
    const bool isDrop = row->subject == core::PageChangeSubject::DraggedObject;
    if (rule->needsSelection && !IsAnyObjectSelected())
        return;
    if (isDrop && (w->DropTargetName().isEmpty() || pageChangeSelectedName(w).isEmpty()))
        return;
    if (rule->soundGate && !SoundFree().PageSoundFree && !allowPageChangeOnPageSound(w))
        return;
    platform::Timer *timer = MainFormTimer(QLatin1String(rule->timer));
    const int from = w->CurrentPage();

    if (row->subject == core::PageChangeSubject::None) {
        if (VisitedPageEntries().size() < 2)
            return;
        w->setCurrentPage(row->fixedTarget);
    } else {
        const QString section = triggerSection(w, *row, from);
        if (section.isEmpty())
            return;
        const QString pageKey = triggerKey(w, *row, row->targetKey);
        const QString remoteKey = triggerKey(w, *row, row->otherProjectKey);
        const bool objectClick = trigger == QLatin1String("ObjektKlikSideskift");
        const bool targetSet = IsPageChangeTargetSet(section, pageKey, remoteKey);
        if (targetSet) {
            const core::IniDocument &ini = w->ProjectIni();
            w->setCurrentPage(pageTargetOf(ini, section, pageKey, from));
            RemoteProject() = core::readOtherProject(ini, section, remoteKey, QString());
        }
        // A link that points nowhere yet is made while it is followed.
        if (rule->followLinkInsertion && w->followLinkMode() && w->CurrentPage() == from
            && (!objectClick || RemoteProject().isEmpty()))
            InsertPageAndLink();
        if (objectClick)
            w->setFollowLinkMode(false);
        if (!targetSet && w->CurrentPage() == from)
            return;
        if (RemoteProject().isEmpty()
            && (w->CurrentPage() == from || w->CurrentPage() == core::kSubProjectTarget)) {
            w->setCurrentPage(from);
            return;
        }
        if (trigger == QLatin1String("SideVisSkiftTil")) {
            platform::WaitWithMessages(kPageShownWaitMs);
            if (w->Closing())
                return;
        }
    }
    settleTarget(w, from, timer);
}

void InsertPageAndLink()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    if (w->EditMode() && IsAnyObjectSelected()) {
        const QString name = pageChangeSelectedName(w);
        if (const std::optional<int> page = showPageNeighbours().InsertNewPage(QStringLiteral("Side_") + name)) {
            const bool link = w->LinkSelected() && !w->SelectObject().sTag.isEmpty();
            const QString section = link ? w->SelectObject().sTag : name;
            const QLatin1String key = link ? core::keys::LinkKlikSkiftTil : core::keys::SkiftTil;
            w->ProjectIni().writeInteger(section, key, *page);
            w->setCurrentPage(*page);
        }
    }
    w->setFollowLinkMode(false);
    w->Form()->unsetCursor();
}

} // namespace quorelle::editor
