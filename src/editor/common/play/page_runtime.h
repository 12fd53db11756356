#pragma once

#include <QString>

namespace quorelle::editor {

/// Whether a click on the object does anything. `mode` "All" asks the fourteen rules in
/// their order (shown or hidden objects, links, files, programs, timelines, videos,
/// dragging, points, event sounds and pictures, page changes, a sound named after a
/// button's caption); "Sound" only whether lyd/NAME.wav, .mp3 or .wma exists; "ExFile"
/// only whether a file or program is linked (`ExeFile`). Any other mode, and any
/// question while the program is closing, gives false. Files are looked up in one listing
/// of the page's `billeder` and `lyd` folders (core::mediaListing()).
bool HasClickAction(const QString &name, const QString &mode);

/// Puts every hotspot (a "Q" object whose `AShape` is not true) behind the other objects
/// and the page `Siden` behind everything; nothing while a multi-paste runs.
void SendHotspotsToBack();

/// True when no video object (a "V" object) of the page is playing.
bool IsNoVideoPlaying();

/// In test mode reads the page's text fields aloud in list order (media::PageTextToSpeak).
void SpeakTextFields(bool onlyMarked);

/// Prepares switch scanning for the page being shown: the list from the page's
/// `SkanObjstr`, the order by its `ScanType`, the scan mode, and in test mode the start
/// of scanning. Nothing while the scanning window has scanning disabled.
void BuildScanList();

} // namespace quorelle::editor
