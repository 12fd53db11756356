/*
 * Routes mouse presses, releases, enters and leaves on page objects, in edit mode and in test
 * mode. In edit mode a press selects the object, stores PressPoint and sets ClickPending; the
 * matching release consumes that flag, ends the outline drag, gives the object its new geometry
 * and writes its keys to the project. In test mode presses and releases go to the page mouse host,
 * while enter and leave actions are queued on the event loop. Calls into the rest of the editor
 * pass through mouseNeighbours(), which yields an installed service object or a default one whose
 * methods forward to the editor's own routines.
 */
#include "editor/mainwindow/editing/object_mouse.h"

#include "editor/access/crossword_form.h"
#include "editor/access/scan_form.h"
#include "editor/common/scanning_services.h"
#include "editor/common/windows/log_host.h"
#include "editor/events/picture_choice.h"
#include "editor/events/sounds/sound_recorder_form.h"
#include "editor/mainwindow/testmode/text_answers.h"

#include "controls/moviehost/flash_player_control2.h"
#include "controls/objects/gif.h"
#include "controls/objects/image2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/shape2.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "controls/page/mouse_road.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_runtime.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/common/play/text_to_speech.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/tool_window_memory.h"
#include "editor/events/action_editor.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/object_links.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/select_form.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/events/timeline_picker.h"
#include "editor/events/timelines/timelines.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editing/align_form.h"
#include "editor/mainwindow/editing/outline_frame.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "editor/mainwindow/testmode/memory_game.h"
#include "editor/mainwindow/testmode/object_animation.h"
#include "editor/mainwindow/testmode/scoring.h"
#include "editor/mainwindow/testmode/test_drag.h"
#include "editor/mainwindow/testmode/test_mode_click.h"
#include "editor/mainwindow/testmode/test_mode_mouse.h"
#include "editor/objects/fm_objects.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/show_hide_objects.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/properties/button_form.h"
#include "editor/properties/gif_form.h"
#include "editor/properties/picture_properties.h"
#include "editor/properties/property_switching.h"
#include "editor/properties/tekst_label_form.h"
#include "editor/tools/tools_window.h"
#include "media/page/pending_click.h"
#include "media/play/test_drag.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace quorelle::editor {

// ---- Stand-ins ------------------------------------------------------------------------

