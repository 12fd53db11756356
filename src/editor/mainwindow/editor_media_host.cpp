/*
 * Connects the media and video windows to the editor by filling one `media::MediaWindowHost` with
 * callbacks and handing it to `media::setVideoWindowHost`. The callbacks capture nothing and look
 * up the main window, the property windows or the scanning services anew on each call, so they
 * follow windows that come and go after installation. Where a looked-up window or service is
 * absent, a query answers null, 0, an empty string or false, and a command does nothing to it. The
 * host is filled completely before it is handed over at the end.
 */
#include "editor/mainwindow/editor_media_host.h"

#include "editor/common/main_window_routines.h"

#include "controls/objects/windows_media_player2.h"
#include "core/base/virtual_keys.h"
#include "core/files/picture_file_names.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/scanning_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/base/window_commands.h"
#include "editor/mainwindow/testmode/video_objects.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/picture_objects.h"
#include "editor/properties/button_form.h"
#include "editor/properties/picture_properties.h"
#include "media/video/video_window.h"
#include "media/windows/media_window_host.h"
#include "platform/timer.h"

#include <QAction>
#include <QKeySequence>

namespace quorelle::editor {

namespace {

// Without scanning services the page counts as not scanned, so callers need no check of their own.
bool editorPageScanned()
{
    const ScanningServices *s = scanning();
    return s && s->ScanActiveInProject();
}

/// The main window's two switch items take a key, or lose it with 0.
void setEditorMainScanKeys(int clickKey, int moveKey)
{
    // Each menu item is looked up separately, so one that is not found does not stop the other
    // from getting its key. With a click key of `Qt::Key_Space` and a move key of 0, `ScanClick1`
    // answers to the space bar and `ManuelScan1` is left without a shortcut.
    TMainForm *form = MainForm();
    if (!form)
        return;
    if (QAction *item = MainMenuItem(form, "ScanClick1"))
        item->setShortcut(clickKey ? QKeySequence(clickKey) : QKeySequence());
    if (QAction *item = MainMenuItem(form, "ManuelScan1"))
        item->setShortcut(moveKey ? QKeySequence(moveKey) : QKeySequence());
}

} // namespace

void InstallEditorMediaWindowHost()
{
    media::MediaWindowHost host;
    host.project = []() -> core::IniDocument * {
        // Asked at each call rather than once at installation. The pointer points into the main
        // window's own project, so the receiver must not delete it, and it is null while there is
        // no main window.
        MainWindowServices *w = mainWindow();
        return w ? &w->ProjectIni() : nullptr;
    };
    host.saveProject = [] {
        // The result of the write goes to `ReportWrite`; the media window gets no answer back
        // about whether the project was stored.
        if (MainWindowServices *w = mainWindow())
            core::ReportWrite(w->ProjectIni().updateFile());
    };
    host.mainWindow = []() -> QWidget * {
        MainWindowServices *w = mainWindow();
        return w ? w->Form() : nullptr;
    };
    // The main window's gaze button size, taken when it was made; 140 before.
    host.buttonSize = [] {
        const TMainForm *form = MainForm();
        return form ? form->EyeTrackerButtonSize() : 0;
    };
    host.controlbarHeight = [](controls::TWindowsMediaPlayer2 *video) {
        MainWindowServices *w = mainWindow();
        // A height of 0 stands for no control bar to make room for when the main window is gone.
        return w ? GetControlbarHeight(*w, video) : 0;
    };
    host.videoFile = [](const QString &name) {
        MainWindowServices *w = mainWindow();
        return w ? core::pictures::FindObjectVideoFile(w->DataFolder(), name) : QString();
    };
    host.videoReturned = [](controls::TWindowsMediaPlayer2 *video) {
        // `video` is used without a check, so the caller must pass a real player. The sound is
        // switched on before the page's icons are put back over the video.
        video->setMute(false);
        AddVideoOverlayIcons(video);
    };
    host.pageVideoBookmarks = [](controls::TWindowsMediaPlayer2 *video) -> QMenu * {
        // The bookmarks are built for this video first, and the menu is fetched afterwards. In the
        // opposite order the caller could get a menu without this video's entries.
        CreateWindowsVideoBooksmarks(video);
        return PopupMenuVideoBookmarks();
    };
    host.closeMainPlayer = [] {
        if (MainWindowServices *w = mainWindow())
            w->CloseMediaPlayer1();
        // Runs even when there is no main window, because it goes to the editor's neighbours and
        // not to the player.
        editorWindowNeighbours().SetEventSoundsDone();
    };
    host.editMode = [] {
        const MainWindowServices *w = mainWindow();
        return w && w->EditMode();
    };
    host.windowMade = [](const QString &className, QWidget *window) { registerToolWindow(className, window); };
    host.bookmarkEditing = true;
    host.editorCommands = true;
    host.buttonSelected = [] { return IsButtonSelected(); };
    // The control itself is handed over with an empty name, so no object name has to be known
    // here.
    host.selectControl = [](QWidget *control) { SelectObjectByName(QString(), control); };
    host.pasteClipboardIntoButton = [] {
        // The origin tells the button window that the paste comes from a video window and not from
        // its own button.
        if (TfmButton *window = fmButton())
            window->btnPasteBtnImageClick(ButtonCommandOrigin::VideoWindow);
    };
    host.pasteClipboardOntoPage = [] {
        // When nothing was pasted the fit to the page must not run, since there is no new picture
        // for it to work on.
        if (!PasteClipboardImageObject())
            return;
        if (TfmEgenskBillede *window = fmEgenskBillede())
            window->btnTilpasTilSideClick();
    };

    host.scanningRuns = [] { return editorPageScanned(); };
    host.scanDisabled = [] {
        // False is also the answer when there are no scanning services, so it does not mean that
        // scanning is running; `scanningRuns` tells that.
        const ScanningServices *s = scanning();
        return s && s->disableScanning();
    };
    host.autoScan = [] {
        const ScanningServices *s = scanning();
        return s && s->AutoScanOn();
    };
    host.scanClickWait = [] {
        ScanningServices *s = scanning();
        return s && s->ScanClickWaitSet();
    };
    host.pageHasScanMode = [] {
        const ScanningServices *s = scanning();
        // Scan mode 0 counts as no scanning on the page; every other value counts as a mode.
        return s && s->ScanMode() != 0;
    };
    host.scanStepInterval = [] {
        const ScanningServices *s = scanning();
        // Both the services and their timer may be missing; 0 then means that there is no step
        // interval to follow. `scanBlinkInterval` keeps the same rule.
        return s && s->tiSkanTilObjekt() ? s->tiSkanTilObjekt()->interval() : 0;
    };
    host.scanBlinkInterval = [] {
        const ScanningServices *s = scanning();
        return s && s->tiBlink() ? s->tiBlink()->interval() : 0;
    };
    host.pauseMainScanning = [] {
        if (MainWindowServices *w = mainWindow())
            w->PauseSkanClick();
    };
    host.resumeMainScanning = [] {
        if (MainWindowServices *w = mainWindow())
            w->ScanClick1Click();
    };
    host.setMainScanKeys = setEditorMainScanKeys;
    // Comes last, so that the media windows never get a host with some of its callbacks still
    // empty.
    media::setVideoWindowHost(host);
}

} // namespace quorelle::editor
