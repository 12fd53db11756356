#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QToolButton;

namespace quorelle::controls {
class TZelbutton;
}
namespace quorelle::core::pictures {
class ThumbFolderCache;
}

namespace quorelle::editor {

class TfmLup;

/// The image browser ("Billed - Browser"): every picture of one folder as a square tile
/// that the author drags onto the page or a button, or uses through the tile's menu. Tiles
/// come from a per-folder thumbnail cache (`Qrel_Thumbs`, `thumb.ini`) so a folder browsed
/// before comes back quickly. A listing runs on the GUI thread with events flowing after
/// each tile, so "Stop browser" and the other windows stay live.
class TImagesBoard : public QWidget
{
    Q_OBJECT

public:
    /// What asked for a listing; it decides the folder (see btnBrowse).
    enum class BrowseSender { AutoOpen, RecentMenu, Symboler, Baggrunde, Billeder, GifAnimationer, Arrows, Dialog };

    explicit TImagesBoard(QWidget *parent = nullptr);
    ~TImagesBoard() override;

    /// The file being tiled during a listing (bare name); a dropped picture's full path.
    QString iFilename;
    /// The file-list index of the current tile.
    int FileListLinienr = -1;
    /// The current tile: the one being made during a listing, afterwards the one last entered.
    controls::TZelbutton *ThumbImage = nullptr;
    double sizeFactor = 2.0;

    QMenuBar *MainMenu1 = nullptr;
    QAction *ben1 = nullptr, *Samlinger1 = nullptr, *Vissymbolfelter1 = nullptr, *Baggrunde1 = nullptr,
            *Billeder1 = nullptr, *GifAnimationer1 = nullptr, *Arrows1 = nullptr, *Indstillinger1 = nullptr,
            *Indstcentreret1 = nullptr, *Fastbilledstrrelse1 = nullptr, *Browserbilleder1 = nullptr,
            *miSaveThumbnails = nullptr, *Lup1 = nullptr, *FotoChip1 = nullptr, *Indstallebilleder1 = nullptr,
            *benMappe1 = nullptr;
    QMenu *RecentMenu = nullptr, *SettingsMenu = nullptr, *CollectionsMenu = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *KopiertilLokalbilledsamling1 = nullptr, *Kopiertilsymbolsamling1 = nullptr,
            *Kopiertilbaggrundssamling1 = nullptr, *KopiertilGifsamling1 = nullptr, *Sletbilledet1 = nullptr,
            *Kopiertilclipbordet1 = nullptr, *Anvendsom1 = nullptr, *Indstsombaggrund2 = nullptr,
            *Indstsomsideskiftpil1 = nullptr;
    QToolButton *btnUpdate = nullptr, *btnStopBrowser = nullptr, *btnNB = nullptr, *btnLup = nullptr,
                *imgInfo = nullptr;
    QLineEdit *edSearch = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QWidget *ToolBar1 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QWidget *TilePanel = nullptr;
    QGroupBox *Panel2 = nullptr;
    QSlider *TrackBar1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QPushButton *btnGentegn = nullptr, *btnLuk = nullptr;
    QGroupBox *gbFixedSize = nullptr;
    QCheckBox *cbHeight = nullptr, *cbWidth = nullptr;
    QSpinBox *seHeight = nullptr, *seWidth = nullptr;
    QPushButton *btnOK = nullptr;
    QGroupBox *gbFaulty = nullptr;
    QListWidget *lbFaulty = nullptr;
    QPushButton *btnClose = nullptr;

    /// Chooses the folder by the sender and lists it.
    void btnBrowse(BrowseSender sender);
    /// Lists `folder` (steps of the listing: cache, tiles, clean-up, hint).
    void BrowseFolder(const QString &folder);

