/*
 * Carries out what a click on a page object or a page's own link starts: files, programs, picture
 * folders, videos, sounds, timelines and page changes. The media functions do the running; this
 * code gives them a ClickLinkHost, built anew for each call, whose callbacks reach the Viewer's
 * state, windows and page behaviours. A click goes through ExecuteViewerObjectLink first, and its
 * events follow only if that link run allows it. viewerLinkServices() holds replaceable platform
 * calls, with the real ones used where a member is unset. InstallViewerLinks has to run before
 * pageBehaviours() can start any of this.
 */
#include "viewer/interaction/viewer_links.h"

#include "controls/objects/windows_media_player2.h"
#include "core/files/desktop_documents.h"
#include "core/files/shell_link.h"
#include "core/files/write_report.h"
#include "core/play/event_keys.h"
#include "core/play/page_arrows.h"
#include "core/project/ini_document.h"
#include "core/templates/crossword_layout.h"
#include "media/play/click_link_runner.h"
#include "media/sound/event_sound_rule.h"
#include "media/video/video_service_opener.h"
#include "media/windows/image_display.h"
#include "platform/timer.h"
#include "platform/wait.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/objects/viewer_objects.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QScreen>

namespace quorelle::viewer {

namespace {

/// A link longer than this is no file name a project could mean.
constexpr int kLongestFileLink = 10 * 1024;

// Calls an optional hook only when it is set, so a behaviour that is not installed is skipped
// quietly. A return value is dropped; callers that need one test the hook themselves.
template <typename F, typename... Args>
void viewerLinksCall(const F &f, Args &&...args)
{
    if (f)
        f(std::forward<Args>(args)...);
}

core::IniDocument &viewerLinksIni()
{
    return viewerState().ProjectIni;
}

// Nothing more is started once the window is closing or a linked project has been opened.
bool clickBlocked()
{
    const ViewerState &state = viewerState();
    return state.Closing || state.LinkedProjectOpened;
}

// A relative link stays in the project's folder and no link names a variable or runs on
// for pages: such a text is no file the project may open.
bool refusedFileLink(const QString &exeFile)
{
    // The limit is 10 * 1024 = 10240 characters: 10239 pass and 10240 are refused. The ".." and
    // "$" are looked for anywhere in the text, not only at its start.
    return exeFile.size() >= kLongestFileLink || exeFile.contains(QLatin1String(".."))
        || exeFile.contains(QLatin1Char('$'));
}

// A shortcut opens what it points to, except the one program that wants its shortcut.
QString followShortcut(const QString &path)
{
    // Any path without the .lnk ending comes back unchanged, whatever the case of its letters.
    if (!path.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive))
        return path;
    const QString target = core::ResolveShellLink(path);
    // An empty target means there is nothing to follow, so the shortcut's own path is kept. The
    // named program is compared by file name alone, wherever it is installed.
    if (target.isEmpty() || QFileInfo(target).fileName().compare(QLatin1String("vo8zazi.exe"), Qt::CaseInsensitive) == 0)
        return path;
    return target;
}

// Null while there is no main window; the host then carries no timer.
platform::Timer *afterExecuteFileTimer()
{
    TMainform *main = viewerWindows().Mainform;
    return main ? main->timer(QStringLiteral("tiAfterExecuteFile")) : nullptr;
}

// The advent page opens a door only by its button; any other page changes as usual.
void changePageAfterClick(const QString &name, bool linkClick)
{
    // A click on a link asks for its own kind of page change and skips the advent test below.
    if (linkClick) {
        ChangeViewerPageOnEvent(QStringLiteral("LinkKlikSideskift"));
        return;
    }
    const QString page = PageSection(viewerState().CurrentPage);
    // The page is known by its pagename key, in any letter case. A page without the key is an
    // ordinary one and changes at once.
    if (viewerLinksIni().readString(page, QStringLiteral("pagename"), QString()).compare(QLatin1String("xmasmenu"),
                                                                                Qt::CaseInsensitive) != 0) {
        ChangeViewerPageOnEvent(QStringLiteral("ObjektKlikSideskift"));
        return;
    }
    // On the advent page a click on another kind of object changes no page and gives no beep.
    if (GetViewerObjectType(name) != QLatin1String("knap"))
        return;
    ViewerLinkServices &services = viewerLinkServices();
    // The service can supply another date than the system's, so the doors can be tried out at any
    // time of year.
    const QDate today = services.today ? services.today() : QDate::currentDate();
    // The button's caption holds the day number. A door that may not open yet beeps instead of
    // changing the page.
    if (AdventDoorOpens(viewerLinksIni().readString(name, core::clickkeys::Caption, QString()), today))
        ChangeViewerPageOnEvent(QStringLiteral("ObjektKlikSideskift"));
    else if (services.beep)
        services.beep();
    else
        QApplication::beep();
}

void openExternally(const QUrl &address)
{
    // An address the desktop may not open ends here without a message, before either way of
    // opening it.
    if (!core::DesktopMayOpen(address))
        return;
    ViewerLinkServices &services = viewerLinkServices();
    if (services.openExternally)
        services.openExternally(address);
    else
        QDesktopServices::openUrl(address);
}

/// The Viewer's video-service link: the simple or the full window, modally, unless it is open.
void showViewerVideoServiceWindow(const media::VideoServiceRequest &request)
{
    media::VideoServiceOpener opener;
    media::VideoServiceHost &host = opener.host;
    // The size is read from and written to the viewer state itself, so a change made in the window
    // is still there when it is opened again.
    host.buttonSize = [] { return viewerState().GazeButtonSize; };
    host.setButtonSize = [](int size) { viewerState().GazeButtonSize = size; };
    host.projectName = [] { return viewerState().ProjectName; };
    host.wait = [](int ms) {
        if (ViewerLinkServices &services = viewerLinkServices(); services.wait)
            services.wait(ms);
        else
            platform::WaitWithMessages(quint32(ms));
    };
    // The Viewer gives the page a second after the simple window's grid comes or goes.
    host.waitAfterGrid = true;
    // The Viewer's switch scanning fills the scan entries.
    opener.parent = viewerWindows().Mainform;
    // Each window is stored by its class name, which is how ViewerVideoServiceWindowShown() can
    // later tell whether one is open.
    opener.windowMade = [](QWidget *window, const QString &className) {
        if (className == QLatin1String("TfmYoutubeSimple"))
            viewerWindows().fmYoutubeSimple = window;
        else
            viewerWindows().fmYoutube = window;
    };
    media::OpenVideoServiceWindow(request, opener);
}

/// An object's picture large in the picture window, over the screen of the main window.
void showViewerImageFullScreen(QWidget *control)
{
    TMainform *main = viewerWindows().Mainform;
    media::TfmImageDisplay *display = ViewerImageDisplay();
    // The main window, the picture window and a control to take the picture from are all needed;
    // without one of them nothing is shown.
    if (!main || !display || !control)
        return;
    const QScreen *screen = main->screen();
    // Without a screen for the window the picture covers the window's own area instead.
    const QRect area = screen ? screen->geometry() : main->geometry();
    media::ShowImageFullScreen(display, control, viewerState().dataFolder(), area);
}

// Collects all the media code needs for one run. Plain values such as the data folder and the link
// chain are taken now, so the host should not be kept for a later click. The callbacks look up the
// state and hooks when called and so see changes made during the run.
media::ClickLinkHost viewerClickHost()
{
    ViewerState &state = viewerState();
    media::ClickLinkHost host;
    host.project = &state.ProjectIni;
    host.dataFolder = state.dataFolder();
    host.blocked = [] { return clickBlocked(); };
    // The jukebox takes its links through pageBehaviours(); where it is not installed a
    // "play:" link still ends the click quietly.
    host.executeJukebox = [](const QString &name, const QString &link, bool fromDest) {
        const PageBehaviours &b = pageBehaviours();
        // True means the link was handled. Without a jukebox that is so only for a link classified
        // as a jukebox link; other links go on to the next kind.
        return b.ExecuteJukebox ? b.ExecuteJukebox(name, link, fromDest)
                                : core::ClassifyExeFile(link) == core::LinkKind::Jukebox;
    };
    host.pictureFolderLink = [](const QString &name, const QString &link, bool fromDest, bool thumbs) {
        return OpenPictureFolderLink(name, link, fromDest, thumbs);
    };
    host.videoServiceLink = [](const QString &section) { return OpenVideoServiceLink(section); };
    host.playVideoInWindow = [](QWidget *control) {
        const PageBehaviours &b = pageBehaviours();
        // False both when no hook is installed and when the hook does not take the control, so the
        // caller can try another way.
        return b.PlayVideoInWindow && b.PlayVideoInWindow(control);
    };
    host.simpleVideoLayout = [](const QString &section) { return SetSimpleVideoLayout(section); };
    host.beforePictureFolder = [] { viewerLinksCall(pageBehaviours().RemoveGazeRegions); };
    host.showImageFullScreen = [](QWidget *control) { showViewerImageFullScreen(control); };
    host.openFolderViewer = [](const QString &folder, const QString &trigger, bool thumbs, int order) {
        if (const PageBehaviours &b = pageBehaviours(); b.OpenFolderViewer)
            b.OpenFolderViewer(folder, trigger, thumbs, order);
    };
    host.pauseScanning = [] {};
    host.showVideoServiceWindow = [](const media::VideoServiceRequest &request) { showViewerVideoServiceWindow(request); };
    host.openExternally = [](const QUrl &address) { openExternally(address); };
    host.stopMediaBeforeLaunch = [] { StopMediaBeforeLaunch(); };
    host.closeMediaPlayersForPage = [] { CloseMediaPlayers(); };
    host.refuseFileLink = [](const QString &exeFile) { return refusedFileLink(exeFile); };
    host.resolvePageLinkFile = [](const QString &path) { return followShortcut(path); };
    // The main window gives up its topmost place first, as what the link opens could otherwise
    // stay hidden behind it.
    host.beforePageLinkOpens = [] {
        if (TMainform *main = viewerWindows().Mainform)
            MakeFormNotTopmost(main);
    };
    // An empty optional means no arrow settings go to the opened project. They are read only when
    // the KvibButton key is on.
    host.arrowsToPass = []() -> std::optional<media::ArrowSettings> {
        const core::IniDocument &project = viewerLinksIni();
        if (!project.readBool(QStringLiteral("Projekt"), core::clickkeys::KvibButton, false))
            return std::nullopt;
        TMainform *main = viewerWindows().Mainform;
        // With no main window the arrow size is worked out from a width of 0.
        return media::ArrowSettings{core::ReadABSize(project, main ? main->width() : 0), core::ReadLColor(project),
                                    core::ReadRColor(project)};
    };
    host.launch = [](const QString &program, const QStringList &arguments, const QString &folder, qint64 *process) {
        ViewerLinkServices &services = viewerLinkServices();
        // A replacement launch gets no process pointer, so only startDetached() can fill in the
        // process id.
        return services.launch ? services.launch(program, arguments, folder)
                               : QProcess::startDetached(program, arguments, folder, process);
    };
    // The list is passed by address, so what is added to it outlasts this host.
    host.startedViewers = &state.StartedLinkedViewers;
    host.processRuns = viewerLinkServices().processRuns;
    host.wait = viewerLinkServices().wait;
    host.afterExecuteFile = afterExecuteFileTimer();
    host.programFolder = viewerLinkServices().programFolder;
    host.linkChain = state.LinkedFrom;
    // The current project becomes the last link of the chain. Its three parts are joined as they
    // stand, so the folder must end in a separator and the extension must bring its dot. An
    // unnamed project adds nothing.
    if (!state.ProjectName.isEmpty())
        host.linkChain << state.ProjectFolder + state.ProjectName + state.ProjectExt;

    host.showList = [](const QString &section, const QString &key) { viewerLinksCall(pageBehaviours().ShowListedObjects, section, key); };
    host.hideList = [](const QString &section, const QString &key) { viewerLinksCall(pageBehaviours().HideListedObjects, section, key); };
    host.hasAnyAction = [](const QString &name) { return ObjectHasAction(name, QStringLiteral("All")); };
    host.pageSoundDone = [] { ViewerSoundFlags().PageSoundFree = true; };
    host.changePage = [](const QString &name, bool linkClick) { changePageAfterClick(name, linkClick); };
    // Asked at the time of the call, because the link being run may itself have opened a project
    // since the host was built.
    host.openingOtherProject = [] { return viewerState().LinkedProjectOpened; };
    host.startTimeline = [](const QString &name) { viewerLinksCall(pageBehaviours().StartTimeline, name); };
    host.stopTimeline = [](const QString &name) { viewerLinksCall(pageBehaviours().StopTimeline, name); };
    // Quits with the same arguments as the end panel's stop button.
    host.quit = [] {
        if (TMainform *main = viewerWindows().Mainform)
            main->QuitViewer(false, false);
    };
    host.startVideo = [](const QString &section, const QString &key) {
        viewerLinksCall(pageBehaviours().StartVideoFromTimeline, section, key);
    };
    return host;
}

} // namespace

