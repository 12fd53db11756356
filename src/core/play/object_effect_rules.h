#pragma once

#include <optional>

namespace quorelle::core {

// The rules of the effect window's fields and the stored mouse-over highlight, shared by the
// window that writes the keys and the two programs that read them.

/// "Varighed": a positive duration goes up to the next whole second (2500 gives 3000, 1000
/// stays); 0 or less means endless, stored as -1.
int EffectDurationRule(int milliseconds);
/// "Tempo": milliseconds per step, at least 100.
int EffectSpeedRule(int milliseconds);

/// The three boxes of the highlight group.
struct HighlightBoxes
{
    bool animate = false; ///< "Animér": the object moves 2 pixels right and down
    bool frame = false; ///< "Ramme"
    bool shadow = false; ///< "Skygge"
};

/// `HighlightStyle` for the boxes: 0 animate, 1 animate and frame, 2 animate and shadow,
/// 3 frame, 4 shadow; none ticked gives no code (the key is deleted). Frame and shadow
/// exclude each other; given both, the frame wins.
std::optional<int> HighlightCodeFromBoxes(const HighlightBoxes &boxes);
/// The boxes of a stored code; -1, any other number and text that is no number tick none.
HighlightBoxes HighlightBoxesFromCode(int code);
/// True when the object moves while the pointer is over it (codes 0 to 2).
bool HighlightMoves(int code);

// `ShowDelay` and `HideDelay` hold whole seconds, as both programs and the packages made
// before have always read them; the action editor's delay field shows them in seconds too.

/// The longest wait of a delay, so a mistyped one cannot hold a page for hours.
constexpr int kLongestObjectDelaySeconds = 600;
/// The stored delay for the field's milliseconds: the nearest whole second, 0 to 600.
int ObjectDelayToStore(int milliseconds);
/// The wait in milliseconds of a stored delay, at most ten minutes. A stored number above 600
/// is no delay in seconds an author meant: it is the field's milliseconds, which earlier
/// editors wrote unconverted, and waits that long (1000 waits a second).
int ObjectDelayMilliseconds(int stored);

} // namespace quorelle::core
