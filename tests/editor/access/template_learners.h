#pragma once

// The learner's side of a task played to its end in the editor's test mode or in the Viewer
// started on the saved project, in this process, on the test clock: what the learner presses
// and what each program shows, alike for both.

#include "task_template_fixture.h"

#include "core/access/gaze/gaze_engine.h"
#include "core/project/settings_store.h"
#include "media/play/page_scanner.h"
#include "platform/timer.h"
#include "viewer/access/viewer_gaze.h"
#include "viewer/app/viewer_startup.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"

#include <QCoreApplication>
#include <QTest>

#include <functional>
#include <optional>
#include <utility>

namespace quorelle::test {

enum class Program { TestMode, Viewer };
enum class Input { Mouse, Switch, Dwell };

/// What the learner does on the page and what the program shows, the same in both programs.
class Learner
{
public:
    virtual ~Learner() = default;
    virtual QWidget *object(const QString &name) const = 0;
    virtual int points() const = 0;
    virtual int page() const = 0;
    virtual void pass(int ms) = 0;

    void press(const QString &name, QPoint by) { pressPageObject(object(name), by); }
    /// What a click on the object does, by the learner's own input.
    virtual void click(const QString &name) { press(name, QPoint()); }
    /// Drags the object so that its middle lands on the middle of `target`.
    void dragOnto(const QString &name, const QString &target)
    {
        QWidget *dragged = object(name);
        QWidget *onto = object(target);
        ASSERT_TRUE(dragged && onto) << name.toStdString() << " onto " << target.toStdString();
        press(name, onto->geometry().center() - dragged->geometry().center());
    }
};

/// The editor's own test mode on the main window that made the page.
class TestModeLearner : public Learner
{
public:
    TestModeLearner(editor::TMainForm &form, std::function<void(int)> passTime)
        : m_form(form), m_passTime(std::move(passTime))
    {
    }
    QWidget *object(const QString &name) const override { return m_form.findChild<QWidget *>(name); }
    int points() const override { return m_form.pointCounter(); }
    int page() const override { return m_form.CurrentPage(); }
    void pass(int ms) override { m_passTime(ms); }

private:
    editor::TMainForm &m_form;
    std::function<void(int)> m_passTime;
};

/// The Viewer started on the saved project as its program starts, in this process.
class ViewerLearner : public Learner
{
public:
    ViewerLearner(Input input, std::function<void(int)> passTime) : m_input(input), m_passTime(std::move(passTime))
    {
        media::PageScanner::overrideApplicationActive(true);
        if (input == Input::Dwell) {
            // The pointer as the gaze source, a look resting 1000 ms pressing.
            viewer::viewerGaze().pointerPosition = [this] { return m_look; };
            core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("GazeSource"), QStringLiteral("pointer"));
            core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("GazeDwellMs"), QStringLiteral("1000"));
        }
    }
    ~ViewerLearner() override
    {
        viewer::ReleaseViewerGazeControl();
        viewer::viewerGaze().pointerPosition = nullptr;
        for (const char *key : {"GazeSource", "GazeDwellMs"})
            core::SettingsIni().deleteKey(QStringLiteral("QTB"), QLatin1String(key));
        viewer::viewerMouseHooks() = viewer::ViewerMouseHooks();
        viewer::viewerScanSwitch() = viewer::ViewerScanSwitch();
        media::PageScanner::overrideApplicationActive(std::nullopt);
        viewer::FreeViewerWindows();
        viewer::pageBehaviours() = viewer::PageBehaviours();
        viewer::PageDisplayTiming() = {};
        viewer::resetViewerState();
    }

    /// Starts on the project file and waits on the test clock until page 1 is shown and ready.
    bool start(const QString &projectFile)
    {
        viewer::resetViewerState();
        viewer::PageDisplayTiming() = {0, 0, 0};
        if (!viewer::CreateViewerWindows(QStringLiteral("/usr/bin/viewer"), {projectFile}))
            return false;
        // The page transitions wait on the real clock; the rest runs on the test clock.
        viewer::pageBehaviours().PrepareTransition = nullptr;
        viewer::pageBehaviours().RunTransition = nullptr;
        m_window = viewer::viewerWindows().Mainform;
        if (!m_window)
            return false;
        // A dwell's press holds the button down for a moment, on the test clock.
        viewer::viewerMouseHooks().wait = [this](int ms) { pass(ms); };
        m_window->timer(QStringLiteral("tiHoldMouseDelay"))->setInterval(1);
        m_window->show();
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window))
            return false;
        return shownReady(1);
    }

    void click(const QString &name) override
    {
        QWidget *target = object(name);
        ASSERT_TRUE(target && target->isVisible()) << name.toStdString();
        if (m_input == Input::Switch) {
            // Two switches: the move key until the frame stands on it, then the select key.
            for (int steps = 0; steps < 80 && viewer::viewerScanSwitch().scannedControl.data() != target; ++steps)
                key(Qt::Key_Up);
            ASSERT_EQ(viewer::viewerScanSwitch().scannedControl.data(), target) << name.toStdString() << " is never framed";
            key(Qt::Key_Down);
        } else if (m_input == Input::Dwell) {
            // A look away, then a look resting on the object's middle for the dwell.
            m_look = QPointF(m_window->mapToGlobal(QPoint(2, 2)));
            look(1300);
            m_look = QPointF(target->mapToGlobal(target->rect().center()));
            look(1100);
            m_look = QPointF(m_window->mapToGlobal(QPoint(2, 2)));
        } else {
            Learner::click(name);
        }
    }
    bool shownReady(int page)
    {
        const viewer::ViewerState &state = viewer::viewerState();
        for (int waited = 0; waited < 5000; waited += 20) {
            if (state.StartupDone && m_window->LastSidetal == page && !state.PageChanging
                && !m_window->timer(QStringLiteral("tiClickDelay"))->isActive())
                return true;
            pass(20);
        }
        return false;
    }

    QWidget *object(const QString &name) const override
    {
        viewer::TMyObject *node = viewer::FindViewerObject(name);
        return node ? node->AObject.data() : nullptr;
    }
    int points() const override { return m_window->PointCounter; }
    int page() const override { return viewer::viewerState().CurrentPage; }
    void pass(int ms) override
    {
        if (m_input != Input::Dwell)
            return m_passTime(ms);
        look(ms);
    }

private:
    void key(Qt::Key key)
    {
        QTest::simulateEvent(m_window, true, key, Qt::NoModifier, QString(), false);
        QTest::simulateEvent(m_window, false, key, Qt::NoModifier, QString(), false);
    }
    /// The time passing under the look, with what the gaze engine posts handled on the way.
    void look(int ms)
    {
        for (int done = 0; done < ms; done += 10) {
            m_passTime(10);
            if (viewer::TEyeXHost *host = viewer::viewerGaze().EyeXHost.get())
                host->engine().waitIdle();
            for (int round = 0; round < 3; ++round)
                QCoreApplication::sendPostedEvents();
        }
    }

    Input m_input;
    std::function<void(int)> m_passTime;
    std::optional<QPointF> m_look;
    viewer::TMainform *m_window = nullptr;
};

} // namespace quorelle::test
