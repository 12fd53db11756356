#pragma once

namespace quorelle::media {
class TfmFrame;
}

namespace quorelle::editor {

/// Before the old page is torn down: keeps a picture of the main window's page and chooses
/// the effect that will reveal the new page (edit mode: none).
void PrepareTransition();

/// After the new page is built: plays the chosen effect from the kept picture to the new
/// page, returning when it is over.
void RunTransition();

/// Set by the switch into test mode so that the test's first page comes without an effect;
/// the next RunTransition() clears it.
void setSkipNextTransition(bool skip);

/// The backdrop behind the editor's windows, made on first use and registered as
/// "TfmFrame": the window-size dialog shows it, a project load closes it, and the page
/// design colours it. A mouse move over it gives the main window the focus, and the keys it
/// gets go to the main window's key handlers.
media::TfmFrame *fmFrame();

} // namespace quorelle::editor
