#include "core/bitmap/sf_blend.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

// Only these functions use AVX2; the build has no global flag for it, and the table is
// chosen at run time, so a processor without AVX2 never runs them.
#define QUORELLE_AVX2 __attribute__((target("avx2")))

namespace quorelle::core::blend_detail {

namespace {
// Eight pixels per step, with the arithmetic of the scalar routine (see the SSE2 file).
// The unpack and pack instructions work within each 128-bit half, so the pixels come back
// in their own order.
QUORELLE_AVX2 inline __m256i blend8(__m256i s, __m256i d)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i c255 = _mm256_set1_epi16(255);
    const __m256i sa = _mm256_and_si256(s, alphaMask);
    const __m256i isOpaque = _mm256_cmpeq_epi32(sa, alphaMask);
    const __m256i isClear = _mm256_cmpeq_epi32(sa, zero);

    const __m256i a = _mm256_srli_epi32(s, 24);
    const __m256i a2 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
    const __m256i aLo = _mm256_unpacklo_epi32(a2, a2);
    const __m256i aHi = _mm256_unpackhi_epi32(a2, a2);

    const __m256i sLo = _mm256_unpacklo_epi8(s, zero);
    const __m256i sHi = _mm256_unpackhi_epi8(s, zero);
    const __m256i dLo = _mm256_unpacklo_epi8(d, zero);
    const __m256i dHi = _mm256_unpackhi_epi8(d, zero);

    const __m256i rLo = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(sLo, aLo), _mm256_mullo_epi16(dLo, _mm256_sub_epi16(c255, aLo))), 8);
    const __m256i rHi = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(sHi, aHi), _mm256_mullo_epi16(dHi, _mm256_sub_epi16(c255, aHi))), 8);
    __m256i out = _mm256_or_si256(_mm256_packus_epi16(rLo, rHi), alphaMask);

    out = _mm256_blendv_epi8(out, s, isOpaque);
    out = _mm256_blendv_epi8(out, d, isClear);
    return out;
}

QUORELLE_AVX2 void avx2BlendLine(const TsfColor *src, TsfColor *dst, int count)
{
    const __m256i alphaMask = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + i));
        const __m256i sa = _mm256_and_si256(s, alphaMask);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, alphaMask)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + i), s);
            continue;
        }
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, zero)) == -1)
            continue;
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(dst + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + i), blend8(s, d));
    }
    scalarBlendLine(src + i, dst + i, count - i);
}

QUORELLE_AVX2 void avx2TransparentLine(const TsfColor *src, TsfColor *dst, int count)
{
    const __m256i rgbMask = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i key = _mm256_set1_epi32(int(sfTransparentColor & 0x00FFFFFFu));
    const __m256i alphaMask = _mm256_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(dst + i));
        const __m256i isKey = _mm256_cmpeq_epi32(_mm256_and_si256(s, rgbMask), key);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + i),
                            _mm256_blendv_epi8(_mm256_or_si256(s, alphaMask), d, isKey));
    }
    scalarTransparentLine(src + i, dst + i, count - i);
}

QUORELLE_AVX2 void avx2FillLongword(TsfColor *dst, int count, TsfColor value)
{
    const __m256i v = _mm256_set1_epi32(int(value));
    int i = 0;
    for (; i + 8 <= count; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + i), v);
    scalarFillLongword(dst + i, count - i, value);
}

QUORELLE_AVX2 void avx2SetAlphaLine(TsfColor *dst, int count, quint8 alpha)
{
    const __m256i rgbMask = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i a = _mm256_set1_epi32(int(quint32(alpha) << 24));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i *p = reinterpret_cast<__m256i *>(dst + i);
        _mm256_storeu_si256(p, _mm256_or_si256(_mm256_and_si256(_mm256_loadu_si256(p), rgbMask), a));
    }
    scalarSetAlphaLine(dst + i, count - i, alpha);
}

QUORELLE_AVX2 void avx2ClearColorLine(TsfColor *dst, int count, TsfColor color)
{
    const __m256i rgbMask = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i key = _mm256_set1_epi32(int(color & 0x00FFFFFFu));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i *p = reinterpret_cast<__m256i *>(dst + i);
        const __m256i d = _mm256_loadu_si256(p);
        const __m256i rgb = _mm256_and_si256(d, rgbMask);
        _mm256_storeu_si256(p, _mm256_blendv_epi8(d, rgb, _mm256_cmpeq_epi32(rgb, key)));
    }
    scalarClearColorLine(dst + i, count - i, color);
}
} // namespace

const BlendFunctions &avx2Functions()
{
    static const BlendFunctions table = {
        scalarPixelBlend,
        avx2BlendLine,
        avx2TransparentLine,
        copyLine,
        avx2FillLongword,
        fillRectWith<avx2FillLongword>,
        avx2SetAlphaLine,
        setAlphaRectWith<avx2SetAlphaLine>,
        avx2ClearColorLine,
    };
    return table;
}

} // namespace quorelle::core::blend_detail

#else

namespace quorelle::core::blend_detail {
const BlendFunctions &avx2Functions() { return scalarFunctions(); }
} // namespace quorelle::core::blend_detail

#endif
