/*
 * Carries a page between a project and a depot of saved pages, in both directions, by copying INI
 * sections and media files and rewriting the names that hold a page number. Saving cuts that
 * number off, so "B12S5" is stored as "B12S"; inserting adds the receiving page's number, or picks
 * a fresh name where the result is taken. Sections are mostly copied whole first and corrected
 * afterwards, so the order of the steps matters. Files are described as pairs of a project path
 * and a depot name and go through FolderIndex, which keeps the folder listings for the whole run.
 * InsertSavedPage changes the project document it is given but does not call updateFile() on it.
 */
#include "core/project/saved_pages.h"

#include "core/project/object_files.h"

#include "core/files/folder_containment.h"
#include "core/files/picture_file_names.h"
#include "core/files/regular_file.h"
#include "core/files/safe_names.h"
#include "core/files/shell_files.h"
#include "core/files/shell_progress.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/ini_section_copy.h"
#include "core/project/object_names.h"
#include "core/project/page_design.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <memory>

namespace quorelle::core {

namespace {

// Page targets from 999995 up (and the closing page) name no page of the source project
// and travel with a saved page; ordinary page numbers and the random page 999994 do not.
constexpr int kFirstKeptPageTarget = 999995;

// Object keys that hold a page to go to. They are dropped on saving and again on inserting when
// the number lies below kFirstKeptPageTarget: page 7 of the source project would be an unrelated
// page in another one.
const QStringList &savedPageSkipKeys()
{
    static const QStringList keys{QStringLiteral("SkiftTil"),          QStringLiteral("LinkKlikSkiftTil"),
                                  QStringLiteral("MusIndSkiftTil"),    QStringLiteral("MusUdSkiftTil"),
                                  QStringLiteral("GoToRigthTextPage"), QStringLiteral("GoToWrongTextPage")};
    return keys;
}

// The object keys that list object names.
const QStringList &savedPageObjectListKeys()
{
    static const QStringList keys{
        QStringLiteral("DDTargets"),    QStringLiteral("MusIndVis"),    QStringLiteral("MusUdVis"),
        QStringLiteral("MusKlikVis"),   QStringLiteral("ErrorVis"),     QStringLiteral("SuccesVis"),
        QStringLiteral("LinkKlikVis"),  QStringLiteral("MusIndSkjul"),  QStringLiteral("MusUdSkjul"),
        QStringLiteral("MusKlikSkjul"), QStringLiteral("ErrorSkjul"),   QStringLiteral("SuccesSkjul"),
        QStringLiteral("LinkKlikSkjul"), QStringLiteral("ftarget"),     QStringLiteral("ttt_target")};
    return keys;
}

// The object keys that list timelines.
const QStringList &savedPageTimelineKeys()
{
    // Built once, on the first call: two starts times six triggers give twelve keys, from
    // "StartTimelineMusInd" to "StopTimelineLinkKlik".
    static const QStringList keys = [] {
        QStringList list;
        for (const char *start : {"StartTimeline", "StopTimeline"})
            for (const char *trigger : {"MusInd", "MusUd", "MusKlik", "Error", "Succes", "LinkKlik"})
                list << QLatin1String(start) + QLatin1String(trigger);
        return list;
    }();
    return keys;
}

// The object keys deleted when they hold "0".
const QStringList &savedPageZeroKeys()
{
    // The "0" has to go on saving because the insert treats each word of a name list as an object
    // name: on page 7 AppendPageNumber would turn "0" into "07".
    static const QStringList keys{
        QStringLiteral("MusKlikVis"),   QStringLiteral("LinkKlikVis"),   QStringLiteral("MusIndVis"),
        QStringLiteral("MusUdVis"),     QStringLiteral("ErrorVis"),      QStringLiteral("SuccesVis"),
        QStringLiteral("MusKlikSkjul"), QStringLiteral("LinkKlikSkjul"), QStringLiteral("MusIndSkjul"),
        QStringLiteral("MusUdSkjul"),   QStringLiteral("ErrorSkjul"),    QStringLiteral("SuccesSkjul"),
        QStringLiteral("Linkstr")};
    return keys;
}

// Page keys that list objects, and those that list timelines.
const QStringList &savedPagePageObjectKeys()
{
    static const QStringList keys{QStringLiteral("SkanObjstr"),       QStringLiteral("OnScoreVis"),
                                  QStringLiteral("OnScoreSkjul"),     QStringLiteral("SideVisVisObjekt"),
                                  QStringLiteral("SideVisSkjulObjekt"), QStringLiteral("TextTarget"),
                                  QStringLiteral("BLObjects")};
    return keys;
}

const QStringList &savedPagePageTimelineKeys()
{
    static const QStringList keys{QStringLiteral("TimelineStr"), QStringLiteral("StartTimelineSideVis"),
                                  QStringLiteral("StartTimelineOnScore"), QStringLiteral("StopTimelineOnScore")};
    return keys;
}

// Drag-target keys `<target>_<word>` of an object.
const QStringList &dropKeyWords()
{
    static const QStringList words{QStringLiteral("_Vis"),        QStringLiteral("_Afslut"),
                                   QStringLiteral("_Sideskift"),  QStringLiteral("_Skjul"),
                                   QStringLiteral("_StartVideo"), QStringLiteral("_StartTimeline"),
                                   QStringLiteral("_StopTimeline")};
    return words;
}

// Runs of blanks give no empty words, so a list of nothing but blanks counts as empty.
QStringList words(const QString &list)
{
    return list.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A word mapped to nothing still takes its place in the joined text. Stripping "A_5 B C_5" gives
// "A", nothing and "C", joined with two blanks between them, which words() swallows when the list
// is read again. The final trim matters when no word survives: the result is then truly empty and
// deleteWhenEmpty can remove the key.
QString joinedWords(const QStringList &list, const std::function<QString(const QString &)> &map)
{
    QStringList out;
    out.reserve(list.size());
    for (const QString &word : list)
        out << map(word);
    return out.join(QLatin1Char(' ')).trimmed();
}

/// Words that may name a file: blanks dropped, others skipped with a warning.
QStringList safeWords(const QString &list)
{
    QStringList out;
    for (const QString &word : words(list)) {
        if (safePathComponent(word))
            out << word;
    }
    return out;
}

QString sideSection(int page)
{
    return QStringLiteral("Side") + QString::number(page);
}

// Deletes a target that means a page of the source project: 12 and 999994 go, 999995 and above
// stay. An absent key is left absent.
void deleteBelowKeptTargets(IniDocument &doc, const QString &section, const QString &key)
{
    if (doc.valueExists(section, key) && doc.readInteger(section, key, 0) < kFirstKeptPageTarget)
        doc.deleteKey(section, key);
}

// Mapping a list can leave an empty value. Taking the key out lets a reader find no entry at all
// instead of an entry without names.
void deleteWhenEmpty(IniDocument &doc, const QString &section, const QString &key)
{
    if (doc.valueExists(section, key) && doc.readString(section, key, QString()).isEmpty())
        doc.deleteKey(section, key);
}

/// The entries of a folder and its sub-folders, found without regard to letter case as
/// projects from Windows need, each folder listed once: a page of hundreds of objects tries
/// thousands of names. Whether a sub-folder stays inside the folder is also settled once.
class FolderIndex
{
public:
    // `root` has to end in "/", because sub-folder and file names are appended to it directly.
    explicit FolderIndex(QString root) : m_root(std::move(root)) {}

    QString root() const { return m_root; }

    /// The path of an existing file `relative` ("lyd/5.mp3"), as it lies on disk; empty
    /// when there is none.
    QString find(const QString &relative)
    {
        // "lyd/5.mp3" splits into the sub-folder "lyd" and the name "5.mp3". Without a slash
        // lastIndexOf() gives -1, so mid(slash + 1) takes the whole text and the root itself is
        // searched. The other methods split their paths in the same way.
        const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
        const QString sub = slash < 0 ? QString() : relative.left(slash);
        const Listing &entries = listing(sub);
        const auto it = entries.names.constFind(relative.mid(slash + 1).toCaseFolded());
        if (it == entries.names.cend())
            return QString();
        return m_root + (sub.isEmpty() ? QString() : sub + QLatin1Char('/')) + *it;
    }

    /// Names (as on disk) of the files of a sub-folder.
    QStringList names(const QString &sub)
    {
        // The names come out of a hash and so in no fixed order; a caller that needs one has to
        // sort, as rowSoundFiles does.
        QStringList out;
        for (const QString &name : listing(sub).names)
            out << name;
        return out;
    }

    /// Whether `relative` lies inside the folder: its sub-folder resolved once, its name one
    /// component, and an existing entry that is a link followed to where it leads.
    bool holds(const QString &relative)
    {
        const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
        const QString sub = slash < 0 ? QString() : relative.left(slash);
        const QString name = relative.mid(slash + 1);
        const Listing &entries = listing(sub);
        if (!entries.inside || !isSafePathComponent(name))
            return false;
        const QString folded = name.toCaseFolded();
        // Only a link is resolved one by one. For a plain file, or a name that is not there yet,
        // the answer settled for its sub-folder stands.
        if (!entries.links.contains(folded))
            return true;
        return isInsideFolder(m_root + (sub.isEmpty() ? QString() : sub + QLatin1Char('/')) + entries.names.value(folded),
                              m_root);
    }

    /// Makes the sub-folder of `relative` when it is missing; once per sub-folder.
    void makeFolderOf(const QString &relative)
    {
        const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
        Listing &entries = listing(slash < 0 ? QString() : relative.left(slash));
        // `made` is already true for a folder found when it was listed, so mkpath runs only for a
        // missing one. The flag is set whatever mkpath returns; a failure shows later, when the
        // file in that folder cannot be opened.
        if (!entries.made) {
            QDir().mkpath(m_root + relative.left(slash + 1));
            entries.made = true;
        }
    }

    // Keeps the cached listing in step with a file just written. Without it a later copy in the
    // same run that must not overwrite would take the name for free.
    void added(const QString &relative)
    {
        const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
        const QString name = relative.mid(slash + 1);
        listing(slash < 0 ? QString() : relative.left(slash)).names.insert(name.toCaseFolded(), name);
    }

    // The link mark has to go together with the name: a plain file written under that name
    // afterwards would otherwise still be treated as a link by holds().
    void removed(const QString &relative)
    {
        const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
        Listing &entries = listing(slash < 0 ? QString() : relative.left(slash));
        const QString folded = relative.mid(slash + 1).toCaseFolded();
        entries.names.remove(folded);
        entries.links.remove(folded);
    }

private:
    struct Listing
    {
        QHash<QString, QString> names; // case-folded name -> name on disk
        QSet<QString> links;           // case-folded names of entries that are links
        // Whether the sub-folder resolves to a place within the root; the root itself counts as
        // inside.
        bool inside = false;
        // Whether the sub-folder was there when listed, or has since been through mkpath.
        bool made = false;
    };

    // Lists a sub-folder on its first use and answers from memory after that, so files changed
    // without added() or removed() go unnoticed. Use the returned reference before the next call
    // for another sub-folder: an insertion can make the hash grow and move its values.
    Listing &listing(const QString &sub)
    {
        auto it = m_listings.find(sub);
        if (it != m_listings.end())
            return *it;
        Listing entries;
        const QString folder = m_root + sub;
        // The root needs no test against itself; a sub-folder does, since it may be a link that
        // leads elsewhere.
        entries.inside = sub.isEmpty() || isInsideFolder(folder, m_root);
        const QDir dir(folder);
        entries.made = dir.exists();
        // A folder that does not exist gives an empty list. Its listing is still stored, so later
        // lookups there find nothing without touching the disk again.
        const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QFileInfo &file : files) {
            const QString name = file.fileName();
            const QString folded = name.toCaseFolded();
            // The first in name order wins among case twins, as the path resolver chooses.
            if (entries.names.contains(folded))
                continue;
            entries.names.insert(folded, name);
            if (file.isSymLink())
                entries.links.insert(folded);
        }
        return *m_listings.insert(sub, entries);
    }

    QString m_root;
    QHash<QString, Listing> m_listings;
};

/// Copies `from` to the file `to`, which must not exist yet: one open for writing that
/// fails on any existing entry, a link included, and no temporary file, as a file of a
/// fresh name has nothing to keep whole. A failed copy leaves no part behind.
bool copySavedPageFileToNew(const QString &from, const QString &to)
{
    QFile in;
    if (!openRegularFile(in, from))
        return false;
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return false;
    constexpr qint64 chunk = 1 << 20;
    bool ok = true;
    while (ok) {
        const QByteArray bytes = in.read(chunk);
        // An empty read means either the end of the file or an error, and atEnd() tells them
        // apart: a read that breaks off midway counts as a failed copy, while an empty source
        // gives an empty file.
        if (bytes.isEmpty()) {
            ok = in.atEnd();
            break;
        }
        ok = out.write(bytes) == bytes.size();
    }
    // Closed before the error is asked for, so that a fault which shows only on closing also makes
    // the copy fail.
    out.close();
    if (!ok || out.error() != QFileDevice::NoError) {
        out.remove();
        return false;
    }
    return true;
}

/// Copies `from` (below `source`) to `to` (below `target`). A missing source is skipped.
/// Without `overwrite` an existing target (any letter case) is kept. Both ends must stay in
/// their folders.
void copyIndexedFile(FolderIndex &source, const QString &from, FolderIndex &target, const QString &to, bool overwrite)
{
    const QString sourcePath = source.find(from);
    if (sourcePath.isEmpty())
        return;
    const QString existing = target.find(to);
    if (!existing.isEmpty() && !overwrite)
        return;
    const QString targetPath = target.root() + to;
    // Both ends are tested before the old target is removed, so a refused copy leaves the target
    // folder as it was.
    if (!source.holds(from) || !target.holds(to)) {
        qWarning() << "Saved pages: a copy leaving its folder was refused:" << sourcePath << targetPath;
        return;
    }
    // The old file is deleted under its name on disk, not under the new one: where letter case
    // counts, "Side.WAV" would otherwise stay beside the new "side.wav". It has to go in any case,
    // as the copy below fails on an existing entry.
    if (!existing.isEmpty()) {
        QFile::remove(existing);
        // The sub-folder part of `to` is put in front of the name on disk. Without a slash
        // lastIndexOf() + 1 is 0 and that part is empty, which means the root.
        target.removed(to.left(to.lastIndexOf(QLatin1Char('/')) + 1) + QFileInfo(existing).fileName());
    }
    target.makeFolderOf(to);
    if (copySavedPageFileToNew(sourcePath, targetPath))
        target.added(to);
    else
        qWarning() << "Saved pages: could not copy" << sourcePath << "to" << targetPath;
}

/// One media file of a page: its place in the project's data folder and its name in the
/// depot. The save copies one way, the insert the other.
struct MediaPair
{
    QString project;
    // A bare file name, since a depot folder has no sub-folders: the page sound "lyd/5.wav" is
    // kept there as "side.wav".
    QString depot;
};

// Lists the files an object may have, not those it has; copyIndexedFile skips the missing ones.
// The first letter of the project name chooses the picture and video files, hence the test for an
// empty name, and text files are left out of that loop because their pair already stands first.
// For "B1S5" saved as "B1S", one pair is "lyd/B1S5MU.mp3" and "B1SMU.mp3".
QList<MediaPair> objectMediaPairs(const QString &projectName, const QString &depotName)
{
    // A speech bubble or a button may keep a text beside its picture: the text goes along
    // whatever the kind.
    QList<MediaPair> pairs{{QStringLiteral("tekster/") + projectName + QStringLiteral(".txt"), depotName + QStringLiteral(".txt")}};
    if (!projectName.isEmpty()) {
        for (const OwnedFile &file : ObjectOwnedFiles(projectName.at(0))) {
            if (file.folder != QLatin1String("tekster"))
                pairs.append({file.folder + QLatin1Char('/') + projectName + file.ending, depotName + file.ending});
        }
    }
    for (const QString &ending : MediaEndings::ObjectSounds())
        pairs.append({QStringLiteral("lyd/") + projectName + ending, depotName + ending});
    return pairs;
}

QList<MediaPair> soundPairs(const QString &projectBase, const QString &depotBase, const QStringList &endings)
{
    QList<MediaPair> pairs;
    for (const QString &ending : endings)
        pairs.append({QStringLiteral("lyd/") + projectBase + ending, depotBase + ending});
    return pairs;
}

// The page's sounds but its row sounds: page sound, page event sounds, arrow sounds.
QList<MediaPair> pageSoundPairs(int page)
{
    // The page number is dropped on the depot side. For page 5 "lyd/5.wav" pairs with "side.wav",
    // "lyd/5MD.wav" with "MD.wav" and "lyd/Frem5.wav" with "Frem.wav".
    const QString p = QString::number(page);
    QList<MediaPair> pairs = soundPairs(p, QStringLiteral("side"), MediaEndings::Sounds());
    for (const QString &suffix : MediaEndings::PageSoundSuffixes())
        pairs += soundPairs(p + suffix, suffix, MediaEndings::Sounds());
    pairs += soundPairs(QStringLiteral("Frem") + p, QStringLiteral("Frem"), MediaEndings::Sounds());
    pairs += soundPairs(QStringLiteral("Tilbage") + p, QStringLiteral("Tilbage"), MediaEndings::Sounds());
    return pairs;
}

// For page 5 "billeder/Video5.mp4" pairs with "Video.mp4".
QList<MediaPair> pageVideoPairs(int page)
{
    QList<MediaPair> pairs;
    for (const QString &ending : MediaEndings::PageVideos())
        pairs.append({QStringLiteral("billeder/Video") + QString::number(page) + ending, QStringLiteral("Video") + ending});
    return pairs;
}

// The depot name is "backImage" whatever the project base is. A standard background saved in place
// of a page's own therefore becomes the receiving page's own picture when it is inserted.
QList<MediaPair> backImagePairs(const QString &projectBase)
{
    QList<MediaPair> pairs;
    for (const QString &ending : MediaEndings::BackImages())
        pairs.append({QStringLiteral("billeder/") + projectBase + ending, QStringLiteral("backImage") + ending});
    return pairs;
}

/// The row sounds `<i><page>RS` of a page that exist, i from 1 to `rows`, in order of i.
/// Taken from the folder's files, so a huge row count costs nothing.
QList<QPair<int, QString>> rowSoundFiles(FolderIndex &index, const QString &sub, const QString &middle, int rows)
{
    // The first group takes up to ten digits, the second whatever is left before "RS". The two are
    // joined again below, so where the split falls does not matter; the pattern mainly ensures a
    // first digit from 1 to 9 and a sound ending in any letter case.
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,9})(.*)RS(\\.(?:wav|mp3|wma))$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<QPair<int, QString>> found;
    for (const QString &name : index.names(sub)) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch())
            continue;
        // "115RS" is row 11 of page 5 or row 1 of page 15: the page number is given.
        const QString digits = m.captured(1) + m.captured(2);
        // A name with nothing before the page number has no row: for page 5 "5RS.wav" is passed
        // over. In the depot `middle` is empty, so all the digits are the row and "11RS.wav" is
        // row 11.
        if (!digits.endsWith(middle) || digits.size() <= middle.size())
            continue;
        bool ok = false;
        // Read as 64 bits because ten digits can exceed an int; the test against `rows` comes
        // before the value is narrowed below. Other characters make the conversion fail, so for
        // page 5 "1a5RS.wav" is skipped.
        const qlonglong row = digits.left(digits.size() - middle.size()).toLongLong(&ok);
        if (!ok || row < 1 || row > rows || digits.at(0) == QLatin1Char('0'))
            continue;
        found.append({int(row), name});
    }
    // By row number and not by text, so row 2 comes before row 11; files of the same row follow by
    // name.
    std::sort(found.begin(), found.end(),
              [](const auto &a, const auto &b) { return a.first != b.first ? a.first < b.first : a.second < b.second; });
    return found;
}

