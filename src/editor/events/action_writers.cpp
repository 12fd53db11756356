/*
 * Turns what the user picks in the select and page-change windows into keys of the project, and
 * deletes those keys again. A writer adds an undo entry, changes the IniDocument and then calls
 * WriteProjectFile. Where a key goes depends on the action: the selected object, the selected
 * link, the current page or the whole project. The selection and the page come from the main
 * window, the edited section and the chosen drop target from the shared action editor state, so
 * both must be current before a writer runs. Calls to neighbouring windows pass through a
 * replaceable object whose defaults forward to the real routines.
 */
#include "editor/events/action_writers.h"

#include "core/base/dialog_service.h"
#include "core/play/event_keys.h"
#include "core/play/transitions/transition_effects.h"
#include "core/project/ini_document.h"
#include "core/project/object_clipboard.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/events/action_editor.h"
#include "editor/events/drag_drop_panel.h"
#include "editor/events/event_sound_commands.h"
#include "editor/events/pages/page_change_picker.h"
#include "editor/events/pages/show_page_neighbours.h"
#include "editor/events/select_form.h"
#include "editor/events/status_form.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/random_page_form.h"
#include "editor/project/side_design.h"

#include <QCheckBox>

#include <QListWidget>

namespace quorelle::editor {

namespace k = core::keys;

namespace {

ActionEditorNeighbours actionEditorStandIns;
// Not owned: setActionEditorNeighbours only stores the pointer and nothing here deletes it, so an
// installed object must live until it is taken out again with nullptr.
ActionEditorNeighbours *installedActionEditorNeighbours = nullptr;

bool isOneOf(const QString &id, std::initializer_list<QLatin1String> ids)
{
    for (const QLatin1String &one : ids)
        if (id == one)
            return true;
    return false;
}

// The ids written under their own name in the edited section: the object lists a paste
// points at the copies, from the table the clipboard reads.
bool isOwnSectionId(const QString &id)
{
    return core::ActionObjectListKeys().contains(id);
}
const std::initializer_list<QLatin1String> kPageIds = {k::MemoryVis, k::MemorySkjul, k::OnScoreVis, k::OnScoreSkjul};
// For these ids the key is the id itself, so RemoveShowHideAction deletes them from the edited
// section without building a key name.
const std::initializer_list<QLatin1String> kClickAndMouseIds = {
    k::MusKlikVis, k::LinkKlikVis, k::MusIndVis, k::MusUdVis, k::MusKlikSkjul, k::LinkKlikSkjul, k::MusIndSkjul, k::MusUdSkjul};

// An id found neither here nor in the hide list of ListShowHideTargets counts as neither kind: its
// names are listed unchecked and without an effect row.
bool isShowId(const QString &id)
{
    return isOneOf(id, {k::MusKlikVis, k::LinkKlikVis, k::MusIndVis, k::MusUdVis, k::ErrorVis, k::SuccesVis,
                        k::OnScoreVis, QLatin1String("SideVisVis")});
}

// Without a main window this still answers a section, that of page 0, so a caller that writes must
// check the window itself.
QString pageSectionNow()
{
    MainWindowServices *w = mainWindow();
    return core::pageSection(w ? w->CurrentPage() : 0);
}

/// The section of the selection as the action editor refreshes for it.
QString selectionSection()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return {};
    // A link is tested first because it is known by its tag and not by a control's name. With
    // neither a link nor a control selected the answer is an empty string.
    if (w->LinkSelected())
        return w->SelectObject().sTag;
    return w->SelectObject().Ctrl ? w->SelectObject().Ctrl->objectName() : QString();
}

} // namespace

ActionEditorRoutines &actionEditorRoutines()
{
    // Built on the first call, so a window can fill its slots at any point of start-up, whatever
    // the order in which static objects are created.
    static ActionEditorRoutines routines;
    return routines;
}

ActionEditorNeighbours::~ActionEditorNeighbours() = default;

void ActionEditorNeighbours::ShowPageDesign()
{
    SideDesign()->showTab(QStringLiteral("Sideskift - effekt"));
}

void ActionEditorNeighbours::OfferRandomPageWindow()
{
    // The qualifier is needed: this member has the same name and hides the free function, so an
    // unqualified call would call itself without end. The three event-sound methods below qualify
    // their calls for the same reason.
    editor::OfferRandomPageWindow();
}

