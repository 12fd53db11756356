#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace quorelle::editor {

/// The link dialog: links the selected object to a folder of sounds (the jukebox) or of
/// pictures and videos (the folder viewer), or the object or the page to the video service
/// (one video, the favourites or a search). Made by each opening with one of its three
/// panels shown, run modally and freed.
class TfmSelectFolder : public QDialog
{
    Q_OBJECT

public:
    explicit TfmSelectFolder(QWidget *parent = nullptr);

    /// Shows the panel "FV", "JB" or "YT" with its caption, filled from the section the link
    /// goes to.
    void preparePanel(const QString &panel);

    /// The video-service grid of the checked layout button: "3x2", "3x3", "3x4", else "3x5".
    QString GetLayout() const;
    /// The jukebox grid of the checked layout button; "4x5" when none is checked.
    QString GetJLayout() const;

    QWidget *pnlJukebox = nullptr;
    QPushButton *btnCopyJB = nullptr;
    QPushButton *btnLocalLinkJB = nullptr;
    QRadioButton *rb3x2j = nullptr, *rb3x3j = nullptr, *rb3x4j = nullptr, *rb3x5j = nullptr, *rb4x5j = nullptr,
                 *rb5x5j = nullptr;
    QPushButton *btnAnnuller2 = nullptr;
    QPushButton *SpeedButton2 = nullptr;

    QWidget *pnlFoldeviewer = nullptr;
    QGroupBox *rgOrder = nullptr;
    QGroupBox *rgDisplay = nullptr;
    QPushButton *btnCopyFV = nullptr;
    QPushButton *btnNewDirInProject = nullptr;
    QPushButton *btnLinkToNewDir = nullptr;
    QPushButton *btnLocalLinkFV = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton3 = nullptr;

    QWidget *pnlYoutube = nullptr;
    QLineEdit *edLink = nullptr;
    QPushButton *btnPasteYouTube = nullptr;
    QPushButton *btnYoutubelink = nullptr;
    QLabel *Image1 = nullptr;
    QLineEdit *edKeywords = nullptr;
    QPushButton *btnYoutubeSearch = nullptr;
    QLabel *Image2 = nullptr;
    QPushButton *btnYoutubeFavorite = nullptr;
    QLabel *Image3 = nullptr;
    QCheckBox *cbKeepItSimple = nullptr;
    QLabel *lbLayout = nullptr;
    QRadioButton *rb3x2yt = nullptr, *rb3x3yt = nullptr, *rb3x4yt = nullptr, *rb3x5yt = nullptr;
    QCheckBox *cbShowFavorite = nullptr;
    QPushButton *SpeedButton4 = nullptr;
    QPushButton *SpeedButton5 = nullptr;

    QCheckBox *cbNewFolder = nullptr;
    QLabel *imgFav = nullptr, *imgSearch = nullptr, *imgFolderlink = nullptr, *imgMusicLink = nullptr;

private:
    void build();
    void showSimpleLayoutChoices(bool visible);
    /// The section the link goes to: the selected object's, or the page's for the video
    /// service when the page is selected; empty when there is none.
    QString targetSection() const;
    bool objectSelected() const;
    /// Runs a command unless another one is still running: a handler that waits for the
    /// network lets this dialog's events run meanwhile.
    void guarded(void (TfmSelectFolder::*handler)());

    /// The link panel's folder handler for a picture or a sound folder with the dialog's
    /// choices; the dialog closes after it.
    void runFolderLink(bool pictures, bool copy);
    void btnCopyFVClick();
    void btnLocalLinkFVClick();
    void btnCopyJBClick();
    void btnLocalLinkJBClick();
    void btnYoutubelinkClick();
    void btnPasteYouTubeClick();
    void btnYoutubeFavoriteClick();
    void btnYoutubeSearchClick();
    void rgOrderClick();
    void rgDisplayClick();
    void rb3x2jMouseUp();
    void rb3x2ytMouseUp();
    void cbShowFavoriteMouseUp();
    void cbKeepItSimpleMouseUp();
    /// The favourites and search links: `exeFile` on the target, and on a button without a
    /// picture of its own `picture` and `caption`.
    void writeVideoServiceLink(const QString &exeFile, const QImage &picture, const QString &caption);

    QButtonGroup *m_order = nullptr;
    QButtonGroup *m_display = nullptr;
    QButtonGroup *m_jukeboxLayout = nullptr;
    QButtonGroup *m_videoLayout = nullptr;
    bool m_busy = false;
};

/// The link dialog's default button pictures: "FV" a folder of pictures, "JB" a folder of
/// sounds, "Fav" the favourites, "Search" a search. Null when the program's data lacks it.
QImage LinkDialogPicture(const QString &kind);

/// The three openings of the dialog, for the tool window's link commands and the action
/// editor's link panel. The folder links need a selected object ("Vælg et objekt"), the
/// video-service link the page or an object ("Vælg siden eller et objekt").
void OpenFolderLinkDialog();
void OpenJukeboxLinkDialog();
void OpenVideoServiceLinkDialog();

} // namespace quorelle::editor