    /// The listed folder ("" before the first listing) and its file list.
    QString listedFolder() const { return m_folder; }
    const QStringList &fileList() const { return m_files; }
    /// The full path of the file of list index `index`; empty outside the list.
    QString listedFile(int index) const;
    /// True while a listing runs.
    bool isBrowsing() const { return m_browsing; }
    /// The tiles of the scroll panel in creation order.
    QList<controls::TZelbutton *> tiles() const;
    /// The list index a tile stands for (its tag); -1 for anything else.
    int tileTag(const QObject *tile) const;
    /// How many thumbnails the last listing made anew (the others came from the cache or
    /// the PNG file itself).
    int thumbnailsMade() const { return m_made; }
    /// The files the last listing could not show.
    QStringList faultyFiles() const;

    // Commands of the window.
    void ben1Click();
    void benMappe1Click();
    void PopUp1Click(const QString &folder);
    void Browserbilleder1Click();
    void TrackBar1Change(int step);
    void btnGentegnClick();
    void btnLukClick();
    void Indstcentreret1Click();
    /// The fit-to-page state without a toggle (the picture window's mirror).
    void setFitToPage(bool fit);
    void Fastbilledstrrelse1Click();
    void cbHeightMouseUp();
    void cbWidthMouseUp();
    void miSaveThumbnailsClick();
    void Indstillinger1Click();
    void btnLupClick();
    void btnUpdateClick();
    void btnStopBrowserClick();
    void btnNBClick();
    void btnCloseClick();
    void imgInfoClick();
    void KopiertilLokalbilledsamling1Click(const QString &collection);
    void Sletbilledet1Click();
    void Kopiertilclipbordet1Click();
    void Indstsombaggrund2Click();
    void Indstsomsideskiftpil1Click();
    void FotoChip1Click();
    void Indstallebilleder1Click();
    /// A tile entered: it becomes the current one.
    void Image1MouseEnter(controls::TZelbutton *tile);
    /// Left button in edit mode: the tile is dragged at once, carrying its tag.
    void Image1MouseDown(controls::TZelbutton *tile);
    void ArrangeTiles();

    void TranslateImagesBoardForm();

    /// The magnifier when it is made.
    TfmLup *magnifier() const { return m_lup; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AddTile(int index, const QImage &thumbnail);
    void ClearTiles();
    void FinishBrowsing();
    void addFaulty(const QString &fileName);
    void setListingCommandsEnabled(bool enabled);
    void buildRecentMenu();
    void scrollBy(int dy);
    void UpdateMagnifier();
    QString recentFile() const;
    QString caption(const char16_t *danish) const;

    QString m_folder;
    QStringList m_files;
    QStringList m_recent;
    int m_edge = 150;
    int m_margin = 10;
    int m_x = 0;
    int m_y = 0;
    int m_made = 0;
    bool m_browsing = false;
    bool m_stopRequested = false;
    bool m_hoverMagnify = false;
    QSize m_lockedSize;
    QPointer<TfmLup> m_lup;
    core::pictures::ThumbFolderCache *m_cache = nullptr;
};

/// The magnifier ("Lup"): the current tile's picture enlarged, `MagnifySize` pixels on its
/// long side; GIFs play at their natural size up to 175 pixels.
class TfmLup : public QWidget
{
    Q_OBJECT

public:
    explicit TfmLup(QWidget *parent = nullptr);
    int MagnifySize = 200;
    QLabel *Image1 = nullptr;
    QToolButton *SpinUp = nullptr, *SpinDown = nullptr;
    /// Shows `file` enlarged; `tileEdge` is the tile's edge (smaller pictures stay as they are).
    void ShowPicture(const QString &file, int tileEdge);

signals:
    void sizeChanged();
    void wheelScrolled(int delta);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

/// The image browser, made and registered as "TImagesBoard" when none exists.
TImagesBoard *ImagesBoard();
/// The image browser when it exists, else none.
TImagesBoard *existingImagesBoard();
/// The main tool window's browser command: in edit mode the browser shown at the front,
/// else the message that the project is not in edit mode.
void ShowImagesBoard();

} // namespace quorelle::editor
