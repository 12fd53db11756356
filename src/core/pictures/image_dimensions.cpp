#include "core/pictures/image_dimensions.h"

#include "core/files/path_resolver.h"
#include "core/pictures/picture_files.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>
#include <cstring>

namespace quorelle::core::pictures {

namespace {

/// Reads a device forward in small windows and jumps over skipped ranges with a seek, so a
/// header scan touches only the header bytes however large the file is.
class HeaderCursor
{
public:
    explicit HeaderCursor(QIODevice &device) : m_device(device) {}

    bool atEnd() { return !fill(1); }
    int byte()
    {
        if (!fill(1))
            return -1;
        return uchar(m_window.at(m_offset++));
    }
    bool bytes(char *out, int count)
    {
        if (!fill(count))
            return false;
        std::memcpy(out, m_window.constData() + m_offset, size_t(count));
        m_offset += count;
        return true;
    }
    bool skip(qint64 count)
    {
        const qint64 inWindow = m_window.size() - m_offset;
        if (count <= inWindow) {
            m_offset += qsizetype(count);
            return true;
        }
        const qint64 target = m_windowStart + m_window.size() + (count - inWindow);
        if (target > m_device.size() || !m_device.seek(target))
            return false;
        m_windowStart = target;
        m_window.clear();
        m_offset = 0;
        return true;
    }

private:
    bool fill(int count)
    {
        if (m_window.size() - m_offset >= count)
            return true;
        const qint64 position = m_windowStart + m_offset;
        if (!m_device.seek(position))
            return false;
        m_window = m_device.read(qMax<qint64>(count, 4096));
        m_windowStart = position;
        m_offset = 0;
        return m_window.size() >= count;
    }

    QIODevice &m_device;
    QByteArray m_window;
    qint64 m_windowStart = 0;
    qsizetype m_offset = 0;
};

int bigEndian16(const char *d)
{
    return qFromBigEndian<quint16>(d);
}

QSize jpegHeaderSize(QIODevice &device)
{
    HeaderCursor in(device);
    if (in.byte() != 0xFF || in.byte() != 0xD8)
        return QSize();
    int b = in.byte();
    while (b == 0xFF) {
        const int marker = in.byte();
        if (marker < 0)
            break;
        if (marker == 0xFF)
            continue; // a fill byte
        if (marker == 0xC0 || marker == 0xC1) {
            char d[4];
            if (!in.skip(3) || !in.bytes(d, 4))
                return QSize();
            return QSize(bigEndian16(d + 2), bigEndian16(d));
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            b = in.byte();
            continue;
        }
        char length[2];
        if (!in.bytes(length, 2) || bigEndian16(length) < 2 || !in.skip(bigEndian16(length) - 2))
            return QSize();
        b = in.byte();
    }
    return QSize();
}

bool implausibleJpegSize(const QSize &size)
{
    return size.width() > 5000 || size.height() > 5000 || std::abs(size.width() - size.height()) > 4000;
}

// The size of the picture a reader decodes; the reader's allocation limit refuses a picture
// whose header claims more memory than any real picture here needs.
QSize decodedSize(QIODevice &device, const QByteArray &format)
{
    device.seek(0);
    QImageReader reader(&device, format);
    reader.setDecideFormatFromContent(format.isEmpty());
    reader.setAutoDetectImageFormat(format.isEmpty()); // the extension alone decides
    QImage image;
    if (!reader.read(&image))
        return QSize(0, 0);
    return image.size();
}

QSize headerSizeByReader(QIODevice &device, const QByteArray &format)
{
    device.seek(0);
    QImageReader reader(&device, format);
    reader.setDecideFormatFromContent(format.isEmpty());
    reader.setAutoDetectImageFormat(format.isEmpty()); // the extension alone decides
    const QSize size = reader.size();
    return size.isValid() ? size : QSize(0, 0);
}

QSize validOrZero(qint64 width, qint64 height)
{
    if (width < 0 || height < 0 || width > INT_MAX || height > INT_MAX)
        return QSize(0, 0);
    return QSize(int(width), int(height));
}

/// The file's first bytes into a buffer of fixed size; how many there were. The sizes are
/// read from the buffer, whose bounds the compiler sees: read from a QByteArray, an optimised
/// build with the sanitizers took its shared empty array for the header and warned of reads
/// past it.
template <std::size_t N>
qint64 readHead(QIODevice &device, uchar (&head)[N])
{
    return qMax<qint64>(0, device.read(reinterpret_cast<char *>(head), qint64(N)));
}

QSize pngHeaderSize(QIODevice &device)
{
    uchar head[24] = {};
    if (readHead(device, head) < 24 || std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) != 0)
        return QSize(0, 0);
    return validOrZero(qFromBigEndian<quint32>(head + 16), qFromBigEndian<quint32>(head + 20));
}

QSize gifHeaderSize(QIODevice &device)
{
    uchar head[10] = {};
    if (readHead(device, head) < 10 || std::memcmp(head, "GIF", 3) != 0)
        return QSize(0, 0);
    return QSize(qFromLittleEndian<quint16>(head + 6), qFromLittleEndian<quint16>(head + 8));
}

QSize bmpHeaderSize(QIODevice &device)
{
    uchar head[26] = {};
    const qint64 read = readHead(device, head);
    if (read < 22 || std::memcmp(head, "BM", 2) != 0)
        return QSize(0, 0);
    const quint32 infoSize = qFromLittleEndian<quint32>(head + 14);
    if (infoSize == 12) // the old core header holds 16-bit sizes
        return QSize(qFromLittleEndian<quint16>(head + 18), qFromLittleEndian<quint16>(head + 20));
    if (read < 26)
        return QSize(0, 0);
    const qint64 width = qFromLittleEndian<qint32>(head + 18);
    const qint64 height = qFromLittleEndian<qint32>(head + 22);
    // A negative height marks a top-down bitmap.
    return validOrZero(width, std::llabs(height));
}

QSize dimensionsOf(QIODevice &device, const QString &ext)
{
    if (ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg")) {
        const QSize header = jpegHeaderSize(device);
        if (!header.isValid())
            return headerSizeByReader(device, "jpeg"); // a progressive or damaged header
        if (implausibleJpegSize(header))
            return decodedSize(device, "jpeg");
        return header;
    }
    if (ext == QLatin1String(".png"))
        return pngHeaderSize(device);
    if (ext == QLatin1String(".gif"))
        return gifHeaderSize(device);
    if (ext == QLatin1String(".bmp"))
        return bmpHeaderSize(device);
    if (ext == QLatin1String(".tif"))
        return headerSizeByReader(device, QByteArray()); // TIFF, or BMP data under the name
    return QSize(0, 0);
}

} // namespace

QSize GetImageDimensions(const QString &fileName)
{
    QFile file(resolvePath(QString(), fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("No picture size: %s: %s", qUtf8Printable(fileName), qUtf8Printable(file.errorString()));
        return QSize(0, 0);
    }
    return dimensionsOf(file, pictureExtension(fileName));
}

} // namespace quorelle::core::pictures
