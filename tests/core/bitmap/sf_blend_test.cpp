/*
 * Holds the scalar, SSE2 and AVX2 blend routines to one result. A randomised test compares each
 * variant this processor can run with the scalar table, and tests with fixed pixels pin the
 * arithmetic itself, so that an error common to all variants shows too. Both kinds reach a variant
 * through BlendFunctionTable, without changing which one is active. The start-up and overlap tests
 * instead use the global entry points that ordinary callers use.
 */
#include "core/bitmap/sf_blend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace quorelle::core;

namespace {

// Pixels with the alphas and colours where variants could part ways: 0, 255, the key
// colour with any alpha, and random values.
std::vector<TsfColor> randomPixels(std::mt19937 &rng, size_t n)
{
    std::vector<TsfColor> v(n);
    for (TsfColor &p : v) {
        const TsfColor rgb = rng() & 0x00FFFFFFu;
        // Three of the six cases are special and the other three plain random, so about half the
        // pixels have nothing arranged. Case 2 keeps the key's colour but draws its alpha at
        // random.
        switch (rng() % 6) {
        case 0: p = rgb; break;
        case 1: p = rgb | 0xFF000000u; break;
        case 2: p = (rng() & 0xFF000000u) | (sfTransparentColor & 0x00FFFFFFu); break;
        default: p = rng(); break;
        }
    }
    return v;
}

// The variants this processor can run, scalar first, so the widest comes last.
std::vector<BlendVariant> AvailableBlendVariants()
{
    std::vector<BlendVariant> result;
    // The order matters: the start-up test takes the last entry as the widest.
    for (BlendVariant v : {BlendVariant::Scalar, BlendVariant::Sse2, BlendVariant::Avx2}) {
        if (BlendVariantAvailable(v))
            result.push_back(v);
    }
    return result;
}

const char *variantName(BlendVariant v)
{
    switch (v) {
    case BlendVariant::Scalar: return "scalar";
    case BlendVariant::Sse2: return "sse2";
    case BlendVariant::Avx2: return "avx2";
    }
    return "?";
}

} // namespace

// Output must not depend on the processor: every variant gives the scalar variant's bytes,
// for every routine, at every length (tails included) and unaligned start.
TEST(BlendVariants, EveryRoutineMatchesScalarByteForByte)
{
    const BlendFunctions &ref = BlendFunctionTable(BlendVariant::Scalar);
    // The fixed seed makes a failure repeat on the next run. The generator runs on from one
    // variant to the next, so each variant meets different data, but within a round the reference
    // and the variant get the same.
    std::mt19937 rng(12345);
    for (BlendVariant variant : AvailableBlendVariants()) {
        SCOPED_TRACE(variantName(variant));
        const BlendFunctions &f = BlendFunctionTable(variant);
        for (int round = 0; round < 400; ++round) {
            // Counts run from 0 to 69, so empty runs, runs shorter than a vector and runs with
            // leftover pixels all come up.
            const int count = int(rng() % 70);
            // Shifts the start by 0, 4 or 8 bytes, which breaks 16- and 32-byte alignment.
            const int offset = int(rng() % 3);
            // The extra element lies past the run, so a write one pixel too far alters it and is
            // seen. It also keeps both vectors from being empty when count and offset are 0.
            const std::vector<TsfColor> src = randomPixels(rng, size_t(count + offset + 1));
            const std::vector<TsfColor> dst = randomPixels(rng, size_t(count + offset + 1));
            const TsfColor value = rng();
            const quint8 alpha = quint8(rng());
            SCOPED_TRACE(testing::Message() << "count " << count << " offset " << offset);

            // Runs one routine through both tables on separate copies of dst and compares the
            // whole vectors, so pixels before the offset and after the run must match as well. A
            // mismatch is reported and the remaining routines are still checked.
            auto check = [&](const char *what, auto run) {
                std::vector<TsfColor> a = dst, b = dst;
                run(ref, a);
                run(f, b);
                EXPECT_EQ(a, b) << what;
            };
            check("BlendLine", [&](const BlendFunctions &t, std::vector<TsfColor> &d) {
                t.blendLine(src.data() + offset, d.data() + offset, count);
            });
            check("TransparentLine", [&](const BlendFunctions &t, std::vector<TsfColor> &d) {
                t.transparentLine(src.data() + offset, d.data() + offset, count);
            });
            check("CopyLine", [&](const BlendFunctions &t, std::vector<TsfColor> &d) {
                t.copyLine(src.data() + offset, d.data() + offset, count);
            });
            check("FillLongword", [&](const BlendFunctions &t, std::vector<TsfColor> &d) {
                t.fillLongword(d.data() + offset, count, value);
            });
            check("SetAlphaLine", [&](const BlendFunctions &t, std::vector<TsfColor> &d) {
                t.setAlphaLine(d.data() + offset, count, alpha);
            });
            check("ClearColorLine", [&](const BlendFunctions &t, std::vector<TsfColor> &d) {
                t.clearColorLine(d.data() + offset, count, src.empty() ? value : src[0]);
            });
            if (count > 0) {
                const int width = 1 + int(rng() % 9);
                // Whole rows that fit in the vector; elements left over lie outside the
                // rectangle's buffer and must stay as they are. With 2 elements and a width of 9
                // this gives 0, and the check below then avoids a remainder by zero.
                const int height = int(dst.size()) / width;
                if (height > 0) {
                    // The corners are drawn independently, so they may come in either order or
                    // coincide, but they stay inside the buffer.
                    const int x1 = int(rng() % unsigned(width)), x2 = int(rng() % unsigned(width));
                    const int y1 = int(rng() % unsigned(height)), y2 = int(rng() % unsigned(height));
                    check("FillRectLongword", [&](const BlendFunctions &t, std::vector<TsfColor> &d) {
                        t.fillRectLongword(d.data(), width, height, value, x1, y1, x2, y2);
                    });
                    check("SetAlphaRect", [&](const BlendFunctions &t, std::vector<TsfColor> &d) {
                        t.setAlphaRect(d.data(), width, height, alpha, x1, y1, x2, y2);
                    });
                }
            }
            // Single pixels are blended over the full vectors, whatever the offset, and the first
            // difference ends the test.
            for (size_t i = 0; i < src.size(); ++i)
                ASSERT_EQ(ref.pixelBlend(src[i], dst[i]), f.pixelBlend(src[i], dst[i]));
        }
    }
}

