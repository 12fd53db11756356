#include "core/play/link_ranges.h"

#include "core/files/path_resolver.h"
#include "core/files/shell_files.h"
#include "core/files/write_report.h"
#include "core/play/event_sounds.h"
#include "core/project/ini_document.h"
#include "core/project/ini_section_copy.h"
#include "core/project/media_listing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace quorelle::core {

namespace {

/// A plain decimal number: digits only, so "+3", " 3" and "3 " are no numbers here.
std::optional<int> plainNumber(const QString &text)
{
    if (text.isEmpty() || !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<LinkRange> ParseLinkEntry(const QString &entry)
{
    const qsizetype bar = entry.indexOf(QLatin1Char('_'));
    if (bar < 0 || bar != entry.lastIndexOf(QLatin1Char('_')))
        return std::nullopt;
    const std::optional<int> start = plainNumber(entry.left(bar));
    const std::optional<int> length = plainNumber(entry.mid(bar + 1));
    if (!start || !length || *length < 1)
        return std::nullopt;
    return LinkRange{*start, *length};
}

QString LinkEntry(int start, int length)
{
    return QString::number(start) + QLatin1Char('_') + QString::number(length);
}

QString LinkSectionName(const QString &field, const QString &entry)
{
    return QLatin1Char('L') + field + QLatin1Char('_') + entry;
}

QStringList ParseLinkstr(const QString &stored, int textLength, const QString &field)
{
    QStringList kept;
    QList<LinkRange> ranges;
    for (const QString &entry : stored.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const std::optional<LinkRange> range = ParseLinkEntry(entry);
        const char *fault = nullptr;
        if (!range)
            fault = "is no range";
        else if (range->start > textLength - range->length)
            fault = "runs past the end of the text";
        else if (std::any_of(ranges.cbegin(), ranges.cend(), [&](const LinkRange &other) {
                     return range->start < other.end() && other.start < range->end();
                 }))
            fault = "overlaps an earlier link";
        if (fault) {
            // The file may have been edited by hand or by an older program: the rest of the
            // field's links are still usable.
            qWarning("Link \"%s\" of %s skipped: it %s", qUtf8Printable(entry), qUtf8Printable(field), fault);
            continue;
        }
        kept.append(entry);
        ranges.append(*range);
    }
    return kept;
}

void StoreTextFieldLinks(IniDocument &project, const QString &field, const QStringList &entries)
{
    const QString joined = entries.join(QLatin1Char(' ')).trimmed();
    if (joined.isEmpty())
        project.deleteKey(field, QStringLiteral("Linkstr"));
    else
        project.writeString(field, QStringLiteral("Linkstr"), joined);
    ReportWrite(project.updateFile());
}

QStringList LoadTextFieldLinkList(TextFieldLinkList &list, const IniDocument &project, const QString &field,
                                  int textLength)
{
    list.field = field;
    list.entries = ParseLinkstr(project.readString(field, QStringLiteral("Linkstr"), QString()), textLength, field);
    return list.entries;
}

QString FindLinkAtPosition(const QStringList &entries, int position)
{
    for (const QString &entry : entries) {
        const std::optional<LinkRange> range = ParseLinkEntry(entry);
        if (range && range->start <= position && position <= range->end())
            return entry;
    }
    return QString();
}

ShiftedLinks ShiftLinkRanges(const QStringList &entries, const LinkEditSnapshot &edit, int newLength)
{
    ShiftedLinks result;
    if (newLength == edit.length) {
        result.entries = entries;
        return result;
    }
    const int a = edit.a;
    const int b = edit.b;
    // The characters now standing where the replaced range was.
    const int ins = newLength - edit.length + (b - a);
    struct Move
    {
        LinkRename rename;
        int start;
    };
    QList<Move> right;
    QList<Move> left;
    for (const QString &entry : entries) {
        const std::optional<LinkRange> range = ParseLinkEntry(entry);
        const int S = range ? range->start : 0;
        const int E = range ? range->end() : 0;
        // A range that ends before the replaced range's end is left as it is: it lies before
        // the change, or the change runs over its end.
        if (!range || E < b) {
            const bool covered = range && a < b && a <= S && E <= b;
            if (!covered) {
                result.entries.append(entry);
                continue;
            }
        }
        // The walk over k = a..b counts i for k <= S and j for S < k <= E, each from -1 and
        // read as 0 below it; these are its closed forms.
        const int i = S >= b ? b - a : (S >= a ? S - a : 0);
        const int j = S < a ? b - a : (S < b ? b - S - 1 : 0);
        int start = S < a ? S - i : S + ins - i;
        int length = S < a && b <= E ? range->length + ins - j : range->length - j;
        // Every character of the range was replaced: the counting would leave a one-character
        // link on whatever now stands there.
        if (a < b && a <= S && E <= b)
            length = 0;
        if (length < 1) {
            result.changed = true;
            continue;
        }
        const QString now = LinkEntry(start, length);
        result.entries.append(now);
        if (now == entry)
            continue;
        result.changed = true;
        (start > S ? right : left).append({{entry, now}, S});
    }
    // Ranges moved right are renamed from the last in the text, those moved left from the
    // first, so that no section is moved onto one whose own move is still to come.
    const auto byStart = [](const Move &x, const Move &y) { return x.start < y.start; };
    std::sort(left.begin(), left.end(), byStart);
    std::sort(right.begin(), right.end(), byStart);
    for (const Move &m : left)
        result.renamed.append(m.rename);
    for (auto m = right.crbegin(); m != right.crend(); ++m)
        result.renamed.append(m->rename);
    return result;
}

void MoveObjectSectionAndSounds(IniDocument &project, const QString &dataFolder, const QString &oldSection,
                                const QString &newSection)
{
    MoveObjectSectionsAndSounds(project, dataFolder, {{oldSection, newSection}});
}

bool MoveObjectSections(IniDocument &project, const QList<SectionRename> &renames)
{
    bool sectionMoved = false;
    for (const SectionRename &rename : renames) {
        // The renames come in an order in which no name is taken while its own link still
        // has to move, so a section already under the new name is a dropped link's
        // leftover: it goes, or its keys would mix with the moved link's.
        if (rename.to.compare(rename.from, Qt::CaseInsensitive) != 0 && project.sectionExists(rename.to)) {
            project.eraseSection(rename.to);
            sectionMoved = true;
        }
        if (!project.sectionExists(rename.from))
            continue;
        CopyIniSection(rename.from, project, rename.to, project, false);
        project.eraseSection(rename.from);
        sectionMoved = true;
    }
    return sectionMoved;
}

void MoveLinkSounds(const QString &dataFolder, const QList<SectionRename> &renames)
{
    // The folder is listed once; names compare without regard to case, as projects made on
    // Windows need.
    const QString lyd = resolvePath(dataFolder, QStringLiteral("lyd"));
    QHash<QString, QString> onDisk;
    const QStringList files = QDir(lyd).entryList(QDir::Files);
    for (const QString &file : files)
        onDisk.insert(file.toLower(), file);
    if (onDisk.isEmpty())
        return;
    EventSoundPlace place;
    place.dataFolder = dataFolder;
    const QString kind = QStringLiteral("LinkKlik");
    bool moved = false;
    for (const SectionRename &rename : renames) {
        const QString from = eventSoundStem(kind, rename.from, place);
        const QString to = eventSoundStem(kind, rename.to, place);
        if (from.isEmpty() || to.isEmpty() || from.compare(to, Qt::CaseInsensitive) == 0)
            continue;
        for (const char *ext : {".wav", ".mp3", ".wma"}) {
            // A dropped link's sound under the new name would keep the moved link's own from
            // taking its place (or sound in place of a moved link that has none).
            const QString left = onDisk.take((to + QLatin1String(ext)).toLower());
            if (!left.isEmpty()) {
                MakeFileWritable(lyd + QLatin1Char('/') + left);
                moved |= QFile::remove(lyd + QLatin1Char('/') + left);
            }
            const QString name = onDisk.value((from + QLatin1String(ext)).toLower());
            if (name.isEmpty())
                continue;
            const QString file = lyd + QLatin1Char('/') + name;
            MakeFileWritable(file);
            moved |= QFile::rename(file, lyd + QLatin1Char('/') + to + QLatin1String(ext));
        }
    }
    if (moved)
        forgetMediaListing();
}

void MoveLinkSoundsAfterWrite(const IniDocument &project, const QString &dataFolder, const QList<SectionRename> &renames)
{
    // The sounds follow the project file: while its write is pending (a full or pulled drive)
    // the file on the disk still names the old sections, and so do the sounds.
    AfterWritten(project.filePath(), dataFolder,
                 [renames](const QString &folder) { MoveLinkSounds(folder, renames); });
}

void MoveObjectSectionsAndSounds(IniDocument &project, const QString &dataFolder, const QList<SectionRename> &renames)
{
    if (MoveObjectSections(project, renames))
        ReportWrite(project.updateFile());
    MoveLinkSoundsAfterWrite(project, dataFolder, renames);
}

QList<SectionRename> LinkSectionRenames(const QString &field, const QList<LinkRename> &renamed)
{
    QList<SectionRename> sections;
    sections.reserve(renamed.size());
    for (const LinkRename &rename : renamed)
        sections.append({LinkSectionName(field, rename.from), LinkSectionName(field, rename.to)});
    return sections;
}

} // namespace quorelle::core

namespace quorelle::core {

bool LinkOverlapsRange(const LinkRange &link, int start, int length)
{
    const qint64 s = link.start, l = link.length, b = start, n = length;
    const bool linkInside = s >= b && b + n >= s + l;
    const bool startInLink = b >= s && s + l >= b;
    const bool endInLink = b + n >= s && s + l >= b + n;
    return linkInside || startInLink || endInLink;
}

QStringList LinksOverlappingRange(const QStringList &entries, int start, int length)
{
    QStringList found;
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const std::optional<LinkRange> link = ParseLinkEntry(entries.at(i));
        if (link && LinkOverlapsRange(*link, start, length))
            found.append(entries.at(i));
    }
    return found;
}

LinkMergePlan PlanLinkMerge(const QStringList &entries, int start, int length)
{
    LinkMergePlan plan;
    plan.widened = LinkRange{start, length};
    const QStringList overlapping = LinksOverlappingRange(entries, start, length);
    plan.overlapping = int(overlapping.size());
    // Counted before anything moves: with two links in the selection the author is told
    // and the list and the sections stay as they were.
    if (plan.overlapping != 1)
        return plan;
    plan.merged = overlapping.first();
    const LinkRange old = *ParseLinkEntry(plan.merged);
    const int from = std::min(start, old.start);
    const int to = std::max(start + length, old.end());
    plan.widened = LinkRange{from, to - from};
    return plan;
}

} // namespace quorelle::core
