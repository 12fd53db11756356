/*
 * Goes through a page's objects and passes one command to each that is a video player; a null
 * entry fails the cast and is skipped like any other object, and None leaves the videos as they
 * are.
 */
#include "controls/page/page_video_commands.h"

#include "controls/objects/windows_media_player2.h"

namespace quorelle::controls {

void ApplyVideoCommand(const QList<QWidget *> &objects, core::VideoCommand command)
{
    for (QWidget *object : objects) {
        auto *video = qobject_cast<TWindowsMediaPlayer2 *>(object);
        if (!video)
            continue;
        switch (command) {
        case core::VideoCommand::Play:
            video->play();
            break;
        case core::VideoCommand::Stop:
            video->stop();
            break;
        case core::VideoCommand::Pause:
            video->pause();
            break;
        case core::VideoCommand::None:
            break;
        }
    }
}

} // namespace quorelle::controls
