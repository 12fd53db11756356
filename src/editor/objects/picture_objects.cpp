#include "editor/objects/picture_objects.h"

#include "controls/objects/image2.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/pictures/image_object_picture.h"
#include "core/base/dialog_service.h"
#include "core/base/status.h"
#include "core/files/folder_containment.h"
#include "core/files/project_data_file.h"
#include "core/files/replace_file.h"
#include "core/files/safe_names.h"
#include "core/files/shell_files.h"
#include "core/pictures/image_dimensions.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/picture_import.h"
#include "core/pictures/png_operations.h"
#include "core/pictures/resampling.h"
#include "core/pictures/rescale_image_file.h"
#include "core/pictures/shell_thumbnail.h"
#include "core/pictures/text_label.h"
#include "core/project/ini_document.h"
#include "core/project/media_listing.h"
#include "core/project/object_names.h"
#include "core/text/render_rich_text.h"
#include "core/text/rtf/rich_text_file.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/objects/object_build_rules.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/page_neighbour_services.h"
#include "editor/objects/page_object_controls.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cmath>
#include <functional>
#include <vector>

namespace quorelle::editor {

namespace pic = core::pictures;

namespace {

QString billeder(const MainWindowServices *w)
{
    return w->DataFolder() + QStringLiteral("billeder/");
}


void showMissingPicture()
{
    core::dialogs().warning(core::TranslateText(QStringLiteral("Billedfilen eksisterer ikke!!!")));
    QGuiApplication::restoreOverrideCursor();
}

void showTooLarge(const QSize &size)
{
    core::dialogs().warning(core::TranslateText(QStringLiteral("Billedet er for stort til at blive indsat: "))
                            + QString::number(size.width()) + QStringLiteral(" x ") + QString::number(size.height()));
}

/// A source that is no picture, or one too large to take, is refused before anything of
/// the project changes.
bool acceptablePicture(const QString &file, QSize *size)
{
    const QSize dimensions = pic::GetImageDimensions(file);
    if (dimensions.width() < 1 || dimensions.height() < 1) {
        core::dialogs().warning(core::TranslateText(QStringLiteral("Filen er ikke et billede, der kan læses: "))
                                + QFileInfo(file).fileName());
        return false;
    }
    if (qint64(dimensions.width()) * dimensions.height() > pic::kLargestAcceptedPixels) {
        showTooLarge(dimensions);
        return false;
    }
    *size = dimensions;
    return true;
}

/// Stores the source as `target` within the size limit and fills `working` from what was
/// stored. The imaging route scales the file straight into place; the plain route (after
/// the imaging route failed once, and for metafiles) decodes, scales and saves.
bool storeImportedPicture(const QString &source, const QSize &sourceSize, const QString &target,
                          pic::PngPicture &working)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QSize stored = pic::importedPictureSize(sourceSize.width(), sourceSize.height());
    bool done = false;
    if (!pic::UseBitmapResize() && pic::pictureExtension(source) != QLatin1String(".wmf")) {
        done = pic::RescaleImageFile(source, target, stored.width(), stored.height())
            && pic::LoadPictureAsPng(target, working).ok();
    }
    if (!done) {
        pic::PngPicture picture;
        done = pic::LoadPictureAsPng(source, picture).ok() && !picture.isEmpty();
        if (done) {
            const QSize size = pic::importedPictureSize(picture.width(), picture.height());
            pic::ResizePng(picture, size.width(), size.height());
            done = pic::SavePngByExtension(picture, target).ok() && QFileInfo(target).isFile();
            if (done)
                working = picture;
        }
    }
    core::forgetMediaListing();
    return done;
}

QString pictureHint(const QString &name, const QString &extension)
{
    return FileTypeHint(QStringLiteral("Billede: "), name, extension);
}

void select(MainWindowServices *w, QWidget *control)
{
    ClearSelection();
    w->SelectObject().Ctrl = control;
    w->SelectObject().sTag.clear();
}

/// Deletes one file of the data folder, made writable first; a missing file is no error.
void pictureObjectsDeleteDataFile(const MainWindowServices *w, const QString &relativePath)
{
    const auto path = core::resolveInsideFolder(w->DataFolder(), relativePath);
    if (!path)
        return;
    core::MakeFileWritable(*path);
    core::ShellDeleteFiles(*path, w->DataFolder());
}

/// Fills the white area that touches `from` with `colour` (4-connected). Only white is
/// filled: text or a highlight that covers `from` keeps its own colour.
void floodFill(QImage &image, QPoint from, QRgb colour)
{
    if (!image.rect().contains(from))
        return;
    const QRgb target = image.pixel(from);
    if (target == colour || target != qRgb(255, 255, 255))
        return;
    std::vector<QPoint> stack{from};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        if (!image.rect().contains(p) || image.pixel(p) != target)
            continue;
        image.setPixel(p, colour);
        stack.push_back(QPoint(p.x() + 1, p.y()));
        stack.push_back(QPoint(p.x() - 1, p.y()));
        stack.push_back(QPoint(p.x(), p.y() + 1));
        stack.push_back(QPoint(p.x(), p.y() - 1));
    }
}

} // namespace

