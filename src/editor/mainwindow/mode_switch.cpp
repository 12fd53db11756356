/*
 * Switches the main window between editing a page and running it as a test, and sets up how a
 * window takes dropped files. designmode1Click reads m_editMode to learn the direction, leaves
 * early when a switch must not happen, does the work common to both directions and then runs one
 * of two branches, each of which flips the flag before it calls ShowPage. Work on other windows
 * goes through a ModeSwitchNeighbours object, either an installed one or the default. The page a
 * run starts on is kept until the run ends, so that editing can resume there if the run stopped on
 * the closing page.
 */
#include "editor/mainwindow/mode_switch.h"

#include "editor/common/windows/log_host.h"

#include "core/base/dialog_service.h"
#include "core/base/virtual_keys.h"
#include "core/files/write_report.h"
#include "core/play/event_keys.h"
#include "core/project/page_list.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/object_pop_ups.h"
#include "editor/common/scanning_services.h"
#include "editor/common/windows/tool_window_memory.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/pages/page_transitions.h"
#include "editor/events/pages/show_page.h"
#include "editor/events/pages/show_page_neighbours.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/events/timelines/timeline_form.h"
#include "editor/events/timelines/timelines.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editing/drop_files.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "editor/mainwindow/testmode/scoring.h"
#include "editor/media/editor_jukebox.h"
#include "editor/objects/object_deletion.h"
#include "editor/project/page_lists.h"
#include "editor/project/start_form.h"
#include "editor/project/test_project_form.h"
#include "editor/tools/tools_window.h"
#include "media/page/page_player.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace quorelle::editor {

namespace {

// Serves while nothing else is installed; its methods are the base-class ones below, which act on
// whichever windows and services exist at the time of the call.
ModeSwitchNeighbours modeSwitchStandIns;
// Borrowed, not owned: whoever installs an object has to put nullptr back before destroying it, or
// the next mode switch calls through a dangling pointer.
ModeSwitchNeighbours *installedModeSwitchNeighbours = nullptr;

// Searches direct children only, so an action with the same name deeper in the widget tree is not
// found. The result is null when the window has no such action.
QAction *menuAction(QWidget *window, const char *name)
{
    return window->findChild<QAction *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// A key of 0 takes the shortcut away instead of setting one, which is how the mode switch turns
// off keys that belong to the test. An action the window lacks is passed over.
void setShortcut(QWidget *window, const char *name, int virtualKey)
{
    if (QAction *action = menuAction(window, name))
        action->setShortcut(virtualKey == 0 ? QKeySequence() : QKeySequence(core::QtKeyFromVirtualKey(virtualKey)));
}

int sidenKey(const core::IniDocument &ini, const char *key, int fallback)
{
    return ini.readInteger(QStringLiteral("Siden"), QLatin1String(key), fallback);
}

// Null entries are skipped, so a caller can list timers without testing each of them first.
void stopTimers(std::initializer_list<platform::Timer *> timers)
{
    for (platform::Timer *timer : timers) {
        if (timer)
            timer->stop();
    }
}

/// The page the author started the running test from.
int &testedFromPage()
{
    // A function-local static, so the value outlives the click that starts the run and is still
    // there for the click that ends it. It is 0 until the first run.
    static int page = 0;
    return page;
}

/// The page editing resumes on after a test run. The closing page is the Viewer's, drawn
/// over by the end panel: left there, the author would edit a page no learner ever sees.
/// So a run that ended on it goes back to the page it started from, or, when that page has
/// gone meanwhile, to the last ordinary page.
void leaveClosingPage(TMainForm &form)
{
    const core::PageListFiles &lists = pageList().lists;
    const qsizetype closingLine = lists.numbers.size() - 1;
    const bool onClosing = form.CurrentPage() == core::ClosingPageNumber
                           || (closingLine > 0 && form.CurrentPageIndex() >= closingLine);
    if (!onClosing)
        return;
    qsizetype line = core::IndexOfPageNumber(lists, testedFromPage());
    if (line < 0 || line >= closingLine)
        line = std::max<qsizetype>(0, closingLine - 1);
    // When the line has no number, or still carries the closing page's number, the form keeps the
    // page it has. Index and number are set together so that they name the same page.
    if (const std::optional<int> page = lists.numberAt(line); page && *page != core::ClosingPageNumber) {
        form.setCurrentPageIndex(int(line));
        form.setCurrentPage(*page);
    }
}

// Both frames have to be found and visible; one that is missing or hidden gives false. Unlike
// menuAction, this search goes through all descendants of the window.
bool scanFramesShown(QWidget *window)
{
    for (const char *name : {"shScanFeltTop1", "shScanFeltTop2"}) {
        auto *frame = window->findChild<QWidget *>(QLatin1String(name));
        if (!frame || !frame->isVisible())
            return false;
    }
    return true;
}

/// The paths of a drag's data when it is nothing but existing local files.
QStringList localFiles(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        const QFileInfo info(url.toLocalFile());
        // One unsuitable entry refuses the whole drag: two pictures and a folder give an empty
        // list, not two paths. isFile() is false for folders and for paths that do not exist.
        if (!url.isLocalFile() || !info.isFile())
            return {};
        files << info.absoluteFilePath();
    }
    return files;
}

// Handles drag and drop on behalf of the window it is installed on. Returning true for the three
// drag events, also when the data is refused, keeps the window's own handlers from seeing them;
// other events take the normal route.
class DropFilesFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so this one cast fits both event types.
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (localFiles(drag->mimeData()).isEmpty())
                drag->ignore();
            else
                drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            // The list is built again from the drop's own data, so a file that has vanished since
            // the drag entered the window still leads to a refusal.
            const QStringList files = localFiles(drop->mimeData());
            if (files.isEmpty()) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            // The position is in the coordinates of the watched window, rounded to whole pixels.
            // The cast succeeds because SetupDropFiles installs the filter on widgets only.
            PJFormDropFiles1DropFiles(qobject_cast<QWidget *>(watched), files, drop->position().toPoint());
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

} // namespace

