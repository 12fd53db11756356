#pragma once

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QWidget>

namespace quorelle::test {

/// An opaque page of one known colour that controls are placed on, so that what a
/// control leaves unpainted shows as that colour in a grab.
class TestPage : public QWidget
{
public:
    explicit TestPage(int width = 200, int height = 150, const QColor &background = QColor(0, 128, 0))
    {
        resize(width, height);
        QPalette p = palette();
        p.setColor(QPalette::Window, background);
        setPalette(p);
        setAutoFillBackground(true);
    }

    QImage render() { return grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

inline void sendEnter(QWidget *w)
{
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &e);
}

inline void sendLeave(QWidget *w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

inline QColor pixel(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace quorelle::test
