#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QWidget;

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

class WavePlayer;
class WaveRecorder;
struct PcmFormat;

/// Ends a pending take of a recorder: kept, the `take` replaces the sound file `stem`
/// (without extension); dropped, it goes and the old sound stays. Both names are emptied
/// first. True when the sound file changed; no pending take does nothing.
bool SettlePendingTake(QString &take, QString &stem, bool keep);

/// Gives a recording button the red of a running recording, or back the button face.
void PaintRecordButton(QWidget *button, bool red);

/// What a program's recorder window answers for the takes it records: its texts, its main
/// window's player, and what its own buttons show around a take.
class RecorderHost
{
public:
    virtual ~RecorderHost() = default;
    /// The program's translation of one of its Danish texts.
    virtual QString translateText(const QString &danish) const = 0;
    /// A message the user confirms.
    virtual void tellUser(const QString &text) const = 0;
    /// True when the command that opened the recorder already agreed to replace the sound of
    /// `file`, so that recording to it asks no second time.
    virtual bool replaceAgreed(const QString &file) const;
    /// The main window's player stops and lets go of its file, whatever it was doing.
    virtual void closeMainPlayer() = 0;
    /// The window's stop command: the take or the playing stops, and the main window's
    /// player with it.
    virtual void stopCommand() = 0;
    /// A take's file is made and recording of the event sound `soundFile` starts for the
    /// button `sender`.
    virtual void takeStarting(QWidget *sender, const QString &soundFile) = 0;
    /// The take just announced did not start; its file is gone.
    virtual void takeRefused();
    /// The take runs: the next button to press is shown to the user.
    virtual void takeStarted(QWidget *sender) = 0;
    /// The recorder (`recorder`) or the player became active or inactive.
    virtual void activeChanged(bool active, bool recorder) = 0;
    /// Each half period of the blink while a take runs.
    virtual void blink() = 0;
    /// True when a stopped take is the event's sound at once (else a later keep decides).
    virtual bool keepWhenStopped() const;
    /// A kept take changed the event's sound files.
    virtual void soundChanged() = 0;
};

/// The recorder of event sounds of both programs: the wave recorder and player, the blink
/// of a running take, and the take itself. A take goes to a file of its own beside the
/// event's sound and replaces that sound (all of .wav, .mp3 and .wma) only when it is kept
/// and holds something; a refused start, a dropped or an empty take leaves the old sound.
class SoundTakes : public QObject
{
public:
    SoundTakes(RecorderHost &host, const PcmFormat &format, QObject *parent);
    ~SoundTakes() override;

    WaveRecorder *recorder() const { return m_recorder; }
    WavePlayer *player() const { return m_player; }
    platform::Timer *blinkTimer() const { return m_blink; }

    /// Fills a format list with the recorder's formats, the chosen one current, and lets a
    /// choice in it set the recorder's format.
    void offerFormats(QComboBox *list);
    /// Records the event sound `soundFile` (a ".wav" name); `sender` is the pressed button,
    /// remembered in the settings store. Asks before replacing a sound that exists (unless
    /// it is the timeline's own recording), tells of no microphone or an unwritable folder.
    void record(const QString &soundFile, QWidget *sender);
    /// Stops the player when it plays, else the recorder; the blink stops.
    void stop();
    /// Keeps or drops the take not yet settled.
    void settle(bool keep);
    bool isRecording() const;
    /// The take in progress or stopped and not yet settled (its own file), empty when none.
    QString pending() const { return m_pending; }

    /// The record button beside the page object `name`: a second press stops the take; an
    /// object whose click sound exists in `soundFolder` is not recorded over; else its click
    /// sound is recorded. A name that is no file name ("K/../x") records nothing.
    void pressQuickRecord(QWidget *button, const QString &soundFolder, const QString &name);

private:
    void recorderEnded();

    RecorderHost &m_host;
    WaveRecorder *m_recorder = nullptr;
    WavePlayer *m_player = nullptr;
    platform::Timer *m_blink = nullptr;
    QString m_pending;
    QString m_pendingStem;
};

} // namespace quorelle::media
