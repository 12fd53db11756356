#pragma once

#include "core/access/scan_switch.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <Qt>

#include <functional>
#include <memory>

class QWidget;

namespace quorelle::media {
class PageMouseHost;
}

namespace quorelle::platform {
class Timer;
}

namespace quorelle::viewer {

class TMainform;

/// The Viewer's answers to the mouse road of a playing page; the page player holds the one
/// it answers with.
std::unique_ptr<media::PageMouseHost> MakeViewerPageMouse();

/// The main window's timer of that name; none without a main window.
platform::Timer *MainformTimer(const char *name);
/// True while the main window's timer of that name runs.
bool MainformTimerRunning(const char *name);
/// The mouse road's waits, with events flowing; a test steps its clock through the hooks'
/// `wait`.
void MouseRoadWait(int ms);

/// What the object mouse road calls of parts built elsewhere in the Viewer: the score, the user log, the sound recorder's buttons and the text answers.
/// An empty entry does nothing and the queries answer as if nothing were shown.
struct ViewerMouseHooks
{
    /// Adds the point of an event identifier ("B0S1_MI", ...).
    std::function<void(const QString &identifier)> ScoreViewerEvent;
    /// Writes a key of the current user's log file.
    std::function<void(const QString &section, const QString &key, const QString &value)> WriteUserLog;
    /// The recording buttons: shown at an object, hidden, and whether they are shown.
    std::function<void(QWidget *object)> ShowRecButtons;
    std::function<void()> HideRecButtons;
    std::function<bool()> RecButtonsVisible;
    /// A button's caption goes to the page's answer field.
    std::function<void(QWidget *button)> SendTextToReceiver;
    /// True while the memory game's timer runs (its cards turn): buttons take no press then.
    std::function<bool()> MemoryTimerRunning;
    /// Waits while events flow (the hold delay, the wait for the click execution).
    std::function<void(int ms)> wait;
    /// The switch scanning's own entries of the select command's host: the scan step, the
    /// timers, the frame, the row order, the pause text and the debounce. The scanning sits
    /// above this road and sets it when the window is made.
    std::function<void(core::ScanSwitchHost &host)> FillScanSwitchHost;
};
ViewerMouseHooks &viewerMouseHooks();

/// The switch scanning that the select command works on: its state and the control its
/// frame shows. The scanning of the page keeps both up to date.
struct ViewerScanSwitch
{
    core::ScanSwitchState state;
    QPointer<QWidget> scannedControl;
};
ViewerScanSwitch &viewerScanSwitch();

/// Connects the window's timers of the mouse road, the select command, the page surface and
/// the highlight's action test. The window makes it once.
void InstallViewerMouse(TMainform &form);
/// Connects a page object's mouse events to the handlers of its kind.
void AttachViewerMouseHandlers(QWidget *control);

// The handlers by object kind; positions are in the sender's coordinates.
void Image1MouseDown(QWidget *sender, Qt::MouseButton button, const QPoint &pos);
void Image1MouseUp(QWidget *sender, Qt::MouseButton button, const QPoint &pos);
void Image1MouseEnter(QWidget *sender);
void Image1MouseLeave(QWidget *sender);
void Image1MouseMove(QWidget *sender, const QPoint &pos);
void MemoMouseDown(QWidget *sender, Qt::MouseButton button, const QPoint &pos);
void MemoMouseUp(QWidget *sender, Qt::MouseButton button, const QPoint &pos);
void Memo1MouseEnter(QWidget *sender);
void Memo1MouseLeave(QWidget *sender);
void MemoMouseMove(QWidget *sender, const QPoint &pos);
void Shape1MouseDown(QWidget *sender, Qt::MouseButton button, const QPoint &pos);
void Shape1MouseUp(QWidget *sender, Qt::MouseButton button, const QPoint &pos);
void Shape1MouseEnter(QWidget *sender);
void Shape1MouseLeave(QWidget *sender);
void shape1MouseMove(QWidget *sender, const QPoint &pos);
void GIFImage1MouseDown(QWidget *sender, Qt::MouseButton button, const QPoint &pos);
void GIFImage1MouseUp(QWidget *sender, Qt::MouseButton button, const QPoint &pos);
void GifImage1MouseEnter(QWidget *sender);
void GifImage1MouseLeave(QWidget *sender);
void GifImage1MouseMove(QWidget *sender, const QPoint &pos);
void Button1MouseDown(QWidget *sender, Qt::MouseButton button, const QPoint &pos);
void Button1MouseUp(QWidget *sender, Qt::MouseButton button, const QPoint &pos);
void Button1MouseEnter(QWidget *sender);
void Button1MouseLeave(QWidget *sender);
void Button1MouseMove(QWidget *sender, const QPoint &pos);
void MyFlashPlayerControlMouseDown(QWidget *sender, Qt::MouseButton button, const QPoint &pos);
void MyFlashPlayerControlMouseUp(QWidget *sender, Qt::MouseButton button, const QPoint &pos);
void MyFlashPlayerControlMouseEnter(QWidget *sender);
void MyFlashPlayerControlMouseLeave(QWidget *sender);
void MyFlashPlayerControlMouseMove(QWidget *sender, const QPoint &pos);
void MyWMPVideoplayerControlMouseDown(QWidget *sender, Qt::MouseButton button, const QPoint &pos);
void MyWMPVideoplayerControlMouseUp(QWidget *sender, Qt::MouseButton button, const QPoint &pos);
void MyWMPVideoplayerControlMouseEnter(QWidget *sender);
void MyWMPVideoplayerControlMouseLeave(QWidget *sender);
void MyWMPVideoplayerControlMouseMove(QWidget *sender, const QPoint &pos);
void VideoMouseEnter(QWidget *sender);
void VideoMouseLeave(QWidget *sender);
void SidenMouseDown(Qt::MouseButton button, const QPoint &pos);
void SidenMouseMove(const QPoint &pos);
/// A click on the page itself, not on an object: the page's next page or switch.
void PageSurfaceClicked();
/// Calls from a Flash movie: none is answered.
void FlashPlayerControl1FlashCall(const QString &request);
/// Leaving an object's speaker button switches the warning beep back on.
void epStandardMouseLeave();
/// True while the warning beep is on (our own flag; the system's setting is left alone).
bool WarningBeepOn();
void setWarningBeepOn(bool on);

/// Counts a press on an object (x, y in the control).
void ObjectMouseDown(int x, int y, Qt::MouseButton button, QWidget *control);
/// Finishes a press: click delay, user log, drop test.
void ObjectMouseUp(int x, int y, Qt::MouseButton button, QWidget *control);
/// The mouse-in events of the selected object, and the mouse-out events of the selection.
void ObjectMouseEnterActions(QWidget *control);
void ObjectMouseLeaveActions(QWidget *control);
/// The switch's select command (F7).
void scanClick1Click();

} // namespace quorelle::viewer
