#pragma once

#include "viewer/viewer_windows_fixture.h"

#include "core/access/gaze/gaze_engine.h"
#include "core/project/settings_store.h"
#include "media/play/eye_tracker_targets.h"
#include "media/windows/image_display.h"
#include "viewer/access/viewer_gaze.h"
#include "viewer/interaction/viewer_links.h"
#include "viewer/interaction/viewer_mouse.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <optional>
#include <vector>

namespace quorelle::viewer::test {

/// The Viewer's gaze control on a project of three pages listed "Et", "To", "Tre", shown in
/// the main window on the test clock, with the fake gaze-control library's calls logged.
class GazeOnPagesTest : public ViewerPageEngineTest
{
protected:
    explicit GazeOnPagesTest(const char *projectText) : project(QString::fromLatin1(projectText)) {}

    static inline const QString kQtb = QStringLiteral("QTB");

    void SetUp() override
    {
        ViewerPageEngineTest::SetUp();
        TMainform::closingLogoTiming() = {0, 0};
        InstallViewerShowHide();
        InstallViewerLinks();
        writePictures(project, {"B1S2"});
        openWithPageList(project, "Et\r\nTo\r\nTre\r\n", "1\r\n2\r\n3\r\n");
        ASSERT_NO_FATAL_FAILURE(showWindow());
        viewerMouseHooks().wait = [this](int ms) { advance(ms); };
        form->timer(QStringLiteral("tiHoldMouseDelay"))->setInterval(1);
        withoutTransitions();
        qputenv("FAKE_MPACI_LOG", QDir(folder.path()).filePath(QStringLiteral("calls.log")).toLocal8Bit());
    }

    void TearDown() override
    {
        if (media::TfmImageDisplay *display = ViewerImageDisplay())
            display->hide();
        ReleaseViewerGazeControl();
        media::setEyeTrackerTargets(nullptr);
        viewerGaze().pointerPosition = nullptr;
        for (const char *key : {"GazeSource", "GazeDwellMs", "GazeControlLibrary"})
            core::SettingsIni().deleteKey(kQtb, QLatin1String(key));
        core::SettingsIni().deleteKey(viewerState().ProjectName, QStringLiteral("disableTobii"));
        viewerMouseHooks() = ViewerMouseHooks();
        qunsetenv("FAKE_MPACI_LOG");
        form->hide();
        ViewerPageEngineTest::TearDown();
    }

    static void setting(const char *key, const QString &value)
    {
        core::SettingsIni().writeString(kQtb, QLatin1String(key), value);
    }

    /// Gaze control as the main window's creation starts it, then page `page` shown (whose
    /// display registers the targets).
    void startOn(int page)
    {
        StartViewerGazeControl(*form);
        showPage(page);
    }

    void showPage(int page)
    {
        viewerState().CurrentPage = page;
        viewerState().PageListIndex = page - 1;
        Sideskift();
        advance(1000);
    }

    /// What the engine and the gaze library posted, handled on the GUI thread.
    static void deliver()
    {
        if (TEyeXHost *host = viewerGaze().EyeXHost.get())
            host->engine().waitIdle();
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents();
    }

    /// The ids the engine holds, in its order.
    static std::vector<qint32> engineIds()
    {
        std::vector<qint32> ids;
        for (const core::gaze::ActivatableRegion &region : viewerGaze().EyeXHost->engine().regions())
            ids.push_back(region.id);
        return ids;
    }

    static qint32 tagOf(const char *name) { return object(name)->property("Tag").toInt(); }

    static QPushButton *endButton(const char *name)
    {
        return viewerWindows().Mainform->pnlSlut()->findChild<QPushButton *>(QLatin1String(name));
    }

    /// A look's activation of `id` as the engine posts it to `window`.
    static void activate(QWidget *window, qint32 id)
    {
        QCoreApplication::postEvent(window, new GazeMessage(kGazeActivationMessage, id));
        QCoreApplication::sendPostedEvents();
    }

    /// The window's screen rectangle as the engine's region of it.
    static QRect onScreen(const QWidget *control) { return QRect(control->mapToGlobal(QPoint(0, 0)), control->size()); }

    /// The pointer as gaze source, resting where `pointer` says, with a dwell of 1000 ms.
    void pointerAsGaze()
    {
        viewerGaze().pointerPosition = [this] { return pointer; };
        setting("GazeSource", QStringLiteral("pointer"));
        setting("GazeDwellMs", QStringLiteral("1000"));
    }

    /// The clock moved on in 1 ms steps with the engine's posts delivered on the way.
    void dwell(int ms)
    {
        for (int done = 0; done < ms; done += 10) {
            advance(10);
            deliver();
        }
    }

    quorelle::test::TestProject project;
    QTemporaryDir folder;
    std::optional<QPointF> pointer;
};

} // namespace quorelle::viewer::test