namespace {

/// Stores a new image object's picture as `target` and fills `working` with the picture
/// as the stored file reads back; false when it could not be stored.
using StoreNewPictureObject = std::function<bool(const QString &target, pic::PngPicture &working)>;

/// Makes the image object once its picture is accepted: the picture is stored (through
/// `store`) before anything else, so a project that cannot take it is left as it was.
/// `storedInMemory`: `working` is the stored file's very picture, so the end shows it
/// without reading the file again. `source` names the picture in the message.
bool makeNewImageObject(const QString &source, const QString &extension, const StoreNewPictureObject &store,
                        bool storedInMemory, bool skipStore, bool fitToPage)
{
    MainWindowServices *w = mainWindow();
    core::IniDocument &doc = w->ProjectIni();
    const QString name = core::objectNameCounters().NextImageObjectName(w->meObject(), w->CurrentPage());
    pic::PngPicture working;
    const QString target = billeder(w) + name + extension;
    // A name a stranger's project linked out of it is refused and told, never written through.
    if (!core::MayWriteProjectDataFile(w->DataFolder(), target))
        return false;
    if (!store(target, working)) {
        ShowCannotStoreMessage(source, target);
        return false;
    }

    auto *c = new controls::TImage2(w->Form());
    AppendNewObject(c, name);
    RecordNewObject(name);
    doc.writeString(name, QStringLiteral("fileext"), extension);
    const PictureBoardSettings board = factoryNeighbours().pictureBoardSettings();
    // A picture stored from memory is shown once, at the end, unless the fit to the page
    // needs it on the object before.
    const bool shownAtEnd = storedInMemory && !skipStore && !fitToPage && !board.fitToPage;
    if (!shownAtEnd)
        c->setPicture(working.toImage());
    factoryNeighbours().ResetPictureBrightnessStep();
    c->setAutoSize(false);

    const QSize shown = pic::newImageObjectSize(QSize(working.width(), working.height()), w->Form()->height());
    PlaceNewObject(c, shown, std::nullopt, NewObjectStep::Beside);
    c->setStretch(true);
    WriteProjectFile();
    setObjectPopupMenu(c, w->PopupMenuImage());
    AttachImageHandlers(c, true, false);
    c->setToolTip(w->EditMode() ? pictureHint(name, extension) : QString());
    c->show();

    select(w, c);
    RebuildObjectNameList();
    WritePageObjectList();

    if (fitToPage || board.fitToPage)
        factoryNeighbours().FitImageToPage(c);
    const double aspect = working.width() > 0 ? double(working.height()) / working.width() : 1.0;
    if (board.fixedHeight) {
        const int height = qMax(20, board.height);
        c->resize(qMax(1, int(std::nearbyint(height / aspect))), height);
        WriteImageObjectKeys(c);
    }
    if (board.fixedWidth) {
        const int width = qMax(20, board.width);
        c->resize(width, qMax(1, int(std::nearbyint(width * aspect))));
        WriteImageObjectKeys(c);
    }
    if (!skipStore) {
        WriteImageObjectKeys(c);
        controls::ImageObjectPictureJob job;
        core::Status loaded = controls::ImageObjectPictureJobFor(name, doc, w->DataFolder(), job);
        if (loaded && storedInMemory)
            c->setPicture(controls::RenderStoredImageObjectPicture(job, std::move(working)));
        else if (loaded)
            loaded = controls::LoadImageObjectPicture(*c, doc, w->DataFolder());
        if (!loaded) {
            qWarning("Picture of %s not reloaded: %s", qPrintable(name), qPrintable(loaded.details()));
            if (shownAtEnd)
                c->setPicture(working.toImage());
        }
    }
    return true;
}

/// The picture as its PNG file reads back: 32-bit RGB for an RGB picture, straight ARGB for
/// one with alpha. None for the other kinds, which go through a file as before.
QImage pictureObjectDecodedForm(const pic::PngPicture &png)
{
    if (png.isEmpty() || png.transparentColor())
        return QImage();
    if (png.colorType() == pic::PngColorType::RGB)
        return png.toImage().convertToFormat(QImage::Format_RGB32);
    if (png.colorType() == pic::PngColorType::RGBAlpha)
        return png.toImage().convertToFormat(QImage::Format_ARGB32);
    return QImage();
}

/// storeImportedPicture for a PNG picture in memory: one encoding of the stored file, the
/// same bytes as storing a PNG file of the picture gives.
bool storeImportedPng(const std::function<pic::PngPicture()> &png, const QImage &decoded, const QString &target,
                      pic::PngPicture &working)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QSize stored = pic::importedPictureSize(decoded.width(), decoded.height());
    bool done = false;
    if (!pic::UseBitmapResize()) {
        QImage written;
        done = pic::RescaleImage(decoded, target, stored.width(), stored.height(), &written);
        if (done)
            working = written.hasAlphaChannel() ? pic::PngPicture::fromImageWithAlpha(written)
                                                : pic::PngPicture::fromBitmap(written);
    }
    if (!done) {
        pic::PngPicture picture = png();
        pic::ResizePng(picture, stored.width(), stored.height());
        done = pic::SavePngByExtension(picture, target).ok() && QFileInfo(target).isFile();
        if (done)
            working = std::move(picture);
    }
    core::forgetMediaListing();
    return done;
}

} // namespace

