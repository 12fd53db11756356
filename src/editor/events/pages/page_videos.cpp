/*
 * Sends one play, stop or pause command to the current page's objects by walking the main window's
 * linked object list.
 */
#include "editor/events/pages/page_videos.h"

#include "controls/page/page_video_commands.h"
#include "editor/common/main_window_services.h"

#include <QWidget>

namespace quorelle::editor {

namespace {

void commandPageVideos(core::VideoCommand command)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    QList<QWidget *> objects;
    // Objects are collected without a test of their type; finding the videos among them is left to
    // ApplyVideoCommand.
    for (PMyObject node = w->FirstObject(); node; node = node->PNext)
        objects << node->AObject;
    controls::ApplyVideoCommand(objects, command);
}

} // namespace

void PlayAllPageVideos()
{
    commandPageVideos(core::VideoCommand::Play);
}

void StopAllPageVideos()
{
    commandPageVideos(core::VideoCommand::Stop);
}

void PauseAllPageVideos()
{
    commandPageVideos(core::VideoCommand::Pause);
}

} // namespace quorelle::editor
