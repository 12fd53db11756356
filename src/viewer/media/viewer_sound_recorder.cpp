#include "viewer/media/viewer_sound_recorder.h"

#include "controls/page/mouse_road.h"
#include "core/base/dialog_service.h"
#include "core/files/write_report.h"
#include "core/play/event_sound_files.h"
#include "core/play/event_sounds.h"
#include "core/project/media_listing.h"
#include "core/project/settings_store.h"
#include "media/sound/event_sound_player.h"
#include "media/sound/record_buttons.h"
#include "media/sound/wave_audio.h"
#include "platform/timer.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_translation.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>

#include <optional>

namespace quorelle::viewer {

namespace {

QPointer<TfmSoundRec> &instance()
{
    static QPointer<TfmSoundRec> recorder;
    return recorder;
}

/// The main window's player stops and lets go of its file, whatever it was doing.
void closeMainPlayer(TMainform *mainform)
{
    if (!mainform || !mainform->hasMediaPlayer1())
        return;
    mainform->MediaPlayer1()->stop();
    mainform->MediaPlayer1()->close();
}

QPushButton *hiddenButton(QWidget *parent, const QString &name)
{
    auto *b = new QPushButton(name, parent);
    b->setObjectName(name);
    b->hide();
    return b;
}

} // namespace

void PaintRecordButton(QWidget *button, bool red)
{
    if (!button)
        return;
    if (!red) {
        button->setPalette(QPalette());
        return;
    }
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, QColor(255, 0, 0));
    button->setPalette(palette);
}

