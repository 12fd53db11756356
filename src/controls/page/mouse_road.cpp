/*
 * Helpers for mouse work on page objects: a press that counts only after a delay, the place and
 * look of two sound buttons, a test for a player's bottom strip and moves of the pointer. They
 * keep no state of their own; the delayed press works on the caller's timer and flag, and the flag
 * has to be set to true from outside before the wait ends.
 */
#include "controls/page/mouse_road.h"

#include "controls/services/button_texts.h"
#include "controls/services/program_pictures.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QAbstractButton>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QPointer>
#include <QWidget>

namespace quorelle::controls {

namespace {
// The delay a project stores by default is 1 ms; anything this short is no delay.
constexpr int NoHoldDelayMs = 10;
}

void PassHoldGateThen(platform::Timer &holdTimer, bool &holdDelayPassed, QObject *guard, std::function<bool()> busy,
                      std::function<void()> counted)
{
    // Without a delay the flag keeps the value it came with, so it must already be true for the
    // press to count. An interval of 10 skips the timer, 11 starts it.
    if (holdTimer.interval() > NoHoldDelayMs) {
        holdDelayPassed = false;
        holdTimer.start();
    }
    QPointer<platform::Timer> hold(&holdTimer);
    bool *passed = &holdDelayPassed;
    // The timer has to be started before this wait, or the first check would find it idle. A
    // destroyed timer ends the wait too, but then `counted` does not run; an empty `busy` counts
    // as not busy.
    platform::WhenReady(
        guard, [hold, busy = std::move(busy)] { return (!hold || !hold->isActive()) && !(busy && busy()); },
        [hold, passed, counted = std::move(counted)] {
            if (hold && *passed)
                counted();
        },
        NoHoldDelayMs);
}

void PlaceRecButtons(QWidget *recordButton, QWidget *deleteButton, const QRect &object, int clientHeight)
{
    if (!recordButton || !deleteButton)
        return;
    int top = object.top() + object.height();
    // With an object at top 500, 80 high, a button 30 high and an area of 600, the button would
    // end at 610, so it moves from 580 up to 550, flush with the object's lower edge.
    if (top + recordButton->height() > clientHeight)
        top = object.top() + object.height() - recordButton->height();
    recordButton->move(object.left(), top);
    deleteButton->move(object.left() + recordButton->width(), top);
    recordButton->raise();
    deleteButton->raise();
}

void DressRecButtons(QAbstractButton *recordButton, QAbstractButton *deleteButton)
{
    const struct
    {
        QAbstractButton *button;
        const char *picture;
        const char *name;
    } dress[] = {{recordButton, "record.png", "Optag lyd"}, {deleteButton, "deletesound.png", "Slet lyd"}};
    for (const auto &d : dress) {
        if (!d.button)
            continue;
        d.button->setIcon(ProgramPicture(QStringLiteral("data/toolbar/") + QLatin1String(d.picture)));
        d.button->setIconSize(QSize(24, 24));
        NameButton(d.button, QString::fromUtf8(d.name));
    }
}

bool IsOnControlBar(const QWidget *player, const QPoint &globalPoint, int strip)
{
    if (!player || strip <= 0)
        return false;
    // Only the vertical place is compared: on a player 300 high with a strip of 55, y counts from
    // 246 on.
    return player->mapFromGlobal(globalPoint).y() > player->height() - strip;
}

QPoint MovePointerToCentre(const QWidget *object)
{
    return MovePointerTo(object, QPoint(object->width() / 2, object->height() / 2));
}

QPoint MovePointerTo(const QWidget *object, const QPoint &local)
{
    const QPoint at = object->mapToGlobal(local);
    const QString platform = QGuiApplication::platformName();
    if (!platform.startsWith(QLatin1String("wayland")) && platform != QLatin1String("offscreen"))
        QCursor::setPos(at);
    return at;
}

} // namespace quorelle::controls
