#pragma once

#include <QString>

class QWidget;

namespace quorelle::viewer {

/// A special folder by its Windows name, with a trailing "/": "DESKTOP", "PROGRAM_FILES",
/// "SYSTEM", "WINDOWS", "APPDATA", "COMMON_PROGRAMS", "PERSONAL", "COMMON_APPDATA"; any
/// other name (the Viewer knows no "LOCALAPPDATA") gives an empty text.
QString GetSpecialFolder(const QString &name);

/// Size of a file in bytes; -1 when there is none of that name.
qint64 FileSizeByName(const QString &fileName);

/// The object type word from the first letter of an object's name: "billede", "tekst",
/// "gif", "hotspot" (every "Q" object), "video", "flash", "knap", "link" or "unassigned".
QString GetViewerObjectType(const QString &name);

/// True when the project has a page video: billeder/video + page with one of the video
/// extensions, found without regard to letter case.
bool HasPageVideoFile(int page);

/// True while a page change runs, when no project is open, or for a project that changes
/// pages by itself ([Projekt] Autoskift). Mouse, drag and video handlers return at once then.
bool IsInputBlocked();

/// The main window's child of exactly that name; nullptr when there is none.
QWidget *FindViewerControl(const QString &name);

/// Appends a trace line to the developer test window when it is shown.
void AddTestLogLine(const QString &text);

/// Sets the cursor of active objects: "Default" the ordinary pointer; "BigRed",
/// "CutCursor", "ColorPick", "Speaker", "Link" the program's own cursor of that name.
/// The screen cursor goes back to the default.
void SetViewerCursor(const QString &name);

/// Keeps a window above others. False while the Viewer closes. The main window stays
/// where it is in the window order unless [Project] StayOnTop asks for it.
bool MakeFormTopmost(QWidget *form);
/// Lets the main window go back into the ordinary window order.
bool MakeFormNotTopmost(QWidget *mainWindow);

/// Shows (in front) or hides the main window's first / second frame of four thin panels
/// (shScanFeltTop1 ... and shScanFeltTop2 ...).
void ShowFirstScanFieldFrame(bool visible);
void ShowSecondScanFieldFrame(bool visible);

/// Downloads an address into a file while events keep flowing; stops when the Viewer
/// closes. True only when the whole file arrived (see core::DownloadUrlToFile).
bool DownloadUrlToFile(const QString &url, const QString &file, bool reload);

/// The Viewer's per-user folder (created by the main window at start).
QString ViewerAppDataFolder();

/// Reads a text aloud by the project's `AutoSpeak`, with the rule the editor uses: the
/// Viewer's voice in the project's language, or the clipboard for an outside reader.
void SpeakText(const QString &text);

} // namespace quorelle::viewer
