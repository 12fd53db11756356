#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace quorelle::controls {
class TImage2;
}
namespace quorelle::media {
class MpvSoundPlayer;
}

namespace quorelle::editor {

/// The sound browser ("Lydbrowser"): the sound files of one folder as a column of labelled
/// tiles. A click plays a sound, a double click or "Indsæt" chooses it. Callers open it
/// modally through Execute() and then take ChosenSoundFile().
class TfmSoundboard : public QDialog
{
    Q_OBJECT

public:
    explicit TfmSoundboard(QWidget *parent = nullptr);
    ~TfmSoundboard() override;

    /// Opens the browser modally; true when a sound was chosen.
    bool Execute();
    /// The full path of the chosen sound; empty when none was chosen.
    static QString &ChosenSoundFile();

    /// What asked for a listing; it decides the folder.
    enum class BrowseSender { RecentMenu, Lydsamling, Dialog };
    void btnBrowse(BrowseSender sender);
    /// Lists `folder`'s sound files as tiles.
    void ListFolder(const QString &folder);

    QMenuBar *MainMenu1 = nullptr;
    QAction *benMappe1 = nullptr, *Lydsamling1 = nullptr, *FindFolder1 = nullptr;
    QMenu *RecentMenu = nullptr, *PopupMenu1 = nullptr;
    QAction *Kopiertillydsamling1 = nullptr;
    QPushButton *btnPlay = nullptr, *btnStop = nullptr, *btnInsert = nullptr, *btnAbort = nullptr, *Image2 = nullptr;
    QLabel *Label1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QWidget *TilePanel = nullptr;
    /// The browser's player (`MediaPlayer1`).
    media::MpvSoundPlayer *MediaPlayer1 = nullptr;

    QString listedFolder() const { return m_folder; }
    const QStringList &fileList() const { return m_files; }
    QList<controls::TImage2 *> tiles() const;
    /// The length text a tile shows for a sound ("sek.   12", "sek.< 1"); empty when the
    /// length cannot be measured.
    static QString LengthText(const QString &file);
    /// The file of the current tile.
    int currentIndex() const { return m_current; }

    void benMappe1Click();
    void Popup1Click(const QString &folder);
    void Lydsamling1Click();
    void Image1MouseDown(controls::TImage2 *tile);
    void Image3DblClick();
    void btnInsertClick();
    void btnPlayClick();
    void btnStopClick();
    void btnAbortClick();
    void Kopiertillydsamling1Click();
    void Image1MouseEnter(controls::TImage2 *tile);
    void Image2Click();
    void ArrangeTiles();

    void TranslateSoundboardForm();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void markTile(controls::TImage2 *clicked);
    QImage paintTile(const QString &file) const;
    int tileIndex(const QObject *tile) const;
    void buildRecentMenu();
    QString recentFile() const;
    void scrollBy(int dy);

    QString m_folder;
    QStringList m_files;
    QStringList m_recent;
    int m_current = -1;
    bool m_browsing = false;
    bool m_stopRequested = false;
    bool m_firstTime = true;
    QSize m_lockedSize;
};

/// The sound browser, made on first use and registered as "TfmSoundboard".
TfmSoundboard *fmSoundboard();
TfmSoundboard *existingFmSoundboard();
/// The sound browser opened modally: the chosen sound file, nothing when none was chosen.
std::optional<QString> ChooseSoundInBrowser();

} // namespace quorelle::editor
