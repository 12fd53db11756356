#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace quorelle::media {
class PagePlayer;
struct SoundFreeFlags;
} // namespace quorelle::media

namespace quorelle::viewer {

struct TMyObject;

// The page engine's entries that the parts beneath it call back into: a page change on an
// event, the page steps, showing the page, and the questions a press asks about the page's
// objects, and the page player. They are declared down here so that the mouse, the links,
// the timelines, the media and the gaze targets need not include the engine (pages/), which
// itself builds on all of them; the engine defines them (pages/viewer_page_player.cpp,
// page_change.cpp, page_display.cpp, page_loader.cpp).

// ---- The page player (pages/viewer_page_player.cpp) ----
/// The Viewer's page player, whose host hands out the Viewer's answer to each theme of the
/// page's run; nothing before the main window is made or after it is gone.
media::PagePlayer *ViewerPagePlayer();
/// The done flags of the sounds of the page on screen, which go with the page; a set of its
/// own while no page plays.
media::SoundFreeFlags &ViewerSoundFlags();

// ---- Page change (pages/page_change.cpp) ----
/// The project of the pending page change; empty for this project.
QString &RemoteProject();

/// Reads the target page (and project) of one trigger word, resolves the special targets
/// and arms the trigger's page-change timer.
void ChangeViewerPageOnEvent(const QString &trigger);

/// A timeline event's page change: its `TimelineInfo` target (with `TimelineInfo_2P`),
/// special targets resolved as for an event, carried out by `tiSoundUndSideskift`.
void ChangeViewerPageOnTimelineEvent(const QString &section);

/// The next and previous commands of the arrows and keys.
void StepForward();
void StepBack();

/// The visit list's entries ("page#project file"), oldest first.
QStringList VisitedPages();

// ---- Page display (pages/page_display.cpp) ----
/// Shows CurrentPage: ends the page on screen, paints the new page's background, builds its
/// objects and runs what a shown page does. Refused (the page stays) while the sound
/// recorder records.
void Sideskift();

// ---- Page objects (pages/page_loader.cpp) ----
/// The identity ("Tag") of the first object control of a page; the others follow in load
/// order. It lies clear of the main window's fixed controls (0 to 5) and of the media
/// windows' (101 to 117), so a look at an object never presses one of those.
constexpr int kFirstViewerObjectTag = 1000;
/// The page object whose control has that identity; nullptr for none (or a fixed id).
TMyObject *FindViewerObjectByTag(int tag);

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

} // namespace quorelle::viewer
