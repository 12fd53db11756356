#pragma once

class QWidget;

namespace quorelle::media {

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
