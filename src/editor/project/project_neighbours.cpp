#include "editor/project/project_neighbours.h"

#include "core/dialog_service.h"
#include "core/folders.h"
#include "core/ini_document.h"
#include "core/settings_store.h"
#include "core/shell_files.h"
#include "core/translate.h"
#include "editor/common/main_window_services.h"
#include "editor/common/undo/undo_store.h"
#include "editor/mainwindow/main_form.h"
#include "editor/mainwindow/translate_main_form.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/page_loader.h"
#include "editor/project/page_lists.h"
#include "editor/project/start_form.h"
#include "core/ui_language.h"

#include <QDir>

namespace quorelle::editor {

namespace {
ProjectNeighbourServices standIns;
ProjectNeighbourServices *installed = nullptr;

void showLine(qsizetype line)
{
    EditorPageList &p = pageList();
    const std::optional<int> number = p.lists.numberAt(line);
    if (!number)
        return;
    p.CurrentPageIndex = int(line);
    projectNeighbours().ShowPage(*number);
}
} // namespace

ProjectNeighbourServices::~ProjectNeighbourServices() = default;

void ProjectNeighbourServices::DeselectAllObjects()
{
    if (TMainForm *form = MainForm())
        form->DeselectAllObjects();
}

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
    if (pageList().CurrentPageIndex > 0)
        showLine(pageList().CurrentPageIndex - 1);
}

void ProjectNeighbourServices::GoToNextPage()
{
    const qsizetype next = pageList().CurrentPageIndex + 1;
    if (next < pageList().lists.numbers.size() - 1)
        showLine(next);
}

void ProjectNeighbourServices::ShowPage(int page)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    ClearPageObjects();
    w->setCurrentPage(page);
    LoadPageObjects();
    projectNeighbours().UpdatePageArrows();
    EditorPageList &p = pageList();
    const qsizetype line = core::IndexOfPageNumber(p.lists, page);
    if (line >= 0) {
        p.CurrentPageIndex = int(line);
        SetPageNameBox(p.lists.names.value(line));
    }
}

bool ProjectNeighbourServices::TestAndSetOpenEditing()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    core::IniDocument &ini = w->ProjectIni();
    const bool wasOpen = ini.readBool(QStringLiteral("Project"), QStringLiteral("open_editing"), false);
    ini.writeBool(QStringLiteral("Project"), QStringLiteral("open_editing"), true);
    if (!ini.updateFile())
        qWarning("The project file could not be marked as open for editing");
    return wasOpen;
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
    if (!ini.updateFile())
        qWarning("The project file could not be written before it was opened again");
    const QString file = w->ProjectFolder() + w->ProjectName() + w->ProjectExt();
    core::MakeFileWritable(file);
    ini.load(file);
    projectNeighbours().TestAndSetOpenEditing();
    undoStore().reset();
}

void ProjectNeighbourServices::ChooseProjectsFolder()
{
    const std::optional<QString> folder =
        core::dialogs().chooseFolder(core::TranslateText(QStringLiteral("Vælg placering af projekter")),
                                     core::GetProjectsFolder());
    if (folder)
        core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("PlaceringAfProjekter"),
                                        QDir::fromNativeSeparators(*folder) + QLatin1Char('/'));
}

void ProjectNeighbourServices::SetLanguage(int language)
{
    if (language != 0 && language != 1)
        return;
    const core::Language chosen = language == 0 ? core::Language::Danish : core::Language::English;
    core::setUILanguage(chosen);
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("Sprog"),
                                    core::storedSettingForLanguage(chosen));
    TranslateMainForm();
    TranslateStartForm();
}

ProjectNeighbourServices &projectNeighbours()
{
    return installed ? *installed : standIns;
}

void setProjectNeighbours(ProjectNeighbourServices *services)
{
    installed = services;
}

} // namespace quorelle::editor