ModeSwitchNeighbours::~ModeSwitchNeighbours() = default;

void ModeSwitchNeighbours::ClearScanSwitchPressed()
{
    if (ScanningServices *scan = scanning())
        scan->setSwitchUsed(false);
}

void ModeSwitchNeighbours::RemoveScanHook()
{
    if (ScanningServices *scan = scanning())
        scan->RemoveScanHook();
}

// Asks only for a timeline window that has been made already, so leaving a test does not bring one
// into being.
void ModeSwitchNeighbours::RefreshTimelineWindow()
{
    TfmTimeline *timeline = fmTimelineIfMade();
    if (timeline && timeline->isVisible())
        timeline->ShowCurrentPageTimeline();
}

void ModeSwitchNeighbours::PickUser()
{
    PickLogUser();
}

void ModeSwitchNeighbours::SetTestButtonsEnabled(bool enabled)
{
    if (TTools1 *tools = existingTools1())
        tools->btnTest->setEnabled(enabled);
    if (TfmTestProject *testWindow = existingFmTestProject())
        testWindow->btnStopTest->setEnabled(enabled);
}

// Hiding touches only a window that exists, while showing gets one from fmTestProject() and also
// raises it above the others.
void ModeSwitchNeighbours::ShowTestWindow(bool visible)
{
    if (!visible) {
        if (TfmTestProject *testWindow = existingFmTestProject())
            testWindow->hide();
        return;
    }
    TfmTestProject *testWindow = fmTestProject();
    testWindow->show();
    testWindow->raise();
}

void ModeSwitchNeighbours::ShowTestWindowPanel2()
{
    fmTestProject()->Panel2->show();
}

void ModeSwitchNeighbours::StopJukebox()
{
    StopEditorJukebox();
}

void ModeSwitchNeighbours::SetDesignShortcuts(bool on)
{
    // The namespace is needed: without it the name would mean this method, which would call itself
    // without end.
    editor::SetDesignShortcuts(on);
}