bool CreateImageObject(const QString &file, bool skipStore, bool fitToPage)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    if (!QFileInfo(file).isFile()) {
        showMissingPicture();
        return false;
    }
    pic::CheckPictureFile(file);
    QSize sourceSize;
    if (!acceptablePicture(file, &sourceSize))
        return false;
    const bool made = makeNewImageObject(
        file, pic::importedPictureExtension(file),
        [&](const QString &target, pic::PngPicture &working) {
            return storeImportedPicture(file, sourceSize, target, working);
        },
        false, skipStore, fitToPage);
    // The lists of the page's objects name a picture by the file it came from.
    if (made && !skipStore && w->SelectObject().Ctrl) {
        w->ProjectIni().writeString(w->SelectObject().Ctrl->objectName(), QStringLiteral("SourceName"), QFileInfo(file).fileName());
        WriteProjectFile();
    }
    return made;
}

void ReplaceImageObjectFile(QWidget *image, const QString &file)
{
    MainWindowServices *w = mainWindow();
    auto *c = qobject_cast<controls::TImage2 *>(image);
    if (!w || !c)
        return;
    if (!QFileInfo(file).isFile()) {
        showMissingPicture();
        return;
    }
    QSize sourceSize;
    if (!acceptablePicture(file, &sourceSize))
        return;
    core::IniDocument &doc = w->ProjectIni();
    const QString name = c->objectName();
    if (!core::isSafePathComponent(name))
        return;
    if (callIfFilled(factoryRoutines().undoIdle))
        callIfFilled(factoryRoutines().addUndoEntry, QStringLiteral("SkiftBillede"), name);

    const QString oldExtension = doc.readString(name, QStringLiteral("fileext"), QStringLiteral(".bmp"));
    const QString extension = pic::importedPictureExtension(file);
    // The object keeps its old picture until the new one is in place: the new one is
    // stored aside, copied beside the target under a temporary name and renamed over it,
    // and only then does an old file of another name go. Any failure on the way leaves
    // the object its picture.
    const QString target = billeder(w) + name + extension;
    const QString pending = target + QStringLiteral(".part");
    QTemporaryDir scratch;
    pic::PngPicture working;
    if (!scratch.isValid()
        || !storeImportedPicture(file, sourceSize, scratch.filePath(name + extension), working)) {
        ShowCannotStoreMessage(file, scratch.isValid() ? scratch.filePath(name + extension) : target);
        return;
    }
    const std::optional<QString> oldFile =
        core::resolveInsideFolder(w->DataFolder(), QStringLiteral("billeder/") + name + oldExtension);
    QFile::remove(pending);
    if (!QFile::copy(scratch.filePath(name + extension), pending) || !core::ReplaceFile(pending, target)) {
        QFile::remove(pending);
        ShowCannotStoreMessage(file, target);
        return;
    }
    if (oldFile && QFileInfo(*oldFile).absoluteFilePath() != QFileInfo(target).absoluteFilePath()) {
        core::MakeFileWritable(*oldFile);
        core::ShellDeleteFiles(*oldFile, w->DataFolder());
    }
    core::forgetMediaListing();

    doc.writeString(name, QStringLiteral("fileext"), extension);
    c->setToolTip(w->EditMode() ? pictureHint(name, extension) : QString());
    if (working.width() > 0 && working.height() > 0)
        c->resize(qMax(1, int(std::nearbyint(c->height() / (double(working.height()) / working.width())))), c->height());
    WriteImageObjectKeys(c);
    const core::Status loaded = controls::LoadImageObjectPicture(*c, doc, w->DataFolder());
    if (!loaded)
        qWarning("Picture of %s not reloaded: %s", qPrintable(name), qPrintable(loaded.details()));
    factoryNeighbours().ResetPictureBrightnessStep();
    WriteProjectFile();
    factoryNeighbours().DeselectAllObjects();
    factoryNeighbours().CreateSelectionPoints(c);
}

