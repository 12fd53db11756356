/*
 * Records an event sound into a separate take file and lets that take replace the old sound when
 * it is settled. A recording settles any earlier take, creates the new file, remembers it with its
 * stem as the pending pair, and then starts the recorder. When the recorder goes inactive, the
 * take is kept at once if the host wants that; otherwise the pair stays pending until a later
 * settle, the next recording or destruction. The host is told of each stage, so its window can
 * follow without watching the recorder itself.
 */
#include "media/sound/record_buttons.h"

#include "core/base/dialog_service.h"
#include "core/files/safe_names.h"
#include "core/files/write_report.h"
#include "core/play/event_sound_files.h"
#include "core/play/event_sounds.h"
#include "core/project/settings_store.h"
#include "media/sound/wave_audio.h"
#include "platform/timer.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QWidget>

#include <optional>
#include <utility>

namespace quorelle::media {

namespace {
/// The timeline records over its own take again and again without asking.
const QString kTimelineRecording = QStringLiteral("recorded.wav");
} // namespace

bool SettlePendingTake(QString &take, QString &stem, bool keep)
{
    // An empty take makes a repeated call harmless, so several paths may settle without checking
    // first.
    if (take.isEmpty())
        return false;
    // Emptied before the files move: what the settling reports may start the next take.
    const QString settledTake = std::exchange(take, QString());
    const QString settledStem = std::exchange(stem, QString());
    return core::SettleRecording(settledStem, settledTake, keep);
}

void PaintRecordButton(QWidget *button, bool red)
{
    if (!button)
        return;
    if (!red) {
        button->setPalette(QPalette());
        return;
    }
    // Starting from the button's current palette keeps its other colours; the default palette
    // above drops the override again.
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, QColor(255, 0, 0));
    button->setPalette(palette);
    button->setAutoFillBackground(true);
}

// By default nothing is agreed, so recording over an existing sound asks first.
bool RecorderHost::replaceAgreed(const QString &) const
{
    return false;
}

void RecorderHost::takeRefused() {}

bool RecorderHost::keepWhenStopped() const
{
    return true;
}

SoundTakes::SoundTakes(RecorderHost &host, const PcmFormat &format, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_recorder(makeWaveRecorder(this))
    , m_player(makeWavePlayer(this))
    , m_blink(new platform::Timer(this))
{
    m_recorder->setFormat(format);
    m_blink->setObjectName(QStringLiteral("tiRecordBlink"));
    m_blink->setInterval(500);
    connect(m_blink, &platform::Timer::timeout, this, [this] { m_host.blink(); });
    connect(m_recorder, &WaveRecorder::activated, this, [this] {
        m_host.activeChanged(true, true);
        m_blink->start();
    });
    connect(m_recorder, &WaveRecorder::deactivated, this, [this] { recorderEnded(); });
    connect(m_player, &WavePlayer::activated, this, [this] { m_host.activeChanged(true, false); });
    connect(m_player, &WavePlayer::deactivated, this, [this] { m_host.activeChanged(false, false); });
}

SoundTakes::~SoundTakes()
{
    // A take still running when its window goes is not half a sound of the project.
    if (m_recorder->isActive()) {
        // Disconnected before the stop, since the deactivated signal would otherwise reach
        // recorderEnded(), which could keep the unfinished take and call the host during
        // destruction.
        QObject::disconnect(m_recorder, nullptr, this, nullptr);
        m_recorder->stop();
    }
    // Calls the free function rather than settle(), so the host is not notified from here; a
    // stopped take that nobody kept is dropped too.
    SettlePendingTake(m_pending, m_pendingStem, false);
}

void SoundTakes::offerFormats(QComboBox *list)
{
    list->clear();
    for (const PcmFormat &format : pcmFormats())
        list->addItem(format.name());
    // Format numbers count from 1 and list rows from 0: format 1 selects row 0.
    list->setCurrentIndex(pcmFormatNumber(m_recorder->format()) - 1);
    // Filling the same list again must not leave two handlers on it.
    disconnect(list, &QComboBox::activated, this, nullptr);
    connect(list, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < pcmFormats().size())
            m_recorder->setFormat(pcmFormats().at(index));
    });
}

