#include "media/page/page_objects.h"

#include "controls/objects/gif.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/page_object_looks.h"
#include "controls/objects/windows_media_player2.h"
#include "core/files/project_data_file.h"
#include "core/project/ini_document.h"
#include "core/project/stored_sizes.h"
#include "media/page/page_build_host.h"

#include <QStringList>
#include <QTextEdit>

namespace quorelle::media {

void PlacePageObject(PageBuildHost &host, QWidget *control, const QString &name)
{
    control->hide();
    control->setObjectName(name);
    control->setToolTip(QString());
    host.addObject(control, name);
    const QRect stored = core::ReadObjectBounds(host.projectIni(), name, 100, 100);
    control->move(host.screenPlace(stored.topLeft()));
}

QRect ScreenBounds(PageBuildHost &host, const QString &name, int defaultWidth, int defaultHeight, bool roundUpSize)
{
    const QRect stored = core::ReadObjectBounds(host.projectIni(), name, defaultWidth, defaultHeight);
    return QRect(host.screenPlace(stored.topLeft()),
                 QSize(host.screenLength(stored.width(), roundUpSize), host.screenLength(stored.height(), roundUpSize)));
}

controls::TGif *BuildGifObject(PageBuildHost &host, const QString &name)
{
    auto *gif = new controls::TGif(host.objectParent());
    PlacePageObject(host, gif, name);
    const QRect bounds = ScreenBounds(host, name, 100, 100, false);
    // Loaded at its own size first, so the whole animation is read, then stretched to the box.
    gif->setAutoSize(true);
    const QString file = core::FindProjectDataFile(host.dataFolder(), QStringLiteral("billeder"), name + QStringLiteral(".gif"));
    if (file.isEmpty())
        qWarning("GIF of %s not found; the object is built without it", qPrintable(name));
    else if (!gif->loadFromFile(file))
        qWarning("GIF of %s not readable: %s", qPrintable(name), qPrintable(file));
    gif->setAutoSize(false);
    gif->setGeometry(bounds);
    gif->setStretch(true);
    gif->setAnimate(false);
    host.madeObject(gif, PageObjectKind::Gif);
    return gif;
}

controls::TManyShape *BuildShapeObject(PageBuildHost &host, const QString &name)
{
    auto *shape = new controls::TManyShape(host.objectParent());
    PlacePageObject(host, shape, name);
    shape->setGeometry(ScreenBounds(host, name, 100, 100, true));
    controls::ApplyStoredShapeLook(shape, host.projectIni(), !host.playing());
    host.madeObject(shape, PageObjectKind::Shape);
    return shape;
}

bool IsNoVideoPlaying(PageBuildHost &host)
{
    for (QWidget *control : host.pageControls()) {
        const auto *player = qobject_cast<const controls::TWindowsMediaPlayer2 *>(control);
        if (player && player->playState() == controls::wmppsPlaying)
            return false;
    }
    return true;
}

QString PageTextToSpeak(PageBuildHost &host, bool onlyMarked)
{
    QStringList texts;
    for (QWidget *control : host.pageControls()) {
        const auto *field = qobject_cast<const QTextEdit *>(control);
        if (!field || (onlyMarked && !host.projectIni().readBool(field->objectName(), QStringLiteral("SpeechSV"), false)))
            continue;
        texts << field->toPlainText();
    }
    const QString joined = texts.join(QLatin1Char(' '));
    return joined.trimmed().isEmpty() ? QString() : joined;
}

} // namespace quorelle::media
