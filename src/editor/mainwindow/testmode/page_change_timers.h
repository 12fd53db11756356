#pragma once

namespace quorelle::editor {

struct MainFormTimers;

/// Gives the main window's page timers their behaviour: the four page-change timers carry
/// out the pending page change once the sound of their trigger has ended, `tiArrows`
/// enables the page-turn arrows after the page sound and `tiAutoskift` turns the page.
void ConnectPageChangeTimers(const MainFormTimers &timers);

/// The first half of every pending page change: the four page-change timers stop and the
/// page, mouse and answer sounds count as ended.
void StopPageChangeTimers();

/// The second half: the page `CurrentPage` of this project is shown, or the project
/// `RemoteProject` opened at that page ("Kan ikke finde projektet der linkes til." when it
/// cannot be found). `RemoteProject` is emptied either way.
void DoPendingPageChange();

} // namespace quorelle::editor
