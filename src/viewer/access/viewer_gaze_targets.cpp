/*
 * Works out which controls of the main window, the media windows and the modal dialogs a look can
 * press, and registers them along one of two paths. With `MpaciReady` set, they go as a list to
 * the gaze-control library; otherwise they become regions of the gaze engine, and a filter on the
 * window keeps the targets for the messages posted back. The path is chosen at each registration,
 * and a new registration replaces the one before. Both paths fill shared lists in `viewerGaze()`,
 * which are emptied first. InstallViewerGazeTargets has to run before the rest, as it connects
 * this code to the media windows, the page and the application's events.
 */
#include "viewer/access/viewer_gaze_targets.h"

#include "controls/page/gaze_press.h"
#include "core/access/gaze/gaze_region_rect.h"
#include "core/project/settings_store.h"
#include "core/templates/crossword_layout.h"
#include "media/play/memory_popup.h"
#include "media/video/video_window.h"
#include "media/video/youtube_form.h"
#include "media/video/youtube_simple_form.h"
#include "media/windows/folder_viewer.h"
#include "media/windows/image_display.h"
#include "media/windows/jukebox.h"
#include "media/windows/thumb_viewer.h"
#include "platform/gaze_control_library.h"
#include "platform/timer.h"
#include "viewer/access/viewer_gaze.h"
#include "viewer/access/viewer_gaze_feedback.h"
#include "viewer/access/viewer_users.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_commands.h"
#include "viewer/objects/page_files.h"
#include "viewer/objects/viewer_objects.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QScreen>

#include <exception>

namespace quorelle::viewer {

namespace {

const QString kGazeWaitTimer = QStringLiteral("tiTobii20Wait");
// A window's filter is found again by this name, so a window gets one filter however often it
// registers.
const QString kGazeTargetsFilterName = QStringLiteral("gazeTargetsFilter");

// Null without a main window; GazeActivation then lets presses through with no pause between them.
platform::Timer *gazeWaitTimer()
{
    TMainform *main = viewerWindows().Mainform;
    return main ? main->timer(kGazeWaitTimer) : nullptr;
}

/// A window's side of the engine path: the targets of its last registration, how to
/// register it again (a move changes every rectangle), and its activations and moves.
class GazeTargetsFilter : public QObject
{
public:
    // The window is both the parent and the watched object, so Qt deletes the filter together with
    // it.
    explicit GazeTargetsFilter(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(kGazeTargetsFilterName);
        window->installEventFilter(this);
    }

    // Replaced by each engine registration. On the main window they serve the outline, while
    // presses there go by id.
    media::GazeTargets targets;
    // Empty until the first engine registration; a move does nothing until then.
    std::function<void()> registerAgain;

    // The main window looks its control up by id at the moment of the press; other windows run the
    // function stored with the target.
    void press(qint32 id)
    {
        if (m_window && m_window == viewerWindows().Mainform) {
            pressOnMainWindow(id);
            return;
        }
        // The first listed control of that id wins; one gone since the listing presses nothing.
        for (const media::GazeTarget &target : targets) {
            if (target.id != id)
                continue;
            if (target.control && target.press)
                target.press();
            return;
        }
    }

    /// The outline moved to the target looked at; none when the look is off all targets or
    /// gaze control is off for the project.
    void showFocus(qint32 id)
    {
        // Kept even when nothing can be outlined, so that targetsChanged can look for the same id
        // in a later list.
        m_focusId = id;
        QWidget *control = nullptr;
        if (id >= 0 && !GazeControlDisabled()) {
            for (const media::GazeTarget &target : targets) {
                if (target.id == id && target.control) {
                    control = target.control;
                    break;
                }
            }
        }
        // `of` makes the feedback widget on first use and `existing` does not, so a window without
        // a target looked at gets no extra child.
        if (control)
            GazeDwellFeedback::of(m_window)->showOn(control);
        else if (GazeDwellFeedback *feedback = GazeDwellFeedback::existing(m_window))
            feedback->showOn(nullptr);
    }