void ActionEditorNeighbours::CreateRollOverClick()
{
    callIfFilled(actionEditorRoutines().createRollOverClick);
}

void ActionEditorNeighbours::LoadMemorySettings()
{
    showPageNeighbours().LoadMemorySettings();
}

void ActionEditorNeighbours::LoadTextFieldPanel()
{
    editorWindowNeighbours().LoadTextFieldPanel();
}

void ActionEditorNeighbours::AttachEventSound(const QString &event, const QString &name)
{
    editor::AttachEventSound(event, name);
}

void ActionEditorNeighbours::RecordEventSound(const QString &event, const QString &name)
{
    editor::RecordEventSound(event, name);
}

void ActionEditorNeighbours::DeleteEventSound(const QString &event, const QString &name)
{
    editor::DeleteEventSound(event, name);
}

void ActionEditorNeighbours::PlaceDragDropHandles(const QString &object, const QStringList &targets,
                                                  const QString &chosen, bool dragable)
{
    PlaceDropTargetHandles(object, targets, chosen, dragable);
}

ActionEditorNeighbours &actionEditorNeighbours()
{
    return installedActionEditorNeighbours ? *installedActionEditorNeighbours : actionEditorStandIns;
}

void setActionEditorNeighbours(ActionEditorNeighbours *neighbours)
{
    installedActionEditorNeighbours = neighbours;
}

