#pragma once

#include "media/play/eye_tracker_targets.h"
#include "media/windows/folder_viewer_host.h"
#include "media/windows/media_window_host.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace quorelle::controls {
class TZelbutton;
}

namespace quorelle::media {

class MediaWindowScanner;

/// The thumbnail overview: the folder viewer's items as pages of large tiles on a black
/// screen; a tile opens the folder viewer on its item, previous and next turn the pages,
/// and switch scanning runs over the bar and the tiles.
class TfmThumbViewer : public QWidget
{
    Q_OBJECT
public:
    TfmThumbViewer(FolderViewerHost host, MediaWindowHost media, QWidget *parent = nullptr);
    ~TfmThumbViewer() override;

    FolderViewerHost &host() { return m_host; }

    // Fields.
    QString thumbViewerDir;
    QString tvRootDir;
    QStringList TVStringlist;
    QStringList thumbPageList;
    int thumbPageIndex = 0;
    int thumbDefaultTop = 150;
    int Rows = 3;
    int Cols = 4;
    int margen = 10;
    bool soundEnded = true;
    bool soundTimerTimeOut = false;

    QString folder() const;
    QSize tileSize() const { return m_tile; }

    void toThumbViewer(int StartImageIndex);
    void setupThumbs(int startImageIndex);
    void ResizeThumbImage(int index, controls::TZelbutton *aButton);
    void setElementsPosition();
    /// The picture of an item's tile (none when the file or its thumbnail is missing).
    static QImage thumbPicture(const QString &file, const QSize &tile, int margen);

    // Handlers.
    void aThumbClick(controls::TZelbutton *tile);
    void btnPrevClick();
    void btnNextClick();
    void btnCloseClick();
    void imgPosToolsClick();
    void btnToolClick();
    void imgMp4Click();
    void imgOpenfolderClick();
    void FormShow();
    void pressScanned(QWidget *element);
    /// The controls a look presses, with their ids, in the order of the path.
    GazeTargets gazeTargets(GazePath path);

    // Controls.
    QWidget *pnlMain() const { return m_pnlMain; }
    QPushButton *btnPrev() const { return m_btnPrev; }
    QPushButton *btnNext() const { return m_btnNext; }
    QPushButton *btnClose() const { return m_btnClose; }
    QPushButton *imgPosTools() const { return m_imgPosTools; }
    QPushButton *btnTool() const { return m_btnTool; }
    QPushButton *imgMp4() const { return m_imgMp4; }
    QPushButton *imgOpenfolder() const { return m_imgOpenfolder; }
    QLabel *lbPage() const { return m_lbPage; }
    QList<controls::TZelbutton *> tiles() const;
    controls::TZelbutton *tileOf(int index) const;
    MediaWindowScanner *scanner() const { return m_scanner; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showPage(int page);
    void closeOverview(bool handScanningBack);
    void freeTiles();
    QRect screenRect() const;

    FolderViewerHost m_host;
    MediaWindowHost m_media;
    MediaWindowScanner *m_scanner = nullptr;
    QSize m_tile;
    QWidget *m_pnlMain = nullptr;
    QPushButton *m_btnPrev = nullptr;
    QPushButton *m_btnNext = nullptr;
    QPushButton *m_btnClose = nullptr;
    QPushButton *m_imgPosTools = nullptr;
    QPushButton *m_btnTool = nullptr;
    QPushButton *m_imgMp4 = nullptr;
    QPushButton *m_imgOpenfolder = nullptr;
    QLabel *m_lbPage = nullptr;
    QList<QPointer<controls::TZelbutton>> m_tiles;
    QHash<int, QImage> m_prepared;
    bool m_closing = false;
};

/// The one overview, or none before its first use.
TfmThumbViewer *fmThumbViewer();
/// The overview, made with the installed hosts when missing.
TfmThumbViewer *ensureThumbViewer();
void releaseThumbViewer();

} // namespace quorelle::media