MouseNeighbourServices::~MouseNeighbourServices() = default;
// Without a main form the drag step is dropped silently; the drop below follows the same rule.
void MouseNeighbourServices::DragObjectInTestMode(QWidget *control, int x, int y)
{
    if (TMainForm *form = MainForm())
        media::DragObjectInTestMode(*MakeEditorDragHost(*form), control, x, y);
}
void MouseNeighbourServices::DropDraggedObject(QWidget *control)
{
    if (TMainForm *form = MainForm())
        media::DropDraggedObject(*MakeEditorDragHost(*form), control);
}
void MouseNeighbourServices::ListRecordableEvents(const QString &name, const QString &eventWord)
{
    // The editor:: prefix is needed here and in the similar forwarders: inside the member the
    // plain name would find the member itself, not the free function.
    editor::ListRecordableEvents(name, eventWord);
}
void MouseNeighbourServices::PickPicture(QWidget *control)
{
    PickPictureObject(control);
}
void MouseNeighbourServices::SwitchPropertyForm(QWidget *) { editor::SwitchPropertyForm(); }
void MouseNeighbourServices::LoadTextLabelEditor(QWidget *)
{
    editor::LoadTextLabelEditor();
}
bool MouseNeighbourServices::PickColorFromPage(QWidget *control, const QPoint &at)
{
    return editor::PickColorFromPage(control, at);
}
bool MouseNeighbourServices::FloodFillImageAtPoint(QWidget *picture, const QPoint &at)
{
    return editor::FloodFillImageAtPoint(picture, at);
}
bool MouseNeighbourServices::ScanListEditing() const
{
    return ScanListEditingActive();
}
void MouseNeighbourServices::EditFreeStyleScanList(QWidget *control)
{
    EditFreeStyleScanListOn(control);
}
// Counts as running only in mode 3 with scanning started; without a scanning service the answer is
// false. While it is true, mouseActionsBlocked holds back the enter and leave actions.
bool MouseNeighbourServices::ScanRowModeRunning() const
{
    const ScanningServices *scan = scanning();
    return scan && scan->ScanMode() == 3 && scan->ScanStarted();
}
// Without a scanning service the mode reads as 0.
int MouseNeighbourServices::ScanMode() const
{
    const ScanningServices *scan = scanning();
    return scan ? scan->ScanMode() : 0;
}
bool MouseNeighbourServices::RecorderRecording() const { return SoundRecorderRecording(); }
void MouseNeighbourServices::setRecSelectName(const QString &name)
{
    if (TMainForm *form = MainForm())
        form->RecSelectName = name;
}
bool MouseNeighbourServices::TargetPickerVisible() const
{
    return TargetPickerPicking();
}
QStringList MouseNeighbourServices::TargetPickerNames() const { return {}; }
void MouseNeighbourServices::setTargetPickerNames(const QStringList &) {}
void MouseNeighbourServices::CloseTargetPicker()
{
    // The cast gives null both when no such window is registered and when it has another type, so
    // EndPick runs only on a real picker.
    if (auto *picker = qobject_cast<TfmSelect *>(toolWindow(QStringLiteral("TfmSelect"))))
        picker->EndPick();
}
bool MouseNeighbourServices::TransmitPromptVisible() const
{
    return fmTransmitEvent()->isVisible();
}
void MouseNeighbourServices::ChooseTransmitObject(const QString &name)
{
    // The copy waiting on the prompt runs once the prompt is hidden.
    TransmitTarget() = name;
    fmTransmitEvent()->hide();
}
// The first argument is not used: only key and value reach the editor's log.
bool MouseNeighbourServices::WriteUserLog(const QString &, const QString &key, const QString &value)
{
    return WriteEditorUserLog(key, value);
}
void MouseNeighbourServices::MarkLoggedChoices()
{
    MarkEditorLoggedChoices();
}
void MouseNeighbourServices::ScorePointEvent(const QString &identifier)
{
    editor::ScorePointEvent(identifier);
}

void MouseNeighbourServices::StartVideoFromTimeline(const QString &section, const QString &key)
{
    editor::StartVideoFromTimeline(section, key);
}

void MouseNeighbourServices::SpeakText(const QString &text)
{
    editor::SpeakText(text);
}

void MouseNeighbourServices::SendTextToReceiver(QWidget *button)
{
    SendButtonCaption(button);
}
void MouseNeighbourServices::SetObjectLinkButtons(const ObjectLinkButtons &buttons)
{
    // With no tools window the button state is dropped, not stored for a window created later.
    if (TTools1 *tools = existingTools1())
        tools->SetObjectLinkButtons(buttons);
}

