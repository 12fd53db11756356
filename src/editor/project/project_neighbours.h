#pragma once

#include <functional>

#include <QString>

namespace quorelle::editor {

/// The routines of the windows above this folder that the default `ProjectNeighbourServices`
/// reach. Those windows include this folder, so they fill these slots instead of being
/// included: the main window installs them at start-up. An empty slot does nothing and
/// answers "no".
struct ProjectRoutines
{
    std::function<void()> closeAllPageVideos;
    std::function<void(bool)> confirmQuit;
    std::function<void()> goToPreviousPage;
    std::function<void()> goToNextPage;
    std::function<void(int)> showPage;
    /// Builds the page anew, for its picture in the page list (`RebuildPage`).
    std::function<void(int page)> rebuildPage;
    /// The backdrop window around the page takes this colour (a Windows RGB value).
    std::function<void(int color)> setBackdropColor;
    /// Closes the property windows but `keep` (`ClosePropertyForms`).
    std::function<void(const QString &keep)> closePropertyForms;
    std::function<void()> reopenProjectIni;
    std::function<void()> chooseProjectsFolder;
    std::function<void()> updatePackage;
    std::function<void()> showBlendButtons;
    std::function<void()> resetPictureChoiceMode;
    std::function<void(bool external)> setProjectAutoSpeak;
};

/// The slots the windows fill; the default neighbours call through them.
ProjectRoutines &projectRoutines();

/// The routines of other subsystems that opening, creating, loading and deleting pages
/// call: the main window's selection, videos, shutdown and reopened document, page change
/// and display, the page design, the tool windows and the random-page window. The main
/// window's own routines are used while it exists; the others are installed by their
/// subsystems when built, until then the stand-ins below do the least that keeps a project
/// usable (noted at each), or nothing.
class ProjectNeighbourServices
{
public:
    virtual ~ProjectNeighbourServices();

    /// Closes the media of every video on the page (the main window's).
    virtual void CloseAllPageVideos();
    /// Turns to the previous or the next page of the page list (the page-turning routines
    /// of the events subsystem).
    virtual void GoToPreviousPage();
    virtual void GoToNextPage();
    /// Shows page `page` with its design, objects and start-up and finds its line: it
    /// becomes `CurrentPage` and the page display shows it. The main window's ShowPage()
    /// runs it for the current page.
    virtual void ShowPage(int page);
    /// Opens the project document anew on the project file with a fresh undo history: the
    /// main window's routine, or without one the project file read again into the
    /// document and the undo store reset.
    virtual void ReopenProjectIni();
    /// Ends the program, asking first when `ask` is set (the main window's).
    virtual void ConfirmQuit(bool ask);
    /// The main tool window's command that chooses the projects folder.
    virtual void ChooseProjectsFolder();
    /// The main tool window's package-update command (the package-update dialog).
    virtual void UpdatePackage();
    /// The page list window's tiles laid out again, the random-page window refreshed.
    virtual void LayoutPageTiles();
    virtual void RefreshRandomPageWindow();
    /// Shows the page's blend (memory card) buttons after the load (`ShowBlendButtons`).
    virtual void ShowBlendButtons();
    /// Ends the picture choice's picking on its page of picked pictures (`ResetPictureChoiceMode`).
    virtual void ResetPictureChoiceMode();
    /// The project's speech: the outside reader or our own (`SetProjectAutoSpeak`).
    virtual void SetProjectAutoSpeak(bool external);
};

ProjectNeighbourServices &projectNeighbours();
/// Installs the services (the caller keeps ownership); nullptr restores the stand-ins.
void setProjectNeighbours(ProjectNeighbourServices *services);

} // namespace quorelle::editor
