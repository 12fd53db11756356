// A first project made from nothing as a new author makes it, through the real windows:
// every command acts on the object clicked, and the saved project opens again as it was left.

#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/status_form.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/project/page_lists.h"
#include "editor/project/test_project_form.h"
#include "editor/properties/button_form.h"
#include "editor/tools/tools_window.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

class FirstProjectRun : public test::EditPageFixture
{
protected:
    void TearDown() override
    {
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
    messages.answerOpenFile(photo);
    QTest::mouseClick(tools->btnImage, Qt::LeftButton);
    const QStringList pictures = added(before);
    ASSERT_EQ(pictures.size(), 1);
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
    QContextMenuEvent context(QContextMenuEvent::Mouse, at, button->mapToGlobal(at));
    QApplication::sendEvent(button, &context);
    QMenu *menu = form->PopupMenuButton();
    ASSERT_TRUE(menu->isVisible());
    QAction *program = menu->findChild<QAction *>(QStringLiteral("TilfjHandling4"));
    ASSERT_NE(program, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(program).center());
    EXPECT_EQ(form->SelectObject().Ctrl, button);
    editor::TfmStatus *actions = editor::fmStatus();
    ASSERT_TRUE(actions->isVisible());
    EXPECT_EQ(actions->windowTitle(), QStringLiteral("Programmering af \"Knap\""));
    editor::ActionButton *close = actions->button(QStringLiteral("btnAfslutMK"));
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton, Qt::NoModifier, close->rect().center());
    EXPECT_TRUE(form->ProjectIni().readBool(buttons.last(), QStringLiteral("AfslutMusKlik"), false));
    EXPECT_FALSE(form->ProjectIni().readBool(fields.first(), QStringLiteral("AfslutMusKlik"), false));
    actions->hide();

    // Test: the programmed button ends the run.
    QTest::mouseClick(tools->btnTest, Qt::LeftButton);
    clock->pass(1000);
    ASSERT_FALSE(form->EditMode());
    QWidget *shown = object(buttons.last());
    ASSERT_NE(shown, nullptr);
    QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, shown->rect().center());
    clock->pass(2000);
    EXPECT_TRUE(form->EditMode()) << "the button closed the test run";
    if (!form->EditMode())
        form->designmode1Click();

    // Save, close and open again.
    tools->Gem1->trigger();
    tools->hide();
    form.reset();
    startEditPage();
    for (const QString &name : pictures + fields + buttons)
        EXPECT_NE(object(name), nullptr) << name.toStdString();
    auto *again = qobject_cast<QTextEdit *>(object(fields.first()));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->toPlainText().trimmed(), QStringLiteral("Hej"));
    EXPECT_TRUE(form->ProjectIni().readBool(buttons.last(), QStringLiteral("AfslutMusKlik"), false));
}

// The tool window's sound rows say which sound each sets, and a button with a click sound shows
// it: in its tool tip on the page and in its window.
TEST_F(FirstProjectRun, AButtonsClickSoundShowsInItsTipAndItsWindow)
{
    openDanishEditPage(test::PageOneProject(""), QStringLiteral("unused"), QSize(4, 4));
    tools = editor::Tools1();
    tools->show();
    QStringList before = form->meObject();
    QTest::mouseClick(tools->btnButton, Qt::LeftButton);
    const QStringList buttons = added(before);
    ASSERT_EQ(buttons.size(), 1);
    QWidget *button = object(buttons.first());
    ASSERT_NE(button, nullptr);
    clock->pass(1000);
    EXPECT_EQ(tools->lbObjectSoundEvent->isVisible(), tools->btnGetObjectSound->isVisible());
    EXPECT_EQ(tools->lbObjectSoundEvent->text(), QStringLiteral("ved klik"));
    EXPECT_EQ(tools->lbPageSoundEvent->text(), QStringLiteral("når siden vises"));

    const auto tipOf = [&] {
        QToolTip::hideText();
        const QPoint at = button->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, button->mapToGlobal(at));
        QApplication::sendEvent(button, &help);
        return QToolTip::isVisible() ? QToolTip::text() : button->toolTip();
    };
    const auto windowSays = [&] {
        QTest::keyClick(form.get(), Qt::Key_F10, Qt::ControlModifier);
        editor::TfmButton *window = editor::fmButton();
        EXPECT_TRUE(window->isVisible());
        const QString said = window->lbSound->isVisible() ? window->lbSound->text() : QString();
        window->hide();
        return said;
    };
    EXPECT_FALSE(tipOf().contains(QStringLiteral("Lyd ved klik"))) << "no sound yet";
    EXPECT_TRUE(windowSays().isEmpty());

    // The sound the "from file" of the row "ved klik" stores for the button.
    const QString sound = project->dataFolder() + QStringLiteral("lyd/") + buttons.first() + QStringLiteral(".wav");
    QDir().mkpath(QFileInfo(sound).absolutePath());
    QFile file(sound);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
    file.close();
    const QString note = QStringLiteral("Lyd ved klik: ") + buttons.first() + QStringLiteral(".wav");
    EXPECT_TRUE(tipOf().endsWith(QLatin1Char('\n') + note)) << tipOf().toStdString();
    EXPECT_EQ(windowSays(), note);
}

