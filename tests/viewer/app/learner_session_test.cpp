// A learner's session in the Viewer as the program starts it: a thousand seeded steps of
// clicks, double clicks, drags, page and switch keys and a resting pointer with dwell on,
// over a page of every object kind, a 48-card memory game and two crosswords. The Viewer
// must come through playing: no crash, no hang, no page left half built.

#include "viewer/viewer_fixture.h"

#include "core/base/scripted_dialog_service.h"
#include "core/project/settings_store.h"
#include "media/sound/text_to_speech.h"
#include "platform/timer.h"
#include "support/learner_session.h"
#include "support/manual_clock_scope.h"
#include "support/waiting_clock_driver.h"
#include "viewer/access/viewer_gaze.h"
#include "viewer/app/main_form.h"
#include "viewer/app/viewer_startup.h"
#include "viewer/app/viewer_windows.h"
#include "viewer/pages/page_behaviours.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/viewer_objects.h"

#include <QApplication>
#include <QSet>
#include <QTest>

#include <optional>

using namespace quorelle;
using namespace quorelle::viewer;

namespace {

class ViewerLearnerSession : public viewer::test::ViewerTest
{
protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        quorelle::test::WriteLearnerSessionFiles(project);
        core::SettingsStore &settings = core::SettingsIni();
        // The memory pop-up closes itself, and the pointer is the gaze source with its dwell.
        settings.writeBool(QStringLiteral("QTB"), QStringLiteral("MemPopupAutoClose"), true);
        settings.writeInteger(QStringLiteral("QTB"), QStringLiteral("MemCloseDelay"), 1);
        settings.writeString(QStringLiteral("QTB"), QStringLiteral("GazeSource"), QStringLiteral("pointer"));
        settings.writeInteger(QStringLiteral("QTB"), QStringLiteral("GazeDwellMs"), 600);
        viewerGaze().pointerPosition = [this] { return pointer; };
    }

    void TearDown() override
    {
        waits.reset();
        clock.reset();
        FreeViewerWindows();
        viewerGaze().pointerPosition = nullptr;
        core::SettingsIni().eraseSection(QStringLiteral("QTB"));
        pageBehaviours() = PageBehaviours();
        PageDisplayTiming() = {};
        media::setSpeechVoice(nullptr);
        ViewerTest::TearDown();
    }

    /// The Viewer started on the project with page 1 shown, then the test clock put in.
    TMainform *start()
    {
        PageDisplayTiming() = {0, 0, 0};
        if (!CreateViewerWindows(QStringLiteral("/usr/bin/viewer"), {project.projectFile()}))
            return nullptr;
        TMainform *w = viewerWindows().Mainform;
        w->timer(QStringLiteral("tiLaesInd"))->setInterval(1);
        w->timer(QStringLiteral("tiArrows"))->setInterval(1);
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)
            || !QTest::qWaitFor([w] { return viewerState().StartupDone && w->LastSidetal == 1 && !viewerState().PageChanging; }, 10000))
            return nullptr;
        clock.emplace(1000000);
        waits.emplace(10);
        return w;
    }

    quorelle::test::LearnerSessionRoad road()
    {
        quorelle::test::LearnerSessionRoad r;
        r.window = [] { return static_cast<QWidget *>(viewerWindows().Mainform.data()); };
        r.pass = [this](int ms) {
            for (int done = 0; done < ms; done += 10) {
                clock->clock.advance(10);
                platform::fireDueTimers();
                QCoreApplication::processEvents();
                pagesSeen.insert(viewerState().CurrentPage);
            }
        };
        r.draggable = [] {
            QList<QWidget *> objects;
            for (const TMyObject &node : viewerObjects()) {
                if (node.AObject && node.AObject->isVisible()
                    && viewerState().ProjectIni.readBool(node.Navn, QStringLiteral("Dragable"), false))
                    objects << node.AObject;
            }
            return objects;
        };
        r.rest = [this](const QPoint &at) {
            if (TMainform *w = viewerWindows().Mainform)
                pointer = QPointF(w->mapToGlobal(at)) * w->devicePixelRatioF();
        };
        r.dwellMs = 600;
        return r;
    }

    quorelle::test::TestProject project{quorelle::test::LearnerSessionProjectText(), QStringLiteral("Laering")};
    core::ScopedScriptedDialogs dialogs;
    std::optional<QPointF> pointer;
    std::optional<quorelle::test::ManualClockScope> clock;
    std::optional<quorelle::test::WaitingClockDriver> waits;
    QSet<int> pagesSeen;
};

} // namespace

TEST_F(ViewerLearnerSession, AThousandStepsOfALearnerLeaveTheViewerPlaying)
{
    const quint32 seed = qEnvironmentVariableIsSet("QUORELLE_SESSION_SEED") ? quint32(qEnvironmentVariableIntValue("QUORELLE_SESSION_SEED")) : 118;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    TMainform *w = start();
    ASSERT_TRUE(w);
    quorelle::test::LearnerSession session(road(), seed);
    const auto taken = session.run(1000);
    for (int kind = 0; kind < int(quorelle::test::LearnerStep::Count); ++kind)
        EXPECT_GT(taken[kind], 0) << "step kind " << kind;
    ASSERT_TRUE(viewerWindows().Mainform) << "the Viewer's window is still there";
    EXPECT_FALSE(viewerState().Closing);
    EXPECT_GE(pagesSeen.size(), 3) << "the session went through the pages";
    EXPECT_TRUE(pagesSeen.contains(2)) << "the memory page was played and left";
    // The page on show is whole: every object of its list was built.
    ASSERT_TRUE(QTest::qWaitFor([] { return !viewerState().PageChanging; }, 5000));
    const QStringList listed = viewerState().ProjectIni.readString(PageSection(viewerState().CurrentPage), QStringLiteral("Objstr"), QString())
                                   .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &name : listed)
        EXPECT_TRUE(FindViewerObject(name)) << qPrintable(name);
}
