#include "media/windows/popup_window.h"

#include "controls/objects/gif.h"
#include "controls/objects/image2.h"
#include "controls/objects/rich_edit_with_links.h"
#include "core/base/windows_color.h"
#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/project/ini_document.h"
#include "core/project/object_names.h"
#include "core/project/stored_sizes.h"
#include "platform/timer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace quorelle::media {

namespace {

constexpr int kMagenta = 0xFF00FF;

/// The picture with every pixel of the colour fully transparent and all others opaque.
QImage withTransparentColor(const QImage &picture, const QColor &color)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = color.rgb() & RGB_MASK;
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = (line[x] & RGB_MASK) == key ? 0 : (line[x] | 0xFF000000u);
    }
    return out;
}

void setClientSize(QWidget *window, QWidget *content, const QSize &size)
{
    // A stored size comes from a project file: a damaged one must not make a window larger
    // than the screen can show (or one of no size at all).
    QSize fitted = size.expandedTo(QSize(1, 1));
    if (const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        fitted = fitted.boundedTo(screen->availableGeometry().size());
    content->setGeometry(QRect(QPoint(0, 0), fitted));
    window->setFixedSize(fitted);
}

} // namespace

TfmPopUp::TfmPopUp()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TfmPopUp"));
    setAttribute(Qt::WA_DeleteOnClose);
    Image21 = new controls::TImage2(this);
    Image21->setObjectName(QStringLiteral("Image21"));
    Image21->setStretch(true);
    Gif1 = new controls::TGif(this);
    Gif1->setObjectName(QStringLiteral("Gif1"));
    Gif1->setStretch(true);
    RichEditWithLinks1 = new controls::TRichEditWithLinks(this);
    RichEditWithLinks1->setObjectName(QStringLiteral("RichEditWithLinks1"));
    RichEditWithLinks1->setPlainText(QStringLiteral("RichEditWithLinks1"));
    lbName = new QLabel(this);
    lbName->setObjectName(QStringLiteral("lbName"));
    lbName->hide();
    Timer1 = new platform::Timer(this);
    Timer1->setInterval(1000);
    QObject::connect(Timer1, &platform::Timer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

void TfmPopUp::keyPressEvent(QKeyEvent *event)
{
    if (onKeyDown)
        onKeyDown(event);
}

void TfmPopUp::keyReleaseEvent(QKeyEvent *event)
{
    if (onKeyUp)
        onKeyUp(event);
}

void TfmPopUp::Timer1Timer()
{
    Timer1->stop();
    setEnabled(true);
    // Outside reading programs take the text from the clipboard; a clipboard that will not
    // take it is no error. A picture or GIF window hides its text field, which then holds
    // only its placeholder: what the user copied stays.
    if (RichEditWithLinks1->isHidden())
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(RichEditWithLinks1->toPlainText());
}

bool ShowObjectPopUp(const QString &name, const QString &mode, const PopUpHost &host)
{
    if (!host.projectIni)
        return false;
    const core::IniDocument &ini = *host.projectIni;
    // An object hidden at the start is built on the page, so that a show list can open
    // its pop-up later; a show list opens it whatever the start visibility says.
    if (mode == QLatin1String("read") && !ini.readBool(name, QStringLiteral("VisObjekt"), true))
        return false;
    if (!ini.readBool(name, QStringLiteral("ShowPopUp"), false))
        return false;
    if (QWidget *open = findObjectPopUp(name)) {
        open->show();
        open->raise();
        open->activateWindow();
        open->setFocus();
        return true;
    }

    const QString kind = core::ObjectKindFromName(name, ini);
    const bool text = kind == QLatin1String("tekst");
    const bool picture = kind == QLatin1String("billede");
    const bool gif = kind == QLatin1String("gif");
    if (!text && !picture && !gif)
        return false;

    auto *popUp = new TfmPopUp;
    popUp->onKeyDown = host.keyDown;
    popUp->onKeyUp = host.keyUp;
    const QRect stored = core::ReadObjectBounds(ini, name, 100, 100);
    const int left = stored.left();
    const int top = stored.top();
    const QSize size = stored.size();
    popUp->move(host.place ? host.place(left, top) : QPoint(left, top));
    popUp->setWindowTitle(QString());
    popUp->lbName->setText(name);

    if (text) {
        if (host.clearClipboardForText) {
            if (QClipboard *clipboard = QGuiApplication::clipboard())
                clipboard->clear();
        }
        popUp->Image21->hide();
        popUp->Gif1->hide();
        controls::TRichEditWithLinks *field = popUp->RichEditWithLinks1;
        field->setVerticalScrollBarPolicy(ini.readBool(name, QStringLiteral("ScrollBar"), true)
                                              ? Qt::ScrollBarAsNeeded
                                              : Qt::ScrollBarAlwaysOff);
        field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        field->setObjectName(name);
        field->clear();
        if (host.loadText)
            host.loadText(field);
        setClientSize(popUp, field, host.textSize ? host.textSize(size.width(), size.height()) : size);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, core::colorFromWindows(ini.readInteger(name, QStringLiteral("Color"), core::clWhite)));
        field->setPalette(palette);
        field->setReadOnly(true);
    } else if (picture) {
        popUp->Gif1->hide();
        popUp->RichEditWithLinks1->hide();
        const QString ext = ini.readString(name, QStringLiteral("fileext"), QStringLiteral(".bmp")).toLower();
        const QString file = core::resolvePath(host.dataFolder, QStringLiteral("billeder/") + name + ext);
        QImage image;
        if (core::IsProjectDataFile(host.dataFolder, file))
            image.load(file);
        if (!image.isNull() && ini.readBool(name, QStringLiteral("Transperant"), false))
            image = withTransparentColor(image, core::colorFromWindows(ini.readInteger(name, QStringLiteral("TransperantColor"), kMagenta)));
        popUp->Image21->setPicture(image);
        popUp->Image21->setObjectName(name);
        setClientSize(popUp, popUp->Image21, size);
    } else {
        popUp->Image21->hide();
        popUp->RichEditWithLinks1->hide();
        // Stored names say "Billeder"; the folder on disk may be spelt in any case.
        const QString file = core::resolvePath(host.dataFolder, QStringLiteral("Billeder/") + name + QStringLiteral(".gif"));
        if (core::IsProjectDataFile(host.dataFolder, file))
            popUp->Gif1->loadFromFile(file);
        setClientSize(popUp, popUp->Gif1, size);
        popUp->Gif1->setAnimate(true);
        popUp->Gif1->setObjectName(name);
    }

    // The content gets the program's handlers once it is filled: a change handler that
    // saves a text field must not see the field emptied and loaded.
    if (host.attachHandlers)
        host.attachHandlers(popUp);
    registerObjectPopUp(popUp);
    popUp->show();
    if (text || picture) {
        // The click that opened the window must not also click its content.
        popUp->setEnabled(false);
        popUp->Timer1->start();
    }
    return true;
}

} // namespace quorelle::media