    /// A new list: the outline follows the target of the same id, or goes.
    void targetsChanged()
    {
        if (GazeDwellFeedback::existing(m_window))
            showFocus(m_focusId);
    }

protected:
    // The three messages handled here return true and stop; the status message and all other
    // events return false and go on to the window.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        if (event->type() == GazeMessage::eventType()) {
            const auto *message = static_cast<GazeMessage *>(event);
            switch (message->message()) {
            case kGazeActivationMessage:
                GazeActivation(m_window, message->wParam());
                return true;
            case kGazeFocusMessage:
                showFocus(message->wParam());
                return true;
            case kGazeDwellMessage:
                // The value is in thousandths, so 250 draws a quarter of the ring. -1 takes the
                // ring away, also when gaze control is switched off during a dwell.
                if (GazeDwellFeedback *feedback = GazeDwellFeedback::existing(m_window))
                    feedback->setProgress(GazeControlDisabled() ? -1 : message->wParam());
                return true;
            default:
                return false;
            }
        }
        // While the library is in charge the engine must not be bound again by a move. A hidden
        // window is left alone too; its next registration reads the new position.
        if (event->type() == QEvent::Move && registerAgain && m_window->isVisible() && viewerGaze().EyeXHost
            && !GazeControlDisabled() && !viewerState().MpaciReady) {
            registerAgain();
        }
        return false;
    }

private:
    qint32 m_focusId = -1;

    // Ids 1 to 5 are the fixed controls, and other ids apart from 0 are taken as tags of page
    // objects. The object is looked up at the press, so a tag that no longer has one presses
    // nothing.
    static void pressOnMainWindow(qint32 id)
    {
        TMainform *main = viewerWindows().Mainform;
        if (!main)
            return;
        switch (id) {
        // MainformGazeTargets gives 0 to controls without an id of their own (speech points, the
        // reading panel's buttons), so it cannot name one control.
        case 0:
            return;
        case 1:
            // A look has no down and up of its own, so both halves of the click are run one after
            // the other.
            TilbageMouseDown();
            TilbageMouseUp();
            return;
        case 2:
            FremMouseDown();
            FremMouseUp();
            return;
        case 3:
        case 4:
        case 5: {
            // The order follows the ids: id 4 gives names[1], btnForfra. Names and case labels
            // have to change together.
            const char *names[] = {"btnBack", "btnForfra", "btnStop2"};
            if (auto *button = main->pnlSlut()->findChild<QPushButton *>(QLatin1String(names[id - 3])))
                button->click();
            return;
        }
        default:
            break;
        }
        TMyObject *node = FindViewerObjectByTag(id);
        if (!node || !node->AObject)
            return;
        // The press runs inside an event filter, and an exception must not travel out through Qt's
        // event loop.
        try {
            controls::PressControlByClass(node->AObject);
        } catch (...) {
            // What the object's handlers raise stays with them.
        }
    }

    QPointer<QWidget> m_window;
};

GazeTargetsFilter *existingGazeTargetsFilter(QWidget *window)
{
    // The class has no Q_OBJECT macro, so it is searched for by name and the cast confirms the
    // type. Direct children are enough, and a dialog owned by the window may carry a filter of the
    // same name.
    return dynamic_cast<GazeTargetsFilter *>(window->findChild<QObject *>(kGazeTargetsFilterName, Qt::FindDirectChildrenOnly));
}

GazeTargetsFilter *gazeTargetsFilterOf(QWidget *window)
{
    GazeTargetsFilter *filter = existingGazeTargetsFilter(window);
    return filter ? filter : new GazeTargetsFilter(window);
}

/// A window's frame and scale as a registration reads them once for all its controls.
struct GazeFrameReading
{
    core::gaze::GazeWindowGeometry window;
    double scale = 1.0;
};

GazeFrameReading readGazeFrame(const QWidget *form)
{
    const QScreen *screen = form->screen();
    // Without a screen the scale falls back to 1.0.
    return {{form->frameGeometry(), form->size()}, screen ? screen->devicePixelRatio() : 1.0};
}

core::gaze::RegionBounds regionOnFrame(const QWidget *control, const QWidget *form, const GazeFrameReading &frame,
                                       const QRect &part = QRect())
{
    // The panels between the control and the window, however deep it lies.
    QList<QPoint> panels;
    // The control's geometry is relative to its direct parent, so the positions of the panels
    // above it are gathered, innermost first. The form's own position is left out because the
    // frame reading holds it. A control directly on the form gives an empty list.
    for (const QWidget *parent = control->parentWidget(); parent && parent != form && !parent->isWindow();
         parent = parent->parentWidget())
        panels << parent->pos();
    // `part` is in the control's own coordinates and is moved into those of its parent: for a
    // control at (10, 20), a part at (5, 5) of 30 by 30 becomes (15, 25) of 30 by 30. An empty
    // part means the whole control.
    const QRect geometry = part.isEmpty() ? control->geometry() : part.translated(control->pos());
    return core::gaze::GazeRegionRect(frame.window, geometry, core::gaze::GazeParentOffset(panels), frame.scale);
}