// One shared set, made on first use. Members left unset fall back to the platform's own calls
// where they are used, so a caller sets only what it wants replaced.
ViewerLinkServices &viewerLinkServices()
{
    static ViewerLinkServices services;
    return services;
}

// Puts the functions below behind the page behaviours' hooks. Calling it again only sets the same
// four hooks once more.
void InstallViewerLinks()
{
    PageBehaviours &b = pageBehaviours();
    b.RunPageLink = [] { ExecuteViewerPageLink(); };
    b.RunObjectLink = [] { ExecuteViewerObjectLink(); };
    b.RunClickEvents = [] { FireViewerClickEvents(); };
    b.SwapCrosswordStyle = [] { SwapViewerCrosswordStyle(); };
}

void ExecuteViewerObjectLink()
{
    if (clickBlocked())
        return;
    // Running the link can delete the clicked control, for example by changing the page. The
    // QPointer then turns null and the click events are left out.
    QPointer<QWidget> clicked = viewerSelection().Ctrl;
    if (media::RunObjectLink(viewerClickHost(), clicked) && clicked)
        FireViewerClickEvents();
}

// Runs the link of the current page's own section, with the main window in place of a clicked
// control. The blocked test goes along as a callback of the host.
void ExecuteViewerPageLink()
{
    media::RunPageLink(viewerClickHost(), PageSection(viewerState().CurrentPage), viewerWindows().Mainform);
}

