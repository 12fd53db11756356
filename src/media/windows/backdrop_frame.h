#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QKeyEvent;

namespace quorelle::media {

/// The backdrop (`fmFrame`): a borderless window without caption that covers the screen
/// behind a main window smaller than the screen, black until it is coloured. It never takes
/// the focus for itself. As made it takes no input at all (the Viewer's); given the main
/// window's handlers, a mouse move over it gives the main window the focus and the keys
/// that still reach it go to the main window's key handlers (the editor's).
class TfmFrame : public QWidget
{
    Q_OBJECT
public:
    using KeyHandler = std::function<void(QKeyEvent *)>;

    explicit TfmFrame(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    /// Lets the backdrop pass the mouse and the keys on to the main window: a mouse move
    /// calls `focusMainWindow`, key presses and releases the key handlers.
    void setMainWindowHandlers(std::function<void()> focusMainWindow, KeyHandler keyDown, KeyHandler keyUp);

    /// Covers the whole screen the backdrop is on.
    void coverScreen();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QColor m_color = Qt::black;
    std::function<void()> m_focusMainWindow;
    KeyHandler m_keyDown;
    KeyHandler m_keyUp;
};

} // namespace quorelle::media