TfmSoundRec::TfmSoundRec(TMainform *mainform)
    : QWidget(mainform, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_mainform(mainform)
{
    setObjectName(QStringLiteral("fmSoundRec"));
    setWindowTitle(QStringLiteral("storage"));
    btnStop = hiddenButton(this, QStringLiteral("btnStop"));
    btnPlayFromFile = hiddenButton(this, QStringLiteral("btnPlayFromFile"));
    btnRecord = hiddenButton(this, QStringLiteral("btnRecord"));
    Format = new QComboBox(this);
    Format->setObjectName(QStringLiteral("Format"));
    Format->hide();
    tiRecordBlink = new platform::Timer(this);
    tiRecordBlink->setObjectName(QStringLiteral("tiRecordBlink"));
    tiRecordBlink->setInterval(500);
    StockAudioRecorder = media::makeWaveRecorder(this);
    StockAudioRecorder->setFormat(media::PcmFormat{44100, 16, 2});
    StockAudioPlayer = media::makeWavePlayer(this);

    connect(tiRecordBlink, &platform::Timer::timeout, this, &TfmSoundRec::tiRecordBlinkTimer);
    connect(btnStop, &QPushButton::clicked, this, &TfmSoundRec::btnStopClick);
    connect(btnRecord, &QPushButton::clicked, this, [this] { btnRecordClick(btnRecord); });
    connect(StockAudioRecorder, &media::WaveRecorder::activated, this, [this] { becameActive(true); });
    connect(StockAudioRecorder, &media::WaveRecorder::deactivated, this, [this] { becameInactive(true); });
    connect(StockAudioPlayer, &media::WavePlayer::activated, this, [this] { becameActive(false); });
    connect(StockAudioPlayer, &media::WavePlayer::deactivated, this, [this] { becameInactive(false); });
    FormCreate();
}

TfmSoundRec::~TfmSoundRec()
{
    // A take still running when the program ends is not half a sound of the project.
    if (StockAudioRecorder->isActive()) {
        QObject::disconnect(StockAudioRecorder, nullptr, this, nullptr);
        StockAudioRecorder->stop();
    }
    settleRecording(false);
}

void TfmSoundRec::FormCreate()
{
    RECFileName = QStringLiteral("xx.wav");
    btnRecord->setEnabled(true);
    Format->clear();
    for (const media::PcmFormat &format : media::pcmFormats())
        Format->addItem(format.name());
    Format->setCurrentIndex(media::pcmFormatNumber(StockAudioRecorder->format()) - 1);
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

void TfmSoundRec::becameActive(bool recorder)
{
    Format->setEnabled(false);
    btnStop->setEnabled(true);
    btnRecord->setEnabled(false);
    if (recorder)
        tiRecordBlink->start();
}

void TfmSoundRec::becameInactive(bool recorder)
{
    Format->setEnabled(true);
    btnStop->setEnabled(false);
    btnRecord->setEnabled(true);
    if (!recorder)
        return;
    tiRecordBlink->stop();
    // However the take ended, what it holds becomes the event's sound.
    settleRecording(true);
}

bool TfmSoundRec::SoundFileExists(const QString &fileName)
{
    return core::EventSoundExists(fileName);
}

bool TfmSoundRec::IsRecording() const
{
    return StockAudioRecorder->isActive();
}

void TfmSoundRec::btnRecordClick(QWidget *sender)
{
    if (QFileInfo(RECFileName).fileName() != QLatin1String("recorded.wav") && SoundFileExists(RECFileName)
        && !core::dialogs().question(TranslateViewerText(QStringLiteral("Der eksisterer en lyd i forvejen!! Slet??")),
                                     TranslateViewerText(QStringLiteral("Bekræft sletning!!"))))
        return;
    closeMainPlayer(m_mainform);
    // The old sound stays until the take is kept: a refused start or an empty take must not
    // cost the user the sound the object had.
    settleRecording(false);
    const QString stem = RECFileName.left(RECFileName.size() - 4);
    QDir().mkpath(QFileInfo(stem).absolutePath());
    const QString take = core::CreateRecordingFile(stem);
    if (take.isEmpty()) {
        core::ReportWrite(false, stem + QStringLiteral(".wav"));
        return;
    }
    m_pending = take;
    m_pendingStem = stem;
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("Rec"),
                                    sender ? sender->objectName() : QString());
    std::optional<media::WaveAudioError> error;
    const QMetaObject::Connection watch =
        connect(StockAudioRecorder, &media::WaveRecorder::failed, this,
                [&error](media::WaveAudioError e, const QString &) { error = e; });
    const bool started = StockAudioRecorder->start(take);
    disconnect(watch);
    if (!started) {
        settleRecording(false);
        if (error == media::WaveAudioError::NoInputDevice)
            core::dialogs().information(TranslateViewerText(QStringLiteral("Ingen mikrofon fundet")));
        else if (error == media::WaveAudioError::FileError)
            core::ReportWrite(false, take);
        else
            qWarning("The recording could not start");
        return;
    }
    if (m_mainform) {
        if (QWidget *rec = m_mainform->btnRec1())
            controls::MovePointerTo(rec, QPoint(20, 50));
    }
}

void TfmSoundRec::settleRecording(bool keep)
{
    if (media::SettlePendingTake(m_pending, m_pendingStem, keep))
        core::forgetMediaListing();
}

void TfmSoundRec::btnStopClick()
{
    StopViewerSoundRecorder();
    closeMainPlayer(m_mainform);
}

void TfmSoundRec::StopViewerSoundRecorder()
{
    if (StockAudioPlayer->isActive())
        StockAudioPlayer->stop();
    else
        StockAudioRecorder->stop();
    tiRecordBlink->stop();
}

void TfmSoundRec::tiRecordBlinkTimer()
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
    delete instance().data();
    instance() = new TfmSoundRec(&mainform);
    instance()->hide();
    PageBehaviours &b = pageBehaviours();
    b.RecorderRecording = [] { return fmSoundRec() && fmSoundRec()->IsRecording(); };
    b.StopRecorder = [] {
        if (TfmSoundRec *recorder = fmSoundRec())
            recorder->StopViewerSoundRecorder();
    };
}

} // namespace quorelle::viewer
