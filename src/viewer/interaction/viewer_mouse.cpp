/*
 * Turns mouse events on the Viewer's page objects into presses, releases, crossing events and
 * test-mode drags. AttachViewerMouseHandlers wires a control's signals to thin handlers for its
 * kind, which pass on to the common roads pressOn, releaseOn, enterOn, leaveOn and moveOn. Presses
 * and releases go into the shared media functions, which ask back through ViewerMouseHost, while
 * drags and drops ask through ViewerDragHost. The roads share viewerState() and viewerSelection():
 * an enter selects the control, and the mouse-in and mouse-out events, run later from the event
 * loop, read that selection. InstallViewerMouse has to run for the main window before its timers,
 * page surface and pop-ups react.
 */
#include "viewer/interaction/viewer_mouse.h"

#include "controls/moviehost/flash_player_control2.h"
#include "controls/objects/gif.h"
#include "controls/objects/image2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "controls/page/mouse_road.h"
#include "controls/page/object_click.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/project/user_logs.h"
#include "media/page/page_mouse.h"
#include "media/page/page_player.h"
#include "media/page/page_player_host.h"
#include "media/page/pending_click.h"
#include "media/play/test_drag.h"
#include "media/sound/event_sound_rule.h"
#include "media/video/video_start.h"
#include "media/windows/popup_window.h"
#include "platform/timer.h"
#include "platform/wait.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_answers.h"
#include "viewer/interaction/viewer_click_execution.h"
#include "viewer/interaction/viewer_commands.h"
#include "viewer/interaction/viewer_points.h"
#include "viewer/interaction/viewer_text_links.h"
#include "viewer/interaction/viewer_text_typing.h"
#include "viewer/objects/project_scale.h"
#include "viewer/objects/viewer_highlight.h"
#include "viewer/objects/viewer_objects.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QTextCursor>

namespace quorelle::viewer {

namespace {

using Kind = media::PressKind;

// Sections of the settings store. The first holds the marks centreMouse reads and writes, the
// second one boolean for each dropped object, with the object's name as the key.
const QString kQtb = QStringLiteral("QTB");
const QString kDropped = QStringLiteral("QTB/Dropped");

// Handed out by reference, so that WarningBeepOn and setWarningBeepOn work on the same flag. It
// starts as on.
bool &beepOn()
{
    static bool on = true;
    return on;
}

TMainform *viewerMouseMainform()
{
    return viewerWindows().Mainform;
}

const core::IniDocument &viewerMouseIni()
{
    return viewerState().ProjectIni;
}

// Qt keeps override cursors on a stack, and restoring takes off the top one, whoever set it. The
// shape is therefore tested first: without the test a press would also remove a cursor set for
// another purpose. With no override there is nothing to restore.
void restoreSizeAllCursor()
{
    const QCursor *screen = QGuiApplication::overrideCursor();
    if (screen && screen->shape() == Qt::SizeAllCursor)
        QGuiApplication::restoreOverrideCursor();
}

// The same careful restore for the help cursor. It is a function of its own because
// takeCountedPress leaves this cursor in place for pictures and text fields, while the size cursor
// goes on each press.
void restoreHelpCursor()
{
    const QCursor *screen = QGuiApplication::overrideCursor();
    if (screen && screen->shape() == Qt::WhatsThisCursor)
        QGuiApplication::restoreOverrideCursor();
}

// A frame that can't be found counts as not shown, so one missing frame is enough for false. While
// both are shown, the mouse-in and mouse-out events are held back.
bool bothScanFramesShown()
{
    const QWidget *first = FindViewerControl(QStringLiteral("shScanFeltTop1"));
    const QWidget *second = FindViewerControl(QStringLiteral("shScanFeltTop2"));
    return first && second && first->isVisible() && second->isVisible();
}

int scanMode()
{
    return viewerScanSwitch().state.phase;
}

/// Row scanning with a control framed: the mouse-in and mouse-out events keep still.
bool rowScanHolds()
{
    return scanMode() == core::ScanRows && viewerScanSwitch().scannedControl;
}

// An empty hook means that nothing records, so the Viewer's mouse works without a recorder
// installed.
bool recorderRecording()
{
    const PageBehaviours &b = pageBehaviours();
    return b.RecorderRecording && b.RecorderRecording();
}

/// The recorder's refusal of a press: its message, and the press ends.
bool refusedWhileRecording()
{
    // Each true answer also shows the message, so one press should ask only once. The mouse host
    // splits the question by kind for that reason, see takesRecorderStepFirst.
    if (!recorderRecording())
        return false;
    ShowViewerMessage(TranslateViewerText(QStringLiteral("Stop lydoptageren")));
    return true;
}

bool recButtonsVisible()
{
    const ViewerMouseHooks &h = viewerMouseHooks();
    return h.RecButtonsVisible && h.RecButtonsVisible();
}

void hideRecButtons()
{
    if (viewerMouseHooks().HideRecButtons)
        viewerMouseHooks().HideRecButtons();
}

// Decided by name and not by pointer: the control counts when the Viewer's object list has an
// entry for its object name. Null gives false, so callers may pass an empty selection.
bool isPageObject(const QWidget *control)
{
    return control && FindViewerObject(control->objectName());
}

/// The button a press on its animation panel stands for.
QWidget *buttonOf(QWidget *sender)
{
    // An entry whose button is already gone is passed over, so the loop doesn't turn a panel into
    // a null button.
    for (const TMyObject &node : viewerObjects()) {
        if (node.ButtonGif == sender && node.AObject)
            return node.AObject;
    }
    // The sender is not a panel, so it stands for itself. Callers can therefore send both buttons
    // and panels through here without asking first.
    return sender;
}

/// The Viewer's page as the shared test-mode drag sees it.
class ViewerDragHost : public media::DragHost
{
public:
    // The class has no fields: each answer is read from the Viewer's shared state at the moment of
    // the call. That is why moveOn and dropDragged can simply make a host on the stack for one
    // event.
    const core::IniDocument &project() const override { return viewerState().ProjectIni; }
    const core::IniDocument &userTemp() const override { return viewerState().UserTempIni; }
    QPoint screenPlace(const QPoint &design) const override
    {
        const double scale = viewerState().ProjectScale;
        return {ScaleToProject(design.x(), scale), ScaleToProject(design.y(), scale)};
    }
    QList<QWidget *> pageObjects() const override
    {
        QList<QWidget *> objects;
        for (const TMyObject &node : viewerObjects()) {
            if (node.AObject)
                objects << node.AObject;
        }
        return objects;
    }
    int currentPage() const override { return viewerState().CurrentPage; }
    bool testDragActive() const override { return viewerState().MouseDownFlag; }
    // These are the values ViewerMouseHost stores with setDragActive and setPress. A drag during a
    // mouse move is thus measured from the press that started it.
    QPoint pressPoint() const override { return {viewerState().MouseDownX, viewerState().MouseDownY}; }
    QPoint startCenterPoint() const override
    {
        const TMainform *w = viewerMouseMainform();
        return w ? w->StartCenterPoint : QPoint();
    }
    // An object without a key has not been dropped. The mark is kept in the settings store under
    // the object's name, so it outlives this host and the control itself.
    bool isDropped(const QString &name) const override { return core::SettingsIni().readBool(kDropped, name, false); }
    void markDropped(const QString &name) override { core::SettingsIni().writeBool(kDropped, name, true); }
    void autoShowToolWindow(int) override {}
    void setLastDrop(QWidget *target, QWidget *dropped) override
    {
        // Names are kept instead of pointers, since a control may be freed before the drop's
        // follow-up runs. dropPageChange finds the dragged object again by this name, so this must
        // have been called before it. A null control leaves an empty name.
        DropTargetName() = target ? target->objectName() : QString();
        DraggedObjectName() = dropped ? dropped->objectName() : QString();
    }
    void showObjectsFromKey(const QString &section, const QString &key) override
    {
        if (pageBehaviours().ShowListedObjects)
            pageBehaviours().ShowListedObjects(section, key);
    }
    void hideObjectsFromKey(const QString &section, const QString &key) override
    {
        if (pageBehaviours().HideListedObjects)
            pageBehaviours().HideListedObjects(section, key);
    }
    void dropPageChange() override
    {
        // The trigger reads the selected object's section: the dropped object is the one.
        viewerSelection().Ctrl = FindViewerControl(DraggedObjectName());
        // A leftover tag must not stay beside the new control: ObjectMouseLeaveActions, for one,
        // takes the tag before the control's name.
        viewerSelection().sTag.clear();
        ChangeViewerPageOnEvent(QStringLiteral("DragDrop"));
    }
    void playDropSound(const QString &draggedName) override
    {
        // The sound is the dragged object's: its name, "_DD_" and the target's.
        if (pageBehaviours().PlayPageSound)
            pageBehaviours().PlayPageSound(QStringLiteral("DragDrop"), draggedName);
    }
    void startTimeline(const QString &name) override
    {
        if (pageBehaviours().StartTimeline)
            pageBehaviours().StartTimeline(name);
    }
    void stopTimeline(const QString &name) override
    {
        if (pageBehaviours().StopTimeline)
            pageBehaviours().StopTimeline(name);
    }
    void endTest() override
    {
        if (TMainform *w = viewerMouseMainform())
            w->QuitViewer(false, false);
    }
    void startVideo(const QString &section, const QString &key) override { startEventVideo(section, key); }
    void scorePoint(const QString &identifier) override { score(identifier); }
    void clearCrosswordChoice() override {}

