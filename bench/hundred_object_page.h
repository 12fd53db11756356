#pragma once

// The page that the page-building benchmarks show: 100 objects in [Side1], 25 each of
// pictures (billeder/B<n>S1.jpg, 200 x 150), text fields, buttons and shapes.

#include <QImage>
#include <QString>

namespace {

QString pageOfHundredObjects()
{
    QString ini = QStringLiteral("[Side1]\nObjstr=");
    QString sections;
    for (int i = 0; i < 25; ++i) {
        const QString n = QString::number(i);
        ini += QStringLiteral(" B%1S1 T%1S1 K%1S1 Q%1S1").arg(n);
        const QString place = QStringLiteral("left=%1\ntop=%2\n").arg(i % 5 * 200).arg(i / 5 * 150);
        sections += QStringLiteral("[B%1S1]\nwidth=200\nheight=150\nfileext=.jpg\n").arg(n) + place;
        sections += QStringLiteral("[T%1S1]\nwidth=180\nheight=60\n").arg(n) + place;
        sections += QStringLiteral("[K%1S1]\nwidth=120\nheight=40\nCaption=Knap %1\n").arg(n) + place;
        sections += QStringLiteral("[Q%1S1]\nAShape=%2\nSShape=3\n").arg(n).arg(i % 2) + place;
    }
    return ini + QLatin1Char('\n') + sections;
}

// A picture with detail everywhere, so that JPEG cannot shrink it to nothing.
QImage patternPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = qRgb(x % 256, y % 256, (x ^ y) % 256);
    }
    return picture;
}

} // namespace