void MouseNeighbourServices::SetPageLinkButtons()
{
    if (TTools1 *tools = existingTools1())
        tools->SetPageLinkButtons();
}
void MouseNeighbourServices::SetSubProjectItemVisible(bool visible)
{
    if (TTools1 *tools = existingTools1())
        tools->benunderprojekt1->setVisible(visible);
}
void MouseNeighbourServices::SetAlignCaption(const QString &caption)
{
    SetAlignWindowCaption(caption);
}
void MouseNeighbourServices::ShowLogFields(const QString &key, const QString &value)
{
    ShowEditorLogFields(key, value);
}
void MouseNeighbourServices::FillPicturePropertyWindow(const PicturePropertyFields &fields)
{
    if (TfmEgenskBillede *window = existingFmEgenskBillede())
        window->FillFromPress(fields);
}
void MouseNeighbourServices::SetConvertJpgItemVisible(bool visible)
{
    TMainForm *form = MainForm();
    QMenu *menu = form ? form->PopupMenuImage() : nullptr;
    if (!menu)
        return;
    // Only the menu's direct items are looked at, and the match is by object name: renaming the
    // action, or moving it into a submenu, would leave its visibility unchanged.
    for (QAction *item : menu->actions())
        if (item->objectName() == QLatin1String("ConvertJPG2PNG"))
            item->setVisible(visible);
}
void MouseNeighbourServices::SetGifAnimationItem(bool visible, const QString &caption, int)
{
    // The item's image list is not kept here; its caption and visibility follow the GIF.
    TMainForm *form = MainForm();
    QAction *item = form ? StartStopAnimationItem(*form) : nullptr;
    if (!item)
        return;
    item->setVisible(visible);
    // An empty caption means "keep the present text", so a caller can change the visibility alone.
    if (!caption.isEmpty())
        item->setText(caption);
}
void MouseNeighbourServices::FillGifPropertyWindow(const PicturePropertyFields &fields)
{
    if (TfmEgenskGif *window = existingFmEgenskGif())
        window->FillFromPress(fields);
}
void MouseNeighbourServices::FocusButtonTexts()
{
    // The box is made writable before its text is selected, so the next key typed replaces the old
    // caption.
    if (TfmButton *window = existingFmButton(); window && window->isVisible()) {
        window->edText->setReadOnly(false);
        window->edText->setFocus();
        window->edText->selectAll();
    }
    // The crossword's typing box last: the author's next keys type into the clicked cell.
    if (TfmCrossword *crossword = existingFmCrossword(); crossword && crossword->isVisible())
        crossword->FocusTypingBox();
}
bool MouseNeighbourServices::MemoryTurnRunning() const
{
    // The state is read from the memory game's timer: a turn counts as running for as long as that
    // timer is active.
    return memoryGameNeighbours().tiMemory()->isActive();
}
void MouseNeighbourServices::RenderTextLabel(QWidget *picture, bool redraw)
{
    editor::RenderTextLabel(picture, redraw);
}
// ms must not be negative: the cast to quint32 would turn -1 into a wait of 4294967295 ms.
void MouseNeighbourServices::WaitWithMessages(int ms) { platform::WaitWithMessages(quint32(ms)); }

// Worked cases on page 3: "3" with an empty mk2p offers a new page, hides follow and disables
// delete. "5" with an empty mk2p shows follow enabled and enables delete. "3" with a filled mk2p
// shows follow but disabled, and enables the sub-project button instead. Text that is no number
// converts to 0 and so counts as another page.
ObjectLinkButtons ObjectLinkButtonsFor(const QString &skiftTil, const QString &mk2p, int currentPage)
{
    ObjectLinkButtons b;
    const bool samePage = skiftTil.toInt() == currentPage;
    b.addNewPageVisible = samePage && mk2p.isEmpty();
    b.followLinkVisible = !b.addNewPageVisible;
    b.followLinkEnabled = mk2p.isEmpty();
    b.goToSubProjectEnabled = !b.followLinkEnabled;
    b.deleteLinkEnabled = !samePage;
    return b;
}

