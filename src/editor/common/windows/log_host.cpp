/*
 * Connects the user-log window to the editor: it keeps the one current window, gives it callbacks
 * into the main window and opens it in different ways. Opening it from the tools or before playing
 * replaces the window, while showing results reuses one that exists. An answer goes through the
 * current window when there is one, else straight into a default log file. Colouring the buttons
 * and filling the fields do nothing without a window.
 */
#include "editor/common/windows/log_host.h"

#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/user_logs.h"
#include "editor/common/main_window_services.h"
#include "editor/common/my_object.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "media/logs/log_window.h"

#include <QLoggingCategory>
#include <QPointer>

namespace quorelle::editor {

namespace {

Q_LOGGING_CATEGORY(lcEditorLog, "quorelle.editor.userlog")

QPointer<media::TfmLog> &editorLogWindowSlot()
{
    // The QPointer turns null when the window is destroyed, also when its parent form deletes it,
    // so later callers see no window instead of a dangling pointer.
    static QPointer<media::TfmLog> window;
    return window;
}

media::LogWindowHost editorLogWindowHost()
{
    // Each callback asks for mainWindow() when it runs instead of keeping the pointer, so the log
    // window gets empty or null answers once the main window is gone, and programClosing then
    // answers true.
    media::LogWindowHost host;
    host.projectName = [] { return mainWindow() ? mainWindow()->ProjectName() : QString(); };
    host.projectIni = []() -> core::IniDocument * { return mainWindow() ? &mainWindow()->ProjectIni() : nullptr; };
    host.saveProject = [] {
        if (!mainWindow())
            return;
        core::ReportWrite(mainWindow()->ProjectIni().updateFile());
    };
    host.dataFolder = [] { return mainWindow() ? mainWindow()->DataFolder() : QString(); };
    host.editMode = [] { return mainWindow() && mainWindow()->EditMode(); };
    host.programClosing = [] { return !mainWindow() || mainWindow()->Closing(); };
    host.selectedObjects = [] {
        MainWindowServices *w = mainWindow();
        if (!w)
            return QStringList();
        // The multi-selection wins; only when it is empty does the single selected object make a
        // list of one.
        QStringList names = w->meSelectList();
        if (names.isEmpty() && w->SelectObject().Ctrl)
            names << w->SelectObject().Ctrl->objectName();
        return names;
    };
    host.selectedObject = [] {
        MainWindowServices *w = mainWindow();
        QWidget *selected = w ? w->SelectObject().Ctrl : nullptr;
        // The page and the arrows carry no object function.
        if (!selected || selected == w->Frem() || selected == w->Tilbage())
            return QString();
        return selected->objectName();
    };
    host.setMainCaption = [](const QString &caption) {
        if (mainWindow() && mainWindow()->Form())
            mainWindow()->Form()->setWindowTitle(caption);
    };
    host.mainWindow = []() -> QWidget * { return mainWindow() ? mainWindow()->Form() : nullptr; };
    host.markLoggedChoices = [] { MarkEditorLoggedChoices(); };
    return host;
}

/// Each opening frees the window before and makes a new one, so it starts from the files.
media::TfmLog *makeEditorLogWindow()
{
    QPointer<media::TfmLog> &slot = editorLogWindowSlot();
    // A pointer taken earlier from editorLogWindow() is invalid after this. Deleting null on the
    // first opening does nothing.
    delete slot.data();
    QWidget *owner = mainWindow() ? mainWindow()->Form() : nullptr;
    slot = new media::TfmLog(editorLogWindowHost(), owner);
    // Keeps it a top-level window although the form is its parent; the form still deletes it with
    // itself.
    slot->setWindowFlag(Qt::Window);
    registerToolWindow(QStringLiteral("TfmLog"), slot);
    return slot;
}

} // namespace

media::TfmLog *editorLogWindow()
{
    return editorLogWindowSlot();
}

void OpenLogWindowFromTools()
{
    media::TfmLog *window = makeEditorLogWindow();
    window->ShowSetUpControls(true);
    window->CentreOverMainWindow();
    window->show();
    window->raise();
}

void PickLogUser()
{
    media::TfmLog *window = makeEditorLogWindow();
    window->ShowSetUpControls(false);
    window->CentreOverMainWindow();
    // Blocks until the window is closed. It is not freed here, so WriteEditorUserLog() can go on
    // using it while the author plays.
    ShowModal(window);
}

void ShowEditorLogResults()
{
    // A window that exists is reused even when hidden, so it keeps its state.
    media::TfmLog *window = editorLogWindow();
    if (!window)
        window = makeEditorLogWindow();
    window->CentreOverMainWindow();
    window->show();
    window->raise();
    window->btnResultsClick();
}

bool WriteEditorUserLog(const QString &key, const QString &value)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    core::Status written;
    if (media::TfmLog *window = editorLogWindow()) {
        written = window->WriteLog(key, value);
    } else {
        // Without a window there is no chosen user or log, so both parts fall back to "Default".
        // When no file results, a failure status is made here, so this case reaches the same
        // warning and false result as a failed write.
        const std::optional<QString> file =
            core::UserLogFile(w->ProjectName(), QStringLiteral("Default"), QStringLiteral("Default"));
        written = file ? core::WriteLogValue(*file, w->ProjectName(), key, value)
                       : core::Status::failure(QStringLiteral("Logfilen kunne ikke skrives"), w->ProjectName());
    }
    // Key and value are cut to 80 characters in the warning only; the log itself was given them
    // whole.
    if (!written)
        qCWarning(lcEditorLog) << "answer not logged:" << key.left(80) << "=" << value.left(80) << written.details();
    return written.ok();
}

void MarkEditorLoggedChoices()
{
    MainWindowServices *w = mainWindow();
    media::TfmLog *window = editorLogWindow();
    if (!w || !window)
        return;
    // Walks the page's linked object list to its null end and lets the window decide for each name
    // and control.
    for (PMyObject node = w->FirstObject(); node; node = node->PNext)
        window->MarkLoggedButton(node->Navn, node->AObject);
}

void ShowEditorLogFields(const QString &key, const QString &value)
{
    if (media::TfmLog *window = editorLogWindow())
        window->ShowLogFields(key, value);
}

} // namespace quorelle::editor
