#pragma once

#include <QDialog>
#include <QStringList>

class QAction;
class QMenu;
class QPushButton;

namespace quorelle::editor {

/// The start window: new project, open project, recently edited projects, the package
/// update, the two language buttons and help. While it shows, the main window lies behind
/// it as a plain blue backdrop without page arrows. Made once; reached through StartForm().
class TStartForm : public QDialog
{
    Q_OBJECT

public:
    explicit TStartForm(QWidget *parent = nullptr);

    /// The cleaned project name (see core::ValidateProjectname).
    static QString ValidateProjectname(const QString &name);
    /// Resets the page lists to a new project's two pages (nothing saved).
    static void RydOp();
    /// Makes the project file and every file of the data folder and of its billeder,
    /// tekster and lyd folders writable; failures are ignored.
    static void FjernSkrivebeskyttelse();

    /// The recent list after a project was loaded: the project first, once, at most 10
    /// lines, saved to recent.txt, and the menu built again without projects that are gone
    /// or lie on removable media.
    void UpdateRecentList(const QString &projectFile);

    QPushButton *bntNewProject = nullptr;
    QPushButton *btnOpenProject = nullptr;
    QPushButton *btnReOpen = nullptr;
    QPushButton *btnUpdatePack = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *btnDk = nullptr;
    QPushButton *btnUK = nullptr;
    QPushButton *btnInfo = nullptr;
    QAction *Stop = nullptr;
    /// The recently edited projects (`meRecent`) and their menu.
    QStringList meRecent;
    QMenu *PopUpRecent = nullptr;

    void btnOpenProjectClick();
    void btnReOpenClick();
    /// An item of the recent menu, named by its path.
    void PopUp1Click(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FormShow();
    void FormHide();
    void addRecentItem(const QString &path);
};

/// The program's start window, made on first use.
TStartForm *StartForm();
/// True while the start window is made and visible.
bool StartFormVisible();
/// Shows the start window modally, unless it is showing already.
void ShowStartForm();
/// Closes the start window when it is showing.
void CloseStartForm();
/// Frees the start window (the program's end, tests).
void FreeStartForm();

/// Sets the start window's button captions in the interface language.
void TranslateStartForm();

} // namespace quorelle::editor
