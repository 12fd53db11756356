#pragma once

#include "core/base/dialog_service.h"

#include <QList>

#include <deque>

namespace quorelle::core {

/// The dialog service of tests and the default of a program that has installed none:
/// questions, inputs and choosers take their answers from queues that a test fills, and
/// every call is recorded so that a test can check what the user would have seen. When a
/// queue is empty the question is answered No and the input or chooser is cancelled,
/// with a warning in the log.
class ScriptedDialogService : public DialogService
{
public:
    enum class Kind { Information, Warning, Question, Input, OpenFile, SaveFile, Folder, Color, Font };

    /// One call of the service, in the order made.
    struct Shown
    {
        Kind kind;
        QString title;
        /// The message, the question or the prompt; the start folder of a file or folder
        /// chooser; the initial colour's name of a colour chooser.
        QString text;
        /// The initial text of an input; the filter of a file chooser; "newFolder" for a
        /// folder chooser that lets the user make a folder; "yes|no" for a question whose
        /// answers have their own captions.
        QString detail;
    };

    void information(const QString &text, const QString &title = QString()) override;
    void warning(const QString &text, const QString &title = QString()) override;
    bool question(const QString &text, const QString &title = QString(),
                  QuestionKeys keys = QuestionKeys::NoByDefault) override;
    /// Recorded as a question whose detail holds the two answers' captions, "yes|no"; takes
    /// its answer from the questions' queue.
    bool questionWithAnswers(const QString &text, const QString &title, const QString &yes, const QString &no,
                             QuestionKeys keys = QuestionKeys::NoByDefault) override;
    std::optional<QString> input(const QString &title, const QString &prompt,
                                 const QString &initial = QString()) override;
    std::optional<QString> chooseOpenFile(const QString &title, const QString &folder,
                                          const QString &filter = QString()) override;
    std::optional<QString> chooseSaveFile(const QString &title, const QString &folder,
                                          const QString &filter = QString()) override;
    std::optional<QString> chooseFolder(const QString &title, const QString &folder, bool allowNewFolder = true) override;
    std::optional<QColor> chooseColor(const QColor &initial, const QString &title = QString()) override;
    /// Records the initial font as its `toString()`.
    std::optional<QFont> chooseFont(const QFont &initial, const QString &title = QString()) override;

    /// Answers for the next calls of each kind, first in first out; nullopt cancels.
    void answerQuestion(bool yes) { m_questions.push_back({yes, 0}); }
    /// The next question is answered by a press of `key` (Return, Enter, Space or Escape), as
    /// the programs' question box takes it: Return, Enter and Space give its default answer,
    /// Yes only for QuestionKeys::YesByDefault; Escape gives No. A question asked with other
    /// keys than the test expects then answers otherwise.
    void answerQuestionByKey(int key) { m_questions.push_back({false, key}); }
    void answerInput(std::optional<QString> text) { m_inputs.push_back(std::move(text)); }
    void answerOpenFile(std::optional<QString> path) { m_openFiles.push_back(std::move(path)); }
    void answerSaveFile(std::optional<QString> path) { m_saveFiles.push_back(std::move(path)); }
    void answerFolder(std::optional<QString> path) { m_folders.push_back(std::move(path)); }
    void answerColor(std::optional<QColor> color) { m_colors.push_back(std::move(color)); }
    void answerFont(std::optional<QFont> font) { m_fonts.push_back(std::move(font)); }

    /// Every call so far.
    const QList<Shown> &shown() const { return m_shown; }
    /// The texts of the calls of one kind, in order.
    QStringList texts(Kind kind) const;
    /// Scripted answers not used yet, over all kinds (a test can expect 0 at its end).
    int unusedAnswers() const;
    /// Forgets the record and every unused answer.
    void reset();

private:
    template <typename T>
    std::optional<T> take(std::deque<std::optional<T>> &queue, Kind kind);

    /// A scripted answer to a question: a click on Yes or No, or a key (`key` non-zero).
    struct QuestionAnswer
    {
        bool yes;
        int key;
    };

    QList<Shown> m_shown;
    std::deque<QuestionAnswer> m_questions;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<std::optional<QString>> m_openFiles;
    std::deque<std::optional<QString>> m_saveFiles;
    std::deque<std::optional<QString>> m_folders;
    std::deque<std::optional<QColor>> m_colors;
    std::deque<std::optional<QFont>> m_fonts;
};

/// A scripted service installed for one scope (a test), putting back whatever service was
/// in use before when the scope ends.
class ScopedScriptedDialogs : public ScriptedDialogService
{
public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs() override;
    ScopedScriptedDialogs(const ScopedScriptedDialogs &) = delete;
    ScopedScriptedDialogs &operator=(const ScopedScriptedDialogs &) = delete;

private:
    DialogService *m_previous;
};

} // namespace quorelle::core