TEST(BlendVariants, StartUpChoosesTheWidestVariantThisProcessorHas)
{
    // Must come first, since the lines below ask for the choice it makes.
    InitBlendFunctions();
    const std::vector<BlendVariant> variants = AvailableBlendVariants();
    EXPECT_EQ(ActiveBlendVariant(), variants.back());
    // Checks that the global BlendLine is the chosen variant's function, not merely that the
    // variant is reported as active.
    EXPECT_EQ(BlendLine, BlendFunctionTable(variants.back()).blendLine);
}

TEST(PixelBlend, HalfAlphaRedOverBlueUsesTruncatingWeightsOf255)
{
    // (255·128) >> 8 = 127 red, (255·127) >> 8 = 126 blue, alpha forced to 255.
    for (BlendVariant variant : AvailableBlendVariants()) {
        const BlendFunctions &f = BlendFunctionTable(variant);
        EXPECT_EQ(f.pixelBlend(0x80FF0000u, 0xFF0000FFu), 0xFF7F007Eu) << variantName(variant);
        // Nine pixels are one more than an AVX2 register holds and two SSE2 registers plus one, so
        // the vector loop and the leftover pixel must both give the same value.
        TsfColor dst[9], src[9];
        for (int i = 0; i < 9; ++i) {
            src[i] = 0x80FF0000u;
            dst[i] = 0xFF0000FFu;
        }
        f.blendLine(src, dst, 9);
        for (TsfColor p : dst)
            EXPECT_EQ(p, 0xFF7F007Eu) << variantName(variant);
    }
}

TEST(BlendLine, ClearSourceKeepsAndOpaqueSourceReplacesExactly)
{
    for (BlendVariant variant : AvailableBlendVariants()) {
        const BlendFunctions &f = BlendFunctionTable(variant);
        // Mixed in one vector so the SIMD paths take their general branch.
        TsfColor src[8] = {0x00123456u, 0xFF010203u, 0x00FFFFFFu, 0xFFABCDEFu,
                           0x00000000u, 0xFF000000u, 0x01FFFFFFu, 0xFE000000u};
        TsfColor dst[8] = {0x11223344u, 0x55667788u, 0x99AABBCCu, 0xDDEEFF00u,
                           0x10203040u, 0x50607080u, 0x00000000u, 0xFFFFFFFFu};
        // Clear and opaque sources cannot go through the plain formula: (0xAB·255) >> 8 is 0xAA,
        // so an opaque colour would lose a step, and a clear source would darken the target and
        // force its alpha to 255.
        f.blendLine(src, dst, 8);
        EXPECT_EQ(dst[0], 0x11223344u);
        EXPECT_EQ(dst[1], 0xFF010203u);
        EXPECT_EQ(dst[2], 0x99AABBCCu);
        EXPECT_EQ(dst[3], 0xFFABCDEFu);
        EXPECT_EQ(dst[4], 0x10203040u);
        EXPECT_EQ(dst[5], 0xFF000000u);
        EXPECT_EQ(dst[6], 0xFF000000u); // (255·1) >> 8 = 0
        // A source alpha of 0xFE leaves the white target a weight of 1, and (255·1) >> 8 = 0, so
        // the result is plain black.
        EXPECT_EQ(dst[7], 0xFF000000u | (((255u * 1) >> 8) * 0x010101u));
    }
}

TEST(TransparentLine, KeyColourWithAnyAlphaIsSkippedOthersArriveOpaque)
{
    for (BlendVariant variant : AvailableBlendVariants()) {
        const BlendFunctions &f = BlendFunctionTable(variant);
        // The key is compared without alpha and without tolerance: the first two pixels match it,
        // while the fourth differs by one in blue and is copied.
        TsfColor src[5] = {0x007F007Fu, 0xFF7F007Fu, 0x00112233u, 0x807F007Eu, 0x12345678u};
        TsfColor dst[5] = {1, 2, 3, 4, 5};
        f.transparentLine(src, dst, 5);
        EXPECT_EQ(dst[0], 1u);
        EXPECT_EQ(dst[1], 2u);
        EXPECT_EQ(dst[2], 0xFF112233u);
        EXPECT_EQ(dst[3], 0xFF7F007Eu);
        EXPECT_EQ(dst[4], 0xFF345678u);
    }
}

TEST(CopyLine, OverlappingForwardCopyRepeatsLikeElementCopy)
{
    TsfColor buf[6] = {1, 2, 3, 4, 5, 6};
    // The source comes first and the target is one element further on, so each step reads what the
    // step before wrote and the 1 spreads to the end. A copy that protects overlapping data would
    // give 1, 1, 2, 3, 4, 5 instead.
    CopyLine(buf, buf + 1, 5);
    const TsfColor expected[6] = {1, 1, 1, 1, 1, 1};
    EXPECT_TRUE(std::equal(buf, buf + 6, expected));
}
