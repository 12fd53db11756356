#pragma once

#include "controls/objects/click_tracker.h"

#include <QDropEvent>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

/// The signals of PageObjectEvents, to be placed under `signals:` of each control class.
#define QUORELLE_PAGE_OBJECT_SIGNALS                                                             \
    void mouseEnter();                                                                           \
    void mouseLeave();                                                                           \
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos); \
    void mouseMove(Qt::KeyboardModifiers modifiers, const QPoint &pos);                          \
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);   \
    void click();                                                                                \
    void dblClick();                                                                             \
    void dragOver(QObject *source, const QPoint &pos, bool *accept);                             \
    void dragDrop(QObject *source, const QPoint &pos);

namespace quorelle::controls {

/// Turns a drag event on a page object into its `dragOver` and `dragDrop` signals: a
/// handler of `dragOver` sets `*accept` to take the drag. True when the event was taken;
/// a drag nobody takes is left to the control and its parents (file drops on the window).
template <typename Control>
bool deliverDragEvent(Control *control, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto *drag = static_cast<QDropEvent *>(event);
    const QPoint pos = drag->position().toPoint();
    bool accept = false;
    emit control->dragOver(drag->source(), pos, &accept);
    if (!accept)
        return false;
    drag->acceptProposedAction();
    if (type == QEvent::Drop)
        emit control->dragDrop(drag->source(), pos);
    return true;
}

/// Stores a property's new value and repaints the control when the value changed.
template <typename T>
bool assignAndRepaint(QWidget *control, T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    control->update();
    return true;
}

/// Gives a page object control the events every page object reports, as the signals
/// `mouseEnter()`, `mouseLeave()`, `mouseDown(...)`, `mouseMove(...)`, `mouseUp(...)`,
/// `click()`, `dblClick()`, `dragOver(...)` and `dragDrop(...)` that `Derived` declares. A click is a left press and release
/// inside the control and comes before the release's `mouseUp`; a double click reports
/// `dblClick()` and then a press. Mouse events stop at the control, as they did on the
/// platform of origin, instead of travelling on to the page beneath.
template <typename Base, typename Derived>
class PageObjectEvents : public Base
{
public:
    using Base::Base;

protected:
    void enterEvent(QEnterEvent *event) override
    {
        Base::enterEvent(event);
        emit self()->mouseEnter();
    }

    void leaveEvent(QEvent *event) override
    {
        Base::leaveEvent(event);
        emit self()->mouseLeave();
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        m_click.press(event);
        emit self()->mouseDown(event->button(), event->modifiers(), event->position().toPoint());
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        event->accept();
        emit self()->mouseMove(event->modifiers(), event->position().toPoint());
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (m_click.release(event, this->rect()))
            emit self()->click();
        emit self()->mouseUp(event->button(), event->modifiers(), event->position().toPoint());
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        event->accept();
        emit self()->dblClick();
        emit self()->mouseDown(event->button(), event->modifiers(), event->position().toPoint());
    }

    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (!deliverDragEvent(self(), event))
            Base::dragEnterEvent(event);
    }

    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (!deliverDragEvent(self(), event))
            Base::dragMoveEvent(event);
    }

    void dropEvent(QDropEvent *event) override
    {
        if (!deliverDragEvent(self(), event))
            Base::dropEvent(event);
    }

private:
    Derived *self() { return static_cast<Derived *>(this); }

    ClickTracker m_click;
};

} // namespace quorelle::controls
