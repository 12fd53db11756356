#pragma once

#include "core/base/dialog_service.h"

#include <QPointer>
#include <QWidget>

class QDialog;

namespace quorelle::controls {

/// The property of a dialog of the service that holds the window it was asked from (a
/// QObject pointer), where that is not the window it stands over.
inline constexpr char kDialogAskedFrom[] = "dialogAskedFrom";

/// The dialog service of the running programs: modal Qt dialogs (message box, input
/// dialog, file, folder and colour dialogs) over the given parent window.
class WidgetDialogService : public core::DialogService
{
public:
    /// `parent` owns the dialogs' position; without one the active window is used.
    explicit WidgetDialogService(QWidget *parent = nullptr);

    void setParentWidget(QWidget *parent);

    /// Button captions in place of the program's own. Without them (or with an empty one)
    /// the buttons read "Ja", "Nej", "OK" and "Annuller" in the interface language of the
    /// moment the box is shown.
    void setCaptions(const QString &yes, const QString &no, const QString &ok, const QString &cancel);

    void information(const QString &text, const QString &title = QString()) override;
    void warning(const QString &text, const QString &title = QString()) override;
    /// A warning box whose OK takes no click, and which takes no key, in its first second.
    void failure(const QString &text, const QString &title = QString()) override;
    bool question(const QString &text, const QString &title = QString(),
                  core::QuestionKeys keys = core::QuestionKeys::NoByDefault) override;
    bool questionWithAnswers(const QString &text, const QString &title, const QString &yes, const QString &no,
                             core::QuestionKeys keys = core::QuestionKeys::NoByDefault) override;
    std::optional<QString> input(const QString &title, const QString &prompt,
                                 const QString &initial = QString()) override;
    std::optional<QString> chooseOpenFile(const QString &title, const QString &folder,
                                          const QString &filter = QString()) override;
    std::optional<QString> chooseSaveFile(const QString &title, const QString &folder,
                                          const QString &filter = QString()) override;
    std::optional<QString> chooseFolder(const QString &title, const QString &folder, bool allowNewFolder = true) override;
    std::optional<QColor> chooseColor(const QColor &initial, const QString &title = QString()) override;
    std::optional<QFont> chooseFont(const QFont &initial, const QString &title = QString()) override;

private:
    QWidget *parentWidget() const;
    QString okCaption() const;
    QString cancelCaption() const;
    /// Runs a colour or font chooser with the title and our button captions; true on OK.
    bool runChooser(QDialog &dialog, const QString &title);
    QString titleOr(const QString &title) const;
    void message(int icon, const QString &text, const QString &title, bool pressesAtFirst = true);
    std::optional<QString> chooseFile(int acceptMode, int fileMode, const QString &title,
                                      const QString &folder, const QString &filter, bool readOnly = false);

    QPointer<QWidget> m_parent;
    QString m_yes;
    QString m_no;
    QString m_ok;
    QString m_cancel;
};

} // namespace quorelle::controls
