#pragma once

namespace quorelle::media {
class PagePlayer;
}

namespace quorelle::editor {

/// The page player of the main window as it is now, made on first use and owned by the
/// window; nothing while there is no main window. It plays test mode; in edit mode it
/// plays nothing and its waits end.
media::PagePlayer *EditorPagePlayer();

} // namespace quorelle::editor
