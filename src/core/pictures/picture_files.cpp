/*
 * Loads and saves pictures, choosing the codec by the lower-cased extension. Loading resolves the
 * name, decodes the first picture with a Qt reader and shapes it for the result type; PNG and GIF
 * files are also parsed directly for transparency details the decoded image does not carry. Saving
 * converts the pixels, encodes them into memory and only then hands the bytes to SaveFile, so a
 * failed encoding leaves the target untouched. A loader sets its output only after a successful
 * decode.
 */
#include "core/pictures/picture_files.h"

#include "core/files/path_resolver.h"
#include "core/files/regular_file.h"
#include "core/files/save_file.h"
#include "core/pictures/resampling.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <array>
#include <cmath>
#include <optional>

namespace quorelle::core::pictures {

namespace {

QString cannotRead()
{
    return QStringLiteral("Billedfilen kan ikke læses");
}

QString cannotWrite()
{
    return QStringLiteral("Billedfilen kan ikke gemmes");
}

Status readFailure(const QString &path, const QString &why)
{
    return Status::failure(cannotRead(), path + QStringLiteral(": ") + why);
}

// Logs as well as returning the failure, unlike readFailure; writeBytes does its own logging for
// errors that come from SaveFile.
Status writeFailure(const QString &path, const QString &why)
{
    qWarning("Picture not saved: %s: %s", qUtf8Printable(path), qUtf8Printable(why));
    return Status::failure(cannotWrite(), path + QStringLiteral(": ") + why);
}

// An empty result stands for a name that does not lead to a regular file; the loaders test for
// that before decoding.
QString existingFile(const QString &fileName)
{
    const QString path = resolvePath(QString(), fileName);
    return isRegularFile(path) ? path : QString();
}

// Decodes the first picture of a file. With an empty format the content decides.
Status decodeFile(const QString &path, const QByteArray &format, QImage &image)
{
    QFile file;
    if (!openRegularFile(file, path))
        return readFailure(path, QStringLiteral("no regular file"));
    QImageReader reader(&file, format);
    reader.setDecideFormatFromContent(format.isEmpty());
    reader.setAutoDetectImageFormat(format.isEmpty()); // the extension alone decides
    // A stored orientation tag is not applied, so the pixels keep the layout they have in the
    // file. The box loader sets the same, or the two ways of loading a JPEG could differ by a
    // rotation.
    reader.setAutoTransform(false);
    // Decodes into a local image, so the caller's image is unchanged on failure.
    QImage decoded;
    if (!reader.read(&decoded) || decoded.isNull())
        return readFailure(path, reader.errorString());
    image = decoded;
    return Status::success();
}

bool isJpegExtension(const QString &ext)
{
    return ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg");
}

// Decodes a picture of the formats the loaders read alike; ".tif" is read by content, as the
// savers write BMP data under that name.
Status decodeByExtension(const QString &path, const QString &ext, QImage &image)
{
    // The format stays empty for ".tif" alone, which makes decodeFile go by content; other
    // extensions either name a format or fail here. GIF and ICO must be handled by the caller
    // first, as they would end in that failure.
    QByteArray format;
    if (isJpegExtension(ext))
        format = "jpeg";
    else if (ext == QLatin1String(".png"))
        format = "png";
    else if (ext == QLatin1String(".bmp"))
        format = "bmp";
    else if (ext != QLatin1String(".tif"))
        return readFailure(path, QStringLiteral("no picture format for the extension \"%1\"").arg(ext));
    return decodeFile(path, format, image);
}

// A GIF's frame over a background that its transparent pixels let through.
QImage drawnOver(const QImage &picture, const QColor &background)
{
    // The canvas has no alpha channel, so the result is fully opaque.
    QImage canvas(picture.size(), QImage::Format_RGB32);
    canvas.fill(background);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, picture);
    painter.end();
    return canvas;
}

// The IHDR colour type of a PNG and the colour of its tRNS entry for an RGB picture.
struct PngHeaderInfo
{
    // Stays -1 when the file cannot be opened, is not a PNG or has no usable IHDR; the loader then
    // uses neither alpha nor a key colour.
    int colorType = -1;
    std::optional<ColorRef> rgbTransparent;
};

PngHeaderInfo readPngHeaderInfo(const QString &path)
{
    PngHeaderInfo info;
    QFile file;
    if (!openRegularFile(file, path))
        return info;
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    // The array also holds a terminating zero, so the comparison names the length 8 explicitly.
    const QByteArray head = file.read(8);
    if (head != QByteArray(signature, 8))
        return info;
    // Chunks up to the image data: IHDR first, tRNS (if any) before IDAT.
    for (int chunks = 0; chunks < 64; ++chunks) {
        // A chunk is a four-byte big-endian length, a four-byte type, the data and a four-byte
        // CRC.
        const QByteArray chunkHead = file.read(8);
        if (chunkHead.size() < 8)
            break;
        const quint32 length = qFromBigEndian<quint32>(chunkHead.constData());
        const QByteArray type = chunkHead.mid(4, 4);
        // The length comes from the file, so one above 16 MiB ends the walk before memory is taken
        // for it. The chunk limit of the loop bounds the work in the same way.
        if (type == "IDAT" || type == "IEND" || length > (1u << 24))
            break;
        const QByteArray data = file.read(qint64(length));
        if (data.size() < qsizetype(length))
            break;
        // IHDR holds width and height in four bytes each, then the bit depth, so the colour type
        // is byte 9. It must be known before tRNS is read, because the layout of tRNS depends on
        // it.
        if (type == "IHDR" && length >= 13)
            info.colorType = uchar(data.at(9));
        else if (type == "tRNS" && info.colorType == 2 && length >= 6) {
            // 16-bit samples; an 8-bit picture uses the low byte.
            const auto *d = reinterpret_cast<const uchar *>(data.constData());
            info.rgbTransparent = colorRef(d[1], d[3], d[5]);
        }
        file.skip(4); // CRC
    }
    return info;
}

// A picture drawn the way the original draws icons and metafiles: the canvas's default pen
// and brush (one-pixel black outline, white inside) first, the picture over it at (0, 0).
QImage drawnOnWhiteBox(const QImage &picture)
{
    QImage canvas(picture.size(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    // An outline drawn with a one-pixel pen extends one pixel beyond the given width and height;
    // the -1 keeps its right and bottom lines on the canvas.
    painter.drawRect(0, 0, canvas.width() - 1, canvas.height() - 1);
    painter.drawImage(0, 0, picture);
    painter.end();
    return canvas;
}

// The frames of a GIF as far as its transparent colours go.
struct GifFrameColor
{
    // The colour below is filled in from the frame's transparent index even when this flag is
    // false, so a reader that cares must test the flag.
    bool transparentFlag = false;
    ColorRef color = 0;
};

// Walks the blocks of a GIF in memory. Stops at the first frame without a graphic control
// extension, at the trailer, or where the data ends or breaks.
std::vector<GifFrameColor> scanGifFrames(const QByteArray &bytes)
{
    std::vector<GifFrameColor> frames;
    const auto *d = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    // The fixed start is 13 bytes: six of signature and version and seven of screen descriptor,
    // whose flags are byte 10.
    if (n < 13 || !bytes.startsWith("GIF"))
        return frames;
    qsizetype pos = 13;
    const uchar screenFlags = d[10];
    qsizetype globalTable = -1, globalEntries = 0;
    // The top bit says that a global colour table follows, and the low three bits give its size as
    // 2^(bits + 1) entries of three bytes. Low bits of 7 mean 256 entries, or 768 bytes.
    if (screenFlags & 0x80) {
        globalEntries = qsizetype(1) << ((screenFlags & 7) + 1);
        globalTable = pos;
        pos += 3 * globalEntries;
    }
    // Sub-blocks are a length byte followed by that many bytes, ended by a length of 0. A false
    // result means the data ran out first. The position may then lie past the end, so reads
    // elsewhere are preceded by a comparison with n.
    auto skipSubBlocks = [&]() {
        while (pos < n) {
            const uchar size = d[pos++];
            if (size == 0)
                return true;
            pos += size;
        }
        return false;
    };
    bool haveControl = false;
    bool controlFlag = false;
    int controlIndex = 0;
    while (pos < n) {
        const uchar block = d[pos++];
        if (block == 0x3B)
            break;
        if (block == 0x21) {
            if (pos >= n)
                break;
            const uchar label = d[pos++];
            // The control block has its size at pos, flags at pos + 1, a two-byte delay and the
            // transparent index at pos + 4. The position is not advanced here, so skipSubBlocks
            // still starts on the size byte.
            if (label == 0xF9 && pos + 5 <= n && d[pos] >= 4)
                {
                haveControl = true;
                controlFlag = d[pos + 1] & 1;
                controlIndex = d[pos + 4];
            }
            if (!skipSubBlocks())
                break;
            continue;
        }
        // An image descriptor has nine bytes after its marker: four two-byte position and size
        // fields, then the flags at offset 8.
        if (block != 0x2C || pos + 9 > n || !haveControl)
            break;
        const uchar imageFlags = d[pos + 8];
        pos += 9;
        qsizetype table = globalTable, entries = globalEntries;
        // A frame's own colour table replaces the global one for that frame and must be stepped
        // over to reach the image data.
        if (imageFlags & 0x80) {
            entries = qsizetype(1) << ((imageFlags & 7) + 1);
            table = pos;
            pos += 3 * entries;
        }
        const int index = controlIndex;
        // Ends the walk when there is no table, the index lies outside it, or its entry lies
        // beyond the data; the frames found so far are still returned.
        if (table < 0 || index >= entries || table + 3 * index + 3 > n)
            break;
        const uchar *c = d + table + 3 * index;
        frames.push_back({ controlFlag, colorRef(c[0], c[1], c[2]) });
        // A control block applies to the one image after it, so the next frame needs its own.
        haveControl = false;
        pos += 1; // LZW minimum code size
        if (!skipSubBlocks())
            break;
    }
    return frames;
}

Status encodeImage(const QImage &image, const char *format, QByteArray &bytes, const QString &path)
{
    // The encoder writes to memory, and the path serves only for the error message.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        return writeFailure(path, writer.errorString());
    return Status::success();
}

Status writeBytes(const QString &path, const QByteArray &bytes)
{
    const Status status = SaveFile::writeFile(path, bytes);
    if (!status)
        qWarning("Picture not saved: %s: %s", qUtf8Printable(path), qUtf8Printable(status.details()));
    return status;
}

quint32 crc32(const QByteArray &bytes)
{
    // The 256-entry table is built on the first call and reused. Each entry is the effect of one
    // byte taken lowest bit first, so the loop below needs a single lookup per byte.
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starting from all ones and inverting at the end is part of the CRC that PNG prescribes;
    // without both steps readers would reject the chunk.
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : bytes)
        crc = table[(crc ^ uchar(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Qt's PNG writer has no way to store one transparent colour for an RGB picture; the tRNS
// chunk goes in right before the first IDAT, where the PNG standard wants it.
QByteArray withTransparentColor(const QByteArray &png, ColorRef color)
{
    // Finds the type field of the first image chunk. After the 8-byte signature and a 4-byte
    // length, no chunk type can start before offset 12; the test also covers -1 for not found, and
    // the data is then returned as it came.
    const qsizetype idat = png.indexOf("IDAT");
    if (idat < 12)
        return png;
    QByteArray chunk;
    QByteArray body("tRNS");
    // Each sample takes two bytes with the high one zero, the same layout from which
    // readPngHeaderInfo takes bytes 1, 3 and 5. Red 255, green 128, blue 0 is stored as 0, 255, 0,
    // 128, 0, 0.
    const uchar values[6] = { 0, uchar(colorRefRed(color)), 0, uchar(colorRefGreen(color)), 0, uchar(colorRefBlue(color)) };
    body.append(reinterpret_cast<const char *>(values), 6);
    uchar length[4];
    qToBigEndian<quint32>(6, length);
    chunk.append(reinterpret_cast<const char *>(length), 4);
    chunk.append(body);
    uchar crc[4];
    // The CRC covers the type and the data but not the length, which is why those two are
    // assembled in their own array.
    qToBigEndian<quint32>(crc32(body), crc);
    chunk.append(reinterpret_cast<const char *>(crc), 4);
    QByteArray result = png;
    // The four bytes before the type are the length of IDAT, so the new chunk of 4 + 4 + 6 + 4 =
    // 18 bytes goes in ahead of them.
    result.insert(idat - 4, chunk);
    return result;
}

Status writePng(const PngPicture &png, const QString &path)
{
    QImage image = png.toImage();
    // Drops any alpha channel, because the six-byte tRNS entry added below is valid only for
    // truecolour data without alpha.
    if (png.colorType() == PngColorType::RGB)
        image = image.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    if (const Status status = encodeImage(image, "png", bytes, path); !status)
        return status;
    if (png.colorType() == PngColorType::RGB && png.transparentColor())
        bytes = withTransparentColor(bytes, *png.transparentColor());
    return writeBytes(path, bytes);
}

QImage to24Bit(const QImage &image)
{
    return PngPicture::fromBitmap(image).toImage();
}

// The writers that both savers share, chosen by the extension.
Status writeBitmapByExtension(const Bitmap &bitmap, const QString &fileName)
{
    const QString ext = pictureExtension(fileName);
    QString path = resolvePath(QString(), fileName);
    QByteArray bytes;
    if (ext == QLatin1String(".ico")) {
        const QImage rgb = to24Bit(bitmap.image);
        // Without a transparent colour of its own, the bitmap's bottom left pixel supplies the
        // key.
        const ColorRef key = bitmap.transparent
            ? bitmap.transparentColor
            : PngPicture::fromBitmap(rgb.copy(0, rgb.height() - 1, 1, 1)).pixel(0, 0);
        QImage icon = rgb.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < icon.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(icon.scanLine(y));
            for (int x = 0; x < icon.width(); ++x) {
                // Pixels of the key colour become fully transparent wherever they lie, not only
                // those connected to the corner. The key is masked to its 24 colour bits to match
                // what colorRef builds from a pixel.
                if (colorRef(qRed(row[x]), qGreen(row[x]), qBlue(row[x])) == (key & 0xFFFFFF))
                    row[x] = 0;
            }
        }
        if (const Status status = encodeImage(icon, "ico", bytes, path); !status)
            return status;
    } else if (ext == QLatin1String(".bmp") || ext == QLatin1String(".tif")) {
        // BMP data under the ".tif" name too, as the program has always written it; the
        // loaders read ".tif" by content.
        if (const Status status = encodeImage(to24Bit(bitmap.image), "bmp", bytes, path); !status)
            return status;
    } else if (isJpegExtension(ext)) {
        // Removes the second last character, so "a.jpeg" is written as "a.jpg". A caller that
        // looks for the saved file must use the shorter name.
        if (ext == QLatin1String(".jpeg")) {
            QString shorter = fileName;
            shorter.remove(shorter.size() - 2, 1);
            path = resolvePath(QString(), shorter);
        }
        if (const Status status = encodeImage(to24Bit(bitmap.image), "jpeg", bytes, path); !status)
            return status;
    } else if (ext == QLatin1String(".wmf")) {
        return writeFailure(path, QStringLiteral("metafiles cannot be written on this system"));
    } else {
        return writeFailure(path, QStringLiteral("no picture format for the extension \"%1\"").arg(ext));
    }
    return writeBytes(path, bytes);
}

QImage reducedForJpeg(const QImage &image)
{
    const QSize size = jpegSaveSize(image.width(), image.height());
    if (size == image.size())
        return image;
    QImage reduced(size, QImage::Format_BGR888);
    ResampleBitmap(image, reduced);
    return reduced;
}

} // namespace

QString pictureExtension(const QString &fileName)
{
    // The dot is part of the result: "Photo.JPG" gives ".jpg", and a name without a dot gives an
    // empty string, which matches no format.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot).toLower();
}

QSize jpegSaveSize(int width, int height)
{
    // The product is taken in 64 bits because it could overflow an int. A picture is reduced only
    // if it has more than 2000000 pixels and is higher than 2000: 4000 × 2000 and 100 × 9000 both
    // stay as they are.
    if (qint64(width) * height <= 2000000 || height <= 2000 || width <= 0)
        return QSize(width, height);
    const double ratio = double(height) / double(width);
    // Height becomes 2000 and width follows the ratio: 4000 × 3000 has ratio 0.75, and 2000 / 0.75
    // rounds to 2667. A very narrow picture keeps at least one column.
    return QSize(qMax(1, int(std::nearbyint(2000.0 / ratio))), 2000);
}

Status LoadPictureAsPng(const QString &fileName, PngPicture &png)
{
    const QString ext = pictureExtension(fileName);
    const QString path = existingFile(fileName);
    if (path.isEmpty())
        return readFailure(fileName, QStringLiteral("the file does not exist"));

    QImage image;
    if (ext == QLatin1String(".gif")) {
        if (const Status status = decodeFile(path, "gif", image); !status)
            return status;
        // Transparent pixels turn black here, whereas LoadPictureAsBitmap gives them the key
        // colour and records it.
        png = PngPicture::fromBitmap(drawnOver(image, Qt::black));
        return Status::success();
    }
    if (ext == QLatin1String(".wmf"))
        return readFailure(path, QStringLiteral("metafiles have no reader on this system"));
    if (ext == QLatin1String(".ico")) {
        if (const Status status = decodeFile(path, "ico", image); !status)
            return status;
        png = PngPicture::fromBitmap(drawnOnWhiteBox(image));
        return Status::success();
    }
    if (ext == QLatin1String(".png")) {
        if (const Status status = decodeFile(path, "png", image); !status)
            return status;
        // The decoded image does not tell which PNG colour type it came from, so the header is
        // read in a second pass over the file.
        const PngHeaderInfo info = readPngHeaderInfo(path);
        // Type 6 is truecolour with alpha and keeps its alpha channel. Type 2 is plain truecolour
        // and may carry one transparent colour; the remaining types go through fromBitmap without
        // a key.
        if (info.colorType == 6) {
            png = PngPicture::fromImageWithAlpha(image);
        } else {
            PngPicture rgb = PngPicture::fromBitmap(image);
            if (info.colorType == 2)
                rgb.setTransparentColor(info.rgbTransparent);
            png = std::move(rgb);
        }
        return Status::success();
    }
    if (const Status status = decodeByExtension(path, ext, image); !status)
        return status;
    png = PngPicture::fromBitmap(image);
    return Status::success();
}

Status LoadPictureAsPngForBox(const QString &fileName, int boxWidth, int boxHeight, PngPicture &png)
{
    const QString ext = pictureExtension(fileName);
    // The path stays empty for other formats or an empty box, which sends them straight to the
    // full load at the end.
    const QString path = isJpegExtension(ext) && boxWidth > 0 && boxHeight > 0 ? existingFile(fileName) : QString();
    if (!path.isEmpty()) {
        QImageReader reader(path, "jpeg");
        reader.setDecideFormatFromContent(false);
        reader.setAutoDetectImageFormat(false);
        reader.setAutoTransform(false);
        const QSize full = reader.size();
        int factor = 1;
        // Tries the strongest reduction first and takes the first that still covers the box both
        // ways, rounding sizes up. For 4000 × 3000 and a box of 600 × 400, 8 gives 500 × 375 and
        // is too small, while 4 gives 1000 × 750 and is taken.
        for (const int k : {8, 4, 2}) {
            if ((full.width() + k - 1) / k >= boxWidth && (full.height() + k - 1) / k >= boxHeight) {
                factor = k;
                break;
            }
        }
        // A factor of 1, an unreadable size or a failed reduced decode falls through to the full
        // load, which then supplies the picture or the error.
        if (full.isValid() && factor > 1) {
            reader.setScaledSize(QSize((full.width() + factor - 1) / factor, (full.height() + factor - 1) / factor));
            QImage image;
            if (reader.read(&image) && !image.isNull()) {
                png = PngPicture::fromBitmap(image);
                return Status::success();
            }
        }
    }
    return LoadPictureAsPng(fileName, png);
}

Status LoadPictureAsBitmap(const QString &fileName, Bitmap &bitmap)
{
    const QString ext = pictureExtension(fileName);
    const QString path = existingFile(fileName);
    if (path.isEmpty())
        return readFailure(fileName, QStringLiteral("the file does not exist"));

    QImage image;
    if (ext == QLatin1String(".gif")) {
        QFile file;
        if (!openRegularFile(file, path))
            return readFailure(path, file.errorString());
        // The scan needs the raw blocks, while decodeFile opens the path again for the pixels.
        const QByteArray bytes = file.readAll();
        if (const Status status = decodeFile(path, "gif", image); !status)
            return status;
        const std::vector<GifFrameColor> frames = scanGifFrames(bytes);
        Bitmap result;
        QColor background = Qt::black;
        // The first scanned frame belongs to the picture that decodeFile returns, since the scan
        // stops at once if the first image has no control block.
        if (!frames.empty() && frames.front().transparentFlag) {
            // Transparent pixels take the key colour, so that drawing with it keys them out.
            const ColorRef key = frames.front().color;
            background = QColor(colorRefRed(key), colorRefGreen(key), colorRefBlue(key));
            result.transparent = true;
            result.transparentColor = key;
        }
        result.image = drawnOver(image, background).convertToFormat(QImage::Format_BGR888);
        bitmap = result;
        return Status::success();
    }
    if (ext == QLatin1String(".wmf"))
        return readFailure(path, QStringLiteral("metafiles have no reader on this system"));
    if (ext == QLatin1String(".ico")) {
        if (const Status status = decodeFile(path, "ico", image); !status)
            return status;
        bitmap = Bitmap{ drawnOnWhiteBox(image).convertToFormat(QImage::Format_BGR888) };
        return Status::success();
    }
    if (const Status status = decodeByExtension(path, ext, image); !status)
        return status;
    // Unlike the GIF and icon branches, this one keeps an alpha channel, as ARGB32; pictures
    // without one take the route through PngPicture.
    bitmap = Bitmap{ image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32)
                                             : PngPicture::fromBitmap(image).toImage() };
    return Status::success();
}

Status SavePngByExtension(const PngPicture &png, const QString &fileName)
{
    // An empty picture counts as success and writes no file; SaveBitmapByExtension does the same.
    if (png.isEmpty())
        return Status::success();
    const QString ext = pictureExtension(fileName);
    if (ext == QLatin1String(".png"))
        return writePng(png, resolvePath(QString(), fileName));
    // A picture of another colour type than RGB goes through fromBitmap first, as the shared
    // writers work from a plain bitmap.
    Bitmap bitmap{ png.colorType() == PngColorType::RGB ? png.toImage() : PngPicture::fromBitmap(png.toImage()).toImage() };
    if (isJpegExtension(ext))
        bitmap.image = reducedForJpeg(bitmap.image);
    return writeBitmapByExtension(bitmap, fileName);
}

Status SaveBitmapByExtension(Bitmap &bitmap, const QString &fileName)
{
    if (bitmap.image.isNull() || bitmap.image.width() == 0 || bitmap.image.height() == 0)
        return Status::success();
    const QString ext = pictureExtension(fileName);
    if (ext == QLatin1String(".png"))
        return writePng(PngPicture::fromBitmap(bitmap.image), resolvePath(QString(), fileName));
    // The reduced image replaces the one in the caller's bitmap, so after saving a large picture
    // as JPEG the caller holds the smaller version, even if the write then fails.
    if (isJpegExtension(ext))
        bitmap.image = reducedForJpeg(bitmap.image);
    return writeBitmapByExtension(bitmap, fileName);
}

Status SaveImageAsPng(const QImage &image, const QString &fileName)
{
    // The name is used as given: it is not resolved, and its extension has no influence on the
    // format.
    QByteArray bytes;
    if (const Status encoded = encodeImage(image, "PNG", bytes, fileName); !encoded)
        return encoded;
    return writeBytes(fileName, bytes);
}

ColorRef GetGifTransparentColor(const QString &fileName)
{
    QFile file;
    if (!openRegularFile(file, resolvePath(QString(), fileName)))
        return 0;
    const std::vector<GifFrameColor> frames = scanGifFrames(file.readAll());
    // Takes the last frame the scan reached, while LoadPictureAsBitmap uses the first. The
    // transparency flag is not consulted, and 0, which is also black, is returned when there is no
    // frame.
    return frames.empty() ? 0 : frames.back().color;
}

} // namespace quorelle::core::pictures
