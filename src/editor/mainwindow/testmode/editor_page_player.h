#pragma once

namespace quorelle::media {
class PageMouseHost;
class PagePlayer;
} // namespace quorelle::media

namespace quorelle::editor {

class TMainForm;

/// The page player of the main window as it is now, made on first use and owned by the
/// window; nothing while there is no main window. It plays test mode; in edit mode it
/// plays nothing and its waits end.
media::PagePlayer *EditorPagePlayer();

/// Test mode's answers to the mouse road of the form's page: those its page player holds,
/// which outlive the page's controls; nothing while the player plays in another window.
media::PageMouseHost *EditorPageMouse(const TMainForm &form);

} // namespace quorelle::editor
