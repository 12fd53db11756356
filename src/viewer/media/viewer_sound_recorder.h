#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QPushButton;

namespace quorelle::platform {
class Timer;
}
namespace quorelle::media {
class WavePlayer;
class WaveRecorder;
} // namespace quorelle::media

namespace quorelle::viewer {

class TMainform;

/// The Viewer's sound recorder: a hidden tool window that records an object's event sound
/// from the recording buttons of the main window. A take goes to a file of its own beside
/// the event's sound and replaces that sound (all of .wav, .mp3 and .wma) only when it
/// ends with something in it; a refused start or an empty take leaves the old sound alone.
class TfmSoundRec : public QWidget
{
    Q_OBJECT
public:
    explicit TfmSoundRec(TMainform *mainform);
    ~TfmSoundRec() override;

    // Set by the main window before a recording.
    QString RecMusEvent;
    QString RecSelectName;  ///< the object the recording is for
    QString RecEventFactor; ///< the event word of the sound
    QString RECFileName;    ///< the event's sound file the take becomes
    int myvolume = 0;

    QPushButton *btnStop = nullptr;
    QPushButton *btnPlayFromFile = nullptr;
    QPushButton *btnRecord = nullptr;
    QComboBox *Format = nullptr;
    platform::Timer *tiRecordBlink = nullptr;
    media::WavePlayer *StockAudioPlayer = nullptr;
    media::WaveRecorder *StockAudioRecorder = nullptr;

    void FormCreate();
    void FormShow();
    /// Starts recording into RECFileName; `sender` is the control that asked (its name is
    /// remembered in the settings store).
    void btnRecordClick(QWidget *sender);
    /// True when the file name with ".mp3", ".wav" or ".wma" in place of its last four
    /// characters exists.
    static bool SoundFileExists(const QString &fileName);
    void btnStopClick();
    void StopViewerSoundRecorder();
    /// The main window's record button goes red and back while a recording runs.
    void tiRecordBlinkTimer();
    bool IsRecording() const;
    /// The take in progress (its own file), empty when none.
    QString PendingRecording() const { return m_pending; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void becameActive(bool recorder);
    void becameInactive(bool recorder);
    /// Makes the take the event's sound when `keep` and it holds sound, else drops it.
    void settleRecording(bool keep);

    TMainform *m_mainform = nullptr;
    QString m_pending;
    QString m_pendingStem;
    bool m_blinkRed = false;
};

/// Gives a recording button the red of a running recording, or back the button face.
void PaintRecordButton(QWidget *button, bool red);

/// The recorder of the Viewer's main window, or null before it is made.
TfmSoundRec *fmSoundRec();

/// Makes the recorder window for the main window (freed with it) and answers the page
/// display's questions about it (recording, stop).
void CreateViewerSoundRecorder(TMainform &mainform);

} // namespace quorelle::viewer
