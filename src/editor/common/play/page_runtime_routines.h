#pragma once

#include <QString>

class QWidget;

namespace quorelle::editor {

// Routines of the page run-time in test mode: blocked input, the mouse-over highlight,
// the shuffle of blend objects, videos started by events, linked videos in the video
// window and pictures shown over the whole screen.

/// True when no project is open; false in edit mode; otherwise [Projekt] Autoskift.
bool IsInputBlocked();

/// The mouse-over highlight of a page object with a click action and a `HighlightStyle`:
/// styles 0 to 2 press the object in by 2 pixels, 1 and 3 frame it in [Project]
/// HLFrameColor, 2 and 4 give it a shadow in HLShadowColor. Leaving puts the object back at
/// its run-time place and hides the frame.
void ShowHighlightFrame(QWidget *control, bool leaving);

/// In test mode with [Project] DoBlend, shuffles the places of the page's `BLObjects`
/// among themselves and keeps the new places in the user's temporary document.
void ShuffleBlendObjects();

/// Starts the page video that an event names: "Video" for "etStartVideo", the section's
/// `TimelineInfo` for "etStartNewVideo", else the key's value ("1" is "Video", "0" none).
/// The video becomes the selection. Nothing in edit mode.
void StartVideoFromTimeline(const QString &section, const QString &key);

/// Plays the object's (or, for the main window, the page's) linked video in the video
/// window when its `ExVideoIV` is set; false otherwise.
bool PlayVideoInWindow(QWidget *control);

/// Shows billeder/NAME.png of the object over the whole screen, never enlarged, with a
/// button's caption below it.
void ShowImageFullScreen(QWidget *control);

/// True when the page's object list holds a video object.
bool PageHasVideo();

} // namespace quorelle::editor