ModeSwitchNeighbours &modeSwitchNeighbours()
{
    return installedModeSwitchNeighbours ? *installedModeSwitchNeighbours : modeSwitchStandIns;
}

void setModeSwitchNeighbours(ModeSwitchNeighbours *neighbours)
{
    installedModeSwitchNeighbours = neighbours;
}

void SetupDropFiles(QWidget *window)
{
    if (!window)
        return;
    const QString name = QStringLiteral("PJFormDropFiles1");
    // The object name is how a later call finds the earlier filter, so it has to match the name
    // set below. Deleting the filter also detaches it from the window, and deleting null does
    // nothing when this is the first call.
    delete window->findChild<QObject *>(name, Qt::FindDirectChildrenOnly);
    // The window becomes the parent and so owns the filter, which lives as long as the window or
    // until the next call replaces it.
    auto *filter = new DropFilesFilter(window);
    filter->setObjectName(name);
    window->installEventFilter(filter);
    window->setAcceptDrops(true);
}

void TMainForm::setPageChangeHook()
{
    if (media::PagePlayer *player = EditorPagePlayer())
        player->setPageChangeHook();
}

void TMainForm::removePageChangeHook()
{
    if (media::PagePlayer *player = EditorPagePlayer())
        player->removePageChangeHook();
}

