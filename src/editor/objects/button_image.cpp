#include "editor/objects/button_image.h"

#include "controls/objects/zel_button.h"
#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"
#include "core/files/write_report.h"
#include "core/pictures/image_dimensions.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/picture_import.h"
#include "core/pictures/png_operations.h"
#include "core/pictures/png_picture.h"
#include "core/pictures/resampling.h"
#include "core/pictures/rescale_image_file.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/main_window_services.h"
#include "editor/common/pictures/picture_optimiser.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/objects/object_build_rules.h"
#include "media/page/button_picture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>

#include <optional>

namespace quorelle::editor {

namespace {

namespace pic = core::pictures;

void storeLaidSize(const controls::TZelbutton *button, QSize size)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    core::IniDocument &doc = w->ProjectIni();
    const QString name = button->objectName();
    const QString widthKey = QStringLiteral("Imgwidth");
    const QString heightKey = QStringLiteral("Imgheight");
    // Written on every page load otherwise; the file would come out the same.
    if (doc.valueExists(name, widthKey) && doc.valueExists(name, heightKey)
        && doc.readInteger(name, widthKey, -1) == size.width()
        && doc.readInteger(name, heightKey, -1) == size.height())
        return;
    doc.writeInteger(name, widthKey, size.width());
    doc.writeInteger(name, heightKey, size.height());
    core::ReportWrite(doc.updateFile());
}

/// The picture files of a button: billeder/<name>.png and the .bmp of older projects. None
/// for a name that is no plain file name or a .png that leads out of the project (told).
struct ButtonFiles
{
    QString png;
    QString bmp;
};

std::optional<ButtonFiles> buttonFiles(const QWidget *button)
{
    MainWindowServices *w = mainWindow();
    const QString name = button->objectName();
    if (!w || !core::isSafePathComponent(name))
        return std::nullopt;
    const QString folder = core::resolvePath(w->DataFolder(), QStringLiteral("billeder"));
    QDir().mkpath(folder);
    const ButtonFiles files{folder + QLatin1Char('/') + name + QStringLiteral(".png"),
                            folder + QLatin1Char('/') + name + QStringLiteral(".bmp")};
    // The new picture is written as the .png: never through a link onto a file of the user's.
    if (!core::MayWriteProjectDataFile(w->DataFolder(), files.png))
        return std::nullopt;
    return files;
}

void notReadable()
{
    core::dialogs().warning(core::TranslateText(QStringLiteral("Billedfilen kan ikke læses")));
}

void notSaved(const QString &file, const core::Status &written)
{
    core::dialogs().warning(
        core::WithWriteFailureReason(core::TranslateText(QStringLiteral("Billedet kunne ikke gemmes: ")) + file, file, written));
    // The entry promised a change that did not come.
    callIfFilled(factoryRoutines().removeLastUndoHistoryEntry);
}

/// Lays a picture read from a button's file (or the very pixels just written to it) by the
/// placement rules, recording the laid size.
void placePicture(bool tile, const pic::PngPicture &png, controls::TZelbutton *button, int margin)
{
    storeLaidSize(button, media::LaidButtonPictureSize(QSize(png.width(), png.height()), button->size(), margin, tile));
    button->setButtonPng(media::LayButtonPicture(png, button->size(), margin, tile));
    button->update();
}

/// The new billeder/<name>.png is written: an older .bmp would win over it when the page
/// loads, so it goes; the project is flushed and the picture laid with the button's margin.
/// `stored`, when given, holds the pixels of that file, which then is not read back.
bool layStoredPicture(controls::TZelbutton *button, const ButtonFiles &files,
                      const pic::PngPicture *stored = nullptr)
{
    QFile::remove(files.bmp);
    if (MainWindowServices *w = mainWindow())
        core::ReportWrite(w->ProjectIni().updateFileIfModified());
    if (!stored || stored->isEmpty() || button->width() < 1 || button->height() < 1) {
        PlaceButtonImage(false, files.png, button, ButtonPictureMargin(button));
        return true;
    }
    const auto done = qScopeGuard([] { setButtonPictureBusy(false); });
    placePicture(false, *stored, button, ButtonPictureMargin(button));
    return true;
}

/// The pixels a PNG file written from `image` gives back when it is read as a picture, for
/// the formats whose PNG colour type is plain (RGB, RGBA or grey); an empty picture for
/// others (palettes), which are read back from the file.
pic::PngPicture asStoredPng(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_Grayscale8:
        return pic::PngPicture::fromBitmap(image);
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return pic::PngPicture::fromImageWithAlpha(image);
    default:
        return pic::PngPicture();
    }
}

} // namespace

