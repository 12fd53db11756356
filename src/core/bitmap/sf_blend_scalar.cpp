/*
 * Works one pixel at a time and sets the arithmetic that the packed variants repeat. Their line
 * routines also call these for the pixels left after the last full step, so a change of rounding
 * here must be made there too, or a row would change look near its end.
 */
#include "core/bitmap/sf_blend.h"

#include <cstring>

namespace quorelle::core::blend_detail {

TsfColor scalarPixelBlend(TsfColor f, TsfColor b)
{
    const quint32 a = f >> 24;
    // The shift below divides by 256, so an opaque 255 would come out as 65025 >> 8 = 254 without
    // this exit.
    if (a == 255)
        return f;
    if (a == 0)
        return b;
    const quint32 na = 255 - a;
    // Half-transparent red 0x80FF0000 over opaque blue 0xFF0000FF has weights 128 and 127, giving
    // red 127, blue 126 and the pixel 0xFF7F007E.
    const quint32 r = (((f >> 16) & 0xFF) * a + ((b >> 16) & 0xFF) * na) >> 8;
    const quint32 g = (((f >> 8) & 0xFF) * a + ((b >> 8) & 0xFF) * na) >> 8;
    const quint32 bl = ((f & 0xFF) * a + (b & 0xFF) * na) >> 8;
    return 0xFF000000u | (r << 16) | (g << 8) | bl;
}

void scalarBlendLine(const TsfColor *src, TsfColor *dst, int count)
{
    for (int i = 0; i < count; ++i) {
        const TsfColor s = src[i];
        const quint32 a = s >> 24;
        if (a == 0)
            continue;
        dst[i] = a == 255 ? s : scalarPixelBlend(s, dst[i]);
    }
}

void scalarTransparentLine(const TsfColor *src, TsfColor *dst, int count)
{
    for (int i = 0; i < count; ++i) {
        const TsfColor s = src[i];
        if ((s & 0x00FFFFFFu) != (sfTransparentColor & 0x00FFFFFFu))
            dst[i] = s | 0xFF000000u;
    }
}

void copyLine(const TsfColor *src, TsfColor *dst, int count)
{
    if (count <= 0 || src == dst)
        return;
    if (dst > src && dst < src + count) {
        // A forward copy onto itself repeats the leading pixels; keep that meaning.
        for (int i = 0; i < count; ++i)
            dst[i] = src[i];
        return;
    }
    std::memmove(dst, src, size_t(count) * sizeof(TsfColor));
}

void scalarFillLongword(TsfColor *dst, int count, TsfColor value)
{
    for (int i = 0; i < count; ++i)
        dst[i] = value;
}

void scalarSetAlphaLine(TsfColor *dst, int count, quint8 alpha)
{
    const quint32 a = quint32(alpha) << 24;
    for (int i = 0; i < count; ++i)
        dst[i] = (dst[i] & 0x00FFFFFFu) | a;
}

void scalarClearColorLine(TsfColor *dst, int count, TsfColor color)
{
    const quint32 key = color & 0x00FFFFFFu;
    for (int i = 0; i < count; ++i) {
        if ((dst[i] & 0x00FFFFFFu) == key)
            dst[i] &= 0x00FFFFFFu;
    }
}

const BlendFunctions &scalarFunctions()
{
    // Entries are matched to the fields by position; the blend, transparent and copy routines
    // share one signature, so swapping them would still compile.
    static const BlendFunctions table = {
        scalarPixelBlend,
        scalarBlendLine,
        scalarTransparentLine,
        copyLine,
        scalarFillLongword,
        fillRectWith<scalarFillLongword>,
        scalarSetAlphaLine,
        setAlphaRectWith<scalarSetAlphaLine>,
        scalarClearColorLine,
    };
    return table;
}

} // namespace quorelle::core::blend_detail
