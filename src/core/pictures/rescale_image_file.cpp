#include "core/pictures/rescale_image_file.h"

#include "core/files/path_resolver.h"
#include "core/files/save_file.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/quick_png_writer.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>

namespace quorelle::core::pictures {

namespace {

std::atomic<bool> useBitmapResize{ false };

// The PNG writer's quality maps to zlib's level as (100 - quality) * 9 / 91: 80 is level 1.
constexpr int kFastPngQuality = 80;

bool rescaleImageFileFail(const QString &source, const QString &why)
{
    qWarning("Picture not rescaled: %s: %s", qUtf8Printable(source), qUtf8Printable(why));
    setUseBitmapResize(true);
    return false;
}

// Qt has no GIF writer; the ffmpeg program, which the suite needs for video anyway, has one.
bool encodeGif(const QImage &image, QByteArray &bytes, QString &why)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        why = QStringLiteral("no GIF writer (ffmpeg not found)");
        return false;
    }
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.png"));
    const QString out = dir.filePath(QStringLiteral("out.gif"));
    if (!dir.isValid() || !image.save(in, "PNG")) {
        why = QStringLiteral("cannot write a temporary picture");
        return false;
    }
    QProcess process;
    process.start(ffmpeg, { QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                            QStringLiteral("-i"), in, QStringLiteral("-frames:v"), QStringLiteral("1"), out });
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        why = QStringLiteral("GIF encoding failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return false;
    }
    bytes = file.readAll();
    return true;
}

} // namespace

bool UseBitmapResize()
{
    return useBitmapResize.load();
}

void setUseBitmapResize(bool value)
{
    useBitmapResize.store(value);
}

namespace {

/// Scales a decoded picture to width × height and writes it to `target` as its extension
/// says; the one writer of RescaleImageFile and RescaleImage. `source` names the picture
/// in warnings.
bool writeRescaledPicture(QImage image, const QString &source, const QString &target, int width, int height,
                          QImage *written)
{
    const QString ext = pictureExtension(target);
    const char *format = "bmp";
    if (ext == QLatin1String(".png"))
        format = "png";
    else if (ext == QLatin1String(".gif"))
        format = "gif";
    else if (ext == QLatin1String(".jpg"))
        format = "jpeg";
    if (image.size() != QSize(width, height))
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.isNull())
        return rescaleImageFileFail(source, QStringLiteral("scaling failed"));

    QByteArray bytes;
    if (qstrcmp(format, "gif") == 0) {
        QString why;
        if (!encodeGif(image, bytes, why))
            return rescaleImageFileFail(source, why);
    } else if (qstrcmp(format, "png") != 0 || !EncodePngQuickly(image, bytes)) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        // zlib's fastest level: a photo's PNG comes out some 15 % larger, written in a
        // fraction of the time the default level takes.
        if (qstrcmp(format, "png") == 0)
            writer.setQuality(kFastPngQuality);
        if (!writer.write(image))
            return rescaleImageFileFail(source, writer.errorString());
    }
    const Status saved = SaveFile::writeFile(resolvePath(QString(), target), bytes);
    if (!saved)
        return rescaleImageFileFail(target, saved.details());
    if (written)
        *written = std::move(image);
    return true;
}

} // namespace

bool RescaleImageFile(const QString &source, const QString &target, int width, int height, QImage *written)
{
    if (width < 1 || height < 1)
        return rescaleImageFileFail(source, QStringLiteral("no size to scale to"));

    // The whole source is read before anything is written, so source and target may be one file.
    QImageReader reader(resolvePath(QString(), source));
    reader.setAutoTransform(false);
    // A photo scaled down is decoded at the reduced size: the JPEG decoder itself works at
    // 1/2, 1/4 or 1/8 of the size (never below the one asked for) and the rest is scaled
    // smoothly, so a camera picture skips most of its full decode. Other formats are read
    // whole and scaled as before.
    const QSize full = reader.size();
    if (full.isValid() && full.width() > width && full.height() > height)
        reader.setScaledSize(QSize(width, height));
    QImage image;
    if (!reader.read(&image))
        return rescaleImageFileFail(source, reader.errorString());
    return writeRescaledPicture(std::move(image), source, target, width, height, written);
}

bool RescaleImage(const QImage &decoded, const QString &target, int width, int height, QImage *written)
{
    if (width < 1 || height < 1 || decoded.isNull())
        return rescaleImageFileFail(target, QStringLiteral("no picture or no size to scale to"));
    return writeRescaledPicture(decoded, target, target, width, height, written);
}

} // namespace quorelle::core::pictures
