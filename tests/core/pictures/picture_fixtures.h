#pragma once

// Small pictures made in the tests themselves, so every fixture shows exactly the case it is
// for: GIFs with chosen palettes and control blocks (Qt writes no GIF), hand-made headers,
// and pictures with known pixels.

#include "core/pictures/png_picture.h"
#include "support/write_bytes.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QString>
#include <QtEndian>

#include <cstring>
#include <vector>

namespace quorelle::test {

/// One frame of a hand-made GIF: palette indexes row by row, an optional graphic control
/// extension (transparency flag and index) and an optional local palette.
struct GifFrame
{
    int width = 1;
    int height = 1;
    std::vector<int> indexes;
    bool control = true;
    bool transparentFlag = true;
    int transparentIndex = 0;
    std::vector<QRgb> localPalette;
};

inline void appendLe16(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

inline void appendPalette(QByteArray &out, const std::vector<QRgb> &palette)
{
    for (QRgb c : palette) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
}

/// A GIF of 4-entry palettes. The image data is LZW with a clear code before every pixel,
/// which any decoder reads and which needs no compressor.
inline QByteArray gifBytes(int width, int height, const std::vector<QRgb> &globalPalette, const std::vector<GifFrame> &frames)
{
    QByteArray out("GIF89a");
    appendLe16(out, width);
    appendLe16(out, height);
    out.append(char(globalPalette.empty() ? 0x00 : 0x81)); // global table of 4 entries
    out.append(char(0));
    out.append(char(0));
    if (!globalPalette.empty())
        appendPalette(out, globalPalette);
    for (const GifFrame &frame : frames) {
        if (frame.control) {
            out.append("\x21\xF9\x04", 3);
            out.append(char(frame.transparentFlag ? 1 : 0));
            appendLe16(out, 0);
            out.append(char(frame.transparentIndex));
            out.append(char(0));
        }
        out.append(char(0x2C));
        appendLe16(out, 0);
        appendLe16(out, 0);
        appendLe16(out, frame.width);
        appendLe16(out, frame.height);
        out.append(char(frame.localPalette.empty() ? 0x00 : 0x81));
        if (!frame.localPalette.empty())
            appendPalette(out, frame.localPalette);
        out.append(char(2)); // minimum code size: clear = 4, end = 5, 3-bit codes
        QByteArray data;
        quint32 bits = 0;
        int count = 0;
        auto putCode = [&](int code) {
            bits |= quint32(code) << count;
            count += 3;
            while (count >= 8) {
                data.append(char(bits & 0xFF));
                bits >>= 8;
                count -= 8;
            }
        };
        for (int index : frame.indexes) {
            putCode(4);
            putCode(index);
        }
        putCode(5);
        if (count > 0)
            data.append(char(bits & 0xFF));
        for (qsizetype pos = 0; pos < data.size(); pos += 255) {
            const QByteArray block = data.mid(pos, 255);
            out.append(char(block.size()));
            out.append(block);
        }
        out.append(char(0));
    }
    out.append(char(0x3B));
    return out;
}

/// Bytes of an image encoded by Qt's writer for `format`.
inline QByteArray encoded(const QImage &image, const char *format, int quality = -1, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A picture of the given type whose bytes are all drawn from a fixed seed.
inline core::pictures::PngPicture randomPicture(core::pictures::PngColorType type, int width, int height, quint32 seed = 7)
{
    core::pictures::PngPicture png(type, width, height);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        for (qsizetype i = 0; i < png.rowBytes(); ++i)
            png.scanline(y)[i] = uchar(random.bounded(256));
        if (png.hasAlpha()) {
            for (int x = 0; x < width; ++x)
                png.alphaScanline(y)[x] = uchar(random.bounded(256));
        }
    }
    return png;
}

/// A 24-bit bitmap with random bytes.
inline QImage randomBitmap(int width, int height, quint32 seed = 11)
{
    return randomPicture(core::pictures::PngColorType::RGB, width, height, seed).toImage();
}

/// The file header and information header of a BMP of the given size fields (no pixels).
inline QByteArray bmpHeader(qint32 width, qint32 height)
{
    QByteArray out("BM");
    out.append(QByteArray(12, '\0'));
    uchar info[40] = {};
    qToLittleEndian<quint32>(40, info);
    qToLittleEndian<qint32>(width, info + 4);
    qToLittleEndian<qint32>(height, info + 8);
    qToLittleEndian<quint16>(1, info + 12);
    qToLittleEndian<quint16>(24, info + 14);
    out.append(reinterpret_cast<const char *>(info), 40);
    return out;
}

inline quint32 crc32(const uchar *data, size_t size)
{
    quint32 crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

/// The signature and IHDR (with its checksum) of an RGB PNG with the given size fields (no image data).
inline QByteArray pngHeader(quint32 width, quint32 height)
{
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    uchar ihdr[25] = {};
    qToBigEndian<quint32>(13, ihdr);
    std::memcpy(ihdr + 4, "IHDR", 4);
    qToBigEndian<quint32>(width, ihdr + 8);
    qToBigEndian<quint32>(height, ihdr + 12);
    ihdr[16] = 8;
    ihdr[17] = 2;
    qToBigEndian<quint32>(crc32(ihdr + 4, 17), ihdr + 21);
    out.append(reinterpret_cast<const char *>(ihdr), 25);
    return out;
}

} // namespace quorelle::test
