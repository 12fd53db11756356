// A learner's session in the Viewer as the program starts it: a thousand seeded steps of
// clicks, double clicks, drags, typed letters, page and switch keys and a resting pointer
// with dwell on, over a page of every object kind, a 48-card memory game and two crosswords.
// The Viewer must come through playing: no crash, no hang, no page left half built, and no
// event loop run inside the handling of the learner's own clicks and keys.

#include "viewer/viewer_fixture.h"
#include "viewer/viewer_learner_session.h"

#include "core/base/scripted_dialog_service.h"
#include "core/base/short_date.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/user_logs.h"
#include "core/text/rtf/rich_text_file.h"
#include "core/write_faults.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <QTextEdit>

using namespace quorelle;
using namespace quorelle::viewer;

namespace {

class ViewerLearnerSession : public viewer::test::ViewerTest
{
protected:
    void TearDown() override
    {
        run.reset();
        ViewerTest::TearDown();
    }

    /// The session's road, with the messages the Viewer shows counted.
    quorelle::test::LearnerSessionRoad road()
    {
        quorelle::test::LearnerSessionRoad r = run->road();
        r.messagesShown = [this] { return dialogs.shown().size(); };
        return r;
    }

    core::ScopedScriptedDialogs dialogs;
    std::optional<viewer::test::ViewerLearnerSessionRun> run;
};

} // namespace

TEST_F(ViewerLearnerSession, AThousandStepsOfALearnerLeaveTheViewerPlaying)
{
    const quint32 seed = qEnvironmentVariableIsSet("QUORELLE_SESSION_SEED") ? quint32(qEnvironmentVariableIntValue("QUORELLE_SESSION_SEED")) : 118;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    run.emplace();
    TMainform *w = run->start();
    ASSERT_TRUE(w);
    quorelle::test::LearnerSession session(road(), seed);
    const auto taken = session.run(1000);
    for (int kind = 0; kind < int(quorelle::test::LearnerStep::Count); ++kind)
        EXPECT_GT(taken[kind], 0) << "step kind " << kind;
    EXPECT_TRUE(session.nested().isEmpty()) << qPrintable(session.nested().join(QLatin1Char('\n')));
    ASSERT_TRUE(viewerWindows().Mainform) << "the Viewer's window is still there";
    EXPECT_FALSE(viewerState().Closing) << "the Viewer began to end in " << qPrintable(session.endingStep()) << ": "
                                        << qPrintable(run->endedBy);
    EXPECT_GE(run->pagesSeen.size(), 3) << "the session went through the pages";
    EXPECT_TRUE(run->pagesSeen.contains(2)) << "the memory page was played and left";
    // The page on show is whole: every object of its list was built (those shown in a pop-up
    // window of their own are not on the page).
    ASSERT_TRUE(QTest::qWaitFor([] { return !viewerState().PageChanging; }, 5000));
    const QStringList listed = viewerState().ProjectIni.readString(PageSection(viewerState().CurrentPage), QStringLiteral("Objstr"), QString())
                                   .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &name : listed) {
        if (!viewerState().ProjectIni.readBool(name, QStringLiteral("ShowPopUp"), false))
            EXPECT_TRUE(FindViewerObject(name)) << qPrintable(name);
    }
}

// A key typed into a field the learner writes in, while its text file cannot be written (the
// folder went, as with a pulled stick): the key reaches the field, the message comes once
// the key is handled, and the text is written whole when the folder is back.
TEST_F(ViewerLearnerSession, AKeyThatMeetsAFailedWriteReachesTheFieldAndItsMessageWaitsUntilTheKeyIsHandled)
{
    core::ResetWriteFailures();
    run.emplace();
    ASSERT_TRUE(run->start());
    quorelle::test::LearnerSessionRoad learnerRoad = road();
    quorelle::test::LearnerSession learner(learnerRoad, 1);
    TMyObject *node = FindViewerObject(QStringLiteral("T0S1"));
    ASSERT_TRUE(node);
    auto *field = qobject_cast<QTextEdit *>(node->AObject.data());
    ASSERT_TRUE(field);
    learner.pointTo(field->mapTo(field->window(), field->rect().center()));
    learnerRoad.pass(100);
    ASSERT_TRUE(field->hasFocus());

    const QString texts = run->project.dataFolder() + QStringLiteral("tekster");
    const QString textFile = texts + QStringLiteral("/T0S1.txt");
    ASSERT_TRUE(QDir(texts).removeRecursively());
    {
        QFile standIn(texts);
        ASSERT_TRUE(standIn.open(QIODevice::WriteOnly));
    }
    learner.type(Qt::Key_Q, QStringLiteral("Q"));
    learnerRoad.pass(100);
    EXPECT_TRUE(learner.nested().isEmpty()) << qPrintable(learner.nested().join(QLatin1Char('\n')));
    EXPECT_TRUE(field->toPlainText().contains(QLatin1Char('Q'))) << qPrintable(field->toPlainText());
    const QStringList told = dialogs.texts(core::ScriptedDialogService::Kind::Warning);
    ASSERT_EQ(told.size(), 1) << qPrintable(told.join(QLatin1Char('\n')));
    EXPECT_TRUE(told.first().contains(QStringLiteral("Mappen findes ikke længere"))) << qPrintable(told.first());

    ASSERT_TRUE(QFile::remove(texts));
    ASSERT_TRUE(QDir().mkpath(texts));
    learner.type(Qt::Key_K, QStringLiteral("k"));
    learnerRoad.pass(100);
    EXPECT_TRUE(learner.nested().isEmpty()) << qPrintable(learner.nested().join(QLatin1Char('\n')));
    QTextDocument written;
    ASSERT_TRUE(core::loadRichTextFile(textFile, &written).ok());
    EXPECT_TRUE(written.toPlainText().contains(QLatin1Char('Q'))) << qPrintable(written.toPlainText());
    EXPECT_TRUE(written.toPlainText().contains(QLatin1Char('k'))) << qPrintable(written.toPlainText());
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Warning).size(), 1) << "one message for the spell";
}

