#pragma once

#include <functional>

namespace quorelle::editor {

/// Shows the page `CurrentPage`, in edit mode and in test mode: the page being left is torn
/// down, the transition prepared, the page built from the project document, the transition
/// run, then its sounds, page-shown actions, the tool windows brought in line and the visit
/// recorded. Waits inside it let events run.
void ShowPage();

/// True from the start to the end of ShowPage(); a page change that falls due meanwhile
/// waits for its timer's next tick.
bool ShowPageRunning();

/// Runs `turn` now, or, while a page is being built, once that build is over: the build lets
/// events run, and a page turned inside it would be built inside the other. One turn waits;
/// a further one asked meanwhile is dropped.
void RunAfterPageBuilt(std::function<void()> turn);

/// Deletes the stored answers of the text fields marked to be cleared (`SletTekst`), after
/// ending the selection.
void DeleteClearOnCloseTexts();

/// `CurrentPage` = `page` and the page built again without transition and page actions.
void RebuildPage(int page);

} // namespace quorelle::editor
