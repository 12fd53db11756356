#pragma once

#include <QPoint>
#include <QRect>

#include <functional>

class QAbstractButton;
class QObject;
class QWidget;

namespace quorelle::platform {
class Timer;
}

namespace quorelle::controls {

// Pieces of the object mouse road that the editor and the Viewer share.

/// The hold-mouse delay of a test-mode press, and a wait for `busy` (the memory game turning
/// cards back) to end, without waiting inside the press handler. With an interval above 10 ms
/// the flag is cleared and the timer started; a release in between stops the timer and leaves
/// the flag false. `counted` runs when the flag is true once the timer and `busy` are over: at
/// once when neither runs, else from the event loop, and never once `guard` is gone. The flag
/// must live as long as `guard`.
void PassHoldGateThen(platform::Timer &holdTimer, bool &holdDelayPassed, QObject *guard, std::function<bool()> busy,
                      std::function<void()> counted);

/// Places the record and delete-sound buttons under an object in a client area of
/// `clientHeight`: the record button below the object's left edge, moved up inside the
/// object when it would end below the area, the delete button right of it; both raised.
void PlaceRecButtons(QWidget *recordButton, QWidget *deleteButton, const QRect &object, int clientHeight);

/// Gives the record and delete-sound buttons their pictures and the names a screen reader
/// reads ("Optag lyd", "Slet lyd" in the interface language).
void DressRecButtons(QAbstractButton *recordButton, QAbstractButton *deleteButton);

/// True when the screen point lies on the player's control strip of `strip` pixels at its
/// bottom (the editor's strip is 64 pixels, the Viewer's 55; 0 when the controls are hidden).
bool IsOnControlBar(const QWidget *player, const QPoint &globalPoint, int strip);

/// Moves the mouse pointer to the centre of the object and returns that screen point.
/// Platforms that refuse program pointer moves (Wayland, the offscreen platform) keep the
/// pointer where it is; the point is still returned, for callers that store it.
QPoint MovePointerToCentre(const QWidget *object);

/// The same for a point of the object (in its own coordinates).
QPoint MovePointerTo(const QWidget *object, const QPoint &local);

} // namespace quorelle::controls
