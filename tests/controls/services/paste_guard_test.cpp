// A paste with nothing copied: Qt 6.4's text boxes crash on a clipboard data object that holds
// no format, which is what the X11 clipboard hands over when nothing was copied since login.
// Offscreen the clipboard hands over no object at all, so these tests put an empty one there
// themselves: without the guard the first paste ends the program. And a paste too large for a
// text box to lay out at once (five megabytes held the programs for minutes) is refused by
// every road and told once the event is handled. Offscreen has no selection, so the roads
// that read the X11 selection (Ctrl+Shift+Insert, the middle button) are the X11 smoke's.

#include "controls/objects/rich_edit_with_links.h"
#include "controls/services/paste_guard.h"
#include "core/base/scripted_dialog_service.h"
#include "core/text/rtf/long_lines.h"
#include "core/text/ui_language.h"
#include "support/large_paste.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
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

void copyTooMuch()
{
    QGuiApplication::clipboard()->setText(quorelle::test::FiveMegabytesOfText());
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
    // A drag from another program brings what it copied: it enters the box and drops there.
    {"a drop",
     [](QWidget *box, const std::function<void()> &copy) {
         copy();
         const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
         QMimeData dragged;
         for (const QString &format : copied ? copied->formats() : QStringList())
             dragged.setData(format, copied->data(format));
         QWidget *viewport = viewportOf(box);
         QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(viewport, &enter);
         QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(viewport, &drop);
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

    /// A box of the kind, shown and focused, with "a" typed in it.
    static std::unique_ptr<QWidget> boxWithA(const Box &kind)
    {
        std::unique_ptr<QWidget> box(kind.make());
        box->resize(200, 100);
        box->show();
        box->activateWindow();
        box->setFocus();
        QTest::keyClick(box.get(), Qt::Key_A);
        return box;
    }

    core::ScopedScriptedDialogs dialogs;
    controls::PasteGuard guard;
};

} // namespace

TEST_F(TextBoxPaste, NothingCopiedPastesNothingAndSomethingCopiedPastesItByEveryRoadIntoEveryBox)
{
    for (const Box &kind : kBoxes) {
        for (const Road &road : kRoads) {
            for (const bool copied : {false, true}) {
                SCOPED_TRACE(std::string(kind.name) + " by " + road.name + (copied ? ", text copied" : ", nothing copied"));
                std::unique_ptr<QWidget> box = boxWithA(kind);
                ASSERT_EQ(boxText(box.get()), QStringLiteral("a"));
                road.paste(box.get(), copied ? std::function<void()>(copyText) : std::function<void()>(copyNothing));
                EXPECT_EQ(boxText(box.get()), copied ? QStringLiteral("ab") : QStringLiteral("a"));
            }
        }
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "a paste of nothing is refused without a word";
}

TEST_F(TextBoxPaste, FiveMegabytesArePastedByNoRoadIntoAnyBoxAndToldOnceTheEventIsHandled)
{
    for (const Box &kind : kBoxes) {
        for (const Road &road : kRoads) {
            SCOPED_TRACE(std::string(kind.name) + " by " + road.name);
            std::unique_ptr<QWidget> box = boxWithA(kind);
            road.paste(box.get(), copyTooMuch);
            EXPECT_EQ(boxText(box.get()), QStringLiteral("a"));
            EXPECT_TRUE(dialogs.shown().isEmpty()) << "no message opens inside the handling";
            QCoreApplication::processEvents();
            const QStringList told = dialogs.texts(core::ScriptedDialogService::Kind::Warning);
            ASSERT_EQ(told.size(), 1);
            EXPECT_EQ(told.first(), QStringLiteral("Der er ikke sat noget ind: det kopierede fylder 5000000 tegn, og der "
                                                   "kan højst sættes 100000 tegn ind ad gangen."));
            dialogs.reset();
            // The box takes the next key as ever.
            QTest::keyClick(box.get(), Qt::Key_C);
            EXPECT_EQ(boxText(box.get()), QStringLiteral("ac"));
        }
    }
}

TEST_F(TextBoxPaste, TheLongestTextAndWordABoxLaysOutAtOncePasteWholeAndOneMoreIsRefused)
{
    const QString word(core::kLongestWord, QLatin1Char('x'));
    const QString text = QString(QStringLiteral("ord ")).repeated(controls::kLargestPastedText / 4);
    const QString wordTold = QStringLiteral("Der er ikke sat noget ind: det kopierede har 2001 tegn i træk uden "
                                            "mellemrum, og der kan højst være 2000.");
    const QString textTold = QStringLiteral("Der er ikke sat noget ind: det kopierede fylder 100001 tegn, og der kan "
                                            "højst sættes 100000 tegn ind ad gangen.");
    for (const Box &kind : kBoxes) {
        for (const QString &fits : {word, text}) {
            SCOPED_TRACE(std::string(kind.name) + (fits == word ? ", a long word" : ", a long text"));
            std::unique_ptr<QWidget> box = boxWithA(kind);
            QGuiApplication::clipboard()->setText(fits);
            QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(boxText(box.get()).size(), 1 + fits.size());
            QGuiApplication::clipboard()->setText(fits + QLatin1Char('x'));
            QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(boxText(box.get()).size(), 1 + fits.size());
            QCoreApplication::processEvents();
            EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Warning),
                      QStringList{fits == word ? wordTold : textTold});
            dialogs.reset();
        }
    }
}

TEST_F(TextBoxPaste, TheRefusalIsToldInTheInterfaceLanguage)
{
    core::setUILanguage(core::Language::English);
    std::unique_ptr<QWidget> box = boxWithA(kBoxes[0]);
    QGuiApplication::clipboard()->setText(QString(core::kLongestWord + 1, QLatin1Char('x')));
    QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
    copyTooMuch();
    QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    core::setUILanguage(core::Language::Danish);
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Warning),
              (QStringList{QStringLiteral("Nothing was pasted: what was copied has 2001 characters in a row without a "
                                          "space, and at most 2000 are allowed."),
                           QStringLiteral("Nothing was pasted: what was copied holds 5000000 characters, and at most "
                                          "100000 characters can be pasted at a time.")}));
}

TEST_F(TextBoxPaste, RichTextAboveItsBoundIsRefusedWhereTheBoxWouldReadIt)
{
    const QString html = QStringLiteral("<p>%1</p>").arg(QString(controls::kLargestPastedRichText, QLatin1Char('x')));
    for (const Box &kind : kBoxes) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<QWidget> box = boxWithA(kind);
        auto *copied = new QMimeData;
        copied->setHtml(html);
        copied->setText(QStringLiteral("b"));
        QGuiApplication::clipboard()->setMimeData(copied);
        QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
        // A plain text box reads the plain text only.
        const bool plain = qobject_cast<QPlainTextEdit *>(box.get());
        EXPECT_EQ(boxText(box.get()), plain ? QStringLiteral("ab") : QStringLiteral("a"));
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Warning).size(), plain ? 0 : 1);
        dialogs.reset();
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
