#pragma once

// The editor's real main window for a benchmark: a one-page project started as the program
// starts it, in edit mode on page 1 at the size given. Ended, it frees the start window too.

#include "editor/mainwindow/base/main_form.h"
#include "editor/project/open_project.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "support/test_project.h"

#include <QSize>
#include <QTemporaryDir>

#include <memory>

namespace quorelle::bench {

struct BenchMainWindow
{
    explicit BenchMainWindow(QSize size)
    {
        project.writeDataFile(QStringLiteral("tekster/sn.qtt"), "Side1\r\nSlut\r\n");
        project.writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n1000000\r\n");
        editor::MainFormOptions options;
        options.programDataFolder = programData.path() + QLatin1Char('/');
        options.shutdownPauseMs = 0;
        options.parameters = {project.projectFile()};
        form = std::make_unique<editor::TMainForm>(options);
        form->show();
        editor::ContinueStartup();
        form->setEditMode(true);
        form->resize(size);
    }
    ~BenchMainWindow()
    {
        form.reset();
        editor::FreeStartForm();
    }
    BenchMainWindow(const BenchMainWindow &) = delete;
    BenchMainWindow &operator=(const BenchMainWindow &) = delete;

    /// Shows page 1 once the caller has set what the page depends on.
    void showPageOne() { editor::projectNeighbours().ShowPage(1); }

    test::TestProject project{QStringLiteral("[Siden]\nMaxSidetal=1\n[Side1]\nObjstr=\n")};
    QTemporaryDir programData;
    std::unique_ptr<editor::TMainForm> form;
};

} // namespace quorelle::bench
