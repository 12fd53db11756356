#include "media/page/page_turns.h"

#include "controls/page/mouse_road.h"
#include "platform/timer.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPointer>

namespace quorelle::media {

PageTurnArrowsHost::~PageTurnArrowsHost() = default;

namespace {

void hide(QWidget *widget)
{
    if (widget)
        widget->hide();
}

} // namespace

void TurnPage(PageTurnArrowsHost &host, bool forward)
{
    host.beforeTurn();
    platform::Timer *delay = host.clickDelay();
    if (!delay || delay->isActive())
        return;
    if (host.playing())
        delay->start();
    if (forward)
        host.stepForward();
    else
        host.stepBack();
    const QCursor *screen = QApplication::overrideCursor();
    if (screen && screen->shape() == Qt::WhatsThisCursor) {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
}

void ArrowPressed(PageTurnArrowsHost &host, bool forward, Qt::MouseButton button)
{
    if (host.closing() || host.arrowPressTaken(forward, button))
        return;
    const auto turn = [&host, forward, button] {
        TurnPage(host, forward);
        host.arrowTurned(forward, button);
    };
    if (!host.playing()) {
        turn();
        return;
    }
    platform::Timer *hold = host.holdDelay();
    platform::Timer *click = host.clickDelay();
    if (!hold || !click || hold->isActive() || click->isActive())
        return;
    // The turn waits for the hold delay and for the memory cards turning back from the event
    // loop, not inside the press: a page change or a second press run there would free what
    // Qt's dispatch of this press still holds. The window guards the host: both go together.
    QPointer<QWidget> window(host.form());
    controls::PassHoldGateThen(*hold, host.holdDelayPassed(), window,
                               [&host, window] { return window && !host.closing() && host.memoryCardsTurning(); },
                               [&host, window, turn] {
                                   if (window && !host.closing())
                                       turn();
                               });
}

void StartAgain(PageTurnArrowsHost &host)
{
    hide(host.endPanel());
    hide(host.backArrow());
    host.setPageListIndex(0);
    // A page list without a readable first number leaves the page as it is.
    if (const std::optional<int> first = host.firstListedPage())
        host.setCurrentPage(*first);
    host.showPage();
}

void GoHome(PageTurnArrowsHost &host)
{
    if (host.homeRefused())
        return;
    hide(host.endPanel());
    if (!host.homeGoesToFirstPage()) {
        host.showPage();
        return;
    }
    if (const std::optional<int> first = host.firstListedPage())
        host.setCurrentPage(*first);
    host.showPage();
    hide(host.backArrow());
}

} // namespace quorelle::media
