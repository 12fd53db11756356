/*
 * Connects the main window's arrows, end panel, closing logo, hidden key commands and pop-up menus
 * to the free functions that carry them out. Input arrives by an event filter for raw mouse
 * events, by button signals and by actions found or made under their names. The handlers look up
 * the window, the state and the page player again on each call, and do nothing where the one they
 * need is absent. Page turns go to the media functions together with the player's host, and
 * ViewerPageTurns is the Viewer's answer to what such a host is asked. The recording-button menus
 * share one remembered object, so a popup has to come before its click.
 */
#include "viewer/interaction/viewer_commands.h"
#include "viewer/base/viewer_modal_focus.h"

#include "controls/objects/gif.h"
#include "controls/objects/image2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/zel_button.h"
#include "controls/page/mouse_road.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "media/page/page_player.h"
#include "media/page/page_player_host.h"
#include "media/page/page_turns.h"
#include "platform/timer.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/objects/project_scale.h"
#include "viewer/objects/viewer_objects.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace quorelle::viewer {

namespace {

// Looked up on each call and null while there is no window, so callers test the result before they
// use it.
TMainform *viewerCommandsMainform()
{
    return viewerWindows().Mainform;
}

// Without an installed hook no cards count as turning, and the arrows are not held back.
bool memoryCardsTurningNow()
{
    const ViewerMouseHooks &h = viewerMouseHooks();
    return h.MemoryTimerRunning && h.MemoryTimerRunning();
}

// Folder and file name are joined with nothing between them, so the folder has to end in its own
// separator.
QString mpIniPath()
{
    return ViewerAppDataFolder() + QStringLiteral("mp.ini");
}

/// The Viewer's window as the arrows and the page turns see it. It reads the window and the
/// state when asked, so it outlives every window the turns wait on.
class ViewerPageTurns final : public media::PageTurnArrowsHost
{
public:
    // Hands out the live document, so later changes to the project settings are seen without a new
    // host.
    const core::IniDocument &projectIni() const override { return viewerState().ProjectIni; }
    QString dataFolder() const override
    {
        // With no project open there is no data folder, and the answer is an empty string.
        return viewerState().hasProject() ? viewerState().dataFolder() : QString();
    }
    int currentPage() const override { return viewerState().CurrentPage; }
    int pageListIndex() const override { return viewerState().PageListIndex; }
    QWidget *form() const override { return viewerCommandsMainform(); }
    // The window is tested first because Frem() is called through it; without a window the arrow
    // is null.
    QWidget *forwardArrow() const override { return form() ? viewerCommandsMainform()->Frem() : nullptr; }
    QWidget *backArrow() const override { return form() ? viewerCommandsMainform()->Tilbage() : nullptr; }
    QWidget *endPanel() const override { return form() ? viewerCommandsMainform()->pnlSlut() : nullptr; }
    bool keepPictureProportions() const override { return false; }
    int arrowColor(bool back) override
    {
        // The base class's colour is the fallback twice over: when mp.ini does not exist, and when
        // it lacks the key asked for.
        int color = PageArrowsHost::arrowColor(back);
        const QString mp = mpIniPath();
        if (!QFileInfo::exists(mp))
            return color;
        const core::IniDocument passed(mp);
        // The value is read before the file is removed below. A back arrow takes LColor and leaves
        // the file in place; the forward arrow then takes RColor and deletes it, so the next
        // drawing gets the base colours. Asking for the forward colour first would lose the back
        // arrow's.
        color = passed.readInteger(QStringLiteral("AB"), back ? QStringLiteral("LColor") : QStringLiteral("RColor"), color);
        // The colours a starting project passed on hold for the first drawing only; the back
        // arrow is drawn first.
        if (!back && !QFile::remove(mp))
            qWarning("Could not remove %s", qPrintable(mp));
        return color;
    }
    int scaled(int designed) const override { return ScaleToProject(designed, viewerState().ProjectScale); }
    bool leftOnlyWithTop() const override { return true; }