void addRegionOnFrame(QWidget *control, QWidget *form, qint32 id, const GazeFrameReading &frame,
                      const QRect &part = QRect())
{
    if (!control || !form)
        return;
    const core::gaze::RegionBounds bounds = regionOnFrame(control, form, frame, part);
    // A control without area gets no region, so the region list can be shorter than the list of
    // targets.
    if (!core::gaze::GazeRegionHasArea(bounds))
        return;
    // This changes the viewer's own list only; the engine sees it once SetActivatableRegions
    // copies it.
    viewerGaze().ActivatableRegions.push_back({id, bounds});
}

/// The engine path's registration of `window`: the host bound to it, the regions of its
/// targets given to the engine, and the window ready for its activations and moves.
void registerOnEngine(QWidget *window, const media::GazeTargets &targets, std::function<void()> again)
{
    ViewerGaze &gaze = viewerGaze();
    if (!window || !gaze.EyeXHost)
        return;
    // The window is bound before its regions are handed over, so looks at the new regions are not
    // reported to the window bound earlier.
    gaze.EyeXHost->Init(window, kGazeStatusMessage, kGazeFocusMessage, kGazeActivationMessage);
    gaze.ActivatableRegions.clear();
    const GazeFrameReading frame = readGazeFrame(window);
    for (const media::GazeTarget &target : targets) {
        // A target with a frame of its own is measured against that widget; the others share the
        // one reading of the window's frame.
        if (target.frame)
            AddTobii20Contrl(target.control, target.frame, target.id);
        else
            addRegionOnFrame(target.control, window, target.id, frame, target.part);
    }
    gaze.EyeXHost->SetActivatableRegions(gaze.ActivatableRegions);
    GazeTargetsFilter *filter = gazeTargetsFilterOf(window);
    filter->targets = targets;
    filter->registerAgain = std::move(again);
    // Comes after the new targets are stored, because the outline is looked up in them.
    filter->targetsChanged();
}

/// The library path's registration of a media window: its list sent in the path's order,
/// each control with what a press of it does.
void registerOnLibrary(QWidget *window, const media::GazeTargets &targets)
{
    // Clears the record as well, so the positions in the list count from this window's first
    // control.
    viewer::RemoveAllTobiiControls();
    TTobiiControlRecord &record = viewerGaze().RecOfTobiiControls;
    record.Handle = GazeWindowHandle(window);
    for (const media::GazeTarget &target : targets) {
        // A control may be refused (a text field, for one), so the growth of the list tells
        // whether there is a press to store.
        const size_t before = record.ControlObj.size();
        AddFormControlToTobiiRecord(target.control, record, target.frame ? target.frame.data() : window, target.part);
        if (record.ControlObj.size() > before) {
            // Keeps ControlPress in step with ControlObj: with two controls listed and a third
            // added, the size becomes 3 and the press lands at index 2. Out of step, a look would
            // run another control's press.
            record.ControlPress.resize(record.ControlObj.size());
            record.ControlPress.back() = target.press;
        }
    }
    SendTobiiControls(record);
    platform::MPACI_SetMessageCallback(&MpaciMessageCallback);
}

/// One media window's registration, the path chosen anew.
template <typename Window>
void registerMediaWindow(QWidget *form, void (ViewerEyeTrackerTargets::*engine)(QWidget *))
{
    // A null form, or one of another class, fails the cast and leaves the present registration as
    // it is.
    auto *window = dynamic_cast<Window *>(form);
    if (!window || GazeControlDisabled())
        return;
    if (!viewerState().MpaciReady) {
        (viewerEyeTrackerTargets().*engine)(window);
        return;
    }
    registerOnLibrary(window, window->gazeTargets(media::GazePath::Library));
}

template <typename Window>
void registerMediaWindowOnEngine(QWidget *form, void (ViewerEyeTrackerTargets::*engine)(QWidget *))
{
    QPointer<Window> window = dynamic_cast<Window *>(form);
    if (!window)
        return;
    // After a move the same method runs again and gathers the targets afresh. The guarded pointer
    // makes this a no-op once the window is deleted.
    registerOnEngine(window, window->gazeTargets(media::GazePath::Engine), [window, engine] {
        if (window)
            (viewerEyeTrackerTargets().*engine)(window);
    });
}

