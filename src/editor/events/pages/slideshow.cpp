/*
 * Shows a list of picture files one at a time in a single window that stays on top, with steps
 * back and forward and the sound of the object each picture belongs to. ShowSlideshow() finds or
 * makes the window, gives it the folder and file names, sets PicIndex and calls ShowSlide(), which
 * draws the slide at that index. A step only moves the index within the list and calls ShowSlide()
 * again, so setSlides() must come before either. Sounds go through the main window's services, and
 * both a new slide and closing the window stop the main window's player.
 */
#include "editor/events/pages/slideshow.h"

#include "controls/pictures/loudspeaker_picture.h"
#include "core/base/numbers.h"
#include "core/files/path_resolver.h"
#include "core/files/safe_names.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/resampling.h"
#include "core/text/translate.h"
#include "editor/common/main_window_services.h"
#include "editor/events/sounds/event_sounds.h"
#include "media/sound/event_sound_player.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

#include <functional>

namespace quorelle::editor {

namespace {

/// The window's client size when it is made.
constexpr int kDesignWidth = 1000;
constexpr int kDesignHeight = 750;
constexpr int kArrowSize = 20;
constexpr int kSoundSize = 32;
/// "<name>10000" and a four-character extension: what follows the object's name.
constexpr int kSlideSuffixLength = 9;

// The one open slideshow window, or null. QPointer clears itself when the window is deleted by
// whatever route, so no dead pointer is left here.
QPointer<TfmDisplay> &displayWindow()
{
    static QPointer<TfmDisplay> window;
    return window;
}

/// A label that acts on a left click; a disabled one hears nothing, as the step buttons
/// at either end of the list must not step.
class ClickLabel : public QLabel
{
public:
    ClickLabel(QWidget *parent, std::function<void()> onClick)
        : QLabel(parent)
        , m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Qt sends the release to the label that was pressed even if the mouse has since left it,
        // so the position test lets the user cancel by dragging off. The action runs before the
        // base handler and therefore must not delete this label.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onClick;
};

QPixmap arrowPicture(bool pointsRight)
{
    QPixmap picture(kArrowSize, kArrowSize);
    // A new QPixmap has undefined contents, so it is cleared before the triangle is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 160));
    // With size 20 and margin 3 the right arrow has its tip at (17, 10) and its base from (3, 3)
    // to (3, 17); the left one mirrors it.
    const int m = 3;
    const int s = kArrowSize;
    if (pointsRight)
        painter.drawPolygon(QPolygon({QPoint(m, m), QPoint(s - m, s / 2), QPoint(m, s - m)}));
    else
        painter.drawPolygon(QPolygon({QPoint(s - m, m), QPoint(m, s / 2), QPoint(s - m, s - m)}));
    return picture;
}

void stopMainPlayer()
{
    MainWindowServices *w = mainWindow();
    if (media::EventSoundPlayer *player = w ? w->MediaPlayer1() : nullptr)
        player->stop();
}

/// True when the project's sound folder holds a sound of the object in a form the
/// slideshow shows the sound picture for.
bool hasObjectSound(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w || !core::isSafePathComponent(name))
        return false;
    // For an object "Hest" this tries lyd/Hest.wav, then .mp3, .wma and .mid, and stops at the
    // first file found.
    for (const char *ext : {".wav", ".mp3", ".wma", ".mid"}) {
        if (QFileInfo(core::resolvePath(w->DataFolder(), QStringLiteral("lyd/") + name + QLatin1String(ext))).isFile())
            return true;
    }
    return false;
}

} // namespace

