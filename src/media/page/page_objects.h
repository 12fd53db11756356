#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace quorelle::controls {
class TFlashPlayerControl2;
class TGif;
class TImage2;
class TManyShape;
class TWindowsMediaPlayer2;
class TZelbutton;
} // namespace quorelle::controls

namespace quorelle::media {

class PageBuildHost;

/// The steps every builder starts with: the new control hidden, named, entered in the page's
/// list and put at its stored place on screen.
void PlacePageObject(PageBuildHost &host, QWidget *control, const QString &name);

/// The object's stored bounds on screen (defaults for a missing width or height), its size
/// rounded up where the kind's is.
QRect ScreenBounds(PageBuildHost &host, const QString &name, int defaultWidth, int defaultHeight, bool roundUpSize);

/// A picture object at its stored bounds (sizes rounded up on screen, a negative one taken as
/// 100), stretched: a text label as the host draws it, else, unless its picture is left to
/// the page design's label renderer ([name] CopyBackgroundStyle), the picture of its file,
/// prepared ahead when it was (controls::PrefetchPictures).
controls::TImage2 *BuildPictureObject(PageBuildHost &host, const QString &name);

/// An animated picture (billeder/<name>.gif, found whatever its letter case) at its stored
/// bounds, still until the page starts its animations; without a readable file it is built
/// empty, so that it can still be found and moved.
controls::TGif *BuildGifObject(PageBuildHost &host, const QString &name);

/// A shape or hotspot ([name] AShape) drawn from its stored look; the outline of a hotspot
/// shows only while the page is designed.
controls::TManyShape *BuildShapeObject(PageBuildHost &host, const QString &name);

/// A video object: the film billeder/<name> with the first video extension found, at its
/// stored bounds, its player's bar shown when [name] ShowControls (always while designed).
/// The page is built while the film opens: one that starts by itself (Autostart) plays
/// then, lowering the background sound; one that waits for a click stands at its start
/// place (wStartPos); one shown full screen (SFullscreen) goes to the video window. While
/// designed the first frame shows, silently and still. Nothing is built without a film,
/// nor while the program closes.
controls::TWindowsMediaPlayer2 *BuildVideoObject(PageBuildHost &host, const QString &name);

/// A Flash or FLV object: the movie billeder/<name>.flv, else .swf (found whatever their
/// letter case), at its stored bounds. Nothing is built without a movie, nor while the
/// program closes.
controls::TFlashPlayerControl2 *BuildFlashObject(PageBuildHost &host, const QString &name);
/// Readies a movie control built or made by the author and loads its movie: reading only
/// inside the project's data, the movie's own menu off; the host attaches its part before
/// the movie loads.
void StartFlashMovie(PageBuildHost &host, controls::TFlashPlayerControl2 *movie, const QString &file);

/// A button object at its stored bounds (50 x 25 when missing) with its face, font,
/// caption and picture (billeder/<name>.bmp or .png inside its margin). While playing, a
/// memory card that starts face down shows the page's card back instead.
controls::TZelbutton *BuildButtonObject(PageBuildHost &host, const QString &name);
/// A button's face and font from its section (named by the button), the stored font size
/// (made at 96 pixels per inch) taken to the screen.
void ApplyButtonLook(PageBuildHost &host, controls::TZelbutton *button);
/// The margin a button's picture keeps: its `Margen` on screen, else a twentieth of its width.
int ButtonPictureMargin(PageBuildHost &host, const QString &name, int screenWidth);

/// False while a video of the shown page plays.
bool IsNoVideoPlaying(PageBuildHost &host);

/// What reading the page's text fields aloud says: their texts in list order, separated by
/// blanks; only those marked for it ([name] SpeechSV) when `onlyMarked`. Empty when there is
/// nothing to say.
QString PageTextToSpeak(PageBuildHost &host, bool onlyMarked);

} // namespace quorelle::media
