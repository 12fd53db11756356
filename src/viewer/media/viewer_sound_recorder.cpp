/*
 * Hosts the Viewer's sound takes in a window that stays hidden: `m_takes` carries out each
 * recording and is built with this widget as its host. Commands go down to it from the hidden
 * buttons, from PressRecordButton and from the page behaviours. The host overrides take its
 * requests back up, for translated text, messages, button states, the blinking button and the
 * player to close. RECFileName is shared by both directions, since a take can start from it and
 * takeStarting overwrites it. CreateViewerSoundRecorder must run before fmSoundRec() returns
 * anything but null.
 */
#include "viewer/media/viewer_sound_recorder.h"

#include "controls/page/mouse_road.h"
#include "core/play/event_sounds.h"
#include "core/project/media_listing.h"
#include "media/sound/event_sound_player.h"
#include "media/sound/wave_audio.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_translation.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>

namespace quorelle::viewer {

namespace {

// The main window is the recorder's parent and deletes it. The QPointer then turns null by itself,
// so fmSoundRec() gives null and not a dangling address.
QPointer<TfmSoundRec> &instance()
{
    static QPointer<TfmSoundRec> recorder;
    return recorder;
}

/// The hidden stand-ins of the recorder's buttons and format list: the Viewer records from
/// the main window's record button.
void makeHiddenControls(TfmSoundRec &recorder)
{
    // The loop runs over the addresses of the members, so each new button lands in the recorder's
    // own field. With the recorder as parent they need no delete of their own.
    for (QPushButton **button : {&recorder.btnStop, &recorder.btnPlayFromFile, &recorder.btnRecord}) {
        *button = new QPushButton(&recorder);
        (*button)->hide();
    }
    recorder.btnStop->setObjectName(QStringLiteral("btnStop"));
    recorder.btnPlayFromFile->setObjectName(QStringLiteral("btnPlayFromFile"));
    recorder.btnRecord->setObjectName(QStringLiteral("btnRecord"));
    recorder.Format = new QComboBox(&recorder);
    recorder.Format->setObjectName(QStringLiteral("Format"));
    recorder.Format->hide();
}

} // namespace

// `m_takes` receives this host while the button and format pointers are still null. activeChanged
// dereferences them, so it must not be called before makeHiddenControls has run.
TfmSoundRec::TfmSoundRec(TMainform *mainform)
    : QWidget(mainform, Qt::Tool | Qt::WindowStaysOnTopHint), m_mainform(mainform), m_takes(*this, media::PcmFormat{44100, 16, 2}, this)
{
    setObjectName(QStringLiteral("fmSoundRec"));
    setWindowTitle(QStringLiteral("storage"));
    makeHiddenControls(*this);
    connect(btnStop, &QPushButton::clicked, this, &TfmSoundRec::btnStopClick);
    connect(btnRecord, &QPushButton::clicked, this, [this] { btnRecordClick(btnRecord); });
    FormCreate();
}

void TfmSoundRec::FormCreate()
{
    RECFileName = QStringLiteral("xx.wav");
    btnRecord->setEnabled(true);
    // Needs the combo box from makeHiddenControls, which is why the constructor calls FormCreate
    // last.
    m_takes.offerFormats(Format);
}

void TfmSoundRec::FormShow()
{
    btnPlayFromFile->setText(QString());
    btnRecord->setText(QString());
}

void TfmSoundRec::showEvent(QShowEvent *event)
{
    FormShow();
    QWidget::showEvent(event);
}

// Stop is enabled exactly when record and the format list are not, so the format cannot be changed
// through the list during a take. The second argument makes no difference here.
void TfmSoundRec::activeChanged(bool active, bool)
{
    Format->setEnabled(!active);
    btnStop->setEnabled(active);
    btnRecord->setEnabled(!active);
}

bool TfmSoundRec::SoundFileExists(const QString &fileName)
{
    return core::EventSoundExists(fileName);
}

bool TfmSoundRec::IsRecording() const
{
    return m_takes.isRecording();
}

void TfmSoundRec::btnRecordClick(QWidget *sender)
{
    m_takes.record(RECFileName, sender);
}

QString TfmSoundRec::translateText(const QString &danish) const
{
    return TranslateViewerText(danish);
}

void TfmSoundRec::tellUser(const QString &text) const
{
    ShowViewerMessage(text);
}

// Does nothing when the main window has no player yet, otherwise stops the player before closing
// it.
void TfmSoundRec::closeMainPlayer()
{
    if (!m_mainform || !m_mainform->hasMediaPlayer1())
        return;
    m_mainform->MediaPlayer1()->stop();
    m_mainform->MediaPlayer1()->close();
}

// Keeps RECFileName equal to the sound file of the take that is starting, also when the take was
// not started from RECFileName.
void TfmSoundRec::takeStarting(QWidget *, const QString &soundFile)
{
    RECFileName = soundFile;
}

void TfmSoundRec::takeStarted(QWidget *)
{
    // The next press stops the take: the pointer waits on the record button.
    if (QWidget *rec = m_mainform ? m_mainform->btnRec1() : nullptr)
        controls::MovePointerTo(rec, QPoint(20, 50));
}

void TfmSoundRec::soundChanged()
{
    core::forgetMediaListing();
}

// Unlike StopViewerSoundRecorder, this also closes the main window's player. The host's
// stopCommand comes here, while the page behaviours' StopRecorder leaves the player alone.
void TfmSoundRec::btnStopClick()
{
    m_takes.stop();
    closeMainPlayer();
}

void TfmSoundRec::StopViewerSoundRecorder()
{
    m_takes.stop();
}

// The flag flips before painting, so the first call paints with true, the second with false, and
// so on.
void TfmSoundRec::blink()
{
    m_blinkRed = !m_blinkRed;
    if (m_mainform)
        PaintRecordButton(m_mainform->btnRec1(), m_blinkRed);
}

TfmSoundRec *fmSoundRec()
{
    return instance().data();
}

void CreateViewerSoundRecorder(TMainform &mainform)
{
    // A second call replaces the recorder. Deleting null is harmless on the first call.
    delete instance().data();
    instance() = new TfmSoundRec(&mainform);
    instance()->hide();
    PageBehaviours &b = pageBehaviours();
    // Both entries look the recorder up when called and capture no pointer, so they stay valid
    // after it is replaced or freed: then the answer is "not recording" and a stop does nothing.
    b.RecorderRecording = [] { return fmSoundRec() && fmSoundRec()->IsRecording(); };
    b.StopRecorder = [] {
        if (TfmSoundRec *recorder = fmSoundRec())
            recorder->StopViewerSoundRecorder();
    };
}

} // namespace quorelle::viewer