// A missing button counts as not shown; otherwise both the panel and the button have to be shown.
bool endPanelButtonShown(TMainform &main, const char *name)
{
    auto *button = main.pnlSlut()->findChild<QPushButton *>(QLatin1String(name));
    return button && media::gazeControlShown(main.pnlSlut()) && media::gazeControlShown(button);
}

/// A page object is pressed by a look when it reacts: an action, a memory card, or a word or
/// place of a click-to-place crossword (its words are not dragged there, so they carry no
/// action of their own, yet a click chooses them).
bool objectIsGazeTarget(const TMyObject &node)
{
    if (!node.AObject || !media::gazeControlShown(node.AObject))
        return false;
    const ViewerState &state = viewerState();
    // A page without the `CWStyle` key reads 0 and so is not click-to-place.
    const bool clickToPlace = state.ProjectIni.readInteger(PageSection(state.CurrentPage), QStringLiteral("CWStyle"), 0) == 1;
    // One of the three reasons is enough. ObjectHasAction stands last, so its search for files is
    // skipped when a setting has already decided.
    return state.ProjectIni.readInteger(node.Navn, QStringLiteral("MemValue"), 0) != 0
        || (clickToPlace && core::IsCrosswordObject(state.ProjectIni, node.Navn))
        || ObjectHasAction(node.Navn, QStringLiteral("All"));
}

/// A window that waits for the learner's answer: a modal dialog of the program (a message,
/// the memory pop-up, the user choice). The media windows are no dialogs; they register their
/// own targets.
bool isAnswerWindow(const QWidget *widget)
{
    // A null widget gives a null dialog and so false. A dialog embedded in another widget is no
    // window and does not count.
    const auto *dialog = qobject_cast<const QDialog *>(widget);
    return dialog && dialog->isWindow() && (dialog->isModal() || dialog->windowModality() != Qt::NonModal);
}

/// Registers the answer windows on top while they are shown, and gives the targets back to
/// the window beneath when one closes, so a look answers or closes a window as a click does.
class AnswerWindowGaze : public QObject
{
public:
    explicit AnswerWindowGaze(QObject *parent) : QObject(parent) { setObjectName(QStringLiteral("answerWindowGaze")); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Installed on the application, the filter sees the events of all GUI objects, so this
        // cheap test stands first.
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
            return false;
        auto *window = qobject_cast<QWidget *>(watched);
        if (!isAnswerWindow(window))
            return false;
        // Taking the window out first keeps it in the list once and puts a dialog shown again on
        // top. The second call drops entries whose dialog has been deleted.
        m_shown.removeAll(window);
        m_shown.removeAll(nullptr);
        if (event->type() == QEvent::Show)
            m_shown.append(window);
        // After the event: the window is laid out and placed by then.
        QMetaObject::invokeMethod(this, [this] { registerTop(); }, Qt::QueuedConnection);
        return false;
    }

private:
    // Works from the list as it stands when the queued call arrives. If dialog A and then B were
    // shown and B closes, A is last again and gets its targets back.
    void registerTop()
    {
        m_shown.removeAll(nullptr);
        while (!m_shown.isEmpty() && !m_shown.last()->isVisible())
            m_shown.removeLast();
        if (m_shown.isEmpty()) {
            if (m_registered)
                viewerEyeTrackerTargets().SetMainformTobiiControls();
            m_registered = nullptr;
            return;
        }
        m_registered = m_shown.last();
        RegisterAnswerWindowGaze(m_registered);
    }

    QList<QPointer<QWidget>> m_shown;
    QPointer<QWidget> m_registered;
};

} // namespace

media::GazeTargets AnswerWindowGazeTargets(QWidget *window)
{
    // These two windows supply their own targets; others are listed by their buttons. Both casts
    // accept a null window, so the null test can follow them.
    if (auto *popUp = qobject_cast<media::TfmMemoryPopUp *>(window))
        return popUp->gazeTargets();
    if (auto *users = qobject_cast<TfmUsers *>(window))
        return users->gazeTargets();
    media::GazeTargets targets;
    if (!window)
        return targets;
    // Ids count from 1 in the order of findChildren and also rise for disabled or hidden buttons:
    // with the second of three hidden, the third still has id 3.
    qint32 id = 1;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        QPointer<QAbstractButton> guarded = button;
        media::addGazeTarget(
            targets, id++, button,
            [guarded] {
                // The dialog may have deleted the button between the listing and the look; the
                // press then does nothing.
                if (guarded)
                    guarded->click();
            },
            button->isEnabled() && media::gazeControlShown(button));
    }
    return targets;
}

