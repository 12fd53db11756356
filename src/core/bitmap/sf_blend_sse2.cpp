/*
 * Handles rows four pixels at a time with SSE2 and gives the same pixels as the scalar routines.
 * Each line routine runs full steps of four, then passes the remaining zero to three pixels to its
 * scalar counterpart, which also covers a count too small for one step. Per-pixel choices are made
 * with compare masks instead of branches. The rectangle entries reuse the line routines through
 * the header's templates, and on other processors the scalar table is returned.
 */
#include "core/bitmap/sf_blend.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>

namespace quorelle::core::blend_detail {

namespace {
// Four pixels per step, with the arithmetic of the scalar routine. The channels are split
// into two 16-bit lanes per pixel (blue and red; green and alpha) by masking and shifting.
// Each lane computes F·a + B·(255 − a) as (F − B)·a + B·255 in 16-bit wrapping arithmetic:
// the true value is at most 255·255 < 2^16, so the wrapped result is exact.
inline __m128i blend4(__m128i s, __m128i d)
{
    const __m128i lowBytes = _mm_set1_epi32(0x00FF00FF);
    const __m128i highBytes = _mm_set1_epi32(int(0xFF00FF00u));
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));

    const __m128i sRB = _mm_and_si128(s, lowBytes);
    const __m128i dRB = _mm_and_si128(d, lowBytes);
    // The shift fills with zeros, so each pixel leaves green in its low lane and alpha in its high
    // lane, both as plain 0..255 values.
    const __m128i sGA = _mm_srli_epi16(s, 8);
    const __m128i dGA = _mm_srli_epi16(d, 8);
    // Each pixel's alpha (the high lane of sGA) into both of its lanes.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sGA, _MM_SHUFFLE(3, 3, 1, 1)), _MM_SHUFFLE(3, 3, 1, 1));
    // B·255 is formed as (B << 8) − B, which saves a multiply. With F = 10, B = 200 and a = 100
    // the sum is −19000 + 51000 = 32000, the same as 10·100 + 200·155, and the shift then gives
    // 125.
    const __m128i tRB = _mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(sRB, dRB), a),
                                      _mm_sub_epi16(_mm_slli_epi16(dRB, 8), dRB));
    const __m128i tGA = _mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(sGA, dGA), a),
                                      _mm_sub_epi16(_mm_slli_epi16(dGA, 8), dGA));
    // Green's sum already has its high byte at green's place in the pixel, so masking does the
    // work of the shift by 8. Whatever the alpha lane computed is overwritten by the OR with 255.
    __m128i out = _mm_or_si128(_mm_or_si128(_mm_srli_epi16(tRB, 8), _mm_and_si128(tGA, highBytes)), alphaMask);

    const __m128i sa = _mm_and_si128(s, alphaMask);
    const __m128i isOpaque = _mm_cmpeq_epi32(sa, alphaMask);
    const __m128i isClear = _mm_cmpeq_epi32(sa, _mm_setzero_si128());
    // The blend is not exact at the two ends: weight 255 turns a channel of 255 into 254, and a
    // clear source would still force alpha 255. Opaque pixels are therefore taken from s and clear
    // ones from d, as the scalar routine's early returns do.
    out = _mm_or_si128(_mm_and_si128(isOpaque, s), _mm_andnot_si128(isOpaque, out));
    out = _mm_or_si128(_mm_and_si128(isClear, d), _mm_andnot_si128(isClear, out));
    return out;
}

void sse2BlendLine(const TsfColor *src, TsfColor *dst, int count)
{
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
        const __m128i sa = _mm_and_si128(s, alphaMask);
        // Whole runs of opaque or clear pixels are common in movie frames.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i), s);
            continue;
        }
        // Four clear pixels leave the destination as it is, its alpha included, so it need not
        // even be loaded.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF)
            continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i), blend4(s, d));
    }
    // Here i is the first pixel not yet done: a count of 10 leaves i at 8 and two pixels for the
    // scalar loop.
    scalarBlendLine(src + i, dst + i, count - i);
}

void sse2TransparentLine(const TsfColor *src, TsfColor *dst, int count)
{
    const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF);
    const __m128i key = _mm_set1_epi32(int(sfTransparentColor & 0x00FFFFFFu));
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(dst + i));
        // Alpha is masked off on both sides, so a key pixel is skipped whatever its alpha.
        const __m128i isKey = _mm_cmpeq_epi32(_mm_and_si128(s, rgbMask), key);
        // A mask lane is all ones or all zeros, so and/andnot picks whole pixels. Key pixels are
        // written back with the value just loaded, where the scalar loop does not write at all.
        const __m128i out = _mm_or_si128(_mm_and_si128(isKey, d), _mm_andnot_si128(isKey, _mm_or_si128(s, alphaMask)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i), out);
    }
    scalarTransparentLine(src + i, dst + i, count - i);
}

void sse2FillLongword(TsfColor *dst, int count, TsfColor value)
{
    const __m128i v = _mm_set1_epi32(int(value));
    int i = 0;
    // Unaligned stores are needed because the rectangle routine starts a row at any column x1, not
    // just at multiples of four pixels.
    for (; i + 4 <= count; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i), v);
    scalarFillLongword(dst + i, count - i, value);
}

void sse2SetAlphaLine(TsfColor *dst, int count, quint8 alpha)
{
    const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF);
    const __m128i a = _mm_set1_epi32(int(quint32(alpha) << 24));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i *p = reinterpret_cast<__m128i *>(dst + i);
        _mm_storeu_si128(p, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(p), rgbMask), a));
    }
    scalarSetAlphaLine(dst + i, count - i, alpha);
}

void sse2ClearColorLine(TsfColor *dst, int count, TsfColor color)
{
    const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF);
    const __m128i key = _mm_set1_epi32(int(color & 0x00FFFFFFu));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i *p = reinterpret_cast<__m128i *>(dst + i);
        const __m128i d = _mm_loadu_si128(p);
        const __m128i rgb = _mm_and_si128(d, rgbMask);
        const __m128i isKey = _mm_cmpeq_epi32(rgb, key);
        // The masked value rgb already has alpha 0, so it doubles as the result for matching
        // pixels: clearing colour 0xFFFF00FF turns 0x80FF00FF into 0x00FF00FF.
        _mm_storeu_si128(p, _mm_or_si128(_mm_and_si128(isKey, rgb), _mm_andnot_si128(isKey, d)));
    }
    scalarClearColorLine(dst + i, count - i, color);
}
} // namespace

const BlendFunctions &sse2Functions()
{
    static const BlendFunctions table = {
        scalarPixelBlend, // one pixel at a time gains nothing from packed registers
        sse2BlendLine,
        sse2TransparentLine,
        copyLine,
        sse2FillLongword,
        fillRectWith<sse2FillLongword>,
        sse2SetAlphaLine,
        setAlphaRectWith<sse2SetAlphaLine>,
        sse2ClearColorLine,
    };
    return table;
}

} // namespace quorelle::core::blend_detail

#else

namespace quorelle::core::blend_detail {
const BlendFunctions &sse2Functions() { return scalarFunctions(); }
} // namespace quorelle::core::blend_detail

#endif
