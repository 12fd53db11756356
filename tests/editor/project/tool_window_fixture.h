#pragma once

// The editor's main window opened in edit mode on a small project, with the tool window, the
// test clock and scripted messages: what the tool-window, clipboard and round-trip tests
// share. Each test file keeps its own objects; the screen, the page list and the opening are
// said once here.

#include "core/base/scripted_dialog_service.h"
#include "editor/mainwindow/base/main_form.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace quorelle::editor {
class TTools1;
}

namespace quorelle::test {

/// A project on an 800 x 600 screen whose pages are 3 and 5; `pages` holds their sections
/// and the objects' sections.
QString PagesThreeAndFiveProject(const char *pages);

/// The page-list files (tekster/sn.qtt and tekster/st.qtt) of a project with these pages.
void WritePageLists(const TestProject &project, const QList<int> &pages);

class ToolWindowFixture : public ::testing::Test
{
protected:
    /// Writes the project and its page lists; no settings or clipboard are left behind by an
    /// earlier case. The subclass adds its data files, then calls openEditor().
    ToolWindowFixture(const QString &projectText, const QList<int> &pages, const QString &name = QStringLiteral("Prove"));

    /// The main window on the project, in edit mode with the test clock running.
    void openEditor();

public:
    // Open to the row helpers of the table-driven tests.
    core::ScopedScriptedDialogs messages;
    std::unique_ptr<TestProject> project;
    std::unique_ptr<editor::TMainForm> form;
    std::unique_ptr<ManualClockScope> clock;
    std::unique_ptr<WaitingClockDriver> waits;
    editor::TTools1 *tools = nullptr;
};

} // namespace quorelle::test
