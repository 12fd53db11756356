/*
 * Plays a project that asks for its user at the start, and checks who is chosen, which page that
 * user resumes on and where the answers are logged. A test calls endOfStart() to run the start's
 * timer and answer the user window through a scripted modal runner, or leaves it out to work
 * before any choice. Clicks then pass through the real mouse handling, and the results are read
 * back from the settings and the log files. Those two stores outlive the test project, so the
 * fixture empties them before and after each test. Time moves only through the test clock once the
 * first page is shown.
 */
#include "viewer/viewer_windows_fixture.h"

#include "controls/services/modal_runner.h"
#include "core/base/dialog_service.h"
#include "core/base/scripted_dialog_service.h"
#include "core/base/short_date.h"
#include "core/base/windows_color.h"
#include "core/project/settings_store.h"
#include "core/project/user_logs.h"
#include "media/logs/log_window.h"
#include "support/small_drive.h"
#include "support/status_check.h"
#include "viewer/access/viewer_users.h"
#include "viewer/interaction/viewer_mouse.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using namespace quorelle;
using namespace quorelle::viewer;
using core::ScriptedDialogService;
using quorelle::test::TestProject;

namespace {

// K1S1 and K2S1 answer the same question: both log under LKey Svar1, with the caption as the value
// and without its "~". K3S1 has an LValue of its own and also turns the page. The buttons start
// white (16777215), and 255 is red in the Windows colour order.
const char *kViewerUsersProject = "[Project]\nshUser=1\nLogActivex=1\nLValueCap=1\n"
                                  "[Side1]\nObjstr= K1S1 K2S1 K3S1\n"
                                  "[Side2]\nObjstr=\n"
                                  "[Side3]\nObjstr=\n"
                                  "[K1S1]\nLeft=100\nTop=100\nWidth=80\nHeight=40\nCaption=Ja~\nLKey=Svar1\n"
                                  "Color=16777215\nMouseOverColor=255\n"
                                  "[K2S1]\nLeft=300\nTop=100\nWidth=80\nHeight=40\nCaption=Nej~\nLKey=Svar1\n"
                                  "Color=16777215\nMouseOverColor=255\n"
                                  "[K3S1]\nLeft=500\nTop=100\nWidth=80\nHeight=40\nCaption=Frem\nLKey=Svar\nLValue=Ja\n"
                                  "SkiftTil=999998\n";

/// The Viewer's window on a project that asks for the user and logs its clicks.
class ViewerUsers : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        // The project name is the same in every test, so users and logs left by an interrupted run
        // would otherwise be listed again.
        core::SettingsIni().eraseSection(project.name());
        if (const auto folder = core::UserLogsFolder(project.name()))
            QDir(*folder).removeRecursively();
        installPageEngine();
        InstallViewerShowHide();
        openWithPageList(project, "Side1\r\nSide2\r\nSide3\r\nSlut\r\n", "1\r\n2\r\n3\r\n1000000\r\n");
        withoutTransitions();
        CreateViewerLogWindow();
        ASSERT_NO_FATAL_FAILURE(showPageOneThenTestClock());
        // A wait inside the mouse handling moves the test clock forward, so the timers it waits
        // for can run. The function refers to the fixture, and TearDown therefore puts the default
        // hooks back.
        viewerMouseHooks().wait = [this](int ms) { advance(ms); };
        form->timer(QStringLiteral("tiHoldMouseDelay"))->setInterval(1);
        form->timer(QStringLiteral("tiClickDelay"))->setInterval(300);
    }
    void TearDown() override
    {
        controls::setModalRunner({});
        FreeViewerLogWindow();
        viewerMouseHooks() = ViewerMouseHooks();
        core::SettingsIni().eraseSection(project.name());
        if (const auto folder = core::UserLogsFolder(project.name()))
            QDir(*folder).removeRecursively();
        clock.reset();
        form->hide();
        ViewerWindowsTest::TearDown();
    }

    /// The end of the start, as its timer runs it; `choose` answers the user window.
    void endOfStart(const std::function<void(TfmUsers &)> &choose)
    {
        // Counted afresh for each start, so a test can tell whether this start opened a window at
        // all.
        runnerCalls = 0;
        // The runner stays installed after this function returns, so `choose` is copied into it.
        controls::setModalRunner([this, choose](QDialog *dialog) {
            ++runnerCalls;
            auto *users = qobject_cast<TfmUsers *>(dialog);
            EXPECT_NE(users, nullptr);
            dialog->show();
            if (users)
                choose(*users);
            // A callback may leave the window open, for instance after a refused name. It is then
            // closed as cancelled, as the start must not be left with an open dialog.
            if (dialog->isVisible())
                dialog->reject();
            return dialog->result();
        });
        // The timer is started by hand and 500 ms is allowed for it to run; the user window opens
        // and closes within that time.
        form->timer(QStringLiteral("tiLaesInd"))->start();
        advance(500);
    }
    static void type(TfmUsers &users, const QString &name)
    {
        // The field is emptied first, so several names can be tried in a row in the same window.
        users.LabeledEdit1->clear();
        QTest::keyClicks(users.LabeledEdit1, name);
        QTest::mouseClick(users.BitBtn1, Qt::LeftButton);
    }
    void click(const char *name)
    {
        QTest::mousePress(object(name), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(object(name), Qt::LeftButton, {}, QPoint(5, 5));
        // A full second is longer than the 300 ms click delay, so the next click is not blocked by
        // this one.
        advance(1000);
    }

    TestProject project{QString::fromLatin1(kViewerUsersProject), QStringLiteral("Brugerprove")};
    core::ScopedScriptedDialogs dialogs;
    int runnerCalls = 0;
    // A page change may wait: the driver lets such waits end.
    quorelle::test::WaitingClockDriver clockDriver;
};

