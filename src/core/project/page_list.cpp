/*
 * Keeps a project's page order as two parallel line lists, names and numbers, and carries it
 * between memory and the files under tekster/. Reading checks that a file belongs to the project,
 * decodes it and splits it into lines; the editing functions change the lists in memory only, so a
 * caller has to write them afterwards. The lists may differ in length, so a name is taken by a
 * number's index only after a check against the size of the names. The closing page is known by
 * standing last, which is why editing loops stop one line short. Removing a page's data is a
 * separate step from removing its line.
 */
#include "core/project/page_list.h"
#include "core/project/timeline_store.h"

#include "core/base/numbers.h"
#include "core/files/folder_containment.h"
#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/files/regular_file.h"
#include "core/files/safe_names.h"
#include "core/files/save_file.h"
#include "core/files/shell_files.h"
#include "core/files/write_report.h"
#include "core/project/event_sound_names.h"
#include "core/project/ini_document.h"
#include "core/text/text_codec.h"
#include "core/text/translate.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace quorelle::core {

// Blanks around the digits are ignored, so " 12 " gives 12 and "12a" gives nothing. A sign is
// accepted here, unlike in IsPageNumberEntry(): "-3" gives -3.
std::optional<int> PageListFiles::numberAt(qsizetype index) const
{
    if (index < 0 || index >= numbers.size())
        return std::nullopt;
    bool ok = false;
    const int number = numbers.at(index).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

QString PageNamesFile(const QString &dataFolder)
{
    return resolvePath(dataFolder, QStringLiteral("tekster/sn.qtt"));
}

QString PageNumbersFile(const QString &dataFolder)
{
    return resolvePath(dataFolder, QStringLiteral("tekster/st.qtt"));
}

namespace {

std::optional<QStringList> readListLines(const QString &file, bool *tooLarge)
{
    const std::optional<QByteArray> bytes = readRegularFileUpTo(file, kMaxListFileBytes, tooLarge);
    if (!bytes)
        return std::nullopt;
    QString text = decodeText(*bytes);
    // CR LF is replaced before a lone CR, or each Windows line end would turn into two breaks and
    // add an empty line after every item.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Only one final break is dropped, the one that ends the last line. "a\r\nb\r\n" gives two
    // lines, while "a\n\n" gives "a" and an empty line, which keeps its place in the list.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

} // namespace

QStringList ReadTextLines(const QString &file)
{
    return readListLines(file, nullptr).value_or(QStringList());
}

bool IsPageNumberEntry(const QString &line)
{
    const QString number = line.trimmed();
    // Nine digits at most reach 999999999, which fits an int, so a caller may convert an accepted
    // line without checking for overflow.
    if (number.isEmpty() || number.size() > 9)
        return false;
    // The range test takes ASCII digits alone; signs and the digits of other scripts are refused.
    return std::all_of(number.begin(), number.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool IsProjectPageNumber(const IniDocument &project, int page)
{
    if (page < 1)
        return false;
    // With MaxSidetal 5, pages 1 to 5 pass on the first test, while page 7 needs a key 7 in Siden
    // or a section Side7.
    const QString number = QString::number(page);
    return page <= project.readInteger(QStringLiteral("Siden"), QStringLiteral("MaxSidetal"), 1) || page == ClosingPageNumber
           || project.valueExists(QStringLiteral("Siden"), number) || project.sectionExists(QStringLiteral("Side") + number);
}

// Both lists are walked by the index of the unfiltered input, so leaving out a number leaves out
// the name beside it and later names do not slip onto other pages. Numbers 1, x, 3 with names A,
// B, C give 1, 3 and A, C. Duplicate numbers are kept.
PageListFiles ProjectPageEntries(const PageListFiles &lists, const IniDocument &project, const QString &numbersFile)
{
    PageListFiles kept;
    kept.numbers.reserve(lists.numbers.size());
    kept.names.reserve(lists.names.size());
    for (qsizetype i = 0; i < lists.numbers.size(); ++i) {
        const QString &line = lists.numbers.at(i);
        const char *why = nullptr;
        // The form is tested first because the conversion in the second test relies on it.
        if (!IsPageNumberEntry(line))
            why = "is no page number";
        else if (!IsProjectPageNumber(project, line.trimmed().toInt()))
            why = "is no page of the project";
        if (why) {
            qWarning("%s, line %lld: \"%s\" %s; the line is left out", qUtf8Printable(numbersFile),
                     static_cast<long long>(i + 1), qUtf8Printable(line.left(80)), why);
            continue;
        }
        kept.numbers << line.trimmed();
        if (i < lists.names.size())
            kept.names << lists.names.at(i);
    }
    // Names beyond the numbers have no page to leave out; they stay as the list holds them.
    for (qsizetype i = lists.numbers.size(); i < lists.names.size(); ++i)
        kept.names << lists.names.at(i);
    return kept;
}

std::optional<PageListFiles> ReadPageListFiles(const QString &dataFolder)
{
    const QString namesFile = PageNamesFile(dataFolder);
    // A list linked out of the project is a file of the user's, read as none (logged).
    if (!IsProjectDataFile(dataFolder, namesFile))
        return std::nullopt;
    PageListFiles files;
    bool tooLarge = false;
    const std::optional<QStringList> names = readListLines(namesFile, &tooLarge);
    // A list too large to read is no list: the program goes on as without one; so is one that
    // could not be read, which is never taken for an empty list (it would be written back).
    if (!names || tooLarge)
        return std::nullopt;
    files.names = *names;
    // Only numbers the project never had are none: numbers that could not be read (the drive
    // pulled between the two files) would be completed and written as a list without them.
    const QString numbersFile = PageNumbersFile(dataFolder);
    if (IsProjectDataFile(dataFolder, numbersFile)) {
        const std::optional<QStringList> numbers = readListLines(numbersFile, nullptr);
        if (!numbers)
            return std::nullopt;
        files.numbers = *numbers;
    } else if (!IsNeverHadFile(numbersFile, dataFolder)) {
        return std::nullopt;
    }
    return files;
}

} // namespace quorelle::core

// ---- The editor's side ---------------------------------------------------------------------

namespace quorelle::core {

namespace {

QString sidePrefix()
{
    return TranslateText(QStringLiteral("Side"));
}

QString closingName()
{
    return TranslateText(QStringLiteral("Slut"));
}

// The last line gets its line end too; readListLines() takes exactly that one off again, so a list
// comes back with the same number of lines.
QByteArray linesBytes(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1String("\r\n");
    return encodeTextForWriting(text, TextEncoding::Windows1252);
}

Status writeListFile(const QString &dataFolder, const QString &name, const QByteArray &bytes)
{
    // An existing file keeps the letter case it has, so no second copy appears beside it.
    const QString file = resolvePath(dataFolder, QStringLiteral("tekster/") + name);
    // Never through a link out of the project onto a file of the user's.
    if (!IsProjectDataTarget(dataFolder, file))
        return ProjectDataWriteRefused(file);
    return SaveFile::writeFile(file, bytes);
}

} // namespace

PageListFiles InitialPageList()
{
    PageListFiles lists;
    lists.names = QStringList{sidePrefix() + QLatin1Char('1'), closingName()};
    lists.numbers = QStringList{QStringLiteral("1"), QString::number(ClosingPageNumber)};
    return lists;
}

std::optional<PageListFiles> ReadEditorPageLists(const QString &dataFolder, bool *namesCompleted)
{
    std::optional<PageListFiles> lists = ReadPageListFiles(dataFolder);
    // Cleared before the early return, so the caller's flag is set even when there is no list.
    if (namesCompleted)
        *namesCompleted = false;
    if (!lists)
        return lists;
    // A line of blanks alone becomes empty but is not removed, since that would shift the names
    // against the numbers. Stripping does not count as a completion and leaves the caller's flag
    // false.
    const auto stripNesting = [](QStringList &lines) {
        for (QString &line : lines) {
            qsizetype i = 0;
            while (i < line.size() && (line.at(i) == QLatin1Char('\t') || line.at(i) == QLatin1Char(' ')))
                ++i;
            line.remove(0, i);
        }
    };
    stripNesting(lists->names);
    stripNesting(lists->numbers);
    const bool completed = CompletePageNames(*lists);
    if (namesCompleted)
        *namesCompleted = completed;
    return lists;
}

// The added names come from the page numbers, not from the positions. Numbers 1, 5, 1000000 with a
// single name get "Side5" and "Slut" (translated) appended. Existing names are not touched, even
// empty ones.
bool CompletePageNames(PageListFiles &lists)
{
    if (lists.names.size() >= lists.numbers.size())
        return false;
    for (qsizetype i = lists.names.size(); i < lists.numbers.size(); ++i) {
        const QString number = lists.numbers.at(i).trimmed();
        lists.names << (number == QString::number(ClosingPageNumber) ? closingName() : sidePrefix() + number);
    }
    return true;
}

QString PageNameForList(const QString &name)
{
    QString clean = name;
    // The pair goes first so that it becomes one blank rather than two. Leading blanks are cut
    // only afterwards, which also removes a blank made from a break at the start: "\r\nIntro"
    // becomes "Intro".
    clean.replace(QLatin1String("\r\n"), QLatin1String(" "));
    clean.replace(QLatin1Char('\r'), QLatin1Char(' '));
    clean.replace(QLatin1Char('\n'), QLatin1Char(' '));
    qsizetype i = 0;
    while (i < clean.size() && (clean.at(i) == QLatin1Char('\t') || clean.at(i) == QLatin1Char(' ')))
        ++i;
    return clean.mid(i);
}

Status WritePageNamesFile(const QString &dataFolder, const QStringList &names)
{
    QStringList clean;
    clean.reserve(names.size());
    for (const QString &name : names)
        clean << PageNameForList(name);
    return writeListFile(dataFolder, QStringLiteral("sn.qtt"), linesBytes(clean));
}

// The numbers are written even when the names failed, so one blocked file does not hold back the
// other. When only one of them fails, its status is returned and `alsoFailed` stays as the caller
// set it.
Status WritePageListFiles(const QString &dataFolder, const PageListFiles &lists, Status *alsoFailed)
{
    const Status names = WritePageNamesFile(dataFolder, lists.names);
    const Status numbers = writeListFile(dataFolder, QStringLiteral("st.qtt"), linesBytes(lists.numbers));
    if (alsoFailed && !names.ok() && !numbers.ok())
        *alsoFailed = numbers;
    return names ? numbers : names;
}

// Values are compared, not text, so a line " 07" is found for page 7. The first match wins, the
// closing line is searched as well, and a line that is no number matches no page.
qsizetype IndexOfPageNumber(const PageListFiles &lists, int page)
{
    for (qsizetype i = 0; i < lists.numbers.size(); ++i) {
        if (lists.numberAt(i) == page)
            return i;
    }
    return -1;
}

QString GetPageCaption(const PageListFiles &lists, int page)
{
    const qsizetype index = IndexOfPageNumber(lists, page);
    // A page that is on the list but has no name beside it also gets the made-up caption.
    if (index >= 0 && index < lists.names.size())
        return lists.names.at(index);
    return sidePrefix() + QString::number(page);
}

// The length of the names decides which line is last; the numbers are neither read nor changed.
// Three names become "Side1", "Side2" and the old third one.
void RenumberPageNameLines(PageListFiles &lists)
{
    for (qsizetype i = 0; i + 1 < lists.names.size(); ++i)
        lists.names[i] = sidePrefix() + QString::number(i + 1);
}

// Trimmed text is compared, so "7" and " 7" are twins but "7" and "07" are not. Numbers 1, 2, 1,
// 1000000 become 2, 1, 1000000, and the name on the first line goes with its number.
bool RemoveDuplicatePageNumberLines(PageListFiles &lists)
{
    // The later of two lines with one number survives: walking from the end, a number seen
    // before marks its line to go. One pass, so lists of thousands of lines stay quick.
    const qsizetype count = lists.numbers.size();
    QList<bool> keep(count, true);
    QSet<QString> seen;
    seen.reserve(count);
    bool removed = false;
    for (qsizetype p = count - 1; p >= 0; --p) {
        const QString number = lists.numbers.at(p).trimmed();
        if (seen.contains(number)) {
            keep[p] = false;
            removed = true;
        } else {
            seen.insert(number);
        }
    }
    if (!removed)
        return false;
    QStringList numbers, names;
    numbers.reserve(count);
    names.reserve(lists.names.size());
    for (qsizetype p = 0; p < count; ++p) {
        if (!keep.at(p))
            continue;
        numbers << lists.numbers.at(p);
        if (p < lists.names.size())
            names << lists.names.at(p);
    }
    // Names beyond the last number have no number to be a twin of.
    for (qsizetype p = count; p < lists.names.size(); ++p)
        names << lists.names.at(p);
    lists.numbers = numbers;
    lists.names = names;
    return true;
}

std::optional<qsizetype> MovePageLine(PageListFiles &lists, qsizetype from, qsizetype onto)
{
    const qsizetype last = lists.numbers.size() - 1;
    // With an empty list `last` is -1, so this test refuses every `from` there too.
    if (from < 0 || from >= last)
        return std::nullopt;
    if (onto == from)
        return from;
    // The page dropped on is found again by its line after the moved one has gone.
    const qsizetype target = std::clamp<qsizetype>(onto, 0, last);
    // Taking out an earlier line moves the target up by one. In A, B, C, End, moving 0 onto 2
    // inserts at 1 and gives B, A, C, End; moving 2 onto 0 needs no correction and gives C, A, B,
    // End. Dropped past the end, the target is clamped to 3 and A lands at 2, before End.
    const qsizetype at = target > from ? target - 1 : target;
    const QString number = lists.numbers.takeAt(from);
    lists.numbers.insert(at, number);
    if (from < lists.names.size()) {
        const QString name = lists.names.takeAt(from);
        lists.names.insert(std::min(at, lists.names.size()), name);
    }
    return at;
}

PageTileLayout LayoutPageTiles(qsizetype count, int panelWidth)
{
    PageTileLayout layout;
    layout.places.reserve(count);
    int column = 3;
    int row = 3;
    for (qsizetype i = 0; i < count; ++i) {
        layout.places << QPoint(column + 5, row);
        layout.panelHeight = row + PageTileSize;
        // The test looks one tile ahead: the next tile fits only if the panel holds the current
        // column plus two tiles. At width 500 the columns 3 and 158 go on and 313 wraps (500 <
        // 623), so a row has three tiles at x 8, 163 and 318. A panel narrower than 313 gets one
        // tile a row. With no tiles the height stays 0.
        if (panelWidth < column + 2 * PageTileSize) {
            column = 3;
            row += PageTileSize;
        } else {
            column += PageTileSize;
        }
    }
    return layout;
}

QRect PageThumbPictureRect(QSize picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return QRect();
    const double ratio = double(picture.height()) / picture.width();
    int left = 0, top = 0, width = 0, height = 0;
    // Wider than high, the width is the long side and sets the scale: 300 x 200 becomes 150 x 100
    // at left 3, top 27, while 100 x 50 keeps its size at left 27, top 52. A square picture takes
    // the other branch.
    if (ratio < 1) {
        if (picture.width() < PageTileSize) {
            width = picture.width();
            height = roundHalfEven(width * ratio);
            left = (PageTileSize - width) / 2;
        } else {
            width = 150;
            height = roundHalfEven(150 * ratio);
            left = 3;
        }
        top = (PageTileSize - height) / 2;
    } else {
        if (picture.height() < PageTileSize) {
            height = picture.height();
            width = roundHalfEven(height / ratio);
            top = (PageTileSize - height) / 2;
        } else {
            height = 150;
            width = roundHalfEven(150 / ratio);
            top = 3;
        }
        left = (PageTileSize - width) / 2;
    }
    // A very flat or narrow picture can round to 0 on its short side; one pixel is kept so that
    // the rectangle is not empty.
    return QRect(left, top, std::max(width, 1), std::max(height, 1));
}

qsizetype InsertPageLine(PageListFiles &lists, qsizetype index, const QString &name, int number)
{
    // Nothing may follow the closing page, which is always the last line.
    const qsizetype last = std::max<qsizetype>(0, lists.numbers.size() - 1);
    const qsizetype at = std::clamp<qsizetype>(index, 0, last);
    lists.numbers.insert(at, QString::number(number));
    // When there are fewer names than the line needs, the name goes at their end, as a list takes
    // no insertion beyond its size.
    lists.names.insert(std::min(at, lists.names.size()), PageNameForList(name));
    return at;
}

bool RenamePageLine(PageListFiles &lists, int page, const QString &name)
{
    if (page == ClosingPageNumber)
        return false;
    bool renamed = false;
    // The last line is skipped whatever number it holds. The loop runs on after a match, so each
    // line above it with this number and a name is renamed.
    for (qsizetype i = 0; i + 1 < lists.numbers.size() && i < lists.names.size(); ++i) {
        if (lists.numberAt(i) != page)
            continue;
        lists.names[i] = PageNameForList(name);
        renamed = true;
    }
    return renamed;
}

bool DeletePageLine(PageListFiles &lists, int page)
{
    for (qsizetype i = 0; i + 1 < lists.numbers.size(); ++i) {
        if (lists.numberAt(i) != page)
            continue;
        lists.numbers.removeAt(i);
        if (i < lists.names.size())
            lists.names.removeAt(i);
        // Stops at the first match, so a second line with the same number stays.
        return true;
    }
    return false;
}

// The count goes up from the caller's variable, not from the stored key, so that variable must
// hold the project's highest number beforehand; a lower one would overwrite MaxSidetal and give
// numbers out twice. From 7, the variable, the key and the result all become 8. updateFile() is
// not called here.
int GiveOutPageNumber(IniDocument &project, int &maxPageNumber)
{
    maxPageNumber += 1;
    project.writeInteger(QStringLiteral("Siden"), QStringLiteral("MaxSidetal"), maxPageNumber);
    return maxPageNumber;
}

void DeletePageData(IniDocument &project, const QString &dataFolder, int page,
                    const std::function<void(const QString &)> &deleteObject)
{
    const QString n = QString::number(page);
    const QString pageSection = QStringLiteral("Side") + n;
    const auto words = [](const QString &text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); };
    // Most of the names tried below do not exist on disk, so a missing file is passed over
    // silently. A path that does not resolve inside the data folder is passed over as well.
    const auto removeDataFile = [&dataFolder](const QString &relative) {
        const std::optional<QString> path = resolveInsideFolder(dataFolder, relative);
        if (!path || !QFileInfo(*path).isFile())
            return;
        // Windows refuses to delete a read-only file, so the file is made writable first. A failed
        // removal is logged and the deletion of the page goes on.
        MakeFileWritable(*path);
        if (!QFile::remove(*path))
            qWarning("A file of a deleted page could not be removed: %s", qPrintable(*path));
    };

    // Taken as a copy before any object is deleted, so the loop below does not depend on what
    // `deleteObject` does to the document.
    const QStringList objects = words(project.readString(pageSection, QStringLiteral("Objstr"), QString()));

    for (const QString &timeline : PageTimelineNames(project, page)) {
        for (const QString &event : TimelineEventNames(project, timeline)) {
            const QString section = TimelineEventSection(timeline, event);
            project.eraseSection(section);
            const QString stem = eventSoundStem(QStringLiteral("Timeline"), section, {});
            // Without a stem the path would be just the extension inside lyd/, so such an event
            // loses its section only.
            if (stem.isEmpty())
                continue;
            for (const char *ext : {".wav", ".mp3", ".wma"})
                removeDataFile(QStringLiteral("lyd/") + stem + QLatin1String(ext));
        }
        project.eraseSection(timeline);
    }

    // Without a callback the objects are left alone, although the page section that lists them is
    // still erased below.
    if (deleteObject) {
        for (const QString &name : objects)
            deleteObject(name.trimmed());
    }

    // The page's own sound, its memory-game sounds and its background go with it; its points,
    // arrow, row and line sounds stay.
    EventSoundPlace place;
    place.page = page;
    for (const char *kind : {"SideVis", "MemoryDone", "MemoryRight", "MemoryWrong", "Background"}) {
        const QString stem = eventSoundStem(QLatin1String(kind), QString(), place);
        for (const char *ext : {".mp3", ".wma", ".wav"})
            removeDataFile(QStringLiteral("lyd/") + stem + QLatin1String(ext));
    }
    for (const char *ext : {"avi", "wmv", "mpg", "mov", "mp4", "webm", "mts", "ogv", "flv", "mpeg"})
        removeDataFile(QStringLiteral("billeder/video") + n + QLatin1Char('.') + QLatin1String(ext));
    // The page design writes its picture as either; an orphan would travel in every package.
    for (const char *ext : {".bmp", ".png"})
        removeDataFile(QStringLiteral("billeder/backImage") + n + QLatin1String(ext));
    removeDataFile(QStringLiteral("billeder/pgt/") + n + QStringLiteral(".jpg"));

    // The page's section goes after the timelines and objects, whose removal starts from the
    // page's entries in the document. The document is saved once, after the last change; files
    // already removed do not come back if that save fails. The page's line in the two lists is
    // left to DeletePageLine().
    project.eraseSection(pageSection);
    project.eraseSection(QStringLiteral("Video") + n);
    project.deleteKey(QStringLiteral("Siden"), n);
    ReportWrite(project.updateFile());
}

} // namespace quorelle::core
