/*
 * Reads the stage size, frame rate and frame count from the start of a Flash movie without loading
 * the rest. ReadSwfHeader takes the eight plain bytes first, then gets a short body, either
 * directly or through inflateHeaderBody, and lets BitReader unpack the stage rectangle from it.
 * The frame fields follow at the next whole byte. Each step checks that its bytes are there, so a
 * movie that is cut short ends in a failure Status. The device is left somewhere after the header,
 * so a caller that wants to read the movie itself must seek back.
 */
#include "core/moviehost/swf_header.h"

#include <QFile>
#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

namespace quorelle::core {

namespace {

// The stage rectangle takes at most 5 + 4 x 31 bits (17 bytes); frame rate and count 4 more.
constexpr int kHeaderBodyBytes = 21;

// Every failure shows the same message; only the details tell which check stopped the reading.
Status fail(const QString &details)
{
    return Status::failure(QStringLiteral("Filmen kan ikke læses"), details);
}

// Inflates only as many bytes as the header body needs, so a movie that claims a huge
// length or is cut short costs nothing beyond its first block.
Status inflateHeaderBody(QIODevice *device, QByteArray &body)
{
    // The zeroed structure also selects zlib's default allocation functions, which inflateInit
    // expects to be settled beforehand.
    z_stream zs {};
    if (inflateInit(&zs) != Z_OK)
        return fail(QStringLiteral("zlib could not start"));
    // The fixed output size is what bounds the work: inflate stops when these bytes are full,
    // whatever the stream still holds.
    body.resize(kHeaderBodyBytes);
    zs.next_out = reinterpret_cast<Bytef *>(body.data());
    zs.avail_out = uInt(body.size());
    int rc = Z_OK;
    while (zs.avail_out > 0 && rc == Z_OK) {
        // This buffer lives for one round only. Nothing is lost by that, as inflate leaves input
        // unused only when the output is full or the stream has ended, and both end the loop.
        QByteArray in = device->read(256);
        if (in.isEmpty())
            break;
        zs.next_in = reinterpret_cast<Bytef *>(in.data());
        zs.avail_in = uInt(in.size());
        rc = inflate(&zs, Z_NO_FLUSH);
    }
    // With 6 of the 21 bytes still free, 15 were produced. A short result is no error here; the
    // caller's own checks find out whether it is enough.
    const qsizetype produced = body.size() - qsizetype(zs.avail_out);
    // Released before the result is judged, so the failure path frees zlib's memory too.
    inflateEnd(&zs);
    if (rc != Z_OK && rc != Z_STREAM_END)
        return fail(QStringLiteral("damaged compressed data"));
    body.truncate(produced);
    return Status::success();
}

// Reads bit fields from the highest bit of each byte downwards, across byte borders. From the byte
// 0x78 (01111000) the first five bits give 15. It keeps a reference, so the byte array must
// outlive the reader.
class BitReader
{
public:
    explicit BitReader(const QByteArray &data) : m_data(data) {}
    bool read(int bits, quint32 &value)
    {
        value = 0;
        for (int i = 0; i < bits; ++i) {
            const qsizetype byte = m_pos / 8;
            // Running out of data leaves a partial value and the position at the end; callers have
            // to drop the value on false.
            if (byte >= m_data.size())
                return false;
            const int bit = (quint8(m_data.at(byte)) >> (7 - m_pos % 8)) & 1;
            value = (value << 1) | quint32(bit);
            ++m_pos;
        }
        return true;
    }
    bool readSigned(int bits, int &value)
    {
        quint32 raw;
        if (!read(bits, raw))
            return false;
        // A field whose top bit is set is negative: five bits 11101 are 29, and filling the higher
        // bits with ones makes them -3. The bounds on bits keep both shifts defined, as shifting a
        // 32-bit value by 32 is not.
        if (bits > 0 && bits < 32 && (raw & (1u << (bits - 1))))
            raw |= ~0u << bits; // sign extension
        value = int(qint32(raw));
        return true;
    }
    // Rounds a started byte up: after 5 + 4 x 15 = 65 bits the next whole byte is number 9.
    qsizetype bytePos() const { return (m_pos + 7) / 8; }

private:
    const QByteArray &m_data;
    qsizetype m_pos = 0;
};

} // namespace

Status ReadSwfHeader(QIODevice *device, SwfHeader &header)
{
    // Old values are wiped first, but a later failure can leave the header partly filled, so its
    // fields count only as far as the Status allows.
    header = SwfHeader();
    if (!device)
        return fail(QStringLiteral("no device"));
    // These eight bytes are stored uncompressed in each kind of movie; compression starts after
    // them.
    const QByteArray head = device->read(8);
    if (head.size() < 8)
        return fail(QStringLiteral("shorter than a movie header"));
    const char kind = head.at(0);
    if ((kind != 'F' && kind != 'C' && kind != 'Z') || head.at(1) != 'W' || head.at(2) != 'S')
        return fail(QStringLiteral("not a Flash movie"));
    header.kind = kind;
    header.version = quint8(head.at(3));
    header.fileLength = qFromLittleEndian<quint32>(head.constData() + 4);
    if (kind == 'Z')
        return fail(QStringLiteral("LZMA-compressed movies are not read"));

    QByteArray body;
    if (kind == 'C') {
        const Status inflated = inflateHeaderBody(device, body);
        if (!inflated)
            return inflated;
    } else {
        // May return fewer bytes than asked for; the checks on the bits and on the frame fields
        // below catch that.
        body = device->read(kHeaderBodyBytes);
    }

    BitReader bits(body);
    quint32 nbits = 0;
    int coords[4];
    // Five bits hold at most 31, which keeps every coordinate within what readSigned can extend.
    if (!bits.read(5, nbits))
        return fail(QStringLiteral("cut off in the stage size"));
    for (int &c : coords) {
        if (!bits.readSigned(int(nbits), c))
            return fail(QStringLiteral("cut off in the stage size"));
    }
    const qsizetype pos = bits.bytePos();
    // Two bytes of frame rate and two of frame count must follow; without this check the pointer
    // below would read past the body.
    if (body.size() < pos + 4)
        return fail(QStringLiteral("cut off before the frame rate"));
    const uchar *p = reinterpret_cast<const uchar *>(body.constData()) + pos;
    // The file stores both x values before the y values, not corner by corner.
    header.xMinTwips = coords[0];
    header.xMaxTwips = coords[1];
    header.yMinTwips = coords[2];
    header.yMaxTwips = coords[3];
    // The fraction comes first and the whole part second: the bytes 0x80 0x0C give 12 + 128 / 256
    // = 12.5 frames per second.
    header.frameRate = p[1] + p[0] / 256.0;
    header.frameCount = qFromLittleEndian<quint16>(p + 2);
    return Status::success();
}

Status ReadSwfHeaderFromFile(const QString &fileName, SwfHeader &header)
{
    QFile f(fileName);
    // The file's own error text goes into the details, so a missing file can be told from a
    // damaged movie.
    if (!f.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("Filmen kan ikke læses"), f.errorString());
    return ReadSwfHeader(&f, header);
}

} // namespace quorelle::core