    // Static, so that crossing events and the page behaviours installed below can start a video
    // without making a drag host.
    static void startEventVideo(const QString &section, const QString &key)
    {
        // Looking up the video's control also selects it, as a side effect that stays after the
        // call. When no control has that name, the selection becomes empty and the lookup returns
        // null.
        media::StartVideoFromTimeline(viewerState().ProjectIni, section, key, [](const QString &name) -> QWidget * {
            ViewerSelection &selection = viewerSelection();
            selection.Ctrl = FindViewerControl(name);
            selection.sTag.clear();
            return selection.Ctrl;
        });
    }
    static void score(const QString &identifier)
    {
        if (viewerMouseHooks().ScoreViewerEvent)
            viewerMouseHooks().ScoreViewerEvent(identifier);
    }
};

/// The user-log line of a release, when the project logs clicks.
void writeUserLog(QWidget *control)
{
    // Logging is off unless the project turns it on, and nothing is worked out when no log hook is
    // installed.
    if (!viewerMouseIni().readBool(QStringLiteral("Project"), QStringLiteral("LogActivex"), false) || !viewerMouseHooks().WriteUserLog)
        return;
    auto *button = qobject_cast<controls::TZelbutton *>(control);
    // For a control that is not a button the caption passed is empty. The result may hold no
    // answer, and then no line is written.
    const std::optional<core::LoggedAnswer> answer = core::AnswerOfClick(
        viewerMouseIni(), control->objectName(), button != nullptr, button ? button->caption() : QString());
    if (answer)
        viewerMouseHooks().WriteUserLog(viewerState().ProjectName, answer->key, answer->value);
}

/// The mouse-in ("MusInd") or mouse-out ("MusUd") events of the object N.
void runCrossingEvents(const QString &name, bool entering)
{
    // The keys are built from this word. For an object "Image3" being entered, the section
    // [Image3] is asked for MusIndVis, MusIndSkjul, StartTimelineMusInd, StopTimelineMusInd,
    // AfslutMusInd and StartVideoMusInd, and the point is scored as "Image3_MI". On leaving, the
    // same keys have MusUd and the point ends in "_MU".
    const QString mus = entering ? QStringLiteral("MusInd") : QStringLiteral("MusUd");
    const PageBehaviours &b = pageBehaviours();
    if (!name.isEmpty()) {
        if (b.ShowListedObjects)
            b.ShowListedObjects(name, entering ? QStringLiteral("MusIndVis") : QStringLiteral("MusUdVis"));
        if (b.HideListedObjects)
            b.HideListedObjects(name, entering ? QStringLiteral("MusIndSkjul") : QStringLiteral("MusUdSkjul"));
    }
    // The object's own sound: its name and "MI" or "MU".
    if (b.PlayPageSound)
        b.PlayPageSound(mus, name);
    // No name is passed here: the page change works on the current selection, so the selection
    // must still be that of the crossed object. The name used below is a string held by the
    // caller, so it stays valid even if the page change frees the control.
    ChangeViewerPageOnEvent(mus + QStringLiteral("Sideskift"));
    // "0" stands for no timeline, both as a stored value and as the default for a missing key.
    const QString start = viewerMouseIni().readString(name, QStringLiteral("StartTimeline") + mus, QStringLiteral("0"));
    if (start != QLatin1String("0") && b.StartTimeline)
        b.StartTimeline(start);
    const QString stop = viewerMouseIni().readString(name, QStringLiteral("StopTimeline") + mus, QStringLiteral("0"));
    if (stop != QLatin1String("0") && b.StopTimeline)
        b.StopTimeline(stop);
    // Ending the program leaves at once, so an object with this key neither starts its video nor
    // scores its point on the same crossing.
    if (viewerMouseIni().readBool(name, QStringLiteral("Afslut") + mus, false)) {
        if (TMainform *w = viewerMouseMainform())
            w->QuitViewer(false, false);
        return;
    }
    ViewerDragHost::startEventVideo(name, QStringLiteral("StartVideo") + mus);
    ViewerDragHost::score(name + (entering ? QStringLiteral("_MI") : QStringLiteral("_MU")));
}

/// Text fields, buttons and shapes refuse a press while recording before the hold-mouse gate.
bool takesRecorderStepFirst(Kind kind)
{
    // pressTaken asks the recorder for these three kinds, and takeCountedPress asks for the
    // remaining ones. Both must use this same test: a kind left out of both would be pressed while
    // recording, and a kind in both could show the message twice.
    return kind == Kind::TextField || kind == Kind::Button || kind == Kind::Shape;
}

/// The Viewer's answers to the mouse road of a playing page.
class ViewerMouseHost : public media::PageMouseHost
{
public:
    const core::IniDocument &project() const override { return viewerState().ProjectIni; }
    int currentPage() const override { return viewerState().CurrentPage; }
    media::PendingClick &pendingClick() override
    {
        // The press belongs to the page on screen: its run ends it when the page is left.
        media::PagePlayer *player = ViewerPagePlayer();
        return player ? player->pendingClick() : m_spare;
    }
    platform::Timer &clickTimer(media::ClickTimer which) override
    {
        // The timer's enumerator is used as an index, so this order must match that of
        // media::ClickTimer: value 1 gives "tiDblKlik", for example. A new enumerator needs an
        // entry here. The main window must exist, because the timer found is dereferenced.
        const char *const inOrder[] = {"tiExecuteAFile", "tiDblKlik", "tiAfterExecuteFile", "tiClickDelay"};
        return *MainformTimer(inOrder[int(which)]);
    }
    bool bothScanFramesShown() const override { return viewer::bothScanFramesShown(); }
    void warn() override
    {
        if (WarningBeepOn())
            QApplication::beep();
    }
    void setDragActive(bool active) override { viewerState().MouseDownFlag = active; }
    void setPress(const QPoint &pressPoint, const QPoint &startCentre) override
    {
        // The main window has to exist here, as it keeps the start centre. Together with the press
        // point this is what ViewerDragHost later gives back to the drag.
        viewerState().MouseDownX = pressPoint.x();
        viewerState().MouseDownY = pressPoint.y();
        viewerMouseMainform()->StartCenterPoint = startCentre;
    }
    bool pageSoundFree() const override { return ViewerSoundFlags().PageSoundFree; }
    void showPressCursor() override { SetViewerCursor(QStringLiteral("BigRed")); }
    void nextPage() override { viewerMouseMainform()->frem1Click(); }
    void logClick(QWidget *control) override { writeUserLog(control); }
    void dropDragged(QWidget *control) override
    {
        ViewerDragHost host;
        media::DropDraggedObject(host, control);
    }
    void renderTextLabel(QWidget *picture) override
    {
        if (pageBehaviours().LoadTextLabelBox)
            pageBehaviours().LoadTextLabelBox(picture->objectName(), true);
    }
    // The text as the picture's bubble shows it, not its raw bytes.
    QString pictureText(const QString &name) const override { return SpokenPictureText(name).value_or(QString()); }
    void speak(const QString &text) override { SpeakText(text); }
    bool pageScanning() const override { return viewerScanSwitch().state.pageScanningActive; }
    void switchPressed() override { scanClick1Click(); }