// The ending keeps its dot and its letter case; a name without a dot has none.
QString fileEnding(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

} // namespace

// ---- Endings -----------------------------------------------------------------------------

namespace MediaEndings {
// Fifteen endings: three without an event and three for each of the four events, such as "MU.wav".
// They are appended directly to the object's name.
const QStringList &ObjectSounds()
{
    static const QStringList endings = [] {
        QStringList list{QStringLiteral(".mp3"), QStringLiteral(".wma"), QStringLiteral(".wav")};
        for (const char *event : {"MU", "MI", "RT", "WT"})
            for (const QString &ending : Sounds())
                list << QLatin1String(event) + ending;
        return list;
    }();
    return endings;
}

const QStringList &Sounds()
{
    static const QStringList endings{QStringLiteral(".wav"), QStringLiteral(".mp3"), QStringLiteral(".wma")};
    return endings;
}

const QStringList &PageSoundSuffixes()
{
    static const QStringList suffixes{QStringLiteral("MD"), QStringLiteral("MR"), QStringLiteral("BG"),
                                      QStringLiteral("PO"), QStringLiteral("PV"), QStringLiteral("MW")};
    return suffixes;
}

const QStringList &DropSounds()
{
    static const QStringList endings{QStringLiteral(".wav"), QStringLiteral(".mp3"), QStringLiteral(".wma"),
                                     QStringLiteral(".mid")};
    return endings;
}

const QStringList &PageVideos()
{
    static const QStringList endings{QStringLiteral(".avi"), QStringLiteral(".wmv"),  QStringLiteral(".mpg"),
                                     QStringLiteral(".mpeg"), QStringLiteral(".mov"), QStringLiteral(".mp4"),
                                     QStringLiteral(".webm"), QStringLiteral(".mts"), QStringLiteral(".ogv"),
                                     QStringLiteral(".flv")};
    return endings;
}

const QStringList &BackImages()
{
    static const QStringList endings{QStringLiteral(".bmp"), QStringLiteral(".png"), QStringLiteral(".gif")};
    return endings;
}
} // namespace MediaEndings

