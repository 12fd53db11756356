#pragma once

#include <QString>

namespace quorelle::core {
struct PageChangeSteps;
}

namespace quorelle::platform {
class Timer;
}

namespace quorelle::editor {

class MainWindowServices;

/// The editor's side of a page change and a page turn: its main window, its selection,
/// edit mode and the link being followed, its page list and end panel.
core::PageChangeSteps PageChangeStepsOf(MainWindowServices *w);

/// The project file of the pending page change, relative to the open project's folder (or
/// a full path, from the visit history); empty for a page of the open project. The page
/// change empties it when it is carried out.
QString &RemoteProject();

/// Reads the target of one trigger ("ObjektKlikSideskift", "SideVisSkiftTil", ...) and
/// starts the page change: `CurrentPage` (and `RemoteProject`) become the target and the
/// trigger's page-change timer is started, which carries the change out once the
/// trigger's sound has ended. Special targets are resolved here. Nothing happens while
/// closing, nor in edit mode unless a link is being followed.
void ChangePageOnEvent(const QString &trigger);

/// Edit mode, an object selected: the insert-page dialog proposing "Side_" + its name; a
/// page inserted becomes the object's (or the selected link's) page target and `CurrentPage`.
/// Following links ends either way.
void InsertPageAndLink();

/// A timeline event's page change: its `TimelineInfo` target (with `TimelineInfo_2P`),
/// special targets resolved, carried out by `tiSoundUndSideskift`.
void ChangePageOnTimelineEvent(const QString &section);

/// The main window's timer of that name, or none.
platform::Timer *MainFormTimer(const QString &name);

} // namespace quorelle::editor
