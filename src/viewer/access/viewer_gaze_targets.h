#pragma once

#include "core/access/gaze/gaze_regions.h"
#include "media/play/eye_tracker_targets.h"

class QWidget;

namespace quorelle::viewer {

class TMainform;

/// The Viewer's gaze targets: what an eye-gaze user may press in the window under gaze
/// control, registered anew whenever that changes. Each registration chooses again: nothing
/// while the project's user setting `disableTobii` is on, the gaze-control library's list
/// while that library is ready, the engine's regions otherwise. A window registered on the
/// engine path turns an activation (message 1026) into the press of its listed control,
/// unless another press was accepted in any window within the main window's `tiTobii20Wait`.
class ViewerEyeTrackerTargets final : public media::EyeTrackerTargets
{
public:
    void SetMainformTobiiControls() override;
    void SetThumbViewerTobiiControls(QWidget *form) override;
    void SetFolderViewerTobiiControls(QWidget *form) override;
    void SetJukeboxTobiiControls(QWidget *form) override;
    void SetYoutubeSimpleTobiiControls(QWidget *form) override;
    void SetYoutubeTobiiControls(QWidget *form) override;
    void SetImageDisplayTobiiControls(QWidget *form) override;
    void SetWMPTobiiControls() override;
    void RemoveAllTobiiControls() override;
    void TobiiDummyMouseDown() override;

    // The engine path's register operations.
    void SetMainformTobii20Controls();
    void SetThumbViewerTobii20Controls(QWidget *form);
    void SetFolderViewerTobii20Controls(QWidget *form);
    void SetJukeboxTobii20Controls(QWidget *form);
    void SetYoutubeSimpleTobii20Controls(QWidget *form);
    void SetYoutubeTobii20Controls(QWidget *form);
    void SetImageDisplayTobii20Controls(QWidget *form);
    void SetWindowsVideoDisplayTobii20Controls(QWidget *form);
};

/// The Viewer's one set of targets.
ViewerEyeTrackerTargets &viewerEyeTrackerTargets();

/// Step of the main window's gaze start: the targets installed for the media windows, the
/// page display's register and remove entries filled and the activation wait wired.
void InstallViewerGazeTargets(TMainform &window);

/// True when the open project's user setting turns gaze control off (text reads as off).
bool GazeControlDisabled();

/// The screen rectangle of `control` on `form`, in physical pixels, for the gaze engine;
/// the form's screen gives the scale, read at each call (1.0 without a screen).
core::gaze::RegionBounds GazeRegionRect(const QWidget *control, const QWidget *form);

/// Appends to the main window's `ActivatableRegions` the control's region with `id`; a
/// control of no width or height is left out, as no look can rest on it.
void AddTobii20Contrl(QWidget *control, QWidget *form, qint32 id);

/// The main window's targets for `path`, in the path's order: the end panel's buttons, the
/// arrows and the page objects that react (an action, or a memory card), each while shown;
/// the library also gets the speech buttons and the line reader's buttons.
media::GazeTargets MainformGazeTargets(media::GazePath path);

/// The targets of a window that waits for the learner's answer (a modal dialog: a message,
/// the memory pop-up, the user choice): its own list where it has one, else its buttons,
/// each pressed by a look as by a click.
media::GazeTargets AnswerWindowGazeTargets(QWidget *window);
/// Registers such a window as the one under gaze control while it is shown; the main
/// window's gaze start watches for them, and gives the targets back when they close.
void RegisterAnswerWindowGaze(QWidget *window);

/// The gaze activation of `id` on `window` (message 1026): ignored while the shared wait
/// runs, else the wait starts and the window's target of that id is pressed. True when it
/// was taken (not ignored).
bool GazeActivation(QWidget *window, qint32 id);

} // namespace quorelle::viewer
