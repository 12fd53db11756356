#include "editor/objects/button_image.h"

#include "controls/zel_button.h"
#include "core/ini_document.h"
#include "editor/common/main_window_services.h"

#include <QFileInfo>
#include <QImage>

namespace quorelle::editor {

void PlaceButtonImage(bool fill, const QString &file, controls::TZelbutton *button, int margin)
{
    if (!button || file.isEmpty() || !QFileInfo(file).isFile())
        return;
    QImage picture(file);
    if (picture.isNull()) {
        qWarning("Button picture not readable: %s", qPrintable(file));
        return;
    }
    const QSize area(qMax(1, button->width() - 2 * margin), qMax(1, button->height() - 2 * margin));
    const QImage drawn = picture.scaled(area, fill ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation);
    button->setButtonPng(drawn);

    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    core::IniDocument &doc = w->ProjectIni();
    const QString name = button->objectName();
    const QString widthKey = QStringLiteral("Imgwidth");
    const QString heightKey = QStringLiteral("Imgheight");
    // Written on every page load otherwise; the file would come out the same.
    if (doc.valueExists(name, widthKey) && doc.valueExists(name, heightKey)
        && doc.readInteger(name, widthKey, -1) == drawn.width()
        && doc.readInteger(name, heightKey, -1) == drawn.height())
        return;
    doc.writeInteger(name, widthKey, drawn.width());
    doc.writeInteger(name, heightKey, drawn.height());
    const core::Status written = doc.updateFile();
    if (!written)
        qWarning("Project file not written: %s", qPrintable(written.details()));
}

} // namespace quorelle::editor
