/*
 * Carries a mouse press on a page object through the host's refusals to the click it arms, and
 * handles the release and clicks on the bare page. PressPageObject hands the press to
 * PressCounted, directly or through the hold gate; that selects, prepares and dispatches it, by
 * default to ObjectPressed. There the pending click is armed, which ObjectReleased later takes up.
 * Both steps share the host's click timers, which decide whether a press or release counts. Host
 * calls may destroy the control, so it is held in a QPointer across several of them.
 */
#include "media/page/page_mouse.h"

#include "controls/objects/zel_button.h"
#include "controls/page/mouse_road.h"
#include "core/project/ini_document.h"
#include "core/project/ini_names.h"
#include "media/page/pending_click.h"
#include "media/play/word_spelling.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace quorelle::media {

PageMouseHost::~PageMouseHost() = default;

// The kind is dropped here: unless a host overrides this, every kind is pressed in the same way.
void PageMouseHost::dispatchPress(PressKind, int x, int y, Qt::MouseButton button, QWidget *control)
{
    ObjectPressed(*this, x, y, button, control);
}

namespace {

/// A speaking button says its caption, a blank for every "~" (or spells it, where the
/// program does).
void speakPressedButton(PageMouseHost &host, QWidget *control)
{
    auto *button = qobject_cast<controls::TZelbutton *>(control);
    if (!button || !host.project().readBool(control->objectName(), QStringLiteral("ZuzeRavaShowHide"), false))
        return;
    if (host.spellCaption(button))
        return;
    // "ice~cream" is spoken as "ice cream"; a caption of nothing but "~" turns blank and stays
    // silent.
    const QString text = QString(button->caption()).replace(QLatin1Char('~'), QLatin1Char(' '));
    if (!text.trimmed().isEmpty())
        host.speak(text);
}

/// The kind's follow-up once the press is dispatched.
void followPress(PageMouseHost &host, PressKind kind, const QPointer<QWidget> &control)
{
    switch (kind) {
    case PressKind::Picture: {
        if (!host.playing())
            return;
        // The click runs from its timer first; the press waits for it from the event loop,
        // not inside the press, where that click's page change would free the picture under
        // Qt's dispatch.
        PageMouseHost *road = &host;
        // If the timer is destroyed meanwhile, the wait counts as over instead of reading a dead
        // object.
        QPointer<platform::Timer> execute(&host.clickTimer(ClickTimer::Execute));
        platform::WhenReady(
            control, [road, execute] { return !execute || !execute->isActive() || road->closing(); },
            [road, control] {
                // Closing also ends the wait, so it is tested again here before the picture is
                // touched.
                if (control && !road->closing())
                    PictureAfterClick(*road, control);
            },
            50);
        return;
    }
    case PressKind::Button:
        host.buttonPressed(control);
        // The control is tested again because buttonPressed may have led to its removal.
        if (control && host.playing())
            speakPressedButton(host, control);
        return;
    case PressKind::Gif:
        host.pickPicture(control);
        return;
    case PressKind::TextField:
        // No null test is needed: PressCounted comes here only with a living control.
        if (control->isVisible() && !control->hasFocus())
            control->setFocus();
        return;
    default:
        return;
    }
}

} // namespace

void PressPageObject(PageMouseHost &host, PressKind kind, QWidget *control, Qt::MouseButton button, const QPoint &at)
{
    if (!control || !host.pressTaken(kind, control, button, at))
        return;
    if (!host.holdGateOn()) {
        PressCounted(host, kind, control, button, at);
        return;
    }
    platform::Timer *hold = host.holdTimer();
    bool *passed = host.holdDelayPassed();
    // A press is dropped while an earlier one is still being held or the delay after the last
    // release runs, so two holds never wait at once.
    if (!hold || !passed || hold->isActive() || host.clickTimer(ClickTimer::ClickDelay).isActive())
        return;
    PageMouseHost *road = &host;
    QPointer<QWidget> guarded(control);
    // The rest may run later from the event loop, so the control is guarded and closing is asked
    // again; the host is a plain pointer and must still exist then.
    controls::PassHoldGateThen(*hold, *passed, control, nullptr, [road, guarded, kind, button, at] {
        if (guarded && !road->closing())
            PressCounted(*road, kind, guarded, button, at);
    });
}

void PressCounted(PageMouseHost &host, PressKind kind, QWidget *control, Qt::MouseButton button, const QPoint &at)
{
    QPointer<QWidget> guarded(control);
    if (!control || !host.takeCountedPress(kind, control))
        return;
    host.selectControl(control);
    // A press on a player's own controls is the player's.
    if (kind == PressKind::Video
        && controls::IsOnControlBar(control, control->mapToGlobal(at), host.videoControlStrip(control)))
        return;
    // The preparation may score the page's last point, and that page change takes the control.
    if (!host.preparePress(kind, control, button, at) || !guarded)
        return;
    host.dispatchPress(kind, at.x(), at.y(), button, control);
    // The dispatch can take the control away, and then nothing follows.
    if (guarded)
        followPress(host, kind, guarded);
}

