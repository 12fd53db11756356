#pragma once

// What the frameless media windows (folder viewer, overview, jukebox) share: their look and
// the one-window slot each program reaches them through.

#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace quorelle::media {

/// The window flags of a media window: no frame, above the page it covers.
inline constexpr Qt::WindowFlags kMediaWindowFlags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

/// Name, title, keyboard focus and the white-on-black look of a media window.
inline void SetUpMediaWindowLook(QWidget *window, const QString &objectName, const QString &title)
{
    window->setObjectName(objectName);
    window->setWindowTitle(title);
    window->setFocusPolicy(Qt::StrongFocus);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

/// The window in `slot`, made by `make` when there is none.
template <class Window, class Make>
Window *EnsureMediaWindow(QPointer<Window> &slot, Make make)
{
    if (!slot)
        slot = make();
    return slot;
}

/// Deletes the window in `slot`, if any.
template <class Window>
void ReleaseMediaWindow(QPointer<Window> &slot)
{
    delete slot.data();
    slot = nullptr;
}

} // namespace quorelle::media
