#pragma once

#include <QString>

class QWidget;

namespace quorelle::controls {
class TRichEditWithLinks;
}

namespace quorelle::viewer {

class TMainform;

/// Gives the window's `tiExecuteAFile` its handler, `TMainform::tiExecuteAFileTimer`.
void InstallViewerClickExecution(TMainform &form);

/// A counted press (or the switch's select) arms the click: `control` is the one pressed,
/// and the click runs 100 ms later unless that control has left the page by then.
void StartViewerClickExecution(QWidget *control);

// The special buttons of the selected object. Each does nothing while closing or when the
// page surface or an arrow is selected, except ToggleViewerKeyCase, which has no guard.

/// `WWButton`: play, stop or pause every video of the page.
void ExecuteViewerVideoButton();
/// `SLDButton`: the line reader's commands.
void ExecuteViewerSlideshowButton();
/// "key:swap": the case of the letter buttons (`AKey`) turns, and their captions follow.
void ToggleViewerKeyCase();
/// `Function`: shuffling on or off, reading aloud, the log's results; then the project file
/// is written when the click changed it.
void ExecuteViewerFunctionButton();

/// The main window's text field of exactly that name; none while closing.
controls::TRichEditWithLinks *FindTextFieldByName(const QString &name);

/// A letter button's caption in the case "key:swap" has chosen (`KeyCaseUpper`).
QString ViewerKeyCaption(const QString &caption);

} // namespace quorelle::viewer
