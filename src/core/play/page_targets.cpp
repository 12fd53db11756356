/*
 * Works out where a page turn, a jump back or a random draw leads, and leaves the showing to the
 * caller. Lines of the page list count from 0 and the last one is the closing page, so ordinary
 * steps stop one line short of it. The visit history runs oldest first. A jump back spans two
 * calls: `StartJumpBack` sets a flag in the settings, and `RecordVisitedPage` uses it up when the
 * next page is recorded.
 */
#include "core/play/page_targets.h"

#include "core/base/random_source.h"
#include "core/files/path_resolver.h"
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "core/project/settings_store.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace quorelle::core {

namespace {

const QString kQtb = QStringLiteral("QTB");
const QString kGoBackPage = QStringLiteral("GoBackPage");

int lineCount(const PageListFiles &lists)
{
    return int(lists.numbers.size());
}

// The index is set even when the line's number cannot be read; `page` is then empty and the caller
// decides what that means.
PageStep stepTo(const PageListFiles &lists, int line, bool endPanel)
{
    PageStep step;
    step.pageIndex = line;
    step.page = lists.numberAt(line);
    step.endPanel = endPanel;
    return step;
}

} // namespace

QString VisitEntry(int page, const QString &projectFile)
{
    return QString::number(page) + QLatin1Char('#') + projectFile;
}

int HistoryEntryPage(const QString &entry, int currentPage)
{
    bool ok = false;
    const int page = entry.section(QLatin1Char('#'), 0, 0).trimmed().toInt(&ok);
    return ok ? page : currentPage;
}

QString HistoryEntryProject(const QString &entry)
{
    if (!entry.contains(QLatin1Char('#')))
        return QString();
    return entry.section(QLatin1Char('#'), 1, 1);
}

std::optional<VisitedTarget> StartJumpBack(const QStringList &history, SettingsStore &settings)
{
    if (history.size() < 2)
        return std::nullopt;
    // The last entry is the page being left, so the one before it is the way back.
    const QString &entry = history.at(history.size() - 2);
    // An entry that names no page has nowhere to lead back to.
    const int page = HistoryEntryPage(entry, -1);
    if (page < 0)
        return std::nullopt;
    // The next page shown must know it came back, so the page left is dropped from the history.
    if (!settings.writeBool(kQtb, kGoBackPage, true)) {
        // Without the flag the jump would be recorded as a new visit, so it is given up and no
        // trace of the key is left behind.
        settings.deleteKey(kQtb, kGoBackPage);
        return std::nullopt;
    }
    return VisitedTarget{page, HistoryEntryProject(entry)};
}

void RecordVisitedPage(QStringList &history, int page, const QString &projectFile, SettingsStore &settings, int limit)
{
    // After a jump back from 3 in the history 1, 2, 3, dropping 3 leaves 2 last, which is the page
    // now shown, so nothing is appended.
    if (settings.readBool(kQtb, kGoBackPage, false)) {
        if (history.size() > 1)
            history.removeLast();
    } else {
        const QString entry = VisitEntry(page, projectFile);
        // Only a repeat in a row is skipped; a page visited again later gets a new entry.
        if (history.isEmpty() || history.last() != entry)
            history.append(entry);
        // A limit of 0 or less lets the history grow freely; otherwise the oldest entries go
        // first.
        if (limit > 0 && history.size() > limit)
            history.erase(history.begin(), history.begin() + (history.size() - limit));
    }
    // The flag holds for one recorded page; left in place, it would drop entries on ordinary turns
    // too.
    if (settings.valueExists(kQtb, kGoBackPage))
        settings.deleteKey(kQtb, kGoBackPage);
}

PageStep ForwardStep(const PageListFiles &lists, int pageIndex)
{
    const int next = pageIndex + 1;
    if (next > lineCount(lists) - 2)
        return EndStep(lists);
    return stepTo(lists, next, false);
}

std::optional<PageStep> BackStep(const PageListFiles &lists, int pageIndex)
{
    if (pageIndex <= 0)
        return std::nullopt;
    return stepTo(lists, std::min(pageIndex, lineCount(lists)) - 1, false);
}

PageStep EndStep(const PageListFiles &lists)
{
    return stepTo(lists, std::max(0, lineCount(lists) - 1), true);
}

NextPageTurn NextPage(const PageListFiles &lists, int pageIndex, bool autoTerminate, bool replay)
{
    NextPageTurn turn;
    if (pageIndex + 1 <= lineCount(lists) - 2) {
        // Past the last ordinary page, ending the play takes precedence over replay.
        turn.step = stepTo(lists, pageIndex + 1, false);
    } else if (autoTerminate) {
        turn.terminate = true;
        turn.step.pageIndex = pageIndex;
    } else if (replay) {
        turn.step = stepTo(lists, 0, false);
    } else {
        turn.step = EndStep(lists);
    }
    return turn;
}

