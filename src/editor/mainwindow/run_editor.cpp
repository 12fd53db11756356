#include "editor/mainwindow/run_editor.h"
#include "editor/properties/edit_text_form.h"
#include "editor/properties/tekst_form.h"

#include "controls/services/widget_dialog_service.h"
#include "core/base/dialog_service.h"
#include "core/bitmap/sf_kit.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/access/automation_form.h"
#include "editor/access/crossword_form.h"
#include "editor/access/memory_form.h"
#include "editor/access/scan_form.h"
#include "editor/access/talk_form.h"
#include "editor/events/pages/page_change_picker.h"
#include "editor/events/pages/page_transitions.h"
#include "editor/events/select_form.h"
#include "editor/events/sounds/sound_recorder_form.h"
#include "editor/events/status_form.h"
#include "editor/events/timeline_picker.h"
#include "editor/events/timelines/timeline_form.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editing/align_form.h"
#include "editor/mainwindow/hint_window.h"
#include "editor/mainwindow/single_instance.h"
#include "editor/media/auto_open_form.h"
#include "editor/media/convert_video_form.h"
#include "editor/media/editor_folder_viewer.h"
#include "editor/media/images_board.h"
#include "editor/objects/undo/fm_undo.h"
#include "editor/packaging/pak_form.h"
#include "editor/project/grid_form.h"
#include "editor/project/open_project.h"
#include "editor/project/page_list_form.h"
#include "editor/project/print_form.h"
#include "editor/project/random_page_form.h"
#include "editor/project/side_design.h"
#include "editor/project/splash_form.h"
#include "editor/project/start_form.h"
#include "editor/project/test_project_form.h"
#include "editor/properties/button_form.h"
#include "editor/properties/gif_form.h"
#include "editor/properties/picture_properties.h"
#include "editor/properties/shape_form.h"
#include "editor/properties/symbols_form.h"
#include "editor/properties/tekst_label_form.h"
#include "editor/tools/tools2_window.h"
#include "editor/tools/tools_window.h"
#include "platform/system_info.h"
#include "platform/termination_request.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace quorelle::editor {

namespace {

/// The editor's windows after the main window, in the order they are made. A window that
/// is built later takes its place here; the main window comes first, and the windows of the
/// project, tool and property subsystems before the history window, which opens the group
/// made after the splash window.
using WindowFactory = void (*)();
const WindowFactory kWindowOrder[] = {
    [] { fmSideliste(); },
    [] { StartForm(); },
    [] { ImagesBoard(); },
    [] { SideDesign(); },
    [] { Tools1(); },
    [] { fmSideskift(); },
    [] { fmSelect(); },
    [] { Tools2(); },
    [] { fmButton(); },
    [] { fmEgenskBillede(); },
    [] { fmTekstLabel(); },
    [] { fmPrint(); },
    [] { fmScanForm(); },
    [] { fmSymbols(); },
    [] { fmCrossword(); },
    [] { fmAutomation(); },
    [] { fmStatus(); },
    [] { FmTekst(); },
    [] { fmMemory(); },
    [] { fmEditText(); },
    [] { fmTestProject(); },
    [] { fmGrid(); },
    [] { fmAlign(); },
    [] { fmTestLog(); },
    [] { fmConvertVideo(); },
    [] { fmTimeEvents(); },
    [] { EditorThumbViewer(); },
    [] { fmUndo(); },
    [] { fmEgenskGif(); },
    [] { fmPak(); },
    [] { fmTalk(); },
    [] { fmFrame(); },
    [] { fmRandomPage(); },
    [] { fmTimeline(); },
    [] { fmTransmitEvent(); },
    [] { fmAutoOpen(); },
    [] { fmSoundRec(); },
    [] { fmShape(); },
};

} // namespace

void CreateEditorWindows()
{
    for (WindowFactory make : kWindowOrder)
        make();
}

int RunEditor()
{
    // Tests of the program answer its messages from a script (logged) instead of windows.
    const bool scriptedDialogs = qEnvironmentVariableIsSet("QUORELLE_TEST_DIALOGS");
    std::unique_ptr<controls::WidgetDialogService> widgetDialogs;
    if (!scriptedDialogs) {
        widgetDialogs = std::make_unique<controls::WidgetDialogService>();
        core::setDialogService(widgetDialogs.get());
    }

    // The box of a second start is shown before the main window reads the settings: it speaks
    // the author's language all the same.
    core::setUILanguage(core::UILanguageFromStoredSetting(
        core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("Sprog"), QStringLiteral("NotSelected"))));
    if (!EnsureSingleInstance())
        return 0;
    InstallHintWindow();

    QApplication::setApplicationName(QStringLiteral("Quorelle"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quorelle"));
    // The version gate only refuses systems older than the program knows; none here.
    if (platform::GetWindowsVersionIndex() < 5) {
        core::dialogs().information(QString::number(platform::GetWindowsVersionIndex()));
        core::dialogs().information(
            core::TranslateText(QStringLiteral("Styresystemet understøttes ikke. Programmet afsluttes.")));
        return 0;
    }

    core::InitBitmapKit();
    MainFormOptions options;
    options.parameters = QCoreApplication::arguments().mid(1);
    // A scripted run is the program's own test: nobody watches the closing logo fade, and the
    // shutdown's pauses would only hold the test. They shrink to a moment in which events
    // still flow, so the closing takes the same road.
    if (scriptedDialogs) {
        options.shutdownPauseMs = 1;
        options.logoFadeMs = 1;
    }
    auto form = std::make_unique<TMainForm>(options);
    if (widgetDialogs)
        widgetDialogs->setParentWidget(form.get());
    CreateEditorWindows();

    if (SingleInstanceGuard *guard = singleInstanceGuard()) {
        QObject::connect(guard, &SingleInstanceGuard::comeForwardRequested, form.get(), [window = form.get()] {
            if (window->isMinimized())
                window->showNormal();
            window->raise();
            window->activateWindow();
            qInfo("Quorelle: brought to the front");
        });
    }
    // Asked to end by the desktop or another program: the orderly end without the question,
    // and no start-up after it.
    auto splash = std::make_shared<QPointer<TSplashForm>>();
    platform::onTerminationRequest([window = form.get(), splash] {
        if (*splash) {
            QObject::disconnect(*splash, &QObject::destroyed, nullptr, nullptr);
            delete splash->data();
        }
        window->ConfirmQuit(false);
    });

    // A request to end that arrives while the windows are shown (their set-up lets events
    // through) has shut the program down before the loop runs; the loop must not start then.
    bool ended = false;
    QObject::connect(form.get(), &TMainForm::shutdownFinished, form.get(), [&ended] { ended = true; });

    form->show();
    // When the splash has gone, the project of the command line opens, or the start window,
    // from the main loop rather than from inside the splash's deletion.
    if (!ended)
        *splash = ShowSplash(form->VersionText(), [] { QTimer::singleShot(0, [] { ContinueStartup(); }); });
    const int code = ended ? 0 : QApplication::exec();
    FreeStartForm();
    core::setDialogService(nullptr);
    core::FinalizeBitmapKit();
    return code;
}

} // namespace quorelle::editor
