#include "editor/project/project_neighbours.h"

#include "core/project/ini_document.h"
#include "core/files/shell_files.h"
#include "core/text/translate.h"
#include "editor/common/main_window_services.h"
#include "editor/common/undo/undo_store.h"
#include "editor/common/undo/fm_undo.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/pages/show_page.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/page_turn_arrows.h"
#include "editor/mainwindow/main_form.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/page_loader.h"
#include "editor/packaging/update_pack_form.h"
#include "editor/project/page_list_form.h"
#include "editor/project/page_lists.h"
#include "editor/project/random_page_form.h"
#include "editor/project/tools/tools_window.h"
#include "core/files/write_report.h"

namespace quorelle::editor {

namespace {
ProjectNeighbourServices projectStandIns;
ProjectNeighbourServices *installedProjectNeighbourServices = nullptr;
} // namespace

ProjectNeighbourServices::~ProjectNeighbourServices() = default;

void ProjectNeighbourServices::CloseAllPageVideos()
{
    if (TMainForm *form = MainForm())
        form->CloseAllPageVideos();
}

void ProjectNeighbourServices::ConfirmQuit(bool ask)
{
    if (TMainForm *form = MainForm())
        form->ConfirmQuit(ask);
}

void ProjectNeighbourServices::GoToPreviousPage()
{
    editor::GoToPreviousPage();
}

void ProjectNeighbourServices::GoToNextPage()
{
    editor::GoToNextPage();
}

void ProjectNeighbourServices::ShowPage(int page)
{
    if (MainWindowServices *w = mainWindow()) {
        w->setCurrentPage(page);
        editor::ShowPage();
    }
}

void ProjectNeighbourServices::ReopenProjectIni()
{
    if (TMainForm *form = MainForm()) {
        form->ReopenProjectIni();
        return;
    }
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    ini.deleteKey(QStringLiteral("Project"), QStringLiteral("open_editing"));
    core::ReportWrite(ini.updateFile());
    const QString file = w->ProjectFolder() + w->ProjectName() + w->ProjectExt();
    core::MakeFileWritable(file);
    (void)ini.load(file);
    TestAndSetOpenEditing();
    undoStore().reset();
}

void ProjectNeighbourServices::ChooseProjectsFolder()
{
    Tools1()->Placeringafprojekter1Click();
}

void ProjectNeighbourServices::UpdatePackage()
{
    ShowUpdatePackDialog();
}

void ProjectNeighbourServices::LayoutPageTiles()
{
    if (TfmSideliste *pageListWindow = existingFmSideliste())
        pageListWindow->LayoutPageTiles();
}

void ProjectNeighbourServices::RefreshRandomPageWindow()
{
    editor::RefreshRandomPageWindow();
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
