#include "core/bitmap/sf_kit.h"

#include "core/bitmap/sf_bitmap.h"
#include "core/bitmap/sf_bitmap_draw.h"
#include "core/bitmap/sf_blend.h"
#include "core/bitmap/sf_utils.h"
#include "core/bitmap/sf_winapi.h"

#include <QtGlobal>

namespace quorelle::core {

namespace {
bool g_started = false;
}

void InitBitmapKit()
{
    if (g_started)
        return;
    g_started = true;
    InitWinApi();
    InitKitUtils();
    InitBlendFunctions();
    InitBitmapDrawFunctions();
    // Which routines the processor gave is worth knowing when pixels are slow on a machine.
    const BlendVariant variant = ActiveBlendVariant();
    qInfo("Bitmap kit started: %s pixel routines",
          variant == BlendVariant::Avx2 ? "AVX2" : variant == BlendVariant::Sse2 ? "SSE2" : "scalar");
}

void FinalizeBitmapKit()
{
    if (!g_started)
        return;
    g_started = false;
    FreeBitmapList();
    FinalizeWinApi();
}

} // namespace quorelle::core
