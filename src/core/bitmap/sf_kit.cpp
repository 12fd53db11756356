#include "core/bitmap/sf_kit.h"

#include "core/bitmap/sf_bitmap.h"
#include "core/bitmap/sf_bitmap_draw.h"
#include "core/bitmap/sf_blend.h"
#include "core/bitmap/sf_utils.h"
#include "core/bitmap/sf_winapi.h"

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
