/*
 * Draws the folder viewer's button pictures in code and puts them on flat buttons. A picture is
 * painted on a dark 96 by 96 pixmap with one white pen and two small helpers for triangles and
 * curved arrows. The button maker takes any pixmap, and the folder viewer's variant adds the
 * picture and a Danish name looked up by the enum's number. Order therefore matters: the name
 * table must follow the enum, value for value.
 */
#include "media/windows/folder_viewer_pictures.h"

#include "controls/services/button_texts.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace quorelle::media {

namespace {

// The path is filled and not stroked, so the caller's 7-pixel pen adds no width and the corners
// stay exactly where they are given.
void fvTriangle(QPainter &p, QPointF a, QPointF b, QPointF c)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.fillPath(path, Qt::white);
}

// Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. Both arcs
// start at the top (90 * 16) and cover three quarters of the circle. The open quarter lies on the
// side the arrowhead points to: for clockwise the span of +270 degrees runs by the left and the
// bottom to three o'clock, which leaves the upper right free for the tip at (62, 22).
void fvArrowArc(QPainter &p, bool clockwise)
{
    p.drawArc(QRectF(22, 22, 52, 52), clockwise ? 90 * 16 : 90 * 16, clockwise ? 270 * 16 : -270 * 16);
    if (clockwise)
        fvTriangle(p, {48, 12}, {48, 34}, {62, 22});
    else
        fvTriangle(p, {48, 12}, {48, 34}, {34, 22});
}

} // namespace

