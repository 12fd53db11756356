#pragma once

#include "media/sound/record_buttons.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QHideEvent;
class QShowEvent;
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
class TfmSoundRec : public QDialog, private media::RecorderHost
{
    Q_OBJECT
public:
    explicit TfmSoundRec(QWidget *parent = nullptr);

    QStringList TempStringlist; ///< kind word of each line of the event list
    QString RECFileName;        ///< the ".wav" to record to and to play
    int Drawpoint = 0;
    bool locked = false;
    /// The file whose old sound the command that opened the window has already agreed to
    /// replace: recording to it asks no second time. Cleared when the window hides.
    QString ReplaceAgreed;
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

    /// Choosing a line of the event list points `RECFileName` at that event's sound.
    void ListBox1MouseUp();
    void TranslateSoundRecForm();
    /// "Lydformat": shows or hides the format list.
    void Lydformat1Click();
    void unlock1Click();
    void Luk1Click();
    /// The level display: cleared, and one live level value in percent drawn.
    void ClearDisplay();
    void DrawLevel(int percent);
    /// The recording not yet kept (a file beside the event's sound), empty when none.
    QString PendingRecording() const { return m_takes.pending(); }
    /// The main window's quick-record button `button` beside the object `name`: records its
    /// click sound, or stops the take when one runs.
    void PressRecordButton(QWidget *button, const QString &name);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QString translateText(const QString &danish) const override;
    void tellUser(const QString &text) const override;
    bool replaceAgreed(const QString &file) const override;
    void closeMainPlayer() override;
    void stopCommand() override { btnStopClick(); }
    void takeStarting(QWidget *sender, const QString &soundFile) override;
    void takeRefused() override;
    void takeStarted(QWidget *sender) override;
    void activeChanged(bool active, bool recorder) override;
    void blink() override;
    bool keepWhenStopped() const override { return m_keepWhenStopped; }
    void soundChanged() override;
    void enableByEventSound();
    void fitList();
    QString stem() const;
    void showDisplay();

    QImage m_display;
    media::SoundTakes m_takes;
    bool m_keepWhenStopped = false; ///< the recording is kept as soon as it stops
    QString m_listName; ///< the object or link the event list was filled for
    QWidget *m_listPanel = nullptr;
    QWidget *m_buttonPanel = nullptr;
};

/// The desktop's playback ("Afspille lydstyrke") and recording ("Optage lydstyrke") volume
/// windows. Not opened from here on this platform: the stand-in does nothing.
enum class VolumeWindow { Playback, Recording };
void OpenSystemVolumeWindow(VolumeWindow which);

/// The one recorder window of the editor (made with the other tool windows).
TfmSoundRec *fmSoundRec();
/// The recorder window when it has been made, else null (no window is made by asking).
TfmSoundRec *fmSoundRecIfMade();

/// What the rest of the editor calls: no window is made by them.
/// Stops the recorder window's player or recording (nothing when the window is not made).
void StopSoundRecorder();
/// True while the recorder window records.
bool SoundRecorderRecording();
/// Refills the recorder window's event list for an object, a link or the page ("Siden").
void ListRecordableEvents(const QString &name, const QString &kind);

/// The main window's wave store: the last sound `CombineObjectSounds` converted.
media::WaveStore &MainWaveStore();

} // namespace quorelle::editor
