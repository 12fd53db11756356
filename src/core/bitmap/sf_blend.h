#pragma once

#include "core/bitmap/sf_types.h"

namespace quorelle::core {

// The kit's table of pixel routines. Every drawing and filling path of the kit does its
// per-pixel work through these entries, which work on whole rows. The table is filled once
// at start-up with the fastest variant the processor supports; every variant gives exactly
// the scalar variant's pixels, so output never depends on the processor.

using TPixelBlendFunc = TsfColor (*)(TsfColor foreground, TsfColor background);
using TBlendLineFunc = void (*)(const TsfColor *source, TsfColor *destination, int count);
using TTransparentLineFunc = void (*)(const TsfColor *source, TsfColor *destination, int count);
using TCopyLineFunc = void (*)(const TsfColor *source, TsfColor *destination, int count);
using TFillLongwordFunc = void (*)(TsfColor *destination, int count, TsfColor value);
using TFillRectLongwordFunc = void (*)(TsfColor *bits, int rowWidth, int height, TsfColor value,
                                       int x1, int y1, int x2, int y2);
using TSetAlphaLineFunc = void (*)(TsfColor *destination, int count, quint8 alpha);
using TSetAlphaRectFunc = void (*)(TsfColor *bits, int rowWidth, int height, quint8 alpha,
                                   int x1, int y1, int x2, int y2);
using TClearColorLineFunc = void (*)(TsfColor *destination, int count, TsfColor color);

/// One complete set of the pixel routines.
struct BlendFunctions
{
    /// Foreground over background: alpha 255 gives the foreground, 0 the background, else
    /// each colour channel is (F·a + B·(255 − a)) >> 8 and alpha 255.
    TPixelBlendFunc pixelBlend;
    /// Blends each source pixel over the destination pixel (as PixelBlend).
    TBlendLineFunc blendLine;
    /// Skips source pixels whose low 24 bits are the key colour's, else copies with alpha 255.
    TTransparentLineFunc transparentLine;
    /// Copies pixels forward (an overlapping forward copy repeats pixels, as element by
    /// element copying does); nothing when source and destination are the same.
    TCopyLineFunc copyLine;
    TFillLongwordFunc fillLongword;
    /// Fills rows y1..y2, columns x1..x2 (inclusive) of a buffer rowWidth pixels wide.
    TFillRectLongwordFunc fillRectLongword;
    TSetAlphaLineFunc setAlphaLine;
    TSetAlphaRectFunc setAlphaRect;
    /// Sets alpha 0 in each pixel whose low 24 bits equal the colour's.
    TClearColorLineFunc clearColorLine;
};

enum class BlendVariant { Scalar, Sse2, Avx2 };

/// The routines of one variant; a variant the processor lacks gives the scalar routines.
const BlendFunctions &BlendFunctionTable(BlendVariant variant);
/// True when this processor can run the variant.
bool BlendVariantAvailable(BlendVariant variant);
/// The variant InitBlendFunctions chose.
BlendVariant ActiveBlendVariant();

/// Fills the table: the SIMD routines when the processor has packed-integer instructions
/// (AVX2 where present, else SSE2), otherwise the scalar routines. The entries hold the
/// scalar routines before this runs, so the kit works even without it.
void InitBlendFunctions();
/// Fills the table with one variant (benchmarks and tests of the drawing paths).
void UseBlendFunctions(BlendVariant variant);

// The table entries.
extern TPixelBlendFunc PixelBlend;
extern TBlendLineFunc BlendLine;
extern TTransparentLineFunc TransparentLine;
extern TCopyLineFunc CopyLine;
extern TFillLongwordFunc FillLongword;
extern TFillRectLongwordFunc FillRectLongword;
extern TSetAlphaLineFunc SetAlphaLine;
extern TSetAlphaRectFunc SetAlphaRect;
extern TClearColorLineFunc ClearColorLine;

namespace blend_detail {
// The variants' tables, each in its own file so that only the AVX2 file's functions carry
// the AVX2 target.
const BlendFunctions &scalarFunctions();
const BlendFunctions &sse2Functions();
const BlendFunctions &avx2Functions();

// Rectangle routines built on a variant's line routines.
template <TFillLongwordFunc Fill>
void fillRectWith(TsfColor *bits, int rowWidth, int /*height*/, TsfColor value, int x1, int y1, int x2, int y2)
{
    if (x2 < x1 || y2 < y1)
        return;
    for (int y = y1; y <= y2; ++y)
        Fill(bits + qsizetype(y) * rowWidth + x1, x2 - x1 + 1, value);
}

template <TSetAlphaLineFunc SetAlpha>
void setAlphaRectWith(TsfColor *bits, int rowWidth, int /*height*/, quint8 alpha, int x1, int y1, int x2, int y2)
{
    if (x2 < x1 || y2 < y1)
        return;
    for (int y = y1; y <= y2; ++y)
        SetAlpha(bits + qsizetype(y) * rowWidth + x1, x2 - x1 + 1, alpha);
}

TsfColor scalarPixelBlend(TsfColor f, TsfColor b);
void scalarBlendLine(const TsfColor *src, TsfColor *dst, int count);
void scalarTransparentLine(const TsfColor *src, TsfColor *dst, int count);
void copyLine(const TsfColor *src, TsfColor *dst, int count);
void scalarFillLongword(TsfColor *dst, int count, TsfColor value);
void scalarSetAlphaLine(TsfColor *dst, int count, quint8 alpha);
void scalarClearColorLine(TsfColor *dst, int count, TsfColor color);
} // namespace blend_detail

} // namespace quorelle::core