    // The hold delay applies only outside scanning. releaseOn makes the same test before it drops
    // a release that came too early, and the two must agree.
    bool holdGateOn() const override { return scanMode() == core::ScanNone; }
    platform::Timer *holdTimer() override { return MainformTimer("tiHoldMouseDelay"); }
    // A pointer into the shared state and not a copy: the timeout handler of "tiHoldMouseDelay"
    // sets this flag later, and the mouse road must see the change.
    bool *holdDelayPassed() override { return &viewerState().HoldDelayPassed; }
    bool closing() const override { return viewerState().Closing; }
    bool pressTaken(Kind kind, QWidget *control, Qt::MouseButton, const QPoint &) override
    {
        // Done before any refusal, so a press that is then blocked still clears the size cursor.
        // Blocked input is tested before the recorder, which keeps the recorder's message away
        // while input is blocked.
        restoreSizeAllCursor();
        if (IsInputBlocked() || (takesRecorderStepFirst(kind) && viewer::refusedWhileRecording()))
            return false;
        // A hidden field is not given the focus, and one that already has it is left alone, so no
        // needless focus events are sent.
        if (kind == Kind::TextField && control->isVisible() && !control->hasFocus())
            control->setFocus();
        return true;
    }
    bool takeCountedPress(Kind kind, QWidget *) override
    {
        // The kinds not asked in pressTaken are asked here. A refusal returns before the record
        // buttons or the help cursor are touched.
        if (!takesRecorderStepFirst(kind) && viewer::refusedWhileRecording())
            return false;
        if (kind != Kind::Shape)
            hideRecButtons();
        if (kind != Kind::Picture && kind != Kind::TextField)
            restoreHelpCursor();
        return true;
    }
    void selectControl(QWidget *control) override
    {
        ClearViewerSelection();
        viewerSelection().Ctrl = control;
    }
    bool preparePress(Kind kind, QWidget *control, Qt::MouseButton button, const QPoint &at) override
    {
        // Placing an object or loading a text's links may end with the control freed. The guard
        // turns null in that case, so each later step tests it and the press is reported as not
        // prepared.
        QPointer<QWidget> guarded(control);
        if (kind == Kind::Shape || kind == Kind::Button)
            ClickToPlacePress(control);
        if (guarded && kind == Kind::TextField)
            prepareTextFieldPress(control, button, at);
        // While the memory timer runs, a button's press is refused, though its click-to-place step
        // above has already run. The other kinds depend only on the control still being there.
        return guarded && !(kind == Kind::Button && memoryTurning());
    }
    int videoControlStrip(QWidget *control) const override
    {
        // Gives 55 for a media player whose ui mode is anything but "none", and 0 for that mode or
        // for any other widget.
        auto *player = qobject_cast<controls::TWindowsMediaPlayer2 *>(control);
        return player && player->uiMode() != QLatin1String("none") ? 55 : 0;
    }
    void dispatchPress(Kind, int x, int y, Qt::MouseButton button, QWidget *control) override
    {
        // Leads the press back to ObjectMouseDown, which tests again for closing and for a missing
        // main window before media::ObjectPressed gets it. The kind is not needed from there on.
        ObjectMouseDown(x, y, button, control);
    }

