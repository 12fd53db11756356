#include "editor/objects/page_neighbour_services.h"

#include "editor/access/talk_form.h"
#include "editor/common/main_window_services.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/events/show_hide_objects.h"
#include "editor/mainwindow/testmode/memory_game.h"
#include "editor/mainwindow/testmode/object_animation.h"
#include "editor/objects/fm_objects.h"
#include "editor/common/page_runtime.h"
#include "media/video/video_window.h"
#include "editor/project/grid_form.h"

namespace quorelle::editor {

namespace {
PageNeighbourServices pageStandIns;
PageNeighbourServices *installedPageNeighbourServices = nullptr;
} // namespace

PageNeighbourServices::~PageNeighbourServices() = default;

void PageNeighbourServices::LoadScanSettings()
{
    editor::LoadScanSettings();
}

void PageNeighbourServices::LoadPageGridSettings()
{
    if (TfmGrid *grid = existingFmGrid())
        grid->LoadPageGridSettings();
}

bool PageNeighbourServices::ShowObjectPopUp(const QString &name, const QString &mode)
{
    return editor::ShowObjectPopUp(name, mode);
}

void PageNeighbourServices::RefreshObjectList()
{
    editor::RefreshObjectList();
}

void PageNeighbourServices::CreateTextToSpeechHandle(TMyObject *node)
{
    if (MainWindowServices *w = mainWindow())
        w->CreateTextToSpeechHandle(node);
}

bool PageNeighbourServices::HasClickAction(const QString &name, const QString &which)
{
    return editor::HasClickAction(name, which);
}

void PageNeighbourServices::ShuffleMemoryCards(int mode)
{
    editor::ShuffleMemoryCards(mode);
}

void PageNeighbourServices::ShowButtonAnimation(QWidget *button)
{
    editor::ShowButtonAnimation(button);
}

bool PageNeighbourServices::VideoWindowCreated()
{
    return media::fmWindowsVideoDisplay() != nullptr;
}

void PageNeighbourServices::LowerBackgroundVolume()
{
    editor::LowerBackgroundVolume();
}

PageNeighbourServices &pageNeighbours()
{
    return installedPageNeighbourServices ? *installedPageNeighbourServices : pageStandIns;
}

void setPageNeighbours(PageNeighbourServices *services)
{
    installedPageNeighbourServices = services;
}

} // namespace quorelle::editor
