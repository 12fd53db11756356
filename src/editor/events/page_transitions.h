#pragma once

namespace quorelle::editor {

/// Before the old page is torn down: keeps a picture of the main window's page and chooses
/// the effect that will reveal the new page (edit mode: none).
void PrepareTransition();

/// After the new page is built: plays the chosen effect from the kept picture to the new
/// page, returning when it is over.
void RunTransition();

/// Set by the switch into test mode so that the test's first page comes without an effect;
/// the next RunTransition() clears it.
bool SkipNextTransition();
void setSkipNextTransition(bool skip);

} // namespace quorelle::editor
