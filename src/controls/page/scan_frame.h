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
/// hidden at first. The select key is named above the frame and "pause" below it, each in a
/// box of its own (`shScanCaptionTop`, `shScanCaptionBottom`): the panels are as thin as the
/// frame, too thin for text. The panels are made once by the window; the page scanner finds
/// them through `find`.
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
    /// The caption box above (ScanFrameTop) or below (ScanFrameBottom) the frame.
    QLabel *captionBox(int side) const;

    void setColor(const QColor &color);
    void setCaptions(const QString &top, const QString &bottom);
    /// The captions in full (a box too narrow for one shows it elided).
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
    void setCaption(int side, const QString &text);
    QString caption(int side) const;
    /// The boxes placed beside the frame where it stands, inside the window.
    void placeCaptions();

    QPointer<QWidget> m_window;
    std::array<QPointer<QLabel>, 4> m_panels;
    std::array<QPointer<QLabel>, 2> m_captions;
};

} // namespace quorelle::controls
