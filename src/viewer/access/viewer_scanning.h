#pragma once

#include <QStringList>

namespace quorelle::core {
struct ScanSwitchHost;
}
namespace quorelle::media {
class PageScanner;
struct MediaWindowHost;
}

namespace quorelle::viewer {

class TMainform;

/// The Viewer's switch scanning: one page scanner over the main window, its state the
/// select command's (viewerScanSwitch()). Made with the main window; fills the page
/// behaviours of scanning and the window's sound-end hooks.
void InstallViewerScanning(TMainform &form);
/// The scanner of the main window; nullptr before it is made or after it went.
media::PageScanner *viewerPageScanner();

/// The page display's scan-key step: the switch keys bound on a scanning page, none elsewhere.
void SetViewerScanKeys();

/// One scan step.
void StartViewerPageScanning();
/// The frame's captions ("Klik med: " and the select key, "pause") and visibility.
void ShowViewerScanFrame(bool visible);
/// Scanning from the first target (`resetIndex`) or where the list stands.
void RestartScanning(bool resetIndex);
/// [Project] `AutoScan` (default true) into the scanning state; before each page is
/// painted, and by the user settings window after a change.
void LoadViewerAutoScanSetting();
/// The scan order of the page's choice board (2 by rows, 5 round the edge, 4 one row).
QStringList BuildViewerScanOrder(int order, int row);

/// The run-time entries of the select command's host: the scan step, the timers, the frame,
/// the row order, the pause text and the debounce.
void FillViewerScanSwitchHost(core::ScanSwitchHost &host);
/// The scan entries of the media windows' host.
void FillViewerMediaScanEntries(media::MediaWindowHost &host);

} // namespace quorelle::viewer
