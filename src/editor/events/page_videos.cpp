/*
 * Plays, stops or pauses the videos of the page by walking the main window's object list and
 * skipping nodes that hold another control.
 */
#include "editor/events/page_videos.h"

#include "controls/windows_media_player2.h"
#include "editor/common/main_window_services.h"

namespace quorelle::editor {

namespace {

template <typename Action>
void forEachPageVideo(Action action)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // PNext is read after the action returns, so an action must not free the node it was called
    // for.
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        if (auto *video = qobject_cast<controls::TWindowsMediaPlayer2 *>(node->AObject))
            action(video);
    }
}

} // namespace

void PlayAllPageVideos()
{
    forEachPageVideo([](controls::TWindowsMediaPlayer2 *video) { video->play(); });
}

void StopAllPageVideos()
{
    forEachPageVideo([](controls::TWindowsMediaPlayer2 *video) { video->stop(); });
}

void PauseAllPageVideos()
{
    forEachPageVideo([](controls::TWindowsMediaPlayer2 *video) { video->pause(); });
}

} // namespace quorelle::editor
