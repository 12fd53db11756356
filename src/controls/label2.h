#pragma once

#include "controls/page_object_events.h"

#include <QLabel>

namespace quorelle::controls {

/// The labels of editor windows: a text label that reports the mouse entering and leaving.
class TLabel2 : public PageObjectEvents<QLabel, TLabel2>
{
    Q_OBJECT

public:
    explicit TLabel2(QWidget *parent = nullptr);
    explicit TLabel2(const QString &caption, QWidget *parent = nullptr);

signals:
    void mouseEnter();
    void mouseLeave();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
    void mouseMove(Qt::KeyboardModifiers modifiers, const QPoint &pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
    void click();
    void dblClick();
};

} // namespace quorelle::controls
