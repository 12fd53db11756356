/*
 * Drives the real main form on a logged project and checks that answers clicked in test mode reach
 * the user's log file, the button colours and the log window. The constructor starts the form in
 * edit mode on page 1 with a manual clock under it. Tests then enter test mode through
 * enterTestMode, which answers the modal user window, or stay in edit mode and open the log window
 * from the tool window. Timers are moved on by advance, which click calls after each press.
 */
#include "controls/objects/zel_button.h"
#include "controls/services/modal_runner.h"
#include "core/base/scripted_dialog_service.h"
#include "core/base/short_date.h"
#include "core/base/windows_color.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/project/user_logs.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/log_host.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/open_main_form.h"
#include "editor/project/project_neighbours.h"
#include "editor/tools/tools_window.h"
#include "media/logs/log_window.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/status_check.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;
using core::ScriptedDialogService;

namespace {

// K1S1 and K2S1 share the key Svar1, so they are two answers to one question and the later click
// replaces the earlier. Farve exists only on page 2, which no test opens. 16777215 is white and
// 255 is red, the two colours the tests compare with.
const char *kLoggedProject = "[Project]\nLogActivex=1\nLogActive=1\nLValueCap=1\nTitel=Quiz\n"
                             "[Side1]\nObjstr= K1S1 K2S1 K3S1\n"
                             "[Side2]\nObjstr= K1S2\n"
                             "[K1S1]\nLeft=100\nTop=100\nWidth=80\nHeight=40\nCaption=Ja~\nLKey=Svar1\n"
                             "Color=16777215\nMouseOverColor=255\n"
                             "[K2S1]\nLeft=300\nTop=100\nWidth=80\nHeight=40\nCaption=Nej~\nLKey=Svar1\n"
                             "Color=16777215\nMouseOverColor=255\n"
                             "[K3S1]\nLeft=500\nTop=100\nWidth=80\nHeight=40\nCaption=Se svar\n"
                             "Function=log:show results\n"
                             "[K1S2]\nLeft=100\nTop=100\nWidth=80\nHeight=40\nCaption=Blå\nLKey=Farve\n";

/// The real editor on a logged project: test mode asks for a user, clicks are logged.
class EditorUserLog : public ::testing::Test
{
protected:
    EditorUserLog()
    {
        project = std::make_unique<test::TestProject>(QString::fromUtf8(kLoggedProject),
                                                      QStringLiteral("Logquiz"));
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "Side1\r\nSide2\r\nSlut\r\n");
        project->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n1000000\r\n");
        // The folder is found by project name alone, so users left by an earlier run would be
        // listed again.
        if (const auto folder = core::UserLogsFolder(QStringLiteral("Logquiz")))
            QDir(*folder).removeRecursively();
        tools = editor::Tools1();
        form = test::StartMainFormOn(project->projectFile());
        clock = std::make_unique<test::ManualClockScope>(1000000);
        waits = std::make_unique<test::WaitingClockDriver>(25);
        form->setEditMode(true);
        editor::projectNeighbours().ShowPage(1);
    }
    // The log window goes before the form, and the logs are removed once both are gone. Deleting
    // the window is harmless when none was opened, as delete accepts null.
    ~EditorUserLog() override
    {
        controls::setModalRunner({});
        delete editor::editorLogWindow();
        form.reset();
        if (const auto folder = core::UserLogsFolder(QStringLiteral("Logquiz")))
            QDir(*folder).removeRecursively();
    }

    controls::TZelbutton *button(const char *name) const
    {
        return form->findChild<controls::TZelbutton *>(QLatin1String(name));
    }
    // Moves the manual clock and then fires what has fallen due, so no real time passes; in the
    // other order the timers would still see the old time.
    void advance(int ms)
    {
        clock->clock.advance(quint64(ms));
        platform::fireDueTimers();
    }
    // Ends with a second on the clock so that work the click has put off is done before the test
    // looks.
    void click(const char *name)
    {
        QTest::mouseClick(button(name), Qt::LeftButton, {}, QPoint(10, 10));
        advance(1000);
    }
    /// Enters test mode by the menu; the user window is answered by `pick`.
    void enterTestMode(const std::function<void(media::TfmLog &)> &pick)
    {
        // Takes the place of the dialog's own event loop and returns the window's result. The pick
        // function may close the window itself; if it leaves it open, it is accepted here, which
        // is what an empty pick relies on.
        controls::setModalRunner([&](QDialog *dialog) {
            auto *window = qobject_cast<media::TfmLog *>(dialog);
            EXPECT_NE(window, nullptr);
            dialog->show();
            if (window)
                pick(*window);
            if (dialog->isVisible())
                dialog->accept();
            return dialog->result();
        });
        form->designmode1Click();
        // The runner refers to pick, which ends with this call, so it must not stay installed.
        controls::setModalRunner({});
    }
    QString todaysLog(const QString &user) const
    {
        return *core::UserLogFile(QStringLiteral("Logquiz"), user, core::ShortDateText(QDate::currentDate()));
    }

