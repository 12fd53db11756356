/*
 * Supplies a tiny GIF from bytes in the source.
 */
#pragma once

#include <QByteArray>

namespace quorelle::test {

/// A one-pixel GIF (Qt writes none).
inline QByteArray OnePixelGif()
{
    static const char bytes[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                                "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
                                "\x00\x02\x02D\x01\x00;";
    // The length is given because the data holds zero bytes; the literal's own closing zero is
    // left out.
    return QByteArray(bytes, sizeof(bytes) - 1);
}

} // namespace quorelle::test
