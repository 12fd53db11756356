#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace quorelle::viewer {

struct TMyObject;

/// The identity ("Tag") of the first object control of a page; the others follow in load
/// order. It lies clear of the main window's fixed controls (0 to 5) and of the media
/// windows' (101 to 117), so a look at an object never presses one of those.
constexpr int kFirstViewerObjectTag = 1000;
/// The page object whose control has that identity; nullptr for none (or a fixed id).
TMyObject *FindViewerObjectByTag(int tag);

/// Builds one control for every object of CurrentPage's `Objstr`, in list order, on the
/// main window; then orders them (list order is the z-order), sets their visibility and
/// prepares the page's scanning.
void LoadViewerPageObjects();
/// Decodes the pictures of that page's picture objects into ViewerPictureCache() on a
/// thread of its own, so that turning to it needs no decoding; a later call supersedes it.
void PrepareViewerPagePictures(int page);
/// Makes, after a short delay for the page just shown to be drawn, as many spare text
/// fields (at most 60) as the current page or `nextPage` has, for the next page turn to take
/// instead of making its own; a later call supersedes one whose delay has not passed.
void PrepareViewerPageControls(std::optional<int> nextPage);
/// The spare text fields ready on the main window.
int SpareTextFieldCount();
/// Returns when the pictures asked for are prepared, or with `cancel` as soon as the one
/// being decoded is done (the program's end).
void WaitForPreparedPictures(bool cancel = false);

/// The cursor of a page object: active objects get the cursor of the project's CursorMode
/// (the default with the page's ActiveCursor), others the default.
void ApplyViewerObjectCursor(QWidget *control, bool active);

/// True when the object reacts to the user: `what` "All" for any action, "Sound" for a
/// click sound, "ExFile" for a linked file; false for other words and while closing.
bool ObjectHasAction(const QString &name, const QString &what);

/// The text of a picture's text file (tekster/NAME.txt) as its speech bubble shows it: RTF,
/// or plain text in Windows-1252 or as its byte-order mark says; nothing when there is no
/// such file, empty when it cannot be read or is larger than any caption (1 MB).
std::optional<QString> SpokenPictureText(const QString &name);

/// True when no video object ("V...") of the page is playing.
bool IsNoVideoPlaying();

/// Speaks the page's text fields (only those with `SpeechSV` when onlyMarked), joined with
/// blanks; nothing when the joined text is empty.
void SpeakTextFields(bool onlyMarked);

/// Restarts the main window's object animation from step 0.
void RestartObjectAnimation();

/// The page's scan list and mode from `SkanObjstr` and `ScanType`; the scanning itself is
/// a page behaviour. Returns the scan mode.
int SetupViewerPageScanning();

} // namespace quorelle::viewer
