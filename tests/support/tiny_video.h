/*
 * Builds an AVI file in memory. Each picture is filled with one colour and saved as JPEG; the
 * headers, the pictures and an index of them are then nested as RIFF chunks, every number
 * little-endian. Bodies are built before their chunk, since its size comes first.
 */
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QtEndian>

namespace quorelle::test {

/// A short video the media back end can open without any codec package: an AVI of
/// `frames` motion-JPEG pictures of w x h pixels at 10 frames a second.
inline QByteArray MjpegAviBytes(int w, int h, int frames)
{
    QList<QByteArray> jpegs;
    for (int i = 0; i < frames; ++i) {
        QImage img(w, h, QImage::Format_RGB32);
        // The hue moves 40 degrees a frame, so neighbours differ and frame 9 has the colour of
        // frame 0 again.
        img.fill(QColor::fromHsv(i * 40 % 360, 200, 200));
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPG");
        QByteArray data = buf.data();
        // RIFF chunks start at even offsets; the padding byte is counted in the chunk's size here.
        if (data.size() % 2)
            data.append(char(0));
        jpegs << data;
    }
    QByteArray out;
    const auto u32 = [](QByteArray &b, quint32 v) { char c[4]; qToLittleEndian(v, c); b.append(c, 4); };
    const auto u16 = [](QByteArray &b, quint16 v) { char c[2]; qToLittleEndian(v, c); b.append(c, 2); };
    const auto chunk = [&](const char *id, const QByteArray &body) {
        QByteArray c(id, 4);
        u32(c, quint32(body.size()));
        return c + body;
    };
    const auto list = [&](const char *type, const QByteArray &body) { return chunk("LIST", QByteArray(type, 4) + body); };

    QByteArray avih;
    // 100000 microseconds a frame agree with the stream header's rate of 10 over a scale of 1.
    for (quint32 v : {100000u, 0u, 0u, 0x10u, quint32(frames), 0u, 1u, 0u, quint32(w), quint32(h), 0u, 0u, 0u, 0u})
        u32(avih, v);
    QByteArray strh("vidsMJPG", 8);
    for (quint32 v : {0u, 0u, 0u, 1u, 10u, 0u, quint32(frames), 0u, 0xFFFFFFFFu, 0u})
        u32(strh, v);
    for (quint16 v : {quint16(0), quint16(0), quint16(w), quint16(h)})
        u16(strh, v);
    QByteArray strf;
    // The size of this header itself: 40 bytes with the five numbers at its end.
    u32(strf, 40);
    u32(strf, quint32(w));
    u32(strf, quint32(h));
    u16(strf, 1);
    u16(strf, 24);
    strf.append("MJPG", 4);
    for (quint32 v : {quint32(w * h * 3), 0u, 0u, 0u, 0u})
        u32(strf, v);
    const QByteArray hdrl = list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));

    QByteArray movi, idx;
    for (const QByteArray &j : jpegs) {
        idx.append("00dc", 4);
        u32(idx, 0x10);
        // Offsets count from the "movi" tag, so this must run before the picture is appended: the
        // first is 4, and after a picture of 1000 bytes the next is 4 + 8 + 1000 = 1012.
        u32(idx, quint32(4 + movi.size()));
        u32(idx, quint32(j.size()));
        movi += chunk("00dc", j);
    }
    out = chunk("RIFF", QByteArray("AVI ", 4) + hdrl + list("movi", movi) + chunk("idx1", idx));
    return out;
}

} // namespace quorelle::test
