/*
 * Maps project, user and log names to paths, and reads and writes the answers logged there. Names
 * pass safeChildPath on their way into a path, and a refused one gives an empty optional or a
 * failed Status. AnswerOfClick derives a key and value from a project object, WriteLogValue stores
 * such a pair, and ReadLogValues returns values in the order of the keys, which LogText relies on
 * to pair them. PageSectionsInOrder supplies section names that ProjectLogVariables and
 * RemoveLogVariable can walk. The viewer functions at the end work on a blank-separated user list
 * and the shared settings instead.
 */
#include "core/project/user_logs.h"

#include "core/files/folder_containment.h"
#include "core/files/folders.h"
#include "core/files/regular_file.h"
#include "core/files/safe_names.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "core/project/readable_file.h"
#include "core/project/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace quorelle::core {

namespace {

Q_LOGGING_CATEGORY(lcUserLogs, "quorelle.userlogs")

const QString kUserLogSection = QStringLiteral("Log");
const QString kUserLogUsersKey = QStringLiteral("Users");

/// A log written through the settings store, which has told the user of a failure already.
Status savedOrNot(bool saved, const QString &file)
{
    // The path is set on success as well, so a caller can tell which file was written.
    return (saved ? Status::success() : Status::failure(QStringLiteral("Filen kunne ikke gemmes"), file)).setFilePath(file);
}

} // namespace

std::optional<QString> UserLogsFolder(const QString &project)
{
    // "Userlogs" is appended without a separator, so GetAppDataFolder() has to end in one.
    return safeChildPath(GetAppDataFolder() + QStringLiteral("Userlogs"), project);
}

std::optional<QString> UserListFile(const QString &project)
{
    const std::optional<QString> folder = UserLogsFolder(project);
    if (!folder)
        return std::nullopt;
    // The list lies beside the user folders, in the project's own folder.
    return *folder + QStringLiteral("/Log.ini");
}

std::optional<QString> UserLogFolder(const QString &project, const QString &user)
{
    const std::optional<QString> folder = UserLogsFolder(project);
    if (!folder)
        return std::nullopt;
    // The user name is checked against the project's folder, which has passed the same check one
    // level up.
    return safeChildPath(*folder, user);
}

std::optional<QString> UserLogFile(const QString &project, const QString &user, const QString &log)
{
    const std::optional<QString> folder = UserLogFolder(project, user);
    if (!folder)
        return std::nullopt;
    // The extension is added before the check, so the component tested is the very name used on
    // disk.
    return safeChildPath(*folder, log + QStringLiteral(".ini"));
}

bool IsUsableLogName(const QString &name)
{
    // Blanks at either end are refused, not trimmed away: " Anna" is unusable, "Anna" may pass.
    return name == name.trimmed() && isSafePathComponent(name);
}

bool IsUsableUserName(const QString &name)
{
    // A "#" inside a name would make ReadUserList see two users: "A#B" comes back as "A" and "B".
    return IsUsableLogName(name) && !name.contains(QLatin1Char('#'));
}

QStringList ReadUserList(const QString &project)
{
    const std::optional<QString> file = UserListFile(project);
    if (!file)
        return {};
    const SettingsStore store(*file);
    QStringList users;
    const QStringList names = store.readString(kUserLogSection, kUserLogUsersKey, QString())
                                  .split(QLatin1Char('#'), Qt::SkipEmptyParts);
    // Names are tested again on reading, because the file may hold some that never passed
    // IsUsableUserName. The warning shows at most 80 characters of such a name.
    for (const QString &name : names) {
        if (!IsUsableUserName(name)) {
            qCWarning(lcUserLogs) << "user name left out of the list, it cannot name a folder:" << name.left(80);
            continue;
        }
        users << name;
    }
    return users;
}

Status SaveUserList(const QString &project, const QStringList &users)
{
    const std::optional<QString> file = UserListFile(project);
    if (!file)
        return Status::failure(QStringLiteral("Navnet kan ikke bruges som brugernavn"), project);
    // "Anna" and "Bo" become "Anna#Bo#"; the last "#" gives no empty user on reading, as empty
    // parts are skipped. Names are not checked here, so the caller has to do it with
    // IsUsableUserName.
    QString text;
    for (const QString &user : users)
        text += user + QLatin1Char('#');
    SettingsStore store(*file);
    return savedOrNot(store.writeString(kUserLogSection, kUserLogUsersKey, text), *file);
}

