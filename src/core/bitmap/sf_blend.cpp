/*
 * Holds the global function pointers through which pixels are blended, copied and filled, and
 * switches them as a set between scalar, SSE2 and AVX2 versions. InitBlendFunctions picks the
 * variant at start-up and UseBlendFunctions installs it.
 */
#include "core/bitmap/sf_blend.h"

#include "core/bitmap/sf_utils.h"

namespace quorelle::core {

// The scalar routines until start-up picks the processor's variant, so that a bitmap used
// before the kit's start-up still draws correctly.
TPixelBlendFunc PixelBlend = blend_detail::scalarPixelBlend;
TBlendLineFunc BlendLine = blend_detail::scalarBlendLine;
TTransparentLineFunc TransparentLine = blend_detail::scalarTransparentLine;
TCopyLineFunc CopyLine = blend_detail::copyLine;
TFillLongwordFunc FillLongword = blend_detail::scalarFillLongword;
// The line routine is fixed as a template argument, so replacing FillLongword alone does not
// change the rectangle fill.
TFillRectLongwordFunc FillRectLongword = blend_detail::fillRectWith<blend_detail::scalarFillLongword>;
TSetAlphaLineFunc SetAlphaLine = blend_detail::scalarSetAlphaLine;
TSetAlphaRectFunc SetAlphaRect = blend_detail::setAlphaRectWith<blend_detail::scalarSetAlphaLine>;
TClearColorLineFunc ClearColorLine = blend_detail::scalarClearColorLine;

namespace {
BlendVariant g_active = BlendVariant::Scalar;
}

bool BlendVariantAvailable(BlendVariant variant)
{
    switch (variant) {
    case BlendVariant::Scalar:
        return true;
#if defined(__x86_64__) || defined(__i386__)
    case BlendVariant::Sse2:
        return __builtin_cpu_supports("sse2");
    case BlendVariant::Avx2:
        return __builtin_cpu_supports("avx2");
#endif
    // On other processors the two SIMD cases are not compiled, and those variants end up here.
    default:
        return false;
    }
}

const BlendFunctions &BlendFunctionTable(BlendVariant variant)
{
    if (!BlendVariantAvailable(variant))
        return blend_detail::scalarFunctions();
    switch (variant) {
    case BlendVariant::Sse2:
        return blend_detail::sse2Functions();
    case BlendVariant::Avx2:
        return blend_detail::avx2Functions();
    case BlendVariant::Scalar:
        break;
    }
    return blend_detail::scalarFunctions();
}

BlendVariant ActiveBlendVariant() { return g_active; }

// The variant is corrected before the table is fetched, so that g_active names what is really
// installed. The pointers change one by one, so nothing may be drawing on another thread
// meanwhile.
void UseBlendFunctions(BlendVariant variant)
{
    if (!BlendVariantAvailable(variant))
        variant = BlendVariant::Scalar;
    const BlendFunctions &t = BlendFunctionTable(variant);
    PixelBlend = t.pixelBlend;
    BlendLine = t.blendLine;
    TransparentLine = t.transparentLine;
    CopyLine = t.copyLine;
    FillLongword = t.fillLongword;
    FillRectLongword = t.fillRectLongword;
    SetAlphaLine = t.setAlphaLine;
    SetAlphaRect = t.setAlphaRect;
    ClearColorLine = t.clearColorLine;
    g_active = variant;
}

// SSE2 is requested without a check of its own, as UseBlendFunctions falls back to scalar when it
// is unavailable.
void InitBlendFunctions()
{
    if (!HasPackedSimd())
        UseBlendFunctions(BlendVariant::Scalar);
    else if (BlendVariantAvailable(BlendVariant::Avx2))
        UseBlendFunctions(BlendVariant::Avx2);
    else
        UseBlendFunctions(BlendVariant::Sse2);
}

} // namespace quorelle::core
