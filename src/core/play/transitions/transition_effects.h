#pragma once

#include <QString>

class QImage;

namespace quorelle::core {

/// The numbered list of transition effects shared by page changes, object show and hide,
/// timeline events and the closing logo. A project stores the number, so an index never
/// changes meaning; 0 is the plain switch.
int transitionEffectCount();

/// The effect's own name ("Ingen_Effekt", "Fade1", ...); out-of-range numbers as 0.
QString transitionEffectName(int number);

/// The effect's default duration in milliseconds; out-of-range numbers as 0.
int transitionEffectDuration(int number);

/// The number itself when it names an effect, else 0 with a warning: projects may hold
/// any number in their effect keys, and every caller treats a bad one alike.
int checkedTransitionEffect(int number);

/// A duration an effect can run: 0 or less runs 1 ms, more than a minute is cut to 60,000.
int checkedTransitionDuration(int milliseconds);

/// Draws one frame of the effect into `out`: the old picture at progress 0, the new one at
/// 1, a mix of both in between. The result has the old picture's size in premultiplied
/// ARGB; `out` is reused when it already has that size and form, so an animation allocates
/// once. Patterns that look random come from a fixed seed, so a frame is reproducible.
void composeTransitionFrame(int number, const QImage &oldPicture, const QImage &newPicture,
                            double progress, QImage &out);

} // namespace quorelle::core
