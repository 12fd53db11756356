#include "editor/mainwindow/run_editor.h"

#include "controls/widget_dialog_service.h"
#include "core/dialog_service.h"
#include "core/translate.h"
#include "editor/common/undo/fm_undo.h"
#include "editor/mainwindow/hint_window.h"
#include "editor/mainwindow/main_form.h"
#include "editor/mainwindow/single_instance.h"
#include "platform/system_info.h"
#include "platform/termination_request.h"

#include <QApplication>

#include <memory>

namespace quorelle::editor {

namespace {

/// The editor's windows after the main window, in the order they are made. A window that
/// is built later takes its place here; the main window comes first, and the windows of the
/// project, tool and property subsystems before the history window, which opens the group
/// made after the splash window.
using WindowFactory = void (*)();
const WindowFactory kWindowOrder[] = {
    [] { fmUndo(); },
};

} // namespace

int RunEditor()
{
    // Tests of the program answer its messages from a script (logged) instead of windows.
    const bool scriptedDialogs = qEnvironmentVariableIsSet("QUORELLE_TEST_DIALOGS");
    std::unique_ptr<controls::WidgetDialogService> widgetDialogs;
    if (!scriptedDialogs) {
        widgetDialogs = std::make_unique<controls::WidgetDialogService>();
        core::setDialogService(widgetDialogs.get());
    }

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

    MainFormOptions options;
    options.parameters = QCoreApplication::arguments().mid(1);
    auto form = std::make_unique<TMainForm>(options);
    if (widgetDialogs)
        widgetDialogs->setParentWidget(form.get());
    for (WindowFactory make : kWindowOrder)
        make();

    if (SingleInstanceGuard *guard = singleInstanceGuard()) {
        QObject::connect(guard, &SingleInstanceGuard::comeForwardRequested, form.get(), [window = form.get()] {
            if (window->isMinimized())
                window->showNormal();
            window->raise();
            window->activateWindow();
            qInfo("Quorelle: brought to the front");
        });
    }
    // Asked to end by the desktop or another program: the orderly end without the question.
    platform::onTerminationRequest([window = form.get()] { window->ConfirmQuit(false); });

    form->show();
    const int code = QApplication::exec();
    core::setDialogService(nullptr);
    return code;
}

} // namespace quorelle::editor
