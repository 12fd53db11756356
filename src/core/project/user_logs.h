#pragma once

#include "core/base/status.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorelle::core {

class IniDocument;

/// The per-user record of a project's logged answers: below the per-user folder,
/// "Userlogs/<project>/Log.ini" holds the user list and "Userlogs/<project>/<user>/<log>.ini"
/// one log, a section named after the project with one key per log variable.
///
/// Every write goes through the settings store's road (a lock beside the file, the file read
/// again, the one key changed, an atomic save), so the editor's test mode and the Viewer can
/// log into one file side by side, and a crash mid-write leaves the earlier file whole.

/// "Userlogs/<project>" below the per-user folder; nothing when the project name is no
/// single path component.
std::optional<QString> UserLogsFolder(const QString &project);
std::optional<QString> UserListFile(const QString &project);
std::optional<QString> UserLogFolder(const QString &project, const QString &user);
/// "<user>/<log>.ini"; nothing when the user or log name is no single path component.
std::optional<QString> UserLogFile(const QString &project, const QString &user, const QString &log);

/// A user name the log files can use: one path component after trimming, and without "#",
/// the user list's separator.
bool IsUsableUserName(const QString &name);
/// A log name the log files can use: one path component after trimming.
bool IsUsableLogName(const QString &name);

/// The names of [Log] `Users`, split at "#". Names that are no single path component (from
/// a damaged or foreign package) are left out with a warning.
QStringList ReadUserList(const QString &project);
/// Writes every name followed by "#"; an empty list writes an empty value, so a deleted
/// last user stays deleted.
Status SaveUserList(const QString &project, const QStringList &users);
/// Removes the user's folder with its logs; only a folder strictly inside the project's
/// log folder, checked without following links out of it.
Status DeleteUserFolder(const QString &project, const QString &user);

/// The names of a folder's "*.ini" files (hidden and read-only ones too), sorted.
QStringList ListLogFiles(const QString &folder);

/// A variable name that can stand as an INI key: not empty and without "=", "[", "]" or a
/// line break.
bool IsLoggableKey(const QString &key);

/// What one click logs: the variable and its value.
struct LoggedAnswer
{
    QString key;
    QString value;
};

/// The logging rule for a clicked object: a button's caption less a trailing "~" is its
/// value when it has no `LValue` and [Project] `LValueCap` is set (missing means off); an
/// object without `LKey` logs nothing. `caption` is empty for objects that are no button.
std::optional<LoggedAnswer> AnswerOfClick(const IniDocument &project, const QString &object, bool isButton,
                                          const QString &caption);

/// Writes [project] key := value into a log file; the file keeps every other key, also
/// those another program wrote since. A key that cannot be an INI key is refused.
Status WriteLogValue(const QString &logFile, const QString &project, const QString &key, const QString &value);
/// The values of the variables in a log file, row by row (empty where missing).
QStringList ReadLogValues(const QString &logFile, const QString &project, const QStringList &keys);

/// The text that is printed and mailed.
QString LogText(const QString &project, const QString &user, const QString &log, const QStringList &keys,
                const QStringList &values);

/// The section names of the project's pages ("Side" + number) in page-list order.
QStringList PageSectionsInOrder(const QString &dataFolder);
/// Every `LKey` of the objects of the pages (their `Objstr`), each once, in page order.
QStringList ProjectLogVariables(const IniDocument &project, const QStringList &pageSections);
/// Deletes `LKey` and `LValue` of every object of the pages whose `LKey` is `key`; true
/// when an object changed.
bool RemoveLogVariable(IniDocument &project, const QStringList &pageSections, const QString &key);

/// Whether a log button shows as chosen: its value (`LValue`, or its caption under
/// `LValueCap`) equals the value logged for its variable.
bool IsLoggedChoice(const IniDocument &project, const QString &object, const QString &caption,
                    const QString &loggedValue);

// ---- the Viewer's user choice ----

/// `Userslist` read as names (split at blanks).
QStringList SplitViewerUsers(const QString &text);
/// The names each preceded by a blank.
QString JoinViewerUsers(const QStringList &users);
/// A name the Viewer's list can keep as one name and use in the key "<user>LastPage".
bool IsUsableViewerUserName(const QString &name);
/// The page to resume a user on: the stored `<user>LastPage` when it is a page of the list,
/// else `currentPage`.
int ViewerResumePage(const QString &project, const QString &user, int currentPage, const QList<int> &pages);

} // namespace quorelle::core
