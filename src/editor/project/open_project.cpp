#include "editor/project/open_project.h"

#include "core/base/dialog_service.h"
#include "core/files/opened_project.h"
#include "core/files/shell_files.h"
#include "core/files/shell_link.h"
#include "core/files/unreadable_names.h"
#include "core/files/write_report.h"
#include "core/project/command_line_project.h"
#include "core/project/ini_document.h"
#include "core/project/project_file_check.h"
#include "core/project/project_name.h"
#include "core/project/projects_folder.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/files/save_project_as.h"
#include "editor/common/files/startup_files.h"
#include "editor/common/main_window_services.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/common/windows/tool_window_memory.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/undo/clear_undo_folder.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/new_project_form.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_load.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/res_form.h"
#include "editor/project/start_form.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStandardPaths>

namespace quorelle::editor {

namespace {

void makeFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        qWarning("A project folder could not be made: %s", qPrintable(folder));
}

void makeDataFolders(MainWindowServices *w)
{
    const QString data = w->ProjectFolder() + w->ProjectName();
    makeFolder(data);
    for (const char *sub : {"/lyd", "/billeder", "/tekster"})
        makeFolder(data + QLatin1String(sub));
}

/// Closes the document of the project being left: its open-for-editing mark removed and
/// written; nothing happens while no project file is bound.
void closeProjectDocument(MainWindowServices *w)
{
    core::IniDocument &ini = w->ProjectIni();
    if (!ini.filePath().isEmpty() && QFileInfo::exists(ini.filePath())) {
        ini.deleteKey(QStringLiteral("Project"), QStringLiteral("open_editing"));
        core::ReportWrite(ini.updateFile());
    }
    ini.clear();
}

/// False when the project file could not be read: the project is not opened (the reason is
/// queued), since an empty document in its place would be written over the file.
bool openProjectDocument(MainWindowServices *w, core::MissingProjectFile missing = core::MissingProjectFile::Refused)
{
    const QString file = w->ProjectFolder() + w->ProjectName() + w->ProjectExt();
    core::MakeFileWritable(file);
    if (!core::ReadProjectDocument(w->ProjectIni(), file, missing)) {
        w->setProjectPath(QString(), QString(), QString());
        ShowStartForm();
        return false;
    }
    // A project on another drive starts with no failing writes of its own.
    core::ResetWriteFailures();
    TestAndSetOpenEditing();
    return true;
}

/// The path split as the program keeps it: the folder with its separator, the name less
/// its last four characters, the extension from the last dot.
void setPathFromFile(MainWindowServices *w, const QString &path)
{
    const QString normal = QDir::fromNativeSeparators(path);
    const qsizetype slash = normal.lastIndexOf(QLatin1Char('/'));
    const QString folder = normal.left(slash + 1);
    const QString file = normal.mid(slash + 1);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot >= 0 ? file.mid(dot) : QString();
    w->setProjectPath(folder, file.left(std::max<qsizetype>(0, file.size() - 4)), ext);
}

} // namespace

QString &NewProjectName()
{
    static QString name;
    return name;
}

bool &StandardImageLoaded()
{
    static bool loaded = false;
    return loaded;
}

bool &FollowLinksWhileEditing()
{
    static bool follow = false;
    return follow;
}

bool ProjectFolderWritable(const QString &projectFile)
{
    const QFileInfo file(projectFile);
    const QString folder = file.absolutePath();
    if (!core::CanWriteFolder(folder))
        return false;
    const QString fileName = file.fileName();
    const QString data = folder + QLatin1Char('/') + fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
    return !QFileInfo(data).isDir() || core::CanWriteFolder(data);
}

