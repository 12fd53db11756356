#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QString>

#include <array>

class QLabel;
class QWidget;

namespace quorelle::controls {

/// The switch-scanning frame of a main window: the four panels `shScanFeltTop`,
/// `shScanFeltBottom`, `shScanFeltLeft` and `shScanFeltRight`, children of the window,
/// hidden at first. The top panel shows the select key, the bottom one "pause". The panels
/// are made once by the window; the page scanner finds them through `find`.
class ScanFrame
{
public:
    /// Makes the four panels on `window` (red, hidden); an existing set is reused.
    static void createPanels(QWidget *window);
    /// The panels of `window`; an invalid frame when they were not made.
    static ScanFrame find(QWidget *window);

    bool isValid() const;
    QWidget *window() const { return m_window; }
    QLabel *panel(int side) const;

    void setColor(const QColor &color);
    void setCaptions(const QString &top, const QString &bottom);
    QString topCaption() const;
    QString bottomCaption() const;
    void setBottomCaption(const QString &text);
    /// All four panels shown or hidden; a panel that has gone is passed over.
    void setVisible(bool visible);
    bool isVisible() const;
    /// The ring of thickness `frameWidth` around `target` (window coordinates).
    void placeAround(const QRect &target, int frameWidth);
    /// The panels above every sibling.
    void raise();
    /// The rectangle the ring surrounds (from the panels' places).
    QRect framedRect() const;

private:
    QPointer<QWidget> m_window;
    std::array<QPointer<QLabel>, 4> m_panels;
};

} // namespace quorelle::controls