void PlaceButtonImage(bool tile, const QString &file, controls::TZelbutton *button, int margin)
{
    // A caller waiting on the flag must see it cleared on every way out.
    const auto done = qScopeGuard([] { setButtonPictureBusy(false); });
    // Only a file of the project's own data is read, as the Viewer lays it: a button picture
    // linked out of the project is not drawn.
    MainWindowServices *w = mainWindow();
    if (!button || !w || file.isEmpty() || !core::IsProjectDataFile(w->DataFolder(), file) || button->width() < 1
        || button->height() < 1)
        return;
    pic::PngPicture png;
    const core::Status loaded = pic::LoadPictureAsPng(file, png);
    if (!loaded || png.width() < 1 || png.height() < 1) {
        qWarning("Button picture not readable: %s", qPrintable(file));
        return;
    }
    placePicture(tile, std::move(png), button, margin);
}

void LayPictureOnButton(const pic::PngPicture &png, controls::TZelbutton *button, int margin)
{
    if (!button)
        return;
    button->setButtonPng(media::LayButtonPicture(png, button->size(), margin, false));
    button->update();
}

int ButtonPictureMargin(const QWidget *button)
{
    MainWindowServices *w = mainWindow();
    if (!button)
        return 0;
    const int byWidth = media::DefaultButtonPictureMargin(button->width());
    return w ? w->ProjectIni().readInteger(button->objectName(), QStringLiteral("Margen"), byWidth) : byWidth;
}

bool AddButtonImageFromPng(QWidget *button, const pic::PngPicture &png)
{
    auto *zel = qobject_cast<controls::TZelbutton *>(button);
    if (!zel || !mainWindow())
        return false;
    if (png.width() < 1 || png.height() < 1) {
        notReadable();
        return false;
    }
    const std::optional<ButtonFiles> files = buttonFiles(zel);
    if (!files)
        return false;
    callIfFilled(factoryRoutines().addUndoEntry, QStringLiteral("AddButtonImage"), zel->objectName());
    pic::PngPicture stored = png;
    const QSize size = pic::buttonPictureSize(png.width(), png.height());
    if (size != QSize(png.width(), png.height()))
        pic::ResizePng(stored, size.width(), size.height());
    if (const core::Status saved = pic::SavePngByExtension(stored, files->png); !saved) {
        notSaved(files->png, saved);
        return false;
    }
    return layStoredPicture(zel, *files);
}

bool AddButtonImageFromFile(QWidget *button, const QString &file)
{
    auto *zel = qobject_cast<controls::TZelbutton *>(button);
    if (!zel || !mainWindow())
        return false;
    const std::optional<ButtonFiles> files = buttonFiles(zel);
    if (!files)
        return false;
    const QString ext = pic::pictureExtension(file);
    if (ext == QLatin1String(".gif")) {
        // Read as a bitmap, the GIF's transparent pixels come in its transparent colour (as a
        // PNG they would be black), so that colour finds them again.
        pic::Bitmap bitmap;
        if (!pic::LoadPictureAsBitmap(file, bitmap) || bitmap.image.width() < 1 || bitmap.image.height() < 1) {
            notReadable();
            return false;
        }
        callIfFilled(factoryRoutines().addUndoEntry, QStringLiteral("AddButtonImage"), zel->objectName());
        pic::PngPicture png = pic::PngPicture::fromBitmap(bitmap.image);
        pic::SetPngTransparentColor(png, true,
                                    bitmap.transparent ? bitmap.transparentColor : pic::GetGifTransparentColor(file), 255);
        if (const core::Status saved = pic::SavePngByExtension(png, files->png); !saved) {
            notSaved(files->png, saved);
            return false;
        }
        return layStoredPicture(zel, *files);
    }
    if (!pic::UseBitmapResize() && ext != QLatin1String(".wmf")) {
        const QSize header = pic::GetImageDimensions(file);
        if (header.width() < 1 || header.height() < 1) {
            notReadable();
            return false;
        }
        callIfFilled(factoryRoutines().addUndoEntry, QStringLiteral("AddButtonImage"), zel->objectName());
        const QSize size = pic::buttonPictureSize(header.width(), header.height());
        QImage written;
        if (pic::RescaleImageFile(file, files->png, size.width(), size.height(), &written)) {
            const pic::PngPicture stored = asStoredPng(written);
            return layStoredPicture(zel, *files, &stored);
        }
        // The rescaler failed (and is off for the rest of the run): the bitmap way below
        // still gives the button its picture; the entry is already recorded.
        callIfFilled(factoryRoutines().removeLastUndoHistoryEntry);
    }
    pic::PngPicture png;
    if (!pic::LoadPictureAsPng(file, png) || png.width() < 1 || png.height() < 1) {
        notReadable();
        return false;
    }
    return AddButtonImageFromPng(zel, png);
}

} // namespace quorelle::editor
