/*
 * Connects the page's test-mode behaviour in the editor to the shared media routines. The main
 * window supplies the project, the temporary document and the object list, and the neighbouring
 * windows supply the video and image displays. Highlighting goes through EditorHighlightHost,
 * which answers the media code's questions about actions, places and frame bars. Video and picture
 * display receive the control together with the screen area to use. Routines that need the main
 * window return early without one.
 */
#include "editor/common/play/page_runtime_routines.h"

#include "controls/objects/highlight_bars.h"
#include "controls/objects/zel_button.h"
#include "core/base/numbers.h"
#include "core/files/path_resolver.h"
#include "core/files/safe_names.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/resampling.h"
#include "core/play/event_keys.h"
#include "core/play/page_arrows.h"
#include "core/project/ini_document.h"
#include "core/project/object_names.h"
#include "editor/common/editor_page_build_host.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_runtime.h"
#include "media/page/blend_shuffle.h"
#include "media/page/page_highlight.h"
#include "media/video/video_start.h"
#include "media/video/video_window_access.h"
#include "media/windows/image_display.h"
#include "platform/wait.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include <cmath>

namespace quorelle::editor {

namespace {

using core::pageSection;

// Null also when the name belongs to something other than a widget, such as a timer.
QWidget *formControl(const char *name)
{
    QObject *found = nullptr;
    FindMainFormControl(QLatin1String(name), &found);
    return qobject_cast<QWidget *>(found);
}

/// Where the object stands at run time: its moved place in the temporary document, else
/// its designed place.
QPoint runtimePlace(const QString &name)
{
    MainWindowServices *w = mainWindow();
    const core::IniDocument &doc = w->ProjectIni();
    core::IniDocument &temp = w->UserTempIni();
    // The designed values serve as defaults for the second reading, so each coordinate falls back
    // separately. With left 40 and top 60 in the project and only left 90 in the temporary
    // document, the place is (90, 60); a coordinate found in neither is 100.
    const int left = doc.readInteger(name, QStringLiteral("left"), 100);
    const int top = doc.readInteger(name, QStringLiteral("top"), 100);
    return QPoint(temp.readInteger(name, QStringLiteral("left"), left), temp.readInteger(name, QStringLiteral("top"), top));
}

QRect screenRect()
{
    // Only the screen's size is used and the origin is always (0, 0). Without a screen, 1024 by
    // 768 stands in.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? QRect(QPoint(0, 0), screen->geometry().size()) : QRect(0, 0, 1024, 768);
}

/// The editor's test mode highlights by the click actions the action editor writes.
class EditorHighlightHost : public media::HighlightHost
{
public:
    // The window is borrowed by reference and must outlive the host, which ShowHighlightFrame
    // makes for a single call.
    explicit EditorHighlightHost(MainWindowServices &w) : m_w(w) {}
    const core::IniDocument &projectIni() const override { return m_w.ProjectIni(); }
    bool hasActions(const QString &name) const override { return HasClickAction(name, QStringLiteral("All")); }
    // The namespace qualifier is needed: the bare name would find this member first and call
    // itself without end.
    QPoint runtimePlace(const QString &name) const override { return editor::runtimePlace(name); }
    controls::HighlightBars bars() const override
    {
        return {formControl("epHighlightTop"), formControl("epHighlightBottom"), formControl("epHighlightLeft"),
                formControl("epHighlightRight")};
    }

private:
    MainWindowServices &m_w;
};

} // namespace

bool IsInputBlocked()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectOpen())
        return true;
    // Edit mode is tested before the project's setting, so that a project with Autoskift can still
    // be edited.
    if (w->EditMode())
        return false;
    return w->ProjectIni().readBool(QStringLiteral("Projekt"), QStringLiteral("Autoskift"), false);
}

void ShowHighlightFrame(QWidget *control, bool leaving)
{
    if (MainWindowServices *w = mainWindow())
        media::ShowObjectHighlight(EditorHighlightHost(*w), control, leaving);
}

void ShuffleBlendObjects()
{
    if (MainWindowServices *w = mainWindow()) {
        EditorPageBuildHost host(*w);
        media::ShuffleBlendObjects(host);
    }
}

void StartVideoFromTimeline(const QString &section, const QString &key)
{
    MainWindowServices *w = mainWindow();
    if (!w || w->EditMode())
        return;
    // The media code hands back a video's name and needs its control. Selecting the object first
    // is what makes SelectObject() refer to that video, so the two steps must stay in this order.
    media::StartVideoFromTimeline(w->ProjectIni(), section, key, [w](const QString &name) -> QWidget * {
        SelectObjectByName(name);
        return w->SelectObject().Ctrl;
    });
}

bool PlayVideoInWindow(QWidget *control)
{
    MainWindowServices *w = mainWindow();
    if (!w || !control)
        return false;
    media::VideoLinkRequest request;
    request.project = &w->ProjectIni();
    // The main window stands for the page, whose link is kept in the page's own section; another
    // control's link is kept under its object name.
    request.section = control == w->Form() ? pageSection(w->CurrentPage()) : control->objectName();
    request.dataFolder = w->DataFolder();
    request.control = control;
    request.area = screenRect();
    request.screen = screenRect().size();
    request.caption = w->Form()->windowTitle();
    // Handed over as a callback, so the video code decides when the main player closes. Closing it
    // and marking the event sounds as done belong together.
    request.closeMainPlayer = [w] {
        w->CloseMediaPlayer1();
        editorWindowNeighbours().SetEventSoundsDone();
    };
    return media::PlayVideoInWindow(editorWindowNeighbours().videoWindow(), request);
}

void ShowImageFullScreen(QWidget *control)
{
    MainWindowServices *w = mainWindow();
    if (!w || !control)
        return;
    media::ShowImageFullScreen(editorWindowNeighbours().ImageDisplayWindow(), control, w->DataFolder(), screenRect());
}

bool PageHasVideo()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    // Kinds are worked out from the name and the project, so no control has to exist; the search
    // ends at the first video.
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        if (core::ObjectKindFromName(node->Navn, w->ProjectIni()) == QLatin1String("video"))
            return true;
    }
    return false;
}

} // namespace quorelle::editor