    bool pageTakesPress() override
    {
        restoreSizeAllCursor();
        const core::ScanSwitchState &scan = viewerScanSwitch().state;
        // The bare page refuses a press without a project, while page scanning is paused, and
        // during row scanning. The cursor above is restored in each of these cases as well.
        return viewerState().hasProject() && !(scan.pageScanningActive && scan.paused) && scan.phase != core::ScanRows;
    }
    bool refusedWhileRecording() override { return viewer::refusedWhileRecording(); }
    void hideRecordButtons() override { hideRecButtons(); }
    void setPagePress(const QPoint &at) override
    {
        // Only the point is stored: unlike setPress, this leaves the main window's start centre as
        // it was, since no object was pressed.
        viewerState().MouseDownX = at.x();
        viewerState().MouseDownY = at.y();
    }
    // Only changes are written, into the file as it is now: the editor may have saved since.
    void saveProject() override
    {
        // A project without a file path has nowhere to be written, so it is left out instead of
        // reported as a failed write.
        if (!viewerState().ProjectIni.filePath().isEmpty())
            core::ReportWrite(viewerState().ProjectIni.updateFileWithOwnChanges());
    }
    void pagePressed(Qt::MouseButton, const QPoint &) override
    {
        SetViewerCursor(QStringLiteral("Default"));
        ClearViewerSelection();
    }

private:
    /// The press of a window no page player plays in: it arms nothing any page runs.
    media::PendingClick m_spare;

