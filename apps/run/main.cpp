/*
 * Runs the installer's RunProgram on the command-line arguments without the program name, with a
 * widget dialog service registered for the length of the call.
 */
#include "installer/run_form.h"

#include "controls/services/widget_dialog_service.h"
#include "core/base/dialog_service.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorelle"));
    quorelle::controls::WidgetDialogService dialogs;
    quorelle::core::setDialogService(&dialogs);
    const int code = quorelle::installer::RunProgram(QApplication::arguments().mid(1));
    // The service is a local of main, so the pointer to it is withdrawn before it is destroyed.
    quorelle::core::setDialogService(nullptr);
    return code;
}
