#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorelle::core {

class IniDocument;
class ObjectNameCounters;

// The saved-pages depot without widgets: a per-user folder `<data folder>Pages/` with one
// sub-folder per saved page, `<name>/<name>.ini` and the page's media files flat beside it.
// Names inside a saved page carry no page number (T3S12 is kept as T3S, Tidslinie1_12 as
// Tidslinie1), so the page can be inserted under any number.
//
// Every name that comes from a file (objects, timelines, events, link entries, drag targets,
// point-event tokens) is used only when it is one safe path component; objects only when
// they have the form of a depot name (kind letters, counter, "S"). Others are skipped with
// a warning, so nothing is ever read or written outside the depot or the data folder.

/// `<dataFolder>/Pages/`: the data folder with one trailing separator, then "Pages/".
QString SavedPagesDepot(const QString &dataFolder);
/// `<depot><name>/` when name is one safe path component, else nothing (logged).
std::optional<QString> SavedPageFolder(const QString &depot, const QString &name);

/// An object's depot name: everything after its last "S" cut off (T3S12 -> T3S). Empty
/// when the result is not kind letters, a counter and "S".
QString DepotObjectName(const QString &name);
/// A timeline's depot name: everything from its last "_" on cut off; empty without "_".
QString DepotTimelineName(const QString &name);
/// True for a name of the depot's object form (kind letters, counter, "S").
bool IsDepotObjectName(const QString &name);

/// The object names of a page and their depot names, in the page's order.
struct PageObjectNames
{
    QStringList oldNames;
    QStringList newNames;
};

/// The depot name of `name` when it is one of the page's objects, else empty.
QString MapObjectName(const QString &name, const PageObjectNames &names);
/// Each word that is one of the page's objects replaced by its depot name.
QString MapObjectNames(const QString &list, const PageObjectNames &names);
/// Each word loses its last "_" and what follows; a word without "_" becomes empty.
QString StripPageSuffixes(const QString &list);
/// The page number appended to every word (T1S B2S -> T1S7 B2S7), except a word `renamed`
/// gives another name on the page.
QString AppendPageNumber(const QString &list, int page, const QHash<QString, QString> &renamed = {});
/// "_" and the page number appended to every word (Tl1 -> Tl1_7), except a word `renamed`
/// gives another name on the page.
QString AppendPageSuffix(const QString &list, int page, const QHash<QString, QString> &renamed = {});

/// A point-event token of the page as the depot keeps it; empty when it names nothing of
/// the page (dropped).
QString SavedPointEventToken(const QString &token, const PageObjectNames &names);
/// A saved point-event token as page `page` holds it, through the insert's renames
/// (`objectName` gives a saved object's name on the page); empty when it is not usable.
QString InsertedPointEventToken(const QString &token, int page,
                                const std::function<QString(const QString &)> &objectName);

/// The endings of the sounds and page files; the save, the insert and the project file
/// inventory all read these. An object's own pictures, films and texts come from the table
/// of core/object_files.h.
namespace MediaEndings {
/// `lyd/<object>` + ending (own sounds and the four event sounds).
const QStringList &ObjectSounds();
/// Sounds of a page, a link or a timeline event.
const QStringList &Sounds();
/// The page-sound suffixes (`lyd/<page>MD.wav` ...).
const QStringList &PageSoundSuffixes();
/// Drag-and-drop sounds.
const QStringList &DropSounds();
/// `billeder/Video<page>` + ending.
const QStringList &PageVideos();
/// `billeder/backImage<page>` + ending.
const QStringList &BackImages();
} // namespace MediaEndings

/// Saves page `page` of the project to `<depot><name>/`, replacing a saved page of that
/// name. The project is only read (the caller stores the page's gradient direction first);
/// the saved document is written once at the end. False, with nothing written, when the
/// name is not one path component or the folder cannot be made.
bool SavePageToDepot(const IniDocument &project, const QString &dataFolder, const QString &projectName, int page,
                     const QString &depot, const QString &name);

/// Merges the saved page `name` into page `page` of the project: its objects are added
/// beside the page's own, a name already taken in the project gets a fresh one from
/// `counters`, and its media files are copied into the data folder. The project document is
/// changed in memory only; the caller writes it. False when nothing could be read.
bool InsertSavedPage(IniDocument &project, const QString &dataFolder, int page, const QString &depot,
                     const QString &name, ObjectNameCounters &counters);

/// The saved pages of the depot: every sub-folder that holds `<entry>/<entry>.ini`, by name.
QStringList SavedPageNames(const QString &depot);

/// What the saved-pages window shows of a saved page.
struct SavedPageInfo
{
    QString source;
    int width = 800;
    int height = 600;
};
SavedPageInfo ReadSavedPageInfo(const QString &depot, const QString &name);

/// Takes a saved page's settings file chosen anywhere into the depot: the name is the file's
/// name without ".ini" and must be one path component; unless the file already lies in
/// `<depot><name>/`, the files (not sub-folders) of its folder are copied there, with the
/// progress window and its cancel. The name, or nothing when refused or cancelled.
std::optional<QString> TakeSavedPageFile(const QString &iniFile, const QString &depot);

/// The project file inventory: the names of the existing files of the project in the order
/// of the project's pages (`pages`, closing page included).
QStringList ProjectFileInventory(const IniDocument &project, const QString &dataFolder, const QList<int> &pages);

} // namespace quorelle::core
