#pragma once

#include "core/bitmap/sf_bitmap.h"
#include "support/status_check.h"

#include <vector>

namespace quorelle::test {

/// Sizes the bitmap and makes every pixel name its column and row: $FF00xxyy.
inline void makeNumbered(core::TsfBitmap &b, int w, int h)
{
    ASSERT_TRUE(Succeeded(b.SetSize(w, h)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, 0xFF000000u | core::TsfColor(x << 8) | core::TsfColor(y));
}

inline int columnOf(core::TsfColor c) { return int((c >> 8) & 0xFF); }
inline int rowOf(core::TsfColor c) { return int(c & 0xFF); }

/// All pixels, row after row; empty for an empty bitmap.
inline std::vector<core::TsfColor> pixelsOf(const core::TsfBitmap &b)
{
    return b.Empty() ? std::vector<core::TsfColor>()
                     : std::vector<core::TsfColor>(b.Bits(), b.Bits() + b.Width() * b.Height());
}

} // namespace quorelle::test