namespace {

QWidget *mouseReceiver(QWidget *control)
{
    // A scroll area (the text field) is given its mouse events on its viewport and drops
    // those sent to itself: a grab of the area would swallow the release and every later press.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
        return area->viewport();
    // Other controls take the mouse themselves. The grab in ObjectMouseDown and the release in
    // followLink both come through here, so they act on the same widget.
    return control;
}

MouseNeighbourServices mouseStandIns;
// Not owned: whoever installs a service must keep it alive until another one, or null, is
// installed.
MouseNeighbourServices *installedMouseNeighbourServices = nullptr;

// Searches the form's whole widget tree by object name and gives null when nothing matches, so
// callers must test the result.
QWidget *objectMouseFormControl(const TMainForm &form, const char *name)
{
    return form.findChild<QWidget *>(QLatin1String(name));
}

// The first matching class picks the writer, so a class derived from another one in this chain has
// to be tested before its base. A control of none of these kinds writes nothing.
void writeObjectKeys(QWidget *control)
{
    if (qobject_cast<controls::TGif *>(control))
        WriteGifObjectKeys(control);
    else if (qobject_cast<controls::TImage2 *>(control))
        WriteImageObjectKeys(control);
    else if (qobject_cast<controls::TManyShape *>(control))
        WriteShapeObjectKeys(control);
    else if (qobject_cast<controls::TRichEditWithLinks *>(control))
        WriteTextFieldObjectKeys(control);
    else if (qobject_cast<controls::TZelbutton *>(control))
        WriteButtonObjectKeys(control);
    else if (qobject_cast<controls::TFlashPlayerControl2 *>(control))
        WriteFlashObjectKeys(control);
    else if (qobject_cast<controls::TWindowsMediaPlayer2 *>(control))
        WriteVideoObjectKeys(control);
}

/// Ctrl+Alt on a selected object in edit mode: opens its link, or follows its page target.
/// Returns true when the press ends here.
bool followLink(TMainForm &form, Qt::MouseButton button, QWidget *control)
{
    const QString name = control->objectName();
    core::IniDocument &ini = form.ProjectIni();
    const bool fromDest = ini.readBool(name, QStringLiteral("ExecuteFromDest"), false);
    // An object without ExeFile passes "xyz" on as its link. The value is lowercased, so the
    // openers see no difference between upper and lower case.
    const QString link = ini.readString(name, QStringLiteral("ExeFile"), QStringLiteral("xyz")).toLower();
    // The openers are tried from left to right and the first success skips the rest; changing the
    // order changes which one wins when an object has several kinds of link.
    const bool opened = clickNeighbours().ExecuteJukebox(name, link, fromDest) || PlayVideoInWindow(control)
                        || OpenImageFolderLink(name, link, fromDest, ini.readInteger(name, QStringLiteral("ShowThumbs"), 0) == 1)
                        || OpenVideoServiceLink(name);
    // An opened link ends follow mode, so the next press selects again. The mouse grab taken by
    // ObjectMouseDown is given back here, because the window just opened may receive the release
    // instead of this control.
    if (opened) {
        form.FollowLinkMode = false;
        control->unsetCursor();
        ClearSelection();
        mouseReceiver(control)->releaseMouse();
        return true;
    }
    // Another button that opened nothing goes on as an ordinary press and may still select the
    // object.
    if (button != Qt::LeftButton)
        return false;
    clickNeighbours().ChangePageOnEvent(form.LinkClicked ? QStringLiteral("LinkKlikSideskift") : QStringLiteral("ObjektKlikSideskift"));
    // A missing LinkKlikSkiftTil defaults to the current page, compares equal and leaves
    // ClickPending alone.
    if (ini.readInteger(name, QStringLiteral("LinkKlikSkiftTil"), form.CurrentPage()) != form.CurrentPage())
        form.ClickPending = false;
    return true;
}

// Under multi-select a press toggles one object in the list and returns early. Otherwise the press
// reduces the selection to this object, places the grips and, for the left button, arms the drag
// that ObjectMouseUp finishes.
void selectOnPress(TMainForm &form, Qt::MouseButton button, int x, int y, QWidget *control)
{
    const QString name = control->objectName();
    // The object list chooses one object; under Shift its choice would undo the pick of several.
    if (!form.MultiSelectHeld())
        SelectObjectInList(name);
    // The order is height, width, top, left; all four are plain integers, so a swap would compile
    // and show wrong figures.
    mouseNeighbours().SetAlignCaption(AlignGeometryCaption(control->height(), control->width(), control->y(), control->x()));
    const bool left = button == Qt::LeftButton;
    const bool selected = form.IsObjectSelected(name);
    // Taking an object out of the pick needs the left button, while adding one below works with
    // any button. Both end with ClearSelection, since several picked objects have no single
    // current one.
    if (form.MultiSelectHeld() && selected && left) {
        form.RemoveFromSelectList(name);
        form.FreeSelectionPoints(control);
        ClearSelection();
        return;
    }
    if (form.MultiSelectHeld() && !selected) {
        form.selectList().append(name);
        form.CreateSelectionPoints(control);
        ShowResizeGrips(false);
        ClearSelection();
        return;
    }
    // In cut or copy area mode the press stops here: selection, grips and PressPoint stay as they
    // are and no object drag is armed.
    if (form.CutAreaMode || form.CopyAreaMode)
        return;
    // A text field clicked before kept the keyboard: Delete then took a character from it
    // instead of deleting the object now chosen. The keys follow the choice.
    if (auto *typing = qobject_cast<QTextEdit *>(QApplication::focusWidget());
        typing && typing != control && form.isAncestorOf(typing))
        typing->clearFocus();
    if (left)
        mouseNeighbours().SwitchPropertyForm(control);
    // A right press on an object that is already selected keeps the whole selection; a left press,
    // or a right press on an unselected object, starts a new one.
    if (left || (button == Qt::RightButton && !selected)) {
        form.DeselectAllObjects();
        form.setMeSelectList({});
    }
    // Asked afresh instead of using the earlier answer, because the deselection just above can
    // have taken the object out of the list.
    if (!form.IsObjectSelected(name)) {
        form.CreateSelectionPoints(control);
        form.selectList().append(name);
    }
    if (left)
        ShowResizeGrips(true);
    form.PlaceResizeGrips(control);
    if (left) {
        // Stored in the control's own coordinates. ObjectMouseUp compares the release with it to
        // tell a click from a move, and the outline frame is measured from it.
        form.PressPoint = QPoint(x, y);
        // The outline frame follows the mouse from here until the release.
        setObjectDragActive(true);
    }
}

// The key names are built from one stem: entering reads MusIndVis, MusIndSkjul,
// StartTimelineMusInd, AfslutMusInd and so on, leaving reads the same keys with MusUd. A new
// action should follow this pattern so that both directions work.
void runEnterOrLeave(TMainForm &form, const QString &section, bool entering)
{
    const QString mus = entering ? QStringLiteral("MusInd") : QStringLiteral("MusUd");
    core::IniDocument &ini = form.ProjectIni();
    if (!section.isEmpty()) {
        clickNeighbours().ShowObjectsFromKey(section, mus + QStringLiteral("Vis"));
        clickNeighbours().HideObjectsFromKey(section, mus + QStringLiteral("Skjul"));
    }
    PlayEventSound(mus, section);
    clickNeighbours().ChangePageOnEvent(mus + QStringLiteral("Sideskift"));
    // "0" is both the default and the stored word for "no timeline", so a missing key and an
    // explicit "0" behave alike.
    const QString start = ini.readString(section, QStringLiteral("StartTimeline") + mus, QStringLiteral("0"));
    if (start != QLatin1String("0"))
        clickNeighbours().StartTimeline(start);
    const QString stop = ini.readString(section, QStringLiteral("StopTimeline") + mus, QStringLiteral("0"));
    if (stop != QLatin1String("0"))
        clickNeighbours().StopTimeline(stop);
    // The caller checked edit mode before the sound, page and timeline steps ran; asking again
    // here keeps designmode1Click from running if the form is in edit mode by now.
    if (ini.readBool(section, QStringLiteral("Afslut") + mus, false) && !form.EditMode())
        form.designmode1Click();
    if (ini.readString(section, QStringLiteral("StartVideo") + mus, QStringLiteral("0")) != QLatin1String("0"))
        mouseNeighbours().StartVideoFromTimeline(section, QStringLiteral("StartVideo") + mus);
    // The suffix separates the two directions: an object named K4 scores as K4_MI on entering and
    // K4_MU on leaving.
    mouseNeighbours().ScorePointEvent(section + (entering ? QStringLiteral("_MI") : QStringLiteral("_MU")));
}

bool mouseActionsBlocked(const TMainForm &form)
{
    return form.EditMode() || mouseNeighbours().ScanRowModeRunning() || BothScanFramesShown(form);
}

// Declared ahead because the queued lambdas below use them before they are defined. Unnamed
// namespaces in one source file are the same namespace, so the later definitions match.
void runMouseInActionsNow(TMainForm &form, QWidget *control);
void runMouseOutActionsNow(TMainForm &form);


} // namespace