Status DeleteUserFolder(const QString &project, const QString &user)
{
    const std::optional<QString> base = UserLogsFolder(project);
    const std::optional<QString> folder = UserLogFolder(project, user);
    if (!base || !folder)
        return Status::failure(QStringLiteral("Navnet kan ikke bruges som brugernavn"), user);
    const QFileInfo info(*folder);
    // exists() follows links and is false for one whose target is gone, so isSymLink() is asked
    // too; otherwise a dangling link would be left behind. A folder that does not exist counts as
    // deleted.
    if (!info.exists() && !info.isSymLink())
        return Status::success();
    // A user folder that is itself a link leads somewhere else: only the link goes.
    if (info.isSymLink())
        return QFile::remove(*folder) ? Status::success()
                                      : Status::failure(QStringLiteral("Brugeren kunne ikke slettes"), *folder);
    // The last check before a recursive delete. It comes after the link case because a link's
    // target may well lie outside the base, and there just the link is removed.
    if (!isInsideFolder(*folder, *base))
        return Status::failure(QStringLiteral("Brugeren kunne ikke slettes"), *folder + QStringLiteral(": outside"));
    // removeRecursively() removes links inside without following them.
    if (!QDir(*folder).removeRecursively())
        return Status::failure(QStringLiteral("Brugeren kunne ikke slettes"), *folder);
    return Status::success();
}