std::optional<AfterVisitedTarget> AfterLastVisited(const PageListFiles &lists, const QStringList &history,
                                                   int currentPage)
{
    if (history.size() < 2)
        return std::nullopt;
    AfterVisitedTarget target;
    target.visited = HistoryEntryPage(history.at(history.size() - 2), currentPage);
    const int lastOrdinary = lineCount(lists) - 2;
    for (int i = 0; i < lineCount(lists); ++i) {
        if (lists.numberAt(i) != target.visited)
            continue;
        if (i < lastOrdinary)
            target.page = lists.numberAt(i + 1);
        else
            target.endPage = true;
        break;
    }
    return target;
}

QList<RandomPageChoice> RandomPageChoices(const IniDocument &project, const PageListFiles &lists)
{
    // Names and numbers may differ in length, so the shorter bound keeps both lookups inside their
    // lists.
    const int ordinary = std::min(lineCount(lists) - 1, int(lists.names.size()));
    QList<RandomPageChoice> choices;
    choices.reserve(std::max(ordinary, 0));
    for (int i = 0; i < ordinary; ++i) {
        RandomPageChoice choice{lists.names.at(i), lists.numberAt(i), false};
        // A line without a readable number has no section to ask; it is still listed, but not as
        // taking part.
        if (choice.page)
            choice.taking = project.readBool(QStringLiteral("Side") + QString::number(*choice.page),
                                             QStringLiteral("InRandomList"), false);
        choices << choice;
    }
    return choices;
}

QStringList RandomPageNames(const IniDocument &project, const PageListFiles &lists)
{
    QStringList names;
    for (const RandomPageChoice &choice : RandomPageChoices(project, lists)) {
        if (choice.taking)
            names << choice.name;
    }
    return names;
}

std::optional<int> DrawRandomPage(const PageListFiles &lists, const QStringList &names, int avoidPage,
                                  int &previousIndex)
{
    // The page each entry leads to: the last line of that name wins; the closing page is
    // never drawn.
    const int ordinary = std::min(lineCount(lists), int(lists.names.size())) - 1;
    // Kept parallel to `names`, with an empty place for a name that leads nowhere, so an index
    // here means the same entry as `previousIndex`.
    QList<std::optional<int>> pages;
    pages.reserve(names.size());
    for (const QString &name : names) {
        std::optional<int> page;
        for (int i = 0; i < ordinary; ++i) {
            if (lists.names.at(i) == name) {
                if (const std::optional<int> number = lists.numberAt(i))
                    page = number;
            }
        }
        pages << page;
    }

    QList<int> taking;
    for (int r = 0; r < pages.size(); ++r) {
        if (pages.at(r))
            taking << r;
    }
    if (taking.isEmpty())
        return std::nullopt;
    const int first = *pages.at(taking.first());
    // Different entries can lead to one page; barring the previous entry would then change
    // nothing, so it is left out and `previousIndex` stays as it was.
    const bool onePage =
        std::all_of(taking.begin(), taking.end(), [&](int r) { return *pages.at(r) == first; });
    if (onePage) {
        if (first == avoidPage)
            return std::nullopt;
        return first;
    }

    // Repeated draws reject the previous entry and a page to avoid; rather than draw until
    // luck ends it, one draw is made among the entries such a run can end on.
    QList<int> open;
    // For pages 4, 7, 9 with page 4 to avoid and entry 1 drawn last, only entry 2 is open and page
    // 9 comes out.
    for (int r : taking) {
        if (*pages.at(r) != avoidPage && r != previousIndex)
            open << r;
    }
    if (open.isEmpty()) {
        // Only the previous entry leads away from the page to avoid: the rule against the
        // same entry twice gives way, or the draws would never end.
        for (int r : taking) {
            // At least two different pages take part here, so one of them differs from `avoidPage`
            // and the draw below has something to choose from.
            if (*pages.at(r) != avoidPage)
                open << r;
        }
    }
    const int r = open.at(RandomSource::bounded(int(open.size())));
    previousIndex = r;
    return *pages.at(r);
}

QString ResolveLinkedProject(const QString &projectFolder, const QString &remoteProject)
{
    QString stored = remoteProject;
    // Must precede the joining, since a backslash separates folders only on Windows. A full path
    // then stays as it is; a relative one starts at the project's folder.
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString full = QDir::cleanPath(QDir(projectFolder).absoluteFilePath(stored));
    // Cuts a dot and three letters, so "quiz.qtp" becomes "quiz" and either extension can be
    // tried. With both files present the ".qtb" one wins, whichever was stored.
    const QString base = full.left(full.size() - 4);
    for (const char *extension : {".qtb", ".qtp"}) {
        const QString candidate = resolvePath(QString(), base + QLatin1String(extension));
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    // The last resort is the path with its own extension; an empty result means no such file
    // exists.
    const QString asIs = resolvePath(QString(), full);
    return QFileInfo(asIs).isFile() ? asIs : QString();
}

} // namespace quorelle::core
