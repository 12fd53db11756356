/*
 * Gives the page code one access point, pageNeighbours(), to routines of other subsystems. The
 * default methods forward along different routes: a slot of pageRoutines(), a free function, or
 * the main window. Slots are looked up at each call, so a window may fill one after the services
 * object exists.
 */
#include "editor/objects/page_neighbour_services.h"

#include "editor/common/call_if_filled.h"
#include "editor/common/main_window_services.h"
#include "editor/common/play/page_runtime.h"
#include "editor/objects/fm_objects.h"
#include "editor/objects/show_hide_objects.h"
#include "media/video/video_window.h"

namespace quorelle::editor {

namespace {
// Serves while nothing is installed, so pageNeighbours() can return a reference and callers need
// no null check.
PageNeighbourServices pageStandIns;
// Not owned: install nullptr before destroying the installed object, or pageNeighbours() returns a
// dangling reference.
PageNeighbourServices *installedPageNeighbourServices = nullptr;
} // namespace

PageRoutines &pageRoutines()
{
    // Built at the first call, so code that fills slots during static initialisation does not
    // depend on the order of source files.
    static PageRoutines routines;
    return routines;
}

PageNeighbourServices::~PageNeighbourServices() = default;

void PageNeighbourServices::LoadScanSettings()
{
    callIfFilled(pageRoutines().loadScanSettings);
}

void PageNeighbourServices::LoadPageGridSettings()
{
    callIfFilled(pageRoutines().loadPageGridSettings);
}

bool PageNeighbourServices::ShowObjectPopUp(const QString &name, const QString &mode)
{
    // The qualifier selects the free function; without it the name would find this method and
    // recurse without end.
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
    callIfFilled(pageRoutines().shuffleMemoryCards, mode);
}

void PageNeighbourServices::ShowButtonAnimation(QWidget *button)
{
    callIfFilled(pageRoutines().showButtonAnimation, button);
}

bool PageNeighbourServices::VideoWindowCreated()
{
    return media::fmWindowsVideoDisplay() != nullptr;
}

void PageNeighbourServices::LowerBackgroundVolume()
{
    callIfFilled(pageRoutines().lowerBackgroundVolume);
}

void PageNeighbourServices::UpdateActionEditor(const QString &name)
{
    callIfFilled(pageRoutines().updateActionEditor, name);
}

QString PageNeighbourServices::GetShuffledCardName(const QString &name)
{
    return callIfFilled(pageRoutines().shuffledCardName, name);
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
