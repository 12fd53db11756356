#include "editor/mainwindow/neighbour_routines.h"

#include "controls/objects/zel_button.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/events/pages/page_design.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/events/sounds/sound_recorder_form.h"
#include "editor/project/side_design.h"
#include "editor/properties/button_form.h"
#include "editor/properties/tekst_form.h"
#include "editor/properties/tekst_label_form.h"
#include "media/sound/event_sound_rule.h"
#include "editor/access/crossword_form.h"
#include "editor/events/show_hide_objects.h"
#include "editor/events/timelines/timelines.h"
#include "editor/mainwindow/editing/move_size_commands.h"
#include "editor/mainwindow/testmode/line_reader.h"
#include "editor/media/images_board.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/properties/picture_properties.h"

#include <QCheckBox>
#include <QSpinBox>

#include <algorithm>

namespace quorelle::editor {

namespace {

void installFactoryRoutines()
{
    FactoryRoutines &routines = factoryRoutines();
    routines.crosswordCreating = [] {
        const TfmCrossword *crossword = existingFmCrossword();
        return crossword && crossword->IsCreating;
    };
    routines.pictureBoardSettings = [] {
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
    };
    routines.fitImageToPage = [](QWidget *image) {
        // The new picture is the current selection already.
        if (image)
            fmEgenskBillede()->btnTilpasTilSideClick();
    };
    routines.resetPictureBrightnessStep = [] {
        if (TfmEgenskBillede *window = existingFmEgenskBillede())
            window->BrightnessStep = 0;
    };
    routines.forgetSingleLineDisplay = [] {
        if (LineReader *reader = lineReader())
            reader->ForgetField();
    };
    routines.stopSoundRecorder = [] { StopSoundRecorder(); };
    routines.forgetCurrentTimeline = [] { ForgetCurrentTimeline(); };
    routines.stopGifAnimations = [] { StopGifAnimations(); };
    routines.saveTextLabel = [](QWidget *image) { SaveTextLabel(image); };
    routines.labelEditorLook = [] { return CurrentLabelEditorLook(); };
    routines.giveNaturalSize = [](QWidget *image) { MoveSizeSelectedObject(QStringLiteral("natsize"), image); };
}

void installEditorWindowRoutines()
{
    EditorWindowRoutines &routines = editorWindowRoutines();
    routines.applyPageDesign = [] { ApplyPageDesign(); };
    // The windows are made on first use and may be gone again: each call asks for the one
    // that exists now, and passes by when there is none.
    routines.loadPageDesignSettings = [] {
        if (TSideDesign *design = existingSideDesign())
            design->LoadPageDesignSettings();
    };
    routines.stopSoundRecorder = [] { StopSoundRecorder(); };
    routines.loadTextFieldPanel = [] {
        if (TFmTekst *window = existingFmTekst())
            window->LoadTextFieldPanel();
    };
    routines.loadButtonEditor = [](QWidget *button) {
        if (TfmButton *window = existingFmButton())
            window->LoadButtonEditor(qobject_cast<controls::TZelbutton *>(button));
    };
    routines.closeLabelEditor = [] {
        if (TfmTekstLabel *editor = existingFmTekstLabel())
            editor->close();
    };
    routines.saveTextLabel = [](QWidget *image) { SaveTextLabel(image); };
    routines.setEventSoundsDone = [] {
        SoundFree().MouseSoundFree = true;
        SoundFree().PageSoundFree = true;
    };
    routines.refreshBackgroundCopyLabels = [] { RefreshBackgroundCopyLabels(); };
    routines.clearVisitedPages = [] { ClearVisitedPages(); };
}

} // namespace

void InstallNeighbourRoutines()
{
    installEditorWindowRoutines();
    installFactoryRoutines();
}

} // namespace quorelle::editor