// ---- Names -------------------------------------------------------------------------------

QString SavedPagesDepot(const QString &dataFolder)
{
    // The functions that take a depot append page names to it directly, so it has to end in a
    // slash.
    return pictures::AppendBackslash(dataFolder) + QStringLiteral("Pages/");
}

// Saving, inserting, reading and taking a page all get their folder here, so a name that is not
// accepted as a single path component is turned down in one place. The result ends in a slash;
// callers that rename or delete the folder itself chop it off.
std::optional<QString> SavedPageFolder(const QString &depot, const QString &name)
{
    if (!safePathComponent(name))
        return std::nullopt;
    return depot + name + QLatin1Char('/');
}

// One to three letters, one to ten digits and a closing capital "S": "B12S" and "GI3S" pass,
// "B12S5" and "b12s" do not.
bool IsDepotObjectName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z]{1,3}[0-9]{1,10}S$"));
    return pattern.match(name).hasMatch();
}

// Cuts after the last "S", not the first, because the letters in front may hold one too: "B12S5"
// gives "B12S" and "S3S12" gives "S3S". What is left must have the depot form; otherwise the
// result is empty and the object is not saved.
QString DepotObjectName(const QString &name)
{
    const qsizetype s = name.lastIndexOf(QLatin1Char('S'));
    if (s < 0)
        return QString();
    const QString cut = name.left(s + 1);
    return IsDepotObjectName(cut) ? cut : QString();
}

// Cuts at the last underscore, so a name may hold others: "My_line_5" gives "My_line". What
// follows the cut is not examined. Without an underscore the result is empty, and the word
// vanishes from the lists that are mapped with this.
QString DepotTimelineName(const QString &name)
{
    const qsizetype underscore = name.lastIndexOf(QLatin1Char('_'));
    return underscore < 0 ? QString() : name.left(underscore);
}

// An object that is not on the page gives an empty text, which callers take as a sign to leave the
// entry out. The two lists have to run in step, since the index found in one is used in the other.
QString MapObjectName(const QString &name, const PageObjectNames &names)
{
    const qsizetype i = names.oldNames.indexOf(name);
    return i < 0 ? QString() : names.newNames.at(i);
}

QString MapObjectNames(const QString &list, const PageObjectNames &names)
{
    // Unlike MapObjectName, a word that is not an object of the page stays as it is, so values
    // that are not names survive.
    return joinedWords(words(list), [&names](const QString &word) {
        const qsizetype i = names.oldNames.indexOf(word);
        return i < 0 ? word : names.newNames.at(i);
    });
}

QString StripPageSuffixes(const QString &list)
{
    return joinedWords(words(list), [](const QString &word) { return DepotTimelineName(word); });
}

// `renamed` goes before the plain form. On page 7, with "B12S" renamed to "B3S7", the list "B12S
// T4S" becomes "B3S7 T4S7".
QString AppendPageNumber(const QString &list, int page, const QHash<QString, QString> &renamed)
{
    const QString p = QString::number(page);
    return joinedWords(words(list), [&p, &renamed](const QString &word) { return renamed.value(word, word + p); });
}