bool CreateImageObjectFromBitmap(const QImage &bitmap, const QString &extension)
{
    // A temporary folder of our own, gone when the object is made, instead of a fixed
    // name left behind in the per-user folder.
    QTemporaryDir scratch;
    if (!scratch.isValid() || !core::isSafePathComponent(QStringLiteral("temp1") + extension))
        return false;
    const QString file = scratch.filePath(QStringLiteral("temp1") + extension);
    pic::Bitmap picture{bitmap, false, 0};
    if (!pic::SaveBitmapByExtension(picture, file).ok())
        return false;
    return CreateImageObject(file, false, false);
}

namespace {

/// The in-memory road of CreateImageObjectFromPng; `png` is built only if the picture must
/// be stored through plain bitmaps after all.
bool createImageObjectFromDecodedPng(const QImage &decoded, const std::function<pic::PngPicture()> &png)
{
    if (!mainWindow())
        return false;
    if (qint64(decoded.width()) * decoded.height() > pic::kLargestAcceptedPixels) {
        showTooLarge(decoded.size());
        return false;
    }
    return makeNewImageObject(
        QStringLiteral("temp1.png"), QStringLiteral(".png"),
        [&](const QString &target, pic::PngPicture &working) {
            return storeImportedPng(png, decoded, target, working);
        },
        true, false, false);
}

} // namespace

