#pragma once

#include <QList>

class QObject;

namespace quorelle::platform {
class Timer;
}

namespace quorelle::editor {

/// The main window's timers, made through the program's timer source so that a timer of
/// 0 ms stays switched off. Each is made stopped with its interval and named as the
/// window's component of that name; the code that gives a timer its behaviour starts it.
/// The timers whose whole behaviour is to run once for their interval (flags and short
/// blocks) switch themselves off here.
struct MainFormTimers
{
    platform::Timer *tiClickDelay = nullptr;
    platform::Timer *tiHoldMouseDelay = nullptr;
    platform::Timer *tiExecuteAFile = nullptr;
    platform::Timer *tiAfterExecuteFile = nullptr;
    platform::Timer *tiChangingPage = nullptr;
    platform::Timer *tiDblKlik = nullptr;
    platform::Timer *tiDblClickBlocked = nullptr;
    platform::Timer *tiSpeekTextboxes = nullptr;
    platform::Timer *tiRightText = nullptr;
    platform::Timer *tiZuzerava = nullptr;
    platform::Timer *tiDesignmode = nullptr;
    platform::Timer *tiAnimateGif = nullptr;
    platform::Timer *tiShowAniEffect = nullptr;
    platform::Timer *tiSLineD = nullptr;
    platform::Timer *tiSLDPause = nullptr;
    platform::Timer *tiSLDNextPage = nullptr;
    platform::Timer *tiSLDSoundDelay = nullptr;
    platform::Timer *tiSpell = nullptr;

    /// Makes every timer as a child of owner. `holdDelayPassed` is set when the hold-mouse
    /// delay has run out.
    static MainFormTimers create(QObject *owner, bool *holdDelayPassed);

    /// Every timer, in the order above.
    QList<platform::Timer *> all() const;
};

} // namespace quorelle::editor
