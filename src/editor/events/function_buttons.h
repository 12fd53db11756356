#pragma once

#include <QString>

namespace quorelle::controls {
class TRichEditWithLinks;
}

namespace quorelle::editor {

// The special button commands of the selected object in test mode. Each does nothing
// while the program is closing or without a selection, and nothing for a code it does
// not know.

/// `Function`: shuffling on or off, pasting into a text field from the clipboard or the
/// Dropbox folder, reading aloud, the log's results. The project file is written
/// afterwards when the command changed it.
void ExecuteFunctionButton();
/// `WWButton`: play, stop or pause every video of the page; a `WWButton:tobm` key pauses
/// them too.
void ExecuteVideoControlButton();
/// `SLDButton`: the line reader's commands.
void ExecuteLineReaderButton();
/// `CRWButton` "crw:swap": the page's crossword style swaps between match and drag, and
/// the project file is written.
void SwapCrosswordStyle();
/// `KB_Button` "key:swap": the letter buttons (`AKey`) change between upper and lower case.
void ToggleKeyButtonCase();

/// The text field of that name on the main window, or none (always none while closing).
controls::TRichEditWithLinks *FindTextFieldByName(const QString &name);

} // namespace quorelle::editor
