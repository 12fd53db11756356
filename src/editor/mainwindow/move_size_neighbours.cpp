/*
 * Gives move and resize code one replaceable object for reaching the target picker and the video
 * fitting. By default picker calls go on to mouseNeighbours() and the fitting goes to the main
 * form.
 */
#include "editor/mainwindow/move_size_neighbours.h"

#include "editor/mainwindow/main_form.h"
#include "editor/mainwindow/object_mouse.h"

namespace quorelle::editor {

namespace {
MoveSizeNeighbourServices standIns;
// Borrowed: put nullptr back before the installed object is destroyed.
MoveSizeNeighbourServices *installed = nullptr;
} // namespace

MoveSizeNeighbourServices::~MoveSizeNeighbourServices() = default;

bool MoveSizeNeighbourServices::TargetPickerVisible()
{
    return mouseNeighbours().TargetPickerVisible();
}

void MoveSizeNeighbourServices::CloseTargetPicker()
{
    mouseNeighbours().CloseTargetPicker();
}

void MoveSizeNeighbourServices::FitVideoHeight(QWidget *video)
{
    // The fit works on the selection, which the grip resize leaves on that video.
    TMainForm *form = MainForm();
    // Without this test the command would fit some other selected object.
    if (form && video && form->SelectObject().Ctrl == video)
        form->Tilpashjde1Click();
}

MoveSizeNeighbourServices &moveSizeNeighbours()
{
    return installed ? *installed : standIns;
}

void setMoveSizeNeighbours(MoveSizeNeighbourServices *services)
{
    installed = services;
}

} // namespace quorelle::editor
