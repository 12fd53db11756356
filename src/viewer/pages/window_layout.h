#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

namespace quorelle::core {
class IniDocument;
}
namespace quorelle::media {
class TfmFrame;
}

namespace quorelle::viewer {

/// What the window's place depends on besides the project.
struct WindowLayoutInputs
{
    QSize screen;
    /// -1 not docked, 0 docked left, 1 docked right.
    int customPosition = -1;
    /// The docked strip's width ([CustomPosition] Space; the screen width when absent).
    int space = 0;
    double scale = 1.0;
};

/// The main window's geometry for a project: its size from `MainformHeight`/`MainformWidth`
/// when `MainformHeight` exists, else `ScreenRes`, scaled (rounding up); left by the docking
/// side; top centred. All divisions truncate.
QRect ViewerWindowGeometry(const core::IniDocument &project, const WindowLayoutInputs &inputs);
/// True when the window has no border (`FullScreenWithFrame`, or `TotalScreen`, default true).
bool ViewerWindowFrameless(const core::IniDocument &project);
/// The left edge of a window `width` wide by the docking side.
int ViewerWindowLeft(int width, const WindowLayoutInputs &inputs);

/// Where the backdrop lies and whether it shows: docked, the strip; not docked, the full
/// screen, shown unless no scale digit was given and the window has a border.
struct BackdropLayout
{
    QRect geometry;
    bool visible = false;
    bool pageColour = false;
};
BackdropLayout ViewerBackdropLayout(const core::IniDocument &project, const WindowLayoutInputs &inputs, int scaleMode);

/// The Viewer's backdrop window, made on first use: it hides the desktop around a main
/// window that is smaller than the screen or docked, and takes no input.
media::TfmFrame *viewerBackdrop();

/// Border, size and place of the main window for the open project.
void SizeViewerWindow();
/// The main window's left edge by the docking side.
void PlaceViewerWindow();
/// Size, colour and visibility of the backdrop.
void PlaceBackdropFrame();
/// The backdrop takes the page colour when the project asks for it or the window is
/// docked, else `FrameColor`.
void ColourBackdropForPage();
/// The project scale of the open project for this screen.
void RecomputeProjectScale();

/// The first start, once the main window shows: counters, timers, short cuts, font, the
/// first page.
void StartViewerSession();
/// The start after a linked project was opened in place; page -1 is its first page.
void StartProjectAtPage(int page);

/// Connects the page engine to the main window's hooks and timers.
void InstallViewerPageEngine();

} // namespace quorelle::viewer
