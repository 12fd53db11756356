#pragma once

// The page-turn arrows as both programs paint, place and show them. What the programs do
// differently (the Viewer's scaling and passed-on colours, the editor's batch updates and
// older projects' page-design box) is asked of the host.

#include <QString>

class QLabel;
class QWidget;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::media {

/// What the arrows ask of the program whose main window holds them.
class PageArrowsHost
{
public:
    virtual ~PageArrowsHost();

    virtual const core::IniDocument &projectIni() const = 0;
    /// The project's data folder; empty while no project is open (then no project picture).
    virtual QString dataFolder() const = 0;
    virtual int currentPage() const = 0;
    /// The line of the shown page in the page list, 0 for the first.
    virtual int pageListIndex() const = 0;
    /// The client area the arrows sit in.
    virtual QWidget *form() const = 0;
    virtual QWidget *forwardArrow() const = 0;
    virtual QWidget *backArrow() const = 0;
    /// The end panel over the closing page; nullptr when the window has none yet.
    virtual QWidget *endPanel() const = 0;

    /// The editor lays a project picture at the arrow's width with its proportions and lets
    /// the arrow's height follow; the Viewer's arrows are squares it sized itself, and the
    /// picture is stretched over them.
    virtual bool keepPictureProportions() const = 0;
    /// The drawn arrow's colour as the project stores it ([AB] LColor / RColor).
    virtual int arrowColor(bool back);
    /// A stored place or distance on the screen: the Viewer scales the designed page.
    virtual int scaled(int designed) const { return designed; }
    /// The Viewer reads [Arrows] Left only beside Top (a place the author dragged the
    /// arrows to); the editor reads each key alone.
    virtual bool leftOnlyWithTop() const { return false; }
    /// While set (the editor's batch changes), the arrows' visibility is left as it is.
    virtual bool arrowsFrozen() const { return false; }
    /// Called after the visibility came from the settings of older projects (HideAll or
    /// ShowAll): the editor mirrors them in its page design.
    virtual void olderArrowRulesApplied() {}
};

/// Paints the arrow (a project picture, or the drawn triangle, pressed or not) and places it
/// on the back arrow's line in the lower corner of its side.
void DrawArrow(PageArrowsHost &host, QLabel *arrow, bool pressed, bool back);

/// Shows or hides both arrows for the current page.
void UpdatePageArrows(PageArrowsHost &host);

} // namespace quorelle::media
