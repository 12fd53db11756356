/*
 * Turns a picture or video file into a bitmap fitted to a box. The resolved path is checked first,
 * then the extension picks one of two routes: a frame piped from the ffmpeg program, or a
 * QImageReader that shrinks while decoding. Either route reports failure as a null image plus a
 * reason, so a single test afterwards serves both. The caller's bitmap is assigned last, after
 * everything that can fail.
 */
#include "core/pictures/shell_thumbnail.h"

#include "core/files/path_resolver.h"
#include "core/files/picture_file_names.h"
#include "core/pictures/picture_files.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>

namespace quorelle::core::pictures {

namespace {

Status failure(const QString &path, const QString &why)
{
    return Status::failure(QStringLiteral("Der kan ikke laves et miniaturebillede af filen"), path + QStringLiteral(": ") + why);
}

// The filter shrinks one side of the box to keep the aspect: 1920 × 1080 asked into 100 × 100
// gives 100 × 56. A null image means failure, with the reason in `why`.
QImage videoFrame(const QString &path, int width, int height, QString &why)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        why = QStringLiteral("ffmpeg not found");
        return QImage();
    }
    // "file:" keeps a name that begins with "-" or holds ":" from being read as an option or
    // another protocol.
    const QString scale = QStringLiteral("scale=w=%1:h=%2:force_original_aspect_ratio=decrease").arg(width).arg(height);
    QProcess process;
    process.start(ffmpeg, { QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                            QStringLiteral("-i"), QStringLiteral("file:") + path, QStringLiteral("-frames:v"),
                            QStringLiteral("1"), QStringLiteral("-vf"), scale, QStringLiteral("-f"),
                            QStringLiteral("image2pipe"), QStringLiteral("-vcodec"), QStringLiteral("png"),
                            QStringLiteral("-") });
    // A program that could not be started also ends up here, as does one still running after 30
    // seconds. The second wait lets the killed process end before QProcess is destroyed.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(1000);
        why = QStringLiteral("no frame: ") + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return QImage();
    }
    QImage frame;
    // Exit code 0 does not prove that a frame came out, so the decoded image is tested as well.
    frame.loadFromData(process.readAllStandardOutput(), "PNG");
    if (frame.isNull())
        why = QStringLiteral("no frame");
    return frame;
}

/// A JPEG's bytes, read whole when the file is one of modest size. The decoder reads the
/// picture from memory in one piece, where from the file it gets a few kilobytes at a time and
/// then has to take its slow, careful road at most places: a tenth of a camera picture's time.
bool wholeJpegInMemory(const QString &path, QByteArray &bytes)
{
    static constexpr qint64 kLargestJpegReadWhole = 64 * 1024 * 1024;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg"))
        return false;
    QFile file(path);
    // The size is tested before readAll, so a huge file never fills memory; the caller then reads
    // it through its file name instead.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestJpegReadWhole)
        return false;
    bytes = file.readAll();
    return !bytes.isEmpty();
}

} // namespace

Status ExtractShellThumbnail(Bitmap &bitmap, const QString &fileName, int width, int height)
{
    const QString path = resolvePath(QString(), fileName);
    if (!QFileInfo(path).isFile())
        return failure(fileName, QStringLiteral("the file does not exist"));
    if (width < 1 || height < 1)
        return failure(path, QStringLiteral("no size"));

    QImage thumbnail;
    QString why;
    if (objectVideoExtensions().contains(pictureExtension(path))) {
        thumbnail = videoFrame(path, width, height, why);
    } else {
        QByteArray bytes;
        // The buffer refers to `bytes`, so it is opened only once they are filled. Both are
        // declared before the reader and therefore outlive it.
        QBuffer buffer(&bytes);
        QImageReader reader;
        if (wholeJpegInMemory(path, bytes) && buffer.open(QIODevice::ReadOnly))
            reader.setDevice(&buffer);
        else
            reader.setFileName(path);
        reader.setAutoTransform(true);
        const QSize full = reader.size();
        // 4000 × 3000 becomes 100 × 75 in a 100 × 100 box. A 5000 × 10 strip would become 100 × 0,
        // which expandedTo raises to 100 × 1. A picture already inside the box is not enlarged.
        if (full.isValid() && (full.width() > width || full.height() > height))
            reader.setScaledSize(full.scaled(width, height, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        if (!reader.read(&thumbnail))
            why = reader.errorString();
    }
    if (thumbnail.isNull())
        return failure(path, why);
    bitmap = Bitmap{ thumbnail.hasAlphaChannel() ? thumbnail.convertToFormat(QImage::Format_ARGB32)
                                                 : thumbnail.convertToFormat(QImage::Format_BGR888) };
    return Status::success();
}

bool CheckPictureFile(const QString &fileName)
{
    // The thumbnail is really made, so a call takes as long as the decoding does; for a video that
    // includes the wait for ffmpeg.
    Bitmap ignored;
    (void)ExtractShellThumbnail(ignored, fileName, 100, 100);
    return true;
}

} // namespace quorelle::core::pictures