// Starts a test when the window is editing and ends it otherwise. A visible start form or a page
// change in progress drops the click silently, a running sound recording gives a message, and
// visible scan frames give a beep when a test is to end. These checks come before the test buttons
// are disabled, so an early return cannot leave them disabled.
void TMainForm::designmode1Click()
{
    ModeSwitchNeighbours &n = modeSwitchNeighbours();
    if (StartFormVisible())
        return;
    m_timers.tiShowAniEffect->stop();
    if (showPageNeighbours().SoundRecorderRecording()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Stop lydoptageren")));
        return;
    }
    if (m_timers.tiChangingPage->isActive())
        return;
    // Read once here, since each branch changes m_editMode along the way. True means that editing
    // is going on now and a test is to begin.
    const bool entering = m_editMode;
    if (!entering && scanFramesShown(this)) {
        QApplication::beep();
        return;
    }
    // Both branches call processEvents, which would deliver a click on these buttons in the middle
    // of the switch, so they stay disabled until the last statement.
    n.SetTestButtonsEnabled(false);
    n.ShowTestWindow(entering);
    // The end panel belongs to the run that reached it: neither the page back in editing nor
    // a new run may show it.
    if (auto *endPanel = findChild<QWidget *>(QStringLiteral("pnlSlut"), Qt::FindDirectChildrenOnly))
        endPanel->hide();
    SoundFree().MouseSoundFree = true;
    SoundFree().PageSoundFree = true;
    ScanningServices *scan = scanning();

    if (entering) {
        if (scan)
            scan->setScanActiveInProject(false);
        // The project may choose its own page keys for the test. The fallbacks 34 and 33 are the
        // same keys the other branch puts back for editing.
        setShortcut(this, "frem1", sidenKey(m_projectIni, "SideskiftFremTast", 34));
        setShortcut(this, "tilbage1", sidenKey(m_projectIni, "SideskiftTilbageTast", 33));
        // The old flag gave F12 to the page sound; the key now says which key does.
        if (m_projectIni.readBool(QStringLiteral("Siden"), QStringLiteral("KanTastLyd"), false)) {
            // A project with the old flag gets 123 at once, and the file then holds SoundKey=123
            // without the flag, so the next test takes the else branch and reads the same key from
            // there.
            setShortcut(this, "AfspilSideLyd1", 123);
            m_projectIni.deleteKey(QStringLiteral("Siden"), QStringLiteral("KanTastLyd"));
            m_projectIni.writeInteger(QStringLiteral("Siden"), QStringLiteral("SoundKey"), 123);
            core::ReportWrite(m_projectIni.updateFile());
        } else {
            setShortcut(this, "AfspilSideLyd1", sidenKey(m_projectIni, "SoundKey", 0));
        }
        n.ClearScanSwitchPressed();
        // Has to be stored before the run can turn pages, because m_currentPage then follows the
        // run and the starting page would be lost.
        testedFromPage() = m_currentPage;
        DeleteClearOnCloseTexts();
        // Changed before ShowPage, as in the other branch, so that whatever asks for the mode
        // while the page is drawn gets the new one.
        m_editMode = false;
        m_timers.tiClickDelay->stop();
        ClearVisitedPages();
        setSkipNextTransition(true);
        LoadNamedCursor(QStringLiteral("BigRed"));
        n.ShowTestWindowPanel2();
        PageLogFile.clear();
        if (m_projectIni.readBool(QStringLiteral("Project"), QStringLiteral("LogActivex"), false)) {
            // The page is emptied before the user picker opens, and ShowPage further down draws it
            // again once the picker has closed.
            ClearPageObjects();
            n.PickUser();
        }
        const QCursor arrows = CursorMode == 1 ? CustomCursor(1) : QCursor(Qt::PointingHandCursor);
        for (QWidget *arrow : {m_frem, m_tilbage}) {
            if (arrow)
                arrow->setCursor(arrows);
        }
        HideOrRestoreToolWindows(true);
        ShowPage();
        // The starting page counts as visited: on page 7 the event asked for is 7_SV, and the
        // counter begins at 1 if that event gives points and at 0 if not.
        PageVisitCounter = IsPointEvent(QString::number(m_currentPage) + QStringLiteral("_SV")) ? 1 : 0;
        ShowVisitCounterInButtons(PageVisitCounter);
        PointCounter = 0;
        QCoreApplication::processEvents();
        // Off in test mode, so that F12 and the other editing keys do not clash with the
        // page keys the project chose.
        n.SetDesignShortcuts(false);
        skipShowHideEffects = false;
        setPageChangeHook();
    } else {
        // The test run's timelines end with it: an event must not act on the author's page.
        FreeTimelineTimers();
        n.RemoveScanHook();
        removePageChangeHook();
        ClosePopUpsOnPageChange();
        setShortcut(this, "frem1", 34);
        setShortcut(this, "tilbage1", 33);
        ExecutedEventList.clear();
        if (scan) {
            stopTimers({scan->tiSkanTilObjekt(), scan->tiBlink()});
            scan->ShowScanFrame(false);
        }
        n.SetDesignShortcuts(true);
        setShortcut(this, "AfspilSideLyd1", 0);
        FreeBackgroundPlayer();
        n.StopJukebox();
        setShortcut(this, "ScanClick1", 0);
        skipShowHideEffects = true;
        stopTimers({m_timers.tiClickDelay});
        // The pending page change and the automatic turn belong to the test: nothing of
        // them may turn the author's page.
        if (media::PagePlayer *player = EditorPagePlayer())
            player->stopTurns();
        if (scan)
            stopTimers({scan->tiSkanTilObjekt(), scan->tiBlink()});
        RubberBandActive = false;
        // Events still queued from the run are handled here, while m_editMode is still false, so
        // they do not arrive as editing input.
        QCoreApplication::processEvents();
        for (QWidget *arrow : {m_frem, m_tilbage}) {
            if (arrow)
                arrow->setCursor(Qt::PointingHandCursor);
        }
        HideOrRestoreToolWindows(false);
        m_editMode = true;
        LoadNamedCursor(QStringLiteral("Default"));
        // Has to come before ShowPage, which draws whatever page is current by then.
        leaveClosingPage(*this);
        ShowPage();
        // Follows ShowPage so that the timeline window shows the page on which editing resumes,
        // not the last one of the run.
        n.RefreshTimelineWindow();
        CloseMediaPlayer1();
        editorWindowNeighbours().StopSoundRecorder();
    }
    n.SetTestButtonsEnabled(true);
}

} // namespace quorelle::editor
