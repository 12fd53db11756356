// The tool window's "Ny side" on an object clicked on the page: a new page is made and the
// object is linked to it.

#include "controls/services/modal_runner.h"
#include "core/project/ini_document.h"
#include "editor/common/tool_window_registry.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/mainwindow/editing/insert_page_form.h"
#include "editor/tools/tools_window.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

const char *kInsertAndLinkPage = R"(Objstr=B1S1 Q1S1 K1S1 T1S1
[B1S1]
left=100
top=100
width=200
height=100
fileext=.png
[Q1S1]
left=400
top=400
width=60
height=60
AShape=1
[K1S1]
left=100
top=400
width=120
height=40
Caption=Knap
[T1S1]
left=400
top=100
width=200
height=100
)";

class InsertAndLink : public test::EditPageFixture
{
protected:
    void open()
    {
        openDanishEditPage(test::PageOneProject(kInsertAndLinkPage), QStringLiteral("B1S1"), QSize(20, 10));
        tools = editor::Tools1();
        tools->show();
    }
    void TearDown() override
    {
        controls::setModalRunner({});
        if (tools)
            tools->hide();
        closeEditPage();
    }
    editor::TTools1 *tools = nullptr;
};

TEST_F(InsertAndLink, TheToolWindowsNewPageLinksTheClickedObjectToANewPage)
{
    for (const char *name : {"Q1S1", "B1S1", "K1S1"}) {
        SCOPED_TRACE(name);
        open();
        // A first project has a text field that was written in; it keeps the keyboard while
        // the author clicks the object, goes to the tool window and comes back.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        auto *field = form->findChild<QAbstractScrollArea *>(QStringLiteral("T1S1"));
        ASSERT_NE(field, nullptr);
        QTest::mouseClick(field->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QTest::keyClicks(field, QStringLiteral("Hej"));
        clock->pass(1000);
        QWidget *object = form->findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(object, nullptr);
        QTest::mouseClick(object, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        tools->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tools));
        ASSERT_TRUE(tools->btnAddNewPage->isVisible());
        int asked = 0;
        controls::setModalRunner([&](QDialog *dialog) {
            asked += qobject_cast<editor::TfmInsertPage *>(dialog) != nullptr;
            // Closing the window gives the main window the keyboard back.
            form->activateWindow();
            (void)QTest::qWaitForWindowActive(form.get());
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(tools->btnAddNewPage, Qt::LeftButton);
        controls::setModalRunner({});
        EXPECT_EQ(asked, 1) << "the new-page window opens";
        EXPECT_EQ(form->ProjectIni().readInteger(QLatin1String(name), QStringLiteral("SkiftTil"), 0), 2);
        EXPECT_EQ(form->CurrentPage(), 2);
        EXPECT_EQ(form->ProjectIni().readInteger(QStringLiteral("Siden"), QStringLiteral("MaxSidetal"), 0), 2);
        tools->hide();
        closeEditPage();
    }
}

// The command holds a flag that makes test mode drop every object click while a linked
// project opens; left set after the command, test mode stayed deaf for the session.
TEST_F(InsertAndLink, TestModeClicksStillActAfterTheNewPageWindowIsAnsweredEitherWay)
{
    const char *page = R"(Objstr=B1S1 Q1S1 K1S1
[B1S1]
left=100
top=100
width=200
height=100
fileext=.png
[Q1S1]
left=400
top=400
width=60
height=60
AShape=1
[K1S1]
left=100
top=400
width=120
height=40
Caption=Knap
MusKlikSkjul=Q1S1
)";
    // Each road out of the new-page window as the author takes it: its Ok button, its
    // cancel button, or Esc.
    const struct
    {
        const char *road;
        const char *button;
        int pageAfter;
    } roads[] = {{"Ok", "btnOk", 2}, {"Cancel", "btnAbort", 1}, {"Esc", nullptr, 1}};
    for (const auto &road : roads) {
        SCOPED_TRACE(road.road);
        openDanishEditPage(test::PageOneProject(page), QStringLiteral("B1S1"), QSize(20, 10));
        tools = editor::Tools1();
        tools->show();
        const auto clickHidesTheShape = [&] {
            form->designmode1Click();
            EXPECT_FALSE(form->EditMode());
            QWidget *shape = form->findChild<QWidget *>(QStringLiteral("Q1S1"));
            QWidget *button = form->findChild<QWidget *>(QStringLiteral("K1S1"));
            EXPECT_TRUE(shape && shape->isVisible()) << "the page is shown afresh for the test";
            if (!shape || !button)
                return false;
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
            clock->pass(3000);
            shape = form->findChild<QWidget *>(QStringLiteral("Q1S1"));
            const bool hidden = shape && !shape->isVisible();
            form->designmode1Click();
            EXPECT_TRUE(form->EditMode());
            return hidden;
        };
        EXPECT_TRUE(clickHidesTheShape()) << "before the command";

        QTest::mouseClick(form->findChild<QWidget *>(QStringLiteral("B1S1")), Qt::LeftButton, Qt::NoModifier,
                          QPoint(10, 10));
        clock->pass(1000); // the author's way to the tool window outlasts the double-click time
        controls::setModalRunner([&road](QDialog *dialog) {
            if (road.button)
                QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(road.button)), Qt::LeftButton);
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
            return dialog->result();
        });
        QTest::mouseClick(tools->btnAddNewPage, Qt::LeftButton);
        controls::setModalRunner({});
        clock->pass(1000); // the new page's own page change runs out before the author goes on
        EXPECT_EQ(form->CurrentPage(), road.pageAfter);
        EXPECT_FALSE(editor::FollowLinksWhileEditing());
        editor::projectNeighbours().ShowPage(1);
        EXPECT_TRUE(clickHidesTheShape()) << "after the command";
        tools->hide();
        closeEditPage();
    }
}

} // namespace
