#include "editor/objects/factory_neighbour_services.h"
#include "editor/access/crossword_form.h"
#include "editor/media/images_board.h"

#include "editor/events/sounds/sound_recorder_form.h"
#include "controls/objects/image2.h"
#include "editor/events/show_hide_objects.h"
#include "editor/mainwindow/testmode/line_reader.h"
#include "editor/mainwindow/editing/move_size_commands.h"
#include "editor/events/timelines/timelines.h"
#include "editor/objects/object_writers.h"
#include "editor/properties/picture_properties.h"
#include "editor/properties/tekst_label_form.h"
#include "media/video/video_window.h"
#include <QCheckBox>
#include <QSpinBox>

namespace quorelle::editor {

namespace {
FactoryNeighbourServices factoryStandIns;
FactoryNeighbourServices *installedFactoryNeighbourServices = nullptr;
} // namespace

FactoryNeighbourServices::~FactoryNeighbourServices() = default;

bool FactoryNeighbourServices::CrosswordCreating()
{
    const TfmCrossword *crossword = existingFmCrossword();
    return crossword && crossword->IsCreating;
}

PictureBoardSettings FactoryNeighbourServices::pictureBoardSettings()
{
    PictureBoardSettings settings;
    const TImagesBoard *board = existingImagesBoard();
    if (!board)
        return settings;
    settings.fitToPage = board->Indstcentreret1->isChecked();
    settings.fixedHeight = board->cbHeight->isChecked();
    settings.height = std::max(20, board->seHeight->value());
    settings.fixedWidth = board->cbWidth->isChecked();
    settings.width = std::max(20, board->seWidth->value());
    return settings;
}

void FactoryNeighbourServices::FitImageToPage(QWidget *image)
{
    // The new picture is the current selection already.
    if (image)
        fmEgenskBillede()->btnTilpasTilSideClick();
}

void FactoryNeighbourServices::ResetPictureBrightnessStep()
{
    if (TfmEgenskBillede *window = existingFmEgenskBillede())
        window->BrightnessStep = 0;
}

void FactoryNeighbourServices::ForgetSingleLineDisplay()
{
    if (LineReader *reader = lineReader())
        reader->ForgetField();
}

void FactoryNeighbourServices::StopSoundRecorder()
{
    quorelle::editor::StopSoundRecorder();
}

void FactoryNeighbourServices::CloseVideoWindow()
{
    if (media::VideoWindowShown())
        media::fmWindowsVideoDisplay()->Exit2Click();
}

void FactoryNeighbourServices::ForgetCurrentTimeline()
{
    editor::ForgetCurrentTimeline();
}

void FactoryNeighbourServices::StopGifAnimations()
{
    editor::StopGifAnimations();
}

void FactoryNeighbourServices::SaveTextLabel(QWidget *image)
{
    editor::SaveTextLabel(image);
}

LabelEditorLook FactoryNeighbourServices::labelEditorLook()
{
    return CurrentLabelEditorLook();
}

void FactoryNeighbourServices::GiveNaturalSize(QWidget *image)
{
    MoveSizeSelectedObject(QStringLiteral("natsize"), image);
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