void FireViewerClickEvents()
{
    const ViewerSelection &selection = viewerSelection();
    QPointer<QWidget> clicked = selection.Ctrl;
    // The selection can be empty or its control already deleted; then there are no events to run.
    if (clickBlocked() || !clicked)
        return;
    // The control goes along with how it was clicked: whether a link in it was hit, and the
    // selection's tag.
    media::RunClickEvents(viewerClickHost(), clicked, selection.LinkClicked, selection.sTag);
}

// Builds a host of its own, so it can be used outside a click. The host's pictureFolderLink
// callback comes back here as well.
bool OpenPictureFolderLink(const QString &name, const QString &link, bool absolute, bool thumbs)
{
    return media::RunPictureFolderLink(viewerClickHost(), name, link, absolute, thumbs);
}

// A window that exists but is hidden does not count as shown. Either of the two is enough.
bool ViewerVideoServiceWindowShown()
{
    const ViewerWindows &windows = viewerWindows();
    return (windows.fmYoutube && windows.fmYoutube->isVisible())
        || (windows.fmYoutubeSimple && windows.fmYoutubeSimple->isVisible());
}

bool OpenVideoServiceLink(const QString &section)
{
    return media::RunVideoServiceLink(viewerClickHost(), section);
}

core::VideoGrid SetSimpleVideoLayout(const QString &section)
{
    return media::SimpleVideoLayout(viewerLinksIni(), section);
}

