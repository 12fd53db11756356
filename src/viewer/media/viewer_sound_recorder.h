#pragma once

#include "media/sound/record_buttons.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QPushButton;

namespace quorelle::viewer {

class TMainform;

/// The Viewer's sound recorder: a hidden tool window that records an object's event sound
/// from the recording buttons of the main window. A take goes to a file of its own beside
/// the event's sound and replaces that sound (all of .wav, .mp3 and .wma) only when it
/// ends with something in it; a refused start or an empty take leaves the old sound alone.
class TfmSoundRec : public QWidget, private media::RecorderHost
{
    Q_OBJECT
public:
    explicit TfmSoundRec(TMainform *mainform);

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
    bool IsRecording() const;
    /// The take in progress (its own file), empty when none.
    QString PendingRecording() const { return m_takes.pending(); }
    /// The record button beside the object RecSelectName: records its click sound into the
    /// sound folder `soundFolder`, or stops the take when one runs.
    void PressRecordButton(QWidget *button, const QString &soundFolder)
    {
        m_takes.pressQuickRecord(button, soundFolder, RecSelectName);
    }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString translateText(const QString &danish) const override;
    void tellUser(const QString &text) const override;
    void closeMainPlayer() override;
    void stopCommand() override { btnStopClick(); }
    void takeStarting(QWidget *sender, const QString &soundFile) override;
    void takeStarted(QWidget *sender) override;
    void activeChanged(bool active, bool recorder) override;
    void blink() override;
    void soundChanged() override;

    TMainform *m_mainform = nullptr;
    media::SoundTakes m_takes;
    bool m_blinkRed = false;
};

using media::PaintRecordButton;

/// The recorder of the Viewer's main window, or null before it is made.
TfmSoundRec *fmSoundRec();

/// Makes the recorder window for the main window (freed with it) and answers the page
/// display's questions about it (recording, stop).
void CreateViewerSoundRecorder(TMainform &mainform);

} // namespace quorelle::viewer
