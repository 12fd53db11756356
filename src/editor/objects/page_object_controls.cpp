/*
 * Stores what the editor knows about a page control in Qt dynamic properties, so widgets of
 * different classes can carry it without a common base. The control holds its list node and its
 * menu, and the menu in turn holds the control it was last opened on, which is how a menu handler
 * finds its object.
 */
#include "editor/objects/page_object_controls.h"

#include "controls/objects/gif.h"

#include <QFrame>
#include <QMenu>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace quorelle::editor {

namespace {
const char *const kNodeProperty = "quorelleObjectNode";
const char *const kMenuProperty = "quorelleObjectMenu";
const char *const kPopupComponentProperty = "quorellePopupComponent";
} // namespace

PMyObject ObjectNodeOf(const QWidget *control)
{
    // The property holds a bare pointer: the control does not own the node, and whoever deletes
    // the node must reset it. A control without the property gives null.
    return control ? static_cast<PMyObject>(control->property(kNodeProperty).value<void *>()) : nullptr;
}

void setObjectNode(QWidget *control, PMyObject node)
{
    control->setProperty(kNodeProperty, QVariant::fromValue(static_cast<void *>(node)));
}

void setObjectPopupMenu(QWidget *control, QMenu *menu)
{
    control->setProperty(kMenuProperty, QVariant::fromValue(static_cast<QObject *>(menu)));
    // Without this a second call would leave the earlier menu connected too. It drops the
    // connections of this signal to all receivers, not just the one made below.
    QObject::disconnect(control, &QWidget::customContextMenuRequested, nullptr, nullptr);
    if (!menu) {
        control->setContextMenuPolicy(Qt::DefaultContextMenu);
        return;
    }
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // Becomes null when the menu is deleted, so a later right-click does nothing.
    QPointer<QMenu> guarded(menu);
    QObject::connect(control, &QWidget::customContextMenuRequested, control, [control, guarded](const QPoint &pos) {
        if (!guarded)
            return;
        // The menu's handlers work on the object it was opened for.
        guarded->setProperty(kPopupComponentProperty, QVariant::fromValue(QPointer<QWidget>(control)));
        // popup() returns without waiting for a choice, so the property has to be set before it.
        guarded->popup(control->mapToGlobal(pos));
    });
}

QMenu *ObjectPopupMenu(const QWidget *control)
{
    return control ? qobject_cast<QMenu *>(control->property(kMenuProperty).value<QObject *>()) : nullptr;
}

QWidget *PopupComponent(const QMenu *menu)
{
    return menu ? menu->property(kPopupComponentProperty).value<QPointer<QWidget>>().data() : nullptr;
}

void SetGifAnimation(QWidget *control, bool animate)
{
    if (auto *gif = qobject_cast<controls::TGif *>(control); gif && gif->hasAnimation())
        gif->setAnimate(animate);
}

void setSingleBorder(QWidget *field, bool border)
{
    // A field that is not a QFrame is left unchanged.
    if (auto *frame = qobject_cast<QFrame *>(field)) {
        frame->setFrameShape(border ? QFrame::Box : QFrame::NoFrame);
        frame->setLineWidth(1);
    }
}

bool hasSingleBorder(const QWidget *field)
{
    const auto *frame = qobject_cast<const QFrame *>(field);
    return frame && frame->frameShape() == QFrame::Box;
}

} // namespace quorelle::editor
