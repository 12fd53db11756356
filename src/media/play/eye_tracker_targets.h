#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace quorelle::controls {
class TZelbutton;
}

namespace quorelle::media {

/// The two ways a window's gaze targets are registered: as regions of the gaze engine, or
/// as the list of the gaze-control library. They list different controls in different orders.
enum class GazePath { Engine, Library };

/// One control an eye-gaze user may press: its id (the region id of the engine path), the
/// control, and what a look at it does. The pointer is guarded, so a control that is gone
/// by the time of the look presses nothing.
struct GazeTarget
{
    qint32 id = 0;
    QPointer<QWidget> control;
    std::function<void()> press;
    /// The window whose frame places the control, when it is not the listing window (the
    /// video window's close button lies on a form of its own).
    QPointer<QWidget> frame;
    /// The part of the control that is the target, in the control's own coordinates, where a
    /// target is less than a control (an entry of a list); empty: the whole control.
    QRect part;
};
using GazeTargets = std::vector<GazeTarget>;

/// True when the control and every parent up to its window are shown (the window itself may
/// still be on its way to the screen).
bool gazeControlShown(const QWidget *control);
/// Appends a target when `when` holds.
void addGazeTarget(GazeTargets &targets, qint32 id, QWidget *control, std::function<void()> press, bool when = true);
/// The window's tiles: its buttons of exactly the button class whose name has more than one
/// character and starts with `letter`, in the order they were made.
QList<controls::TZelbutton *> gazeTiles(const QWidget *form, QChar letter);
/// The integer property "Tag" of a control (0 when it has none).
qint32 gazeTagOf(const QWidget *control);

/// Where the media windows tell the program which of their controls an eye-gaze user may
/// press. The editor has no gaze control and keeps these empty; the Viewer installs its
/// own targets. Each `Set...` call replaces the registered controls by those of the window
/// named; the main window's are registered again when a media window closes.
class EyeTrackerTargets
{
public:
    virtual ~EyeTrackerTargets();

    virtual void SetMainformTobiiControls() {}
    virtual void SetYoutubeTobiiControls(QWidget *form) { (void)form; }
    virtual void SetYoutubeSimpleTobiiControls(QWidget *form) { (void)form; }
    virtual void SetWMPTobiiControls() {}
    virtual void SetImageDisplayTobiiControls(QWidget *form) { (void)form; }
    virtual void RemoveAllTobiiControls() {}
    virtual void SetJukeboxTobiiControls(QWidget *form) { (void)form; }
    virtual void SetFolderViewerTobiiControls(QWidget *form) { (void)form; }
    virtual void SetThumbViewerTobiiControls(QWidget *form) { (void)form; }
    /// The mouse-down given to controls made at run time whose gaze activation must only
    /// run their click.
    virtual void TobiiDummyMouseDown() {}
};

/// The installed targets, or the empty ones.
EyeTrackerTargets &eyeTrackerTargets();
/// Installs the targets (the caller keeps ownership); nullptr restores the empty ones.
void setEyeTrackerTargets(EyeTrackerTargets *targets);

} // namespace quorelle::media
