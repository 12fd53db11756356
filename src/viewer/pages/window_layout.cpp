/*
 * Works out where the main window and its backdrop go, applies that to the real windows, and
 * starts a project on its page. currentInputs gathers the screen, docking and scale; the geometry
 * functions turn these and the project's settings into rectangles, which SizeViewerWindow and
 * PlaceBackdropFrame apply. StartViewerSession and StartProjectAtPage both size the window, place
 * the backdrop and set the font before Sideskift shows the page. InstallViewerPageEngine connects
 * these functions to the main window's hooks and timers. The parts share viewerState(), whose
 * ProjectScale must be up to date before the window is sized.
 */
#include "viewer/pages/window_layout.h"

#include "core/base/virtual_keys.h"
#include "core/base/windows_color.h"
#include "core/files/folders.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/project/stored_sizes.h"
#include "media/windows/backdrop_frame.h"
#include "platform/timer.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_commands.h"
#include "viewer/interaction/viewer_transitions.h"
#include "viewer/objects/project_scale.h"
#include "viewer/objects/viewer_highlight.h"
#include "viewer/pages/page_arrows.h"
#include "viewer/pages/page_change.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/page_loader.h"
#include "viewer/pages/viewer_page_player.h"
#include "viewer/pages/viewer_timers.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>

