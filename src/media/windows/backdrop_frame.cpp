/*
 * Provides a borderless window that starts disabled and can later pass its input on through
 * callbacks. `setMainWindowHandlers` stores the callbacks and enables the window in one call;
 * sizing is separate, through `coverScreen`.
 */
#include "media/windows/backdrop_frame.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace quorelle::media {

TfmFrame::TfmFrame(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("fmFrame"));
    setWindowTitle(QString());
    setFocusPolicy(Qt::NoFocus);
    setEnabled(false);
    setColor(Qt::black);
}

void TfmFrame::setColor(const QColor &color)
{
    m_color = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setAutoFillBackground(true);
}

void TfmFrame::setMainWindowHandlers(std::function<void()> focusMainWindow, KeyHandler keyDown, KeyHandler keyUp)
{
    m_focusMainWindow = std::move(focusMainWindow);
    m_keyDown = std::move(keyDown);
    m_keyUp = std::move(keyUp);
    // A disabled window gets neither mouse nor keys, so this one stays enabled and only
    // refuses the focus.
    setEnabled(true);
    // Without tracking, Qt reports moves only while a mouse button is held.
    setMouseTracking(true);
}

void TfmFrame::coverScreen()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, the geometry stays as it was.
    if (screen)
        setGeometry(screen->geometry());
}

void TfmFrame::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (m_focusMainWindow)
        m_focusMainWindow();
}

void TfmFrame::keyPressEvent(QKeyEvent *event)
{
    // The handler replaces the default handling, so it decides whether the event is accepted. An
    // empty handler falls back to the widget's own.
    if (m_keyDown)
        m_keyDown(event);
    else
        QWidget::keyPressEvent(event);
}

void TfmFrame::keyReleaseEvent(QKeyEvent *event)
{
    if (m_keyUp)
        m_keyUp(event);
    else
        QWidget::keyReleaseEvent(event);
}

} // namespace quorelle::media
