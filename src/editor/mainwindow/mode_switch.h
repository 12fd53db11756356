#pragma once

#include <QStringList>

class QWidget;

namespace quorelle::editor {

/// What the switch between edit mode and test mode calls of windows not built yet: the two
/// test buttons, the small test window, the user picker, scanning, the jukebox, the
/// timeline window and the edit-mode shortcuts. The defaults
/// do nothing until those are built.
class ModeSwitchNeighbours
{
public:
    virtual ~ModeSwitchNeighbours();

    /// The tool window's `btnTest` and the test window's `btnStopTest`.
    virtual void SetTestButtonsEnabled(bool enabled);
    /// The small test window `TfmTestProject` shown or hidden, and its `Panel2` shown.
    virtual void ShowTestWindow(bool visible);
    virtual void ShowTestWindowPanel2();
    /// Logged projects: the user picker `TfmLog` chosen from modally.
    virtual void PickUser();
    /// The scanning run-time's record of a press of the scan switch is forgotten.
    virtual void ClearScanSwitchPressed();
    /// The scanning keyboard hook is removed.
    virtual void RemoveScanHook();
    /// The jukebox player stops and closes.
    virtual void StopJukebox();
    /// The timeline window, when visible, shows the page again.
    virtual void RefreshTimelineWindow();
    /// The editing commands' shortcuts on (edit mode) or off (test mode).
    virtual void SetDesignShortcuts(bool on);
};

ModeSwitchNeighbours &modeSwitchNeighbours();
/// Installs the neighbours (the caller keeps ownership); nullptr restores the stand-ins.
void setModeSwitchNeighbours(ModeSwitchNeighbours *neighbours);

/// Makes the window accept dropped local files (folders and other data are refused) and
/// hands them to the drop handling; a second call replaces the first.
void SetupDropFiles(QWidget *window);

} // namespace quorelle::editor
