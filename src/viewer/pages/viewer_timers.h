#pragma once

namespace quorelle::viewer {

class TMainform;

/// Connects the main window's timers that belong to no other part: `tiZuzerava` and
/// `tiBringToFront`.
void InstallViewerTimers(TMainform &form);

/// The lock after a text went to an outside reader ends; no key is sent to anyone.
void tiZuzeravaTimer();

/// Once, after the first start: the Viewer comes to the front with its main window focused.
void tiBringToFrontTimer();

} // namespace quorelle::viewer
