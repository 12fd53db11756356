#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace quorelle::controls {
class TFlashPlayerControl2;
class TManyShape;
class TZelbutton;
class TWindowsMediaPlayer2;
}

namespace quorelle::editor {

// The builders of one page object each, by kind, from the keys of the object's section:
// each makes the kind's control on the main window (named by the object, hidden, at its
// stored bounds), appends a node for it to the page's object list, attaches the kind's
// context menu and the main window's handlers, and sets its hint (edit mode) and cursor.
// Only the page loader calls them. An empty name builds nothing; so does a name that is
// not one path component, since it names the object's files.

void LoadImageObject(const QString &name);
void LoadGifObject(const QString &name);
/// Not built when no video file is found.
void LoadVideoObject(const QString &name);
/// Not built when neither billeder/NAME.flv nor billeder/NAME.swf exists.
void LoadFlashObject(const QString &name);
/// Makes a Flash object's control (made on the main window, named, placed) ready: the
/// one notice for a movie that shows only as a still, reading limited to the project's
/// data, the movie's own menu off, hint, context menu and handlers as the page loader gives
/// them, the movie loaded and, in edit mode, stopped. The page loader uses it, and the
/// object factory's CreateFlashObject is to use it after copying the movie to
/// billeder/NAME plus its extension.
void SetUpFlashControl(controls::TFlashPlayerControl2 *control, const QString &name, const QString &movie);
/// Makes the button the current selection.
void LoadButtonObject(const QString &name);
/// Makes the field the current selection.
void LoadTextFieldObject(const QString &name);
/// Hotspots and shapes.
void LoadShapeObject(const QString &name);

/// The look a button, a shape or a hotspot takes from its section (the control's name): for
/// a button its caption alignment (`TAlignV`), colours, font and border; for a shape its
/// surface, outline, colours and `SShape`. The builders and the paste of a copy use them.
void ApplyButtonLook(controls::TZelbutton *button);
void ApplyShapeLook(controls::TManyShape *shape);
/// A text field's base font and colour from its `st` keys.
void ApplyTextFieldBaseFont(QWidget *field);

/// Decodes the pictures of the named image objects side by side, for the image builders
/// that follow; controls::ForgetPrefetchedPictures() drops what they did not take.
void PrefetchImageObjectPictures(const QStringList &names);

// The main window's handlers of each kind, attached as the builders attach them; the object
// factory attaches the same to the objects it makes, with the differences it names.

/// Click and double click are optional: new pictures and labels lack them until the page
/// is next loaded.
void AttachImageHandlers(QWidget *image, bool click = true, bool doubleClick = true);
void AttachGifHandlers(QWidget *gif);
void AttachVideoHandlers(QWidget *player);
void AttachFlashHandlers(QWidget *movie);
void AttachButtonHandlers(QWidget *button);
/// `newField`: key presses go to `Rich1KeyDown` instead of `MemoKeyDown`.
void AttachTextFieldHandlers(QWidget *field, bool newField = false);
void AttachShapeHandlers(QWidget *shape);
/// Lets a page object, or the page, take drags from the picture board: the drag goes to
/// `ZelObjectDragOver` and a drop to `Button1DragDrop` on a button, else `ZelObjectDragDrop`.
void AttachBoardDropHandlers(QWidget *control);

/// Waits, with events flowing, until the player reports playing, the wait runs out or the
/// player is gone.
void WaitForPlayerToPlay(controls::TWindowsMediaPlayer2 *player, int milliseconds);

/// The longest a video builder waits for its player to report playing (2000 ms; tests
/// shorten it).
void setVideoStartWait(int milliseconds);

/// Makes the text field the page's receiving text field, at a page load and when a show
/// makes it the receiver: the one before loses its border, this one gets a single border
/// when `frame`, becomes writable and empty in its base font, and the text-answer panel
/// moves under it.
void MakeTextReceiver(QWidget *field, bool frame);

/// Puts the small command pictures on a video control that stands on the main window.
void AddVideoOverlayIcons(QWidget *player);

} // namespace quorelle::editor
