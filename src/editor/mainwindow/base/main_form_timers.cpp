/*
 * Makes the main window's timers as children of one owner, each with a fixed name and a starting
 * interval. A repeating timer ticks until other code stops it, while a one-run timer is wired to
 * stop itself at its first timeout. The returned struct holds plain pointers and owns nothing, so
 * it must not be used once the owner is gone.
 */
#include "editor/mainwindow/base/main_form_timers.h"

#include "platform/timer.h"

namespace quorelle::editor {

namespace {

platform::Timer *makeTimer(QObject *owner, const char *name, int intervalMs)
{
    auto *timer = new platform::Timer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(intervalMs);
    return timer;
}

// The stop is connected before other code can add a handler. Qt calls slots in connection order,
// so a later direct handler finds the timer inactive and may start it again without this stop
// undoing that.
platform::Timer *makeOneRun(QObject *owner, const char *name, int intervalMs)
{
    platform::Timer *timer = makeTimer(owner, name, intervalMs);
    QObject::connect(timer, &platform::Timer::timeout, timer, &platform::Timer::stop);
    return timer;
}

} // namespace

MainFormTimers MainFormTimers::create(QObject *owner, bool *holdDelayPassed)
{
    MainFormTimers t;
    // Both run for 1 ms until a project sets its own click and hold delays.
    t.tiClickDelay = makeOneRun(owner, "tiClickDelay", 1);
    t.tiHoldMouseDelay = makeOneRun(owner, "tiHoldMouseDelay", 1);
    // The flag is set here and never cleared. The lambda keeps the raw pointer, so the bool must
    // live as long as the timer.
    QObject::connect(t.tiHoldMouseDelay, &platform::Timer::timeout, t.tiHoldMouseDelay, [holdDelayPassed] {
        if (holdDelayPassed)
            *holdDelayPassed = true;
    });
    t.tiExecuteAFile = makeTimer(owner, "tiExecuteAFile", 100);
    t.tiAfterExecuteFile = makeOneRun(owner, "tiAfterExecuteFile", 500);
    t.tiChangingPage = makeTimer(owner, "tiChangingPage", 4000);
    t.tiDblKlik = makeOneRun(owner, "tiDblKlik", 400);
    t.tiDblClickBlocked = makeOneRun(owner, "tiDblClickBlocked", 500);
    t.tiSpeekTextboxes = makeTimer(owner, "tiSpeekTextboxes", 1000);
    t.tiRightText = makeOneRun(owner, "tiRightText", 50);
    // Its handler also releases the Ctrl key of the outside reader; no key is sent here.
    t.tiZuzerava = makeOneRun(owner, "tiZuzerava", 500);
    t.tiDesignmode = makeOneRun(owner, "tiDesignmode", 500);
    t.tiAnimateGif = makeTimer(owner, "tiAnimateGif", 500);
    t.tiShowAniEffect = makeTimer(owner, "tiShowAniEffect", 100);
    t.tiSLineD = makeTimer(owner, "tiSLineD", 3000);
    // Flags without handlers: the line reader and the spelling start and stop them.
    t.tiSLDPause = makeTimer(owner, "tiSLDPause", 100);
    t.tiSLDNextPage = makeTimer(owner, "tiSLDNextPage", 1000);
    t.tiSLDSoundDelay = makeTimer(owner, "tiSLDSoundDelay", 0);
    t.tiSpell = makeTimer(owner, "tiSpell", 3000);
    return t;
}

// The list is written by hand: a field added to the struct must be added here too, or code that
// walks the list passes it by.
QList<platform::Timer *> MainFormTimers::all() const
{
    return {tiClickDelay, tiHoldMouseDelay, tiExecuteAFile, tiAfterExecuteFile, tiChangingPage, tiDblKlik,
            tiDblClickBlocked, tiSpeekTextboxes, tiRightText, tiZuzerava,
            tiDesignmode, tiAnimateGif, tiShowAniEffect, tiSLineD, tiSLDPause, tiSLDNextPage,
            tiSLDSoundDelay, tiSpell};
}

} // namespace quorelle::editor
