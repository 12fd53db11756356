#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorelle::core {

/// What the keys of a question can answer. Return gives the default answer, Space the
/// focused button (the default one when the box opens); Escape is always No.
enum class QuestionKeys {
    /// Yes is the default: a yes that does no harm.
    YesByDefault,
    /// No is the default: a yes that deletes, overwrites or sends something.
    NoByDefault,
    /// No is the default and no key reaches Yes, only a click on it: a yes that starts a
    /// program. A switch sends Return or Space, and a learner's switch must never start one.
    YesOnlyByClick,
};

/// Every message box, question and chooser of the programs goes through this service, so
/// that tests answer with a script and no test ever blocks on a modal window.
/// The widget implementation lives in src/controls; ScriptedDialogService is the test double.
class DialogService
{
public:
    virtual ~DialogService() = default;

    /// A message with an OK button.
    virtual void information(const QString &text, const QString &title = QString()) = 0;
    /// A warning or error message with an OK button.
    virtual void warning(const QString &text, const QString &title = QString()) = 0;
    /// A warning that tells a failure a moment after the key or click that met it
    /// (core/base/queued_messages.h): the keys typed on and a click already on its way must
    /// neither answer nor fill it, so the box takes no press in its first second.
    virtual void failure(const QString &text, const QString &title = QString()) { warning(text, title); }
    /// A Yes/No question; true for Yes.
    virtual bool question(const QString &text, const QString &title = QString(),
                          QuestionKeys keys = QuestionKeys::NoByDefault) = 0;
    /// A question whose two buttons say what each answer does (`yes` and `no` in place of
    /// "Ja" and "Nej"); the keys as for question(); true for `yes`.
    virtual bool questionWithAnswers(const QString &text, const QString &title, const QString &yes, const QString &no,
                                     QuestionKeys keys = QuestionKeys::NoByDefault) = 0;
    /// A line of text; nullopt when cancelled.
    virtual std::optional<QString> input(const QString &title, const QString &prompt,
                                         const QString &initial = QString()) = 0;
    /// A file to open; nullopt when cancelled. `filter` uses Qt's "Name (*.a *.b)" form.
    virtual std::optional<QString> chooseOpenFile(const QString &title, const QString &folder,
                                                  const QString &filter = QString()) = 0;
    /// A file name to save to; nullopt when cancelled.
    virtual std::optional<QString> chooseSaveFile(const QString &title, const QString &folder,
                                                  const QString &filter = QString()) = 0;
    /// A folder; nullopt when cancelled. With `allowNewFolder` the chooser lets the user make a
    /// new folder to choose; without it, it changes nothing on the disk.
    virtual std::optional<QString> chooseFolder(const QString &title, const QString &folder,
                                                bool allowNewFolder = true) = 0;
    /// A colour; nullopt when cancelled.
    virtual std::optional<QColor> chooseColor(const QColor &initial, const QString &title = QString()) = 0;
    /// A font, starting from `initial`; nullopt when cancelled.
    virtual std::optional<QFont> chooseFont(const QFont &initial, const QString &title = QString()) = 0;
};

/// The service in use. Until a program installs its own, a ScriptedDialogService with an
/// empty script answers (it says No, cancels every chooser and logs each message).
DialogService &dialogs();

/// Installs the service used by dialogs(); the caller keeps ownership. nullptr restores the default.
void setDialogService(DialogService *service);

/// The service installed with setDialogService(), or nullptr while the default answers.
DialogService *installedDialogService();

} // namespace quorelle::core