// The same for timelines, whose page number follows an underscore: "Intro" becomes "Intro_7" on
// page 7 unless it was renamed.
QString AppendPageSuffix(const QString &list, int page, const QHash<QString, QString> &renamed)
{
    const QString suffix = QLatin1Char('_') + QString::number(page);
    return joinedWords(words(list),
                       [&suffix, &renamed](const QString &word) { return renamed.value(word, word + suffix); });
}

// Takes the page number out of one point event. From page 5, "B1S5CWO" becomes "B1SCWO", "5_SV"
// becomes "_SV", "B1S5_MU" becomes "B1S_MU" and "B1S5_T2S5" becomes "B1S_T2S". An empty result
// means that the token names an object that is not saved, or has none of these forms; the caller
// then leaves it out.
QString SavedPointEventToken(const QString &token, const PageObjectNames &names)
{
    if (token.endsWith(QLatin1String("CWO"))) {
        const QString object = MapObjectName(token.chopped(3), names);
        return object.isEmpty() ? QString() : object + QStringLiteral("CWO");
    }
    const qsizetype underscore = token.indexOf(QLatin1Char('_'));
    if (underscore < 0)
        return QString();
    const QString s = token.left(underscore);
    const QString w = token.mid(underscore + 1).remove(QLatin1Char('_'));
    // Asked before the object is looked up, because the first part of such a token is a page
    // number and would not be found among the objects.
    if (w == QLatin1String("SV"))
        return QStringLiteral("_SV");
    const QString object = MapObjectName(s, names);
    if (object.isEmpty())
        return QString();
    if (w == QLatin1String("MU") || w == QLatin1String("MK") || w == QLatin1String("MI") || w == QLatin1String("RT"))
        return object + QLatin1Char('_') + w;
    const QString target = MapObjectName(w, names);
    return target.isEmpty() ? QString() : object + QLatin1Char('_') + target;
}

// The way back from SavedPointEventToken. On page 7 "_SV" becomes "7_SV" and "B1S_T2S" becomes
// "B1S7_T2S7". Names go through `objectName`, so that an object renamed on insert keeps its
// events; a part without the depot form makes the whole token fall away.
QString InsertedPointEventToken(const QString &token, int page,
                                const std::function<QString(const QString &)> &objectName)
{
    if (!isSafePathComponent(token))
        return QString();
    if (token.endsWith(QLatin1String("CWO"))) {
        const QString s = token.chopped(3);
        return IsDepotObjectName(s) ? objectName(s) + QStringLiteral("CWO") : QString();
    }
    const qsizetype underscore = token.indexOf(QLatin1Char('_'));
    if (underscore < 0)
        return QString();
    const QString s = token.left(underscore);
    const QString w = token.mid(underscore + 1);
    // Has to come before the test of the first part: in "_SV" that part is empty and would fail
    // it.
    if (w == QLatin1String("SV"))
        return QString::number(page) + QStringLiteral("_SV");
    if (!IsDepotObjectName(s))
        return QString();
    if (w == QLatin1String("MU") || w == QLatin1String("MK") || w == QLatin1String("MI") || w == QLatin1String("RT"))
        return objectName(s) + QLatin1Char('_') + w;
    if (!IsDepotObjectName(w))
        return QString();
    return objectName(s) + QLatin1Char('_') + objectName(w);
}

// ---- Save --------------------------------------------------------------------------------

namespace {

bool writePageToDepotFolder(const IniDocument &project, const QString &dataFolder, const QString &projectName, int page,
                            const QString &name, const QString &folderPath);

} // namespace

bool SavePageToDepot(const IniDocument &project, const QString &dataFolder, const QString &projectName, int page,
                     const QString &depot, const QString &name)
{
    const std::optional<QString> folder = SavedPageFolder(depot, name);
    if (!folder)
        return false;
    QDir().mkpath(depot);
    // The saved page of that name stays until the new one is whole: it waits beside the new
    // one under a name the list does not show, and comes back when the save fails.
    const QString kept = depot + name + QStringLiteral(".replaced");
    const bool replacing = QFileInfo::exists(*folder);
    if (replacing) {
        // QDir::rename refuses a name that exists, so a folder left there by an earlier save is
        // deleted first.
        if (QFileInfo::exists(kept))
            ShellDeleteFiles(kept, depot);
        if (!QDir().rename(folder->chopped(1), kept)) {
            qWarning() << "Saved pages: the old saved page could not be set aside:" << *folder;
            return false;
        }
    }
    const bool saved = writePageToDepotFolder(project, dataFolder, projectName, page, name, *folder);
    // What a failed save left behind has to go before the old page returns, since the rename below
    // needs the name to be free.
    if (!saved && QFileInfo::exists(*folder))
        ShellDeleteFiles(folder->chopped(1), depot);
    if (replacing) {
        if (saved)
            ShellDeleteFiles(kept, depot);
        else if (!QDir().rename(kept, folder->chopped(1)))
            qWarning() << "Saved pages: the old saved page could not be put back:" << kept;
    }
    return saved;
}

