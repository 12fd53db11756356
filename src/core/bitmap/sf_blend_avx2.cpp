#include "core/bitmap/sf_blend.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

// Only these functions use AVX2; the build has no global flag for it, and the table is
// chosen at run time, so a processor without AVX2 never runs them.
#define QUORELLE_AVX2 __attribute__((target("avx2")))

namespace quorelle::core::blend_detail {

namespace {
// Eight pixels per step, with the arithmetic of the scalar routine. Source and destination
// bytes are interleaved and multiplied by the interleaved weights (a, 255 − a) in one
// multiply-add per channel pair. That instruction takes signed data, so both pixels are
// moved down by 128 first: a·(F − 128) + (255 − a)·(B − 128) = F·a + B·(255 − a) − 128·255,
// which lies in −32640..32385 and never saturates; adding 128·255 back in 16-bit wrapping
// arithmetic gives the exact sum (at most 255·255 < 2^16) before the same truncating shift.
QUORELLE_AVX2 inline __m256i blend8(__m256i s, __m256i d)
{
    const __m256i bias = _mm256_set1_epi8(char(0x80));
    const __m256i alphaMask = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i unbias = _mm256_set1_epi16(128 * 255);
    // Every other weight is 255 − a, which is a with its bits flipped.
    const __m256i flipOdd = _mm256_set1_epi16(int16_t(0xFF00));
    // Each pixel's alpha byte into the eight weight bytes of its four channel pairs.
    const __m256i spreadLo = _mm256_setr_epi8(3, 3, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7, 7,
                                              3, 3, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7, 7);
    const __m256i spreadHi = _mm256_setr_epi8(11, 11, 11, 11, 11, 11, 11, 11, 15, 15, 15, 15, 15, 15, 15, 15,
                                              11, 11, 11, 11, 11, 11, 11, 11, 15, 15, 15, 15, 15, 15, 15, 15);

    const __m256i sb = _mm256_xor_si256(s, bias);
    const __m256i db = _mm256_xor_si256(d, bias);
    const __m256i pairsLo = _mm256_unpacklo_epi8(sb, db);
    const __m256i pairsHi = _mm256_unpackhi_epi8(sb, db);
    const __m256i weightsLo = _mm256_xor_si256(_mm256_shuffle_epi8(s, spreadLo), flipOdd);
    const __m256i weightsHi = _mm256_xor_si256(_mm256_shuffle_epi8(s, spreadHi), flipOdd);
    const __m256i sumLo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(weightsLo, pairsLo), unbias), 8);
    const __m256i sumHi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(weightsHi, pairsHi), unbias), 8);
    __m256i out = _mm256_or_si256(_mm256_packus_epi16(sumLo, sumHi), alphaMask);

    const __m256i sa = _mm256_and_si256(s, alphaMask);
    out = _mm256_blendv_epi8(out, s, _mm256_cmpeq_epi32(sa, alphaMask));
    out = _mm256_blendv_epi8(out, d, _mm256_cmpeq_epi32(sa, _mm256_setzero_si256()));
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