bool ProjectFileUsable(const QString &projectFile)
{
    const core::ProjectFileKind kind = core::CheckProjectFile(projectFile);
    if (kind == core::ProjectFileKind::Project)
        return true;
    // A name in an old character set is there, yet cannot be opened by the name the program
    // is given: "does not exist" would send the user looking in vain.
    QString told = core::UnreadableProjectMessage(projectFile).value_or(QString());
    if (told.isEmpty()) {
        switch (kind) {
        case core::ProjectFileKind::Project:
            break;
        case core::ProjectFileKind::FolderMissing:
            told = core::TranslateText("Mappen findes ikke: ") + QFileInfo(projectFile).absolutePath();
            break;
        case core::ProjectFileKind::FileMissing:
            told = core::TranslateText("Projektfilen findes ikke: ") + projectFile;
            break;
        case core::ProjectFileKind::NotAProject:
            told = core::ProjectFileReadFailure(projectFile)
                       .value_or(core::TranslateText("Filen er ikke en projektfil og er ikke ændret: ") + projectFile);
            break;
        }
    }
    core::dialogs().warning(told);
    ShowStartForm();
    return false;
}

void ReportWriteProtectedProject(const QString &projectFile)
{
    core::dialogs().warning(core::WithWriteFailureReason(
        core::TranslateText("Projektet er skrivebeskyttet, måske fordi det ligger på en CD.\nKopier den til et andet sted på computeren."),
        projectFile));
    ShowStartForm();
}

bool ProjectLiesWhereItsFileLies(const QString &projectFile)
{
    const std::optional<QString> refused = core::RefuseOrRememberOpenedProject(projectFile);
    if (!refused)
        return true;
    core::dialogs().warning(*refused);
    ShowStartForm();
    return false;
}

void OpenProject(const QString &given, int page)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // A link is opened as the project it names, unless that would make a data folder in the
    // place it leads to.
    if (const std::optional<QString> refused = core::LinkedProjectFileRefusal(given)) {
        core::dialogs().warning(*refused);
        ShowStartForm();
        return;
    }
    const QString path = core::absoluteProjectPath(given);
    // Both tested before anything of the project is written: a file that is no project
    // would be overwritten and get a data folder beside it, and a project on a CD or a
    // read-only copy would get page lists and an open-for-editing mark it cannot keep.
    if (!ProjectFileUsable(path))
        return;
    // Judged first: the test of the folders writes a probe into them, and a data folder that
    // leads elsewhere (a link to the home folder) would make that place the project.
    if (!ProjectLiesWhereItsFileLies(path))
        return;
    if (!ProjectFolderWritable(path)) {
        ReportWriteProtectedProject(path);
        return;
    }
    if (!ConfirmLeavingUnsavedProject())
        return;

    ClearUndoFolder();
    w->DeselectAllObjects();
    ClearPageObjects();
    StandardImageLoaded() = false;

    setPathFromFile(w, path);
    makeDataFolders(w);
    const QString data = w->DataFolder();
    if (!QFileInfo::exists(data + QStringLiteral("tekster/sn.qtt"))) {
        RydOp();
        SavePageLists();
    }

    // The document of the project being left is still bound to its own file.
    closeProjectDocument(w);
    if (!openProjectDocument(w))
        return;
    undoStore().reset();
    ForgetOpenToolWindows();

    if (w->EditMode() && StartFormVisible() && !FollowLinksWhileEditing())
        LoadProjectIntoEditor();
    else
        LoadProjectAtPage(page);
    projectNeighbours().ReopenProjectIni();
}