    std::unique_ptr<test::TestProject> project;
    core::ScopedScriptedDialogs dialogs;
    editor::TTools1 *tools = nullptr;
    std::unique_ptr<editor::TMainForm> form;
    std::unique_ptr<test::ManualClockScope> clock;
    std::unique_ptr<test::WaitingClockDriver> waits;
};

TEST_F(EditorUserLog, TestModeAsksForAUserAndLogsHerClicks)
{
    ASSERT_TRUE(form->EditMode());
    // Starts as true so that the check below also fails if the user window is never opened.
    bool setUpShown = true;
    enterTestMode([&](media::TfmLog &w) {
        setUpShown = w.btnSet->isVisible() || w.gbLogfiles->isVisible();
        // Queued before the click, because the new-user button asks for the name while the click
        // is being handled.
        dialogs.answerInput(QStringLiteral("Anna"));
        QTest::mouseClick(w.btnNewUser, Qt::LeftButton);
        // Anna is the first row because the log folder was emptied; her row exists only after the
        // click above.
        const QPoint at = w.lbUsers->visualItemRect(w.lbUsers->item(0)).center();
        QTest::mouseClick(w.lbUsers->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w.lbUsers->viewport(), Qt::LeftButton, {}, at);
    });
    EXPECT_FALSE(setUpShown) << "test mode's window has no set-up";
    ASSERT_FALSE(form->EditMode());
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("  -  Aktuel bruger: Anna Logfil: ")
                                             + core::ShortDateText(QDate::currentDate()) + QStringLiteral(".ini")))
        << form->windowTitle().toStdString();

    click("K1S1");
    core::IniDocument log;
    ASSERT_TRUE(test::Succeeded(log.load(todaysLog(QStringLiteral("Anna")))));
    // The section is the project name, the key is the button's LKey and the value its caption
    // without the closing ~.
    EXPECT_EQ(log.readString(QStringLiteral("Logquiz"), QStringLiteral("Svar1"), QString()), QStringLiteral("Ja"));
    EXPECT_EQ(button("K1S1")->color(), core::clRed) << "the chosen answer is marked";
    EXPECT_EQ(button("K2S1")->color(), core::clWhite);

    click("K2S1");
    ASSERT_TRUE(test::Succeeded(log.load(todaysLog(QStringLiteral("Anna")))));
    EXPECT_EQ(log.readString(QStringLiteral("Logquiz"), QStringLiteral("Svar1"), QString()), QStringLiteral("Nej"));
    EXPECT_EQ(button("K1S1")->color(), core::clWhite);
    EXPECT_EQ(button("K2S1")->color(), core::clRed);

    // "log:show results" shows the window over the page with the answers.
    click("K3S1");
    media::TfmLog *window = editor::editorLogWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->gbResult->isVisible());
    // Three buttons with a key give two rows, since Svar1 is shared; Farve is listed although its
    // page was never shown.
    ASSERT_EQ(window->lbLogKeys->count(), 2);
    EXPECT_EQ(window->lbLogKeys->item(0)->text(), QStringLiteral("Svar1"));
    EXPECT_EQ(window->lbLogKeys->item(1)->text(), QStringLiteral("Farve"));
    EXPECT_EQ(window->lbKeyValues->item(0)->text(), QStringLiteral("Nej"));
}

TEST_F(EditorUserLog, AChoiceComesBackColouredWhenThePageIsShownAgain)
{
    enterTestMode([](media::TfmLog &) {});
    click("K1S1");
    editor::projectNeighbours().ShowPage(1);
    EXPECT_EQ(button("K1S1")->color(), core::clRed);
}

TEST_F(EditorUserLog, TheToolWindowsLogOpensANewWindowWithItsSetUp)
{
    tools->Log1->trigger();
    // A QPointer turns null when its window is deleted, which is how the replacement is seen
    // below.
    QPointer<media::TfmLog> first = editor::editorLogWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmLog")), first.data());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->btnSet->isVisible());
    EXPECT_TRUE(first->gbLogfiles->isVisible());
    tools->Log1->trigger();
    EXPECT_TRUE(first.isNull()) << "each opening replaces the window";
    EXPECT_NE(editor::editorLogWindow(), nullptr);
}

TEST_F(EditorUserLog, SelectingAnObjectShowsItsVariable)
{
    tools->Log1->trigger();
    media::TfmLog *window = editor::editorLogWindow();
    // Still in edit mode, so the click selects the button and logs nothing; the value therefore
    // stays empty.
    QTest::mouseClick(button("K1S1"), Qt::LeftButton, {}, QPoint(10, 10));
    advance(100);
    EXPECT_EQ(window->edKey->text(), QStringLiteral("Svar1"));
    EXPECT_TRUE(window->edValue->text().isEmpty());
}

} // namespace
