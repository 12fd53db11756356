// A paste with nothing copied: Qt 6.4's text boxes crash on a clipboard data object that holds
// no format, which is what the X11 clipboard hands over when nothing was copied since login.
// Offscreen the clipboard hands over no object at all, so these tests put an empty one there
// themselves: without the guard the first paste ends the program.

#include "controls/objects/rich_edit_with_links.h"
#include "controls/services/paste_guard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace quorelle;

namespace {

QString boxText(QWidget *box)
{
    if (auto *rich = qobject_cast<QTextEdit *>(box))
        return rich->toPlainText();
    return qobject_cast<QPlainTextEdit *>(box)->toPlainText();
}

void copyNothing()
{
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
}

void copyText()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("b"));
}

QWidget *viewportOf(QWidget *box)
{
    if (auto *rich = qobject_cast<QTextEdit *>(box))
        return rich->viewport();
    return qobject_cast<QPlainTextEdit *>(box)->viewport();
}

/// The menu a right click on the box opens, or none.
QMenu *openContextMenu(QWidget *box)
{
    const QPoint at(10, 10);
    QWidget *viewport = viewportOf(box);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

QAction *pasteEntry(QMenu *menu)
{
    for (QAction *action : menu->actions())
        if (action->objectName() == QLatin1String("edit-paste"))
            return action;
    return nullptr;
}

struct Road
{
    const char *name;
    /// Pastes into the box by the road, the clipboard set by `copy` just before the paste.
    std::function<void(QWidget *box, const std::function<void()> &copy)> paste;
};

const Road kRoads[] = {
    {"Ctrl+V",
     [](QWidget *box, const std::function<void()> &copy) {
         copy();
         QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
     }},
    {"Shift+Insert",
     [](QWidget *box, const std::function<void()> &copy) {
         copy();
         QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
     }},
    // The menu opens while something is copied, so its Paste entry is enabled; the clipboard
    // is emptied before the entry is chosen, as when the program that copied quits.
    {"the context menu",
     [](QWidget *box, const std::function<void()> &copy) {
         copyText();
         QMenu *menu = openContextMenu(box);
         ASSERT_TRUE(menu);
         QAction *paste = pasteEntry(menu);
         ASSERT_TRUE(paste);
         ASSERT_TRUE(paste->isEnabled());
         copy();
         QPointer<QMenu> open(menu);
         QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
         if (open)
             open->close();
     }},
    {"a paste command",
     [](QWidget *box, const std::function<void()> &copy) {
         copy();
         if (auto *rich = qobject_cast<QTextEdit *>(box))
             controls::PasteFromClipboard(rich);
         else
             controls::PasteFromClipboard(qobject_cast<QPlainTextEdit *>(box));
     }},
};

struct Box
{
    const char *name;
    std::function<QWidget *()> make;
};

const Box kBoxes[] = {
    {"the page's text field", [] { return new controls::TRichEditWithLinks; }},
    {"a rich text box", [] { return new QTextEdit; }},
    {"a plain text box", [] { return new QPlainTextEdit; }},
};

class TextBoxPaste : public ::testing::Test
{
protected:
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    controls::PasteGuard guard;
};

} // namespace

TEST_F(TextBoxPaste, NothingCopiedPastesNothingAndSomethingCopiedPastesItByEveryRoadIntoEveryBox)
{
    for (const Box &kind : kBoxes) {
        for (const Road &road : kRoads) {
            for (const bool copied : {false, true}) {
                SCOPED_TRACE(std::string(kind.name) + " by " + road.name + (copied ? ", text copied" : ", nothing copied"));
                std::unique_ptr<QWidget> box(kind.make());
                box->resize(200, 100);
                box->show();
                box->activateWindow();
                box->setFocus();
                QTest::keyClick(box.get(), Qt::Key_A);
                ASSERT_EQ(boxText(box.get()), QStringLiteral("a"));
                road.paste(box.get(), copied ? std::function<void()>(copyText) : std::function<void()>(copyNothing));
                EXPECT_EQ(boxText(box.get()), copied ? QStringLiteral("ab") : QStringLiteral("a"));
            }
        }
    }
}

TEST_F(TextBoxPaste, AReadOnlyBoxHandsAPasteKeyOnToItsWindowAsBefore)
{
    class Window : public QWidget
    {
    public:
        int pasteKeys = 0;

    protected:
        void keyPressEvent(QKeyEvent *event) override { pasteKeys += event->matches(QKeySequence::Paste) ? 1 : 0; }
    } window;
    auto *box = new QTextEdit(&window);
    box->setReadOnly(true);
    window.show();
    copyNothing();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.pasteKeys, 1);
}

TEST_F(TextBoxPaste, ClipboardHoldsDataOnlyForAnObjectWithAFormat)
{
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(controls::ClipboardHoldsData());
    copyNothing();
    EXPECT_FALSE(controls::ClipboardHoldsData());
    copyText();
    EXPECT_TRUE(controls::ClipboardHoldsData());
    // Offscreen, like Windows, has no selection of its own; X11's is asked for by the middle button.
    if (!QGuiApplication::clipboard()->supportsSelection())
        EXPECT_FALSE(controls::ClipboardHoldsData(QClipboard::Selection));
}
