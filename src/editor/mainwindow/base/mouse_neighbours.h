#pragma once

#include "editor/common/object_press_fields.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

namespace quorelle::editor {

// Declared below the edit-mode and test-mode parts because both ask it; the stand-ins, which
// reach the real windows, are defined with the object mouse road in editing/object_mouse.cpp.

/// What the object mouse road asks of windows and subsystems that are built elsewhere: the
/// test-mode drag and drop, the sound recorder's event list, the picture choice, the
/// property windows, the target picker and the copy-actions prompt, scanning, the user log,
/// the score and speech. Tests install their own (`setMouseNeighbours`).
class MouseNeighbourServices
{
public:
    virtual ~MouseNeighbourServices();

    virtual void DragObjectInTestMode(QWidget *control, int x, int y);
    virtual void DropDraggedObject(QWidget *control);
    /// Refills the sound recorder's event list for the object and event word ("MusKlik", ...).
    virtual void ListRecordableEvents(const QString &name, const QString &eventWord);
    virtual void PickPicture(QWidget *control);
    virtual void SwitchPropertyForm(QWidget *control);
    virtual void LoadTextLabelEditor(QWidget *picture);
    /// A pending colour pick (or flood fill) takes the point; true when one was pending.
    virtual bool PickColorFromPage(QWidget *control, const QPoint &at);
    virtual bool FloodFillImageAtPoint(QWidget *picture, const QPoint &at);
    /// True while the scanning set-up shows a free-style list page; a release then edits it.
    virtual bool ScanListEditing() const;
    virtual void EditFreeStyleScanList(QWidget *control);
    /// True while scanning runs in row mode, or scanning blocks presses on the page.
    virtual bool ScanRowModeRunning() const;
    virtual int ScanMode() const;
    /// True while the sound recorder records.
    virtual bool RecorderRecording() const;
    virtual void setRecSelectName(const QString &name);
    /// The target picker (`TfmSelect`) and its list `libSelect`.
    virtual bool TargetPickerVisible() const;
    virtual QStringList TargetPickerNames() const;
    virtual void setTargetPickerNames(const QStringList &names);
    virtual void CloseTargetPicker();
    /// The copy-actions prompt (`TfmTransmitEvent`): its chosen object, then closed.
    virtual bool TransmitPromptVisible() const;
    virtual void ChooseTransmitObject(const QString &name);
    /// Writes a key of the current user's log file; false when the write failed.
    virtual bool WriteUserLog(const QString &section, const QString &key, const QString &value);
    virtual void MarkLoggedChoices();
    /// Adds the point of an event identifier ("B0S1_MK", ...).
    virtual void ScorePointEvent(const QString &identifier);
    virtual void StartVideoFromTimeline(const QString &section, const QString &key);
    virtual void SpeakText(const QString &text);
    /// The button's caption goes to the page's receiving text field.
    virtual void SendTextToReceiver(QWidget *button);
    /// The tool window follows the selected object, or is set to page mode.
    virtual void SetObjectLinkButtons(const ObjectLinkButtons &buttons);
    virtual void SetPageLinkButtons();
    /// The tool window's item that opens a linked sub-project (`benunderprojekt1`).
    virtual void SetSubProjectItemVisible(bool visible);
    /// The align window's caption, when that window exists.
    virtual void SetAlignCaption(const QString &caption);
    /// The log window's `edKey` and `edValue`.
    virtual void ShowLogFields(const QString &key, const QString &value);
    /// The picture window, the picture menu's `ConvertJPG2PNG` item and the GIF menu's
    /// `StartStopAnimation1` item (its caption and image when `caption` is not empty).
    virtual void FillPicturePropertyWindow(const PicturePropertyFields &fields);
    virtual void SetConvertJpgItemVisible(bool visible);
    virtual void SetGifAnimationItem(bool visible, const QString &caption, int imageIndex);
    /// The GIF window (`TfmEgenskGif`): `cbVisible`, `cbShowInPopup`, `cbCloseOnPageChange`.
    virtual void FillGifPropertyWindow(const PicturePropertyFields &fields);
    /// The `edText` of the button window and of the crossword window, when visible: focused,
    /// writable and all selected.
    virtual void FocusButtonTexts();
    /// True while the memory game's turn timer (`tiMemory`) runs.
    virtual bool MemoryTurnRunning() const;
    /// Renders the picture's background-copying label again.
    virtual void RenderTextLabel(QWidget *picture, bool redraw);
    /// Waits while events flow (the hold delay, the wait for the click, the spelling pauses).
    virtual void WaitWithMessages(int ms);
};

MouseNeighbourServices &mouseNeighbours();
/// Installs the services (the caller keeps ownership); nullptr restores the stand-ins.
void setMouseNeighbours(MouseNeighbourServices *services);

} // namespace quorelle::editor