void RegisterAnswerWindowGaze(QWidget *window)
{
    if (!window || !window->isVisible() || GazeControlDisabled() || !viewerGaze().EyeXHost)
        return;
    const media::GazeTargets targets = AnswerWindowGazeTargets(window);
    if (viewerState().MpaciReady) {
        registerOnLibrary(window, targets);
        return;
    }
    // If the window is gone by the time of a later call, the null test at the top ends it.
    QPointer<QWidget> guarded = window;
    registerOnEngine(window, targets, [guarded] { RegisterAnswerWindowGaze(guarded); });
}

ViewerEyeTrackerTargets &viewerEyeTrackerTargets()
{
    // The media windows are given this object's address, so it has to last for the whole run.
    static ViewerEyeTrackerTargets targets;
    return targets;
}

bool GazeControlDisabled()
{
    // Without an open project gaze control counts as on. The setting is asked for at each call and
    // not stored here.
    const ViewerState &state = viewerState();
    return !state.ProjectName.isEmpty()
        && core::SettingsIni().readBool(state.ProjectName, QStringLiteral("disableTobii"), false);
}

core::gaze::RegionBounds GazeRegionRect(const QWidget *control, const QWidget *form)
{
    if (!control || !form)
        return {};
    // Uses the same calculation as a registration, so the result matches the region the engine is
    // given.
    return regionOnFrame(control, form, readGazeFrame(form));
}

void AddTobii20Contrl(QWidget *control, QWidget *form, qint32 id)
{
    // The form is tested here because readGazeFrame reads through it at once; addRegionOnFrame
    // turns away a null control.
    if (!form)
        return;
    addRegionOnFrame(control, form, id, readGazeFrame(form));
}

media::GazeTargets MainformGazeTargets(media::GazePath path)
{
    // The lists differ in order and content: the engine's has no speech points or reading panel.
    // On the engine path the id decides what is pressed; the library is not given the ids, and
    // there the place in the list counts.
    media::GazeTargets targets;
    TMainform *main = viewerWindows().Mainform;
    if (!main)
        return targets;
    const auto pressByClass = [](QWidget *control) {
        QPointer<QWidget> guarded = control;
        return [guarded] {
            if (guarded)
                controls::PressControlByClass(guarded);
        };
    };
    const auto endPanel = [&](std::initializer_list<const char *> names, bool wholePanel) {
        for (const char *name : names) {
            auto *button = main->pnlSlut()->findChild<QPushButton *>(QLatin1String(name));
            // With `wholePanel`, a button counts as shown whenever its panel is; the engine's list
            // tests the button as well.
            const bool shown = wholePanel ? media::gazeControlShown(main->pnlSlut()) : endPanelButtonShown(*main, name);
            QPointer<QPushButton> guarded = button;
            media::addGazeTarget(targets, media::gazeTagOf(button), button,
                                 [guarded] {
                                     if (guarded)
                                         guarded->click();
                                 },
                                 shown);
        }
    };
    QWidget *back = main->Tilbage();
    QWidget *forward = main->Frem();
    // Whether each object reacts asks after its sound and video files: one listing of the
    // project's folders answers them all.
    const PageFileSnapshot files;
    if (path == media::GazePath::Engine) {
        endPanel({"btnForfra", "btnBack", "btnStop2"}, false);
        // Ids 1 and 2 are the ones pressOnMainWindow turns into the back and forward clicks, so
        // both places have to agree.
        media::addGazeTarget(targets, 1, back, pressByClass(back), media::gazeControlShown(back));
        media::addGazeTarget(targets, 2, forward, pressByClass(forward), media::gazeControlShown(forward));
        for (const TMyObject &node : viewerObjects()) {
            if (objectIsGazeTarget(node))
                media::addGazeTarget(targets, media::gazeTagOf(node.AObject), node.AObject, pressByClass(node.AObject));
        }
        return targets;
    }
    // A speech point comes just before its object and is offered whether or not the object itself
    // reacts.
    for (const TMyObject &node : viewerObjects()) {
        auto *speech = qobject_cast<QWidget *>(node.SPointTextToSpeech.data());
        media::addGazeTarget(targets, 0, speech, pressByClass(speech), media::gazeControlShown(speech));
        if (objectIsGazeTarget(node))
            media::addGazeTarget(targets, media::gazeTagOf(node.AObject), node.AObject, pressByClass(node.AObject));
    }
    media::addGazeTarget(targets, 2, forward, pressByClass(forward), media::gazeControlShown(forward));
    if (QWidget *reader = main->findChild<QWidget *>(QStringLiteral("pnlSLineD"))) {
        for (const char *name : {"btnSLDForward", "btnSLDPause", "btnSLDBack"}) {
            QWidget *button = reader->findChild<QWidget *>(QLatin1String(name));
            media::addGazeTarget(targets, 0, button, pressByClass(button),
                                 media::gazeControlShown(reader) && media::gazeControlShown(button));
        }
    }
    media::addGazeTarget(targets, 1, back, pressByClass(back), media::gazeControlShown(back));
    endPanel({"btnStop2", "btnForfra", "btnBack"}, true);
    return targets;
}