TEST_F(ViewerUsers, ASecondStartListsTheUserAndResumesHerPage)
{
    endOfStart([](TfmUsers &users) {
        EXPECT_EQ(users.windowTitle(), QStringLiteral("Bruger"));
        EXPECT_EQ(users.LabeledEdit1->font().pixelSize(), 27);
        EXPECT_EQ(users.ListBox1->count(), 0);
        type(users, QStringLiteral("Anna"));
    });
    ASSERT_EQ(runnerCalls, 1);
    EXPECT_EQ(viewerUsersWindow()->ActualUser, QStringLiteral("Anna"));
    EXPECT_EQ(viewerState().CurrentPage, 1) << "a new name starts on the start page";
    EXPECT_EQ(core::SettingsIni().readString(project.name(), QStringLiteral("Userslist"), QString()), QStringLiteral(" Anna"));
    // Page 3 is stored as Anna's resume point. Going back to page 1 afterwards must not replace
    // it, since the second start is expected to end on page 3.
    goToPage(3);
    EXPECT_EQ(core::SettingsIni().readInteger(project.name(), QStringLiteral("AnnaLastPage"), 0), 3);
    goToPage(1);

    endOfStart([](TfmUsers &users) {
        ASSERT_EQ(users.ListBox1->count(), 1);
        const QPoint at = users.ListBox1->visualItemRect(users.ListBox1->item(0)).center();
        // A list widget takes its mouse events through its viewport, and the item's rectangle is
        // given in the viewport's coordinates.
        QTest::mouseClick(users.ListBox1->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(users.LabeledEdit1->text(), QStringLiteral("Anna"));
        EXPECT_TRUE(users.IsUserListed());
        QTest::mouseClick(users.BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(viewerState().CurrentPage, 3);
    EXPECT_EQ(form->LastSidetal, 3) << "the Viewer changed to her page";
}

TEST_F(ViewerUsers, TheUserWindowOpensAboveTheMainWindowAndGivesTheKeyboardBack)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    endOfStart([this](TfmUsers &users) {
        EXPECT_EQ(users.parentWidget(), form.get());
        EXPECT_TRUE(users.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "above a main window that stays on top";
        EXPECT_TRUE(users.isModal());
        users.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&users));
        // The start brings the main window to the front while the choice is open.
        form->timer(QStringLiteral("tiBringToFront"))->start();
        advance(1000);
        EXPECT_TRUE(QTest::qWaitFor([&users] { return QApplication::activeWindow() == &users; }, 1000))
            << "the choice keeps the keyboard";
        type(users, QStringLiteral("Anna"));
    });
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); }, 1000))
        << "the page has the keyboard again";
}

TEST_F(ViewerUsers, EmptyOrSplittingNamesAreRefused)
{
    endOfStart([](TfmUsers &users) {
        // An empty name gives the information text once, and the two others give one warning each.
        // The user list separates names by spaces, and "=" separates key from value in the
        // settings, so such a name could not be read back whole.
        type(users, QString());
        type(users, QStringLiteral("Anna B"));
        type(users, QStringLiteral("a=b"));
        EXPECT_TRUE(users.isVisible());
        EXPECT_EQ(users.ListBox1->count(), 0);
    });
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Information), QStringList{QStringLiteral("Vælg eller skriv bruger")});
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Warning).count(QStringLiteral("Navnet kan ikke bruges som brugernavn")), 2);
    EXPECT_FALSE(core::SettingsIni().valueExists(project.name(), QStringLiteral("Userslist")));
}

TEST_F(ViewerUsers, WithoutShUserNoWindowAndNoResumePoint)
{
    // Changed only in memory, before the start's timer runs, so this start must go by the open
    // project.
    viewerState().ProjectIni.writeBool(QStringLiteral("Project"), QStringLiteral("shUser"), false);
    endOfStart([](TfmUsers &) {});
    EXPECT_EQ(runnerCalls, 0);
    goToPage(2);
    // The section must stay wholly empty: without a user, the visit to page 2 leaves no resume
    // point.
    EXPECT_TRUE(core::SettingsIni().readSection(project.name()).isEmpty());
}

