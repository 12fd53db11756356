#pragma once

#include "core/bitmap/sf_types.h"

namespace quorelle::core {

/// The pixel with these channels, each cut to 0..255, and exactly this alpha.
TsfColor MakeSfColor(int Red, int Green, int Blue, quint8 Alpha);

/// Hue, saturation and lightness of a pixel (alpha ignored), each 0..1 (hue 1 is 360°).
void RGBToHSL(TsfColor Color, float &H, float &S, float &L);
/// The opaque pixel of a hue, saturation and lightness.
TsfColor HSLToRGB(float H, float S, float L);
/// One channel (0..255, rounded to nearest, ties to even) of the HSL conversion.
int HueToRGB(float M1, float M2, float H);

} // namespace quorelle::core
