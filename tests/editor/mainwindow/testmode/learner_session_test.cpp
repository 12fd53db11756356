// A learner's session in the editor's test mode, as an author tries a project out: the same
// seeded thousand steps of clicks, double clicks, drags, typed letters, page and switch keys
// and a resting pointer as in the Viewer, over a page of every object kind, a 48-card memory
// game and two crosswords. Test mode must come through: no crash, no hang, still in test
// mode, and no event loop run inside the handling of the learner's own clicks and keys.

#include "core/base/scripted_dialog_service.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/write_faults.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/open_main_form.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "platform/timer.h"
#include "support/learner_session.h"
#include "support/manual_clock_scope.h"
#include "support/waiting_clock_driver.h"

#include <QDialog>
#include <QSet>
#include <QTest>

#include <memory>
#include <optional>

namespace quorelle::test {
namespace {

class EditorLearnerSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteLearnerSessionFiles(project);
        core::SettingsIni().writeBool(QStringLiteral("QTB"), QStringLiteral("MemPopupAutoClose"), true);
        core::SettingsIni().writeInteger(QStringLiteral("QTB"), QStringLiteral("MemCloseDelay"), 1);
        form = StartMainFormOn(project.projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        clock.emplace(1000000);
        // The memory pop-up holds the session in its own loop until it closes itself a second
        // later on the test clock: the driver moves that clock on in steps of a tenth of a
        // second, so a pop-up takes ten ticks of real time and not a hundred.
        waits.emplace(100);
        form->resize(800, 600);
        form->setEditMode(true);
        editor::projectNeighbours().ShowPage(1);
        form->designmode1Click();
        ASSERT_FALSE(form->EditMode());
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override
    {
        form.reset();
        waits.reset();
        clock.reset();
        editor::FreeStartForm();
        core::SettingsIni().eraseSection(QStringLiteral("QTB"));
    }

    LearnerSessionRoad road()
    {
        LearnerSessionRoad r;
        r.window = [this] { return static_cast<QWidget *>(form.get()); };
        r.pass = [this](int ms) {
            for (int done = 0; done < ms; done += 10) {
                clock->clock.advance(10);
                platform::fireDueTimers();
                QCoreApplication::processEvents();
                pagesSeen.insert(form->CurrentPage());
            }
        };
        r.draggable = [this] {
            QList<QWidget *> objects;
            for (QWidget *child : form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (child->isVisible() && !child->objectName().isEmpty()
                    && form->ProjectIni().readBool(child->objectName(), QStringLiteral("Dragable"), false))
                    objects << child;
            }
            return objects;
        };
        r.messagesShown = [this] { return dialogs.shown().size(); };
        return r;
    }

    TestProject project{LearnerSessionProjectText(), QStringLiteral("Laering")};
    core::ScopedScriptedDialogs dialogs;
    std::unique_ptr<editor::TMainForm> form;
    std::optional<ManualClockScope> clock;
    std::optional<WaitingClockDriver> waits;
    QSet<int> pagesSeen;
};

} // namespace

TEST_F(EditorLearnerSession, AThousandStepsOfALearnerLeaveTestModePlaying)
{
    const quint32 seed = qEnvironmentVariableIsSet("QUORELLE_SESSION_SEED") ? quint32(qEnvironmentVariableIntValue("QUORELLE_SESSION_SEED")) : 118;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    LearnerSession session(road(), seed);
    const auto taken = session.run(1000);
    for (int kind = 0; kind < int(LearnerStep::Count); ++kind)
        EXPECT_GT(taken[kind], 0) << "step kind " << kind;
    EXPECT_TRUE(session.nested().isEmpty()) << qPrintable(session.nested().join(QLatin1Char('\n')));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->EditMode()) << "still in test mode";
    EXPECT_GE(pagesSeen.size(), 3) << "the session went through the pages";
    EXPECT_TRUE(pagesSeen.contains(2)) << "the memory page was played and left";
}

namespace {

/// The learner project with logging on: two buttons' clicks are answers in the user's log.
class EditorLearnerSessionLogged : public EditorLearnerSession
{
protected:
    void SetUp() override
    {
        {
            core::IniDocument ini(project.projectFile());
            ini.writeString(QStringLiteral("Project"), QStringLiteral("LogActivex"), QStringLiteral("1"));
            ini.writeString(QStringLiteral("K0S1"), QStringLiteral("LKey"), QStringLiteral("Svar"));
            ini.writeString(QStringLiteral("K0S1"), QStringLiteral("LValue"), QStringLiteral("Ja"));
            ini.writeString(QStringLiteral("K2S1"), QStringLiteral("LKey"), QStringLiteral("Lotteri"));
            ASSERT_TRUE(ini.updateFile());
        }
        core::ResetWriteFailures();
        // Test mode asks whose log it is; the learner closes the question unanswered.
        editor::setModalRunner([](QDialog *) { return int(QDialog::Rejected); });
        EditorLearnerSession::SetUp();
    }
    void TearDown() override
    {
        EditorLearnerSession::TearDown();
        editor::setModalRunner({});
        core::ResetWriteFailures();
    }
};

} // namespace

// The session once more with the drive filling up halfway: every write after that fails as
// on a full disk. Test mode plays on with no message inside the learner's clicks and keys,
// and what the drive refused is written by the next page once there is room again.
TEST_F(EditorLearnerSessionLogged, ADriveThatFillsUpHalfwayLosesNothingAndWaitsInsideNoHandler)
{
    LearnerSession session(road(), 136);
    session.run(300);
    {
        FileSizeLimit full(64);
        ASSERT_TRUE(full.active());
        session.run(300);
    }
    session.run(100);
    EXPECT_TRUE(session.nested().isEmpty()) << qPrintable(session.nested().join(QLatin1Char('\n')));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->EditMode()) << "still in test mode";
    editor::projectNeighbours().ShowPage(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(core::HasPendingWrites()) << qPrintable(core::PendingWritesReason());
}

} // namespace quorelle::test
