#pragma once

// A main window on a small project of three pages (1 "Forside", 2 "Midte", 3 "Sidst" and the
// closing page), for the page display and the page change, on the test clock.

#include "core/base/scripted_dialog_service.h"
#include "editor/events/pages/show_page_neighbours.h"
#include "editor/mainwindow/base/main_form.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace quorelle::test {

/// Notes the calls the page display made of its not-yet-built neighbours.
struct RecordingShowPageNeighbours : editor::ShowPageNeighbours
{
    QStringList calls;
    bool recording = false;
    std::optional<int> insertedPage;
    QString proposedName;

    bool SoundRecorderRecording() override { return recording; }
    void StopAllTimelines() override { calls << QStringLiteral("StopAllTimelines"); }
    void LoadMemorySettings() override { calls << QStringLiteral("build"); }
    void SetPageToolButtons() override { calls << QStringLiteral("built"); }
    void ShowPageShownObjects(int page) override { calls << QStringLiteral("shown:%1").arg(page); }
    void SetActionEditorCaption(const QString &caption) override { calls << caption; }
    std::optional<int> InsertNewPage(const QString &name) override
    {
        proposedName = name;
        return insertedPage;
    }
};

/// Moves the test clock by `step` on every pass of the event loop, as time passes while
/// the code under test waits; `onTime` sees each new time. Program timers fire by
/// themselves once the clock has passed their time (a timer's handler may itself wait, so
/// the driver must not fire them from inside its own handler).
class ClockDriver
{
public:
    /// `intervalMs`: real milliseconds between passes; 0 moves on every pass of the loop.
    ClockDriver(platform::ManualClock &clock, int step, int intervalMs = 0);
    std::function<void(quint64)> onTime;

private:
    QTimer m_timer;
};

class PageDisplay : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Opens a project with the three pages, their keys followed by `extraIni`.
    void open(const QString &extraIni = QString());
    /// Shows a page through the main window's page display.
    void show(int page);
    /// Lets `ms` of test-clock time pass in steps of 10 ms, firing what falls due.
    void pass(int ms);
    bool timerActive(const char *name) const;
    void selectObject(const char *name);
    /// After the last page was solved: the end panel shows on top, where a click reaches
    /// each of its buttons, over a page none of whose `leftObjects` still shows; its back
    /// button then returns to `lastPage`.
    void expectEndPanelOverEmptyPage(const QStringList &leftObjects, int lastPage);

    core::ScopedScriptedDialogs messages;
    std::unique_ptr<TestProject> project;
    std::unique_ptr<editor::TMainForm> form;
    RecordingShowPageNeighbours neighbours;
    std::unique_ptr<ManualClockScope> clock;
    /// Lets the page's transition and other waits of the code end on the test clock.
    std::unique_ptr<WaitingClockDriver> waits;
};

} // namespace quorelle::test
