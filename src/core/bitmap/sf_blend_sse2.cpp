#include "core/bitmap/sf_blend.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>

namespace quorelle::core::blend_detail {

namespace {
// Four pixels per step. The arithmetic is the scalar routine's, exactly: each product sum
// F·a + B·(255 − a) is at most 255·255 and fits an unsigned 16-bit lane, and the shift is
// the same truncating shift.
inline __m128i blend4(__m128i s, __m128i d)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i sa = _mm_and_si128(s, alphaMask);
    const __m128i isOpaque = _mm_cmpeq_epi32(sa, alphaMask);
    const __m128i isClear = _mm_cmpeq_epi32(sa, zero);

    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i aLo = _mm_unpacklo_epi32(a2, a2);
    const __m128i aHi = _mm_unpackhi_epi32(a2, a2);

    const __m128i sLo = _mm_unpacklo_epi8(s, zero);
    const __m128i sHi = _mm_unpackhi_epi8(s, zero);
    const __m128i dLo = _mm_unpacklo_epi8(d, zero);
    const __m128i dHi = _mm_unpackhi_epi8(d, zero);

    const __m128i rLo = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(sLo, aLo), _mm_mullo_epi16(dLo, _mm_sub_epi16(c255, aLo))), 8);
    const __m128i rHi = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(sHi, aHi), _mm_mullo_epi16(dHi, _mm_sub_epi16(c255, aHi))), 8);
    __m128i out = _mm_or_si128(_mm_packus_epi16(rLo, rHi), alphaMask);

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
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF)
            continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i), blend4(s, d));
    }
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
        const __m128i isKey = _mm_cmpeq_epi32(_mm_and_si128(s, rgbMask), key);
        const __m128i out = _mm_or_si128(_mm_and_si128(isKey, d), _mm_andnot_si128(isKey, _mm_or_si128(s, alphaMask)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i), out);
    }
    scalarTransparentLine(src + i, dst + i, count - i);
}

void sse2FillLongword(TsfColor *dst, int count, TsfColor value)
{
    const __m128i v = _mm_set1_epi32(int(value));
    int i = 0;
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
