/*
 * Turns an object's kind word into an icon index, and an index into a small icon painted in code,
 * so no picture files are needed. The two steps meet only in the kIcon constants: a new kind needs
 * a table entry, a draw function and a case in the switch. Icons are painted afresh at each call,
 * not cached.
 */
#include "editor/objects/kind_icons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quorelle::editor {

// Matches the word exactly, in lower case; any other word gives -1. The text flag matters for
// pictures only: "billede" with text gives kIconSpeechBubble, while "video" with text stays
// kIconVideo.
int KindIconIndexFor(const QString &kindWord, bool pictureHasText)
{
    static const QHash<QString, int> table = {
        {QStringLiteral("billede"), kIconPicture}, {QStringLiteral("tekst"), kIconTextField},
        {QStringLiteral("gif"), kIconGif},         {QStringLiteral("knap"), kIconButton},
        {QStringLiteral("video"), kIconVideo},     {QStringLiteral("flash"), kIconFlash},
        {QStringLiteral("hotspot"), kIconHotspot}, {QStringLiteral("shape"), kIconShape},
    };
    const int index = table.value(kindWord, -1);
    if (index == kIconPicture && pictureHasText)
        return kIconSpeechBubble;
    return index;
}

namespace {

// The draw functions use fixed coordinates for this size; a larger value would leave the drawings
// in the upper left corner instead of enlarging them.
constexpr int kSize = 16;

void drawPicture(QPainter &p)
{
    p.setPen(QColor(60, 60, 60));
    p.setBrush(QColor(170, 215, 255));
    p.drawRect(1, 2, 13, 11);
    p.setBrush(QColor(70, 150, 60));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({QPoint(2, 13), QPoint(6, 7), QPoint(9, 11), QPoint(11, 9), QPoint(14, 13)}));
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QPoint(11, 5), 2, 2);
}

void drawBubble(QPainter &p)
{
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    QPainterPath path;
    path.addRoundedRect(QRectF(1, 1, 14, 10), 3, 3);
    path.moveTo(4, 11);
    path.lineTo(3, 15);
    path.lineTo(8, 11);
    // The tail starts on the body's lower edge, at y = 1 + 10 = 11. Merging the two shapes keeps
    // the outline from running between them.
    p.drawPath(path.simplified());
    p.drawLine(4, 5, 12, 5);
    p.drawLine(4, 8, 10, 8);
}

void drawText(QPainter &p)
{
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 13, 13);
    p.setPen(QColor(30, 30, 160));
    // Gives lines at y = 4, 7 and 10; the next, 13, is past the limit.
    for (int y = 4; y <= 11; y += 3)
        p.drawLine(3, y, 12, y);
}

void drawGif(QPainter &p)
{
    p.setPen(QColor(60, 60, 60));
    p.setBrush(QColor(255, 230, 150));
    p.drawRect(1, 1, 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 60, 60));
    p.drawEllipse(QPoint(5, 8), 3, 3);
    // Partly transparent, so the second disc looks like a fading copy of the first and suggests
    // movement.
    p.setBrush(QColor(210, 60, 60, 110));
    p.drawEllipse(QPoint(10, 8), 3, 3);
}

void drawButton(QPainter &p)
{
    p.setPen(QColor(90, 90, 90));
    p.setBrush(QColor(220, 220, 220));
    p.drawRoundedRect(QRectF(1, 3, 14, 10), 2, 2);
    p.setPen(Qt::white);
    p.drawLine(2, 4, 14, 4);
    p.setPen(QColor(120, 120, 120));
    p.drawLine(2, 12, 14, 12);
}

void drawVideo(QPainter &p)
{
    p.setPen(QColor(40, 40, 40));
    p.setBrush(QColor(70, 70, 70));
    p.drawRect(1, 2, 13, 11);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(6, 5), QPoint(11, 8), QPoint(6, 11)}));
}

void drawFlash(QPainter &p)
{
    p.setPen(QColor(120, 20, 20));
    p.setBrush(QColor(220, 40, 40));
    p.drawRect(1, 1, 13, 13);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(10, 4, 7, 8);
    p.drawLine(7, 8, 9, 8);
    p.drawLine(9, 8, 5, 12);
}

void drawHotspot(QPainter &p)
{
    QPen pen(QColor(255, 128, 0));
    pen.setStyle(Qt::DashDotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, 13, 13);
    // A fresh solid pen, since the dash pattern of the frame would break up the short arms of the
    // cross.
    p.setPen(QColor(255, 128, 0));
    p.drawLine(8, 5, 8, 11);
    p.drawLine(5, 8, 11, 8);
}

void drawShape(QPainter &p)
{
    p.setPen(QColor(40, 40, 120));
    p.setBrush(QColor(120, 140, 230));
    p.drawEllipse(1, 3, 9, 9);
    p.setBrush(QColor(230, 120, 120));
    // Painted last, so it covers the part of the circle it overlaps.
    p.drawRect(7, 7, 7, 7);
}

} // namespace

QIcon KindIcon(int index)
{
    void (*draw)(QPainter &) = nullptr;
    switch (index) {
    case kIconPicture: draw = drawPicture; break;
    case kIconSpeechBubble: draw = drawBubble; break;
    case kIconTextField: draw = drawText; break;
    case kIconGif: draw = drawGif; break;
    case kIconButton: draw = drawButton; break;
    case kIconVideo: draw = drawVideo; break;
    case kIconFlash: draw = drawFlash; break;
    case kIconHotspot: draw = drawHotspot; break;
    case kIconShape: draw = drawShape; break;
    // An index without a drawing gives an empty icon, not an error.
    default: return QIcon();
    }
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    // The painter has to let go of the pixmap before the icon is made from it.
    painter.end();
    return QIcon(pixmap);
}

} // namespace quorelle::editor
