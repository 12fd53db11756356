#include "editor/common/windows/page_pick.h"

#include "editor/common/editor_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "platform/wait.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QWidget>

namespace quorelle::editor {

namespace {

/// Notes a key release anywhere in the program while a pick waits.
class PagePickKeyWatch : public QObject
{
public:
    PagePickKeyWatch() { QCoreApplication::instance()->installEventFilter(this); }
    bool released = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease)
            released = true;
        return false;
    }
};

} // namespace

bool WaitForPagePick(QWidget *window)
{
    MainWindowServices *w = mainWindow();
    if (!w || !QCoreApplication::instance())
        return false;
    const QPointer<QWidget> watched = window;
    const bool watchWindow = window != nullptr;
    w->setColorPickMode(true);
    LoadNamedCursor(QStringLiteral("ColorPick"));
    QGuiApplication::setOverrideCursor(CustomCursor(1));
    bool picked = false;
    {
        PagePickKeyWatch keys;
        while (true) {
            platform::WaitWithMessages(10);
            // The main window may be gone with the program's end.
            w = mainWindow();
            if (!w)
                break;
            // A key release clears the flag too (the main window's key-up): it is no pick.
            if (keys.released || w->Closing() || (watchWindow && (!watched || !watched->isVisible())))
                break;
            if (!w->colorPickMode()) {
                picked = true;
                break;
            }
        }
    }
    if (w)
        w->setColorPickMode(false);
    LoadNamedCursor(QStringLiteral("Default"));
    return picked;
}

QColor PagePickColor()
{
    QObject *found = nullptr;
    if (mainWindow() && FindMainFormControl(QStringLiteral("ColorDialog1"), &found))
        if (auto *dialog = qobject_cast<QColorDialog *>(found))
            return dialog->currentColor();
    return Qt::white;
}

QColor GetPagePixel(const QPoint &windowPoint)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return Qt::black;
    const QImage page = w->PagePicture();
    // The grab is in device pixels on a scaled screen.
    const qreal ratio = page.devicePixelRatio() > 0 ? page.devicePixelRatio() : 1.0;
    const QPoint at(qRound(windowPoint.x() * ratio), qRound(windowPoint.y() * ratio));
    if (!page.valid(at))
        return Qt::black;
    return page.pixelColor(at);
}

} // namespace quorelle::editor
