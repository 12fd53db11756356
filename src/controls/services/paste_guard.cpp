#include "controls/services/paste_guard.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace quorelle::controls {

namespace {

/// The name Qt gives the Paste entry of a text box's own context menu.
constexpr char kStandardPasteEntry[] = "edit-paste";
constexpr char kPasteEntryGuarded[] = "quorellePasteGuarded";

bool isEditable(Qt::TextInteractionFlags flags)
{
    return flags.testFlag(Qt::TextEditable);
}

/// The editable text box an event for `watched` is meant for: the box itself (keys, its menu)
/// or the box whose viewport `watched` is (the mouse).
QWidget *editableTextBox(QObject *watched)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return nullptr;
    QWidget *parent = widget->parentWidget();
    if (auto *box = qobject_cast<QTextEdit *>(widget))
        return isEditable(box->textInteractionFlags()) ? box : nullptr;
    if (auto *box = qobject_cast<QPlainTextEdit *>(widget))
        return isEditable(box->textInteractionFlags()) ? box : nullptr;
    if (auto *box = qobject_cast<QTextEdit *>(parent); box && box->viewport() == widget)
        return isEditable(box->textInteractionFlags()) ? box : nullptr;
    if (auto *box = qobject_cast<QPlainTextEdit *>(parent); box && box->viewport() == widget)
        return isEditable(box->textInteractionFlags()) ? box : nullptr;
    return nullptr;
}

void pasteInto(QWidget *box)
{
    if (auto *rich = qobject_cast<QTextEdit *>(box))
        PasteFromClipboard(rich);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        PasteFromClipboard(plain);
}

} // namespace

bool ClipboardHoldsData(QClipboard::Mode mode)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || (mode == QClipboard::Selection && !clipboard->supportsSelection()))
        return false;
    const QMimeData *data = clipboard->mimeData(mode);
    return data && !data->formats().isEmpty();
}

void PasteFromClipboard(QTextEdit *box)
{
    if (box && ClipboardHoldsData())
        box->paste();
}

void PasteFromClipboard(QPlainTextEdit *box)
{
    if (box && ClipboardHoldsData())
        box->paste();
}

PasteGuard::PasteGuard(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

PasteGuard::~PasteGuard()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool PasteGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // A refused key goes no further: a box that does not take it would hand it on to its
        // window, and a paste key means nothing else there.
        return static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste) && editableTextBox(watched)
               && !ClipboardHoldsData(QClipboard::Clipboard);
    case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton && editableTextBox(watched)
               && QGuiApplication::clipboard()->supportsSelection() && !ClipboardHoldsData(QClipboard::Selection);
    case QEvent::Show:
        if (auto *menu = qobject_cast<QMenu *>(watched))
            guardMenuPaste(menu);
        return false;
    default:
        return false;
    }
}

void PasteGuard::guardMenuPaste(QMenu *menu)
{
    QWidget *box = editableTextBox(menu->parentWidget());
    if (!box)
        return;
    // The entry is enabled by what the clipboard held when the menu opened; the clipboard's
    // owner may quit while it is open, so the paste it runs asks again.
    for (QAction *action : menu->actions()) {
        if (action->objectName() != QLatin1String(kStandardPasteEntry) || action->property(kPasteEntryGuarded).toBool())
            continue;
        action->setProperty(kPasteEntryGuarded, true);
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(action, &QAction::triggered, box, [target = QPointer<QWidget>(box)] { pasteInto(target); });
    }
}

void InstallPasteGuard()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && !app->findChild<PasteGuard *>(QString(), Qt::FindDirectChildrenOnly))
        new PasteGuard(app);
}

} // namespace quorelle::controls