// True means the look was taken, even if there was nothing to press; false means it fell within
// the pause after an earlier one.
bool GazeActivation(QWidget *window, qint32 id)
{
    platform::Timer *wait = gazeWaitTimer();
    if (wait) {
        if (wait->isActive())
            return false;
        // Started before the press, because a press may open a modal dialog and return only when
        // that closes; the pause has to be running by then.
        wait->start();
    }
    if (!window)
        return true;
    if (GazeTargetsFilter *filter = existingGazeTargetsFilter(window))
        filter->press(id);
    return true;
}

// ---- Register operations: the path chosen anew ----

void ViewerEyeTrackerTargets::SetMainformTobiiControls()
{
    if (GazeControlDisabled())
        return;
    if (!viewerState().MpaciReady) {
        SetMainformTobii20Controls();
        return;
    }
    viewer::RemoveAllTobiiControls();
    TTobiiControlRecord &record = viewerGaze().RecOfTobiiControls;
    if (TMainform *main = viewerWindows().Mainform)
        record.Handle = GazeWindowHandle(main);
    // The library presses the main window's controls by their class.
    for (const media::GazeTarget &target : MainformGazeTargets(media::GazePath::Library))
        AddControlToTobiiRecord(target.control, record);
    // A stored press would take the place of the press by class, so none may be left from a media
    // window.
    record.ControlPress.clear();
    SendTobiiControls(record);
    platform::MPACI_SetMessageCallback(&MpaciMessageCallback);
}

void ViewerEyeTrackerTargets::SetThumbViewerTobiiControls(QWidget *form)
{
    registerMediaWindow<media::TfmThumbViewer>(form, &ViewerEyeTrackerTargets::SetThumbViewerTobii20Controls);
}

void ViewerEyeTrackerTargets::SetFolderViewerTobiiControls(QWidget *form)
{
    registerMediaWindow<media::TfmFolderViewer>(form, &ViewerEyeTrackerTargets::SetFolderViewerTobii20Controls);
}

void ViewerEyeTrackerTargets::SetJukeboxTobiiControls(QWidget *form)
{
    registerMediaWindow<media::TfmJukebox>(form, &ViewerEyeTrackerTargets::SetJukeboxTobii20Controls);
}

void ViewerEyeTrackerTargets::SetYoutubeSimpleTobiiControls(QWidget *form)
{
    registerMediaWindow<media::TfmYoutubeSimple>(form, &ViewerEyeTrackerTargets::SetYoutubeSimpleTobii20Controls);
}

void ViewerEyeTrackerTargets::SetYoutubeTobiiControls(QWidget *form)
{
    registerMediaWindow<media::TfmYoutube>(form, &ViewerEyeTrackerTargets::SetYoutubeTobii20Controls);
}

void ViewerEyeTrackerTargets::SetImageDisplayTobiiControls(QWidget *form)
{
    registerMediaWindow<media::TfmImageDisplay>(form, &ViewerEyeTrackerTargets::SetImageDisplayTobii20Controls);
}

void ViewerEyeTrackerTargets::SetWMPTobiiControls()
{
    // No form is passed, so the video window is fetched here; when there is none or it is hidden,
    // the present registration stays.
    media::TfmWindowsVideoDisplay *window = media::fmWindowsVideoDisplay();
    if (window && window->isVisible())
        registerMediaWindow<media::TfmWindowsVideoDisplay>(window,
                                                           &ViewerEyeTrackerTargets::SetWindowsVideoDisplayTobii20Controls);
}

