#pragma once

#include "media/play/click_link_runner.h"
#include "media/video/video_service_form.h"

#include <functional>

namespace quorelle::media {

/// What a program gives the opener of the video-service windows.
struct VideoServiceOpener
{
    VideoServiceHost host;
    /// The window's parent (the program's main window), or none.
    QWidget *parent = nullptr;
    /// Each window made is handed over under its class name ("TfmYoutube",
    /// "TfmYoutubeSimple") before it is shown, so the program's window lists find it.
    std::function<void(QWidget *window, const QString &className)> windowMade;
};

/// Opens the window the link asks for, modally through controls::ShowModal, unless that
/// window is open already, and frees it afterwards. The window scans with the program's
/// installed media-window host (mediaWindowHost()), whatever `host.media` holds. Around the
/// simple window the program's `BigButtonSize` is 10/7 of its value (rounded) and set back
/// after: through `host.setButtonSize`, or, where that is empty, on the shared host
/// (SetBigButtonSize), so every window and the gaze targets see it. A video id that breaks
/// the id rule opens nothing; a grid with no columns or rows is the stored default 3 × 5.
void OpenVideoServiceWindow(const VideoServiceRequest &request, const VideoServiceOpener &opener);

} // namespace quorelle::media
