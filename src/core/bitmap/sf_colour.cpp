/*
 * Changes the brightness, hue or saturation of a whole bitmap in place. Each bitmap method hands a
 * per-pixel function to changeVisiblePixels, which walks the buffer and keeps the pixel's alpha.
 * The hue and saturation changes go from RGB to HSL and back, rounding to whole channel values, so
 * repeated changes can add up small errors.
 */
#include "core/bitmap/sf_colour.h"

#include "core/base/numbers.h"
#include "core/bitmap/sf_bitmap.h"

#include <cmath>

namespace quorelle::core {

namespace {

// Applies change to every visible pixel and puts its alpha back.
template <typename Change>
void changeVisiblePixels(TsfBitmap &bitmap, Change change)
{
    if (bitmap.Empty())
        return;
    TsfColor *p = bitmap.Bits();
    // The buffer is walked as one run, which relies on rows following each other without padding.
    const qsizetype n = qsizetype(bitmap.Width()) * bitmap.Height();
    for (qsizetype i = 0; i < n; ++i) {
        const TsfColor c = p[i];
        if ((c >> 24) == 0)
            continue;
        p[i] = (change(c) & 0x00FFFFFFu) | (c & 0xFF000000u);
    }
}

// A component in 1/255 steps moved by delta, wrapped once into range as stored projects
// expect (a result still out of range after one wrap stays out of range).
float wrappedStep(float component, int delta)
{
    // Wrapping is by 255, not 256: step 250 moved by 20 gives 270 and then 15, while exactly 255
    // stays.
    int s = roundHalfEven(double(component) * 255.0) + delta;
    if (s > 255)
        s -= 255;
    if (s < 0)
        s += 255;
    return float(double(s) / 255.0);
}
} // namespace

TsfColor MakeSfColor(int Red, int Green, int Blue, quint8 Alpha)
{
    return (quint32(Alpha) << 24) | (quint32(qBound(0, Red, 255)) << 16) | (quint32(qBound(0, Green, 255)) << 8)
        | quint32(qBound(0, Blue, 255));
}

void RGBToHSL(TsfColor Color, float &H, float &S, float &L)
{
    const double r = sfRed(Color) / 255.0, g = sfGreen(Color) / 255.0, b = sfBlue(Color) / 255.0;
    const double mx = qMax(r, qMax(g, b));
    const double mn = qMin(r, qMin(g, b));
    const double l = (mx + mn) / 2.0;
    L = float(l);
    if (mx == mn) {
        H = 0;
        S = 0;
        return;
    }
    const double d = mx - mn;
    // Neither divisor can be zero: lightness 0 or 1 needs equal channels, and those returned
    // above.
    S = float(l >= 0.5 ? d / (2.0 - mx - mn) : d / (mx + mn));
    double h;
    if (r == mx)
        h = (g - b) / d;
    else if (g == mx)
        h = (b - r) / d + 2.0;
    else
        h = (r - g) / d + 4.0;
    h /= 6.0;
    // Red as the largest channel with blue above green gives a negative sector: magenta has −1, so
    // −1/6 becomes 5/6, or 300°.
    if (h < 0)
        h += 1.0;
    H = float(h);
}

int HueToRGB(float M1, float M2, float H)
{
    double h = H;
    // HSLToRGB passes hues a third above and below its own, so −1/3 must come round to 2/3.
    h -= std::floor(h);
    const double m1 = M1, m2 = M2;
    double v;
    if (6.0 * h < 1.0)
        v = m1 + (m2 - m1) * h * 6.0;
    else if (2.0 * h < 1.0)
        v = m2;
    else if (3.0 * h < 2.0)
        v = m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6.0;
    else
        v = m1;
    return roundHalfEven(v * 255.0);
}

TsfColor HSLToRGB(float H, float S, float L)
{
    if (S == 0) {
        const int v = roundHalfEven(double(L) * 255.0);
        return MakeSfColor(v, v, v, 255);
    }
    const double l = L, s = S;
    const float m2 = float(l <= 0.5 ? l * (1.0 + s) : l + s - l * s);
    const float m1 = float(2.0 * l - m2);
    return MakeSfColor(HueToRGB(m1, m2, float(double(H) + 1.0 / 3.0)), HueToRGB(m1, m2, H),
                       HueToRGB(m1, m2, float(double(H) - 1.0 / 3.0)), 255);
}

void TsfBitmap::ChangeBitmapBrightness(int DeltaBrightness)
{
    if (DeltaBrightness == 0)
        return;
    // Channels are cut at 0 and 255, so the change cannot always be undone: 250 raised by 10 and
    // lowered by 10 ends at 245.
    changeVisiblePixels(*this, [DeltaBrightness](TsfColor c) {
        return MakeSfColor(sfRed(c) + DeltaBrightness, sfGreen(c) + DeltaBrightness, sfBlue(c) + DeltaBrightness, 255);
    });
}

void TsfBitmap::SetBitmapHue(int Hue)
{
    const float hue = float(qBound(0, Hue, 255) / 255.0);
    changeVisiblePixels(*this, [hue](TsfColor c) {
        float h, s, l;
        RGBToHSL(c, h, s, l);
        return HSLToRGB(hue, s, l);
    });
}

void TsfBitmap::ChangeBitmapSat(int DeltaSat)
{
    if (DeltaSat == 0)
        return;
    // Greys carry hue 0 from RGBToHSL, so raising the saturation of a mid-grey tints it red.
    changeVisiblePixels(*this, [DeltaSat](TsfColor c) {
        float h, s, l;
        RGBToHSL(c, h, s, l);
        return HSLToRGB(h, wrappedStep(s, DeltaSat), l);
    });
}

void TsfBitmap::ChangeBitmapHue(int DeltaHue)
{
    if (DeltaHue == 0)
        return;
    changeVisiblePixels(*this, [DeltaHue](TsfColor c) {
        float h, s, l;
        RGBToHSL(c, h, s, l);
        return HSLToRGB(wrappedStep(h, DeltaHue), s, l);
    });
}

} // namespace quorelle::core