void StartNewProject()
{
    MainWindowServices *w = mainWindow();
    if (!w || !ConfirmLeavingUnsavedProject())
        return;
    for (;;) {
        QString typed;
        QString location;
        {
            TfmNewProject dialog(w->Form());
            if (!dialog.Execute())
                return;
            NewProjectName() = dialog.edProjectname->text();
            typed = NewProjectName();
            const QString path = dialog.edProjectPath->text();
            location = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
        }
        NewProjectName() = core::ValidateProjectname(NewProjectName());
        if (NewProjectName().isEmpty()) {
            core::dialogs().warning(core::TranslateText("Ugyldigt projektnavn"));
            continue;
        }
        QDir().mkpath(location);
        if (location.isEmpty() || !QFileInfo(location).isDir()) {
            core::dialogs().warning(
                core::TranslateText("Det er ikke muligt at gemme projektet det valgte sted.\nVælg en anden placering"));
            continue;
        }

        const QString folder = core::GetProjectsFolder() + NewProjectName() + QLatin1Char('/');
        makeFolder(folder);
        const QString file = folder + NewProjectName() + QStringLiteral(".qtb");
        if (QFileInfo::exists(file)) {
            if (core::dialogs().question(core::TranslateText("Der eksisterer et projekt med det navn. Skal det åbnes??"),
                                         QString(), core::QuestionKeys::YesByDefault)) {
                OpenProject(file, -1);
                return;
            }
            continue;
        }
        w->setProjectPath(w->ProjectFolder(), NewProjectName(), w->ProjectExt());
        CreateNewProject(typed);
        return;
    }
}

void CreateNewProject(const QString &title)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const QString folder = core::GetProjectsFolder() + NewProjectName() + QLatin1Char('/');
    if (!ProjectLiesWhereItsFileLies(folder + NewProjectName() + QStringLiteral(".qtb")))
        return;
    RydOp();
    makeFolder(folder);
    closeProjectDocument(w);
    w->setProjectPath(folder, NewProjectName(), QStringLiteral(".qtb"));
    makeDataFolders(w);
    if (!openProjectDocument(w, core::MissingProjectFile::Empty))
        return;
    undoStore().reset();
    SavePageLists();

    core::IniDocument &ini = w->ProjectIni();
    ini.writeString(QStringLiteral("Projekt"), QStringLiteral("Navn"), NewProjectName());
    ini.writeString(QStringLiteral("Project"), QStringLiteral("Titel"), title);
    ini.writeInteger(QStringLiteral("StandardSiden"), QStringLiteral("ForeColor"), 10638080);
    core::ReportWrite(ini.updateFile());

    {
        TfmRes sizes(w->Form());
        ShowModal(&sizes);
    }

    if (TfmNewProject::DesktopShortcutWanted) {
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        // The program's own picture stands for the book icon of the shortcut.
        const QString icon = ProgramDataFolder() + QStringLiteral("logo.png");
        core::CreateShellLink(folder + NewProjectName() + QStringLiteral(".qtb"), QString(), folder,
                              desktop + QLatin1Char('/') + NewProjectName() + QStringLiteral(".lnk"), icon);
    }

    LoadProjectIntoEditor();
    ComputeProjectScale();
    CloseStartForm();
}

void ContinueStartup()
{
    MainWindowServices *w = mainWindow();
    if (!w || w->Closing())
        return;
    const QString ext = w->ProjectExt().toLower();
    const bool supported =
        ext == QLatin1String(".qtb") || ext == QLatin1String(".qtp") || ext == QLatin1String(".qwp");
    if (w->ProjectOpen() && !supported)
        core::dialogs().warning(w->ProjectExt() + QStringLiteral(" is not a supported filetype"));
    if (w->ProjectOpen() && supported) {
        const QString file = w->ProjectFolder() + w->ProjectName() + w->ProjectExt();
        // A project that is not opened stays unnamed while the start window shows: nothing
        // may take it for the open one.
        if (core::CheckProjectFile(file) == core::ProjectFileKind::Project && !ProjectLiesWhereItsFileLies(file)) {
            w->setProjectPath(QString(), QString(), QString());
            return;
        }
        if (core::CheckProjectFile(file) != core::ProjectFileKind::Project || !ProjectFolderWritable(file)) {
            w->setProjectPath(QString(), QString(), QString());
            if (ProjectFileUsable(file))
                ReportWriteProtectedProject(file);
            return;
        }
        makeFolder(w->ProjectFolder());
        makeDataFolders(w);
        closeProjectDocument(w);
        if (!openProjectDocument(w))
            return;
        undoStore().reset();
        LoadProjectIntoEditor();
        return;
    }
    QCoreApplication::processEvents();
    ShowStartForm();
}

} // namespace quorelle::editor
