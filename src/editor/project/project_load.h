#pragma once

#include <QString>

#include <functional>

namespace quorelle::editor {

/// The full first load of an opened project (from the start window, the command line, a
/// new project, a save-as): checks that the project can be written, reads its page lists
/// and settings, primes the windows that exist, shows the first page in edit mode with the
/// page itself selected, and puts the project first in the recent list. A project that
/// cannot be written gets the write-protection message and the start window, nothing else.
void LoadProjectIntoEditor();

/// The shorter load when another project is opened while one is shown: shows page `page`
/// (-1 for the first line of the page list) through the page display; edit or test mode
/// stays as it is.
void LoadProjectAtPage(int page);

/// The main window's size from `Projekt` `MainformHeight`/`MainformWidth` when stored,
/// else from `ScreenRes` `Height`/`Width` (480 × 640 by default), then centred on the screen.
/// Either way the window ends inside the screen (KeepMainWindowOnScreen).
void ApplyProjectWindowSize();

/// Makes the main window fit the screen's available area: a window larger than the area is
/// made as large as the area, and one reaching past an edge is moved in.
void KeepMainWindowOnScreen();

/// Sizes the two page-turn arrows from the page design's arrow size (at least 30) and draws
/// them again.
void SizePageArrows();

/// The places in a project load where other windows take the project's settings, in the
/// order the load reaches them. A window built later registers its priming at its place;
/// a place without a registered routine is passed by.
enum class ProjectPriming {
    PageListWindow,     ///< closed, tiles removed, thumbnails off, narrow
    MainToolWindowLevel, ///< `OpenMainProject` visible when editing a sub-project
    MainWindowCounters, ///< points, page visits, executed events, in-place editing off
    ScanAndGrid,        ///< scanning settings and the page grid
    VisitedProjects,    ///< the page-change picker's list of visited projects
    ClickDelays,        ///< click and hold timers, `FullScreenWithFrame`
    PageDesign,         ///< the page design window filled and applied
    PageRunTime,        ///< texts cleared on close, memory game, blend objects
    SoundDelay,         ///< the page design's sound delay
    RandomPageWindow,   ///< the random-page window refreshed
    PictureProperties,  ///< the picture window's margin range
    Backdrop,           ///< visited page recorded, the frame backdrop closed
    PictureChoice,      ///< `Billedvalg`, `ClickPasteWordDblClick`
    Timelines,          ///< the timeline editor's list
    MemoryWindow,       ///< the memory game's back picture
    SoundRecorder,      ///< the recorder's events for the page
    ActionEditor,       ///< point events, `lbNB`, the action editor, the page log
    MainWindowSetup,    ///< line reader, dropped files, scan list, page thumbnail
    ToolWindows,        ///< the main tool window and the test window placed and set
};

/// Adds a named routine to a place, after those already there; the same name again replaces
/// that routine where it stands, and an empty routine removes it.
void registerProjectPriming(ProjectPriming place, const QString &name, std::function<void()> routine);

} // namespace quorelle::editor