MouseNeighbourServices &mouseNeighbours()
{
    return installedMouseNeighbourServices ? *installedMouseNeighbourServices : mouseStandIns;
}

// Passing null brings back the default services.
void setMouseNeighbours(MouseNeighbourServices *services)
{
    installedMouseNeighbourServices = services;
}

void BringToolWindowsToFrontOverBackdrop()
{
    QWidget *backdrop = toolWindow(QStringLiteral("TfmFrame"));
    if (backdrop && backdrop->isVisible())
        BringToolWindowsToFront();
}

// The order of the early exits matters: test mode leaves before anything is grabbed, a followed
// link leaves before ClickPending is set, and only then can the press select or dismiss the cut
// shape.
void ObjectMouseDown(TMainForm &form, int x, int y, Qt::MouseButton button, QWidget *control)
{
    if (!control)
        return;
    const MainFormTimers &timers = form.timers();
    core::IniDocument &ini = form.ProjectIni();
    const QString name = control->objectName();
    // Done before the mode check, so it applies in both modes. The value is lowercased first, so
    // "Part2.QTP" also shows the item.
    mouseNeighbours().SetSubProjectItemVisible(
        ini.readString(name, QStringLiteral("ExeFile"), QString()).toLower().endsWith(QLatin1String(".qtp")));
    if (!form.EditMode()) {
        // When there is no page mouse host the press is ignored; it does not fall through to the
        // editing code.
        if (media::PageMouseHost *host = EditorPageMouse(form))
            media::ObjectPressed(*host, x, y, button, control);
        return;
    }

    if (form.Tilbage())
        form.Tilbage()->unsetCursor();
    if (form.Frem())
        form.Frem()->unsetCursor();
    // Qt lets only visible widgets grab the mouse. The grab keeps the moves and the release coming
    // to this control even when the pointer leaves it during a drag.
    if (control->isVisible())
        mouseReceiver(control)->grabMouse();
    // This tests the selection as it was before the press, since selectOnPress runs later. An
    // object without SkiftTil defaults to the current page, which counts as having no link.
    if (IsAnyObjectSelected()) {
        const QString page = QString::number(form.CurrentPage());
        mouseNeighbours().SetObjectLinkButtons(ObjectLinkButtonsFor(ini.readString(name, QStringLiteral("SkiftTil"), page),
                                                                    ini.readString(name, QStringLiteral("MK_2P"), QString()),
                                                                    form.CurrentPage()));
    }
    if (IsAnyObjectSelected() && form.FollowLinkMode && followLink(form, button, control))
        return;
    BringToolWindowsToFrontOverBackdrop();
    // While this timer is active the press ends without setting ClickPending or selecting
    // anything; the grab taken above is given back by ObjectMouseUp.
    if (timers.tiAfterExecuteFile->isActive())
        return;
    form.ClickPending = true;
    QWidget *cut = objectMouseFormControl(form, "shCut");
    auto *cutShape = qobject_cast<controls::TShape2 *>(cut);
    // The press selects when an image is selected, or when shCut is absent, hidden or drawn with a
    // dotted pen. In the remaining case, a shown shape without the dotted pen, the press only
    // dismisses that shape.
    if (IsImageSelected() || !cut || cut->isHidden() || (cutShape && cutShape->penStyle() == controls::psDot)) {
        selectOnPress(form, button, x, y, control);
        return;
    }
    cut->hide();
    form.CutAreaMode = false;
    form.CopyAreaMode = false;
    // Cleared again so that the release of this same press returns early and does not move or
    // write the object.
    form.ClickPending = false;
    control->unsetCursor();
}