// There is no default branch, so a kind without a case comes out as an empty dark square. Pen and
// brush changes in a case last for that one picture, since the painter is made anew for each call.
QPixmap folderViewerPicture(FolderViewerPicture kind)
{
    QPixmap pixmap(96, 96);
    pixmap.fill(QColor(31, 31, 31));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (kind) {
    // Previous and next carry a bar at the end they skip to, so that neither can be taken for
    // the plain triangle that starts the slide show.
    case FolderViewerPicture::Prev:
        fvTriangle(p, {72, 22}, {72, 74}, {36, 48});
        p.fillRect(22, 22, 10, 52, Qt::white);
        break;
    case FolderViewerPicture::Play:
        fvTriangle(p, {32, 22}, {32, 74}, {76, 48});
        break;
    case FolderViewerPicture::Pause:
        p.fillRect(28, 24, 14, 48, Qt::white);
        p.fillRect(54, 24, 14, 48, Qt::white);
        break;
    case FolderViewerPicture::Next:
        fvTriangle(p, {24, 22}, {24, 74}, {60, 48});
        p.fillRect(64, 22, 10, 52, Qt::white);
        break;
    case FolderViewerPicture::Close:
    // Close and CloseTools share the cross, as Replay and RotateLeft share an arrow; the names
    // given in folderViewerButton tell them apart.
    case FolderViewerPicture::CloseTools:
        p.drawLine(28, 28, 68, 68);
        p.drawLine(68, 28, 28, 68);
        break;
    case FolderViewerPicture::Sound:
        p.fillRect(20, 38, 14, 20, Qt::white);
        // Two triangles side by side make the four-cornered cone of the loudspeaker.
        fvTriangle(p, {30, 38}, {30, 58}, {52, 74});
        fvTriangle(p, {30, 38}, {52, 22}, {52, 74});
        // Starting at -60 degrees and spanning 120 centres the sound waves on three o'clock, so
        // they open to the right.
        p.drawArc(QRectF(46, 32, 24, 32), -60 * 16, 120 * 16);
        p.drawArc(QRectF(46, 22, 38, 52), -60 * 16, 120 * 16);
        break;
    case FolderViewerPicture::Thumbs:
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.fillRect(20 + c * 20, 20 + r * 20, 15, 15, Qt::white);
        break;
    case FolderViewerPicture::Stretch:
        p.drawRect(18, 26, 60, 44);
        fvTriangle(p, {22, 30}, {38, 30}, {22, 44});
        fvTriangle(p, {74, 66}, {58, 66}, {74, 52});
        break;
    case FolderViewerPicture::NormalSize:
        p.drawRect(32, 36, 32, 24);
        // The thinner pen sets the outer frame apart from the thick inner one.
        p.setPen(QPen(Qt::white, 3));
        p.drawRect(18, 26, 60, 44);
        break;
    case FolderViewerPicture::PosTools:
        fvTriangle(p, {48, 12}, {30, 36}, {66, 36});
        fvTriangle(p, {48, 84}, {30, 60}, {66, 60});
        break;
    case FolderViewerPicture::Replay:
        fvArrowArc(p, false);
        break;
    case FolderViewerPicture::Tool:
        p.drawLine(24, 30, 72, 30);
        p.drawLine(24, 48, 72, 48);
        p.drawLine(24, 66, 72, 66);
        break;
    case FolderViewerPicture::RotateRight:
        fvArrowArc(p, true);
        break;
    case FolderViewerPicture::RotateLeft:
        fvArrowArc(p, false);
        break;
    case FolderViewerPicture::Resize:
        p.drawRect(20, 20, 56, 56);
        p.drawRect(20, 50, 26, 26);
        break;
    case FolderViewerPicture::OpenFolder:
        p.setBrush(QColor(230, 190, 80));
        p.setPen(Qt::NoPen);
        p.drawRect(12, 30, 72, 48);
        p.drawRect(12, 22, 30, 12);
        break;
    case FolderViewerPicture::Record:
        p.setBrush(Qt::red);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(48, 48), 26, 26);
        break;
    case FolderViewerPicture::Text:
        p.drawLine(24, 24, 72, 24);
        p.drawLine(48, 24, 48, 74);
        break;
    case FolderViewerPicture::Options:
        p.drawEllipse(QPointF(48, 48), 16, 16);
        for (int i = 0; i < 8; ++i) {
            // Saving and restoring keeps the turns from adding up: i = 2 is drawn at 90 degrees,
            // not at 0 + 45 + 90.
            p.save();
            p.translate(48, 48);
            p.rotate(i * 45);
            p.drawLine(0, 22, 0, 32);
            p.restore();
        }
        break;
    case FolderViewerPicture::SpinUp:
        fvTriangle(p, {48, 24}, {20, 70}, {76, 70});
        break;
    case FolderViewerPicture::SpinDown:
        fvTriangle(p, {48, 72}, {20, 26}, {76, 26});
        break;
    case FolderViewerPicture::Mp4:
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 20, QFont::Bold));
        p.drawText(QRect(0, 0, 96, 96), Qt::AlignCenter, QStringLiteral("MP4"));
        break;
    }
    return pixmap;
}

// The parent owns the button. Without a focus policy a click leaves the keyboard focus where it
// was. No icon size is set here.
QPushButton *mediaPictureButton(QWidget *parent, const char *name, const QPixmap &picture)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(picture));
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    return button;
}

QPushButton *folderViewerButton(QWidget *parent, const char *name, FolderViewerPicture picture)
{
    // What each picture stands for, read to a user who does not see it.
    static const char *const names[] = {
        "Forrige", "Afspil", "Pause", "Næste", "Luk", "Lyd", "Miniaturer", "Stræk", "Normal størrelse",
        "Flyt værktøjer", "Afspil igen", "Værktøjer", "Drej til højre", "Drej til venstre", "Skift størrelse",
        "Åbn mappe", "Optag", "Tekst", "Indstillinger", "Luk værktøjer", "Op", "Ned", "Lav MP4",
    };
    // The check compares with Mp4, so Mp4 must stay the last value of the enum; one added behind
    // it would not be counted.
    static_assert(std::size(names) == std::size_t(FolderViewerPicture::Mp4) + 1, "one name per picture");
    QPushButton *button = mediaPictureButton(parent, name, folderViewerPicture(picture));
    controls::NameButton(button, QString::fromUtf8(names[std::size_t(picture)]));
    return button;
}

} // namespace quorelle::media
