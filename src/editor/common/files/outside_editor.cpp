/*
 * Hands one file to a separate program and waits for it to end, with the tool windows put away
 * meanwhile. The result tells whether the program started, not whether it changed the file.
 */
#include "editor/common/files/outside_editor.h"

#include "core/base/dialog_service.h"
#include "core/text/translate.h"
#include "editor/common/windows/tool_window_memory.h"
#include "platform/process.h"

#include <QFileInfo>

namespace quorelle::editor {

bool RunOutsideEditor(const QString &program, const QString &file, QWidget *window)
{
    HideOrRestoreToolWindows(true);
    const platform::RunResult run = platform::IsProgramFile(program)
        ? platform::RunAndWait(program, {QFileInfo(file).absoluteFilePath()}, platform::ShowMode::Normal)
        : platform::RunResult{};
    // Runs before the result is looked at, so the windows return after a failed start too.
    HideOrRestoreToolWindows(false);
    if (run.started)
        return true;
    core::dialogs().warning(core::TranslateText(QStringLiteral("Billedprogrammet kunne ikke startes:")) + QLatin1Char(' ')
                            + program);
    BringToolWindowsToFront(window);
    return false;
}

} // namespace quorelle::editor