// New project -> "Test" -> the forward arrow (the end panel shows) -> "Stop test (F6)" used
// to leave the author editing the closing page: its name could be typed over, a crossword
// made there was hidden by the end panel, and each forward click slid an empty page in
// before it while the editor stayed on it.
TEST_F(FirstProjectRun, ATestRunEndedOnTheClosingPageGivesTheAuthorTheirOwnPageBack)
{
    // What "New project" makes: one page and the closing page.
    QFile::remove(core::SettingsIni().filePath());
    core::setUILanguage(core::Language::Danish);
    project = std::make_unique<test::TestProject>(test::PageOneProject(""));
    project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "Side1\r\nSlut\r\n");
    project->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n1000000\r\n");
    startEditPage();
    tools = editor::Tools1();
    tools->show();
    auto *endPanel = form->findChild<QWidget *>(QStringLiteral("pnlSlut"));
    ASSERT_NE(endPanel, nullptr);
    auto clickArrow = [this] {
        QWidget *forward = form->Frem();
        ASSERT_TRUE(forward->isVisible());
        QTest::mousePress(forward, Qt::LeftButton, {}, forward->rect().center());
        clock->pass(1000);
        QTest::mouseRelease(forward, Qt::LeftButton, {}, forward->rect().center());
        clock->pass(1000);
    };

    QTest::mouseClick(tools->btnTest, Qt::LeftButton);
    clock->pass(1000);
    ASSERT_FALSE(form->EditMode());
    clickArrow();
    ASSERT_EQ(form->CurrentPage(), 1000000);
    ASSERT_TRUE(endPanel->isVisible());

    clock->pass(5000); // the page change's guard against a second switch
    editor::TfmTestProject *testWindow = editor::existingFmTestProject();
    ASSERT_NE(testWindow, nullptr);
    ASSERT_TRUE(testWindow->btnStopTest->isVisible());
    QTest::mouseClick(testWindow->btnStopTest, Qt::LeftButton);
    clock->pass(1000);
    ASSERT_TRUE(form->EditMode());
    EXPECT_EQ(form->CurrentPage(), 1) << "back on the page the test started from";
    EXPECT_EQ(form->CurrentPageIndex(), 0);
    EXPECT_FALSE(endPanel->isVisible());
    EXPECT_EQ(tools->edSideNavn->text(), QStringLiteral("Side1"));

    // The name box renames the author's page; the closing page keeps its name.
    tools->edSideNavn->setFocus();
    tools->edSideNavn->end(false);
    QTest::keyClicks(tools->edSideNavn, QStringLiteral("X"));
    EXPECT_EQ(editor::pageList().lists.names, (QStringList{"Side1X", "Slut"}));

    // Forward in edit mode makes a page and shows it at once, each time.
    for (int number : {2, 3}) {
        clickArrow();
        EXPECT_EQ(form->CurrentPage(), number);
        EXPECT_EQ(tools->edSideNavn->text(), QStringLiteral("Side%1").arg(number));
    }
    EXPECT_EQ(editor::pageList().lists.names, (QStringList{"Side1X", "Side2", "Side3", "Slut"}));
    EXPECT_EQ(test::fileBytes(project->dataFolder() + QStringLiteral("tekster/sn.qtt")),
              QByteArray("Side1X\r\nSide2\r\nSide3\r\nSlut\r\n"));
}

} // namespace
