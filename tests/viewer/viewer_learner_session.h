#pragma once

// The Viewer as the program starts it, on the learner project, with the road a scripted
// learner's session takes through it: the session test and the long-run benchmark share it.

#include "core/access/gaze/gaze_engine.h"
#include "core/project/settings_store.h"
#include "media/sound/text_to_speech.h"
#include "platform/timer.h"
#include "support/learner_session.h"
#include "support/manual_clock_scope.h"
#include "support/waiting_clock_driver.h"
#include "viewer/access/viewer_gaze.h"
#include "viewer/app/viewer_startup.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"

#include <QCoreApplication>
#include <QSet>
#include <QTest>

#include "support/page_run_timer.h"
#include "viewer/pages/viewer_page_player.h"
#include <optional>

namespace quorelle::viewer::test {

class ViewerLearnerSessionRun
{
public:
    ViewerLearnerSessionRun()
    {
        quorelle::test::WriteLearnerSessionFiles(project);
        core::SettingsStore &settings = core::SettingsIni();
        // The memory pop-up closes itself, and the pointer is the gaze source with its dwell.
        settings.writeBool(QStringLiteral("QTB"), QStringLiteral("MemPopupAutoClose"), true);
        settings.writeInteger(QStringLiteral("QTB"), QStringLiteral("MemCloseDelay"), 1);
        settings.writeString(QStringLiteral("QTB"), QStringLiteral("GazeSource"), QStringLiteral("pointer"));
        settings.writeInteger(QStringLiteral("QTB"), QStringLiteral("GazeDwellMs"), kDwellMs);
        viewerGaze().pointerPosition = [this] { return pointer; };
    }
    ~ViewerLearnerSessionRun()
    {
        waits.reset();
        clock.reset();
        FreeViewerWindows();
        viewerGaze().pointerPosition = nullptr;
        core::SettingsIni().eraseSection(QStringLiteral("QTB"));
        pageBehaviours() = PageBehaviours();
        PageDisplayTiming() = {};
        media::setSpeechVoice(nullptr);
        resetViewerState();
    }
    ViewerLearnerSessionRun(const ViewerLearnerSessionRun &) = delete;
    ViewerLearnerSessionRun &operator=(const ViewerLearnerSessionRun &) = delete;

    /// The Viewer started on the project with page 1 shown, then the test clock put in; null
    /// when it did not start.
    TMainform *start()
    {
        PageDisplayTiming() = {0, 0, 0};
        if (!CreateViewerWindows(QStringLiteral("/usr/bin/viewer"), {project.projectFile()}))
            return nullptr;
        TMainform *w = viewerWindows().Mainform;
        // The closing sequence clears the page first thing after it marks the program closing:
        // what was under way then is the road that ended it.
        w->hooks().ClearViewerPage = [this, clear = w->hooks().ClearViewerPage] {
            if (viewerState().Closing && endedBy.isEmpty())
                endedBy = endingRoad();
            if (clear)
                clear();
        };
        w->timer(QStringLiteral("tiLaesInd"))->setInterval(1);
        PageDisplayTiming().arrowsWaitMs = 1;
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
                firingTimers = true;
                platform::fireDueTimers();
                firingTimers = false;
                // The gaze engine weighs the pointer's samples on a thread of its own: it has
                // weighed every one taken so far before the program goes on, so that a dwell
                // presses what lay under the look when it was taken, however busy the machine.
                if (TEyeXHost *host = viewerGaze().EyeXHost.get())
                    host->engine().waitIdle();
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
        r.rest = [this](std::optional<QPoint> at) {
            TMainform *w = viewerWindows().Mainform;
            pointer = at && w ? std::optional<QPointF>(QPointF(w->mapToGlobal(*at)) * w->devicePixelRatioF()) : std::nullopt;
        };
        r.spared = [] {
            QList<QWidget *> stops;
            if (TMainform *w = viewerWindows().Mainform) {
                for (const char *name : {"btnStop2", "btnStopTest"})
                    stops << w->findChild<QWidget *>(QLatin1String(name));
            }
            return stops;
        };
        r.dwellMs = kDwellMs;
        r.ended = [] { return viewerState().Closing; };
        return r;
    }

    /// What was under way when the program began to end, for a test's failure message.
    QString endingRoad() const
    {
        QStringList road;
        const quorelle::test::InputNestingWatch *watch = quorelle::test::InputNestingWatch::current();
        if (const QString input = watch ? watch->delivering() : QString(); !input.isEmpty())
            road << QStringLiteral("the learner's ") + input + QStringLiteral(" was handled");
        else if (firingTimers)
            road << QStringLiteral("a timer of the program fired");
        else
            road << QStringLiteral("events were processed, the last one ") + lastEvent.describe();
        if (TMainform *w = viewerWindows().Mainform; w && w->pnlSlut()->isVisible())
            road << QStringLiteral("the end panel was shown");
        if (pointer)
            road << QStringLiteral("the learner looked at %1,%2").arg(pointer->x()).arg(pointer->y());
        return road.join(QStringLiteral("; "));
    }

    /// Test-clock milliseconds since start().
    quint64 elapsedMs() const { return clock ? clock->clock.milliseconds() - 1000000 : 0; }

    static constexpr int kDwellMs = 600;
    quorelle::test::TestProject project{quorelle::test::LearnerSessionProjectText(), QStringLiteral("Laering")};
    std::optional<QPointF> pointer;
    /// The road that began the program's end, once it began.
    QString endedBy;
    bool firingTimers = false;
    quorelle::test::LastEventSeen lastEvent;
    std::optional<quorelle::test::ManualClockScope> clock;
    std::optional<quorelle::test::WaitingClockDriver> waits;
    QSet<int> pagesSeen;
};

} // namespace quorelle::viewer::test
