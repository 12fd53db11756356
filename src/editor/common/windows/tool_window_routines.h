#pragma once

#include <QString>

#include <functional>

namespace quorelle::editor {

/// The main tool window's commands and state as the page windows, the property windows and
/// the media windows reach them. The tool window sits above those folders, so it fills
/// these slots when the main window is made (`InstallToolWindowRoutines`); each slot makes
/// the tool window when none exists, as the tool window's own look-up does. An empty slot
/// does nothing.
struct ToolWindowRoutines
{
    /// The tool window's delete command on the selection, asking first or not.
    std::function<void(bool askFirst)> deleteSelection;
    /// The tool window's copy and paste of the selected objects.
    std::function<void()> copySelection;
    std::function<void()> pasteSelection;
    /// The tool window's saved-pages command.
    std::function<void()> showSavedPages;
    /// The page whose objects were copied last (`CopyPage`), and whether a page is it (no
    /// tool window, no copied page).
    std::function<void(int page)> setCopyPage;
    std::function<bool(int page)> isCopyPage;
    /// The page name the tool window shows (empty without a tool window).
    std::function<QString()> shownPageName;
    /// The playback and recording volume commands.
    std::function<void()> playbackVolume;
    std::function<void()> recordingVolume;
    /// The tool window shown and brought to the front.
    std::function<void()> showToolWindow;
};

ToolWindowRoutines &toolWindowRoutines();

} // namespace quorelle::editor
