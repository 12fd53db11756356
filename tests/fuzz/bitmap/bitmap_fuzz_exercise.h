#pragma once

// What the fuzz targets do with one input, shared with the test that replays the seed
// corpus in every build.

#include "core/bitmap/sf_bitmap.h"
#include "core/bitmap/sf_bitmap_link.h"
#include "core/bitmap/sf_pcx.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace quorelle::fuzz {

/// The input as a read-only stream (the bytes are copied, so the fuzzer's buffer stays
/// untouched whatever a reader does).
inline void openInput(QBuffer &input, const uint8_t *data, size_t size)
{
    input.setData(reinterpret_cast<const char *>(data), qsizetype(size));
    input.open(QIODevice::ReadOnly);
}

/// Reads the input as a bitmap stream and as a link stream; a bitmap that loads must
/// survive a save and a second load unchanged. Returns whether the bitmap loaded.
inline bool exerciseBitmapStream(const uint8_t *data, size_t size)
{
    using namespace quorelle::core;
    QBuffer input;
    openInput(input, data, size);
    TsfBitmap bitmap;
    const bool loaded = bitmap.LoadFromStream(&input).ok();
    if (loaded) {
        QBuffer saved;
        saved.open(QIODevice::ReadWrite);
        if (!bitmap.SaveToStream(&saved).ok())
            std::abort();
        saved.seek(0);
        TsfBitmap again;
        if (!again.LoadFromStream(&saved).ok() || again.Width() != bitmap.Width()
            || again.Height() != bitmap.Height() || again.Name() != bitmap.Name())
            std::abort();
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                if (again.GetPixel(x, y) != bitmap.GetPixel(x, y))
                    std::abort();
    }
    input.seek(0);
    TsfBitmapLink link;
    // Any input: a refusal is as good an answer as a load, only a crash is not.
    (void)link.LoadFromStream(&input);
    return loaded;
}

/// Reads the input as a PCX picture and decodes it as run-length data. Returns whether
/// the picture loaded.
inline bool exercisePcx(const uint8_t *data, size_t size)
{
    using namespace quorelle::core;
    QBuffer input;
    openInput(input, data, size);
    TsfBitmap bitmap;
    const bool loaded = bitmap.LoadFromPcxStream(&input).ok();
    std::vector<quint8> out(qMin<size_t>(size * 2, 1 << 16));
    DecodePcxRle(data, qsizetype(size), out.data(), qsizetype(out.size()));
    return loaded;
}

} // namespace quorelle::fuzz
