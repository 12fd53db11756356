// The main window's key-down handling for every editor window that passes its keys on to
// it: one application-wide filter. Several windows also forward their keys themselves
// (tool window list, frame, pop-ups, action editor, target picker, timelines); the filter
// remembers the press it handled, so such a forwarded call of the same press does nothing.

#include "editor/mainwindow/main_commands.h"

#include "editor/common/editor_window_routines.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/window_help.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/objects/page_object_controls.h"
#include "editor/properties/property_switching.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QToolTip>

namespace quorelle::editor {

namespace {

/// The windows whose key presses the main window sees, by the class name they register under.
const char *const kKeyWindows[] = {"TTools1", "TTools2", "TfmStatus", "TfmSelect", "TfmTimeline",
                                   "TfmEgenskBillede", "TfmEgenskGif", "TfmButton", "TfmShape",
                                   "TfmTekstLabel", "TSideDesign", "TfmAlign", "TfmObjects",
                                   "TfmSavedPages", "TfmPopUp", "TfmRandomPage", "TfmMultiPaste",
                                   "TImagesBoard", "TfmFrame", "TfmTalk", "TfmScanForm", "TfmMemory",
                                   "TfmTemplateObject"};

bool passesKeysOn(const TMainForm &form, const QWidget *window)
{
    if (window == &form)
        return true;
    QString className = QLatin1String(window->metaObject()->className());
    className = className.mid(className.lastIndexOf(QLatin1Char(':')) + 1);
    for (const char *name : kKeyWindows) {
        const QString windowName = QLatin1String(name);
        if (className == windowName || toolWindow(windowName) == window)
            return true;
    }
    return false;
}

/// Esc closes every window the author opens, except the program's own standing windows (the
/// page, the start window, the two tool windows and the page frame), menus and windows that
/// give Esc a meaning of their own (property "ownEscape").
bool closesByEscape(const TMainForm &form, const QWidget *window)
{
    if (!window || window == &form || !window->isVisible() || window->windowType() == Qt::Popup
        || window->windowType() == Qt::ToolTip || window->property("ownEscape").toBool())
        return false;
    QString className = QLatin1String(window->metaObject()->className());
    className = className.mid(className.lastIndexOf(QLatin1Char(':')) + 1);
    for (const char *name : {"TStartForm", "TTools1", "TTools2", "TfmFrame", "TSplashForm"})
        if (className == QLatin1String(name))
            return false;
    return true;
}

/// True when a window has a command of its own on Esc (a cancel action).
bool hasEscapeCommand(const QWidget *window)
{
    QList<QAction *> actions = window->actions();
    actions += window->findChildren<QAction *>();
    for (const QAction *action : std::as_const(actions))
        for (const QKeySequence &keys : action->shortcuts())
            if (keys == QKeySequence(Qt::Key_Escape))
                return true;
    return false;
}

bool isCtrlTab(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Tab && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        == Qt::ControlModifier;
}

class MainKeyFilter : public QObject
{
public:
    explicit MainKeyFilter(TMainForm *form) : QObject(form), m_form(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::ToolTip)
            return showObjectToolTip(watched, static_cast<QHelpEvent *>(event));
        if (type == QEvent::KeyRelease) {
            m_form->setKeySeen(nullptr);
            return false;
        }
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !m_form)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Every change in a property window is stored as it is made, so Esc only closes it.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && IsPropertyWindow(widget->window())) {
            key->accept();
            if (type == QEvent::KeyPress)
                widget->window()->close();
            return true;
        }
        // Any other window the author opened closes by Esc, unless it has an Esc command of its
        // own. Taken before the shortcuts: a tool window shares the main window's shortcuts, and
        // the main window's Esc (pausing the scanning) is not meant for it.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier
            && closesByEscape(*m_form, widget->window()) && !hasEscapeCommand(widget->window())) {
            key->accept();
            if (type == QEvent::KeyPress)
                widget->window()->close();
            return true;
        }
        // F1 opens the help of the window it is pressed in, whichever window that is: taken
        // before the shortcuts, or the main window's F1 would answer for every window. The page
        // and the two tool windows keep their own "Help" command on it.
        const QWidget *window = widget->window();
        const bool ownHelpCommand = window == m_form.data() || window == toolWindow(QStringLiteral("TTools1"))
            || window == toolWindow(QStringLiteral("TTools2"));
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && !ownHelpCommand) {
            key->accept();
            if (type == QEvent::KeyPress && !key->isAutoRepeat())
                ShowWindowHelp(widget);
            return true;
        }
        if (!passesKeysOn(*m_form, widget->window()))
            return false;
        if (isCtrlTab(key)) {
            // Taken before the focus chain or a control sees it: it swaps two objects.
            key->accept();
            if (type == QEvent::KeyPress)
                MainMenuItem(m_form, "bytplacering1")->trigger();
            return true;
        }
        // A key press is offered again to each parent that may take it; handled once.
        if (type == QEvent::KeyPress && !m_form->keySeen(key)) {
            m_form->setKeySeen(key);
            m_form->KeyDownOfWindows(key);
        }
        return false;
    }

