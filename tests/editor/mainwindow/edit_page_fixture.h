#pragma once

// The editor's main window opened on a small test project, on page 1 in edit mode at
// 800 × 600, with the test clock running: the page that the move, size and align tests
// work on.

#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/open_main_form.h"
#include "editor/project/open_project.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace quorelle::test {

/// A one-page project on an 800 x 600 screen; `page` holds the keys of page 1's section
/// (its object list first) and the objects' sections.
inline QString PageOneProject(const char *page)
{
    return QStringLiteral("[ScreenRes]\nHeight=600\nWidth=800\n[Siden]\nMaxSidetal=1\n[Side1]\n") + QString::fromUtf8(page);
}

/// Ends the case that cannot have its window: the case would go on against a window that is
/// not there (a crash) or wait on the start window (a hang). Thrown, because an assertion in
/// a helper ends only the helper; the test framework reports it as the case's failure.
[[noreturn]] inline void RefuseCase(const QString &why)
{
    throw std::runtime_error(why.toStdString());
}

class EditPageFixture : public ::testing::Test
{
protected:
    /// Opens the project text with a red picture of `pictureSize` as billeder/`picture`.png.
    void openEditPage(const QString &ini, const QString &picture, QSize pictureSize)
    {
        form.reset();
        project = std::make_unique<TestProject>(ini);
        if (!project->isValid())
            RefuseCase(QStringLiteral("The test project could not be made: ") + project->error());
        QImage image(pictureSize, QImage::Format_RGB32);
        image.fill(Qt::red);
        project->writeDataFile(QStringLiteral("billeder/.keep"), "");
        QFile file(project->dataFolder() + QStringLiteral("billeder/") + picture + QStringLiteral(".png"));
        // The picture's bytes may fail only when they leave the file's buffer.
        if (!file.open(QIODevice::WriteOnly) || !QImageWriter(&file, "PNG").write(image) || !file.flush())
            RefuseCase(QStringLiteral("The test picture could not be written (a full drive?): ") + file.fileName()
                       + QStringLiteral(": ") + file.errorString());
        startEditPage();
    }
    /// As openEditPage, with Danish captions and no settings left behind by an earlier case:
    /// the texts the windows are tested against are the Danish ones.
    void openDanishEditPage(const QString &ini, const QString &picture, QSize pictureSize)
    {
        QFile::remove(core::SettingsIni().filePath());
        core::setUILanguage(core::Language::Danish);
        openEditPage(ini, picture, pictureSize);
    }
    /// Ends a case: the window it showed is hidden (the program keeps its windows between
    /// cases), and the main window, the clocks, a scripted modal runner and the start
    /// window go, so the next case starts from nothing.
    void closeEditPage(QWidget *shownWindow = nullptr)
    {
        editor::setModalRunner({});
        if (shownWindow)
            shownWindow->hide();
        form.reset();
        waits.reset();
        clock.reset();
        editor::FreeStartForm();
    }
    /// Starts the main window on the project already written, on page 1 in edit mode.
    void startEditPage()
    {
        // A project the program cannot open (its drive full, say) brings its start window up,
        // modal, and nothing in a test answers it: any window that comes up modal while the
        // program starts is closed and the case refused with its name.
        QString modal;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                modal = QString::fromLatin1(shown->metaObject()->className()) + QStringLiteral(" \"")
                    + shown->windowTitle() + QLatin1Char('"');
                shown->reject();
            }
        });
        watch.start();
        form = test::StartMainFormOn(project->projectFile());
        watch.stop();
        if (!modal.isEmpty())
            RefuseCase(QStringLiteral("The editor did not open the test project ") + project->projectFile()
                       + QStringLiteral(" but showed ") + modal + QStringLiteral(" (a full drive?)"));
        if (!form->ProjectIniOpen())
            RefuseCase(QStringLiteral("The editor did not open the test project ") + project->projectFile());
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
