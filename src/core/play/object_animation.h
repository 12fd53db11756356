#pragma once

#include <QRect>
#include <QString>

namespace quorelle::core {

class IniDocument;

/// An object's animation as the effect window stores it in the object's section.
struct ObjectAnimationKeys
{
    /// `OEEffect`: 0 none, 1 pulse, 2 square shake, 3 horizontal shake, 4 vertical shake.
    int effect = 0;
    /// `OESpeed`: milliseconds between two steps; 0 or less takes no steps.
    int speed = 200;
    /// `OEDuration`: milliseconds the object animates after the clock starts; -1 without end.
    int duration = -1;
};

/// The keys of an object's section; text that is no number reads as the key's default.
ObjectAnimationKeys readObjectAnimationKeys(const IniDocument &project, const QString &name);

/// True while the object keeps the animation clock running at `elapsed` milliseconds.
bool objectStillAnimating(const ObjectAnimationKeys &keys, qint64 elapsed);
/// True when the object takes a step at `elapsed` milliseconds: still animating, with a
/// positive speed that divides the elapsed time.
bool objectStepsAt(const ObjectAnimationKeys &keys, qint64 elapsed);

/// The place and size an animated object moves around: `width` and `height` from the
/// project (100 each when absent), `left` and `top` from the run-time store (where a
/// shuffle put the object) falling back to the project's (100 when absent).
QRect storedAnimationBase(const IniDocument &project, const IniDocument &userTemp, const QString &name);

/// What a pulse step does to the object's stored direction (`Increasing` in the run-time
/// store, true when absent).
enum class PulseTurn { Keep, TurnDown, TurnUp };

struct ObjectAnimationMove
{
    QRect geometry;
    PulseTurn turn = PulseTurn::Keep;
};

/// One step of effect `effect` for an object now at `current` around its `base`;
/// `increasing` is the pulse's direction. Unknown effects and shaking objects away from
/// their base's corners stay where they are.
ObjectAnimationMove objectAnimationMove(int effect, const QRect &current, const QRect &base, bool increasing);

/// A page's animated objects as one program holds them.
class ObjectAnimationPage
{
public:
    virtual ~ObjectAnimationPage();
    virtual int objectCount() const = 0;
    virtual QString objectName(int index) const = 0;
    /// The base the object moves around (the caller's own scaling applied).
    virtual QRect baseGeometry(int index) const = 0;
    virtual QRect geometry(int index) const = 0;
    virtual void setGeometry(int index, const QRect &geometry) = 0;
};

/// One tick of the animation clock at `elapsed` milliseconds: every object of the page
/// whose step is due moves, pulses keeping their direction in `userTemp`. True while some
/// object still animates (the clock's timer then goes on).
bool RunObjectAnimationTick(const IniDocument &project, IniDocument &userTemp, ObjectAnimationPage &page,
                            qint64 elapsed);

/// Milliseconds the clock moves on at each tick of its timer.
constexpr int kObjectAnimationTick = 100;

} // namespace quorelle::core
