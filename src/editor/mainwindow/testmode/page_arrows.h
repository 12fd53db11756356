#pragma once

#include <memory>

class QWidget;

namespace quorelle::media {
class PageTurnArrowsHost;
}

namespace quorelle::editor {

class MainWindowServices;
class TMainForm;

/// The main window as the page player's arrows and page turns see it; the editor's page
/// player holds the one it answers with.
std::unique_ptr<media::PageTurnArrowsHost> MakeEditorPageTurns(MainWindowServices &window);

/// What the page-turn arrows and the scan switch ask of windows built elsewhere: the page
/// design window's move switch, the end panel's stop command and a button's own click. The
/// defaults do nothing (and report the switch off) until their owners take them over here.
class ArrowNeighbours
{
public:
    virtual ~ArrowNeighbours();

    /// The tag of the page design's picture `imgMoveArrows`: 1 means the next press on an
    /// arrow moves the arrows.
    virtual int MoveArrowsSwitch();
    virtual void setMoveArrowsSwitch(int value);
    /// The end panel's stop picture.
    virtual void btnStop2Click();
};

ArrowNeighbours &arrowNeighbours();
/// For test fakes only; nullptr puts the defaults back.
void setArrowNeighbours(ArrowNeighbours *services);

/// The end panel's stop picture: edit mode again, one page back, the end panel hidden.
void btnStop2Click(TMainForm &form);

/// Gives both arrows their mouse handlers and the arrows' menu its two page-design items,
/// and connects the hidden-menu items of the scan switch.
void ConnectArrowsAndScanSwitch(TMainForm &form);

/// The arrows' places while one is dragged: the dragged one moved by `shift` and kept on
/// its half of the client area, the other one its mirror image. Both arrows have the
/// forward arrow's width, as the painters make them.
struct ArrowPlaces
{
    int backLeft = 0;
    int forwardLeft = 0;
    int top = 0;
};
ArrowPlaces DragArrows(bool draggingForward, int draggedLeft, int draggedTop, int dx, int dy, int arrowWidth,
                       int arrowHeight, int clientWidth, int clientHeight);

} // namespace quorelle::editor
