/*
 * Notes which window was active when a modal window appears and activates it again once the modal
 * one is hidden. A filter on the application object sees the Show and Hide events, keeps the
 * earlier window for each modal window in a hash, and returns the focus through a queued call.
 */
#include "viewer/base/viewer_modal_focus.h"

#include "viewer/base/main_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace quorelle::viewer {

namespace {

const QString kModalFocusName = QStringLiteral("modalFocusReturn");

class ModalFocusReturn : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returns false on every path, so the watched widgets still get their events.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow() || !window->isModal())
            return false;
        if (event->type() == QEvent::Show) {
            // The window that had the keyboard: the modal window is not active yet.
            QWidget *before = QApplication::activeWindow();
            // A null entry sends the focus to the main window later; the QPointer also becomes
            // null if the earlier window is destroyed meanwhile.
            m_before.insert(window, before != window ? before : nullptr);
            return false;
        }
        QPointer<QWidget> before = m_before.take(window);
        // Once the modal window's own loop has ended.
        QMetaObject::invokeMethod(this, [before] { giveFocusBack(before); }, Qt::QueuedConnection);
        return false;
    }

private:
    static void giveFocusBack(QWidget *before)
    {
        // Another modal window still open keeps the keyboard.
        if (QApplication::activeModalWidget() || viewerState().Closing)
            return;
        QWidget *target = before && before->isVisible() ? before : viewerWindows().Mainform;
        if (!target || !target->isVisible())
            return;
        target->activateWindow();
        // A window that still has a focus widget keeps it, so typing goes on in the same field.
        if (!target->focusWidget())
            target->setFocus(Qt::ActiveWindowFocusReason);
    }

    QHash<QObject *, QPointer<QWidget>> m_before;
};

} // namespace

bool KeepModalWindowInFront()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return false;
    modal->raise();
    modal->activateWindow();
    return true;
}

void InstallModalFocusReturn(TMainform &window)
{
    // The object name marks an installed filter, so a second call adds no other.
    if (window.findChild<QObject *>(kModalFocusName, Qt::FindDirectChildrenOnly) || !qApp)
        return;
    auto *filter = new ModalFocusReturn(&window);
    filter->setObjectName(kModalFocusName);
    qApp->installEventFilter(filter);
}

} // namespace quorelle::viewer
