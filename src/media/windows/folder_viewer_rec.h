#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

class WavePlayer;
class WaveRecorder;

/// The folder viewer's recorder "Lyd til billedet": records, plays and deletes the sound of
/// one item. A take goes to a file of its own and replaces the item's sound (".wav", ".mp3"
/// and ".wma") only when "Gem" keeps it; closing otherwise leaves the old sound as it was.
class TfmFolderviewerRec : public QDialog
{
    Q_OBJECT
public:
    explicit TfmFolderviewerRec(QWidget *parent = nullptr);
    ~TfmFolderviewerRec() override;

    /// Records the sound of one item; `imageFilename` is the stem ("Quorelle/Sounds/" + the
    /// item's file name). Made, shown through ShowModal and freed.
    static void recFolderviewer(const QString &imageFilename);
    /// The window while it is open (tests drive it from the modal runner).
    static TfmFolderviewerRec *current();

    // Fields.
    QString RECFileName;
    int Drawpoint = 0;
    QImage WaveBitmap;
    QImage SelWaveBitmap;
    QString RecEventFactor;
    QString RecSelectName;

    void StopStockAudeoPlayerFV();

    // Handlers.
    void btnRecordClick();
    void btnPlayClick();
    void btnPauseClick();
    void btnStopClick();
    void btnSletClick();
    void btnOKClick();
    void btnAnnullerClick();
    void Lydformat1Click();
    void FormatChange(int index);
    void tiBlinkTimer();
    /// One level of the player or the recorder (0 to 100).
    void DrawLevel(int level);
    void ClearDisplay();

    // Controls.
    QPushButton *btnPlay = nullptr;
    QPushButton *btnRecord = nullptr;
    QPushButton *btnStop = nullptr;
    QPushButton *btnPause = nullptr;
    QPushButton *btnSlet = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnLuk = nullptr;
    QPushButton *btnAnnuller = nullptr;
    QPushButton *btnAnnuller2 = nullptr;
    QLabel *imgRec = nullptr;
    QLabel *Image1 = nullptr; ///< the level display
    QComboBox *Format = nullptr;
    QWidget *pnlButtons = nullptr;
    QAction *Lydformat1 = nullptr;
    QAction *Afspillelydstyrke1 = nullptr;
    QAction *Optagelydstyrke1 = nullptr;
    platform::Timer *tiBlink = nullptr;
    WavePlayer *StockAudioPlayer = nullptr;
    WaveRecorder *StockAudioRecorder = nullptr;

    /// The take being recorded or waiting for "Gem", empty when none.
    QString pendingTake() const { return m_pending; }
    /// True when the user has agreed to replace the item's sound in this opening.
    bool replaceConfirmed() const { return m_replaceConfirmed; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString stem() const;
    bool soundExists() const;
    void playerActive();
    void playerInactive();
    void recorderActive();
    void recorderInactive();
    void showDisplay();
    void dropTake();
    void setRecordButtonRed(bool red);

    QString m_pending;
    bool m_replaceConfirmed = false;
    bool m_settled = false;
};

} // namespace quorelle::media
