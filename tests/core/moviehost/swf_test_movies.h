#pragma once

#include <QByteArray>
#include <QtEndian>

#include <initializer_list>

namespace quorelle::test {

// Flash movie headers written bit by bit as the format lays them out, so the tests need no
// movie made elsewhere.
class SwfBits
{
public:
    void put(quint32 value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            if (m_bit == 0)
                m_bytes.append(char(0));
            if ((value >> i) & 1)
                m_bytes[m_bytes.size() - 1] = char(quint8(m_bytes.back()) | (0x80 >> m_bit));
            m_bit = (m_bit + 1) % 8;
        }
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    int m_bit = 0;
};

/// The body after the 8-byte header: stage rectangle in twips, rate (8.8) and frame count.
inline QByteArray swfBody(int xMin, int xMax, int yMin, int yMax, quint16 rate88, quint16 frames, int nbits = 16)
{
    SwfBits bits;
    bits.put(quint32(nbits), 5);
    for (int v : {xMin, xMax, yMin, yMax})
        bits.put(quint32(v) & ((nbits == 32 ? 0 : (1u << nbits)) - 1u), nbits);
    QByteArray body = bits.bytes();
    char tail[4];
    qToLittleEndian<quint16>(rate88, tail);
    qToLittleEndian<quint16>(frames, tail + 2);
    body.append(tail, 4);
    body.append(QByteArray(40, '\0')); // a few tags' worth of movie
    return body;
}

/// A whole movie: "FWS" plain or "CWS" with the body zlib-compressed.
inline QByteArray swfMovie(bool compressed, const QByteArray &body, quint8 version = 8, quint32 statedLength = 0)
{
    QByteArray head(compressed ? "CWS" : "FWS");
    head.append(char(version));
    char len[4];
    qToLittleEndian<quint32>(statedLength ? statedLength : quint32(8 + body.size()), len);
    head.append(len, 4);
    if (!compressed)
        return head + body;
    return head + qCompress(body).mid(4); // qCompress puts a 4-byte length before the zlib stream
}

} // namespace quorelle::test