bool CreateImageObjectFromPng(const pic::PngPicture &png, const QString &extension)
{
    // A plain RGB or RGBA picture stored as PNG goes straight from memory into place: it is
    // encoded once and not read back. Other pictures and extensions take a file first.
    const QImage decoded = extension == QLatin1String(".png") ? pictureObjectDecodedForm(png) : QImage();
    if (!decoded.isNull())
        return createImageObjectFromDecodedPng(decoded, [&png] { return png; });
    QTemporaryDir scratch;
    if (!scratch.isValid() || !core::isSafePathComponent(QStringLiteral("temp1") + extension))
        return false;
    const QString file = scratch.filePath(QStringLiteral("temp1") + extension);
    if (!pic::SavePngByExtension(png, file).ok())
        return false;
    return CreateImageObject(file, false, false);
}

bool CreateImageObjectFromPngPixels(const QImage &picture)
{
    // These two formats are what an RGB or RGBA PNG file reads back as, so the picture
    // itself is the decoded file; any other is made one first.
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        return CreateImageObjectFromPng(picture.hasAlphaChannel() ? pic::PngPicture::fromImageWithAlpha(picture)
                                                                  : pic::PngPicture::fromBitmap(picture),
                                        QStringLiteral(".png"));
    return createImageObjectFromDecodedPng(picture, [&picture] {
        return picture.hasAlphaChannel() ? pic::PngPicture::fromImageWithAlpha(picture)
                                         : pic::PngPicture::fromBitmap(picture);
    });
}

bool PasteClipboardImageObject()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasImage())
        return false;
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    if (picture.isNull())
        return false;
    // Checked before any conversion: a 24-bit copy of a huge picture would not fit.
    if (qint64(picture.width()) * picture.height() > pic::kLargestAcceptedPixels) {
        showTooLarge(picture.size());
        return false;
    }
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    const QString file = scratch.filePath(QStringLiteral("TempPaste.png"));
    pic::Bitmap bitmap{picture.convertToFormat(QImage::Format_BGR888), false, 0};
    if (!pic::SaveBitmapByExtension(bitmap, file).ok())
        return false;
    return CreateImageObject(file, true, false);
}

bool ConvertTextFieldToImage(QWidget *control)
{
    MainWindowServices *w = mainWindow();
    auto *field = qobject_cast<controls::TRichEditWithLinks *>(control);
    if (!w || !field || field->width() < 1 || field->height() < 1)
        return false;
    QImage bitmap(field->size(), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    {
        QPainter painter(&bitmap);
        painter.setClipRect(bitmap.rect());
        core::RenderRichEditToCanvas(*field->document(), painter, w->PixelsPerInch());
    }
    floodFill(bitmap, QPoint(0, bitmap.height() - 1), field->palette().color(QPalette::Base).rgb());

    QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    const QString file = scratch.filePath(QStringLiteral("TempPaste.png"));
    pic::Bitmap picture{bitmap.convertToFormat(QImage::Format_BGR888), false, 0};
    if (!pic::SaveBitmapByExtension(picture, file).ok() || !CreateImageObject(file, false, false))
        return false;
    factoryNeighbours().GiveNaturalSize(w->SelectObject().Ctrl);
    return true;
}

QWidget *CreateLabelObject()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return nullptr;
    const QString name = core::objectNameCounters().NextLabelObjectName(w->meObject(), w->CurrentPage());
    auto *c = new controls::TImage2(w->Form());
    AppendNewObject(c, name);
    RecordNewObject(name);
    c->move(100, 100);
    w->ProjectIni().writeString(name, QStringLiteral("fileext"), QStringLiteral(".png"));
    WriteProjectFile();
    setObjectPopupMenu(c, w->PopupMenuImage());
    AttachImageHandlers(c, false, false);
    c->setToolTip(w->EditMode() ? FileTypeHint(QStringLiteral("Billede: "), name, QStringLiteral("png")) : QString());
    if (!w->MultiPasteRunning())
        c->show();

    select(w, c);
    factoryNeighbours().SaveTextLabel(c);
    RebuildObjectNameList();
    WritePageObjectList();
    WriteImageObjectKeys(c);
    pageNeighbours().RefreshObjectList();
    return c;
}

