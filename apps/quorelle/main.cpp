#include "editor/mainwindow/run_editor.h"

#include "controls/services/paste_guard.h"
#include "core/files/folders.h"
#include "platform/crash_handler.h"
#include "platform/thread_heaps.h"
#include "webview/web_player_page.h"

#include <QApplication>
#include <QImageReader>

int main(int argc, char **argv)
{
    // Before any thread starts: the players' decoder threads would each take a heap of their own.
    quorelle::platform::keepThreadHeapsFew();
    quorelle::webview::PrepareWebEngine();
    QApplication app(argc, argv);
    // First, so that every filter the program installs later still sees the paste keys.
    quorelle::controls::InstallPasteGuard();
    // The video-service windows play in the web engine.
    quorelle::webview::InstallWebPlayerPage();
    // Qt refuses pictures above 128 MB by default, which today's phone photos pass; the
    // pictures are shrunk to the page once they are read.
    QImageReader::setAllocationLimit(512);
    // A fatal error leaves a report in the per-user folder, for the user to send to the maker.
    quorelle::platform::installCrashHandler(
        quorelle::core::GetAppDataFolder() + QLatin1String(quorelle::platform::kEditorCrashReportName), QStringLiteral("Quorelle"));
    return quorelle::editor::RunEditor();
}