// Expects x and y in the same control coordinates as the press. Only a release whose press left
// ClickPending set does editing work.
void ObjectMouseUp(TMainForm &form, int x, int y, Qt::MouseButton button, QWidget *control)
{
    if (!control)
        return;
    // Releases whichever widget holds the grab, which may be a viewport and not the control
    // itself. It comes before the mode and flag checks, so none of the early returns below leaves
    // the mouse captured.
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    core::IniDocument &ini = form.ProjectIni();
    const QString name = control->objectName();

    if (!form.EditMode()) {
        if (media::PageMouseHost *host = EditorPageMouse(form))
            media::ObjectReleased(*host, control);
        return;
    }

    if (form.FollowLinkMode || !form.ClickPending)
        return;
    // Cleared at once, so one press is answered by one release at most, even if a step below
    // brings in another release.
    form.ClickPending = false;
    QString eventWord;
    if (form.LinkClicked) {
        eventWord = QStringLiteral("LinkKlik");
        if (qobject_cast<controls::TRichEditWithLinks *>(form.SelectObject().Ctrl))
            UpdateActionEditor(form.SelectObject().sTag);
    } else {
        eventWord = QStringLiteral("MusKlik");
        UpdateActionEditor(name);
    }
    mouseNeighbours().ListRecordableEvents(name, eventWord);

    if (button == Qt::LeftButton) {
        // The control stays in place while only the outline follows the mouse, so both points
        // share one origin. Pressed at (10,8) and released at (10,8) is a click; (11,8) is already
        // a move.
        const bool moved = QPoint(x, y) != form.PressPoint;
        // The selected object and both geometries are noted before ApplyOutlineFrame can change
        // them; taken later, the comparisons below would find no difference and the keys would not
        // be written.
        QWidget *const selectedBefore = form.SelectObject().Ctrl;
        const QRect placeBefore = selectedBefore ? selectedBefore->geometry() : QRect();
        const QRect draggedBefore = control->geometry();
        // The outline frame moved during the drag; the object still has its old place here.
        if (moved && IsAnyObjectSelected())
            AddUndoEntry(QStringLiteral("MoveSizeObject"), name);
        // EndOutlineDrag must come first: it works out the last frame and disarms the drag,
        // ApplyOutlineFrame then uses that frame, and the grips are placed around the resulting
        // geometry.
        if (!form.MultiSelectHeld() && !form.CopyAreaMode && !form.CutAreaMode) {
            EndOutlineDrag(x, y, control);
            ApplyOutlineFrame(control);
            form.PlaceResizeGrips(control);
            editorWindowNeighbours().RefreshBackgroundCopyLabels();
            ShowResizeGrips(true);
            if (!moved)
                ToggleOutlineFrame();
        }
        // Selecting an object by a click leaves its section as it is: only a release that
        // moved or sized it writes its keys. The object dragged is written itself: the
        // selection may name another object by now (a focus handed back to a text field
        // while the drag ran), and the move would then show on the screen only.
        const bool draggedMoved = control->geometry() != draggedBefore;
        if (draggedMoved)
            writeObjectKeys(control);
        QWidget *const selected = form.SelectObject().Ctrl;
        // Avoids writing twice and writing needlessly. Dragging A while A is selected writes A
        // once, above. Dragging A while B stays selected and unmoved writes A only. B is written
        // as well if it became selected, or changed its geometry, during this release.
        if (selected && !(selected == control && draggedMoved)
            && (selected != selectedBefore || selected->geometry() != placeBefore))
            writeObjectKeys(selected);
    }
    // Raised above their siblings so that an object moved onto them cannot cover them; buttons the
    // form does not have are null and skipped.
    for (QWidget *front : {form.Tilbage(), form.Frem(), form.btnTools()}) {
        if (front)
            front->raise();
    }
    mouseNeighbours().ListRecordableEvents(name, eventWord);
    if (ini.readBool(QStringLiteral("Project"), QStringLiteral("LogActivex"), false))
        mouseNeighbours().ShowLogFields(ini.readString(name, QStringLiteral("LKey"), QString()),
                                        ini.readString(name, QStringLiteral("LValue"), QString()));
    editorWindowNeighbours().RefreshBackgroundCopyLabels();
    // A multi-selection has no single current object, and no grips.
    if (form.SelectObject().Ctrl)
        ShowResizeGrips(true);
    form.PlaceSelectionPoints(control);
}

