#pragma once

#include <QImage>
#include <QString>

namespace quorelle::controls {
class TZelbutton;
}
namespace quorelle::core::pictures {
class PictureCache;
}

namespace quorelle::viewer {

// Pictures as the Viewer puts them on a page drawn for another screen size: loaded from the
// project's "billeder", made transparent where the project says so, and scaled by the
// project scale. File loading by extension is the shared core::pictures::LoadPictureAsBitmap.

/// The same bitmap when `scale` is 1 (no copy is made); else a new one of the scaled size
/// filled by ResampleBitmap().
QImage ScaleBitmapToProject(const QImage &bitmap, double scale);

/// Scales `source` into `target`'s size, both 24-bit: strong reductions (target less than
/// half as wide) through the box reduction at twice the target's size, an equal width as a
/// copy, other reductions bilinear, and enlargements bilinear to 0.9 of the target,
/// sharpened, then bilinear to the target.
void ResampleBitmap(const QImage &source, QImage &target);

/// The picture of a picture object: billeder/<name><fileext> (default ".bmp"), magenta
/// transparent when tekster/<name>.txt exists, else the `TransperantColor` when
/// `Transperant`; reduced to the scaled box of `width` x `height` (100 each) when larger in
/// either direction. A null image when the file cannot be loaded.
QImage LoadViewerImagePicture(const QString &name);

/// What LoadViewerImagePicture reads of the project, gathered on the window thread so that
/// the decoding can run on any thread.
struct ViewerPictureRequest
{
    QString file;
    bool transparent = false;
    quint32 transparentColor = 0xFF00FF;
    int boxWidth = 100;
    int boxHeight = 100;
};
ViewerPictureRequest ViewerImagePictureRequest(const QString &name);
/// Decodes and fits a requested picture; safe on any thread. The picture is kept in
/// ViewerPictureCache() and taken from there while its file is unchanged.
QImage LoadViewerPictureFile(const ViewerPictureRequest &request);
/// The fitted pictures of pages shown or prepared lately.
core::pictures::PictureCache &ViewerPictureCache();

/// Lays the picture file on a button by the rule the editor lays it with
/// (media::LayButtonPicture), `inset` being the margin and the picture's own size scaled to
/// the window. With `save` the picture placed is written over the file. Nothing for a
/// missing or empty picture.
void PlaceViewerButtonImage(bool fill, const QString &fileName, controls::TZelbutton *button, int inset, bool save);

} // namespace quorelle::viewer
