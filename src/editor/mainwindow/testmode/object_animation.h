#pragma once

class QAction;
class QWidget;

namespace quorelle::editor {

class TMainForm;

/// Starts the page's object animation from its first step: the timer stops, the clock goes
/// back to 0 and the timer starts again.
void RestartObjectAnimation();

/// One tick of `tiShowAniEffect`: every animated object of the page takes its due step,
/// the clock moves on, and the timer stops once no object animates any more.
void ObjectAnimationTimerTick();

/// `tiAnimateGif`, run once after a page was built in test mode: the page's visible GIFs
/// with a picture start animating.
void AnimatePageGifs();

/// The GIF menu's start/stop item: the selected GIF's animation switched on or off.
void ToggleSelectedGifAnimation();

/// In test mode shows the button's animation billeder/NAME_V.gif over it, kept in the
/// button's node for the next time; nothing without the file or a node.
void ShowButtonAnimation(QWidget *button);

/// Makes the two selected objects a roll-over pair: the pointer entering the first shows
/// the second in its place, leaving the second brings the first back. `lock` ties each
/// to the other's place.
void CreateRollOverClick(bool lock);

/// The GIF menu's start/stop item (`StartStopAnimation1`), made on first use.
QAction *StartStopAnimationItem(TMainForm &form);

/// Connects the animation timers and the GIF menu's start/stop item of the main window.
void ConnectObjectAnimation(TMainForm &form);

} // namespace quorelle::editor