void RunMouseInActions(TMainForm &form, QWidget *control)
{
    if (!control)
        return;
    // From the event loop, once Qt has dispatched the enter: a page change or a second press
    // run inside that dispatch would free widgets Qt still holds.
    QPointer<TMainForm> window(&form);
    // Both pointers turn null if their widget is deleted while the call waits in the queue, and
    // the lambda then does nothing.
    QPointer<QWidget> entered(control);
    QMetaObject::invokeMethod(control, [window, entered] {
        if (window && entered)
            runMouseInActionsNow(*window, entered);
    }, Qt::QueuedConnection);
}

void RunMouseOutActions(TMainForm &form)
{
    QPointer<TMainForm> window(&form);
    // Queued on the form and not on an object, because the object the mouse left may be gone
    // before the call runs.
    QMetaObject::invokeMethod(&form, [window] {
        if (window)
            runMouseOutActionsNow(*window);
    }, Qt::QueuedConnection);
}

namespace {

void runMouseInActionsNow(TMainForm &form, QWidget *control)
{
    // Tested when the queued call runs, not when the mouse entered: a switch to edit mode in
    // between cancels the actions.
    if (mouseActionsBlocked(form) || !IsAnyObjectSelected())
        return;
    const QString name = control->objectName();
    core::SettingsStore &settings = core::SettingsIni();
    const QString qtb = QStringLiteral("QTB");
    // With CMouse on, entering an object that has a click action moves the pointer to its centre
    // and stores that point. LBV in the settings suppresses this.
    if (form.ProjectIni().readBool(QStringLiteral("Project"), QStringLiteral("CMouse"), false)
        && HasClickAction(name, QStringLiteral("All")) && !settings.readBool(qtb, QStringLiteral("LBV"), false)) {
        const QPoint at = controls::MovePointerToCentre(control);
        settings.writeInteger(qtb, QStringLiteral("MousePosX"), at.x());
        settings.writeInteger(qtb, QStringLiteral("MousePosY"), at.y());
    }
    // LBV works for one enter only: it is removed here whether or not it was set, so the next
    // enter can centre the pointer again.
    settings.deleteKey(qtb, QStringLiteral("LBV"));
    runEnterOrLeave(form, name, true);
}

// Works from the current selection, as the widget that was left is not passed in. The tag is
// preferred over the control's name, and the check below makes sure that Ctrl is not null whenever
// the tag is empty.
void runMouseOutActionsNow(TMainForm &form)
{
    TSelectObject &selection = form.SelectObject();
    if (mouseActionsBlocked(form) || (!selection.Ctrl && selection.sTag.isEmpty()))
        return;
    const QString section = !selection.sTag.isEmpty() ? selection.sTag : selection.Ctrl->objectName();
    runEnterOrLeave(form, section, false);
}

} // namespace

void tiExecuteAFileTimer(TMainForm &form)
{
    RunTestModeClick(form);
}

} // namespace quorelle::editor
