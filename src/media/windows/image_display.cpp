/*
 * Shows one picture large on a black window over the whole screen and takes it away again.
 * ShowImageFullScreen turns a control's object name into a picture path in the project, loads and
 * scales the picture, and fills the window's two labels before showing it. It finds those labels
 * by the object names that the constructor gives them, so the names must stay as they are. A left
 * press on the close picture and a look at it both end in imgCloseClick, and the show and close
 * events pass the gaze targets to this window and back.
 */
#include "media/windows/image_display.h"

#include "controls/objects/zel_button.h"
#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/resampling.h"
#include "media/play/eye_tracker_targets.h"

#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace quorelle::media {

namespace {

constexpr int kCloseSize = 100;

/// The close picture: a white cross on a dark round field.
QPixmap closePicture()
{
    QPixmap picture(kCloseSize, kCloseSize);
    // A new QPixmap holds undefined pixels, so it is filled before painting; transparent keeps the
    // corners outside the round field see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(60, 60, 60));
    painter.setPen(QPen(Qt::white, 4));
    painter.drawEllipse(QRect(10, 10, kCloseSize - 20, kCloseSize - 20));
    painter.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(35, 35, kCloseSize - 35, kCloseSize - 35);
    painter.drawLine(kCloseSize - 35, 35, 35, kCloseSize - 35);
    return picture;
}

} // namespace

TfmImageDisplay::TfmImageDisplay()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TfmImageDisplay"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The pixmap is stretched to the label, so ShowImageFullScreen must give the label the
    // picture's own proportions.
    Image1->setScaledContents(true);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(19);
    Label1->setFont(font);
    QPalette white = Label1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(white);

    pnlControls = new QWidget(this);
    pnlControls->setObjectName(QStringLiteral("pnlControls"));
    pnlControls->setGeometry(0, 0, kCloseSize, kCloseSize);
    imgClose = new QLabel(pnlControls);
    imgClose->setObjectName(QStringLiteral("imgClose"));
    imgClose->setGeometry(0, 0, kCloseSize, kCloseSize);
    imgClose->setPixmap(closePicture());
    imgClose->setCursor(Qt::PointingHandCursor);
    imgClose->setProperty("Tag", 1);
    // A QLabel has no clicked signal; its presses arrive through eventFilter.
    imgClose->installEventFilter(this);
    // A large picture starts 5 % down the screen and can reach under this corner, so the panel
    // must lie above Image1.
    pnlControls->raise();
}

void TfmImageDisplay::imgCloseClick()
{
    close();
}

bool TfmImageDisplay::eventFilter(QObject *watched, QEvent *event)
{
    // The press itself closes: a user who cannot release at will is not kept waiting.
    if (watched == imgClose && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        imgCloseClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

GazeTargets TfmImageDisplay::gazeTargets(GazePath)
{
    GazeTargets targets;
    addGazeTarget(targets, gazeTagOf(imgClose), imgClose, [this] { imgCloseClick(); });
    return targets;
}

void TfmImageDisplay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    eyeTrackerTargets().SetImageDisplayTobiiControls(this);
}

void TfmImageDisplay::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    eyeTrackerTargets().SetMainformTobiiControls();
}

void ShowImageFullScreen(QWidget *window, QWidget *control, const QString &dataFolder, const QRect &screen)
{
    if (!window || !control)
        return;
    const QString name = control->objectName();
    if (!core::isSafePathComponent(name))
        return;
    const QString path = core::resolvePath(dataFolder, QStringLiteral("billeder/") + name + QStringLiteral(".png"));
    // A picture linked out of the project is the user's file, not the project's.
    if (!core::IsProjectDataFile(dataFolder, path))
        return;
    auto *image = window->findChild<QLabel *>(QStringLiteral("Image1"));
    auto *label = window->findChild<QLabel *>(QStringLiteral("Label1"));
    if (!image)
        return;
    window->setGeometry(screen);

    core::pictures::PngPicture png;
    // Leaves before either label is touched, and before png.height() is used as a divisor.
    if (!core::pictures::LoadPictureAsPng(path, png) || png.isEmpty())
        return;
    // On a 1920x1080 screen a 3000x2000 picture gets height 972 and width 1458. One of 400x300 is
    // lower than 972 and keeps its own size.
    int height = int(std::lround(0.9 * screen.height()));
    int width = int(std::lround(double(height) * png.width() / png.height()));
    if (png.height() < height) {
        width = png.width();
        height = png.height();
    } else {
        core::pictures::ResizePng(png, width, height);
    }
    // The position counts from the window's corner, not the desktop's, so screen.x() and
    // screen.y() stay out of it. The 1458x972 picture lands at 231, 54.
    image->setGeometry((screen.width() - width) / 2, (screen.height() - height) / 2, width, height);

    if (label) {
        // Exactly a button, not a kind of control built on one.
        const auto *button = qobject_cast<const controls::TZelbutton *>(control);
        if (button && control->metaObject() == &controls::TZelbutton::staticMetaObject) {
            label->setText(button->caption().remove(QLatin1Char('~')));
            // The label must take its new text's size first, because the centring on the next line
            // uses its width.
            label->adjustSize();
            label->move((screen.width() - label->width()) / 2, image->y() + image->height() + 5);
        } else {
            // The window can be used again, and the caption of the picture before would otherwise
            // stay.
            label->clear();
        }
    }
    image->setPixmap(QPixmap::fromImage(png.toImage()));
    window->show();
    window->raise();
}

} // namespace quorelle::media
