#pragma once

#include "core/base/scripted_dialog_service.h"
#include "editor/fake_main_window.h"
#include "editor/project/project_neighbours.h"

#include <QDialog>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace quorelle::test {

/// Neighbours of the project code that note the calls the project code made of them.
class RecordingProjectNeighbours : public editor::ProjectNeighbourServices
{
public:
    explicit RecordingProjectNeighbours(FakeMainWindow &window);
    ~RecordingProjectNeighbours() override;

    void GoToPreviousPage() override;
    void GoToNextPage() override;
    void ConfirmQuit(bool ask) override;

    QStringList calls;

private:
    FakeMainWindow &m_window;
};

/// Every modal dialog of the project windows is answered by the next step of a script:
/// a step gets the dialog (shown, so that its show handler has run), drives its controls
/// and returns with the dialog closed. With no step left the dialog is rejected.
class ModalScript
{
public:
    ModalScript();
    ~ModalScript();

    void then(std::function<void(QDialog *)> step) { m_steps.push_back(std::move(step)); }
    /// Names of the dialogs shown, in order (their object names).
    QStringList shown;
    int unusedSteps() const { return int(m_steps.size()); }

private:
    std::deque<std::function<void(QDialog *)>> m_steps;
};

/// The projects folder of a test: an empty temporary folder set as `PlaceringAfProjekter`.
class ProjectsFolder
{
public:
    ProjectsFolder();
    ~ProjectsFolder();
    /// With a trailing "/".
    QString path() const;

private:
    QTemporaryDir m_dir;
};

/// A fake main window, its project neighbours, scripted messages and dialogs, a projects
/// folder of its own and no start window left over from another test.
class ProjectTest : public ::testing::Test
{
protected:
    ProjectTest();
    ~ProjectTest() override;

    core::ScopedScriptedDialogs messages;
    ProjectsFolder projects;
    std::unique_ptr<FakeMainWindow> main;
    std::unique_ptr<RecordingProjectNeighbours> neighbours;
    ModalScript modal;
};

/// A step that types a name into the new-project dialog and presses OK.
std::function<void(QDialog *)> typeProjectName(const QString &name);
/// A step that presses "&Annuller" in the new-project dialog.
std::function<void(QDialog *)> cancelNewProject();
/// A step that picks a ratio item of the window-size dialog (0 "4:3" ... 4 "Andet") and
/// presses OK.
std::function<void(QDialog *)> pickRatio(int item);

/// Names of the page's objects in list order.
QStringList pageObjectNames(const FakeMainWindow &window);

} // namespace quorelle::test
