/*
 * Loads project pictures, fits them to the scaled page and lays them on buttons. For a picture
 * object, the project's settings are first gathered into a request, and the request is then
 * decoded, made transparent, reduced and cached without reading the project again. Button pictures
 * take a separate path that bypasses the cache and can write the result back to the file.
 */
#include "viewer/objects/viewer_pictures.h"

#include "controls/objects/zel_button.h"
#include "core/files/project_data_file.h"
#include "core/files/write_report.h"
#include "core/pictures/picture_cache.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_operations.h"
#include "core/pictures/png_picture.h"
#include "core/pictures/resampling.h"
#include "core/project/stored_sizes.h"
#include "media/page/button_picture.h"
#include "viewer/base/viewer_state.h"
#include "viewer/objects/page_files.h"
#include "viewer/objects/project_scale.h"

#include <QImageReader>

#include <cmath>

namespace quorelle::viewer {

namespace pics = core::pictures;

QImage ScaleBitmapToProject(const QImage &bitmap, double scale)
{
    if (scale == 1.0)
        return bitmap;
    // A side that rounds to 0 is raised to 1, because a QImage with an empty side is null: 1 pixel
    // at scale 0.3 still gives 1.
    QImage target(qMax(1, ScaleToProject(bitmap.width(), scale)), qMax(1, ScaleToProject(bitmap.height(), scale)),
                  QImage::Format_BGR888);
    ResampleBitmap(bitmap, target);
    return target;
}

void ResampleBitmap(const QImage &source, QImage &target)
{
    if (target.format() != QImage::Format_BGR888)
        target = target.convertToFormat(QImage::Format_BGR888);
    if (source.isNull() || target.isNull())
        return;
    const int sw = source.width();
    const int tw = target.width();
    // Only the widths choose the method. From a source 1000 wide, a target of 499 takes the box
    // reduction through 998, while 500 goes straight to the bilinear one.
    if (qint64(tw) * 2 < sw) {
        QImage temporary(tw * 2, target.height() * 2, QImage::Format_BGR888);
        pics::DownsampleBitmapBox(source, temporary);
        pics::ResampleBitmapBilinear(temporary, target);
    } else if (sw == tw) {
        target = source.convertToFormat(QImage::Format_BGR888);
    } else if (sw > tw) {
        pics::ResampleBitmapBilinear(source, target);
    } else {
        // For a 200 x 100 target the intermediate picture is 180 x 90. Sharpening happens there,
        // before the last small enlargement.
        QImage temporary(qMax(1, int(std::lround(tw * 0.9))), qMax(1, int(std::lround(target.height() * 0.9))),
                         QImage::Format_BGR888);
        pics::ResampleBitmapBilinear(source, temporary);
        pics::SharpenBitmap(temporary);
        pics::ResampleBitmapBilinear(temporary, target);
    }
}

ViewerPictureRequest ViewerImagePictureRequest(const QString &name)
{
    const ViewerState &state = viewerState();
    const core::IniDocument &ini = state.ProjectIni;
    const QString folder = state.dataFolder();
    ViewerPictureRequest request;
    request.file = folder + QStringLiteral("billeder/") + name
        + ini.readString(name, QStringLiteral("fileext"), QStringLiteral(".bmp")).toLower();
    // A rejected path is cleared, but the rest of the request is still filled in.
    if (!core::IsProjectDataFile(folder, request.file))
        request.file.clear();
    // The text file is asked about first, so an object that has one keeps the request's default
    // colour even when the project stores a TransperantColor.
    if (ProjectFileExists(folder + QStringLiteral("tekster"), name + QStringLiteral(".txt"))) {
        request.transparent = true;
    } else if (ini.readBool(name, QStringLiteral("Transperant"), false)) {
        request.transparent = true;
        request.transparentColor = quint32(ini.readInteger(name, QStringLiteral("TransperantColor"), 0xFF00FF));
    }
    const QRect stored = core::ReadObjectBounds(ini, name, 100, 100);
    request.boxWidth = ScaleToProject(stored.width(), state.ProjectScale);
    request.boxHeight = ScaleToProject(stored.height(), state.ProjectScale);
    return request;
}

// The static is constructed once, even if the first calls come from several threads at the same
// time.
pics::PictureCache &ViewerPictureCache()
{
    // Some twenty pages of fitted pictures; a photo is kept at its box's size, not its own.
    static pics::PictureCache cache(64LL * 1024 * 1024);
    return cache;
}

QImage LoadViewerPictureFile(const ViewerPictureRequest &request)
{
    // Box and transparency belong to the key because they change the finished picture. A
    // transparent magenta request for a 200 x 150 box ends in "|200x150t16711935"; an opaque one
    // ends after the size, whatever its colour field holds.
    const QString key = request.file + QLatin1Char('|') + QString::number(request.boxWidth) + QLatin1Char('x')
        + QString::number(request.boxHeight) + (request.transparent ? QLatin1Char('t') + QString::number(request.transparentColor) : QString());
    // The stamp is taken before decoding, so if the file changes meanwhile, the picture is stored
    // under the older stamp and not under that of the new content.
    const pics::FileStamp stamp = pics::FileStamp::of(request.file);
    if (QImage kept = ViewerPictureCache().find(key, stamp); !kept.isNull())
        return kept;
    pics::PngPicture png;
    // A failed load returns before the insert, so the next request tries the file again.
    if (!pics::LoadPictureAsPngForBox(request.file, request.boxWidth, request.boxHeight, png))
        return QImage();
    if (request.transparent)
        pics::SetPngTransparentColor(png, true, pics::ColorRef(request.transparentColor), 255);
    // One side over the box is enough: in a 100 x 100 box an 80 x 60 picture keeps its size, while
    // 80 x 120 is resized.
    if (png.width() > request.boxWidth || png.height() > request.boxHeight)
        pics::ResizePng(png, request.boxWidth, request.boxHeight);
    QImage picture = png.toImage();
    ViewerPictureCache().insert(key, stamp, picture);
    return picture;
}

QImage LoadViewerImagePicture(const QString &name)
{
    return LoadViewerPictureFile(ViewerImagePictureRequest(name));
}

void PlaceViewerButtonImage(bool fill, const QString &fileName, controls::TZelbutton *button, int inset, bool save)
{
    if (!button || !core::IsProjectDataFile(viewerState().dataFolder(), fileName))
        return;
    pics::PngPicture png;
    if (!pics::LoadPictureAsPng(fileName, png) || png.width() == 0)
        return;
    const QImage laid = media::LayButtonPicture(png, button->size(), inset, fill, viewerState().ProjectScale);
    // The button gets its picture before any write, so a failed save does not affect what is
    // shown.
    button->setButtonPng(laid);
    if (save) {
        // The laid picture replaces the file's content, so after a successful save a later call
        // starts from this result and not from the earlier picture.
        const pics::PngPicture written =
            laid.hasAlphaChannel() ? pics::PngPicture::fromImageWithAlpha(laid) : pics::PngPicture::fromBitmap(laid);
        core::ReportWrite(pics::SavePngByExtension(written, fileName));
    }
    button->update();
}

} // namespace quorelle::viewer