void ViewerEyeTrackerTargets::RemoveAllTobiiControls()
{
    // The qualified name reaches the free function; without it the method would call itself.
    viewer::RemoveAllTobiiControls();
}

void ViewerEyeTrackerTargets::TobiiDummyMouseDown()
{
    viewer::TobiiDummyMouseDown();
}

// ---- The engine path ----

void ViewerEyeTrackerTargets::SetMainformTobii20Controls()
{
    // GazeControlDisabled is not tested here; SetMainformTobiiControls and the filter's move
    // handling test it before they call this.
    TMainform *main = viewerWindows().Mainform;
    if (!main)
        return;
    registerOnEngine(main, MainformGazeTargets(media::GazePath::Engine),
                     [] { viewerEyeTrackerTargets().SetMainformTobii20Controls(); });
}

void ViewerEyeTrackerTargets::SetThumbViewerTobii20Controls(QWidget *form)
{
    // The method passes its own address as the way to register again, so a repeat after a move
    // stays on the engine path.
    registerMediaWindowOnEngine<media::TfmThumbViewer>(form, &ViewerEyeTrackerTargets::SetThumbViewerTobii20Controls);
}

void ViewerEyeTrackerTargets::SetFolderViewerTobii20Controls(QWidget *form)
{
    registerMediaWindowOnEngine<media::TfmFolderViewer>(form, &ViewerEyeTrackerTargets::SetFolderViewerTobii20Controls);
}

void ViewerEyeTrackerTargets::SetJukeboxTobii20Controls(QWidget *form)
{
    registerMediaWindowOnEngine<media::TfmJukebox>(form, &ViewerEyeTrackerTargets::SetJukeboxTobii20Controls);
}

void ViewerEyeTrackerTargets::SetYoutubeSimpleTobii20Controls(QWidget *form)
{
    registerMediaWindowOnEngine<media::TfmYoutubeSimple>(form,
                                                         &ViewerEyeTrackerTargets::SetYoutubeSimpleTobii20Controls);
}

void ViewerEyeTrackerTargets::SetYoutubeTobii20Controls(QWidget *form)
{
    registerMediaWindowOnEngine<media::TfmYoutube>(form, &ViewerEyeTrackerTargets::SetYoutubeTobii20Controls);
}

void ViewerEyeTrackerTargets::SetImageDisplayTobii20Controls(QWidget *form)
{
    registerMediaWindowOnEngine<media::TfmImageDisplay>(form, &ViewerEyeTrackerTargets::SetImageDisplayTobii20Controls);
}

void ViewerEyeTrackerTargets::SetWindowsVideoDisplayTobii20Controls(QWidget *form)
{
    registerMediaWindowOnEngine<media::TfmWindowsVideoDisplay>(
        form, &ViewerEyeTrackerTargets::SetWindowsVideoDisplayTobii20Controls);
}

// Can be called again for the same window: the timer's property, the watcher's name and
// gazeTargetsFilterOf each prevent a second copy.
void InstallViewerGazeTargets(TMainform &window)
{
    media::setEyeTrackerTargets(&viewerEyeTrackerTargets());
    PageBehaviours &behaviours = pageBehaviours();
    behaviours.RegisterGazeRegions = [] { viewerEyeTrackerTargets().SetMainformTobiiControls(); };
    behaviours.RemoveGazeRegions = [] { viewerEyeTrackerTargets().RemoveAllTobiiControls(); };
    platform::Timer *wait = window.timer(kGazeWaitTimer);
    if (wait && !wait->property("gazeWaitWired").toBool()) {
        wait->setProperty("gazeWaitWired", true);
        // The first timeout stops the timer, so one start gives one pause.
        QObject::connect(wait, &platform::Timer::timeout, wait, [wait] { wait->stop(); });
    }
    // Made now, so the main window's gaze messages have a receiver before its first registration.
    gazeTargetsFilterOf(&window);
    const QString watcherName = QStringLiteral("answerWindowGaze");
    // The main window owns the watcher; when it is deleted, Qt drops the watcher from the
    // application's filters.
    if (!window.findChild<QObject *>(watcherName, Qt::FindDirectChildrenOnly))
        qApp->installEventFilter(new AnswerWindowGaze(&window));
}

} // namespace quorelle::viewer
