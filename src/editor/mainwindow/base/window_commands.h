#pragma once

#include <QString>

class QWidget;

namespace quorelle::editor {

class MainWindowServices;
class TMainForm;

/// What the page shortcuts and the window services of the main window ask of windows built
/// elsewhere: the arrows' actions, the tool window's commands and its automatic-hiding
/// item, and switch scanning's wait for an object's sound. The defaults do nothing until
/// their owners take them over here.
class WindowCommandNeighbours
{
public:
    virtual ~WindowCommandNeighbours();

    /// The forward and back arrows' actions.
    virtual void acFremExecute();
    virtual void acTilbageExecute();
    /// The tool window's paste and copy commands.
    virtual void ToolsPaste();
    virtual void ToolsCopy();
    /// Brings the tool window into view.
    virtual void ShowToolWindow();
    /// The tool window's item "Skjul værktøjslinjen automatisk" is checked.
    virtual bool ToolWindowAutoHides();
    /// The object whose own sound switch scanning waits for; empty while it waits for none.
    virtual QString ScanWaitsForSoundOf();
    /// Scanning goes on after that sound (scan text cleared, a paused scan running again,
    /// the scan timers restarted with their counters at 0).
    virtual void ResumeScanningAfterSound();
};

WindowCommandNeighbours &windowCommandNeighbours();
/// For test fakes only; nullptr puts the defaults back.
void setWindowCommandNeighbours(WindowCommandNeighbours *services);

/// The tool window's top that hides it.
constexpr int kHiddenToolTop = -500;

/// True while the video window, either video-service window, the folder viewer or the
/// thumbnail viewer exists and is visible: the page keys are left alone meanwhile.
bool IsMediaWindowOpen();

/// A stored top of the tool window brought onto the screen: never above 0, never below
/// the main window's top.
int ToolTopOnScreen(int storedTop, int mainWindowTop);

/// The end of a sound of the main window's event-sound player, however it ended: the
/// sound-free flags, scanning that waited for the sound, the background volume.
void MediaPlayer1Notify(const QString &file);

/// Connects the hidden-menu items and the objects' lock items to their commands.
void ConnectWindowCommands(TMainForm &form);

} // namespace quorelle::editor