    // Without the hook no memory turn is taken to be running, and buttons accept their press.
    static bool memoryTurning() { return viewerMouseHooks().MemoryTimerRunning && viewerMouseHooks().MemoryTimerRunning(); }
    /// A text field's links are loaded, the link under the mouse taken, and a left press puts
    /// the caret under the mouse.
    static void prepareTextFieldPress(QWidget *control, Qt::MouseButton button, const QPoint &at)
    {
        auto *field = qobject_cast<controls::TRichEditWithLinks *>(control);
        if (!field)
            return;
        // The links must be loaded before the next line looks for one under the mouse.
        LoadViewerTextLinks(field, false);
        TakeLinkUnderMouse(viewerSelection(), field->objectName());
        // The press point is relative to the field, but QTextEdit's cursorForPosition expects
        // viewport coordinates. Without the mapping the caret would be off by the field's frame
        // and margins.
        if (button == Qt::LeftButton)
            field->setTextCursor(field->cursorForPosition(field->viewport()->mapFrom(field, at)));
    }
};

/// The mouse road's host of the Viewer's page player; none before the main window is made.
media::PageMouseHost *playerMouse()
{
    // The host belongs to the player, so the pointer should be fetched for each event and not be
    // kept. Callers treat null as nothing to do.
    media::PagePlayer *player = ViewerPagePlayer();
    return player ? &player->host().mouse() : nullptr;
}

/// The mouse pointer to the centre of an active object, when the project asks for it.
void centreMouse(QWidget *control)
{
    core::SettingsStore &settings = core::SettingsIni();
    // Three conditions must hold: the project asks for it, the object has some action, and "LBV"
    // is not set. A true "LBV" holds the pointer still for one crossing only: the key is deleted
    // below, so the next active object entered is centred again.
    if (viewerMouseIni().readBool(QStringLiteral("Project"), QStringLiteral("CMouse"), false)
        && ObjectHasAction(control->objectName(), QStringLiteral("All")) && !settings.readBool(kQtb, QStringLiteral("LBV"), false)) {
        // The place is stored in the settings right after the move, as the coordinates
        // MovePointerToCentre returned.
        const QPoint at = controls::MovePointerToCentre(control);
        settings.writeInteger(kQtb, QStringLiteral("MousePosX"), at.x());
        settings.writeInteger(kQtb, QStringLiteral("MousePosY"), at.y());
    }
    // Only a key that is there is deleted: every crossing would write the settings file.
    if (settings.valueExists(kQtb, QStringLiteral("LBV")))
        settings.deleteKey(kQtb, QStringLiteral("LBV"));
}

// ---- The handlers' common roads ----

void pressOn(Kind kind, QWidget *sender, Qt::MouseButton button, const QPoint &pos)
{
    // A press on a button's animation panel counts for the button.
    if (media::PageMouseHost *host = playerMouse())
        media::PressPageObject(*host, kind, kind == Kind::Button ? buttonOf(sender) : sender, button, pos);
}

// Meant for Flash and Video alone: any other kind would be tested as a media player. An empty
// selection gives false, because a cast of null is null.
bool selectionIs(Kind kind)
{
    QWidget *selected = viewerSelection().Ctrl;
    if (kind == Kind::Flash)
        return qobject_cast<controls::TFlashPlayerControl2 *>(selected);
    return qobject_cast<controls::TWindowsMediaPlayer2 *>(selected);
}

// The common road of a release. The order matters: early and refused releases are sorted out
// first, then come the kind's extra step, the object's own release actions, and last the record
// buttons and the redrawing of a picture's text.
void releaseOn(Kind kind, QWidget *sender, Qt::MouseButton button, const QPoint &pos)
{
    if (IsInputBlocked() || !sender)
        return;
    // The hold timer still runs, so the button was let go too soon. With an interval of 800 ms, a
    // release after 300 ms stops the timer and ends here, and no click actions follow. Stopping it
    // also keeps HoldDelayPassed from being set afterwards.
    if (scanMode() == core::ScanNone && MainformTimerRunning("tiHoldMouseDelay")) {
        MainformTimer("tiHoldMouseDelay")->stop();
        return;
    }
    // The hooks and the release actions can change the page and free the control. The guard is
    // tested after these steps, so that nothing goes on with a control that no longer exists.
    QPointer<QWidget> control = kind == Kind::Button ? buttonOf(sender) : sender;
    // Silent, as the message about the recorder is part of the press.
    if ((kind == Kind::Shape || kind == Kind::Video) && recorderRecording())
        return;
    if (kind == Kind::Button && viewerMouseHooks().SendTextToReceiver)
        viewerMouseHooks().SendTextToReceiver(control);
    // The word is picked before the release actions, while the text field still stands on the
    // page. The guard is tested again right after.
    if (kind == Kind::TextField && control)
        TextFieldWordPick(control, pos);
    if (!control)
        return;
    if (kind == Kind::Flash || kind == Kind::Video) {
        // A Flash or video release counts only while a control of that kind is selected. If the
        // selection has gone elsewhere since the press, the release ends here without touching the
        // record buttons.
        if (!selectionIs(kind))
            return;
        ObjectMouseUp(pos.x(), pos.y(), button, control);
        // Moves the keyboard focus away from the player just clicked, if the page has this
        // control.
        if (QWidget *focus = FindViewerControl(QStringLiteral("btnSetFocus")))
            focus->setFocus();
    } else {
        ObjectMouseUp(pos.x(), pos.y(), button, control);
    }
    // The release may have led to another page. The record buttons and the text below belong to
    // the old control, so they are skipped.
    if (!control)
        return;
    const QString name = control->objectName();
    // Buttons have a key of their own, pictures and GIFs share another. For text fields, shapes,
    // videos and Flash the answer is false, so a release on one of them hides the record buttons.
    const bool recButtons = kind == Kind::Button ? viewerMouseIni().readBool(name, QStringLiteral("showRecButtons"), false)
        : (kind == Kind::Picture || kind == Kind::Gif) ? viewerMouseIni().readBool(name, QStringLiteral("showRecButtonsImg"), false)
                                                        : false;
    if (recButtons && viewerMouseHooks().ShowRecButtons)
        viewerMouseHooks().ShowRecButtons(control);
    else
        hideRecButtons();
    // A dragged speech bubble is drawn again where it now stands, copying the page anew.
    if (kind == Kind::Picture && viewerMouseIni().readBool(name, QStringLiteral("Dragable"), true) && pageBehaviours().LoadTextLabelBox
        && QFile::exists(viewerState().dataFolder() + QStringLiteral("tekster/") + name + QStringLiteral(".txt")))
        pageBehaviours().LoadTextLabelBox(name, false);
}

// The common road of an enter. It selects the control without a press, so whatever reads
// viewerSelection() afterwards works on the object under the mouse.
void enterOn(Kind kind, QWidget *control)
{
    const ViewerState &state = viewerState();
    if (state.Closing || IsInputBlocked() || !control)
        return;
    // Only pictures are held back while the page changes. leaveOn has the same test, so a
    // picture's enter and leave are ignored alike.
    if (kind == Kind::Picture && MainformTimerRunning("tiChangingPage"))
        return;
    // Set before the record buttons are looked at: the hover follows the mouse even when the
    // selection below has to stay where it is.
    viewerState().HoverControl = control;
    ViewerSelection &selection = viewerSelection();
    // While the record buttons are shown, they belong to the selected control. Passing over
    // another object on the way to them must not take the selection away.
    if (recButtonsVisible() && selection.Ctrl && selection.Ctrl != control)
        return;
    selection.Ctrl = control;
    selection.sTag.clear();
    ShowViewerHighlight(control, false);
    if (kind == Kind::Picture || kind == Kind::Button) {
        const QString name = control->objectName();
        // A button also counts as active through its MemValue alone: with 3 stored there and no
        // action, it still gets the cursor of an active object. A missing value reads as 0.
        const bool active = ObjectHasAction(name, QStringLiteral("All"))
            || (kind == Kind::Button && viewerMouseIni().readInteger(name, QStringLiteral("MemValue"), 0) != 0);
        ApplyViewerObjectCursor(control, active);
    }
    if (kind == Kind::TextField)
        Rich1MouseEnter(control);
    // As the mouse-out events: from the event loop, once Qt has dispatched the enter.
    QPointer<QWidget> entered = control;
    // The control is the call's context, so Qt drops the call if the control is freed first.
    // Closing is tested again because the Viewer may have begun to close since the event was
    // queued.
    QMetaObject::invokeMethod(control, [entered] {
        if (entered && !viewerState().Closing)
            ObjectMouseEnterActions(entered);
    }, Qt::QueuedConnection);
}

// The common road of a leave. A caller passes false for testBlock to let the leave run even while
// input is blocked, as VideoMouseLeave does.
void leaveOn(Kind kind, QWidget *control, bool testBlock = true)
{
    if (viewerState().Closing || (testBlock && IsInputBlocked()) || !control)
        return;
    if (kind == Kind::Picture && MainformTimerRunning("tiChangingPage"))
        return;
    // Cleared before the selection is looked at, so the hover is gone even when there are no
    // mouse-out events to run.
    viewerState().HoverControl = nullptr;
    ShowViewerHighlight(control, true);
    // With nothing selected there is no object whose mouse-out events could run.
    if (!viewerSelection().Ctrl)
        return;
    // The mouse-out events run from the event loop once Qt has finished dispatching the leave:
    // a page change or a second press run inside that dispatch would free widgets Qt still
    // holds. A control freed meanwhile takes its queued events with it.
    QPointer<QWidget> left = control;
    QMetaObject::invokeMethod(control, [left] {
        // These conditions are asked when the call runs, not when it was queued. If the record
        // buttons were shown for this control in the meantime, it is still in use and its
        // mouse-out events stay away.
        if (!left || viewerState().Closing || (recButtonsVisible() && viewerSelection().Ctrl == left))
            return;
        ObjectMouseLeaveActions(left);
    }, Qt::QueuedConnection);
}

// The drag comes first. Tracking a link under the mouse follows for text fields only, since other
// kinds fail the cast.
void moveOn(QWidget *control, const QPoint &pos)
{
    if (viewerState().Closing || IsInputBlocked() || !control)
        return;
    ViewerDragHost host;
    media::DragObjectInTestMode(host, control, pos.x(), pos.y());
    if (auto *field = qobject_cast<controls::TRichEditWithLinks *>(control))
        TrackLinkUnderMouse(field, pos);
}

/// The handlers of one object kind, as the table of kinds names them.
struct KindHandlers
{
    // Plain function pointers without any state, so the whole set can be copied into each signal's
    // lambda and needs no owner.
    void (*down)(QWidget *, Qt::MouseButton, const QPoint &);
    void (*up)(QWidget *, Qt::MouseButton, const QPoint &);
    void (*enter)(QWidget *);
    void (*leave)(QWidget *);
    void (*move)(QWidget *, const QPoint &);
};

// Signals is the class whose signals are connected and may be a base of the real control, as with
// a GIF connected through TImage2. The sender is both the widget handed to the handlers and the
// context of the connections, which therefore end when it is destroyed. Keyboard modifiers are
// dropped on the way.
template <typename Signals>
void connectKind(Signals *control, QWidget *sender, const KindHandlers &h)
{
    QObject::connect(control, &Signals::mouseDown, sender,
                     [sender, h](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &p) { h.down(sender, b, p); });
    QObject::connect(control, &Signals::mouseUp, sender,
                     [sender, h](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &p) { h.up(sender, b, p); });
    QObject::connect(control, &Signals::mouseMove, sender,
                     [sender, h](Qt::KeyboardModifiers, const QPoint &p) { h.move(sender, p); });
    QObject::connect(control, &Signals::mouseEnter, sender, [sender, h] { h.enter(sender); });
    QObject::connect(control, &Signals::mouseLeave, sender, [sender, h] { h.leave(sender); });
}

void connectTimers(TMainform &form)
{
    platform::Timer *hold = form.timer(QStringLiteral("tiHoldMouseDelay"));
    // Stopping at the first timeout makes the timer run once per start. From then on releaseOn
    // finds it idle and lets the release through, and the flag tells the mouse road that the
    // button was held long enough.
    QObject::connect(hold, &platform::Timer::timeout, &form, [hold] {
        viewerState().HoldDelayPassed = true;
        hold->stop();
    });
    // These three do nothing at their timeout but stop. They serve as marks in time: as long as
    // one is active, its period has not yet passed.
    for (const char *name : {"tiClickDelay", "tiDblKlik", "tiAfterExecuteFile"}) {
        platform::Timer *t = form.timer(QLatin1String(name));
        QObject::connect(t, &platform::Timer::timeout, &form, [t] { t->stop(); });
    }
    InstallViewerClickExecution(form);
}

// Made anew for each switch press. Several entries hold the form by reference, so the host must
// not be kept longer than the main window.
core::ScanSwitchHost scanHost(TMainform &form)
{
    core::ScanSwitchHost host;
    // A switch press is ignored while this timer runs.
    host.pressIgnored = [] { return MainformTimerRunning("tiExecuteAFile"); };
    host.setHoldInterval = [&form](int ms) { form.timer(QStringLiteral("tiHoldMouseDelay"))->setInterval(ms); };
    host.storedHoldInterval = [] { return viewerMouseIni().readInteger(QStringLiteral("Projekt"), QStringLiteral("HoldMouseDelay"), 1); };
    // Read at the call and not when the host is made, so it follows a page change. A page without
    // the key has 1 as its last row.
    host.lastRow = [] { return viewerMouseIni().readInteger(PageSection(viewerState().CurrentPage), QStringLiteral("ScRows"), 1); };
    // The warning is shown in the Danish interface only. In other languages an empty row passes
    // without a message.
    host.emptyRowWarning = [] {
        if (UILanguage() == Language::Danish)
            ShowViewerMessage(core::OldRowScanningMessage(QStringLiteral("MQuorelle")));
    };
    host.pauseTextOnRowResume = false;
    // An empty name stands for no framed control.
    host.scannedName = [] {
        QWidget *scanned = viewerScanSwitch().scannedControl;
        return scanned ? scanned->objectName() : QString();
    };
    host.selectScanned = [] {
        viewerSelection().Ctrl = viewerScanSwitch().scannedControl;
        viewerSelection().sTag.clear();
    };
    host.startAgain = [&form] { form.btnForfraClick(); };
    host.stop = [] { btnStop2Click(); };
    host.pageBack = [&form] { form.tilbage1Click(); };
    host.pageForward = [&form] { form.frem1Click(); };
    host.clickScanned = [] { return controls::ClickPageObject(viewerScanSwitch().scannedControl); };
    host.startClick = [] { StartViewerClickExecution(viewerScanSwitch().scannedControl); };
    // The scan step, timers, frame, row order, pause text and debounce are the page scanner's.
    if (viewerMouseHooks().FillScanSwitchHost)
        viewerMouseHooks().FillScanSwitchHost(host);
    return host;
}

} // namespace

// The caller owns the host. Each host has its own spare pending click, used when no page player
// exists.
std::unique_ptr<media::PageMouseHost> MakeViewerPageMouse()
{
    return std::make_unique<ViewerMouseHost>();
}

// One set of hooks for the whole program, made on first use and filled in from outside. The code
// here tests each entry before calling it, so a hook may stay empty.
ViewerMouseHooks &viewerMouseHooks()
{
    static ViewerMouseHooks hooks;
    return hooks;
}

// The single scanning state, shared by the switch handler, the hold gate and the mouse-in and
// mouse-out events.
ViewerScanSwitch &viewerScanSwitch()
{
    static ViewerScanSwitch scan;
    return scan;
}

// Null when there is no main window, so a caller that uses the result directly must know that the
// window exists. MainformTimerRunning takes the null into account.
platform::Timer *MainformTimer(const char *name)
{
    TMainform *w = viewerWindows().Mainform;
    return w ? w->timer(QLatin1String(name)) : nullptr;
}

bool MainformTimerRunning(const char *name)
{
    const platform::Timer *t = MainformTimer(name);
    return t && t->isActive();
}

// The hook replaces the real wait when it is set. The time must not be negative: the cast to an
// unsigned number would turn -1 into 4294967295 ms.
void MouseRoadWait(int ms)
{
    if (viewerMouseHooks().wait)
        viewerMouseHooks().wait(ms);
    else
        platform::WaitWithMessages(quint32(ms));
}

bool WarningBeepOn()
{
    return beepOn();
}

void setWarningBeepOn(bool on)
{
    beepOn() = on;
}

// To be called once for a main window: Qt would connect a second time without complaint, and each
// press on the page would then be handled twice.
void InstallViewerMouse(TMainform &form)
{
    connectTimers(form);
    if (QAction *select = form.menuAction(QStringLiteral("scanClick1")))
        QObject::connect(select, &QAction::triggered, &form, [] { scanClick1Click(); });
    // The page surface is only connected when it is a TManyShape. Its handlers get no sender, as
    // there is one page.
    if (auto *page = qobject_cast<controls::TManyShape *>(form.Siden())) {
        QObject::connect(page, &controls::TManyShape::mouseDown, &form,
                         [](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &p) { SidenMouseDown(b, p); });
        QObject::connect(page, &controls::TManyShape::mouseMove, &form,
                         [](Qt::KeyboardModifiers, const QPoint &p) { SidenMouseMove(p); });
    }
    // Event videos of links and timelines start as the mouse road's own do; a pop-up's
    // content reacts like the page's objects of its kind.
    pageBehaviours().StartVideoFromTimeline = [](const QString &section, const QString &key) {
        ViewerDragHost::startEventVideo(section, key);
    };
    pageBehaviours().AttachPopUpHandlers = [](media::TfmPopUp *popUp) {
        // Parts a pop-up doesn't have are null and are passed over. The casts give the three
        // different classes one common type for the list.
        for (QWidget *content : {static_cast<QWidget *>(popUp->RichEditWithLinks1), static_cast<QWidget *>(popUp->Image21),
                                 static_cast<QWidget *>(popUp->Gif1)})
            if (content)
                AttachViewerMouseHandlers(content);
        // A double click on the text sends its word as the page's text field does.
        if (controls::TRichEditWithLinks *field = popUp->RichEditWithLinks1)
            QObject::connect(field, &controls::TRichEditWithLinks::dblClick, field, [field] { Memo3DblClick(field); });
    };
    // Objects without an action get no highlight.
    setObjectActionTest([](const QString &name) { return ObjectHasAction(name, QStringLiteral("All")); });
}

// Chooses the handlers by the control's class, and a control of another class is left unconnected.
// Call it once for a control, since repeated connections would run the handlers again for each
// event.
void AttachViewerMouseHandlers(QWidget *control)
{
    if (auto *gif = qobject_cast<controls::TGif *>(control)) {
        // Tested before TImage2 because a TGif is one too: in the other order GIFs would be caught
        // by the picture branch and be treated as Kind::Picture.
        connectKind<controls::TImage2>(gif, gif, {GIFImage1MouseDown, GIFImage1MouseUp, GifImage1MouseEnter,
                                                  GifImage1MouseLeave, GifImage1MouseMove});
    } else if (auto *image = qobject_cast<controls::TImage2 *>(control)) {
        connectKind(image, image, {Image1MouseDown, Image1MouseUp, Image1MouseEnter, Image1MouseLeave, Image1MouseMove});
    } else if (auto *field = qobject_cast<controls::TRichEditWithLinks *>(control)) {
        connectKind(field, field, {MemoMouseDown, MemoMouseUp, Memo1MouseEnter, Memo1MouseLeave, MemoMouseMove});
    } else if (auto *shape = qobject_cast<controls::TManyShape *>(control)) {
        connectKind(shape, shape, {Shape1MouseDown, Shape1MouseUp, Shape1MouseEnter, Shape1MouseLeave, shape1MouseMove});
    } else if (auto *button = qobject_cast<controls::TZelbutton *>(control)) {
        connectKind(button, button, {Button1MouseDown, Button1MouseUp, Button1MouseEnter, Button1MouseLeave, Button1MouseMove});
    } else if (auto *flash = qobject_cast<controls::TFlashPlayerControl2 *>(control)) {
        // The mouse signals are reached through the base class TsfOleControl, while the flash
        // control itself stays the sender.
        connectKind<controls::TsfOleControl>(flash, flash,
                                             {MyFlashPlayerControlMouseDown, MyFlashPlayerControlMouseUp,
                                              MyFlashPlayerControlMouseEnter, MyFlashPlayerControlMouseLeave,
                                              MyFlashPlayerControlMouseMove});
        QObject::connect(flash, &controls::TsfFlashPlayer::flashCall, flash, &FlashPlayerControl1FlashCall);
    } else if (auto *video = qobject_cast<controls::TWindowsMediaPlayer2 *>(control)) {
        connectKind(video, video, {MyWMPVideoplayerControlMouseDown, MyWMPVideoplayerControlMouseUp,
                                   MyWMPVideoplayerControlMouseEnter, MyWMPVideoplayerControlMouseLeave,
                                   MyWMPVideoplayerControlMouseMove});
    }
}

// ---- The handlers ----

void Image1MouseDown(QWidget *s, Qt::MouseButton b, const QPoint &p) { pressOn(Kind::Picture, s, b, p); }
void Image1MouseUp(QWidget *s, Qt::MouseButton b, const QPoint &p) { releaseOn(Kind::Picture, s, b, p); }
void Image1MouseEnter(QWidget *s) { enterOn(Kind::Picture, s); }
void Image1MouseLeave(QWidget *s) { leaveOn(Kind::Picture, s); }
void Image1MouseMove(QWidget *s, const QPoint &p) { moveOn(s, p); }
void MemoMouseDown(QWidget *s, Qt::MouseButton b, const QPoint &p) { pressOn(Kind::TextField, s, b, p); }
void MemoMouseUp(QWidget *s, Qt::MouseButton b, const QPoint &p) { releaseOn(Kind::TextField, s, b, p); }
void Memo1MouseEnter(QWidget *s) { enterOn(Kind::TextField, s); }
void Memo1MouseLeave(QWidget *s) { leaveOn(Kind::TextField, s); }
void MemoMouseMove(QWidget *s, const QPoint &p) { moveOn(s, p); }
void Shape1MouseDown(QWidget *s, Qt::MouseButton b, const QPoint &p) { pressOn(Kind::Shape, s, b, p); }
void Shape1MouseUp(QWidget *s, Qt::MouseButton b, const QPoint &p) { releaseOn(Kind::Shape, s, b, p); }
void Shape1MouseEnter(QWidget *s) { enterOn(Kind::Shape, s); }
void Shape1MouseLeave(QWidget *s) { leaveOn(Kind::Shape, s); }
void shape1MouseMove(QWidget *s, const QPoint &p) { moveOn(s, p); }
void GIFImage1MouseDown(QWidget *s, Qt::MouseButton b, const QPoint &p) { pressOn(Kind::Gif, s, b, p); }
void GIFImage1MouseUp(QWidget *s, Qt::MouseButton b, const QPoint &p) { releaseOn(Kind::Gif, s, b, p); }
void GifImage1MouseEnter(QWidget *s) { enterOn(Kind::Gif, s); }
void GifImage1MouseLeave(QWidget *s) { leaveOn(Kind::Gif, s); }
void GifImage1MouseMove(QWidget *s, const QPoint &p) { moveOn(s, p); }
void Button1MouseDown(QWidget *s, Qt::MouseButton b, const QPoint &p) { pressOn(Kind::Button, s, b, p); }
void Button1MouseUp(QWidget *s, Qt::MouseButton b, const QPoint &p) { releaseOn(Kind::Button, s, b, p); }
// The button is looked up here, as enterOn and leaveOn take the control as it is. Without it the
// animation panel itself would become the hovered and selected object. pressOn and releaseOn do
// this step on their own.
void Button1MouseEnter(QWidget *s) { enterOn(Kind::Button, buttonOf(s)); }
void Button1MouseLeave(QWidget *s) { leaveOn(Kind::Button, buttonOf(s)); }
void Button1MouseMove(QWidget *s, const QPoint &p) { moveOn(buttonOf(s), p); }
void MyFlashPlayerControlMouseDown(QWidget *s, Qt::MouseButton b, const QPoint &p) { pressOn(Kind::Flash, s, b, p); }
void MyFlashPlayerControlMouseUp(QWidget *s, Qt::MouseButton b, const QPoint &p) { releaseOn(Kind::Flash, s, b, p); }
void MyFlashPlayerControlMouseEnter(QWidget *s) { enterOn(Kind::Flash, s); }
void MyFlashPlayerControlMouseLeave(QWidget *s) { leaveOn(Kind::Flash, s); }
void MyFlashPlayerControlMouseMove(QWidget *s, const QPoint &p) { moveOn(s, p); }
void MyWMPVideoplayerControlMouseDown(QWidget *s, Qt::MouseButton b, const QPoint &p) { pressOn(Kind::Video, s, b, p); }
void MyWMPVideoplayerControlMouseUp(QWidget *s, Qt::MouseButton b, const QPoint &p) { releaseOn(Kind::Video, s, b, p); }
void MyWMPVideoplayerControlMouseEnter(QWidget *s) { VideoMouseEnter(s); }
// The test for blocked input stands here because VideoMouseLeave leaves it out. A direct call of
// VideoMouseLeave thus still ends the hover while input is blocked.
void MyWMPVideoplayerControlMouseLeave(QWidget *s)
{
    if (!IsInputBlocked())
        VideoMouseLeave(s);
}
void MyWMPVideoplayerControlMouseMove(QWidget *s, const QPoint &p) { moveOn(s, p); }
void VideoMouseEnter(QWidget *s) { enterOn(Kind::Video, s); }
void VideoMouseLeave(QWidget *s) { leaveOn(Kind::Video, s, false); }

// Without a page player the press has nobody to go to and is dropped.
void SidenMouseDown(Qt::MouseButton button, const QPoint &pos)
{
    if (media::PageMouseHost *host = playerMouse())
        media::PagePressed(*host, button, pos);
}

void PageSurfaceClicked()
{
    if (media::PageMouseHost *host = playerMouse())
        media::PageClicked(*host);
}

// Brings the arrow back when the mouse moves over the bare page, but leaves the help cursor alone.
void SidenMouseMove(const QPoint &)
{
    TMainform *w = viewerMouseMainform();
    if (w && w->cursor().shape() != Qt::WhatsThisCursor)
        w->setCursor(Qt::ArrowCursor);
}

void FlashPlayerControl1FlashCall(const QString &) {}

// Turns the warning beep on again, whatever had switched it off.
void epStandardMouseLeave()
{
    setWarningBeepOn(true);
}

// Tests for closing and for the main window on its own, since it can also be reached through
// dispatchPress and not only straight from a signal.
void ObjectMouseDown(int x, int y, Qt::MouseButton button, QWidget *control)
{
    if (viewerState().Closing || !viewerMouseMainform())
        return;
    if (media::PageMouseHost *host = playerMouse())
        media::ObjectPressed(*host, x, y, button, control);
}

// The point and the button play no part in a release: only the control is passed on.
void ObjectMouseUp(int, int, Qt::MouseButton, QWidget *control)
{
    if (viewerState().Closing || !viewerMouseMainform())
        return;
    if (media::PageMouseHost *host = playerMouse())
        media::ObjectReleased(*host, control);
}

// The argument is not used: the events belong to the control selected when this runs, which may no
// longer be the one whose enter was queued.
void ObjectMouseEnterActions(QWidget *)
{
    TMainform *w = viewerMouseMainform();
    if (viewerState().Closing || !w || rowScanHolds() || bothScanFramesShown())
        return;
    QWidget *selected = viewerSelection().Ctrl;
    if (!isPageObject(selected))
        return;
    // The pointer is moved first, while the control certainly still exists: the events after it
    // may change the page.
    centreMouse(selected);
    runCrossingEvents(selected->objectName(), true);
}

// Works on the selection as it is now and not on the control handed in. A tag comes before the
// control's name, and a selected control that is no page object gives an empty name, for which
// runCrossingEvents leaves out the show and hide lists.
void ObjectMouseLeaveActions(QWidget *)
{
    if (viewerState().Closing)
        return;
    const ViewerSelection &selection = viewerSelection();
    QString name = selection.sTag;
    if (name.isEmpty())
        name = isPageObject(selection.Ctrl) ? selection.Ctrl->objectName() : QString();
    if (rowScanHolds() || bothScanFramesShown())
        return;
    runCrossingEvents(name, false);
}

// Reached from the menu action and from the mouse road's switchPressed, so both ways of pressing
// the switch share one scanning state.
void scanClick1Click()
{
    TMainform *w = viewerMouseMainform();
    if (!w)
        return;
    core::ScanSwitchPress(viewerScanSwitch().state, scanHost(*w));
}

} // namespace quorelle::viewer
