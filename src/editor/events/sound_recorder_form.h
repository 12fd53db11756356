#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace quorelle::platform {
class Timer;
}
namespace quorelle::media {
class WavePlayer;
class WaveRecorder;
class WaveStore;
}

namespace quorelle::editor {

/// "Lydoptager": records event sounds from the microphone into the project's sound folder
/// and plays them back. Locked, it is shown modally for one event (record, "Gem",
/// "&Annuller"); unlocked, it stays on top and lists the sound events of the selection.
/// A QDialog so that the locked use runs through ShowModal.
class TfmSoundRec : public QDialog
{
    Q_OBJECT
public:
    explicit TfmSoundRec(QWidget *parent = nullptr);
    ~TfmSoundRec() override;

    QStringList TempStringlist; ///< kind word of each line of the event list
    QString RECFileName;        ///< the ".wav" to record to and to play
    int Drawpoint = 0;
    bool locked = false;
    QImage WaveBitmap, SelWaveBitmap;

    QLabel *Image2 = nullptr; ///< the level display
    QLabel *imgRec = nullptr;
    QToolButton *btnPlay = nullptr, *btnRecord = nullptr, *btnStop = nullptr, *btnPause = nullptr,
                *btnSlet = nullptr;
    QPushButton *btnOK = nullptr, *btnAnnuller = nullptr, *SpeedButton1 = nullptr;
    QLabel *Label1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QComboBox *Format = nullptr;
    QAction *Lydformat1 = nullptr, *AfspilleLydstyrke1 = nullptr, *OptageLydstyrke1 = nullptr,
            *unlock1 = nullptr, *Luk1 = nullptr;
    media::WaveRecorder *StockAudioRecorder = nullptr;
    media::WavePlayer *StockAudioPlayer = nullptr;
    platform::Timer *tiRecordBlink = nullptr;

    void ListRecordableEvents(const QString &name, const QString &kind);
    void StopSoundRecorder();
    /// `sender`: this window's Rec button or the main window's quick-record button.
    void btnRecordClick(QWidget *sender);
    void btnStopClick();
    void btnPlayClick();
    void btnPauseClick();
    void btnSletClick();
    void btnOKClick();
    void btnAnnullerClick();
    /// True while the recorder records (not paused counts as recording too).
    bool IsRecording() const;
    /// Draws the main window's wave store into the level display.
    void DrawStoredWave();
};

/// The one recorder window of the editor (made with the other tool windows).
TfmSoundRec *fmSoundRec();
/// The recorder window when it has been made, else null (no window is made by asking).
TfmSoundRec *fmSoundRecIfMade();

/// The main window's wave store: the last sound `CombineObjectSounds` converted.
media::WaveStore &MainWaveStore();

} // namespace quorelle::editor