// The learner session once more, with logging on and the drive filling up halfway: every
// write after that fails as on a full disk (the log's answers, the typed text, the project
// file). The Viewer plays on with no message inside the learner's clicks and keys, and what
// the drive refused is written once there is room again.
TEST_F(ViewerLearnerSession, ADriveThatFillsUpHalfwayLosesNothingAndWaitsInsideNoHandler)
{
    core::ResetWriteFailures();
    run.emplace();
    {
        core::IniDocument ini(run->project.projectFile());
        ini.writeString(QStringLiteral("Project"), QStringLiteral("LogActivex"), QStringLiteral("1"));
        ini.writeString(QStringLiteral("K0S1"), QStringLiteral("LKey"), QStringLiteral("Svar"));
        ini.writeString(QStringLiteral("K0S1"), QStringLiteral("LValue"), QStringLiteral("Ja"));
        ini.writeString(QStringLiteral("K2S1"), QStringLiteral("LKey"), QStringLiteral("Lotteri"));
        ASSERT_TRUE(ini.updateFile());
    }
    ASSERT_TRUE(run->start());
    quorelle::test::LearnerSession session(road(), 136);
    session.run(300);
    const qsizetype toldBefore = dialogs.texts(core::ScriptedDialogService::Kind::Warning).size();
    {
        // Full: beyond a few bytes nothing is written.
        quorelle::test::FileSizeLimit full(64);
        ASSERT_TRUE(full.active());
        session.run(300);
        // Last, on page 1, the learner writes in the field and gives the logged answer that
        // turns the page.
        ASSERT_TRUE(QTest::qWaitFor([] { return !viewerState().PageChanging; }, 5000));
        viewerState().CurrentPage = 1;
        Sideskift();
        ASSERT_TRUE(QTest::qWaitFor([] { return !viewerState().PageChanging; }, 5000));
        QWidget *text = FindViewerObject(QStringLiteral("T0S1"))->AObject.data();
        text->window()->activateWindow();
        session.pointTo(QPoint(1, 1));
        road().pass(100);
        session.pointTo(text->mapTo(text->window(), text->rect().center()));
        road().pass(100);
        ASSERT_TRUE(text->hasFocus());
        session.type(Qt::Key_Q, QStringLiteral("Q"));
        road().pass(100);
        ASSERT_TRUE(qobject_cast<QTextEdit *>(text)->toPlainText().contains(QLatin1Char('Q')));
        QWidget *answer = FindViewerObject(QStringLiteral("K0S1"))->AObject.data();
        session.clickAt(answer->mapTo(answer->window(), answer->rect().center()));
        road().pass(1000);
        EXPECT_NE(viewerState().CurrentPage, 1) << "the answer turned the page";
    }
    EXPECT_GT(dialogs.texts(core::ScriptedDialogService::Kind::Warning).size(), toldBefore) << "the full drive was met and told";

    // Room again: the next page writes what is still pending.
    ASSERT_TRUE(QTest::qWaitFor([] { return !viewerState().PageChanging; }, 5000));
    Sideskift();
    ASSERT_TRUE(QTest::qWaitFor([] { return !viewerState().PageChanging; }, 5000));
    EXPECT_FALSE(core::HasPendingWrites()) << qPrintable(core::PendingWritesReason());
    QTextDocument written;
    ASSERT_TRUE(core::loadRichTextFile(run->project.dataFolder() + QStringLiteral("tekster/T0S1.txt"), &written).ok());
    EXPECT_TRUE(written.toPlainText().contains(QLatin1Char('Q'))) << qPrintable(written.toPlainText());
    const std::optional<QString> log = core::UserLogFile(QStringLiteral("Laering"), QStringLiteral("Default"),
                                                         core::ShortDateText(QDate::currentDate()));
    ASSERT_TRUE(log);
    EXPECT_TRUE(quorelle::test::fileBytes(*log).contains("Svar=Ja")) << "the answer given on the full drive is in the log";

    session.run(100);
    EXPECT_TRUE(session.nested().isEmpty()) << qPrintable(session.nested().join(QLatin1Char('\n')));
    ASSERT_TRUE(viewerWindows().Mainform) << "the Viewer's window is still there";
    EXPECT_FALSE(viewerState().Closing) << "the Viewer began to end in " << qPrintable(session.endingStep()) << ": "
                                        << qPrintable(run->endedBy);
    core::ResetWriteFailures();
}