TfmDisplay::TfmDisplay(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TfmDisplay"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The window's own caption is English in both languages.
    setWindowTitle(QStringLiteral("Display images"));
    setFixedSize(kDesignWidth, kDesignHeight);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);

    QFont stepFont = font();
    stepFont.setBold(true);
    stepFont.setUnderline(true);
    // The font is captured by reference, which holds only because makeStep is used inside this
    // constructor. The click action outlives it and so captures by value.
    const auto makeStep = [this, &stepFont](const char *name, const QString &text, void (TfmDisplay::*click)()) {
        auto *label = new ClickLabel(this, [this, click] { (this->*click)(); });
        label->setObjectName(QLatin1String(name));
        label->setFont(stepFont);
        label->setText(core::TranslateText(text));
        // placeButtons() reads the label widths, so each label must first take the size of its
        // translated text.
        label->adjustSize();
        return label;
    };
    const auto makePicture = [this](const char *name, const QPixmap &picture, void (TfmDisplay::*click)()) {
        auto *label = new ClickLabel(this, [this, click] { (this->*click)(); });
        label->setObjectName(QLatin1String(name));
        label->setPixmap(picture);
        label->resize(picture.size());
        return label;
    };
    lblForrige = makeStep("lblForrige", QStringLiteral("Forrige"), &TfmDisplay::ForrigeClick);
    lblNaeste = makeStep("lblNaeste", QStringLiteral("Næste"), &TfmDisplay::NaesteClick);
    imgForrige = makePicture("imgForrige", arrowPicture(false), &TfmDisplay::ForrigeClick);
    imgNaeste = makePicture("imgNaeste", arrowPicture(true), &TfmDisplay::NaesteClick);
    imgSound = makePicture("imgSound", controls::LoudspeakerPicture(kSoundSize), &TfmDisplay::imgSoundClick);
    imgSound->hide();

    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ResetImage();
    placeButtons();
}

// Neither PicIndex nor the picture changes here; the caller sets the index and calls ShowSlide()
// afterwards.
void TfmDisplay::setSlides(const QString &folder, const QStringList &slides)
{
    m_folder = folder;
    m_slides = slides;
}

void TfmDisplay::ResetImage()
{
    Image1->clear();
    // 800 by 600 in the 1000 by 750 window.
    Image1->resize(width() / 5 * 4, height() / 5 * 4);
}

void TfmDisplay::ShowSlide()
{
    stopMainPlayer();
    ResetImage();
    // An empty list is caught here too: its last index is -1, so even index 0 lies beyond it.
    if (PicIndex < 0 || PicIndex > m_slides.size() - 1)
        return;

    // The step buttons and the sound are this slide's, even when its picture cannot be
    // shown: the author can step past it, and the previous slide's sound is not offered.
    const bool hasPrevious = PicIndex > 0;
    const bool hasNext = PicIndex < m_slides.size() - 1;
    lblForrige->setEnabled(hasPrevious);
    imgForrige->setVisible(hasPrevious);
    lblNaeste->setEnabled(hasNext);
    imgNaeste->setVisible(hasNext);
    m_soundName.clear();
    imgSound->setVisible(false);

    // A slide that cannot be shown is passed by without a word: the show goes on.
    const QString entry = m_slides.at(PicIndex);
    if (!core::isSafePathComponent(entry))
        return;
    core::pictures::Bitmap bitmap;
    if (!core::pictures::LoadPictureAsBitmap(core::resolvePath(m_folder, entry), bitmap) || bitmap.image.isNull())
        return;

    const int pictureWidth = bitmap.image.width();
    const int pictureHeight = bitmap.image.height();
    const double ratio = double(pictureHeight) / pictureWidth;
    int imageWidth = 0;
    int imageHeight = 0;
    // 0.75 is the window's own height-to-width ratio; the side that limits the picture is fixed
    // first and pictures are never enlarged. A 1600 by 1200 picture becomes 733 by 550, a 1600 by
    // 900 one 800 by 450. Just under the limit a wide picture can come out 600 high, which when
    // centred ends at 675, where the step buttons begin.
    if (ratio >= 0.75) {
        imageHeight = qMin(height() - 200, pictureHeight);
        imageWidth = core::roundHalfEven(imageHeight / ratio);
    } else {
        imageWidth = qMin(width() - 200, pictureWidth);
        imageHeight = core::roundHalfEven(imageWidth * ratio);
    }
    // A very thin picture can round to nothing: 2000 by 1 gives a width of 800 and a height of
    // 0.4, hence 0, and an image of that size cannot be made.
    if (imageWidth < 1 || imageHeight < 1)
        return;
    Image1->resize(imageWidth, imageHeight);
    QImage shown(imageWidth, imageHeight, QImage::Format_BGR888);
    core::pictures::ResampleBitmap(bitmap.image, shown);
    if (shown.isNull())
        return;
    Image1->setPixmap(QPixmap::fromImage(shown));

    Image1->move((width() - Image1->width()) / 2, (height() - Image1->height()) / 2);
    placeButtons();

    // "Hest10000.bmp" loses its last nine characters and gives "Hest"; an entry of nine characters
    // or fewer names no object and gives an empty name.
    m_soundName = entry.size() > kSlideSuffixLength ? entry.chopped(kSlideSuffixLength) : QString();
    const bool sound = hasObjectSound(m_soundName);
    imgSound->setVisible(sound);
    if (sound)
        PlayEventSound(QStringLiteral("MusKlik"), m_soundName);
}

