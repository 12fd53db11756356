#pragma once

#include <QString>
#include <QStringList>

namespace quorelle::core {

class IniDocument;
class MediaListing;

/// What a click rule needs besides the object's section: where its media lie and which
/// click events of the page score.
struct ClickActionPlace
{
    /// The project's data folder (holding `billeder` and `lyd`).
    QString dataFolder;
    /// The page the object is on.
    int page = 0;
    /// The page's point events ("name_MK" and others).
    QStringList pointEvents;
};

/// The page's point events as stored: [Side page] `PEvents` split at blanks.
QStringList StoredPointEvents(const IniDocument &doc, int page);

/// Whether a click on the object does anything. `mode` "All" asks the fourteen rules in
/// their order (shown or hidden objects, links, files, programs, timelines, videos,
/// dragging, points, event sounds and pictures, page changes, a sound named after a
/// button's caption); "Sound" only whether lyd/NAME.wav, .mp3 or .wma exists; "ExFile"
/// only whether a file or program is linked (`ExeFile`). Any other mode gives false.
/// Files are looked up in `files`, pointed at the place's data folder and page.
bool ObjectHasClickAction(const IniDocument &doc, const ClickActionPlace &place, const QString &name,
                          const QString &mode, MediaListing &files);

/// Whether the object is a hotspot that serves only as a drop target: no click action and no
/// mouse key (click, in, out) of its own. Hotspots lie above every object when a page is shown,
/// and the drag templates put one on each object to be dragged; a press on such a hotspot
/// belongs to the object below it, or nothing could be dragged.
bool HotspotOnlyTakesDrops(const IniDocument &doc, const ClickActionPlace &place, const QString &name,
                           MediaListing &files);

} // namespace quorelle::core
