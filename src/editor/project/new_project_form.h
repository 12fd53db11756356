#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorelle::editor {

/// The new-project dialog ("Skriv projektnavn   -   Vælg placering!!"): the project's
/// name, where it will be stored, and whether a desktop shortcut is wanted. Made by its
/// caller for one use; the caller reads the two fields after Execute().
class TfmNewProject : public QDialog
{
    Q_OBJECT

public:
    explicit TfmNewProject(QWidget *parent = nullptr);

    /// Shows the dialog modally with "Projekt" in the name field; true when it closed with
    /// OK and a name.
    bool Execute();

    QLineEdit *edProjectname = nullptr;
    QLineEdit *edProjectPath = nullptr;
    QCheckBox *cbLink = nullptr;
    QLabel *Label21 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnOpen = nullptr;
    QPushButton *btnInfo = nullptr;

    /// The name field's text, kept up to date; emptied when the dialog closes without OK.
    static QString TypedProjectName;
    /// True from the dialog's start until OK is pressed.
    static bool NewProjectCancelled;
    /// Whether the desktop-shortcut box was checked when OK was pressed.
    static bool DesktopShortcutWanted;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void showMadePath(const QString &typed);
    void edProjectnameChange(const QString &text);
    void btnOKClick();
    void btnCancelClick();
    void btnOpenClick();

    QLabel *m_nameLabel = nullptr;
    QLabel *m_pathLabel = nullptr;
};

/// Sets the new-project dialog's caption and texts in the interface language.
void TranslateNewProjectForm(TfmNewProject *form);

} // namespace quorelle::editor
