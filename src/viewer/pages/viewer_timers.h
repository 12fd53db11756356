#pragma once

namespace quorelle::viewer {

class TMainform;

/// Connects the main window's timers that belong to no other part: the arrows' wait for
/// the page sound, the four page changes after a sound, `tiZuzerava` and `tiBringToFront`.
void InstallViewerTimers(TMainform &form);

/// The four page-change timers after a sound stop, and every sound counts as done.
void StopSoundPageChangeTimers();
/// Shows the page the last page change chose (in the project it named, when another).
void ChangePageAfterSound();

/// One tick of a page change after a sound, `tiSidelydSideskift` (the page sound; not
/// awaited when the project allows a page change during it), `tiObjektLydSideskift` (an
/// object's sound), `tiSuccesLydSideskift` (an answer's sound) and `tiSoundUndSideskift`
/// (nothing awaited): once the awaited sound is done, all four stop and the page changes.
void tiSidelydSideskiftTimer();
void tiObjektLydSideskiftTimer();
void tiSuccesLydSideskiftTimer();
void tiSoundUndSideskiftTimer();

/// Both arrows are enabled once the page sound is done (or the project lets the arrows
/// work during it); until then the timer keeps waiting.
void tiArrowsTimer();

/// The lock after a text went to an outside reader ends; no key is sent to anyone.
void tiZuzeravaTimer();

/// Once, after the first start: the Viewer comes to the front with its main window focused.
void tiBringToFrontTimer();

} // namespace quorelle::viewer