// The status window's lists are filled before the main window and the edited section are checked,
// so the names show even when nothing can be stored. An empty pick leaves the stored list as it
// was; only RemoveShowHideAction takes a list away.
void WriteShowHideTargets(const QString &actionId)
{
    const QString picked = fmSelect()->SelectString;
    if (picked.isEmpty())
        return;
    ListShowHideTargets(picked, actionId);
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    const ActionEditorState &state = actionEditorState();
    // Without an edited section nothing is written at all, the targets' start visibility
    // included.
    if (state.EditedSection.isEmpty())
        return;
    AddUndoEntry(QStringLiteral("SkiftSkjulVis"), state.EditedSection);
    // The drop target takes part in the key because a drop action keeps one list per target, as
    // the DD_Vis and DD_Skjul keys in RemoveShowHideAction show.
    const QString key = core::showHideActionKey(actionId, state.DTDropTarget);
    if (isOwnSectionId(actionId))
        ini.writeString(state.EditedSection, key, picked);
    else if (isOneOf(actionId, kPageIds) || actionId.startsWith(QLatin1String("SideVis")))
        ini.writeString(pageSectionNow(), key, picked);
    else if (actionId.startsWith(QLatin1String("DragDrop"))) {
        ini.writeString(state.EditedSection, key, picked);
        // A drop needs an object that can be dragged, so storing a drop list also turns dragging
        // on.
        ini.writeBool(state.EditedSection, k::Dragable, true);
    }
    // A new show target starts hidden; an existing one keeps its start visibility.
    if (isShowId(actionId) && actionId != k::OnScoreVis) {
        // Reading with the default false and writing the result back changes only targets that
        // lack the key: a missing value becomes false, a stored true stays true.
        for (const QString &name : picked.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            ini.writeBool(name, k::VisObjekt, ini.readBool(name, k::VisObjekt, false));
    }
    WriteProjectFile();
}

// A "no" returns before anything is changed or refreshed, unlike in RemovePageChangeAction, which
// refreshes the windows either way.
void RemoveShowHideAction(const QString &actionId)
{
    if (!core::dialogs().question(core::TranslateText(QStringLiteral("Vil du fjerne \"Vis/Skjul-handlingen\"")),
                                  core::TranslateText(QStringLiteral("Bekræft!!"))))
        return;
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    const ActionEditorState &state = actionEditorState();
    const QString section = state.EditedSection;
    AddUndoEntry(QStringLiteral("SkiftSkjulVis"), section);
    // The edited object's own `ShowEffect` is its effect as a target of other actions, so
    // removing one of its own actions leaves it alone.
    if (isOneOf(actionId, kClickAndMouseIds) ||
        isOneOf(actionId, {k::SuccesVis, k::SuccesSkjul, k::ErrorVis, k::ErrorSkjul}))
        ini.deleteKey(section, actionId);
    else if (isOneOf(actionId, kPageIds))
        ini.deleteKey(pageSectionNow(), actionId);
    // Each id removes its own list only: the show list and the hide list of the page (or of
    // a drop) are two actions.
    else if (actionId == QLatin1String("SideVisVis"))
        ini.deleteKey(pageSectionNow(), k::SideVisVisObjekt);
    else if (actionId == QLatin1String("SideVisSkjul"))
        ini.deleteKey(pageSectionNow(), k::SideVisSkjulObjekt);
    else if (actionId == QLatin1String("DragDropVis"))
        ini.deleteKey(section, k::DD_Vis(state.DTDropTarget));
    else if (actionId == QLatin1String("DragDropSkjul"))
        ini.deleteKey(section, k::DD_Skjul(state.DTDropTarget));
    if (isOneOf(actionId, {k::MusUdVis, k::MusIndVis, k::MusKlikVis, k::LinkKlikVis, k::SuccesVis, k::ErrorVis,
                           QLatin1String("SideVisVis")}))
        ini.deleteKey(section, k::VisObjekt);
    WriteProjectFile();
    // The refreshes come after the deletion, so the windows read the project without the removed
    // action.
    UpdateActionEditor(selectionSection());
    actionEditorNeighbours().LoadTextFieldPanel();
    actionEditorNeighbours().LoadMemorySettings();
}

// Each name gives a row in `clbVisible`. A row in `clbEffect` follows only for show and hide
// actions and with a main window present, and then the rows of both lists match by position. Both
// lists are cleared first, so empty `names` leaves them empty. The status window must exist, since
// it is used without a check.
void ListShowHideTargets(const QString &names, const QString &actionId)
{
    TfmStatus *status = fmStatus();
    MainWindowServices *w = mainWindow();
    status->clbVisible->clear();
    status->clbEffect->clear();
    const bool show = isShowId(actionId);
    const bool hide = !show && isOneOf(actionId, {k::MusKlikSkjul, k::LinkKlikSkjul, k::MusIndSkjul, k::MusUdSkjul,
                                                  k::ErrorSkjul, k::OnScoreSkjul, k::SuccesSkjul,
                                                  QLatin1String("SideVisSkjul")});
    for (const QString &raw : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        qsizetype zeros = 0;
        // Leading zeros are not part of the object name: "00Boks" gives "Boks", and an entry of
        // nothing but zeros is skipped.
        while (zeros < raw.size() && raw.at(zeros) == QLatin1Char('0'))
            ++zeros;
        const QString name = raw.mid(zeros);
        if (name.isEmpty())
            continue;
        auto *item = new QListWidgetItem(name, status->clbVisible);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        if (!w || (!show && !hide)) {
            item->setCheckState(Qt::Unchecked);
            continue;
        }
        const core::IniDocument &ini = w->ProjectIni();
        // A target without a stored value takes its default from the action: checked for a hide
        // action, whose target is visible until then, and unchecked for a show action.
        item->setCheckState(ini.readBool(name, k::VisObjekt, hide) ? Qt::Checked : Qt::Unchecked);
        const int effect = ini.readInteger(name, show ? k::ShowEffect : k::HideEffect, 0);
        status->clbEffect->addItem(effect == 0 ? QStringLiteral("0") : core::transitionEffectName(effect));
    }
    for (QListWidget *list : {status->clbVisible, status->clbEffect}) {
        // With a row hint of 17 pixels, four names give 4 * (17 + 3) = 80 pixels. An empty list
        // has no row to measure and gets height 0.
        const int row = list->count() ? list->sizeHintForRow(0) : 0;
        list->setFixedHeight(list->count() * (row + 3));
    }
}

// The table of page-change writers is searched first, then the few trigger words that serve as
// their own page key. The section is empty for an unknown trigger, but also for a known one whose
// object or link is not selected, so callers must test it before they touch the project.
PageChangeKeys PageChangeKeysOf(const QString &trigger)
{
    MainWindowServices *w = mainWindow();
    const QString object = w && w->SelectObject().Ctrl ? w->SelectObject().Ctrl->objectName() : QString();
    const QString target = actionEditorState().DTDropTarget;
    auto sectionOf = [&](core::EventSection kind) -> QString {
        switch (kind) {
        case core::EventSection::Object:
            return object;
        case core::EventSection::Link:
            return w ? w->SelectObject().sTag : QString();
        case core::EventSection::Page:
            return pageSectionNow();
        case core::EventSection::Project:
            return QStringLiteral("Project");
        // No video section is worked out here, so such a table row ends with an empty section and
        // StorePageChangeTarget writes nothing for it.
        case core::EventSection::Video:
            break;
        }
        return {};
    };
    if (const core::PageChangeWriter *row = core::findPageChangeWriter(trigger))
        return {sectionOf(row->section), core::eventKeyName(row->targetKey, target),
                core::eventKeyName(row->otherProjectKey, target)};
    // The text-field and memory windows remove their own page changes by key name.
    if (trigger == k::GoToRigthTextPage || trigger == k::GoToWrongTextPage)
        return {object, trigger, trigger + QStringLiteral("_2P")};
    if (trigger == k::GoToMemoryPage || trigger == k::GoToMemoryPageMR || trigger == k::GoToMemoryPageMW)
        return {pageSectionNow(), trigger, trigger + QStringLiteral("_2P")};
    return {};
}

void StorePageChangeTarget(const QString &trigger, int code, const QString &remoteProject)
{
    MainWindowServices *w = mainWindow();
    const PageChangeKeys keys = PageChangeKeysOf(trigger);
    if (!w || keys.section.isEmpty())
        return;
    core::IniDocument &ini = w->ProjectIni();
    // The entry is named after the selected control even when the keys belong to the page or the
    // project, and with an empty name when no control is selected.
    AddUndoEntry(QStringLiteral("SkiftSideSkift"), w->SelectObject().Ctrl ? w->SelectObject().Ctrl->objectName() : QString());
    // A target in this project must remove the other project's path, or the path from an earlier
    // pick would remain beside the new page number.
    if (remoteProject.isEmpty())
        ini.deleteKey(keys.section, keys.remoteKey);
    else
        ini.writeString(keys.section, keys.remoteKey, remoteProject);
    ini.writeInteger(keys.section, keys.pageKey, code);
    if (const core::PageChangeWriter *row = core::findPageChangeWriter(trigger); row && row->setsDragable)
        ini.writeBool(keys.section, k::Dragable, true);
    WriteProjectFile();
}

void WritePageChangeAction(const QString &trigger)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    if (!w->EditMode()) {
        SayNotInEditMode();
        return;
    }
    if (!w->SelectObject().Ctrl)
        return;
    TfmSideskift *picker = fmSideskift();
    QString code;
    if (picker->Pick()) {
        code = picker->PageChangeTargetCode();
        bool ok = false;
        const int number = code.toInt(&ok);
        // Only a code that reads as a whole number is stored. After a cancel, or with other text,
        // the project keeps the page change it had.
        if (ok)
            StorePageChangeTarget(trigger, number, picker->RemoteProject());
    }
    UpdateActionEditor(selectionSection());
    // After a cancel `code` is still empty and equals no number, so the window is offered only for
    // a picked random page, once the choice is stored and the editor refreshed.
    if (code == QString::number(core::kPageRandom))
        actionEditorNeighbours().OfferRandomPageWindow();
    picker->RemoteProject().clear();
}

void RemovePageChangeAction(const QString &trigger)
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->SelectObject().Ctrl)
        return;
    if (core::dialogs().question(core::TranslateText(QStringLiteral("Vil du fjerne eksisterende \"Sideskift\"")),
                                 core::TranslateText(QStringLiteral("Bekræft!!")))) {
        const PageChangeKeys keys = PageChangeKeysOf(trigger);
        AddUndoEntry(QStringLiteral("SkiftSideSkift"), w->SelectObject().Ctrl->objectName());
        if (!keys.section.isEmpty()) {
            // Both keys go together because they describe one target: the page number and, if set,
            // the project that page lies in.
            w->ProjectIni().deleteKey(keys.section, keys.pageKey);
            w->ProjectIni().deleteKey(keys.section, keys.remoteKey);
        }
        WriteProjectFile();
    }
    // This and the two reloads below also run after a "no"; they then show the unchanged page
    // change again.
    UpdateActionEditor(selectionSection());
    actionEditorNeighbours().LoadMemorySettings();
    actionEditorNeighbours().LoadTextFieldPanel();
}

} // namespace quorelle::editor