namespace {

// Copies the media files along the way and writes the INI file at the very end. The name table is
// made from `Objstr` early, because the mappings after it depend on it; objects missing from that
// table are not saved. A false result can leave a partly filled folder, which SavePageToDepot
// removes.
bool writePageToDepotFolder(const IniDocument &project, const QString &dataFolder, const QString &projectName, int page,
                            const QString &name, const QString &folderPath)
{
    const std::optional<QString> folder = folderPath;
    if (!QDir().mkpath(*folder))
        return false;

    const QString side = sideSection(page);
    const QString p = QString::number(page);
    FolderIndex projectFiles(dataFolder);
    FolderIndex depotFiles(*folder);
    auto save = [&](const QList<MediaPair> &pairs, bool overwrite) {
        for (const MediaPair &pair : pairs)
            copyIndexedFile(projectFiles, pair.project, depotFiles, pair.depot, overwrite);
    };

    IniDocument saved;
    saved.setFilePath(*folder + name + QStringLiteral(".ini"));
    saved.setEncoding(project.encoding());
    // ReadSavedPageInfo returns this as the source of the page; `projectName` stands in when the
    // project has no `Titel`.
    saved.writeString(QStringLiteral("Project"), QStringLiteral("Name"),
                      project.readString(QStringLiteral("Project"), QStringLiteral("Titel"), projectName));
    CopyIniSection(side, project, QStringLiteral("Side"), saved, false);
    // The section `StandardSiden` does not travel, so a value that the page only takes over from
    // it is written into the saved page itself. A page's own value goes before the standard one.
    for (const char *key : {"Bricks", "TwoColor"}) {
        const QString k = QLatin1String(key);
        if (project.readBool(side, k, project.readBool(QStringLiteral("StandardSiden"), k, false)))
            saved.writeInteger(QStringLiteral("Side"), k, 1);
    }
    saved.writeInteger(QStringLiteral("Side"), QStringLiteral("GDFillDirection"), ReadPageFillDirection(project, page));
    if (saved.readBool(QStringLiteral("Side"), QStringLiteral("Bricks"), false)) {
        // When page 5 has no background file of its own in these two formats, the project's
        // standard picture is saved instead, since the page would otherwise arrive without the
        // background it showed.
        bool own = false;
        for (const QString &ending : {QStringLiteral(".bmp"), QStringLiteral(".png")})
            own = own || !projectFiles.find(QStringLiteral("billeder/backImage") + p + ending).isEmpty();
        save(backImagePairs(own ? QStringLiteral("backImage") + p : QStringLiteral("StandardbackImage")), true);
    }
    deleteBelowKeptTargets(saved, QStringLiteral("Side"), QStringLiteral("SideVisSkiftTil"));
    // These two sections hold the size that ReadSavedPageInfo works out; InsertSavedPage does not
    // bring them into the receiving project.
    CopyIniSection(QStringLiteral("ScreenRes"), project, QStringLiteral("ScreenRes"), saved, false);
    CopyIniSection(QStringLiteral("Projekt"), project, QStringLiteral("Projekt"), saved, false);
    saved.writeInteger(QStringLiteral("Original"), QStringLiteral("Sidetal"), page);

    PageObjectNames names;
    for (const QString &object : safeWords(project.readString(side, QStringLiteral("Objstr"), QString()))) {
        const QString depotName = DepotObjectName(object);
        // Two objects that differ only after the last "S", such as "B1S5" and "B1S15", would share
        // the section "B1S", so the second is left out. Only accepted objects enter the table, and
        // both lists grow together.
        if (depotName.isEmpty() || names.newNames.contains(depotName)) {
            qWarning() << "Saved pages: an object without a depot name is not saved:" << object;
            continue;
        }
        names.oldNames << object;
        names.newNames << depotName;
    }
    if (names.newNames.isEmpty())
        saved.deleteKey(QStringLiteral("Side"), QStringLiteral("Objstr"));
    else
        saved.writeString(QStringLiteral("Side"), QStringLiteral("Objstr"), names.newNames.join(QLatin1Char(' ')));

    for (qsizetype i = 0; i < names.oldNames.size(); ++i) {
        const QString &o = names.oldNames.at(i);
        const QString &n = names.newNames.at(i);
        CopyIniSection(o, project, n, saved, false);
        save(objectMediaPairs(o, n), true);
        for (const QString &key : savedPageSkipKeys())
            deleteBelowKeptTargets(saved, n, key);
        // Read from the project and not from the copy, because the drop keys there are named after
        // the source targets. The list `DDTargets` itself is mapped in the next pass.
        for (const QString &t : safeWords(project.readString(o, QStringLiteral("DDTargets"), QString()))) {
            const QString nt = MapObjectName(t, names);
            if (!nt.isEmpty()) {
                // A list the project lacks is written as an empty value; the insert removes such
                // keys again.
                for (const char *key : {"_Skjul", "_Vis"})
                    saved.writeString(n, nt + QLatin1String(key),
                                      MapObjectNames(project.readString(o, t + QLatin1String(key), QString()), names));
                for (const char *key : {"_StartTimeline", "_StopTimeline"})
                    saved.writeString(n, nt + QLatin1String(key),
                                      StripPageSuffixes(project.readString(o, t + QLatin1String(key), QString())));
                // 1000000 is the default that marks an absent key. It has to be excluded by itself
                // because it lies above kFirstKeptPageTarget: 999995 is kept, an absent key and
                // page 12 are not.
                const int pageChange = project.readInteger(o, t + QStringLiteral("_Sideskift"), 1000000);
                if (pageChange != 1000000 && pageChange >= kFirstKeptPageTarget)
                    saved.writeInteger(n, nt + QStringLiteral("_Sideskift"), pageChange);
                if (project.readBool(o, t + QStringLiteral("_Afslut"), false))
                    saved.writeBool(n, nt + QStringLiteral("_Afslut"), true);
                const QString video = project.readString(o, t + QStringLiteral("_StartVideo"), QStringLiteral("0"));
                if (video != QLatin1String("0"))
                    saved.writeString(n, nt + QStringLiteral("_StartVideo"), video);
                // The drop sounds travel in the depot; the source project stays as it was.
                save(soundPairs(o + QStringLiteral("_DD_") + t, n + QStringLiteral("_DD_") + nt, MediaEndings::DropSounds()),
                     false);
            } else {
                qWarning() << "Saved pages: a drop target that is not on the page is not saved:" << t;
            }
            // The section was copied whole, so it still holds the drop keys under the source name.
            // With "T3S5" saved as "T3S", "T3S5_Vis" goes and "T3S_Vis" stays. Were both names
            // equal, deleting would remove the keys just written. A target that is not on the page
            // loses its keys here too.
            if (nt != t) {
                for (const QString &word : dropKeyWords())
                    saved.deleteKey(n, t + word);
            }
        }
    }
    // The page's sounds travel with it whether or not it holds objects.
    save(pageSoundPairs(page), true);
    // Only the page number is cut out of a row sound: "115RS.wav" of page 5 is stored as
    // "11RS.wav". The name is built from the row number, the ending taken over from the disk.
    const int rows = project.readInteger(side, QStringLiteral("ScRows"), 0);
    for (const auto &row : rowSoundFiles(projectFiles, QStringLiteral("lyd"), p, rows))
        save({{QStringLiteral("lyd/") + row.second, QString::number(row.first) + QStringLiteral("RS") + fileEnding(row.second)}},
             true);

    for (qsizetype i = 0; i < names.oldNames.size(); ++i) {
        const QString &o = names.oldNames.at(i);
        const QString &n = names.newNames.at(i);
        // Corrects in place what CopyIniSection brought over, so only keys that the object really
        // has are written back.
        for (const QString &key : savedPageObjectListKeys()) {
            if (saved.valueExists(n, key))
                saved.writeString(n, key, MapObjectNames(saved.readString(n, key, QString()), names));
        }
        for (const QString &key : savedPageTimelineKeys()) {
            if (saved.valueExists(n, key))
                saved.writeString(n, key, StripPageSuffixes(saved.readString(n, key, QString())));
        }
        // Link words are no object names and stay the same in both directions; only the object's
        // part of the section and file names changes. Link "2" of "T4S5" moves from "LT4S5_2" to
        // "LT4S_2", and its sounds likewise.
        const QStringList links = safeWords(project.readString(o, QStringLiteral("Linkstr"), QString()));
        if (saved.valueExists(n, QStringLiteral("Linkstr")))
            saved.writeString(n, QStringLiteral("Linkstr"), links.join(QLatin1Char(' ')));
        for (const QString &k : links) {
            const QString section = QStringLiteral("L") + n + QLatin1Char('_') + k;
            CopyIniSection(QStringLiteral("L") + o + QLatin1Char('_') + k, project, section, saved, false);
            for (const char *key : {"LinkKlikSkjul", "LinkKlikVis"}) {
                if (saved.valueExists(section, QLatin1String(key)))
                    saved.writeString(section, QLatin1String(key),
                                      MapObjectNames(saved.readString(section, QLatin1String(key), QString()), names));
            }
            for (const char *key : {"StartTimelineLinkKlik", "StopTimelineLinkKlik"}) {
                if (saved.valueExists(section, QLatin1String(key)))
                    saved.writeString(section, QLatin1String(key),
                                      StripPageSuffixes(saved.readString(section, QLatin1String(key), QString())));
            }
            for (const char *key : {"LinkKlikSkjul", "LinkKlikVis", "StartTimelineLinkKlik", "StopTimelineLinkKlik"})
                deleteWhenEmpty(saved, section, QLatin1String(key));
            deleteBelowKeptTargets(saved, section, QStringLiteral("LinkKlikSkiftTil"));
            save(soundPairs(QStringLiteral("L") + o + QLatin1Char('_') + k, QStringLiteral("L") + n + QLatin1Char('_') + k,
                            MediaEndings::Sounds()),
                 false);
        }
        // Has to follow the mapping, which can empty a list that held text before, as when no
        // timeline in it has an underscore.
        QStringList emptyKeys = savedPageObjectListKeys() + savedPageTimelineKeys();
        emptyKeys << QStringLiteral("Linkstr");
        for (const QString &key : emptyKeys)
            deleteWhenEmpty(saved, n, key);
        // Not caught by the step above: MapObjectNames leaves a word it does not know as it is, so
        // a "0" comes through the mapping unchanged.
        for (const QString &key : savedPageZeroKeys()) {
            if (saved.readString(n, key, QString()) == QLatin1String("0"))
                saved.deleteKey(n, key);
        }
    }

    save(pageVideoPairs(page), false);
    for (const QString &key : savedPagePageObjectKeys()) {
        if (project.valueExists(side, key))
            saved.writeString(QStringLiteral("Side"), key, MapObjectNames(project.readString(side, key, QString()), names));
    }
    CopyIniSection(QStringLiteral("Video") + p, project, QStringLiteral("Video"), saved, false);

    QStringList timelines;
    for (const QString &timeline : safeWords(project.readString(side, QStringLiteral("TimelineStr"), QString()))) {
        const QString s = DepotTimelineName(timeline);
        // The shortened name becomes a section name and part of sound file names, so it has to
        // pass as a path component. Only timelines that pass enter `timelines`, from which the
        // saved list is made.
        if (!isSafePathComponent(s)) {
            qWarning() << "Saved pages: a timeline without a page number is not saved:" << timeline;
            continue;
        }
        timelines << timeline;
        CopyIniSection(timeline, project, s, saved, false);
        // An event hangs on its timeline's name: event "3" of "Intro_5" moves from "Intro_5_3" to
        // "Intro_3", as do its sounds.
        for (const QString &e : safeWords(project.readString(timeline, QStringLiteral("Eventstr"), QString()))) {
            const QString section = s + QLatin1Char('_') + e;
            CopyIniSection(timeline + QLatin1Char('_') + e, project, section, saved, false);
            save(soundPairs(timeline + QLatin1Char('_') + e, section, MediaEndings::Sounds()), false);
            // `EType` decides what `TimelineInfo` holds: object names for showing and hiding,
            // timeline names for the two timeline types. For other types the copied text stays as
            // it is.
            const QString type = saved.readString(section, QStringLiteral("EType"), QString());
            const QString info = saved.readString(section, QStringLiteral("TimelineInfo"), QString());
            if (type == QLatin1String("etShow") || type == QLatin1String("etHide"))
                saved.writeString(section, QStringLiteral("TimelineInfo"), MapObjectNames(info, names));
            else if (type == QLatin1String("etTimeline") || type == QLatin1String("etStopTimeline"))
                saved.writeString(section, QStringLiteral("TimelineInfo"), StripPageSuffixes(info));
        }
    }
    for (const QString &key : savedPagePageTimelineKeys()) {
        if (project.valueExists(side, key))
            saved.writeString(QStringLiteral("Side"), key, StripPageSuffixes(project.readString(side, key, QString())));
    }
    // The loop above has already written this key from the project's full list. It is written
    // again from the timelines really copied, so that a refused one is not listed without its
    // section.
    if (project.valueExists(side, QStringLiteral("TimelineStr")))
        saved.writeString(QStringLiteral("Side"), QStringLiteral("TimelineStr"),
                          StripPageSuffixes(timelines.join(QLatin1Char(' '))));

    QStringList tokens;
    for (const QString &token : words(project.readString(side, QStringLiteral("PEvents"), QString()))) {
        // An event of an object that is not saved comes back empty and is left out; if none
        // remains, the key goes as well.
        const QString savedToken = SavedPointEventToken(token, names);
        if (!savedToken.isEmpty())
            tokens << savedToken;
    }
    if (tokens.isEmpty())
        saved.deleteKey(QStringLiteral("Side"), QStringLiteral("PEvents"));
    else
        saved.writeString(QStringLiteral("Side"), QStringLiteral("PEvents"), tokens.join(QLatin1Char(' ')));
    for (const QString &key : savedPagePageObjectKeys() + savedPagePageTimelineKeys())
        deleteWhenEmpty(saved, QStringLiteral("Side"), key);

    // Written last, and SavedPageNames lists a folder only when it holds this file, so a save
    // still under way does not show as a page.
    return ReportWrite(saved.updateFile());
}

} // namespace

