#pragma once

#include <QString>

namespace quorelle::media {
class TfmLog;
}

namespace quorelle::editor {

/// The editor's user-log window, registered as "TfmLog"; none until an opening made it.
media::TfmLog *editorLogWindow();

/// The tool window's "Log": a new window with the set-up and log files, shown without
/// blocking over the main window.
void OpenLogWindowFromTools();
/// Entering test mode in a logged project: a new window without the set-up, shown modally
/// so that a user and a log are chosen before playing.
void PickLogUser();
/// "log:show results": the window centred and shown with its results.
void ShowEditorLogResults();

/// Writes a click's answer into the current log; false (and a warning with the key) when
/// it could not be written. With no window yet the answer goes to the default log.
bool WriteEditorUserLog(const QString &key, const QString &value);
/// Colours the page's log buttons: `MouseOverColor` for the chosen answer, else `Color`.
void MarkEditorLoggedChoices();
/// The selected object's variable and value in the window's fields.
void ShowEditorLogFields(const QString &key, const QString &value);

} // namespace quorelle::editor