void FlipSpeechBubble()
{
    MainWindowServices *w = mainWindow();
    if (!w || !IsImageSelected())
        return;
    core::IniDocument &doc = w->ProjectIni();
    QWidget *selected = w->SelectObject().Ctrl;
    const QString name = selected->objectName();
    if (!doc.readBool(name, QStringLiteral("BubbelStyle"), true) || !core::isSafePathComponent(name))
        return;
    callIfFilled(factoryRoutines().addUndoEntry, QStringLiteral("Cut"), name);

    QTextDocument text;
    const auto textFile = core::resolveInsideFolder(w->DataFolder(), QStringLiteral("tekster/") + name + QStringLiteral(".txt"));
    if (!textFile || !core::loadRichTextFile(*textFile, &text).ok())
        text.clear(); // a bubble without its text is drawn empty
    const LabelEditorLook look = factoryNeighbours().labelEditorLook();
    const QStringList lines = text.toPlainText().split(QLatin1Char('\n'));
    const QFontMetrics metrics(look.font);
    QList<int> widths;
    for (const QString &line : lines)
        widths << metrics.horizontalAdvance(line);
    const int lineHeight = metrics.height();
    const QSize size = pic::speechBubbleSize(widths, lineHeight);
    const int measured = size.width() - 50;

    const bool left = !doc.readBool(name, QStringLiteral("BubbleLeft"), true);
    doc.writeBool(name, QStringLiteral("BubbleLeft"), left);
    WriteProjectFile();

    core::TextLabelLines measure;
    measure.lines = lines;
    measure.widths = widths;
    measure.lineHeight = lineHeight;
    core::TextLabelFrame frame;
    // However long the text, the picture stays within the largest label picture.
    frame.size = size.boundedTo(QSize(core::kMaxTextLabelSide, core::kMaxTextLabelSide));
    frame.blockWidth = measured;
    frame.framed = true;
    core::TextLabelPaint paint;
    paint.font = look.font;
    paint.fontColor = look.fontColor;
    paint.background = look.background;
    paint.bubbleLeft = left;
    paint.centred = look.centred;
    const QImage bubble = core::drawTextLabel(measure, frame, paint);

    if (!IsImageSelected() || w->SelectObject().Ctrl != selected)
        return;
    auto *image = qobject_cast<controls::TImage2 *>(selected);
    pic::PngPicture png = pic::PngPicture::fromBitmap(bubble.convertToFormat(QImage::Format_BGR888));
    if (!core::MayWriteProjectDataFile(w->DataFolder(), billeder(w) + name + QStringLiteral(".png")))
        return;
    if (const core::Status saved = pic::SavePngByExtension(png, billeder(w) + name + QStringLiteral(".png")); !saved.ok()) {
        ShowCannotStoreMessage(name + QStringLiteral(".png"), billeder(w) + name + QStringLiteral(".png"), saved);
        return;
    }
    pictureObjectsDeleteDataFile(w, QStringLiteral("billeder/") + name + QStringLiteral(".bmp"));
    core::forgetMediaListing();
    pic::SetPngTransparentColor(png, true, pic::MagentaColorRef, 255);
    if (image) {
        image->setPicture(png.toImage());
        image->resize(png.width(), png.height());
        image->setStretch(true);
    }
}

} // namespace quorelle::editor
