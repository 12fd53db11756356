/*
 * Routes calls from object code to routines that other windows supply. Callers go through
 * factoryNeighbours(), which hands out the installed services or else a default instance. The
 * default methods forward to shared function slots looked up at call time, so a slot filled later
 * takes effect without installing anything anew. Closing the video window and stopping GIFs bypass
 * the slots and call their routines directly.
 */
#include "editor/objects/factory_neighbour_services.h"

#include "editor/common/call_if_filled.h"
#include "editor/common/editing_routines.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/objects/show_hide_objects.h"
#include "media/video/video_window.h"

namespace quorelle::editor {

namespace {
FactoryNeighbourServices factoryStandIns;
// Not owned: whoever installs services must install nullptr or a replacement before destroying
// them, or factoryNeighbours() hands out a dangling reference.
FactoryNeighbourServices *installedFactoryNeighbourServices = nullptr;
} // namespace

FactoryRoutines &factoryRoutines()
{
    // Built on the first call, so slots can be filled from any start-up code regardless of the
    // order in which globals are constructed.
    static FactoryRoutines routines;
    return routines;
}

FactoryNeighbourServices::~FactoryNeighbourServices() = default;

bool FactoryNeighbourServices::CrosswordCreating()
{
    return callIfFilled(factoryRoutines().crosswordCreating);
}

PictureBoardSettings FactoryNeighbourServices::pictureBoardSettings()
{
    return callIfFilled(factoryRoutines().pictureBoardSettings);
}

void FactoryNeighbourServices::FitImageToPage(QWidget *image)
{
    callIfFilled(factoryRoutines().fitImageToPage, image);
}

void FactoryNeighbourServices::ResetPictureBrightnessStep()
{
    callIfFilled(factoryRoutines().resetPictureBrightnessStep);
}

void FactoryNeighbourServices::ForgetSingleLineDisplay()
{
    callIfFilled(factoryRoutines().forgetSingleLineDisplay);
}

void FactoryNeighbourServices::StopSoundRecorder()
{
    callIfFilled(editorWindowRoutines().stopSoundRecorder);
}

void FactoryNeighbourServices::CloseVideoWindow()
{
    // Exit2Click() runs only for a window that is shown; otherwise the call has no effect.
    if (media::VideoWindowShown())
        media::fmWindowsVideoDisplay()->Exit2Click();
}

void FactoryNeighbourServices::ForgetCurrentTimeline()
{
    callIfFilled(factoryRoutines().forgetCurrentTimeline);
}

void FactoryNeighbourServices::StopGifAnimations()
{
    // The qualifier picks the free function; without it the name would find this method and
    // recurse without end.
    editor::StopGifAnimations();
}

void FactoryNeighbourServices::SaveTextLabel(QWidget *image)
{
    callIfFilled(editorWindowRoutines().saveTextLabel, image);
}

LabelEditorLook FactoryNeighbourServices::labelEditorLook()
{
    return callIfFilled(factoryRoutines().labelEditorLook);
}

void FactoryNeighbourServices::GiveNaturalSize(QWidget *image)
{
    callIfFilled(editingRoutines().moveSizeSelectedObject, QStringLiteral("natsize"), image);
}

void FactoryNeighbourServices::SaveFreeStyleScanList()
{
    callIfFilled(factoryRoutines().saveFreeStyleScanList);
}

void FactoryNeighbourServices::DeletePage(int page)
{
    callIfFilled(factoryRoutines().deletePage, page);
}

bool FactoryNeighbourServices::PageHasLineReader()
{
    return callIfFilled(factoryRoutines().pageHasLineReader);
}

void FactoryNeighbourServices::SetPictureEditorFitToPage(bool fit)
{
    callIfFilled(factoryRoutines().setPictureEditorFitToPage, fit);
}

FactoryNeighbourServices &factoryNeighbours()
{
    return installedFactoryNeighbourServices ? *installedFactoryNeighbourServices : factoryStandIns;
}

void setFactoryNeighbours(FactoryNeighbourServices *services)
{
    installedFactoryNeighbourServices = services;
}

} // namespace quorelle::editor
