#pragma once

#include <functional>

// The writers behind the action editor's buttons: show and hide lists, page changes and
// the state they share with the pickers.

#include "editor/common/action_editor_state.h"

#include <QString>
#include <QStringList>

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::editor {

/// The routines of the windows above this folder that the default `ActionEditorNeighbours`
/// reach. Those windows include this folder, so they fill these slots instead of being
/// included: the main window installs them at start-up. An empty slot does nothing and
/// answers "no".
struct ActionEditorRoutines
{
    std::function<void()> createRollOverClick;
    /// The effect window, once made, shows the effect settings of `section`, or its disabled
    /// controls when no object is selected.
    std::function<void(const core::IniDocument &project, const QString &section, bool objectSelected)> showObjectEffect;
};

/// The slots the windows fill; the default neighbours call through them.
ActionEditorRoutines &actionEditorRoutines();

/// The routines of neighbouring windows the action editor calls; the stand-ins do
/// nothing until their windows are built.
class ActionEditorNeighbours
{
public:
    virtual ~ActionEditorNeighbours();
    /// The random-page window, after a page change to a random page: shown when its list
    /// holds fewer than two pages or it asks to be shown each time.
    virtual void OfferRandomPageWindow();
    /// The memory window reloads the page's memory-game settings.
    virtual void LoadMemorySettings();
    /// The text-field property window is refilled.
    virtual void LoadTextFieldPanel();
    /// The sound panel's commands on a trigger word and the selected control's name.
    virtual void AttachEventSound(const QString &event, const QString &name);
    virtual void RecordEventSound(const QString &event, const QString &name);
    virtual void DeleteEventSound(const QString &event, const QString &name);
    /// The page-design window on its page-change-effect tab.
    virtual void ShowPageDesign();
    /// The main window's roll-over command that combines two objects.
    virtual void CreateRollOverClick();
    /// The drag-and-drop handles of the selected object: a drop-target handle for each of
    /// `targets`, `chosen` highlighted and chosen, and the object's drag handle when
    /// `dragable`.
    virtual void PlaceDragDropHandles(const QString &object, const QStringList &targets, const QString &chosen,
                                      bool dragable);
};
ActionEditorNeighbours &actionEditorNeighbours();
/// Tests install a recording double; nullptr restores the stand-ins.
void setActionEditorNeighbours(ActionEditorNeighbours *neighbours);

/// Stores the picker's `SelectString` as the object list of `actionId`; a new show target
/// starts hidden. With an empty `EditedSection` only the lists are filled.
void WriteShowHideTargets(const QString &actionId);

/// Asks, then deletes the action's key (and what belongs to it) and refreshes the editor.
void RemoveShowHideAction(const QString &actionId);

/// Fills the action editor's target list `clbVisible` and effect list `clbEffect`.
void ListShowHideTargets(const QString &names, const QString &actionId);

/// The keys that hold a trigger's page change: the section, the page key (a number) and
/// the other-project key. Nothing known for an unknown trigger word (empty section).
struct PageChangeKeys
{
    QString section;
    QString pageKey;
    QString remoteKey;
};
PageChangeKeys PageChangeKeysOf(const QString &trigger);

/// Opens the page-change picker for the selection and stores what is picked.
void WritePageChangeAction(const QString &trigger);

/// Stores a picked target under the trigger's keys: `code` the page or special code,
/// `remoteProject` the other project's relative path (empty: this project).
void StorePageChangeTarget(const QString &trigger, int code, const QString &remoteProject);

/// Asks, then removes the trigger's page change.
void RemovePageChangeAction(const QString &trigger);

} // namespace quorelle::editor
