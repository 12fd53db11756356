#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace quorelle::controls {
class TGif;
class TManyShape;
} // namespace quorelle::controls

namespace quorelle::media {

class PageBuildHost;

/// The steps every builder starts with: the new control hidden, named, entered in the page's
/// list and put at its stored place on screen.
void PlacePageObject(PageBuildHost &host, QWidget *control, const QString &name);

/// The object's stored bounds on screen (defaults for a missing width or height), its size
/// rounded up where the kind's is.
QRect ScreenBounds(PageBuildHost &host, const QString &name, int defaultWidth, int defaultHeight, bool roundUpSize);

/// An animated picture (billeder/<name>.gif, found whatever its letter case) at its stored
/// bounds, still until the page starts its animations; without a readable file it is built
/// empty, so that it can still be found and moved.
controls::TGif *BuildGifObject(PageBuildHost &host, const QString &name);

/// A shape or hotspot ([name] AShape) drawn from its stored look; the outline of a hotspot
/// shows only while the page is designed.
controls::TManyShape *BuildShapeObject(PageBuildHost &host, const QString &name);

/// False while a video of the shown page plays.
bool IsNoVideoPlaying(PageBuildHost &host);

/// What reading the page's text fields aloud says: their texts in list order, separated by
/// blanks; only those marked for it ([name] SpeechSV) when `onlyMarked`. Empty when there is
/// nothing to say.
QString PageTextToSpeak(PageBuildHost &host, bool onlyMarked);

} // namespace quorelle::media
