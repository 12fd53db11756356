/*
 * Holds the one MediaWindowHost the program installs, and an optional button size that overrides
 * the host's. Both live in function-local statics, so they exist from their first use, whatever
 * the order of start-up.
 */
#include "media/windows/media_window_host.h"

#include "media/play/eye_tracker_targets.h"

#include <QGuiApplication>
#include <QScreen>

namespace quorelle::media {

namespace {

MediaWindowHost &installedMediaWindowHost()
{
    static MediaWindowHost host;
    return host;
}

int &bigButtonSizeOverride()
{
    static int size = 0;
    return size;
}

} // namespace

void setMediaWindowHost(const MediaWindowHost &host)
{
    installedMediaWindowHost() = host;
}

const MediaWindowHost &mediaWindowHost()
{
    return installedMediaWindowHost();
}

int BigButtonSize()
{
    // The override comes first, then the host's answer, then 140, so a host that answers 0 also
    // gives 140.
    if (bigButtonSizeOverride() > 0)
        return bigButtonSizeOverride();
    const MediaWindowHost &host = installedMediaWindowHost();
    const int size = host.buttonSize ? host.buttonSize() : 0;
    return size > 0 ? size : 140;
}

void SetBigButtonSize(int size)
{
    bigButtonSizeOverride() = qMax(0, size);
}

int GetTaskbarHeight()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    // With a height of 1080 and 1040 available this gives 40; a taskbar at the side takes no
    // height and gives 0.
    return qMax(0, screen->geometry().height() - screen->availableGeometry().height());
}

EyeTrackerTargets &mediaWindowEyeTracker()
{
    return eyeTrackerTargets();
}

} // namespace quorelle::media
