#include "viewer/pages/viewer_timers.h"
#include "viewer/base/viewer_modal_focus.h"

#include "core/files/folders.h"
#include "core/files/shell_files.h"
#include "core/help/context_help.h"
#include "platform/timer.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_key_filter.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/objects/viewer_objects.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>

#include <exception>

namespace quorelle::viewer {

namespace {

platform::Timer *viewerTimersMainTimer(const char *name)
{
    TMainform *w = viewerWindows().Mainform;
    return w ? w->timer(QLatin1String(name)) : nullptr;
}

template <typename Step>
void ignoringErrors(Step step)
{
    try {
        step();
    } catch (const std::exception &error) {
        qWarning("Closing: %s (passed over)", error.what());
    } catch (...) {
        qWarning("Closing: an error was passed over");
    }
}

} // namespace

void tiZuzeravaTimer()
{
    // The outside reader watches the clipboard; pressing keys in other programs' windows
    // on its behalf is left out.
    if (platform::Timer *timer = viewerTimersMainTimer("tiZuzerava"))
        timer->stop();
}

void tiBringToFrontTimer()
{
    TMainform *w = viewerWindows().Mainform;
    if (!w)
        return;
    w->timer(QStringLiteral("tiBringToFront"))->stop();
    w->raise();
    if (KeepModalWindowInFront())
        return;
    w->activateWindow();
    // The field the page gave the keyboard keeps it; only a window without one takes it.
    if (!w->focusWidget())
        w->setFocus(Qt::ActiveWindowFocusReason);
}

void InstallViewerTimers(TMainform &form)
{
    struct Handler
    {
        const char *timer;
        void (*tick)();
    };
    const Handler handlers[] = {
        {"tiZuzerava", &tiZuzeravaTimer},
        {"tiBringToFront", &tiBringToFrontTimer},
    };
    for (const Handler &handler : handlers) {
        QObject::connect(form.timer(QLatin1String(handler.timer)), &platform::Timer::timeout, &form, handler.tick);
    }
}

void TMainform::tiTerminateTimer()
{
    timer(QStringLiteral("tiTerminate"))->stop();
    ViewerState &state = viewerState();
    ignoringErrors([this] {
        PointEventList.clear();
        ExecutedEventList.clear();
    });
    ignoringErrors([&state] {
        const QString site = state.OpenWebOnExit ? core::makerHomePage() : QString();
        if (site.isEmpty())
            return;
        QCoreApplication::processEvents();
        QDesktopServices::openUrl(QUrl(site));
        QCoreApplication::processEvents();
    });
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    ignoringErrors([&state] {
        // Freed without saving: what had to be kept was written when it changed.
        state.ProjectIni = core::IniDocument();
        state.UserTempIni = core::IniDocument();
    });
    ignoringErrors([] {
        // Only the per-user folder's own "QRTemp" goes, found by its full path: the
        // current folder, wherever it is, plays no part.
        const QString perUser = core::GetAppDataFolder();
        const QString temporary = perUser + QStringLiteral("QRTemp");
        const QFileInfo info(temporary);
        if (info.exists() || info.isSymLink())
            core::ShellDeleteFiles(temporary, perUser);
    });
    ignoringErrors([this] {
        meObject.clear();
        ClearViewerSelection();
    });
    // Ends the program's event loop; without one (a window driven by a test) nothing ends.
    QCoreApplication::quit();
}

void TMainform::FormDestroy()
{
    removePageChangeHook();
    PageBehaviours &behaviours = pageBehaviours();
    if (behaviours.RemoveScanKeyHook)
        behaviours.RemoveScanKeyHook();
    if (behaviours.ReleaseGazeControl)
        ignoringErrors([&behaviours] { behaviours.ReleaseGazeControl(); });
}

} // namespace quorelle::viewer
