#pragma once

// The editor's main window opened on a small test project, on page 1 in edit mode at
// 800 × 600, with the test clock running: the page that the move, size and align tests
// work on.

#include "editor/mainwindow/main_form.h"
#include "editor/project/open_project.h"
#include "editor/project/project_neighbours.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"
#include "editor/open_main_form.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace quorelle::test {

class EditPageFixture : public ::testing::Test
{
protected:
    /// Opens the project text with a red picture of `pictureSize` as billeder/`picture`.png.
    void openEditPage(const QString &ini, const QString &picture, QSize pictureSize)
    {
        form.reset();
        project = std::make_unique<TestProject>(ini);
        QImage image(pictureSize, QImage::Format_RGB32);
        image.fill(Qt::red);
        project->writeDataFile(QStringLiteral("billeder/.keep"), "");
        ASSERT_TRUE(image.save(project->dataFolder() + QStringLiteral("billeder/") + picture + QStringLiteral(".png")));
        startEditPage();
    }
    /// Starts the main window on the project already written, on page 1 in edit mode.
    void startEditPage()
    {
        form = test::StartMainFormOn(project->projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        clock = std::make_unique<ManualClockScope>(1000000);
        waits = std::make_unique<WaitingClockDriver>(10);
        form->setEditMode(true);
        editor::projectNeighbours().ShowPage(1);
        form->resize(800, 600);
    }

    std::unique_ptr<TestProject> project;
    std::unique_ptr<editor::TMainForm> form;
    std::unique_ptr<ManualClockScope> clock;
    std::unique_ptr<WaitingClockDriver> waits;
};

} // namespace quorelle::test