private:
    /// A page object's tool tip in edit mode names its click sound too: nothing else on the
    /// page shows that an object has one.
    bool showObjectToolTip(QObject *watched, QHelpEvent *help)
    {
        auto *control = qobject_cast<QWidget *>(watched);
        if (!m_form || !control || !m_form->EditMode() || control->toolTip().isEmpty() || !ObjectNodeOf(control))
            return false;
        const QString sound = ObjectSoundNote(control->objectName());
        if (sound.isEmpty())
            return false;
        QToolTip::showText(help->globalPos(), control->toolTip() + QLatin1Char('\n') + sound, control);
        return true;
    }

    QPointer<TMainForm> m_form;
};

} // namespace

void InstallMainKeyFilter(TMainForm &form)
{
    if (auto *app = QCoreApplication::instance())
        app->installEventFilter(new MainKeyFilter(&form));
}

// ---- Main window commands ----

void TMainForm::FormKeyDown(QKeyEvent *event)
{
    // The filter has already handled the keys that reach the window it came from.
    if (!event || keySeen(event))
        return;
    KeyDownOfWindows(event);
}

bool TMainForm::keySeen(const QKeyEvent *event) const
{
    return event && event == m_keySeen.event && event->key() == m_keySeen.key && event->timestamp() == m_keySeen.timestamp;
}

void TMainForm::setKeySeen(const QKeyEvent *event)
{
    m_keySeen = event ? SeenKeyPress{event, event->key(), event->timestamp()} : SeenKeyPress{};
}

void TMainForm::KeyDownOfWindows(QKeyEvent *event)
{
    if (!m_editMode)
        return;
    // The key pressed counts as held: Ctrl+Alt pressed together starts following links.
    Qt::KeyboardModifiers held = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier
                                                       | Qt::MetaModifier);
    switch (event->key()) {
    case Qt::Key_Shift: held |= Qt::ShiftModifier; break;
    case Qt::Key_Control: held |= Qt::ControlModifier; break;
    case Qt::Key_Alt: held |= Qt::AltModifier; break;
    default: break;
    }
    if (held == (Qt::ControlModifier | Qt::AltModifier)) {
        FollowLinkMode = true;
        LoadNamedCursor(QStringLiteral("Link"));
    }
}

bool TMainForm::MultiSelectHeld() const
{
    // Asked of the keyboard at the click, never remembered from a press: a capital typed in a
    // tool window sends its Shift release there, and a remembered Shift would stick.
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers()
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return m_editMode && held == Qt::ShiftModifier && !mainCommandNeighbours().TargetPickerSingleChoice();
}

// ---- end of the main window commands ----

} // namespace quorelle::editor
