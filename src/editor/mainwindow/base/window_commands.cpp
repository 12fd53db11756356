/*
 * Carries out the window-level commands: turning pages, clipboard, minimising, locking objects,
 * fitting a video's height and hiding the tool window, and it also tells the sound module about
 * the editor when a sound ends. Menu items reach the form's click methods through
 * ConnectWindowCommands. Where a command needs another part of the editor it mostly goes through
 * windowCommandNeighbours(), which gives the installed services or else a built-in default. A page
 * turn takes two steps: a first check, then a wait on the event loop, then a second check against
 * the state at that later moment.
 */
#include "editor/mainwindow/base/window_commands.h"
#include "editor/common/scanning_services.h"

#include "controls/objects/windows_media_player2.h"
#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/files/write_report.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/base/mouse_neighbours.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/project/page_lists.h"
#include "editor/tools/tools_window.h"
#include "media/sound/event_sound_player.h"
#include "media/sound/event_sound_rule.h"
#include "media/sound/sound_end.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QPointer>

namespace quorelle::editor {

namespace {

// The defaults live as long as the program, so windowCommandNeighbours() can return a reference
// even when nothing has been installed.
WindowCommandNeighbours windowCommandStandIns;
WindowCommandNeighbours *installedWindowCommandNeighbours = nullptr;

// Settings section for the tool window. ToolTop keeps the height it had before it was hidden;
// ShowToolsAT is a request to show it that is deleted once it has been acted on.
const QString kWindowCommandsQtb = QStringLiteral("QTB");
const QString kToolTop = QStringLiteral("ToolTop");
const QString kShowToolsAT = QStringLiteral("ShowToolsAT");

/// The temporary page on which the picture choice strip picks its pictures.
constexpr int kPickingPage = 10000;
/// Pointer rows at the top of the page that bring the hidden tool window back.
constexpr int kToolWindowEdge = 20;

/// The editor's side of the end of a sound, on whatever window implements the services.
class EditorSoundEndHost : public media::SoundEndHost
{
public:
    // The window may be null: each method that uses it checks first and then answers as if nothing
    // were playing. The pointer is not owned.
    explicit EditorSoundEndHost(MainWindowServices *window)
        : m_window(window)
    {
    }
    void freePageAndObjectSounds() override
    {
        SoundFree().PageSoundFree = true;
        SoundFree().MouseSoundFree = true;
    }
    void freeAnswerScoreAndVisitSounds() override
    {
        SoundFree().AnswerSoundFree = true;
        SoundFree().ScoreSoundFree = true;
        SoundFree().VisitSoundFree = true;
    }
    QString scanWaitsForSoundOf() const override { return windowCommandNeighbours().ScanWaitsForSoundOf(); }
    void resumeScanning() override { windowCommandNeighbours().ResumeScanningAfterSound(); }
    bool BackgroundPlayerCreated() const override { return m_window && m_window->BackgroundSoundOn(); }
    // Walks the linked list of page objects and stops at the first video that is playing. A paused
    // or stopped video does not count, and neither does an object of another type, for which the
    // cast gives null.
    bool PageVideoPlaying() const override
    {
        for (PMyObject node = m_window ? m_window->FirstObject() : nullptr; node; node = node->PNext) {
            auto *video = qobject_cast<controls::TWindowsMediaPlayer2 *>(node->AObject);
            if (video && video->playState() == controls::wmppsPlaying)
                return true;
        }
        return false;
    }
    // A missing player counts as idle, so the end of a sound is not held up by a player that was
    // never made.
    bool EventPlayerIdle() const override
    {
        media::EventSoundPlayer *player = m_window ? m_window->MediaPlayer1() : nullptr;
        return !player || !player->isActive();
    }
    void RestoreBackgroundVolume() override { editor::RestoreBackgroundVolume(); }

private:
    MainWindowServices *m_window;
};

void windowCommandsTurnPageNow(TMainForm &form, bool forward);

// First step of a page turn, for checks that can refuse at once. In edit mode a turn is dropped,
// not queued, while tiChangingPage runs; outside edit mode that timer does not matter here.
void windowCommandsTurnPage(TMainForm &form, bool forward)
{
    if (IsMediaWindowOpen())
        return;
    const MainFormTimers &timers = form.timers();
    if (form.EditMode() && timers.tiChangingPage->isActive())
        return;
    // The turn waits for the memory cards turning back from the event loop, not inside the
    // key's handler, where a second key or press would run in the middle of this one.
    QPointer<TMainForm> window(&form);
    // The condition also holds when the window is gone or closing, as the wait would otherwise
    // have no end in those cases. The second lambda must therefore test the same two things again
    // before it touches the form.
    platform::WhenReady(
        &form, [window] { return !window || window->Closing() || !mouseNeighbours().MemoryTurnRunning(); },
        [window, forward] {
            if (window && !window->Closing())
                windowCommandsTurnPageNow(*window, forward);
        });
}

// Second step, run after the wait. The page, the click delay and the arrows are read here and not
// before it, because they may have changed in the meantime.
void windowCommandsTurnPageNow(TMainForm &form, bool forward)
{
    const MainFormTimers &timers = form.timers();
    if (timers.tiClickDelay->isActive())
        return;
    if (form.CurrentPage() == kPickingPage) {
        core::dialogs().information(
            core::TranslateText(QStringLiteral("Klik på \"Retur\" for at komme tilbage til projektsiderne")));
        return;
    }
    QWidget *arrow = forward ? form.Frem() : form.Tilbage();
    // isHidden tells whether the arrow itself was hidden, where isVisible would also be false for
    // an arrow whose parent is not on screen.
    const bool arrowUsable = arrow && arrow->isEnabled() && !arrow->isHidden();
    // Outside edit mode the keys follow the arrows: with a hidden or disabled arrow the turn is
    // dropped unless the project sets IgnoreHiddenArrows. Edit mode turns regardless, so an author
    // can leave a page that has no arrows.
    if (!arrowUsable && !form.EditMode()
        && !form.ProjectIni().readBool(QStringLiteral("Siden"), QStringLiteral("IgnoreHiddenArrows"), false))
        return;
    if (forward)
        windowCommandNeighbours().acFremExecute();
    else
        windowCommandNeighbours().acTilbageExecute();
}

// An item that is not found is passed over. The form is the context of the connection, so the
// lambda's reference to it is not used after the form is destroyed.
void windowCommandsConnectItem(TMainForm &form, const char *name, void (TMainForm::*command)())
{
    if (QAction *item = MainMenuItem(&form, name))
        QObject::connect(item, &QAction::triggered, &form, [&form, command] { (form.*command)(); });
}

} // namespace

WindowCommandNeighbours::~WindowCommandNeighbours() = default;

QString WindowCommandNeighbours::ScanWaitsForSoundOf()
{
    const ScanningServices *scan = scanning();
    return scan ? scan->ScanWaitsForSoundOf() : QString();
}

void WindowCommandNeighbours::ResumeScanningAfterSound()
{
    if (ScanningServices *scan = scanning())
        scan->ResumeScanningAfterSound();
}

void WindowCommandNeighbours::ShowToolWindow()
{
    ShowMainToolWindow();
}

// Asks for an existing tool window only; with none the answer is false, and AutoHideToolWindow
// then does nothing.
bool WindowCommandNeighbours::ToolWindowAutoHides()
{
    TTools1 *tools = existingTools1();
    return tools && tools->Skjulvrktjslinjenautomatisk1->isChecked();
}

void WindowCommandNeighbours::ToolsPaste()
{
    Tools1()->btnPasteClick();
}

void WindowCommandNeighbours::ToolsCopy()
{
    Tools1()->btnCopyClick();
}

void WindowCommandNeighbours::acFremExecute()
{
    if (TMainForm *form = MainForm())
        form->acFremExecute();
}

void WindowCommandNeighbours::acTilbageExecute()
{
    if (TMainForm *form = MainForm())
        form->acTilbageExecute();
}

WindowCommandNeighbours &windowCommandNeighbours()
{
    return installedWindowCommandNeighbours ? *installedWindowCommandNeighbours : windowCommandStandIns;
}

// Only the pointer is kept, so the services must outlive their installation. Passing null brings
// the defaults back.
void setWindowCommandNeighbours(WindowCommandNeighbours *services)
{
    installedWindowCommandNeighbours = services;
}

// A window that exists but is not visible does not count. While one of these is showing,
// windowCommandsTurnPage refuses to turn the page.
bool IsMediaWindowOpen()
{
    for (const char *name : {"TfmWindowsVideoDisplay", "TfmYoutube", "TfmYoutubeSimple", "TfmFolderViewer",
                             "TfmThumbViewer"}) {
        QWidget *window = toolWindow(QLatin1String(name));
        if (window && window->isVisible())
            return true;
    }
    return false;
}

// Keeps a stored height within reach. With the main window at 120, a stored -5 gives 0, a stored
// 80 stays 80 and a stored 300 gives 120, so the tool window does not start lower than the main
// window.
int ToolTopOnScreen(int storedTop, int mainWindowTop)
{
    if (storedTop < 0)
        return 0;
    return storedTop > mainWindowTop ? mainWindowTop : storedTop;
}

// The host lives on the stack for this one call, so SoundEnded must be done with it when it
// returns.
void MediaPlayer1Notify(const QString &file)
{
    EditorSoundEndHost host(mainWindow());
    media::SoundEnded(host, file);
}

void TMainForm::frem1Click()
{
    windowCommandsTurnPage(*this, true);
}

void TMainForm::tilbage1Click()
{
    windowCommandsTurnPage(*this, false);
}

void TMainForm::Hotspot1Click()
{
    if (!m_editMode) {
        SayNotInEditMode();
        return;
    }
    DeselectAllObjects();
    CreateShapeObject(false);
}

void TMainForm::PasteClick()
{
    // A paste still running is told by its flag, not by the cursor, which other work sets too.
    if (m_pasteInProgress)
        return;
    windowCommandNeighbours().ToolsPaste();
}

void TMainForm::Copy1Click()
{
    windowCommandNeighbours().ToolsCopy();
}

// Switches between minimised and maximised only: a window of ordinary size is minimised, and the
// next call maximises it instead of restoring that size.
void TMainForm::maximini1Click()
{
    if (isMinimized())
        showMaximized();
    else
        showMinimized();
    windowCommandNeighbours().ShowToolWindow();
}

// Takes the tick the item had before the click and sets the opposite for the whole selection, so a
// mixed selection ends up all locked or all unlocked.
void TMainForm::lockToPage5Click(bool itemTicked)
{
    const bool lock = !itemTicked;
    // The loop walks a copy, so it stays valid if rebuilding the selection points changes the
    // selection list.
    for (const QString &name : QStringList(m_meSelectList)) {
        if (name.isEmpty())
            continue;
        // Written before the control is looked up, so a selected name without a control still gets
        // its key, and the selection points are rebuilt with the new value already in place.
        m_projectIni.writeBool(name, QStringLiteral("Locked"), lock);
        QWidget *control = findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
        if (!control || !nodeOf(control))
            continue;
        FreeSelectionPoints(control);
        CreateSelectionPoints(control);
        PlaceSelectionPoints(control);
    }
    // One file update after the loop covers all the names, and its result is passed on to be
    // reported.
    core::ReportWrite(m_projectIni.updateFile());
}

// Keeps the video's width and derives its height from the picture's proportions. A width of 320
// with a 640 by 480 picture gives 240, plus the height of the control bar when the player shows
// its full controls.
void TMainForm::Tilpashjde1Click()
{
    if (!IsVideoSelected())
        return;
    auto *video = qobject_cast<controls::TWindowsMediaPlayer2 *>(m_selectObject.Ctrl);
    if (!video)
        return;
    const int pictureWidth = video->imageSourceWidth();
    const int pictureHeight = video->imageSourceHeight();
    // A media whose picture is not known yet has no proportions to fit.
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return;
    const bool fullBar = video->uiMode().compare(QLatin1String("full"), Qt::CaseInsensitive) == 0;
    const int bar = fullBar ? controls::TWindowsMediaPlayer2::kControlBarHeight : 0;
    // The product is taken in double, so it cannot overflow an int and the fraction survives until
    // rounding: a width of 321 gives 240.75 and so 241. The bar is added afterwards because it is
    // not part of the picture.
    video->resize(video->width(),
                  core::roundHalfEven(double(video->width()) * pictureHeight / pictureWidth) + bar);
    WriteVideoObjectKeys(video);
}

// Moves the tool window out of sight or back according to the pointer's row y. A pending show
// request comes first and ends the call, so the same pointer move cannot hide the window again.
void TMainForm::AutoHideToolWindow(int y)
{
    if (m_closing)
        return;
    core::SettingsStore &settings = core::SettingsIni();
    QWidget *tools = toolWindow(QStringLiteral("TTools1"));
    if (m_editMode && settings.readBool(kWindowCommandsQtb, kShowToolsAT, false)) {
        if (tools)
            tools->move(tools->x(), ToolTopOnScreen(settings.readInteger(kWindowCommandsQtb, kToolTop, 0), this->y()));
        // Deleted even when there is no tool window to move, so the request works for one call and
        // does not linger.
        settings.deleteKey(kWindowCommandsQtb, kShowToolsAT);
        return;
    }
    if (!m_editMode || !tools || !windowCommandNeighbours().ToolWindowAutoHides())
        return;
    // There is no separate flag: the window counts as hidden when its top is exactly
    // kHiddenToolTop.
    const bool hidden = tools->y() == kHiddenToolTop;
    // Row 20 and below hides the window, rows up to 19 bring it back. The top is stored only on
    // the way from shown to hidden; storing it on each move would overwrite the real height with
    // the hidden one.
    if (y >= kToolWindowEdge) {
        if (!hidden) {
            settings.writeInteger(kWindowCommandsQtb, kToolTop, tools->y());
            tools->move(tools->x(), kHiddenToolTop);
        }
    } else if (hidden) {
        tools->move(tools->x(), ToolTopOnScreen(settings.readInteger(kWindowCommandsQtb, kToolTop, 0), this->y()));
    }
}

// Meant to run once for a form: a second call would connect the lambdas again, and each click
// would then run its command twice.
void ConnectWindowCommands(TMainForm &form)
{
    windowCommandsConnectItem(form, "frem1", &TMainForm::frem1Click);
    windowCommandsConnectItem(form, "tilbage1", &TMainForm::tilbage1Click);
    windowCommandsConnectItem(form, "side11", &TMainForm::side11Click);
    windowCommandsConnectItem(form, "Hotspot1", &TMainForm::Hotspot1Click);
    windowCommandsConnectItem(form, "Paste", &TMainForm::PasteClick);
    windowCommandsConnectItem(form, "Copy1", &TMainForm::Copy1Click);
    windowCommandsConnectItem(form, "maximini1", &TMainForm::maximini1Click);
    // The hidden menu's item and the lock items of the objects' context menus share one command.
    QList<QAction *> lockItems{MainMenuItem(&form, "lockToPage5")};
    for (const char *name : {"lockToPage1", "lockToPage2", "lockToPage3", "lockToPage4"}) {
        if (QAction *item = form.findChild<QAction *>(QLatin1String(name)))
            lockItems << item;
    }
    // The context menus tick the items when the object they were opened for is locked, and
    // a click flips a ticked item before it is heard: the tick it had is the opposite.
    for (QAction *item : lockItems) {
        // An item that is not checkable always reports false, which alone would read as having
        // been ticked. The isCheckable test makes such an item lock; a ticked checkable item
        // arrives as false and unlocks.
        QObject::connect(item, &QAction::triggered, &form,
                         [&form, item](bool checked) { form.lockToPage5Click(item->isCheckable() && !checked); });
    }
}

} // namespace quorelle::editor
