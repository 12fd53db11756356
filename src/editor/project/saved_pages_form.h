#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QListWidget;
class QMenu;
class QMenuBar;
class QStatusBar;

namespace quorelle::editor {

/// The saved-pages depot of this user: `<data folder>Pages/`.
QString SavedPagesDepotFolder();

/// Saves the current page of the open project to the depot under `name` (the page design
/// window's gradient direction is stored into the page first). False when refused.
bool SavePageToDepot(const QString &name);
/// Merges the saved page `name` into the current page of the open project and writes the
/// project file.
void InsertSavedPage(const QString &name);
/// Merges the saved page into the page shown, as one undo step.
void MergeSavedPage(const QString &name);

/// The page list's "Gem aktuel side": shows the saved-pages window, asks for a name (again
/// after a refused one), asks before replacing a saved page, saves and lists the depot anew.
void SaveCurrentPageToDepot();

/// The saved-pages window ("Indsæt side med dobbeltklik"): the saved pages of the depot,
/// inserted as a new page by a double click. Made on first use; closing only hides it.
class TfmSavedPages : public QWidget
{
    Q_OBJECT

public:
    explicit TfmSavedPages(QWidget *parent = nullptr);

    QMenuBar *MainMenu1 = nullptr;
    QListWidget *ListView1 = nullptr;
    QStatusBar *StatusBar2 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QMenu *Files1 = nullptr;
    QMenu *Indstillinger1 = nullptr;
    QAction *Gem1 = nullptr, *Slet1 = nullptr, *Hentside1 = nullptr, *openDepot = nullptr, *Hjlp1 = nullptr,
            *Listfiles1 = nullptr, *Indstikkesidekuniundhold1 = nullptr, *Indstmarkeretside1 = nullptr;

    /// The list made anew from the depot's saved pages; both status bars cleared.
    void RefreshSavedPagesList();
    void FormShow();
    /// Both status bars from the selected saved page (where it comes from, its size).
    void ListView1SelectItem();
    void ListView1DblClick();
    void Indstmarkeretside1Click();
    void Gem1Click();
    void Slet1Click();
    void Hentside1Click();
    void openDepotClick();
    void Hjlp1Click();
    void StatusBar1Click();
    void Indstikkesidekuniundhold1Click();
    /// The project file inventory `Pagefile.txt` on the desktop.
    void Listfiles1Click();

    void TranslateSavedPagesForm();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void insertSelected();
    QString selectedName() const;
};

/// The saved-pages window, made and registered as "TfmSavedPages" when none exists.
TfmSavedPages *fmSavedPages();
/// The saved-pages window when it exists, else none.
TfmSavedPages *existingFmSavedPages();
/// The tool window's "Gemte sider": the window shown and brought to the front.
void ShowSavedPagesWindow();

} // namespace quorelle::editor