// ---- Insert ------------------------------------------------------------------------------

namespace {

// Returns a name for an object whose plain name is taken. `taken` has to hold the names already
// given out in this run as well as those on the page, or two saved objects could get the same one.
QString freshObjectName(ObjectNameCounters &counters, const QString &depotName, const QStringList &taken, int page)
{
    // The letters in front of the first digit: "GI12S" gives "GI". Callers pass only names that
    // IsDepotObjectName accepted, so there is a digit to cut at.
    const QString prefix = depotName.left(depotName.indexOf(QRegularExpression(QStringLiteral("[0-9]"))));
    if (prefix == QLatin1String("B"))
        return counters.NextImageObjectName(taken, page);
    if (prefix == QLatin1String("GI"))
        return counters.NextGifObjectName(taken, page);
    if (prefix == QLatin1String("V"))
        return counters.NextVideoObjectName(taken, page);
    if (prefix == QLatin1String("F"))
        return counters.NextFlashObjectName(taken, page);
    if (prefix == QLatin1String("T"))
        return counters.NextTextFieldObjectName(taken, page);
    if (prefix == QLatin1String("Q"))
        return counters.NextShapeObjectName(taken, page);
    if (prefix == QLatin1String("K"))
        return counters.NextButtonObjectName(taken, page);
    // A kind without a counter of its own: the first free number.
    const QSet<QString> set(taken.cbegin(), taken.cend());
    // On page 7 a prefix "SB" is tried as "SB0S7", "SB1S7" and so on. The loop ends because
    // `taken` is finite.
    for (int k = 0;; ++k) {
        const QString candidate = prefix + QString::number(k) + QLatin1Char('S') + QString::number(page);
        if (!set.contains(candidate))
            return candidate;
    }
}

} // namespace