namespace quorelle::viewer {

namespace {

// Not the same section as "Project", from which StartViewerSession reads LogActivex; the two
// spellings must be kept apart.
const QString kProjekt = QStringLiteral("Projekt");

QSize windowLayoutScreenSize()
{
    // The full screen geometry, with the area of any task bar included. Without a screen a fixed
    // size keeps the later arithmetic usable.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

WindowLayoutInputs currentInputs()
{
    WindowLayoutInputs inputs;
    inputs.screen = windowLayoutScreenSize();
    inputs.customPosition = viewerState().CustomPosition;
    // With Space absent the strip is as wide as the screen, so a docked window ends up centred: on
    // a 1920 screen a 600 wide window gets left edge 660 on either side.
    inputs.space = core::SettingsIni().readInteger(QStringLiteral("CustomPosition"), QStringLiteral("Space"),
                                                   inputs.screen.width());
    inputs.scale = viewerState().ProjectScale;
    return inputs;
}

QColor pageColour()
{
    // Looks in three places: the page's own section (page 3 is "Side3"), then StandardSiden, then
    // the built-in number.
    const core::IniDocument &ini = viewerState().ProjectIni;
    const int standard = ini.readInteger(QStringLiteral("StandardSiden"), QStringLiteral("ForeColor"), 0xA25300);
    return core::colorFromWindows(
        ini.readInteger(QStringLiteral("Side") + QString::number(viewerState().CurrentPage), QStringLiteral("ForeColor"), standard));
}

void setMainFont(TMainform *w, int defaultSize, bool scaled)
{
    const core::IniDocument &ini = viewerState().ProjectIni;
    QFont font(ini.readString(QStringLiteral("Font"), QStringLiteral("Name"), QStringLiteral("Tahoma")));
    int size = ini.readInteger(QStringLiteral("Font"), QStringLiteral("Size"), defaultSize);
    if (scaled)
        size = ScaleToProject(size, viewerState().ProjectScale);
    // QFont takes only point sizes above zero, so a stored or scaled size of 0 or less becomes 1.
    font.setPointSize(qMax(1, size));
    w->setFont(font);
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText,
                     core::colorFromWindows(ini.readInteger(QStringLiteral("Font"), QStringLiteral("Color"), core::clWindowText)));
    w->setPalette(palette);
}

// A missing PEvents gives an empty list, and repeated spaces add no empty names: "a  b" gives two
// entries.
QStringList pointEvents(int page)
{
    return viewerState()
        .ProjectIni.readString(QStringLiteral("Side") + QString::number(page), QStringLiteral("PEvents"), QString())
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Key 0 removes the action's short cut; an action name the menu does not have is passed over.
void setShortcut(TMainform *w, const char *action, int key)
{
    if (QAction *a = w->menuAction(QLatin1String(action)))
        a->setShortcut(key ? QKeySequence(core::QtKeyFromVirtualKey(key)) : QKeySequence());
}

} // namespace

bool ViewerWindowFrameless(const core::IniDocument &project)
{
    // A border therefore needs TotalScreen stored as false and FullScreenWithFrame not set to
    // true; a project with neither key has none.
    return project.readBool(kProjekt, QStringLiteral("FullScreenWithFrame"), false)
        || project.readBool(kProjekt, QStringLiteral("TotalScreen"), true);
}

// Docked, the window is centred in its strip, or lies flush with the docking edge when it is as
// wide as the strip or wider. With screen 1920, strip 800 and width 600, docked left gives 100;
// docked right gives 1920 - 600 - 100 = 1220, which is 100 into the strip starting at 1120. Not
// docked gives 660. A window wider than the screen gets a negative left edge when not docked, so
// it sticks out on both sides.
int ViewerWindowLeft(int width, const WindowLayoutInputs &inputs)
{
    const int s = inputs.screen.width();
    switch (inputs.customPosition) {
    case 0:
        return width >= inputs.space ? 0 : (inputs.space - width) / 2;
    case 1:
        return width >= inputs.space ? s - width : s - width - (inputs.space - width) / 2;
    default:
        return (s - width) / 2;
    }
}

QRect ViewerWindowGeometry(const core::IniDocument &project, const WindowLayoutInputs &inputs)
{
    const QSize stored = core::ReadStoredWindowSize(project, project.valueExists(kProjekt, QStringLiteral("MainformHeight")));
    // At least one pixel each way, whatever size is stored. A height above the screen's gives a
    // negative top: 800 on a 768 screen starts at -16.
    const int height = qMax(1, ScaleToProject(stored.height(), inputs.scale, true));
    const int width = qMax(1, ScaleToProject(stored.width(), inputs.scale, true));
    return QRect(ViewerWindowLeft(width, inputs), (inputs.screen.height() - height) / 2, width, height);
}

BackdropLayout ViewerBackdropLayout(const core::IniDocument &project, const WindowLayoutInputs &inputs, int scaleMode)
{
    BackdropLayout layout;
    const QSize s = inputs.screen;
    if (inputs.customPosition == 0 || inputs.customPosition == 1) {
        // A strip width of 0 or less means the whole screen here, while ViewerWindowLeft takes the
        // number as it is and puts the window flush with the docking edge.
        const int width = inputs.space > 0 ? inputs.space : s.width();
        layout.geometry = QRect(inputs.customPosition == 0 ? 0 : s.width() - width, 0, width, s.height());
        layout.visible = true;
        layout.pageColour = true;
        return layout;
    }
    layout.geometry = QRect(QPoint(0, 0), s);
    layout.visible = scaleMode != -1 || ViewerWindowFrameless(project);
    layout.pageColour = project.readBool(kProjekt, QStringLiteral("FrameColorAsPage"), false);
    return layout;
}

media::TfmFrame *viewerBackdrop()
{
    // The QPointer turns null if the frame is deleted elsewhere, so the next call makes a new one
    // instead of returning a dangling pointer.
    static QPointer<media::TfmFrame> frame;
    if (!frame)
        frame = new media::TfmFrame;
    return frame;
}

void PlaceViewerWindow()
{
    TMainform *w = viewerWindows().Mainform;
    if (!w)
        return;
    // Uses the window's present width, so a new size must be set before this is called. Only the
    // horizontal place changes.
    w->move(ViewerWindowLeft(w->width(), currentInputs()), w->y());
}

void SizeViewerWindow()
{
    TMainform *w = viewerWindows().Mainform;
    if (!w)
        return;
    const ViewerState &state = viewerState();
    const QRect geometry = ViewerWindowGeometry(state.ProjectIni, currentInputs());
    const bool frameless = ViewerWindowFrameless(state.ProjectIni);
    if (w->windowFlags().testFlag(Qt::FramelessWindowHint) != frameless) {
        // A new border re-creates the window, which hides it until shown again.
        const bool shown = w->isVisible();
        w->setWindowFlag(Qt::FramelessWindowHint, frameless);
        if (shown)
            w->show();
    }
    // The size comes first because PlaceViewerWindow reads the width back from the window; the top
    // edge, which that function leaves alone, is set last.
    w->setFixedSize(geometry.size());
    PlaceViewerWindow();
    w->move(w->x(), geometry.y());
}

void PlaceBackdropFrame()
{
    const ViewerState &state = viewerState();
    const BackdropLayout layout = ViewerBackdropLayout(state.ProjectIni, currentInputs(), state.ScaleMode);
    media::TfmFrame *frame = viewerBackdrop();
    if (!layout.visible) {
        frame->close();
        return;
    }
    frame->setGeometry(layout.geometry);
    frame->setColor(layout.pageColour ? pageColour()
                                      : core::colorFromWindows(state.ProjectIni.readInteger(kProjekt, QStringLiteral("FrameColor"), 0)));
    frame->show();
    // Showing the backdrop can put it over the main window, so it goes to the bottom and the main
    // window is raised again.
    frame->lower();
    if (TMainform *w = viewerWindows().Mainform)
        w->raise();
}

// Changes the colour alone; place and visibility stay as PlaceBackdropFrame left them. The page
// colour is that of CurrentPage, so the page must be set first.
void ColourBackdropForPage()
{
    const ViewerState &state = viewerState();
    media::TfmFrame *frame = viewerBackdrop();
    const bool asPage = state.ProjectIni.readBool(kProjekt, QStringLiteral("FrameColorAsPage"), false) || state.CustomPosition != -1;
    frame->setColor(asPage ? pageColour()
                           : core::colorFromWindows(state.ProjectIni.readInteger(kProjekt, QStringLiteral("FrameColor"), 0)));
}

// Only stores the new scale. The window and a scaled font take it up when SizeViewerWindow and
// setMainFont next run, so call this before them. The old scale is passed along as an input to the
// computation.
void RecomputeProjectScale()
{
    ViewerState &state = viewerState();
    const WindowLayoutInputs current = currentInputs();
    ScaleInputs inputs;
    inputs.screen = current.screen;
    inputs.space = current.space;
    inputs.customPosition = state.CustomPosition;
    inputs.scaleMode = state.ScaleMode;
    inputs.previousScale = state.ProjectScale;
    state.ProjectScale = ComputeViewerProjectScale(state.ProjectIni, inputs);
}

void StartProjectAtPage(int page)
{
    ViewerState &state = viewerState();
    TMainform *w = viewerWindows().Mainform;
    if (state.Closing || !w)
        return;
    core::SettingsStore &settings = core::SettingsIni();
    // These sections lie in the program's settings, not in the project, so opening another project
    // does not clear them by itself.
    settings.eraseSection(QStringLiteral("QTB/Dropped"));
    w->PointCounter = 0;
    w->PageVisitCounter = 0;
    settings.eraseSection(QStringLiteral("QTB\\temp"));
    SizeViewerWindow();
    PlaceBackdropFrame();
    TfmSideliste *list = viewerWindows().fmSideliste;
    if (list)
        list->LoadPageList();
    state.PageListIndex = 0;
    // The list has to be loaded before its first page can be asked for. With no list window or an
    // empty list, page stays -1 and CurrentPage is left unchanged.
    if (page == -1 && list && list->firstPageNumber())
        page = *list->firstPageNumber();
    if (page != -1)
        state.CurrentPage = page;
    if (pageBehaviours().LayOutAnswerButtons)
        pageBehaviours().LayOutAnswerButtons();
    // The main-window font of a project opened in place is scaled as at start.
    setMainFont(w, 10, true);
    UpdateVisitList();
    w->raise();
    Sideskift();
    // Cleared only after Sideskift, so the flag set by openLinkedProject still holds while the
    // first page is being shown.
    state.LinkedProjectOpened = false;
}

void StartViewerSession()
{
    ViewerState &state = viewerState();
    TMainform *w = viewerWindows().Mainform;
    if (state.Closing || !w)
        return;
    SkipFirstPageTransition();
    w->unsetCursor();
    const core::IniDocument &ini = state.ProjectIni;
    // Gives the user a private copy of the log that came with the project. An existing user log is
    // never overwritten, and since mkpath is tested last, the folder is made only when there is
    // something to copy.
    if (ini.readBool(QStringLiteral("Project"), QStringLiteral("LogActivex"), false)) {
        const QString projectLog = state.ProjectFolder + QStringLiteral("Log.ini");
        const QString userFolder = core::GetAppDataFolder() + QStringLiteral("Userlogs/") + state.ProjectName;
        const QString userLog = userFolder + QStringLiteral("/Log.ini");
        if (QFile::exists(projectLog) && !QFile::exists(userLog) && QDir().mkpath(userFolder))
            QFile::copy(projectLog, userLog);
    }
    core::SettingsStore &settings = core::SettingsIni();
    settings.eraseSection(QStringLiteral("QTB/Dropped"));
    w->PointCounter = 0;
    w->PageVisitCounter = 0;
    w->ExecutedEventList.clear();
    // Only the intervals are set here; neither timer is started.
    w->timer(QStringLiteral("tiHoldMouseDelay"))->setInterval(ini.readInteger(kProjekt, QStringLiteral("HoldMouseDelay"), 1));
    w->timer(QStringLiteral("tiClickDelay"))->setInterval(ini.readInteger(kProjekt, QStringLiteral("ClickDelay"), 300));
    SizeViewerWindow();
    PlaceBackdropFrame();
    if (TfmSideliste *list = viewerWindows().fmSideliste)
        list->FillRandomPageList();
    setShortcut(w, "frem1", ini.readInteger(QStringLiteral("Siden"), QStringLiteral("SideskiftFremTast"), 34));
    setShortcut(w, "tilbage1", ini.readInteger(QStringLiteral("Siden"), QStringLiteral("SideskiftTilbageTast"), 33));
    // Converts the older yes/no setting into a key number. KanTastLyd is deleted and SoundKey
    // written, replacing any value there, so once the file is saved later starts take the other
    // branch and read 123 from SoundKey.
    if (ini.readBool(QStringLiteral("Siden"), QStringLiteral("KanTastLyd"), false)) {
        setShortcut(w, "AfspilSideLyd1", 123);
        state.ProjectIni.deleteKey(QStringLiteral("Siden"), QStringLiteral("KanTastLyd"));
        state.ProjectIni.writeInteger(QStringLiteral("Siden"), QStringLiteral("SoundKey"), 123);
        core::ReportWrite(state.ProjectIni.updateFileWithOwnChanges());
    } else {
        setShortcut(w, "AfspilSideLyd1", ini.readInteger(QStringLiteral("Siden"), QStringLiteral("SoundKey"), 0));
    }
    setMainFont(w, 20, false);
    state.PageChanging = false;
    w->Tilbage()->hide();
    // Top-most only when the project asks for it ([Project] StayOnTop).
    MakeFormTopmost(w);
    // Any other CursorMode leaves the arrows' cursors as they are.
    if (state.CursorMode == 1) {
        w->Frem()->setCursor(state.ObjectCursor);
        w->Tilbage()->setCursor(state.ObjectCursor);
    } else if (state.CursorMode == 0) {
        w->Frem()->setCursor(Qt::PointingHandCursor);
        w->Tilbage()->setCursor(Qt::PointingHandCursor);
    }
    if (pageBehaviours().LayOutAnswerButtons)
        pageBehaviours().LayOutAnswerButtons();
    w->raise();
    w->PlaceMenuButton();
    SizeViewerArrows();
    // Filled for the current page before Sideskift shows it.
    w->PointEventList = pointEvents(state.CurrentPage);
    Sideskift();
    state.LinkedProjectOpened = false;
    // Its handler stops the timer at the first tick, then raises and activates the window, so this
    // happens once.
    w->timer(QStringLiteral("tiBringToFront"))->start();
}

// Needs the main window to be registered in viewerWindows() and must run before
// StartViewerSession, which starts a timer connected here. Call it once per window: a second call
// would connect the timer handlers again and run them twice per tick.
void InstallViewerPageEngine()
{
    TMainform *w = viewerWindows().Mainform;
    if (!w)
        return;
    MainformHooks &hooks = w->hooks();
    hooks.Sideskift = [] { Sideskift(); };
    hooks.ClearViewerPage = [] { ClearViewerPage(); };
    hooks.PaintViewerPageBackground = [] { PaintViewerPageBackground(); };
    hooks.acFremExecute = [] { acFremExecute(); };
    hooks.acTilbageExecute = [] { acTilbageExecute(); };
    hooks.StepForward = [] { StepForward(); };
    hooks.StartViewerSession = [] { StartViewerSession(); };
    hooks.SizeViewerWindow = [] { SizeViewerWindow(); };
    hooks.PlaceBackdropFrame = [] { PlaceBackdropFrame(); };
    InstallViewerTransitions();
    // Objects without any action get no mouse-over highlight.
    setObjectActionTest([](const QString &name) { return ObjectHasAction(name, QStringLiteral("All")); });
    pageBehaviours().SpeakText = [](const QString &text) { SpeakText(text); };
    // The page changes after a sound, the arrows' wait and the automatic turn.
    InstallViewerPagePlayer(*w);
    InstallViewerTimers(*w);
    // A single tick ends the page-changing state. With w as the context object the connection goes
    // when the window does, so the captured pointer is not used after that.
    QObject::connect(w->timer(QStringLiteral("tiChangingPage")), &platform::Timer::timeout, w, [w] {
        w->timer(QStringLiteral("tiChangingPage"))->stop();
        viewerState().PageChanging = false;
    });
    QObject::connect(w->timer(QStringLiteral("tiSpeekTextboxes")), &platform::Timer::timeout, w, [w] {
        w->timer(QStringLiteral("tiSpeekTextboxes"))->stop();
        SpeakTextFields(true);
    });
    // Only a page list window that already exists gets the callback.
    if (TfmSideliste *list = viewerWindows().fmSideliste)
        list->showPage = [] { Sideskift(); };
}

} // namespace quorelle::viewer
