/*
 * Moves a page's animated objects by one clock tick. For each object the tick reads the effect
 * keys, checks whether a step is due, computes the next rectangle from the current and base ones,
 * and hands it back through the page interface. Only the pulse stores anything between ticks, its
 * direction under `Increasing` in the run-time store; how far an effect has got is read off the
 * object's present geometry.
 */
#include "core/play/object_animation.h"

#include "core/project/ini_document.h"

namespace quorelle::core {

namespace {
const QString kIncreasing = QStringLiteral("Increasing");
// A pulse swings between 6 pixels larger and 6 smaller: the size difference runs 0, 2, 4, 6,
// turns, falls to -6 and turns again.
constexpr int kPulseLimit = 6;
constexpr int kPulseStep = 2;
constexpr int kShake = 3;
} // namespace

ObjectAnimationPage::~ObjectAnimationPage() = default;

ObjectAnimationKeys readObjectAnimationKeys(const IniDocument &project, const QString &name)
{
    ObjectAnimationKeys keys;
    keys.effect = project.readInteger(name, QStringLiteral("OEEffect"), 0);
    keys.speed = project.readInteger(name, QStringLiteral("OESpeed"), 200);
    keys.duration = project.readInteger(name, QStringLiteral("OEDuration"), -1);
    return keys;
}

// The end is exclusive: with a duration of 1000 the object is already done at 1000. Only -1 is
// endless; another negative duration is over from the start.
bool objectStillAnimating(const ObjectAnimationKeys &keys, qint64 elapsed)
{
    return keys.effect > 0 && (keys.duration == -1 || elapsed < keys.duration);
}

bool objectStepsAt(const ObjectAnimationKeys &keys, qint64 elapsed)
{
    // The speed test must come first, as a remainder by 0 is undefined. With elapsed times of 0,
    // 100, 200 and so on, a speed of 150 steps at 0, 300 and 600.
    return keys.speed > 0 && elapsed % keys.speed == 0 && objectStillAnimating(keys, elapsed);
}

QRect storedAnimationBase(const IniDocument &project, const IniDocument &userTemp, const QString &name)
{
    const int left = userTemp.readInteger(name, QStringLiteral("left"), project.readInteger(name, QStringLiteral("left"), 100));
    const int top = userTemp.readInteger(name, QStringLiteral("top"), project.readInteger(name, QStringLiteral("top"), 100));
    return QRect(left, top, project.readInteger(name, QStringLiteral("width"), 100),
                 project.readInteger(name, QStringLiteral("height"), 100));
}

ObjectAnimationMove objectAnimationMove(int effect, const QRect &current, const QRect &base, bool increasing)
{
    ObjectAnimationMove move{current, PulseTurn::Keep};
    const int L = base.left();
    const int T = base.top();
    const QPoint at = current.topLeft();
    switch (effect) {
    case 1: {
        // The phase is recovered from the width, so no counter is stored.
        int d = current.width() - base.width();
        if (increasing) {
            d += kPulseStep;
            if (d >= kPulseLimit)
                move.turn = PulseTurn::TurnDown;
        } else {
            d -= kPulseStep;
            if (d <= -kPulseLimit)
                move.turn = PulseTurn::TurnUp;
        }
        // Integer division halves toward zero, so the object stays centred on its base.
        move.geometry = QRect(L - d / 2, T - d / 2, base.width() + d, base.height() + d);
        break;
    }
    case 2:
        if (at == QPoint(L, T))
            move.geometry.moveTopLeft(QPoint(L - kShake, T));
        else if (at == QPoint(L - kShake, T))
            move.geometry.moveTopLeft(QPoint(L - kShake, T - kShake));
        else if (at == QPoint(L - kShake, T - kShake))
            move.geometry.moveTopLeft(QPoint(L, T - kShake));
        else if (at == QPoint(L, T - kShake))
            move.geometry.moveTopLeft(QPoint(L, T));
        break;
    case 3:
        // An x other than the base's goes back to it, whereas the square shake leaves an object
        // standing off its four corners alone.
        move.geometry.moveLeft(at.x() == L ? L - kShake : L);
        break;
    case 4:
        move.geometry.moveTop(at.y() == T ? T - kShake : T);
        break;
    default:
        break;
    }
    return move;
}

bool RunObjectAnimationTick(const IniDocument &project, IniDocument &userTemp, ObjectAnimationPage &page,
                            qint64 elapsed)
{
    bool alive = false;
    const int count = page.objectCount();
    for (int i = 0; i < count; ++i) {
        const QString name = page.objectName(i);
        const ObjectAnimationKeys keys = readObjectAnimationKeys(project, name);
        if (keys.effect <= 0)
            continue;
        // Counted before the check for a due step, so an object between two steps still keeps the
        // clock going.
        alive = alive || objectStillAnimating(keys, elapsed);
        if (!objectStepsAt(keys, elapsed))
            continue;
        const bool increasing = keys.effect == 1 && userTemp.readBool(name, kIncreasing, true);
        const ObjectAnimationMove move = objectAnimationMove(keys.effect, page.geometry(i), page.baseGeometry(i), increasing);
        // Turning up deletes the key, since an absent one reads as increasing.
        if (move.turn == PulseTurn::TurnDown)
            userTemp.writeBool(name, kIncreasing, false);
        else if (move.turn == PulseTurn::TurnUp)
            userTemp.deleteKey(name, kIncreasing);
        if (move.geometry != page.geometry(i))
            page.setGeometry(i, move.geometry);
    }
    return alive;
}

} // namespace quorelle::core
