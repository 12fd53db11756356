#pragma once

#include <QString>

namespace quorelle::platform {
class Timer;
}

namespace quorelle::editor {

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

/// True when the section's remote key (read with `RemoteProject` as default) differs from
/// `RemoteProject`, or its page key (read with `CurrentPage` as default) from `CurrentPage`.
bool IsPageChangeTargetSet(const QString &section, const QString &pageKey, const QString &remoteKey);

/// Edit mode, an object selected: the insert-page dialog proposing "Side_" + its name; a
/// page inserted becomes the object's (or the selected link's) page target and `CurrentPage`.
/// Following links ends either way.
void InsertPageAndLink();

/// Carries out a target already put in `CurrentPage` (with `RemoteProject`) by a caller
/// that read it itself, such as a timeline event: a page starts `timer`, the special
/// targets are resolved with it, and a target that names no page puts `from` back.
void ChangePageToTarget(int from, platform::Timer *timer);

/// The main window's timer of that name, or none.
platform::Timer *MainFormTimer(const QString &name);

} // namespace quorelle::editor
