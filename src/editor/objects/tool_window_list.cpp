/*
 * Wraps a list widget in a scroll area and leaves all scrolling to that area: the list shows no
 * bars and is made tall enough for its rows. One event filter serves the window and both
 * viewports, telling them apart by the watched object. Adding a row does not resize the list, so
 * fit() has to follow a change of rows.
 */
#include "editor/objects/tool_window_list.h"

#include "editor/common/main_window_services.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace quorelle::editor {

ToolWindowList::ToolWindowList(QWidget *window, const QString &listName)
    : QObject(window)
    , m_window(window)
{
    m_scroll = new QScrollArea(window);
    m_scroll->setObjectName(QStringLiteral("ScrollBox2"));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(false);
    m_list = new QListWidget;
    m_list->setObjectName(listName);
    m_list->setViewMode(QListView::ListMode);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_list);
    m_scroll->viewport()->installEventFilter(this);
    // Without this filter the list would take the wheel itself, since it covers the scroll area's
    // viewport.
    m_list->viewport()->installEventFilter(this);
    window->installEventFilter(this);
}

void ToolWindowList::fit()
{
    // In a viewport 300 high, 10 rows want 200 and the list gets 300; 40 rows get 800 and the area
    // scrolls.
    const int wanted = m_list->count() * kRowHeight;
    m_list->setFixedSize(m_scroll->viewport()->width(), qMax(wanted, m_scroll->viewport()->height()));
}

QListWidgetItem *ToolWindowList::addRow(const QString &text, const QIcon &icon)
{
    auto *item = new QListWidgetItem(icon, text, m_list);
    item->setSizeHint(QSize(0, kRowHeight));
    return item;
}

bool ToolWindowList::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Wheel: {
        if (watched == m_window)
            break;
        auto *wheel = static_cast<QWheelEvent *>(event);
        QScrollBar *bar = m_scroll->verticalScrollBar();
        // A usual notch of 120 moves 30 pixels, upwards when positive; setValue keeps the result
        // within the bar's range.
        bar->setValue(bar->value() - wheel->angleDelta().y() / 4);
        return true;
    }
    case QEvent::Resize:
        if (watched == m_scroll->viewport())
            fit();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (watched == m_window) {
            if (MainWindowServices *w = mainWindow()) {
                auto *key = static_cast<QKeyEvent *>(event);
                if (event->type() == QEvent::KeyPress)
                    w->FormKeyDown(key);
                else
                    w->FormKeyUp(key);
            }
            // Consumed even when there is no main window, so the window's own key handling never
            // runs.
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quorelle::editor
