/*
 * Draws the fixed pictures of an HTML package with QPainter, so the one picture that comes from
 * outside is the logo handed in. The list pairs a picture name with the file name it is saved
 * under, and the drawing function picks its branch by that file name. The two must therefore
 * change together: a listed file name without a branch gives a null image. Both helpers serve the
 * drawing function, one giving a clear canvas and the other the round ground under most of the
 * buttons.
 */
#include "core/packaging/html_export/web_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace quorelle::core {

const QList<WebPackPicture> &WebPackPictures()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const QList<WebPackPicture> pictures{
        {QStringLiteral("imgLogo200"), QStringLiteral("logo200.png")},
        {QStringLiteral("imgReturn"), QStringLiteral("return.png")},
        {QStringLiteral("imgPlus"), QStringLiteral("plus.png")},
        {QStringLiteral("imgMinus"), QStringLiteral("minus.png")},
        {QStringLiteral("imgSpeaker"), QStringLiteral("speaker.png")},
        {QStringLiteral("imgEraseText"), QStringLiteral("delete128.png")},
        {QStringLiteral("imgWait"), QStringLiteral("wait.png")},
        {QStringLiteral("imgYoutubeLogo"), QStringLiteral("youtubelogo.png")},
    };
    return pictures;
}

namespace {

QImage blankWebPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without the fill, rubbish would show around the drawn
    // shape.
    image.fill(Qt::transparent);
    return image;
}

// Measures follow the size: 128 gives a pen of 4 and a circle of 120 starting at 4, so the
// outline's outer edge stays 2 pixels inside the picture. The painter keeps this thin dark pen and
// the ground colour afterwards, so callers set their own before drawing the symbol.
void roundButtonGround(QPainter &p, int size, const QColor &colour)
{
    p.setPen(QPen(QColor(40, 40, 40), size / 32.0));
    p.setBrush(colour);
    p.drawEllipse(QRectF(size / 32.0, size / 32.0, size - size / 16.0, size - size / 16.0));
}

} // namespace

QImage DrawWebPackPicture(const QString &fileName, const QImage &logo)
{
    const int s = 128;
    QImage image;
    if (fileName == QLatin1String("logo200.png")) {
        // The proportions are kept without padding, so a logo of 400 x 200 comes out as 200 x 100
        // and not as a square.
        if (!logo.isNull())
            return logo.scaled(200, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
        image = blankWebPicture(200, 200);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        roundButtonGround(p, 200, QColor(0, 64, 128));
        p.setPen(Qt::white);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(120);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(0, 0, 200, 200), Qt::AlignCenter, QStringLiteral("Q"));
        return image;
    }
    if (fileName == QLatin1String("youtubelogo.png")) {
        image = blankWebPicture(180, 128);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 33, 23));
        p.drawRoundedRect(QRectF(4, 14, 172, 100), 28, 28);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(72, 40), QPointF(118, 64), QPointF(72, 88)}));
        return image;
    }
    // The remaining pictures share this canvas, on which the coordinates below are fixed numbers
    // with the centre at 64, 64; a change of size would mean changing them too.
    image = blankWebPicture(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen thick(Qt::white, 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (fileName == QLatin1String("plus.png") || fileName == QLatin1String("minus.png")) {
        roundButtonGround(p, s, QColor(0, 120, 60));
        p.setPen(thick);
        p.drawLine(34, 64, 94, 64);
        // Plus is the minus picture with an upright bar of the same length across it.
        if (fileName == QLatin1String("plus.png"))
            p.drawLine(64, 34, 64, 94);
    } else if (fileName == QLatin1String("return.png")) {
        roundButtonGround(p, s, QColor(0, 90, 160));
        p.setPen(thick);
        QPainterPath path;
        path.moveTo(90, 88);
        path.cubicTo(96, 50, 70, 40, 44, 44);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The arrow head is drawn last and covers the round end of the curve at 44, 44, so line
        // and head look like one shape.
        p.drawPolygon(QPolygonF({QPointF(28, 44), QPointF(54, 24), QPointF(54, 64)}));
    } else if (fileName == QLatin1String("speaker.png")) {
        roundButtonGround(p, s, QColor(250, 250, 250));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 30));
        p.drawPolygon(QPolygonF({QPointF(28, 50), QPointF(46, 50), QPointF(70, 28), QPointF(70, 100), QPointF(46, 78),
                                 QPointF(28, 78)}));
        p.setPen(QPen(QColor(30, 30, 30), 7, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree: from -50 over 100 degrees is an arc
        // centred on the right-hand side, opening away from the speaker.
        p.drawArc(QRectF(62, 44, 28, 40), -50 * 16, 100 * 16);
        p.drawArc(QRectF(60, 32, 44, 64), -50 * 16, 100 * 16);
    } else if (fileName == QLatin1String("delete128.png")) {
        roundButtonGround(p, s, QColor(200, 30, 30));
        p.setPen(thick);
        p.drawLine(42, 42, 86, 86);
        p.drawLine(86, 42, 42, 86);
    } else if (fileName == QLatin1String("wait.png")) {
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 12; ++i) {
            // Save and restore undo the turn of each round; otherwise the angles would add up.
            // Moving to the centre first makes the bars turn about it: twelve steps of 30 degrees
            // fill the circle, with the opacity rising from 40 to 238.
            p.save();
            p.translate(64, 64);
            p.rotate(i * 30);
            p.setBrush(QColor(0, 64, 128, 40 + i * 18));
            p.drawRoundedRect(QRectF(-6, -58, 12, 30), 6, 6);
            p.restore();
        }
    } else {
        return QImage();
    }
    return image;
}

} // namespace quorelle::core
