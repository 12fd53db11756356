#include "controls/services/paste_guard.h"

#include "core/base/queued_messages.h"
#include "core/text/rtf/long_lines.h"
#include "core/text/translate.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <algorithm>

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
/// or the box whose viewport `watched` is (the mouse, a drop).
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

bool endsWord(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
           || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

qsizetype longestWord(const QString &text)
{
    qsizetype longest = 0;
    qsizetype length = 0;
    for (const QChar c : text) {
        length = endsWord(c) ? 0 : length + 1;
        longest = std::max(longest, length);
    }
    return longest;
}

/// Tells that nothing was pasted and why once the event being handled is over: a box opened
/// inside the key's, the button's or the drop's handler would run the event loop there.
void tellTooLong(qsizetype characters, qsizetype largest)
{
    core::QueueWarning(core::TranslateText("Der er ikke sat noget ind: det kopierede fylder %1 tegn, og der kan højst "
                                           "sættes %2 tegn ind ad gangen.")
                           .arg(characters)
                           .arg(largest));
}

void tellWordTooLong(qsizetype characters)
{
    core::QueueWarning(core::TranslateText("Der er ikke sat noget ind: det kopierede har %1 tegn i træk uden "
                                           "mellemrum, og der kan højst være %2.")
                           .arg(characters)
                           .arg(core::kLongestWord));
}

/// The rich text a text box reads from `data` before its plain text, as Qt's text boxes choose
/// it: Markdown when it comes first, then Qt's own rich text, then HTML; none for a box that
/// takes plain text only.
QString richTextRead(QWidget *box, const QMimeData *data)
{
    auto *rich = qobject_cast<QTextEdit *>(box);
    if (!rich || !rich->acceptRichText())
        return {};
    const QStringList formats = data->formats();
    if (!formats.isEmpty() && formats.first() == QLatin1String("text/markdown"))
        return QString::fromUtf8(data->data(QStringLiteral("text/markdown")));
    if (formats.contains(QLatin1String("application/x-qrichtext")))
        return QString::fromUtf8(data->data(QStringLiteral("application/x-qrichtext")));
    return data->hasHtml() ? data->html() : QString();
}

/// Whether the box may take the data for its size, told when not.
bool withinBounds(QWidget *box, const QMimeData *data)
{
    if (data->hasText() && !AcceptPastedText(data->text()))
        return false;
    const qsizetype rich = richTextRead(box, data).size();
    if (rich <= kLargestPastedRichText)
        return true;
    tellTooLong(rich, kLargestPastedRichText);
    return false;
}

/// Whether a paste into the box from the clipboard or the selection may go on.
bool sourceAccepted(QWidget *box, QClipboard::Mode mode)
{
    return ClipboardHoldsData(mode) && AcceptPaste(box, QGuiApplication::clipboard()->mimeData(mode));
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

bool AcceptPastedText(const QString &text)
{
    if (text.size() > kLargestPastedText) {
        tellTooLong(text.size(), kLargestPastedText);
        return false;
    }
    if (const qsizetype word = longestWord(text); word > core::kLongestWord) {
        tellWordTooLong(word);
        return false;
    }
    return true;
}

bool AcceptPaste(QWidget *box, const QMimeData *data)
{
    return data && !data->formats().isEmpty() && withinBounds(box, data);
}

QClipboard::Mode PasteSourceOfKey(const QKeyEvent *key)
{
    // As Qt's text boxes decide it: the modifiers exactly, so Ctrl+Shift+Insert of the number
    // pad reads the clipboard; without a selection (offscreen, Windows) always the clipboard.
    const bool selection = key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                           && key->key() == Qt::Key_Insert && QGuiApplication::clipboard()->supportsSelection();
    return selection ? QClipboard::Selection : QClipboard::Clipboard;
}

void PasteFromClipboard(QTextEdit *box)
{
    if (box && sourceAccepted(box, QClipboard::Clipboard))
        box->paste();
}

void PasteFromClipboard(QPlainTextEdit *box)
{
    if (box && sourceAccepted(box, QClipboard::Clipboard))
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
    case QEvent::KeyPress: {
        // A refused key goes no further: a box that does not take it would hand it on to its
        // window, and a paste key means nothing else there.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!key->matches(QKeySequence::Paste))
            return false;
        QWidget *box = editableTextBox(watched);
        return box && !sourceAccepted(box, PasteSourceOfKey(key));
    }
    case QEvent::MouseButtonRelease: {
        // The middle button pastes the selection where there is one (X11), on its release.
        if (static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton
            || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        QWidget *box = editableTextBox(watched);
        return box && !sourceAccepted(box, QClipboard::Selection);
    }
    case QEvent::Drop: {
        // A drag brings its own data. One without a format is a drag between the page's
        // objects, which the page's own drop handling takes.
        const QMimeData *data = static_cast<QDropEvent *>(event)->mimeData();
        QWidget *box = data && !data->formats().isEmpty() ? editableTextBox(watched) : nullptr;
        if (!box || withinBounds(box, data))
            return false;
        event->ignore();
        return true;
    }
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
    // owner may quit or copy something else while it is open, so the paste it runs asks again.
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
