#pragma once

#include "media/sound/event_sound_rule.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace quorelle::core {
enum class PageChangeTimer;
}

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

class PendingClick;

/// The running state of one shown page: the timers of its pending page change, of its
/// arrows and of its automatic turn, its pending click and its sounds' done flags. A run lives as long as its
/// page: it is ended before the page is torn down, so nothing armed or pressed on a page
/// fires on the next one, and deleted later, since its own timer's tick or a wait may
/// still be on the stack.
class PageRun : public QObject
{
    Q_OBJECT
public:
    /// Intervals of the four page-change timers, in the order of core::PageChangeTimer.
    struct Intervals
    {
        int objectSoundMs = 100;
        int pageSoundMs = 100;
        int answerSoundMs = 300;
        int atOnceMs = 30;
        int arrowsMs = 500;
        int autoTurnMs = 5000;
    };

    explicit PageRun(const Intervals &intervals, QObject *parent = nullptr);
    ~PageRun() override;

    /// The timer that carries out the pending page change once its sound has ended.
    platform::Timer *timer(core::PageChangeTimer which) const;
    /// Enables the arrows once the page sound lets them.
    platform::Timer *arrowsTimer() const { return m_arrows; }
    /// Turns the page by itself.
    platform::Timer *autoTurnTimer() const { return m_autoTurn; }

    /// The page's pending click: the press on one of its objects whose click is still to run.
    /// It goes with the run; a click being run holds on to it by its handle through the waits
    /// in which the run may be deleted.
    PendingClick *pendingClick() const { return m_click.get(); }
    std::shared_ptr<PendingClick> pendingClickHandle() const { return m_click; }
    /// Whether the sounds the page's waits and scoring steps wait for have ended: all ended
    /// when the page starts, as a page change first lets every sound count as ended.
    SoundFreeFlags &soundFlags() { return m_soundFlags; }
    /// The page's objects are built: a press on them arms its click.
    void pageBuilt();

    /// Stops every timer, forgets the pending click and takes no press until the next page is
    /// built, and marks the run as over; a wait holding a Guard ends.
    void end();
    bool ended() const { return m_ended; }

    /// Held by a wait that lets events run: once the run is over (or gone), the wait
    /// must end and do nothing more of its page.
    class Guard
    {
    public:
        explicit Guard(PageRun *run) : m_run(run) {}
        bool gone() const { return !m_run || m_run->ended(); }

    private:
        QPointer<PageRun> m_run;
    };

private:
    platform::Timer *m_waits[4] = {};
    platform::Timer *m_arrows = nullptr;
    platform::Timer *m_autoTurn = nullptr;
    std::shared_ptr<PendingClick> m_click;
    SoundFreeFlags m_soundFlags;
    bool m_ended = false;
};

} // namespace quorelle::media
