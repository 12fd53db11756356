/*
 * Turns an image object's section of the project into the picture on its control. The usual path
 * has three stages: the section is read into a job of plain values, the job's file is decoded for
 * the object's box, and the result is keyed and scaled before the control receives it. The raw
 * path makes the same name and containment checks, but decodes without a box and skips keying and
 * scaling. On both paths a refused file is turned away before decoding, and a failure leaves the
 * control untouched.
 */
#include "controls/pictures/image_object_picture.h"

#include "controls/objects/image2.h"
#include "core/base/windows_color.h"
#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_operations.h"
#include "core/pictures/resampling.h"
#include "core/project/ini_document.h"
#include "core/project/stored_sizes.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quorelle::controls {

using namespace core::pictures;

namespace {

// The stored picture's file name, or nothing when the name and extension from the project
// file would not stay one name inside the picture folder.
std::optional<QString> storedPictureName(const QString &name, const QString &ext)
{
    // The name is checked alone as well as joined, because ImageObjectPictureJobFor also builds
    // the "tekster" path from it. The joined check covers the extension: "a" with "/b.png" gives
    // "a/b.png", which is two components.
    if (!core::isSafePathComponent(name) || !core::isSafePathComponent(name + ext)) {
        qWarning("Picture of object refused: \"%s\" with \"%s\" is not one file name", qUtf8Printable(name),
                 qUtf8Printable(ext));
        return std::nullopt;
    }
    return name + ext;
}

// The picture file of the project's "billeder", or nothing when it is missing or a link
// leads out of the project (logged): a stranger's project must not draw the user's files.
std::optional<QString> containedPictureFile(const QString &dataFolder, const QString &file)
{
    const QString path = core::resolvePath(dataFolder, QStringLiteral("billeder/") + file);
    if (!core::IsProjectDataFile(dataFolder, path))
        return std::nullopt;
    return path;
}

core::Status loadStored(const TImage2 &control, const core::IniDocument &project, const QString &dataFolder,
                        PngPicture &png)
{
    const QString name = control.objectName();
    const QString ext = project.readString(name, QStringLiteral("fileext"), QStringLiteral(".bmp")).toLower();
    const std::optional<QString> file = storedPictureName(name, ext);
    if (!file)
        return core::Status::failure(QStringLiteral("Billedfilen kan ikke læses"), name + ext);
    const std::optional<QString> path = containedPictureFile(dataFolder, *file);
    if (!path)
        return core::Status::failure(QStringLiteral("Billedfilen kan ikke læses"), *file);
    return LoadPictureAsPng(*path, png);
}

} // namespace

core::Status ImageObjectPictureJobFor(const QString &name, const core::IniDocument &project,
                                      const QString &dataFolder, ImageObjectPictureJob &job)
{
    const QString ext = project.readString(name, QStringLiteral("fileext"), QStringLiteral(".bmp")).toLower();
    const std::optional<QString> file = storedPictureName(name, ext);
    if (!file)
        return core::Status::failure(QStringLiteral("Billedfilen kan ikke læses"), name + ext);
    const std::optional<QString> path = containedPictureFile(dataFolder, *file);
    if (!path)
        return core::Status::failure(QStringLiteral("Billedfilen kan ikke læses"), *file);
    // The job is written only once both checks have passed, so a failure leaves the caller's job
    // as it was.
    job.file = *path;
    const QRect stored = core::ReadObjectBounds(project, name, 100, 100);
    job.height = stored.height();
    job.width = stored.width();
    const QString text = core::resolvePath(dataFolder, QStringLiteral("tekster/") + name + QStringLiteral(".txt"));
    // The text file's existence alone decides; its content is not read here.
    job.magentaKey = QFileInfo(text).isFile();
    job.transparent = project.readBool(name, QStringLiteral("Transperant"), false);
    // The default 16711935 is 0xFF00FF, red and blue full and green 0: magenta in either byte
    // order. The mask below clears the byte above the 24 colour bits.
    const core::WinColor key = project.readInteger(name, QStringLiteral("TransperantColor"), 16711935);
    job.transparentColor = ColorRef(core::colorToRgb(key)) & 0xFFFFFF;
    return core::Status::success();
}

core::Status RenderImageObjectPicture(const ImageObjectPictureJob &job, QImage &picture)
{
    PngPicture png;
    // Only the part that fits the box is shown: a photo is decoded at a reduced size.
    const core::Status status = LoadPictureAsPngForBox(job.file, job.width, job.height, png);
    // An empty picture returns the successful status with `picture` untouched, which is why
    // LoadImageObjectPicture also tests for null.
    if (!status || png.isEmpty())
        return status;
    picture = RenderStoredImageObjectPicture(job, std::move(png));
    return core::Status::success();
}

QImage RenderStoredImageObjectPicture(const ImageObjectPictureJob &job, PngPicture png)
{
    // Speech bubbles and text labels are rendered on magenta.
    if (job.magentaKey)
        SetPngTransparentColor(png, true, MagentaColorRef, 255);
    else if (job.transparent)
        SetPngTransparentColor(png, true, job.transparentColor, 255);
    // Keying comes first, since scaling can blend edge pixels with the key colour and they would
    // no longer match it. One side too large is enough: 400x50 for a 100x100 object becomes
    // 100x100, so proportions are not kept.
    if (png.width() > job.width || png.height() > job.height)
        ResizePng(png, job.width, job.height);
    return png.toImage();
}

core::Status LoadImageObjectPicture(TImage2 &control, const core::IniDocument &project, const QString &dataFolder)
{
    ImageObjectPictureJob job;
    core::Status status = ImageObjectPictureJobFor(control.objectName(), project, dataFolder, job);
    QImage picture;
    if (status)
        status = RenderImageObjectPicture(job, picture);
    // A picture that cannot be taken leaves the control's picture as it was.
    if (status && !picture.isNull())
        control.setPicture(picture);
    return status;
}

core::Status LoadImageObjectPictureRaw(TImage2 &control, const core::IniDocument &project, const QString &dataFolder)
{
    PngPicture png;
    const core::Status status = loadStored(control, project, dataFolder, png);
    if (!status)
        return status;
    control.setPicture(png.toImage());
    return status;
}

void LoadControlSize(QWidget &control, const core::IniDocument &project)
{
    const QString name = control.objectName();
    const QRect stored = core::ReadObjectBounds(project, name, 100, 100);
    // Each call reads the other dimension back from the control, so a size limit that altered the
    // height here is carried into the second call.
    control.resize(control.width(), stored.height());
    control.resize(stored.width(), control.height());
    // Handlers of pending events run before this returns, so callers must expect other state to
    // have changed.
    QCoreApplication::processEvents();
}

} // namespace quorelle::controls
