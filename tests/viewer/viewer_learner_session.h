#pragma once

// The Viewer as the program starts it, on the learner project, with the road a scripted
// learner's session takes through it: the session test and the long-run benchmark share it.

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
        return r;
    }

    /// Test-clock milliseconds since start().
    quint64 elapsedMs() const { return clock ? clock->clock.milliseconds() - 1000000 : 0; }

    static constexpr int kDwellMs = 600;
    quorelle::test::TestProject project{quorelle::test::LearnerSessionProjectText(), QStringLiteral("Laering")};
    std::optional<QPointF> pointer;
    std::optional<quorelle::test::ManualClockScope> clock;
    std::optional<quorelle::test::WaitingClockDriver> waits;
    QSet<int> pagesSeen;
};

} // namespace quorelle::viewer::test
