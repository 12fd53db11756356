/*
 * Passes the calls that project code makes to other windows on to whatever those windows have
 * installed. Callers go through projectNeighbours(), which picks the installed services or the
 * built-in object; the built-in methods mostly run the matching slot of projectRoutines(), and two
 * of them reach the page list and random-page windows directly. The slots are looked up at the
 * moment of the call, so a window may fill them at any time before it is needed.
 */
#include "editor/project/project_neighbours.h"

#include "editor/common/call_if_filled.h"
#include "editor/common/main_window_services.h"
#include "editor/project/page_list_form.h"
#include "editor/project/random_page_form.h"

namespace quorelle::editor {

namespace {
ProjectNeighbourServices projectStandIns;
// Not owned: whoever installs an object keeps it alive until another one or nullptr is installed.
ProjectNeighbourServices *installedProjectNeighbourServices = nullptr;
} // namespace

ProjectRoutines &projectRoutines()
{
    // Built on the first call, so a slot can be filled without depending on the order in which
    // static objects are set up.
    static ProjectRoutines routines;
    return routines;
}

ProjectNeighbourServices::~ProjectNeighbourServices() = default;

void ProjectNeighbourServices::CloseAllPageVideos()
{
    callIfFilled(projectRoutines().closeAllPageVideos);
}

void ProjectNeighbourServices::ConfirmQuit(bool ask)
{
    callIfFilled(projectRoutines().confirmQuit, ask);
}

void ProjectNeighbourServices::GoToPreviousPage()
{
    callIfFilled(projectRoutines().goToPreviousPage);
}

void ProjectNeighbourServices::GoToNextPage()
{
    callIfFilled(projectRoutines().goToNextPage);
}

void ProjectNeighbourServices::ShowPage(int page)
{
    callIfFilled(projectRoutines().showPage, page);
}

void ProjectNeighbourServices::ReopenProjectIni()
{
    callIfFilled(projectRoutines().reopenProjectIni);
}

void ProjectNeighbourServices::ChooseProjectsFolder()
{
    callIfFilled(projectRoutines().chooseProjectsFolder);
}

void ProjectNeighbourServices::UpdatePackage()
{
    callIfFilled(projectRoutines().updatePackage);
}

void ProjectNeighbourServices::LayoutPageTiles()
{
    // Only a window that already exists is laid out; asking for it here does not build one.
    if (TfmSideliste *pageListWindow = existingFmSideliste())
        pageListWindow->LayoutPageTiles();
}

void ProjectNeighbourServices::RefreshRandomPageWindow()
{
    // The qualification is needed: the bare name would find this method again and recurse without
    // end.
    editor::RefreshRandomPageWindow();
}

void ProjectNeighbourServices::ShowBlendButtons()
{
    callIfFilled(projectRoutines().showBlendButtons);
}

void ProjectNeighbourServices::ResetPictureChoiceMode()
{
    callIfFilled(projectRoutines().resetPictureChoiceMode);
}

void ProjectNeighbourServices::SetProjectAutoSpeak(bool external)
{
    callIfFilled(projectRoutines().setProjectAutoSpeak, external);
}

ProjectNeighbourServices &projectNeighbours()
{
    return installedProjectNeighbourServices ? *installedProjectNeighbourServices : projectStandIns;
}

void setProjectNeighbours(ProjectNeighbourServices *services)
{
    installedProjectNeighbourServices = services;
}

} // namespace quorelle::editor