    // A missing window counts as closing, so a turn that was waiting when the window went is told
    // to stop rather than to go on.
    bool closing() const override { return !form() || viewerState().Closing; }
    bool playing() const override { return true; }
    platform::Timer *clickDelay() const override { return MainformTimer("tiClickDelay"); }
    platform::Timer *holdDelay() const override { return MainformTimer("tiHoldMouseDelay"); }
    // Returns a reference into the viewer state, so a change made by the page turns is seen by
    // whoever else reads the flag.
    bool &holdDelayPassed() override { return viewerState().HoldDelayPassed; }
    bool memoryCardsTurning() const override { return memoryCardsTurningNow(); }
    void stepForward() override { StepForward(); }
    void stepBack() override { StepBack(); }
    void setCurrentPage(int page) override { viewerState().CurrentPage = page; }
    void setPageListIndex(int index) override { viewerState().PageListIndex = index; }
    std::optional<int> firstListedPage() const override
    {
        // Without a page list window there is no first listed page, which is told apart from a
        // page number by the empty optional.
        const TfmSideliste *pageList = viewerWindows().fmSideliste;
        return pageList ? pageList->firstPageNumber() : std::nullopt;
    }
    void showPage() override
    {
        // Both the window and its Sideskift hook must be there; otherwise the page stays as it is.
        if (TMainform *main = viewerCommandsMainform(); main && main->hooks().Sideskift)
            main->hooks().Sideskift();
    }
    bool homeGoesToFirstPage() const override { return false; }
};

// Both arrows share the one hold timer, so releasing either of them stops it.
void arrowMouseUp()
{
    if (platform::Timer *hold = MainformTimer("tiHoldMouseDelay"))
        hold->stop();
}

/// The window system's events of the arrows, the end panel's buttons and the closing logo.
class CommandEvents : public QObject
{
public:
    // The form is the parent, so the filter cannot outlive the window that m_form refers to.
    // RemoveViewerCommands normally deletes it earlier.
    explicit CommandEvents(TMainform &form)
        : QObject(&form)
        , m_form(form)
    {
    }

protected:
    // Returning true keeps an event from the watched widget. That happens for presses and releases
    // on the arrows and for a left release on the logo; the rest goes on to the base class.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool forward = watched == m_form.Frem();
        const bool arrow = forward || watched == m_form.Tilbage();
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The event's button is not looked at: a press with any button reaches the handlers,
            // which report it as a left press.
            if (arrow) {
                if (forward)
                    FremMouseDown();
                else
                    TilbageMouseDown();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (arrow) {
                if (forward)
                    FremMouseUp();
                else
                    TilbageMouseUp();
                return true;
            }
            // The cast is valid because the event type was tested by the switch. Only a left
            // release counts here; another button's release goes on to the logo widget.
            if (isLogo(watched) && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                imgLogoClick();
                return true;
            }
            break;
        // Entering is acted on but not consumed, so the widget still gets the event for its own
        // hover drawing.
        case QEvent::Enter:
            if (arrow)
                FremMouseEnter(static_cast<QWidget *>(watched));
            else if (isEndPanelButton(watched))
                EndPanelButtonMouseEnter();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool isLogo(const QObject *watched)
    {
        // The logo and its label have no accessor on the form, so they are known by the same
        // object names that InstallViewerCommands searches for.
        return watched->objectName() == QLatin1String("imgLogo") || watched->objectName() == QLatin1String("lbVersion");
    }
    static bool isEndPanelButton(const QObject *watched)
    {
        // btnBack is watched by the same filter but is not named here, so entering it leaves the
        // warning beep as it was.
        return watched->objectName() == QLatin1String("btnStop2") || watched->objectName() == QLatin1String("btnForfra");
    }

    TMainform &m_form;
};

// Binds a handler to the form's action of that name, making the action first where the form has
// none. The name has to match the one used elsewhere to find the action and give it its key.
void connectAction(TMainform &form, const char *name, void (*handler)())
{
    QAction *action = form.menuAction(QLatin1String(name));
    if (!action) {
        // Commands whose keys the page display gives: made here, with no key until then.
        action = new QAction(&form);
        action->setObjectName(QLatin1String(name));
        // With this context a key works while the window is active, whichever child has the focus.
        // That needs the action added to the form below; being its child object is not enough.
        action->setShortcutContext(Qt::WindowShortcut);
        form.addAction(action);
    }
    // The form is the context object, so the connection ends with it. The lambda drops the checked
    // flag that triggered() carries.
    QObject::connect(action, &QAction::triggered, &form, [handler] { handler(); });
}


/// One recording-button menu: its item and the object key the item shows.
struct RecordingMenu
{
    // Object name of the QMenu, by which AttachViewerObjectCommands finds it again.
    const char *menu;
    // Object name of the item. menuItem() searches the whole window for it, so the name has to be
    // unique there.
    const char *item;
    const char *caption;
    // Key read and written in the project file, in the section named after the object.
    const char *key;
};

// popupFor() tells the three descriptions apart by address, so they must stay single objects and
// be passed by reference.
const RecordingMenu kButtonMenu{"PopupMenuButton", "ShowRecAtButton", "Vis optageknapper ved knap", "showRecButtons"};
const RecordingMenu kGifMenu{"PopupMenuGif", "ShowRecAtGif", "Vis optageknapper ved billede/animation",
                             "showRecButtonsImg"};
// Shares its key with the GIF menu but has its own menu and item names, since both menus hang on
// the same window.
const RecordingMenu kImageMenu{"PopupMenuImage", "ShowRecordingbuttons1", "Show recording buttons", "showRecButtonsImg"};

/// The object the last recording-button menu opened over.
QPointer<QWidget> &objectUnderMenu()
{
    // A QPointer becomes null if the page deletes the object while its menu is open; the click
    // then finds nothing and returns.
    static QPointer<QWidget> object;
    return object;
}

QAction *menuItem(const RecordingMenu &m)
{
    TMainform *w = viewerCommandsMainform();
    return w ? w->findChild<QAction *>(QLatin1String(m.item)) : nullptr;
}

bool recordingMenuPopup(const RecordingMenu &m, QWidget *object)
{
    TMainform *w = viewerCommandsMainform();
    QAction *item = menuItem(m);
    if (!w || !item || !object)
        return false;
    // Remembered for recordingMenuClick(), which is told only which menu was used and not over
    // which object.
    objectUnderMenu() = object;
    const bool ticked = viewerState().ProjectIni.readBool(object->objectName(), QLatin1String(m.key), false);
    item->setChecked(ticked);
    // An object already ticked keeps its item even without ActivateSoundButtons, so the tick can
    // still be taken off.
    item->setVisible(ticked || w->ActivateSoundButtons);
    return item->isVisible();
}

void recordingMenuClick(const RecordingMenu &m)
{
    QWidget *object = objectUnderMenu();
    QAction *item = menuItem(m);
    if (!object || !item)
        return;
    ViewerState &state = viewerState();
    // The new value comes from the stored key, not from the item, because a checkable action has
    // already flipped itself when triggered() arrives. With the key at false, show becomes true,
    // the item is set ticked and true is stored.
    const bool show = !state.ProjectIni.readBool(object->objectName(), QLatin1String(m.key), false);
    item->setChecked(show);
    state.ProjectIni.writeBool(object->objectName(), QLatin1String(m.key), show);
    // The choice holds for this session even when the file cannot be written.
    if (!state.ProjectIni.filePath().isEmpty())
        core::ReportWrite(state.ProjectIni.updateFileWithOwnChanges());
    // Showing needs the object the buttons belong to; hiding takes no object. A missing hook
    // leaves the stored choice in force without any visible change.
    const ViewerMouseHooks &h = viewerMouseHooks();
    if (show && h.ShowRecButtons)
        h.ShowRecButtons(object);
    else if (!show && h.HideRecButtons)
        h.HideRecButtons();
}

// The first matching class decides, and null means a kind without such a menu. The result points
// at a constant of this namespace, so it may be kept for as long as a control lives.
const RecordingMenu *recordingMenuOf(const QWidget *control)
{
    if (qobject_cast<const controls::TZelbutton *>(control))
        return &kButtonMenu;
    if (qobject_cast<const controls::TGif *>(control))
        return &kGifMenu;
    if (qobject_cast<const controls::TImage2 *>(control))
        return &kImageMenu;
    return nullptr;
}

bool popupFor(const RecordingMenu &m, QWidget *object)
{
    // Compares addresses, not contents: a copy of a description would end up at the picture menu.
    if (&m == &kButtonMenu)
        return PopupMenuButtonPopup(object);
    if (&m == &kGifMenu)
        return PopupMenuGifPopup(object);
    return PopupMenuImagePopup(object);
}

void makeRecordingMenu(TMainform &form, const RecordingMenu &m, void (*click)())
{
    // As a child of the form the menu is found by findChild() and deleted with the window.
    auto *menu = new QMenu(&form);
    menu->setObjectName(QLatin1String(m.menu));
    QAction *item = menu->addAction(QString::fromUtf8(m.caption));
    item->setObjectName(QLatin1String(m.item));
    // The item flips its own tick when clicked; recordingMenuClick() then sets it to match the
    // stored value.
    item->setCheckable(true);
    QObject::connect(item, &QAction::triggered, &form, [click] { click(); });
}

void makeSpeechMenu(TMainform &form)
{
    auto *menu = new QMenu(&form);
    menu->setObjectName(QStringLiteral("PopUpMenuTextToSpeech"));
    const struct
    {
        const char *name;
        const char *caption;
        void (*click)();
    } items[] = {
        {"miTextToSpeech", "Indstillinger for Tekst-Til-Tale", miTextToSpeechClick},
        {"miUseInternTTT", "Brug intern talesyntese (Sapi 5)", miUseInternTTTClick},
        {"miUseExternTTT", "Brug extern Tekst-Til-Tale software", miUseExternTTTClick},
    };
    // One engine is chosen at a time.
    auto *engines = new QActionGroup(menu);
    for (const auto &i : items) {
        QAction *item = menu->addAction(QString::fromUtf8(i.caption));
        item->setObjectName(QLatin1String(i.name));
        // The settings item opens a window and is no choice, so it gets no tick and stays out of
        // the group.
        if (i.click != miTextToSpeechClick) {
            item->setCheckable(true);
            engines->addAction(item);
        }
        // The pointer is copied into the lambda because the table is local and gone by the time an
        // item is clicked.
        QObject::connect(item, &QAction::triggered, &form, [click = i.click] { click(); });
    }
}

// Stores the choice in memory, moves the tick, tells the speech code and saves last. For external
// = true it writes "External" and ticks miUseExternTTT; the exclusive group clears the other item.
void chooseSpeechEngine(bool external)
{
    ViewerState &state = viewerState();
    state.ProjectIni.writeString(QStringLiteral("Project"), QStringLiteral("AutoSpeak"),
                                 external ? QStringLiteral("External") : QStringLiteral("Default"));
    if (TMainform *w = viewerCommandsMainform()) {
        const char *chosen = external ? "miUseExternTTT" : "miUseInternTTT";
        // setChecked() does not emit triggered(), so this does not run the click handler again.
        if (auto *item = w->findChild<QAction *>(QLatin1String(chosen)))
            item->setChecked(true);
    }
    if (pageBehaviours().SpeechEngineChosen)
        pageBehaviours().SpeechEngineChosen(external);
    // A project without a file path keeps the choice in memory only.
    if (!state.ProjectIni.filePath().isEmpty())
        core::ReportWrite(state.ProjectIni.updateFileWithOwnChanges());
}

} // namespace

// The name under which RemoveViewerCommands finds the event filter again.
const QString kCommandEventsName = QStringLiteral("viewerCommandEvents");

// The arrows, epLogo, pnlSlut and btnStopTest must already exist, as they are used without a test.
// A second call would connect the handlers twice, and one click would then run them twice.
void InstallViewerCommands(TMainform &form)
{
    auto *events = new CommandEvents(form);
    events->setObjectName(kCommandEventsName);
    // The casts give the list a single element type, as the two accessors need not return the same
    // one.
    for (QWidget *watched : {static_cast<QWidget *>(form.Frem()), static_cast<QWidget *>(form.Tilbage())})
        watched->installEventFilter(events);
    for (const char *name : {"imgLogo", "lbVersion"}) {
        if (QWidget *logo = form.epLogo()->findChild<QWidget *>(QLatin1String(name)))
            logo->installEventFilter(events);
    }
    const struct
    {
        // btnForfra has no click handler in this table; it is listed so that the filter sees the
        // pointer enter it.
        const char *name;
        void (*click)();
    } endButtons[] = {{"btnBack", btnBackClick}, {"btnForfra", nullptr}, {"btnStop2", btnStop2Click}};
    for (const auto &b : endButtons) {
        auto *button = form.pnlSlut()->findChild<QPushButton *>(QLatin1String(b.name));
        if (!button)
            continue;
        button->installEventFilter(events);
        // A page change and the closing run waits of their own: from the event loop, once the
        // release that clicked is handled, not inside it.
        if (b.click)
            QObject::connect(button, &QPushButton::clicked, &form, [click = b.click] { click(); }, Qt::QueuedConnection);
    }
    QObject::connect(form.btnStopTest(), &QPushButton::clicked, &form, [] { btnStopTestClick(); });
    // The page surface's click is connected only when the surface is a TManyShape, the class that
    // has this signal.
    if (auto *page = qobject_cast<controls::TManyShape *>(form.Siden()))
        QObject::connect(page, &controls::TManyShape::click, &form, [] { SidenClick(); });
    connectAction(form, "QuickExit", QuickExitClick);
    connectAction(form, "Sideliste1", Sideliste1Click);
    connectAction(form, "MusTast1", MusTast1Click);
    connectAction(form, "PauseSkan", PauseSkanClick);
    connectAction(form, "ManuelScan1", ManuelScan1Click);
    InstallModalFocusReturn(form);
    makeRecordingMenu(form, kButtonMenu, ShowRecAtButtonClick);
    makeRecordingMenu(form, kGifMenu, ShowRecAtGifClick);
    makeRecordingMenu(form, kImageMenu, ShowRecordingbuttons1Click);
    makeSpeechMenu(form);
}

std::unique_ptr<media::PageTurnArrowsHost> MakeViewerPageTurns()
{
    // The host has no data of its own and reads the viewer state on each call. The caller owns it.
    return std::make_unique<ViewerPageTurns>();
}

// The turn works on the host held by the page player, so nothing happens before a player exists.
// The flag is true for forward and false for back.
void acFremExecute()
{
    if (media::PagePlayer *player = ViewerPagePlayer())
        media::TurnPage(player->host().pageTurns(), true);
}

void acTilbageExecute()
{
    if (media::PagePlayer *player = ViewerPagePlayer())
        media::TurnPage(player->host().pageTurns(), false);
}

void FremMouseDown()
{
    // Only reports the press. Whether and when the page turns is settled by the media code with
    // the timers the host gives it.
    if (media::PagePlayer *player = ViewerPagePlayer())
        media::ArrowPressed(player->host().pageTurns(), true, Qt::LeftButton);
}

void TilbageMouseDown()
{
    if (media::PagePlayer *player = ViewerPagePlayer())
        media::ArrowPressed(player->host().pageTurns(), false, Qt::LeftButton);
}

void FremMouseUp()
{
    arrowMouseUp();
}

void TilbageMouseUp()
{
    arrowMouseUp();
}

void FremMouseEnter(QWidget *arrow)
{
    TMainform *w = viewerCommandsMainform();
    if (!w || !arrow || !viewerState().ProjectIni.readBool(QStringLiteral("Project"), QStringLiteral("CMouse"), false))
        return;
    // Serves both arrows. On an arrow 90 wide and 60 high the pointer goes to (30, 30) for forward
    // and (60, 30) for back. The divisions round down, so a width of 100 gives 33 and 66.
    const int across = arrow == w->Frem() ? arrow->width() / 3 : arrow->width() * 2 / 3;
    controls::MovePointerTo(arrow, QPoint(across, arrow->height() / 2));
}

// Hides the end panel first, then turns back like the back arrow. It runs from the event loop,
// after the click has been handled.
void btnBackClick()
{
    if (TMainform *w = viewerCommandsMainform())
        w->pnlSlut()->hide();
    acTilbageExecute();
}

void btnStop2Click()
{
    ClearViewerSelection();
    if (TMainform *w = viewerCommandsMainform())
        w->QuitViewer(false, false);
}

void EndPanelButtonMouseEnter()
{
    // The program's own beep switch: the desktop's setting belongs to the user.
    setWarningBeepOn(false);
}

void SidenClick()
{
    SetViewerCursor(QStringLiteral("Default"));
    PageSurfaceClicked();
}

void QuickExitClick()
{
    TMainform *w = viewerCommandsMainform();
    // isVisibleTo() asks whether the button would show whenever the window does, so the answer
    // does not depend on the window being on screen.
    if (w && w->btnStopTest()->isVisibleTo(w))
        btnStopTestClick();
}

// Differs from btnStop2Click in the second argument and in leaving the selection alone.
void btnStopTestClick()
{
    if (TMainform *w = viewerCommandsMainform())
        w->QuitViewer(false, true);
}

void Sideliste1Click()
{
    TfmSideliste *pageList = viewerWindows().fmSideliste;
    if (!pageList)
        return;
    // The one command both opens and closes the list, going by whether it is visible now.
    if (pageList->isVisible()) {
        pageList->close();
        return;
    }
    pageList->show();
    pageList->raise();
}

void MusTast1Click()
{
    if (pageBehaviours().ShowUserSettings)
        pageBehaviours().ShowUserSettings();
}

void PauseSkanClick()
{
    ViewerScanSwitch &scan = viewerScanSwitch();
    // Without active page scanning nothing is marked as paused, so a stray key leaves no pause
    // behind.
    if (!scan.state.pageScanningActive)
        return;
    // The switch is marked paused and its control forgotten before the hook runs, so the hook
    // already sees the paused state.
    scan.state.paused = true;
    scan.scannedControl = nullptr;
    if (pageBehaviours().PauseScanning)
        pageBehaviours().PauseScanning();
}

void ManuelScan1Click()
{
    // A step by hand would compete with the automatic one, so it is ignored while autoScan is on.
    if (viewerScanSwitch().state.autoScan)
        return;
    if (pageBehaviours().ManualScanStep)
        pageBehaviours().ManualScanStep();
}

// Only sets a flag; nothing is opened at the click itself.
void imgLogoClick()
{
    viewerState().OpenWebOnExit = true;
}

void AttachViewerObjectCommands(QWidget *control)
{
    if (!control)
        return;
    const RecordingMenu *m = recordingMenuOf(control);
    if (!m)
        return;
    // customContextMenuRequested is emitted only under this policy, so without it the menu would
    // never open.
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // The control is the context object, so the connection ends with it and the captured pointer
    // is not used afterwards. The window and menu are looked up at each request.
    QObject::connect(control, &QWidget::customContextMenuRequested, control, [control, m](const QPoint &pos) {
        TMainform *w = viewerCommandsMainform();
        QMenu *menu = w ? w->findChild<QMenu *>(QLatin1String(m->menu)) : nullptr;
        // popupFor() has to run before popup(): it remembers the object, sets the tick and says
        // whether there is an item to show. The position is relative to the control and has to be
        // turned into a screen position.
        if (menu && popupFor(*m, control))
            menu->popup(control->mapToGlobal(pos));
    });
}

bool PopupMenuButtonPopup(QWidget *object)
{
    return recordingMenuPopup(kButtonMenu, object);
}

bool PopupMenuGifPopup(QWidget *object)
{
    return recordingMenuPopup(kGifMenu, object);
}

bool PopupMenuImagePopup(QWidget *object)
{
    return recordingMenuPopup(kImageMenu, object);
}

void ShowRecAtButtonClick()
{
    recordingMenuClick(kButtonMenu);
}

void ShowRecAtGifClick()
{
    recordingMenuClick(kGifMenu);
}

void ShowRecordingbuttons1Click()
{
    recordingMenuClick(kImageMenu);
}

void miTextToSpeechClick()
{
    if (pageBehaviours().ShowSpeechToolWindow)
        pageBehaviours().ShowSpeechToolWindow();
}

void miUseInternTTTClick()
{
    chooseSpeechEngine(false);
}

void miUseExternTTTClick()
{
    chooseSpeechEngine(true);
}

// Deleting the filter also takes it off the widgets it watched. Without a filter the search gives
// null and the delete does nothing, so a second call is harmless.
void RemoveViewerCommands(TMainform &form)
{
    delete form.findChild<QObject *>(kCommandEventsName, Qt::FindDirectChildrenOnly);
}

} // namespace quorelle::viewer