TEST_F(ViewerUsers, ClicksAreLoggedIntoTheChosenUsersLogAndMarked)
{
    // The user is saved before the log window is shown, so that the list has a row to choose.
    ASSERT_TRUE(quorelle::test::Succeeded(core::SaveUserList(project.name(), {QStringLiteral("Anna")})));
    ShowViewerLogWindow();
    media::TfmLog *log = viewerLogWindow();
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->isVisible());
    EXPECT_FALSE(log->gbOpsaetning->isVisible());
    EXPECT_FALSE(log->btnSet->isVisible());
    ASSERT_EQ(log->lbUsers->count(), 1);
    // The list's own clicks are driven in the log window's tests; here its commands.
    log->lbUsers->setCurrentRow(0);
    log->lbUsersClick();
    log->lbUsersDblClick();
    EXPECT_FALSE(log->isVisible()) << "a double click on a user closes the Viewer's window";

    // The answer goes to Anna's log for today, read as "Ja" from the caption "Ja~". Only the
    // clicked button turns red, although both share the key.
    click("K1S1");
    const QString file = *core::UserLogFile(project.name(), QStringLiteral("Anna"), core::ShortDateText(QDate::currentDate()));
    EXPECT_EQ(core::ReadLogValues(file, project.name(), {QStringLiteral("Svar1")}), QStringList{QStringLiteral("Ja")});
    EXPECT_EQ(button("K1S1")->color(), core::clRed);
    EXPECT_EQ(button("K2S1")->color(), core::clWhite);

    // The page shown again keeps the mark.
    goToPage(2);
    // Leaving the page and coming back shows that the mark does not depend on the page staying
    // open.
    goToPage(1);
    EXPECT_EQ(button("K1S1")->color(), core::clRed);

    // "log:show results" centres the window and shows the answers.
    pageBehaviours().ShowLogResults();
    EXPECT_TRUE(log->isVisible());
    ASSERT_GE(log->lbKeyValues->count(), 1);
    EXPECT_EQ(log->lbKeyValues->item(0)->text(), QStringLiteral("Ja"));
}

TEST_F(ViewerUsers, BeforeAnyChoiceAnswersGoToTheDefaultUsersLog)
{
    // Nobody has been chosen, so the answer is filed under the user name "Default".
    click("K2S1");
    const QString file = *core::UserLogFile(project.name(), QStringLiteral("Default"), core::ShortDateText(QDate::currentDate()));
    EXPECT_EQ(core::ReadLogValues(file, project.name(), {QStringLiteral("Svar1")}), QStringList{QStringLiteral("Nej")});
}

// A logged button that turns the page, pressed while the log's drive is full: the failure
// is told after the release has returned (a box inside it ran the page change that freed
// the button the release still worked on), and the answer is written once there is room.
TEST_F(ViewerUsers, AnAnswerTheFullDriveRefusedIsToldAfterTheClickAndWrittenOnceThereIsRoom)
{
    const std::optional<QString> logs = core::UserLogsFolder(project.name());
    ASSERT_TRUE(logs);
    // A small drive of its own is mounted over the log folder, so it can be filled without
    // touching the real disk. Where mounting is not possible, the test is skipped.
    quorelle::test::SmallDrive drive(*logs, "256k");
    if (!drive.mounted())
        GTEST_SKIP() << drive.whyNotMounted();
    drive.fill();
    const qsizetype before = dialogs.shown().size();

    // The page change may free the button during the click. The QPointer then becomes null, where
    // a plain pointer would be left dangling.
    QPointer<controls::TZelbutton> pressed(button("K3S1"));
    ASSERT_TRUE(pressed);
    QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(pressed, Qt::LeftButton, {}, QPoint(5, 5));
    // Compared before the clock moves: at this point the release has returned, and no message may
    // have been shown yet.
    EXPECT_EQ(dialogs.shown().size(), before) << "no message opens inside the button's release";
    advance(1000);
    QApplication::processEvents();
    EXPECT_EQ(viewerState().CurrentPage, 2) << "the click turned the page";
    const QStringList told = dialogs.texts(ScriptedDialogService::Kind::Warning);
    ASSERT_EQ(told.size(), 1) << "the failure is told once the click is over";
    EXPECT_TRUE(told.first().contains(QStringLiteral("Der er ikke plads på drevet."))) << qPrintable(told.first());

    const QString file = *core::UserLogFile(project.name(), QStringLiteral("Default"), core::ShortDateText(QDate::currentDate()));
    // Room alone writes nothing here; the page change after it gives the waiting answer its chance
    // to be written. It is found in the default user's log, as no user was chosen.
    drive.free();
    goToPage(1);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the answer is written once the drive has room";
    EXPECT_TRUE(written.readAll().contains("Svar=Ja"));
}

} // namespace
