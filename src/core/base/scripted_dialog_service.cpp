/*
 * Answers dialog calls without opening a box, so that code which asks the user can run unattended.
 * Each call first appends a record of what would have been shown; calls that need an answer then
 * take the front entry of the queue for their kind, and with an empty queue get a cancel or No
 * plus a log warning. The queues are independent, so the order of answers matters only within one
 * kind, with the open-file and save-file choosers counted apart. The scoped variant installs
 * itself as the program's service and brackets its lifetime by flushing the queued messages.
 */
#include "core/base/scripted_dialog_service.h"

#include "core/base/queued_messages.h"

#include <QDebug>

namespace quorelle::core {

namespace {

const char *kindName(ScriptedDialogService::Kind kind)
{
    switch (kind) {
    case ScriptedDialogService::Kind::Information: return "information";
    case ScriptedDialogService::Kind::Warning: return "warning";
    case ScriptedDialogService::Kind::Question: return "question";
    case ScriptedDialogService::Kind::Input: return "input";
    case ScriptedDialogService::Kind::OpenFile: return "open-file chooser";
    case ScriptedDialogService::Kind::SaveFile: return "save-file chooser";
    case ScriptedDialogService::Kind::Folder: return "folder chooser";
    case ScriptedDialogService::Kind::Color: return "colour chooser";
    case ScriptedDialogService::Kind::Font: return "font chooser";
    }
    // Every enumerator returns above, so only a value outside the enumeration gets here.
    return "dialog";
}

} // namespace

template <typename T>
std::optional<T> ScriptedDialogService::take(std::deque<std::optional<T>> &queue, Kind kind)
{
    // The caller must have recorded its call already: the warning reads the text of the last
    // record, and constLast() needs a non-empty list.
    if (queue.empty()) {
        qWarning("No scripted answer for a %s (\"%s\"): cancelled", kindName(kind),
                 qPrintable(m_shown.constLast().text));
        return std::nullopt;
    }
    // Copied out before pop_front() destroys the entry. A queued nullopt is a scripted cancel and
    // comes back like the empty queue's result, but without the warning.
    const std::optional<T> answer = queue.front();
    queue.pop_front();
    return answer;
}

void ScriptedDialogService::information(const QString &text, const QString &title)
{
    m_shown.append({Kind::Information, title, text, QString()});
    qInfo("Message: %s", qPrintable(text));
}

void ScriptedDialogService::warning(const QString &text, const QString &title)
{
    m_shown.append({Kind::Warning, title, text, QString()});
    qInfo("Warning message: %s", qPrintable(text));
}

bool ScriptedDialogService::question(const QString &text, const QString &title, QuestionKeys keys)
{
    return questionWithAnswers(text, title, QString(), QString(), keys);
}

bool ScriptedDialogService::questionWithAnswers(const QString &text, const QString &title, const QString &yes,
                                                const QString &no, QuestionKeys keys)
{
    // One caption is enough to fill the detail: "Save" with an empty second caption is recorded as
    // "Save|".
    m_shown.append({Kind::Question, title, text, yes.isEmpty() && no.isEmpty() ? QString() : yes + QLatin1Char('|') + no});
    if (m_questions.empty()) {
        qWarning("No scripted answer for the question \"%s\": answered No", qPrintable(text));
        return false;
    }
    const QuestionAnswer answer = m_questions.front();
    m_questions.pop_front();
    // Key 0 marks a scripted click, whose answer holds whatever the default button is.
    if (answer.key == 0)
        return answer.yes;
    // Keys the box's default button takes; a key never reaches Yes where it is not the default.
    const bool pressesDefault = answer.key == Qt::Key_Return || answer.key == Qt::Key_Enter || answer.key == Qt::Key_Space;
    // Return on a NoByDefault question gives false, on a YesByDefault one true; Escape gives false
    // on both.
    return pressesDefault && keys == QuestionKeys::YesByDefault;
}

std::optional<QString> ScriptedDialogService::input(const QString &title, const QString &prompt,
                                                    const QString &initial)
{
    m_shown.append({Kind::Input, title, prompt, initial});
    return take(m_inputs, Kind::Input);
}

std::optional<QString> ScriptedDialogService::chooseOpenFile(const QString &title, const QString &folder,
                                                             const QString &filter)
{
    m_shown.append({Kind::OpenFile, title, folder, filter});
    return take(m_openFiles, Kind::OpenFile);
}

std::optional<QString> ScriptedDialogService::chooseSaveFile(const QString &title, const QString &folder,
                                                             const QString &filter)
{
    m_shown.append({Kind::SaveFile, title, folder, filter});
    return take(m_saveFiles, Kind::SaveFile);
}

std::optional<QString> ScriptedDialogService::chooseFolder(const QString &title, const QString &folder, bool allowNewFolder)
{
    m_shown.append({Kind::Folder, title, folder, allowNewFolder ? QStringLiteral("newFolder") : QString()});
    return take(m_folders, Kind::Folder);
}

std::optional<QColor> ScriptedDialogService::chooseColor(const QColor &initial, const QString &title)
{
    // name() gives "#rrggbb", so the initial colour's alpha is not in the record.
    m_shown.append({Kind::Color, title, initial.name(), QString()});
    return take(m_colors, Kind::Color);
}

std::optional<QFont> ScriptedDialogService::chooseFont(const QFont &initial, const QString &title)
{
    m_shown.append({Kind::Font, title, initial.toString(), QString()});
    return take(m_fonts, Kind::Font);
}

QStringList ScriptedDialogService::texts(Kind kind) const
{
    QStringList result;
    for (const Shown &s : m_shown) {
        if (s.kind == kind)
            result.append(s.text);
    }
    return result;
}

int ScriptedDialogService::unusedAnswers() const
{
    return int(m_questions.size() + m_inputs.size() + m_openFiles.size() + m_saveFiles.size()
               + m_folders.size() + m_colors.size() + m_fonts.size());
}

void ScriptedDialogService::reset()
{
    m_shown.clear();
    m_questions.clear();
    m_inputs.clear();
    m_openFiles.clear();
    m_saveFiles.clear();
    m_folders.clear();
    m_colors.clear();
    m_fonts.clear();
}

// What was queued before the scope was told by the service before it, and what the scope
// queued is in its own record: a message never reaches the next test's script.
ScopedScriptedDialogs::ScopedScriptedDialogs()
    : m_previous(installedDialogService())
{
    ShowQueuedMessages();
    setDialogService(this);
}

ScopedScriptedDialogs::~ScopedScriptedDialogs()
{
    // Runs while this object is still the installed service and its members are alive, so late
    // messages land in its own record; after setDialogService() they would go to the previous
    // service.
    ShowQueuedMessages();
    setDialogService(m_previous);
}

} // namespace quorelle::core
