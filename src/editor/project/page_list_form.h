#pragma once

#include <QStringList>
#include <QWidget>

class QAction;
class QFrame;
class QImage;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QScrollArea;

namespace quorelle::platform {
class Timer;
}

namespace quorelle::editor {

/// The page list window: a view of the editor's one page list (`pageList()`), never a copy
/// of it. The names show in `olSideNavn`; a press on a name shows the page and, in edit
/// mode, a drag moves it to another place (both page-list files follow at once). With
/// thumbnails shown every page has a tile `Image<n>` on `ScrollboxPanel` that shows the
/// page's thumbnail file and goes to the page when pressed.
class TfmSideliste : public QWidget
{
    Q_OBJECT

public:
    explicit TfmSideliste(QWidget *parent = nullptr);
    ~TfmSideliste() override;

    /// Height of one line of `olSideNavn`.
    static constexpr int ItemHeight = 13;

    QMenuBar *MainMenu1 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QScrollArea *ScrollBox2 = nullptr;
    QWidget *ScrollboxPanel = nullptr;
    QListWidget *olSideNavn = nullptr;
    QLabel *Image2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QFrame *Edit3 = nullptr;
    platform::Timer *Timer1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QMenu *Funktioner1 = nullptr;
    QAction *Luk1 = nullptr; ///< closes the list from its menu bar
    QAction *Slet1 = nullptr, *Indstside2 = nullptr, *Sletaktuelside1 = nullptr, *GemSide1 = nullptr,
            *Indstgemtside1 = nullptr, *Navngivsiderinummerorden1 = nullptr, *Opdateralle1 = nullptr,
            *Hjlp1 = nullptr, *Visthumbnails1 = nullptr;

    /// The visit history as the window shows it: the events subsystem keeps it.
    QStringList olLastPage() const;

    void FormCreate();
    void FormShow();
    void FormResize();
    void FormMouseWheel(int delta);
    void ScrollBox1MouseWheel(int delta);
    void ScrollBox2MouseWheel(int delta);
    void ScrollboxPanelMouseEnter();
    /// The names' mouse road, at a y of the list (the line is y ÷ the item height).
    void olSideNavnMouseDown(Qt::MouseButton button, int y);
    void olSideNavnMouseMove(int y);
    void olSideNavnMouseUp(Qt::MouseButton button);
    void Timer1Timer();
    /// A tile pressed: its page is shown.
    void Image1MouseDown(QLabel *tile);

    void slet1Click();
    void Funktioner1Click();
    void Indstside2Click();
    void Sletaktuelside1Click();
    void Navngivsiderinummerorden1Click();
    /// Every page but the closing page built again (its thumbnail renewed), then the page
    /// that was shown; Esc in the window or a project load stops it.
    void Opdateralle1Click();
    void Hjlp1Click();
    void Visthumbnails1Click();
    /// "Gem aktuel side": the current page into the saved-pages depot.
    void GemSide1Click();
    /// "Indsæt gemt side": the tool window's saved-pages window.
    void Indstgemtside1Click();

    /// Hides and frees every tile.
    void RydForm();
    /// One tile per page, while the thumbnails are shown. The caption counts the pages; it
    /// stops when the thumbnails are hidden, Esc is pressed in the window or a project loads.
    /// The thumbnail routine of the page display invokes it by name.
    Q_INVOKABLE void CreatePageThumbs();
    /// Lays the tiles out again in page order (while the thumbnails are shown).
    void ResetThumbPosition();
    /// After the page list changed outside the window: tiles of pages that have gone are
    /// freed, the others laid out again, and the names list sized to its lines.
    void LayoutPageTiles();
    /// `olSideNavn` as high as its lines.
    void FitListHeights();
    /// The line of the page shown is selected.
    void SelectLine(int line);
    /// A project load: closed, tiles removed, thumbnails off, narrow; a running job stops.
    void PrimeForProject();
    bool thumbnailsShown() const;
    /// The long jobs (tiles, "Opdater alle") stop at their next page.
    void stopLongJob() { m_stopRequested = true; }

    /// The window's caption routine. With no project open the names go back to a new
    /// project's two pages in the interface language first.
    void TranslateSidelisteForm();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshNames();
    void hideGhost();
    int lineAt(int y) const;
    int scaled(int pixels) const;
    void setNarrow();
    void drawTileOf(QLabel *tile, int page);
    bool jobGoesOn(int generation, bool needsThumbnails) const;
    /// The tile of a page, or none.
    QLabel *tileOf(int page) const;

    bool m_pressed = false;
    int m_draggedLine = -1;
    QString m_draggedNumber;
    bool m_draggedClosing = false;
    int m_selectedLine = -1;
    int m_jobGeneration = 0;
    bool m_stopRequested = false;
    bool m_building = false;
};

/// The page list window, made (hidden) and registered as "TfmSideliste" when none exists.
TfmSideliste *fmSideliste();
/// The page list window when it exists, else none.
TfmSideliste *existingFmSideliste();
/// The tool windows' "Vis Sideliste": hidden when it shows, else shown and brought to the
/// front; nothing while the start window shows.
void ShowOrHidePageList();

} // namespace quorelle::editor