void PagePressed(PageMouseHost &host, Qt::MouseButton button, const QPoint &at)
{
    // The page's own refusal comes first, so a press it does not take never brings up the
    // recorder's message.
    if (!host.pageTakesPress() || host.refusedWhileRecording())
        return;
    host.hideRecordButtons();
    host.setPagePress(at);
    host.saveProject();
    host.pagePressed(button, at);
}

void ObjectPressed(PageMouseHost &host, int x, int y, Qt::MouseButton button, QWidget *control)
{
    if (!control)
        return;
    if (host.bothScanFramesShown()) {
        host.warn();
        return;
    }
    // This comes before the two refusals below, so a press they drop still counts as a drag until
    // ObjectReleased ends it.
    host.setDragActive(true);
    // The centre uses whole-number halves: a control at x 10 with width 25 has its centre at 22.
    host.setPress(QPoint(x, y), QPoint(control->x() + control->width() / 2, control->y() + control->height() / 2));
    // With AOS a click waits for the page's own sound: earlier presses are dropped.
    if (host.project().readBool(core::pageSection(host.currentPage()), QStringLiteral("AOS"), false) && !host.pageSoundFree())
        return;
    if (host.clickTimer(ClickTimer::AfterExecute).isActive())
        return;
    // The second press of a double click arms the pending click again, though it does not restart
    // the execute timer.
    host.pendingClick().arm(control);
    // A second press of a double click starts no second click.
    if (!host.clickTimer(ClickTimer::DoubleClick).isActive())
        host.clickTimer(ClickTimer::Execute).start();
    host.showPressCursor();
    // Started only after the test above, or a first press would be taken for its own second; other
    // mouse buttons open no double-click time.
    if (button == Qt::LeftButton)
        host.clickTimer(ClickTimer::DoubleClick).start();
}

void ObjectReleased(PageMouseHost &host, QWidget *control)
{
    if (!control)
        return;
    host.setDragActive(false);
    // With the value 1 the page turns at once: no click delay starts, and the pending click is not
    // taken.
    if (host.project().readInteger(QStringLiteral("Project"), QStringLiteral("ExecuteOnMC"), 0) == 1) {
        host.nextPage();
        return;
    }
    if (host.bothScanFramesShown() || host.clickTimer(ClickTimer::AfterExecute).isActive()
        || host.clickTimer(ClickTimer::ClickDelay).isActive())
        return;
    // The delay starts even when no armed press belongs to this release, so a stray release also
    // holds off the next ones.
    host.clickTimer(ClickTimer::ClickDelay).start();
    if (!host.pendingClick().takeRelease())
        return;
    // Logging may remove the control, and the drop test must not get a dead one.
    QPointer<QWidget> released(control);
    host.logClick(control);
    if (released)
        host.dropDragged(control);
}

void PageClicked(PageMouseHost &host)
{
    // The value 2 acts only while the page is scanned; without scanning, the click does nothing.
    const int onClick = host.project().readInteger(QStringLiteral("Project"), QStringLiteral("ExecuteOnMC"), 0);
    if (onClick == 2 && host.pageScanning())
        host.switchPressed();
    else if (onClick == 1)
        host.nextPage();
}

void PictureAfterClick(PageMouseHost &host, QWidget *picture)
{
    if (!picture)
        return;
    const QString name = picture->objectName();
    if (host.project().readBool(name, QStringLiteral("Dragable"), false))
        host.renderTextLabel(picture);
    if (host.project().readBool(name, QStringLiteral("ZuzeRavaShowHide"), false)) {
        const QString text = host.pictureText(name);
        if (!text.trimmed().isEmpty())
            host.speak(text);
    }
    // Reached whatever the two settings above say, so a silent, fixed picture can be picked too.
    host.pickPicture(picture);
}

void SpellClickedWord(const QString &word, platform::Timer *busy, controls::TZelbutton *spellButton,
                      std::function<void(const QString &)> speak, std::function<bool()> stopped, QObject *owner)
{
    // The timer serves as the lock: it is started before the spelling and stopped by the done
    // callback, and without a timer nothing is spelled.
    if (!busy || busy->isActive())
        return;
    busy->start();
    SpellingHost host;
    QPointer<controls::TZelbutton> button(spellButton);
    // Without a button the speller gets no caption callback and showLetters keeps its default; a
    // hidden button gets the callback, but showLetters is false.
    if (button) {
        host.setCaption = [button](const QString &text) {
            if (button)
                button->setCaption(text);
        };
        host.showLetters = button->isVisible();
    }
    host.speak = std::move(speak);
    host.stopped = std::move(stopped);
    // The timer may be gone before the spelling ends, so the done callback checks it first.
    QPointer<platform::Timer> guardedBusy(busy);
    host.done = [guardedBusy] {
        if (guardedBusy)
            guardedBusy->stop();
    };
    WordSpeller::start(word, std::move(host), owner);
}

} // namespace quorelle::media
