#include "media/sound/event_sound_rule.h"

#include "core/base/numbers.h"
#include "core/files/picture_file_names.h"
#include "core/play/point_scoring.h"
#include "core/project/ini_document.h"
#include "media/sound/background_sound.h"
#include "media/sound/event_sound_player.h"

#include <QFileInfo>

#include <algorithm>

namespace quorelle::media {

bool *SoundFreeFlags::of(core::SoundFreeFlag flag)
{
    switch (flag) {
    case core::SoundFreeFlag::Page:
        return &PageSoundFree;
    case core::SoundFreeFlag::Mouse:
        return &MouseSoundFree;
    case core::SoundFreeFlag::Answer:
        return &AnswerSoundFree;
    case core::SoundFreeFlag::Score:
        return &ScoreSoundFree;
    case core::SoundFreeFlag::Visit:
        return &VisitSoundFree;
    case core::SoundFreeFlag::None:
        break;
    }
    return nullptr;
}

bool SoundFreeFlags::ended(core::ScoringSound sound) const
{
    switch (sound) {
    case core::ScoringSound::Event: return AnswerSoundFree;
    case core::ScoringSound::Object: return MouseSoundFree;
    case core::ScoringSound::Score: return ScoreSoundFree;
    case core::ScoringSound::Visit: return VisitSoundFree;
    }
    return true;
}

void SoundFreeFlags::freeAll()
{
    PageSoundFree = MouseSoundFree = AnswerSoundFree = ScoreSoundFree = VisitSoundFree = true;
}

EventSoundHost::~EventSoundHost() = default;

int backgroundVolumeOf(const core::IniDocument &project, const QString &key)
{
    const QString text = project.readString(QStringLiteral("Project"), key, QStringLiteral("5"));
    std::optional<double> level = core::readDecimal(text);
    if (!level) {
        // A damaged value must not stop the page: the default level plays instead.
        qWarning("[Project] %s is no number (\"%s\"); 5 is used", qPrintable(key), qPrintable(text));
        level = 5.0;
    }
    // The player takes 0 to 100 only: a fade towards a level outside it would never arrive.
    return std::clamp(core::roundHalfEven(*level * 20), 0, 100);
}

EventSoundRule::EventSoundRule(EventSoundHost &host, int step, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_lowerStep(step)
    , m_lower(this)
    , m_restore(this)
{
    m_lower.setInterval(kStepMs);
    m_restore.setInterval(kStepMs);
    connect(&m_lower, &platform::Timer::timeout, this, [this] {
        if (!lowerStep()) {
            m_lower.stop();
            note(Ramp::LowerEnd);
            lowered();
        }
    });
    connect(&m_restore, &platform::Timer::timeout, this, [this] {
        if (!restoreStep()) {
            m_restore.stop();
            restoreEnded();
        }
    });
}

void EventSoundRule::listenTo(EventSoundPlayer *player)
{
    if (m_listened == player)
        return;
    if (m_listened)
        disconnect(m_listened, nullptr, this, nullptr);
    m_listened = player;
    connect(player, &EventSoundPlayer::ended, this, [this](const QString &file) {
        m_waiting.clear();
        m_host.eventSoundEnded(file);
    });
}

void EventSoundRule::play(const QString &kind, const QString &sound)
{
    EventSoundPlayer *player = m_host.eventSoundPlayer();
    // The player holds files in this one form, so the form also tells whether it holds this one.
    const QString file = core::pictures::GetShortPath(sound);
    if (!player || file.isEmpty() || !QFileInfo(file).isFile())
        return;
    SoundFreeFlags &flags = m_host.soundFreeFlags();
    const bool mouseOver = kind == QLatin1String("MusInd") || kind == QLatin1String("MusUd");
    if (mouseOver && !flags.PageSoundFree)
        return; // a mouse-over sound never cuts into the page sound
    if ((mouseOver || kind == QLatin1String("MusKlik")) && !flags.MouseSoundFree && player->fileName() == file)
        return; // the sound that plays is not restarted

    listenTo(player);
    player->load(file);
    // The flag goes false at once: code that looks while the background comes down must
    // already see the sound as playing.
    if (bool *flag = flags.of(core::soundFreeFlagOf(kind)))
        *flag = false;
    m_waiting = file;
    LowerBackgroundVolume();
}

void EventSoundRule::LowerBackgroundVolume()
{
    m_restore.stop();
    if (m_lower.isActive())
        return; // the ramp under way reaches the level; a waiting sound starts then
    if (!m_host.BackgroundPlayerCreated()) {
        lowered();
        return;
    }
    note(Ramp::LowerStart);
    if (!lowerStep()) {
        note(Ramp::LowerEnd);
        lowered();
        return;
    }
    m_lower.start();
}

void EventSoundRule::note(Ramp ramp)
{
    if (!trace)
        return;
    BackgroundSound *bg = m_host.backgroundSound();
    trace(ramp, bg ? bg->volume() : 0);
}

bool EventSoundRule::lowerStep()
{
    BackgroundSound *bg = m_host.backgroundSound();
    if (!bg || !m_host.BackgroundPlayerCreated())
        return false;
    const int v = bg->volume();
    if (m_host.GetLoweredBackgroundVolume() >= v)
        return false;
    bg->setVolume(v - m_lowerStep);
    // A step the player did not take would repeat for ever, and the sound waiting on it with it.
    return bg->volume() != v;
}

void EventSoundRule::lowered()
{
    if (m_waiting.isEmpty())
        return;
    const QString file = m_waiting;
    m_waiting.clear();
    EventSoundPlayer *player = m_host.eventSoundPlayer();
    // A sound stopped or closed while it waited has had its end reported already.
    if (player && player->isActive() && player->fileName() == file)
        player->play();
}

void EventSoundRule::RestoreBackgroundVolume()
{
    if (!m_waiting.isEmpty())
        return; // the background stays down for the sound about to play
    m_lower.stop();
    m_restorePage = m_host.CurrentPage();
    if (!m_host.BackgroundPlayerCreated())
        return;
    note(Ramp::RestoreStart);
    if (restoreStep())
        m_restore.start();
    else
        restoreEnded();
}

void EventSoundRule::restoreEnded()
{
    if (!m_host.BackgroundPlayerCreated())
        return;
    note(m_host.CurrentPage() != m_restorePage ? Ramp::RestoreBreak : Ramp::RestoreEnd);
}

bool EventSoundRule::restoreStep()
{
    BackgroundSound *bg = m_host.backgroundSound();
    if (!bg || !m_host.BackgroundPlayerCreated())
        return false;
    const int v = bg->volume();
    if (v >= m_host.GetBackgroundVolume() || m_host.CurrentPage() != m_restorePage)
        return false;
    bg->setVolume(v + 1);
    return bg->volume() != v;
}

} // namespace quorelle::media
