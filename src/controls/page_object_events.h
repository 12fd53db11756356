#pragma once

#include "controls/click_tracker.h"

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
    void dblClick();

namespace quorelle::controls {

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
/// `click()` and `dblClick()` that `Derived` declares. A click is a left press and release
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

private:
    Derived *self() { return static_cast<Derived *>(this); }

    ClickTracker m_click;
};

} // namespace quorelle::controls
