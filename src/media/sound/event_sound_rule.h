#pragma once

#include "core/play/event_sounds.h"
#include "platform/timer.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace quorelle::core {
class IniDocument;
enum class ScoringSound;
}

namespace quorelle::media {

class BackgroundSound;
class EventSoundPlayer;

/// The five sound-free flags: false while a sound of their group plays. Run-time code waits
/// on them.
struct SoundFreeFlags
{
    bool PageSoundFree = true;
    bool MouseSoundFree = true;
    bool AnswerSoundFree = true;
    bool ScoreSoundFree = true;
    bool VisitSoundFree = true;

    /// The flag of a group; none for SoundFreeFlag::None.
    bool *of(core::SoundFreeFlag flag);
    /// True once the sound a scoring step waits for ended (or none plays).
    bool ended(core::ScoringSound sound) const;
    void freeAll();
};

/// What the play rule needs of the program that sounds: the flags, the two players, the
/// current page and the background volumes.
class EventSoundHost
{
public:
    virtual ~EventSoundHost();
    virtual SoundFreeFlags &soundFreeFlags() = 0;
    /// The event-sound player, or none.
    virtual EventSoundPlayer *eventSoundPlayer() = 0;
    /// The background sound, or none.
    virtual BackgroundSound *backgroundSound() = 0;
    /// True while a background player exists (`BackgroundPlayerCreated`).
    virtual bool BackgroundPlayerCreated() const = 0;
    virtual int CurrentPage() const = 0;
    /// The normal and the lowered background volume.
    virtual int GetBackgroundVolume() const = 0;
    virtual int GetLoweredBackgroundVolume() const = 0;
    /// The event-sound player reported the end of a sound that no newer one replaced.
    virtual void eventSoundEnded(const QString &file) = 0;
};

/// A background volume from the project's section `Project`: the key's decimal value ("," or
/// "."; default "5") times 20, rounded half to even. A value that is no number counts as 5.
int backgroundVolumeOf(const core::IniDocument &project, const QString &key);

/// How a program plays event sounds and moves its background volume.
///
/// The background ramps step on the timer source every 25 ms; they never block the window.
/// An event sound waits, held by the player, until the lowered level is reached, and a newer
/// sound replaces one still waiting.
class EventSoundRule : public QObject
{
    Q_OBJECT
public:
    /// `lowerStep`: how far the volume drops per step (the editor 3, the Viewer 1).
    EventSoundRule(EventSoundHost &host, int lowerStep, QObject *parent = nullptr);

    /// Plays a found sound file of an event kind, or does nothing: only an existing file;
    /// `MusInd` and `MusUd` only while the page sound is free; a mouse sound that the
    /// player holds and still plays is not restarted. The player is stopped, the background
    /// lowered, then the sound plays; the kind's flag group is set false. The player gets the
    /// file as it exists on disk (GetShortPath), whatever the letter case of `sound`.
    void play(const QString &kind, const QString &sound);

    /// Brings the background volume down to the lowered level in steps.
    void LowerBackgroundVolume();
    /// Brings it back up to the normal level by 1 each step; ends when the page changes.
    void RestoreBackgroundVolume();

    bool isLowering() const { return m_lower.isActive(); }
    bool isRestoring() const { return m_restore.isActive(); }
    /// True while a sound waits for the background to come down.
    bool isSoundWaiting() const { return !m_waiting.isEmpty(); }

    static constexpr int kStepMs = 25;

    /// Where a ramp is, for a program's developer log: the volume at a ramp's start and end,
    /// and a restore broken off by a page change.
    enum class Ramp { LowerStart, LowerEnd, RestoreStart, RestoreEnd, RestoreBreak };
    std::function<void(Ramp, int volume)> trace;

    /// Hears the ends of the player's sounds from now on. A program that answers the ends
    /// itself calls this first, so that a sound that ends while it waited for the
    /// background no longer holds the background down when the program answers.
    void listenTo(EventSoundPlayer *player);

private:
    bool lowerStep();
    bool restoreStep();
    void lowered();
    void restoreEnded();
    void note(Ramp ramp);

    EventSoundHost &m_host;
    const int m_lowerStep;
    platform::Timer m_lower;
    platform::Timer m_restore;
    int m_restorePage = 0;
    QString m_waiting;
    QPointer<EventSoundPlayer> m_listened;
};

} // namespace quorelle::media