// Stops the main player first, then the recorder, then a selected video object. The host runs it
// as the step before a program is launched.
void StopMediaBeforeLaunch()
{
    CloseMediaPlayers();
    viewerLinksCall(pageBehaviours().StopRecorder);
    // The cast gives null for an empty selection or another kind of object, and nothing more is
    // stopped.
    if (auto *video = qobject_cast<controls::TWindowsMediaPlayer2 *>(viewerSelection().Ctrl.data()))
        video->stop();
}

void CloseMediaPlayers()
{
    // The recorder's own player belongs to the recorder window, which the Viewer lacks yet.
    viewerLinksCall(pageBehaviours().StopMainPlayer);
}

// Acts only when the selected object's own section names the swap command. The swap changes the
// project in memory first and is saved afterwards.
void SwapViewerCrosswordStyle()
{
    QWidget *selected = viewerSelection().Ctrl;
    if (viewerState().Closing || !selected)
        return;
    const QString name = selected->objectName();
    // The value is lowered before the comparison, so "CRW:Swap" counts too; a missing key gives an
    // empty text and ends here.
    if (viewerLinksIni().readString(name, core::clickkeys::CRWButton, QString()).toLower() != QLatin1String("crw:swap"))
        return;
    QStringList objects;
    // The swap works on object names, so those of all the Viewer's objects are gathered first.
    for (const TMyObject &object : viewerObjects())
        objects << object.Navn;
    core::SwapCrosswordStyle(viewerLinksIni(), viewerState().CurrentPage, objects);
    // A project that cannot be written keeps the swap for this session.
    core::ReportWrite(viewerLinksIni().updateFileWithOwnChanges());
}

// With the caption "~5" the mark is removed and 5 remains: the door stays shut on 4 December,
// opens from the 5th to the 31st and is shut again in January. A caption that is no whole number
// opens no door.
bool AdventDoorOpens(const QString &caption, const QDate &today)
{
    bool number = false;
    // Works on a copy, because remove() changes the string it is called on.
    const int day = QString(caption).remove(QLatin1Char('~')).trimmed().toInt(&number);
    return number && today.month() == 12 && today.day() >= day;
}

media::TfmImageDisplay *ViewerImageDisplay()
{
    static QPointer<media::TfmImageDisplay> display;
    TMainform *main = viewerWindows().Mainform;
    // Made at the first call that finds a main window, and null before that. Since it is deleted
    // with that window, the QPointer turns null and a later window gets a new one. The flags are
    // passed to setParent() again because it would otherwise make the display a plain child inside
    // the main window.
    if (!display && main) {
        display = new media::TfmImageDisplay;
        // It goes with the main window.
        display->setParent(main, display->windowFlags());
    }
    return display;
}

} // namespace quorelle::viewer
