// A learner's session in the Viewer as the program starts it: a thousand seeded steps of
// clicks, double clicks, drags, page and switch keys and a resting pointer with dwell on,
// over a page of every object kind, a 48-card memory game and two crosswords. The Viewer
// must come through playing: no crash, no hang, no page left half built.

#include "viewer/viewer_fixture.h"
#include "viewer/viewer_learner_session.h"

#include "core/base/scripted_dialog_service.h"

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
    quorelle::test::LearnerSession session(run->road(), seed);
    const auto taken = session.run(1000);
    for (int kind = 0; kind < int(quorelle::test::LearnerStep::Count); ++kind)
        EXPECT_GT(taken[kind], 0) << "step kind " << kind;
    ASSERT_TRUE(viewerWindows().Mainform) << "the Viewer's window is still there";
    EXPECT_FALSE(viewerState().Closing);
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
