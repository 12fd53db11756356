/*
 * Small helpers that the Viewer's parts share: file and folder queries, control lookup, window
 * order, cursors, downloads and speech. They keep no data of their own; the open project and the
 * closing flag come from viewerState(), the windows from viewerWindows(). Where a window or
 * control may not exist yet, the helpers test for null and do nothing or return a null or false
 * result.
 */
#include "viewer/base/viewer_utilities.h"

#include "core/files/download/download_url_to_file.h"
#include "core/files/folders.h"
#include "core/files/path_resolver.h"
#include "media/page/page_sounds.h"
#include "media/sound/text_to_speech.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_cursors.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QWidget>

namespace quorelle::viewer {

namespace {

// Builds the four names from side and suffix, so "Top" with "1" gives "shScanFeltTop1". A missing
// panel is skipped and the others are still switched.
void setFrameVisible(const QString &suffix, bool visible)
{
    for (const char *side : {"Top", "Bottom", "Left", "Right"}) {
        QWidget *panel = FindViewerControl(QStringLiteral("shScanFelt") + QLatin1String(side) + suffix);
        if (!panel)
            continue;
        panel->setVisible(visible);
        if (visible)
            panel->raise();
    }
}

bool placeOnTop(QWidget *form, bool onTop)
{
    if (!form)
        return false;
    const bool wasVisible = form->isVisible() || form->testAttribute(Qt::WA_WState_ExplicitShowHide);
    // Changing a window flag on a shown widget hides it, so the flag is touched only when it
    // differs. The geometry is saved and put back around the change, and the show() below makes
    // the window appear again.
    if (form->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        const QRect place = form->geometry();
        form->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        form->setGeometry(place);
    }
    if (wasVisible)
        form->show();
    form->update();
    return true;
}

} // namespace

QString GetSpecialFolder(const QString &name)
{
    if (name == QLatin1String("LOCALAPPDATA"))
        return QString();
    return core::GetSpecialFolder(name);
}

qint64 FileSizeByName(const QString &fileName)
{
    // Without this test an empty name would resolve to the current folder, which exists, and the
    // result would be 0 instead of -1.
    if (fileName.isEmpty())
        return -1;
    const QFileInfo info(QDir::current().absoluteFilePath(fileName));
    if (!info.exists())
        return -1;
    // A folder counts as existing but has no size of its own, so it gives 0.
    return info.isDir() ? 0 : info.size();
}

QString GetViewerObjectType(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("unassigned");
    // Upper case matters: "B1" gives "billede", but "b1" gives "unassigned".
    switch (name.at(0).unicode()) {
    case 'B': return QStringLiteral("billede");
    case 'T': return QStringLiteral("tekst");
    case 'G': return QStringLiteral("gif");
    case 'Q': return QStringLiteral("hotspot");
    case 'V': return QStringLiteral("video");
    case 'F': return QStringLiteral("flash");
    case 'K': return QStringLiteral("knap");
    case 'L': return QStringLiteral("link");
    default: return QStringLiteral("unassigned");
    }
}

bool HasPageVideoFile(int page)
{
    const ViewerState &state = viewerState();
    if (!state.hasProject())
        return false;
    // The first hit ends the search. For page 3 the names tried are billeder/video3.avi, then
    // billeder/video3.wmv and so on; a folder of such a name does not count.
    static const char *const extensions[] = {".avi", ".wmv", ".mpg", ".mov", ".mp4",
                                             ".webm", ".mts", ".ogv", ".flv", ".mpeg"};
    for (const char *extension : extensions) {
        const QString stored = QStringLiteral("billeder/video") + QString::number(page) + QLatin1String(extension);
        if (QFileInfo(core::resolvePath(state.dataFolder(), stored)).isFile())
            return true;
    }
    return false;
}

bool IsInputBlocked()
{
    // These two states block input whatever the project's settings say, so the setting is read
    // only when a project file is open and no page change runs.
    const ViewerState &state = viewerState();
    if (state.PageChanging || state.ProjectIni.filePath().isEmpty())
        return true;
    return state.ProjectIni.readBool(QStringLiteral("Projekt"), QStringLiteral("Autoskift"), false);
}

QWidget *FindViewerControl(const QString &name)
{
    TMainform *main = viewerWindows().Mainform;
    if (!main || name.isEmpty())
        return nullptr;
    // Searches all levels below the main window; an object of that name that is not a widget is
    // not returned.
    return main->findChild<QWidget *>(name);
}

void AddTestLogLine(const QString &text)
{
    QPlainTextEdit *memo = viewerWindows().testLogMemo;
    // Lines that arrive while the window is hidden are dropped, not kept for later.
    if (memo && memo->isVisible())
        memo->appendPlainText(text);
}

void SetViewerCursor(const QString &name)
{
    ViewerState &state = viewerState();
    // Override cursors form a stack and each restore removes one, so the loop runs until none is
    // left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    state.ObjectCursor = QCursor(Qt::ArrowCursor);
    QCursor custom = ViewerCursor(QStringLiteral("bigred"));
    static const char *const named[] = {"BigRed", "CutCursor", "ColorPick", "Speaker", "Link"};
    for (const char *cursor : named) {
        if (name == QLatin1String(cursor))
            custom = ViewerCursor(QLatin1String(cursor));
    }
    state.ObjectCursor = custom;
}

bool MakeFormTopmost(QWidget *form)
{
    const ViewerState &state = viewerState();
    if (state.Closing || !form)
        return false;
    // Comes before the StayOnTop test, so the main window is activated even when the function then
    // returns false.
    form->activateWindow();
    if (form == viewerWindows().Mainform
        && !state.ProjectIni.readBool(QStringLiteral("Project"), QStringLiteral("StayOnTop"), false))
        return false;
    return placeOnTop(form, true);
}

bool MakeFormNotTopmost(QWidget *mainWindow)
{
    return placeOnTop(mainWindow, false);
}

void ShowFirstScanFieldFrame(bool visible)
{
    setFrameVisible(QStringLiteral("1"), visible);
}

void ShowSecondScanFieldFrame(bool visible)
{
    setFrameVisible(QStringLiteral("2"), visible);
}

bool DownloadUrlToFile(const QString &url, const QString &file, bool reload)
{
    // The callback reads the closing flag anew at each call, so a shutdown that begins during the
    // download is noticed.
    return core::DownloadUrlToFile(url, file, reload, core::kPictureDownload, [] { return viewerState().Closing; });
}

QString ViewerAppDataFolder()
{
    return core::GetAppDataFolder();
}

// Without a named project the project pointer is null, and without a main window the timer is.
// StopMainPlayer is looked up when the callback runs, and skipped if none is set then.
void SpeakText(const QString &text)
{
    const ViewerState &state = viewerState();
    TMainform *w = viewerWindows().Mainform;
    media::SpeakPageText(text, state.ProjectIni, state.hasProject() ? &state.ProjectIni : nullptr, [] {
        if (pageBehaviours().StopMainPlayer)
            pageBehaviours().StopMainPlayer();
    }, w ? w->timer(QStringLiteral("tiZuzerava")) : nullptr);
}

} // namespace quorelle::viewer
