#include "editor/objects/button_image.h"

#include "controls/zel_button.h"
#include "core/ini_document.h"
#include "core/numbers.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_picture.h"
#include "core/pictures/resampling.h"
#include "editor/common/main_window_services.h"
#include "editor/objects/object_build_rules.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace quorelle::editor {

namespace {

namespace pic = core::pictures;

/// The size a picture is laid on a button: the side that is relatively longer fills the
/// button less the margin (taken once, not from both edges; the whole side when tiling),
/// the other keeps the proportions. A picture lower than that keeps its own size.
QSize laidSize(const pic::PngPicture &png, QSize button, int margin, bool tile)
{
    const double pictureRatio = double(png.height()) / png.width();
    const double buttonRatio = double(button.height()) / button.width();
    QSize target;
    if (pictureRatio > buttonRatio) {
        const int height = tile ? button.height() : button.height() - margin;
        target = QSize(core::roundHalfEven(height / pictureRatio), height);
    } else {
        const int width = tile ? button.width() : button.width() - margin;
        target = QSize(width, core::roundHalfEven(width * pictureRatio));
    }
    if (png.height() < target.height())
        return QSize(png.width(), png.height());
    return target.expandedTo(QSize(1, 1));
}

/// A card back covers the whole button: a larger picture is scaled down to it, a smaller
/// one repeated from the top left corner.
QImage tiled(pic::PngPicture png, QSize button)
{
    if (button.width() < png.width() && button.height() < png.height()) {
        pic::ResizePng(png, button.width(), button.height());
        return png.toImage();
    }
    QImage canvas(button, QImage::Format_RGB888);
    canvas.fill(Qt::black);
    const QImage tile = png.toImage();
    QPainter painter(&canvas);
    for (int column = 0; column <= button.width() / png.width(); ++column)
        for (int row = 0; row <= button.height() / png.height(); ++row)
            painter.drawImage(column * png.width(), row * png.height(), tile);
    return canvas;
}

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
    const core::Status written = doc.updateFile();
    if (!written)
        qWarning("Project file not written: %s", qPrintable(written.details()));
}

} // namespace

void PlaceButtonImage(bool tile, const QString &file, controls::TZelbutton *button, int margin)
{
    if (!button || file.isEmpty() || !QFileInfo(file).isFile() || button->width() < 1 || button->height() < 1)
        return;
    pic::PngPicture png;
    const core::Status loaded = pic::LoadPictureAsPng(file, png);
    if (!loaded || png.width() < 1 || png.height() < 1) {
        qWarning("Button picture not readable: %s", qPrintable(file));
        return;
    }
    const QSize target = laidSize(png, button->size(), margin, tile);
    storeLaidSize(button, target);
    if (tile) {
        button->setButtonPng(tiled(png, button->size()));
    } else {
        pic::ResizePng(png, target.width(), target.height());
        button->setButtonPng(png.toImage());
    }
    button->update();
}

} // namespace quorelle::editor
