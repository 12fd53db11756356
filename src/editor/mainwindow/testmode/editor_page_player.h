#pragma once

#include <memory>

namespace quorelle::media {
class PageMouseHost;
class PagePlayer;
class PendingClick;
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

/// The pending click of the page the form's player plays, held for a click that runs through
/// waits in which the page may be left; an empty one, pressed on nothing, when no player
/// plays in the form.
std::shared_ptr<media::PendingClick> EditorPendingClick(const TMainForm &form);

} // namespace quorelle::editor