QStringList ListLogFiles(const QString &folder)
{
    QDir dir(folder);
    // QDir::Files keeps out folders whose name happens to end in ".ini".
    return dir.entryList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

bool IsLoggableKey(const QString &key)
{
    // The trimmed text is used for this test alone; a key with blanks around it is not changed.
    if (key.trimmed().isEmpty())
        return false;
    // These characters would change how the line is read back: "a=b" as a key would be split at
    // its first "=", and a line break would start a new line.
    for (const QChar c : key) {
        if (c == QLatin1Char('=') || c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('\n')
            || c == QLatin1Char('\r') || c == QChar(0))
            return false;
    }
    return true;
}

std::optional<LoggedAnswer> AnswerOfClick(const IniDocument &project, const QString &object, bool isButton,
                                          const QString &caption)
{
    const QString key = project.readString(object, QStringLiteral("LKey"), QString());
    // Without a variable name there is nothing to log under, so caption and value are not looked
    // at.
    if (key.isEmpty())
        return std::nullopt;
    QString fallback;
    // The caption becomes just the default of the read below, so a stored LValue wins over it. One
    // "~" is cut: "Ja~" gives "Ja", while "Ja~~" gives "Ja~".
    if (isButton && project.readBool(QStringLiteral("Project"), QStringLiteral("LValueCap"), false)) {
        fallback = caption;
        if (fallback.endsWith(QLatin1Char('~')))
            fallback.chop(1);
    }
    return LoggedAnswer{key, project.readString(object, QStringLiteral("LValue"), fallback)};
}

Status WriteLogValue(const QString &logFile, const QString &project, const QString &key, const QString &value)
{
    // Tested before anything touches the disk, so a refused key creates no folder or file.
    if (!IsLoggableKey(key))
        return Status::failure(QStringLiteral("Variablen kan ikke logges"),
                               QStringLiteral("not an INI key: ") + key.left(80));
    // The folder is made on demand, so the first answer of a new user needs no earlier setup.
    const QString folder = QFileInfo(logFile).absolutePath();
    if (!QDir().mkpath(folder))
        return Status::failure(QStringLiteral("Logfilen kunne ikke skrives"), folder);
    // A file the INI reader cannot hold whole (text before any section, say) would lose
    // those bytes when written back: it is left as it is and the answer reported.
    if (QFileInfo::exists(logFile)) {
        bool tooLarge = false;
        const std::optional<QByteArray> bytes = readRegularFileUpTo(logFile, kMaxIniFileBytes, &tooLarge);
        if (tooLarge)
            return Status::failure(QStringLiteral("Logfilen kunne ikke skrives"),
                                   logFile + QStringLiteral(": too large, left as it is"));
        if (bytes) {
            // The bytes are loaded into a throwaway document and written out again. Any difference
            // means that saving would alter more than the one key, so the write is refused before
            // the store is opened.
            IniDocument probe;
            probe.loadFromBytes(*bytes);
            if (probe.toBytes() != *bytes)
                return Status::failure(QStringLiteral("Logfilen kunne ikke skrives"),
                                       logFile + QStringLiteral(": no INI text, left as it is"));
        }
    }
    SettingsStore store(logFile);
    // A value with a line break would end the line: the rest would become a key of its own.
    QString oneLine = value;
    // Both characters become blanks one by one, so "a\r\nb" is stored as "a", two blanks and "b".
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return savedOrNot(store.writeString(project, key, oneLine), logFile);
}

QStringList ReadLogValues(const QString &logFile, const QString &project, const QStringList &keys)
{
    QStringList values;
    values.reserve(keys.size());
    IniDocument log;
    // Pending content is looked up before the disk and used in its place, since the file may still
    // hold the older state. An empty path skips both lookups and leaves the document empty.
    if (const std::optional<QByteArray> pending = logFile.isEmpty() ? std::nullopt : PendingContent(logFile)) {
        // An answer the drive has not taken yet is logged all the same.
        log.loadFromBytes(*pending);
    } else if (!logFile.isEmpty() && QFileInfo::exists(logFile)) {
        // A failed load is not reported to the caller: it is logged, and the values are then read
        // from the document as it stands.
        const Status loaded = log.load(logFile);
        if (!loaded)
            qCWarning(lcUserLogs) << "log read as empty:" << loaded.details();
    }
    // One entry is added per key, found or not, so result and keys have the same length and can be
    // paired by index.
    for (const QString &key : keys)
        values << log.readString(project, key, QString());
    return values;
}

QString LogText(const QString &project, const QString &user, const QString &log, const QStringList &keys,
                const QStringList &values)
{
    QStringList lines{QString(), QString(), QStringLiteral("Quorelle. Udskrift af logfil."), QString(),
                      QStringLiteral("Projektnavn: ") + project,
                      QStringLiteral("Bruger: ") + user + QStringLiteral(", Logfil: ") + log, QString()};
    // value(i) gives an empty string past the end, so a values list shorter than keys prints
    // "key=" instead of asserting as at(i) would.
    for (qsizetype i = 0; i < keys.size(); ++i)
        lines << keys.at(i) + QLatin1Char('=') + values.value(i);
    return lines.join(QLatin1Char('\n'));
}

QStringList PageSectionsInOrder(const QString &dataFolder)
{
    const std::optional<PageListFiles> lists = ReadPageListFiles(dataFolder);
    QStringList sections;
    // Page lists that cannot be read give no sections, which a caller cannot tell from a project
    // without pages.
    if (!lists)
        return sections;
    for (qsizetype i = 0; i < lists->numbers.size(); ++i) {
        // An entry without a usable number is skipped, so positions in the result may differ from
        // those in the page list. Number 3 gives "Side3".
        if (const std::optional<int> number = lists->numberAt(i))
            sections << QStringLiteral("Side") + QString::number(*number);
    }
    return sections;
}

QStringList ProjectLogVariables(const IniDocument &project, const QStringList &pageSections)
{
    QStringList keys;
    // The set answers whether a key was seen, while the list keeps the order of first appearance.
    // Comparison respects case, so "Navn" and "navn" are two variables.
    QSet<QString> seen;
    for (const QString &page : pageSections) {
        const QStringList objects =
            project.readString(page, QStringLiteral("Objstr"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &object : objects) {
            const QString key = project.readString(object, QStringLiteral("LKey"), QString());
            if (key.isEmpty() || seen.contains(key))
                continue;
            seen.insert(key);
            keys << key;
        }
    }
    return keys;
}

bool RemoveLogVariable(IniDocument &project, const QStringList &pageSections, const QString &key)
{
    bool changed = false;
    for (const QString &page : pageSections) {
        const QStringList objects =
            project.readString(page, QStringLiteral("Objstr"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &object : objects) {
            // The whole key must match, case included. A missing LKey reads as empty, so `key`
            // must not be empty, or objects without a variable would match and lose their LValue.
            if (project.readString(object, QStringLiteral("LKey"), QString()) != key)
                continue;
            project.deleteKey(object, QStringLiteral("LKey"));
            project.deleteKey(object, QStringLiteral("LValue"));
            // Set on a match, so the caller can tell whether the document needs saving.
            changed = true;
        }
    }
    return changed;
}

bool IsLoggedChoice(const IniDocument &project, const QString &object, const QString &caption,
                    const QString &loggedValue)
{
    // Uses the same rule as a click, so the shown choice and the logged value cannot drift apart.
    // The object is taken to be a button, which lets the caption count.
    const std::optional<LoggedAnswer> answer = AnswerOfClick(project, object, true, caption);
    // An empty logged value never counts as chosen, since ReadLogValues also returns empty for a
    // variable with no answer.
    return answer && !loggedValue.isEmpty() && answer->value == loggedValue;
}

QStringList SplitViewerUsers(const QString &text)
{
    // Skipping empty parts absorbs the leading blank that JoinViewerUsers writes.
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString JoinViewerUsers(const QStringList &users)
{
    // "Anna" and "Bo" become " Anna Bo"; a name with a blank inside would come back as two.
    QString text;
    for (const QString &user : users)
        text += QLatin1Char(' ') + user;
    return text;
}

bool IsUsableViewerUserName(const QString &name)
{
    if (name.isEmpty())
        return false;
    // isSpace() also covers tabs and line breaks. The other characters are barred because the name
    // becomes part of an INI key in ViewerResumePage.
    for (const QChar c : name) {
        if (c.isSpace() || c == QLatin1Char('=') || c == QLatin1Char('[') || c == QLatin1Char(']') || c == QChar(0))
            return false;
    }
    return true;
}

int ViewerResumePage(const QString &project, const QString &user, int currentPage, const QList<int> &pages)
{
    // User "Anna" is looked up as "AnnaLastPage" in the section named after the project.
    const QString key = user + QStringLiteral("LastPage");
    const QString stored = SettingsIni().readString(project, key, QString());
    if (stored.isEmpty())
        return currentPage;
    bool ok = false;
    const int page = stored.trimmed().toInt(&ok);
    // A number alone is not enough: with pages 1, 2 and 5, a stored "3" is ignored and currentPage
    // kept, for instance after that page was deleted.
    if (!ok || !pages.contains(page)) {
        qCWarning(lcUserLogs) << "resume page ignored, it is no page of the project:" << stored.left(40);
        return currentPage;
    }
    return page;
}

} // namespace quorelle::core