// The refusals come first, so a false result leaves the project unchanged. After that the new
// names of all objects and timelines are settled before anything is written, because lists, drop
// keys and events may refer to objects further on. A media file that cannot be copied is only
// logged and does not change the result.
bool InsertSavedPage(IniDocument &project, const QString &dataFolder, int page, const QString &depot,
                     const QString &name, ObjectNameCounters &counters)
{
    const std::optional<QString> folder = SavedPageFolder(depot, name);
    if (!folder)
        return false;
    const QString savedFile = *folder + name + QStringLiteral(".ini");
    if (!QFileInfo(savedFile).isFile())
        return false;
    // A saved page that cannot be read is not inserted as an empty one.
    IniDocument saved;
    if (const Status read = saved.load(savedFile); !read) {
        qWarning("Saved page not inserted: %s", qPrintable(read.details()));
        return false;
    }
    const QString side = sideSection(page);
    const QString p = QString::number(page);

    const QStringList pageObjects = words(project.readString(side, QStringLiteral("Objstr"), QString()));
    const QStringList pageTimelines = words(project.readString(side, QStringLiteral("TimelineStr"), QString()));
    // A page with objects or timelines of its own keeps them: the saved page joins them.
    const bool merging = !pageObjects.isEmpty() || !pageTimelines.isEmpty();

    // The saved objects and their names on the page: `<s><P>`, or a fresh name where that
    // is taken on the page or anywhere in the project.
    QStringList savedObjects;
    for (const QString &s : words(saved.readString(QStringLiteral("Side"), QStringLiteral("Objstr"), QString()))) {
        if (!IsDepotObjectName(s) || savedObjects.contains(s)) {
            qWarning() << "Saved pages: a saved object name that is not a depot name is skipped:" << s;
            continue;
        }
        savedObjects << s;
    }
    QHash<QString, QString> objectNames;
    QStringList taken = pageObjects;
    QStringList renamed;
    // Names that are free as they stand are reserved in a pass of their own, and fresh ones are
    // made afterwards. In a single pass a fresh name for "B1S" could be "B2S7", which the saved
    // "B2S" further down the list would get on page 7.
    for (const QString &s : savedObjects) {
        const QString plain = s + p;
        if (pageObjects.contains(plain) || project.sectionExists(plain))
            renamed << s;
        else
            taken << plain;
    }
    for (const QString &s : renamed) {
        QString fresh = freshObjectName(counters, s, taken, page);
        // The naming functions are given only `taken`, while a section of that name may exist
        // elsewhere in the project. A name refused for this reason joins `taken` before the next
        // try.
        while (project.sectionExists(fresh)) {
            taken << fresh;
            fresh = freshObjectName(counters, s, taken, page);
        }
        taken << fresh;
        objectNames.insert(s, fresh);
    }
    // `objectNames` holds only the renamed objects; for the others the plain form is worked out on
    // the spot. The timeline helpers below work in the same way.
    auto objectName = [&objectNames, &p](const QString &s) { return objectNames.value(s, s + p); };
    auto objectList = [&objectNames, page](const QString &list) { return AppendPageNumber(list, page, objectNames); };

    QStringList savedTimelines;
    for (const QString &t : safeWords(saved.readString(QStringLiteral("Side"), QStringLiteral("TimelineStr"), QString()))) {
        if (!savedTimelines.contains(t))
            savedTimelines << t;
    }
    QHash<QString, QString> timelineNames;
    QSet<QString> takenTimelines(pageTimelines.cbegin(), pageTimelines.cend());
    QStringList renamedTimelines;
    for (const QString &t : savedTimelines) {
        const QString plain = t + QLatin1Char('_') + p;
        if (takenTimelines.contains(plain) || project.sectionExists(plain))
            renamedTimelines << t;
        else
            takenTimelines.insert(plain);
    }
    for (const QString &t : renamedTimelines) {
        // Counts from 2 and puts the number before the page suffix: where "Intro_7" is taken,
        // "Intro2_7" is tried, then "Intro3_7". The name thus still ends in the page number that
        // DepotTimelineName cuts off on a later save.
        for (int k = 2;; ++k) {
            const QString candidate = t + QString::number(k) + QLatin1Char('_') + p;
            if (!takenTimelines.contains(candidate) && !project.sectionExists(candidate)) {
                takenTimelines.insert(candidate);
                timelineNames.insert(t, candidate);
                break;
            }
        }
    }
    auto timelineName = [&timelineNames, &p](const QString &t) {
        return timelineNames.value(t, t + QLatin1Char('_') + p);
    };
    auto timelineList = [&timelineNames, page](const QString &list) {
        return AppendPageSuffix(list, page, timelineNames);
    };

    FolderIndex depotFiles(*folder);
    FolderIndex projectFiles(dataFolder);
    auto bring = [&](const QList<MediaPair> &pairs, bool overwrite) {
        for (const MediaPair &pair : pairs)
            copyIndexedFile(depotFiles, pair.depot, projectFiles, pair.project, overwrite);
    };

    // The page's keys: lists of objects and timelines get the saved entries; other keys the
    // page holds stay when it has content of its own.
    const QString pageEvents = QStringLiteral("PEvents");
    for (const QString &key : saved.readSection(QStringLiteral("Side"))) {
        const QString value = saved.readString(QStringLiteral("Side"), key, QString());
        QString mapped;
        bool list = true;
        // `Objstr` and `TimelineStr` are built from the accepted names and not from the stored
        // text, so a skipped name is not listed. The test for `TimelineStr` has to come before the
        // general one, since savedPagePageTimelineKeys() holds that key too.
        if (key.compare(QLatin1String("Objstr"), Qt::CaseInsensitive) == 0)
            mapped = joinedWords(savedObjects, objectName);
        else if (key.compare(QLatin1String("TimelineStr"), Qt::CaseInsensitive) == 0)
            mapped = joinedWords(savedTimelines, timelineName);
        else if (savedPagePageObjectKeys().contains(key, Qt::CaseInsensitive))
            mapped = objectList(value);
        else if (savedPagePageTimelineKeys().contains(key, Qt::CaseInsensitive))
            mapped = timelineList(value);
        else if (key.compare(pageEvents, Qt::CaseInsensitive) == 0) {
            QStringList tokens;
            for (const QString &token : words(value)) {
                const QString t = InsertedPointEventToken(token, page, objectName);
                if (!t.isEmpty())
                    tokens << t;
            }
            mapped = tokens.join(QLatin1Char(' '));
        } else
            list = false;
        if (!list) {
            if (!merging || !project.valueExists(side, key))
                project.writeString(side, key, value);
            continue;
        }
        // The page's own entries stay in front: "B1S7" and the mapped "B2S7" give "B1S7 B2S7". The
        // trim removes the joining blank when either side is empty.
        if (merging) {
            const QString own = project.readString(side, key, QString());
            mapped = (own + QLatin1Char(' ') + mapped).trimmed();
        }
        project.writeString(side, key, mapped);
    }
    for (const QString &s : savedObjects) {
        const QString n = objectName(s);
        CopyIniSection(s, saved, n, project, false);
        // May overwrite even on a page with content of its own: the name was chosen only because
        // the project had no section for it, so a file lying there belonged to no object section.
        bring(objectMediaPairs(n, s), true);

        QStringList links;
        for (const QString &k : safeWords(saved.readString(s, QStringLiteral("Linkstr"), QString()))) {
            links << k;
            const QString from = QStringLiteral("L") + s + QLatin1Char('_') + k;
            const QString section = QStringLiteral("L") + n + QLatin1Char('_') + k;
            CopyIniSection(from, saved, section, project, false);
            for (const char *key : {"LinkKlikSkjul", "LinkKlikVis"})
                project.writeString(section, QLatin1String(key), objectList(saved.readString(from, QLatin1String(key), QString())));
            for (const char *key : {"StartTimelineLinkKlik", "StopTimelineLinkKlik"})
                project.writeString(section, QLatin1String(key),
                                    timelineList(saved.readString(from, QLatin1String(key), QString())));
            // The two loops above write these keys even when the saved link has none of them, so
            // the empty ones are taken out again.
            for (const char *key : {"LinkKlikSkjul", "LinkKlikVis", "StartTimelineLinkKlik", "StopTimelineLinkKlik"})
                deleteWhenEmpty(project, section, QLatin1String(key));
            deleteBelowKeptTargets(project, section, QStringLiteral("LinkKlikSkiftTil"));
            bring(soundPairs(QStringLiteral("L") + n + QLatin1Char('_') + k, from, MediaEndings::Sounds()), false);
        }
        if (project.valueExists(n, QStringLiteral("Linkstr")))
            project.writeString(n, QStringLiteral("Linkstr"), links.join(QLatin1Char(' ')));

        for (const QString &t : safeWords(saved.readString(s, QStringLiteral("DDTargets"), QString()))) {
            const QString nt = objectName(t);
            for (const char *key : {"_Skjul", "_Vis"})
                project.writeString(n, nt + QLatin1String(key), objectList(saved.readString(s, t + QLatin1String(key), QString())));
            for (const char *key : {"_StartTimeline", "_StopTimeline"})
                project.writeString(n, nt + QLatin1String(key),
                                    timelineList(saved.readString(s, t + QLatin1String(key), QString())));
            for (const char *key : {"_Skjul", "_Vis", "_StartTimeline", "_StopTimeline"})
                deleteWhenEmpty(project, n, nt + QLatin1String(key));
            const int pageChange = saved.readInteger(s, t + QStringLiteral("_Sideskift"), 1000000);
            if (pageChange != 1000000 && pageChange >= kFirstKeptPageTarget)
                project.writeInteger(n, nt + QStringLiteral("_Sideskift"), pageChange);
            if (saved.readBool(s, t + QStringLiteral("_Afslut"), false))
                project.writeBool(n, nt + QStringLiteral("_Afslut"), true);
            const QString video = saved.readString(s, t + QStringLiteral("_StartVideo"), QStringLiteral("0"));
            if (video != QLatin1String("0"))
                project.writeString(n, nt + QStringLiteral("_StartVideo"), video);
            bring(soundPairs(n + QStringLiteral("_DD_") + nt, s + QStringLiteral("_DD_") + t, MediaEndings::DropSounds()),
                  false);
            // The copied section still holds the drop keys in their depot form; with "T3S" now
            // "T3S7", "T3S_Vis" goes and "T3S7_Vis" stays.
            if (nt != t) {
                for (const QString &word : dropKeyWords())
                    project.deleteKey(n, t + word);
            }
        }

        // SavePageToDepot has dropped these already. The test is repeated because
        // TakeSavedPageFile copies a page's files as they are, without looking at its keys.
        for (const QString &key : savedPageSkipKeys())
            deleteBelowKeptTargets(project, n, key);
        // The lists still hold depot names here, straight from CopyIniSection. They must be mapped
        // exactly once: a second pass would add the page number again and turn "B1S7" into
        // "B1S77".
        for (const QString &key : savedPageObjectListKeys()) {
            if (project.valueExists(n, key))
                project.writeString(n, key, objectList(project.readString(n, key, QString())));
            deleteWhenEmpty(project, n, key);
        }
        for (const QString &key : savedPageTimelineKeys()) {
            if (project.valueExists(n, key))
                project.writeString(n, key, timelineList(project.readString(n, key, QString())));
            deleteWhenEmpty(project, n, key);
        }
    }

    // The page's own files: a new page takes the saved page's, a page with content of its
    // own keeps its sounds, pictures and videos.
    bring(pageSoundPairs(page), !merging);
    // Read from the project after the page's keys were written above, so that a new page already
    // has the saved `ScRows`. A depot file "11RS.wav" becomes "lyd/117RS.wav" on page 7.
    const int rows = project.readInteger(side, QStringLiteral("ScRows"), 0);
    for (const auto &row : rowSoundFiles(depotFiles, QString(), QString(), rows))
        bring({{QStringLiteral("lyd/") + QString::number(row.first) + p + QStringLiteral("RS") + fileEnding(row.second),
                row.second}},
              !merging);
    bring(pageVideoPairs(page), !merging);
    bring(backImagePairs(QStringLiteral("backImage") + p), !merging);

    // Settled key by key: a page with content of its own keeps the video settings it has and gets
    // only those it lacks.
    for (const QString &key : saved.readSection(QStringLiteral("Video"))) {
        const QString video = QStringLiteral("Video") + p;
        if (!merging || !project.valueExists(video, key))
            project.writeString(video, key, saved.readString(QStringLiteral("Video"), key, QString()));
    }

    for (const QString &t : savedTimelines) {
        const QString tn = timelineName(t);
        CopyIniSection(t, saved, tn, project, false);
        for (const QString &e : safeWords(saved.readString(t, QStringLiteral("Eventstr"), QString()))) {
            // On page 7 the depot section "Intro_3" becomes "Intro_7_3". The new section starts
            // with the final timeline name, so a renamed timeline takes its events along.
            const QString from = t + QLatin1Char('_') + e;
            const QString section = tn + QLatin1Char('_') + e;
            CopyIniSection(from, saved, section, project, false);
            bring(soundPairs(section, from, MediaEndings::Sounds()), false);
            const QString type = saved.readString(from, QStringLiteral("EType"), QString());
            const QString info = saved.readString(from, QStringLiteral("TimelineInfo"), QString());
            if (type == QLatin1String("etShow") || type == QLatin1String("etHide"))
                project.writeString(section, QStringLiteral("TimelineInfo"), objectList(info));
            else if (type == QLatin1String("etTimeline") || type == QLatin1String("etStopTimeline"))
                project.writeString(section, QStringLiteral("TimelineInfo"), timelineList(info));
        }
    }

    // The loop over the page's keys writes a list even when no name is left in it; those empty
    // keys go here. `Objstr` and `TimelineStr` are not among them.
    for (const char *key : {"SkanObjstr", "TextTarget", "SideVisVisObjekt", "SideVisSkjulObjekt", "OnScoreVis",
                            "OnScoreSkjul", "StopTimelineSideVis", "StartTimelineSideVis", "StartTimelineOnScore",
                            "StopTimelineOnScore", "PEvents"})
        deleteWhenEmpty(project, side, QLatin1String(key));
    return true;
}

