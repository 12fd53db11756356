// A first project made from nothing as a new author makes it, through the real windows:
// every command acts on the object clicked, and the saved project opens again as it was left.

#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/status_form.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/project/tools/tools_window.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

// Walks one project through the real windows in a single long case. The names returned by added()
// are the thread through it: they find the widgets, serve as section names in the project
// document, and find the objects again after reopening.
class FirstProjectRun : public test::EditPageFixture
{
protected:
    void TearDown() override
    {
        // The registry gives null for a window that was not made, as when a failed assertion ended
        // the case early, so each is checked before it is hidden.
        for (QWidget *window : {editor::toolWindow(QStringLiteral("TfmStatus")), editor::toolWindow(QStringLiteral("TfmButton"))})
            if (window)
                window->hide();
        if (tools)
            tools->hide();
        closeEditPage();
    }

    /// The names the page gained since `before`.
    QStringList added(const QStringList &before) const
    {
        // Each old name is taken out once, and what remains keeps the form's order: with a before
        // and a, b now, the result is b.
        QStringList names = form->meObject();
        for (const QString &name : before)
            names.removeOne(name);
        return names;
    }
    QWidget *object(const QString &name) const { return form->findChild<QWidget *>(name); }

    editor::TTools1 *tools = nullptr;
    core::ScopedScriptedDialogs messages;
};

TEST_F(FirstProjectRun, InsertEditProgramTestSaveAndReopen)
{
    openDanishEditPage(test::PageOneProject(""), QStringLiteral("unused"), QSize(4, 4));
    const QString photo = project->dataFolder() + QStringLiteral("kat.png");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(photo));
    tools = editor::Tools1();
    tools->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    // Picture, text field and two buttons from the tool window.
    QStringList before = form->meObject();
    // The answer is queued before the click, because the file question comes up while the click is
    // being handled.
    messages.answerOpenFile(photo);
    QTest::mouseClick(tools->btnImage, Qt::LeftButton);
    const QStringList pictures = added(before);
    ASSERT_EQ(pictures.size(), 1);
    // A fresh snapshot for each insertion keeps added() down to the objects of that step. The two
    // buttons share one snapshot and therefore give two names.
    before = form->meObject();
    QTest::mouseClick(tools->btnMemo, Qt::LeftButton);
    const QStringList fields = added(before);
    ASSERT_EQ(fields.size(), 1);
    before = form->meObject();
    QTest::mouseClick(tools->btnButton, Qt::LeftButton);
    QTest::mouseClick(tools->btnButton, Qt::LeftButton);
    const QStringList buttons = added(before);
    ASSERT_EQ(buttons.size(), 2);
    clock->pass(1000);

    // The text is written in the field.
    auto *field = qobject_cast<QTextEdit *>(object(fields.first()));
    ASSERT_NE(field, nullptr);
    // A QTextEdit receives its mouse events on the viewport, so the click goes there, while the
    // keys go to the field itself.
    QTest::mouseClick(field->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    QTest::keyClicks(field, QStringLiteral("Hej"));
    EXPECT_EQ(form->SelectObject().Ctrl, field);
    clock->pass(1000);

    // The top button is programmed from its own menu: a click on it ends the test run.
    QWidget *button = object(buttons.last());
    ASSERT_NE(button, nullptr);
    const QPoint at = button->rect().center();
    QTest::mousePress(button, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(button, Qt::RightButton, Qt::NoModifier, at);
    // The press and release are followed by an explicit context menu event at the same point,
    // given both in the button's and in screen coordinates.
    QContextMenuEvent context(QContextMenuEvent::Mouse, at, button->mapToGlobal(at));
    QApplication::sendEvent(button, &context);
    QMenu *menu = form->PopupMenuButton();
    ASSERT_TRUE(menu->isVisible());
    QAction *program = menu->findChild<QAction *>(QStringLiteral("TilfjHandling4"));
    ASSERT_NE(program, nullptr);
    // The entry is clicked where the menu draws it, not triggered, so the menu's own mouse
    // handling is part of the test.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(program).center());
    EXPECT_EQ(form->SelectObject().Ctrl, button);
    editor::TfmStatus *actions = editor::fmStatus();
    ASSERT_TRUE(actions->isVisible());
    EXPECT_EQ(actions->windowTitle(), QStringLiteral("Programmering af \"Knap\""));
    editor::ActionButton *close = actions->button(QStringLiteral("btnAfslutMK"));
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton, Qt::NoModifier, close->rect().center());
    EXPECT_TRUE(form->ProjectIni().readBool(buttons.last(), QStringLiteral("AfslutMusKlik"), false));
    // The text field was the selected object before the button. Its key must still be missing, or
    // the action was written to the wrong object.
    EXPECT_FALSE(form->ProjectIni().readBool(fields.first(), QStringLiteral("AfslutMusKlik"), false));
    actions->hide();

    // Test: the programmed button ends the run.
    QTest::mouseClick(tools->btnTest, Qt::LeftButton);
    clock->pass(1000);
    ASSERT_FALSE(form->EditMode());
    // Looked up again by name, so that nothing depends on the edit-mode widget having survived the
    // switch to test mode.
    QWidget *shown = object(buttons.last());
    ASSERT_NE(shown, nullptr);
    QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, shown->rect().center());
    clock->pass(2000);
    EXPECT_TRUE(form->EditMode()) << "the button closed the test run";
    // A failed EXPECT does not stop the case, so the run is ended here if the button did not do
    // it, and saving still starts from edit mode.
    if (!form->EditMode())
        form->designmode1Click();

    // Save, close and open again.
    tools->Gem1->trigger();
    tools->hide();
    // The old form is destroyed before a new one starts, so what is checked below comes from the
    // saved project and not from memory.
    form.reset();
    startEditPage();
    for (const QString &name : pictures + fields + buttons)
        EXPECT_NE(object(name), nullptr) << name.toStdString();
    auto *again = qobject_cast<QTextEdit *>(object(fields.first()));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->toPlainText().trimmed(), QStringLiteral("Hej"));
    EXPECT_TRUE(form->ProjectIni().readBool(buttons.last(), QStringLiteral("AfslutMusKlik"), false));
}

} // namespace