void TfmDisplay::placeButtons()
{
    // The row is laid out from the middle outwards: "Næste" starts at 510 and "Forrige" ends at
    // 490. If "Forrige" is 60 wide it starts at 430, its arrow at 405 and the loudspeaker at 330.
    const int top = height() - 75;
    lblNaeste->move(width() / 2 + 10, top);
    lblForrige->move(width() / 2 - lblForrige->width() - 10, top);
    imgForrige->move(lblForrige->x() - 25, top);
    imgNaeste->move(lblNaeste->x() + lblNaeste->width() + 5, top);
    imgSound->move(lblForrige->x() - 100, top - 3);
}

void TfmDisplay::NaesteClick()
{
    // Stays on the last slide at the end of the list. With an empty list this gives -1, which
    // ShowSlide() turns away.
    PicIndex = qMin(PicIndex + 1, int(m_slides.size()) - 1);
    ShowSlide();
}

void TfmDisplay::ForrigeClick()
{
    PicIndex = qMax(PicIndex - 1, 0);
    ShowSlide();
}

void TfmDisplay::imgSoundClick()
{
    // Repeats the sound ShowSlide() played for this slide; the loudspeaker is visible only when a
    // sound file was found, so the name is set by then.
    PlayEventSound(QStringLiteral("MusKlik"), m_soundName);
}

void TfmDisplay::closeEvent(QCloseEvent *event)
{
    stopMainPlayer();
    // Released on close (WA_DeleteOnClose); the next slideshow makes a new window even
    // before this one is gone.
    if (displayWindow() == this)
        displayWindow() = nullptr;
    QWidget::closeEvent(event);
}

TfmDisplay *fmDisplay()
{
    return displayWindow();
}

void ShowSlideshow(const QString &temp10000Folder, const QStringList &selectedImages)
{
    // Tested before the window is touched, so a missing folder leaves an open slideshow as it was.
    if (temp10000Folder.isEmpty() || !QFileInfo(temp10000Folder).isDir())
        return;
    QPointer<TfmDisplay> &window = displayWindow();
    if (!window) {
        MainWindowServices *w = mainWindow();
        window = new TfmDisplay(w ? w->Form() : nullptr);
    }
    window->setSlides(temp10000Folder, selectedImages);
    window->show();
    window->raise();
    window->ResetImage();
    if (selectedImages.isEmpty()) {
        // Deleting clears the QPointer as well, so the next call makes a new window.
        delete window.data();
        return;
    }
    // A reused window still has the index of the earlier show, so it goes back to the first slide.
    window->PicIndex = 0;
    window->ShowSlide();
}

} // namespace quorelle::editor