// ---- The window's reads ------------------------------------------------------------------

QStringList SavedPageNames(const QString &depot)
{
    QStringList names;
    const QStringList entries = QDir(depot).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        // The INI file has to bear the folder's name. This also hides the folder that
        // SavePageToDepot sets aside: "X.replaced" still holds "X.ini" and not "X.replaced.ini".
        if (QFileInfo(depot + entry + QLatin1Char('/') + entry + QStringLiteral(".ini")).isFile())
            names << entry;
    }
    return names;
}

SavedPageInfo ReadSavedPageInfo(const QString &depot, const QString &name)
{
    SavedPageInfo info;
    const std::optional<QString> folder = SavedPageFolder(depot, name);
    if (!folder)
        return info;
    const IniDocument saved(*folder + name + QStringLiteral(".ini"));
    // `TotalScreen` decides where the size stands: in `ScreenRes` when it is true or absent,
    // otherwise in the window size under `Projekt`. A missing number counts as 800 or 600.
    if (saved.readBool(QStringLiteral("Projekt"), QStringLiteral("TotalScreen"), true)) {
        info.width = saved.readInteger(QStringLiteral("ScreenRes"), QStringLiteral("Width"), 800);
        info.height = saved.readInteger(QStringLiteral("ScreenRes"), QStringLiteral("Height"), 600);
    } else {
        info.width = saved.readInteger(QStringLiteral("Projekt"), QStringLiteral("MainformWidth"), 800);
        info.height = saved.readInteger(QStringLiteral("Projekt"), QStringLiteral("MainformHeight"), 600);
    }
    info.source = saved.readString(QStringLiteral("Project"), QStringLiteral("Name"), QString());
    return info;
}

std::optional<QString> TakeSavedPageFile(const QString &iniFile, const QString &depot)
{
    const QFileInfo file(iniFile);
    QString name = file.fileName();
    if (!name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        return std::nullopt;
    // Takes off the four characters of ".ini". The page is named after its INI file and not after
    // the folder it came from, because the depot finds a page as "<name>/<name>.ini".
    name.chop(4);
    const std::optional<QString> target = SavedPageFolder(depot, name);
    if (!target)
        return std::nullopt;
    const QString source = QDir::cleanPath(file.absolutePath());
    // When the chosen file already lies in its depot folder, source and target are the same. The
    // loop below removes each target before copying and would delete the page's own files, so the
    // name is returned at once.
    if (source.compare(QDir::cleanPath(QFileInfo(*target).absoluteFilePath()), Qt::CaseInsensitive) == 0)
        return name;
    // The depot is flat: only the folder's files are taken, never what lies below it.
    const QFileInfoList files = QDir(source).entryInfoList(QDir::Files, QDir::Name);
    QDir().mkpath(*target);
    // There may be no progress window; the pointer is therefore tested before each use, and the
    // copy then runs without a way to cancel it.
    std::unique_ptr<ShellProgress> progress = createShellProgress();
    if (progress)
        progress->start(int(files.size()));
    int done = 0;
    bool cancelled = false;
    for (const QFileInfo &entry : files) {
        if (progress) {
            progress->advance(entry.fileName(), done);
            if (progress->cancelled()) {
                cancelled = true;
                break;
            }
        }
        const QString to = *target + entry.fileName();
        if (!isInsideFolder(to, depot))
            continue;
        // The copy refuses an entry that exists, so a file of that name from an earlier page has
        // to go first.
        QFile::remove(to);
        if (!copySavedPageFileToNew(entry.absoluteFilePath(), to))
            qWarning() << "Saved pages: could not copy" << entry.absoluteFilePath();
        ++done;
    }
    if (progress)
        progress->finish();
    if (cancelled)
        return std::nullopt;
    return name;
}

// Tries the file names that the listed pages and their objects can have against the folder and
// collects those found, as spelt on disk and without their sub-folder. A name can occur more than
// once, as doubles are not taken out here.
QStringList ProjectFileInventory(const IniDocument &project, const QString &dataFolder, const QList<int> &pages)
{
    FolderIndex files(dataFolder);
    QStringList found;
    auto look = [&](const QString &relative) {
        const QString path = files.find(relative);
        if (!path.isEmpty())
            found << QFileInfo(path).fileName();
    };
    // Only the project side of a pair is looked at, which is why some calls below pass an empty
    // depot name.
    auto lookAll = [&](const QList<MediaPair> &pairs) {
        for (const MediaPair &pair : pairs)
            look(pair.project);
    };
    for (const char *fixed : {"billeder/pack.ico", "billeder/T_icon.jpg", "tekster/sn.qtt", "tekster/st.qtt"})
        look(QLatin1String(fixed));
    for (int page : pages) {
        const QString side = sideSection(page);
        const QString p = QString::number(page);
        lookAll(pageVideoPairs(page));
        lookAll(pageSoundPairs(page));
        lookAll(backImagePairs(QStringLiteral("backImage") + p));
        for (const QString &t : safeWords(project.readString(side, QStringLiteral("TimelineStr"), QString())))
            for (const QString &e : safeWords(project.readString(t, QStringLiteral("Eventstr"), QString())))
                lookAll(soundPairs(t + QLatin1Char('_') + e, QString(), MediaEndings::Sounds()));
        const int rows = project.readInteger(side, QStringLiteral("ScRows"), 0);
        const auto rowSounds = rowSoundFiles(files, QStringLiteral("lyd"), p, rows);
        for (const QString &o : safeWords(project.readString(side, QStringLiteral("Objstr"), QString()))) {
            lookAll(objectMediaPairs(o, QString()));
            for (const QString &k : safeWords(project.readString(o, QStringLiteral("Linkstr"), QString())))
                lookAll(soundPairs(QStringLiteral("L") + o + QLatin1Char('_') + k, QString(), MediaEndings::Sounds()));
            for (const auto &row : rowSounds)
                found << row.second;
            for (const QString &t : safeWords(project.readString(o, QStringLiteral("DDTargets"), QString())))
                lookAll(soundPairs(o + QStringLiteral("_DD_") + t, QString(), MediaEndings::DropSounds()));
        }
    }
    look(QStringLiteral("billeder/StandardbackImage.bmp"));
    look(QStringLiteral("billeder/StandardbackImage.png"));
    return found;
}

} // namespace quorelle::core
