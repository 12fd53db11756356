#pragma once

#include <QList>

class QObject;
class QTimer;

namespace quorelle::editor {

/// The main window's timers. Each is made stopped with its interval and named as the
/// window's component of that name; the code that gives a timer its behaviour starts it.
/// The timers whose whole behaviour is to run once for their interval (flags and short
/// blocks) switch themselves off here.
struct MainFormTimers
{
    QTimer *tiClickDelay = nullptr;
    QTimer *tiHoldMouseDelay = nullptr;
    QTimer *tiExecuteAFile = nullptr;
    QTimer *tiAfterExecuteFile = nullptr;
    QTimer *tiChangingPage = nullptr;
    QTimer *tiDblKlik = nullptr;
    QTimer *tiDblClickBlocked = nullptr;
    QTimer *tiSidelydSideskift = nullptr;
    QTimer *tiSuccesLydSideskift = nullptr;
    QTimer *tiObjektLydSideskift = nullptr;
    QTimer *tiSoundUndSideskift = nullptr;
    QTimer *tiAutoskift = nullptr;
    QTimer *tiArrows = nullptr;
    QTimer *tiSpeekTextboxes = nullptr;
    QTimer *tiRightText = nullptr;
    QTimer *tiZuzerava = nullptr;
    QTimer *tiDesignmode = nullptr;
    QTimer *tiAnimateGif = nullptr;
    QTimer *tiShowAniEffect = nullptr;
    QTimer *tiSLineD = nullptr;
    QTimer *tiSLDPause = nullptr;
    QTimer *tiSLDNextPage = nullptr;
    QTimer *tiSLDSoundDelay = nullptr;
    QTimer *tiSpell = nullptr;

    /// Makes every timer as a child of owner. `holdDelayPassed` is set when the hold-mouse
    /// delay has run out.
    static MainFormTimers create(QObject *owner, bool *holdDelayPassed);

    /// Every timer, in the order above.
    QList<QTimer *> all() const;
};

} // namespace quorelle::editor