void SoundTakes::recorderEnded()
{
    // The host hears that recording is over before settling can report a changed sound.
    m_host.activeChanged(false, true);
    m_blink->stop();
    // However the take ended, what it holds is the event's sound where the window keeps
    // takes when they stop.
    if (m_host.keepWhenStopped())
        settle(true);
}

void SoundTakes::record(const QString &soundFile, QWidget *sender)
{
    const bool timeline = QFileInfo(soundFile).fileName().compare(kTimelineRecording, Qt::CaseInsensitive) == 0;
    // The question comes last, so it appears only when a sound would really be replaced; declining
    // leaves the player and any pending take untouched.
    if (!timeline && !m_host.replaceAgreed(soundFile) && core::EventSoundExists(soundFile)
        && !core::dialogs().question(m_host.translateText(QStringLiteral("Der eksisterer en lyd i forvejen!! Slet??")),
                                     m_host.translateText(QStringLiteral("Bekræft sletning!!"))))
        return;
    m_host.closeMainPlayer();
    // The old sound stays until the take is kept: a refused start or an empty take must not
    // cost the user the sound the event had.
    settle(false);
    // "K1.wav" gives the stem "K1"; a name without that ending is used whole.
    const QString stem = soundFile.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive) ? soundFile.chopped(4) : soundFile;
    // A project that has no sound yet has no sound folder either.
    QDir().mkpath(QFileInfo(stem).absolutePath());
    const QString take = core::CreateRecordingFile(stem);
    if (take.isEmpty()) {
        core::ReportWrite(false, stem + QStringLiteral(".wav"));
        return;
    }
    // Stored before the host and recorder are called, so a refused start can be settled like any
    // other take.
    m_pending = take;
    m_pendingStem = stem;
    m_host.takeStarting(sender, soundFile);
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("Rec"), sender ? sender->objectName() : QString());
    // The handler writes to this local variable, so it must be disconnected before the function
    // returns; it catches only failures reported during start().
    std::optional<WaveAudioError> error;
    const QMetaObject::Connection watch =
        connect(m_recorder, &WaveRecorder::failed, this, [&error](WaveAudioError e, const QString &) { error = e; });
    const bool started = m_recorder->start(take);
    disconnect(watch);
    if (started) {
        m_host.takeStarted(sender);
        return;
    }
    // The take is dropped first because takeRefused() promises the host that its file is gone.
    settle(false);
    m_host.takeRefused();
    // With no reported error the optional matches neither case, and only the warning is logged.
    if (error == WaveAudioError::NoInputDevice)
        m_host.tellUser(m_host.translateText(QStringLiteral("Ingen mikrofon fundet")));
    else if (error == WaveAudioError::FileError)
        core::ReportWrite(false, take);
    else
        qWarning("The recording could not start");
}

void SoundTakes::stop()
{
    // Stopping the recorder does not settle here; that follows from its deactivated signal.
    if (m_player->isActive())
        m_player->stop();
    else
        m_recorder->stop();
    m_blink->stop();
}

void SoundTakes::settle(bool keep)
{
    if (SettlePendingTake(m_pending, m_pendingStem, keep))
        m_host.soundChanged();
}

bool SoundTakes::isRecording() const
{
    return m_recorder->isActive();
}

void SoundTakes::pressQuickRecord(QWidget *button, const QString &soundFolder, const QString &name)
{
    // Checked before the name, so a second press stops the take whatever name is passed.
    if (isRecording()) {
        m_host.stopCommand();
        PaintRecordButton(button, false);
        return;
    }
    if (!core::isSafePathComponent(name))
        return;
    const QString stem = soundFolder + name;
    // An existing sound ends the press here, so the replace question in record() is not reached.
    if (core::EventSoundExists(stem + QStringLiteral(".wav"))) {
        m_host.tellUser(m_host.translateText(QStringLiteral("Der eksisterer en lyd. Slet den først!!")));
        return;
    }
    record(stem + QStringLiteral(".wav"), button);
}

} // namespace quorelle::media
