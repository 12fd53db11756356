#include "viewer/app/viewer_startup.h"
#include "viewer/access/viewer_users.h"

#include "viewer/pages/window_layout.h"

#include "controls/services/widget_dialog_service.h"
#include "core/base/dialog_service.h"
#include "core/base/viewer_command_line.h"
#include "core/bitmap/sf_kit.h"
#include "core/files/folders.h"
#include "core/files/opened_project.h"
#include "core/files/path_resolver.h"
#include "core/files/unreadable_names.h"
#include "core/files/write_report.h"
#include "core/project/project_file_check.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "media/logs/test_log.h"
#include "media/play/linked_project_start.h"
#include "media/video/video_window.h"
#include "platform/process.h"
#include "platform/system_info.h"
#include "platform/termination_request.h"
#include "platform/timer.h"
#include "platform/wait.h"
#include "viewer/access/viewer_user_settings.h"
#include "viewer/app/viewer_tools_window.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_bubbles.h"
#include "viewer/interaction/viewer_points.h"
#include "viewer/interaction/viewer_show_hide.h"
#include "viewer/interaction/viewer_sounds.h"
#include "viewer/interaction/viewer_timelines.h"
#include "viewer/media/viewer_folder_viewer.h"
#include "viewer/media/viewer_jukebox.h"
#include "viewer/media/viewer_memory.h"
#include "viewer/pages/page_loader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

namespace quorelle::viewer {

namespace {

/// A write that fails during the start (the Viewer's settings on a full drive) is told once
/// the project's window shows, over it, where the learner sees what it is about; without a
/// window, when the start ends. Every other message and question of the start shows at
/// once, as the start's own end relies on.
class HeldStartupMessages : public core::DialogService
{
public:
    explicit HeldStartupMessages(core::DialogService &shown) : m_shown(shown) {}

    void information(const QString &text, const QString &title) override { m_shown.information(text, title); }
    void warning(const QString &text, const QString &title) override
    {
        // The message of a failed write begins with the same line whatever failed.
        if (m_holding && text.startsWith(core::WriteFailureMessage(core::Status::failure(QString())).section(QLatin1Char('\n'), 0, 0)))
            m_held.append({text, title});
        else
            m_shown.warning(text, title);
    }
    bool question(const QString &text, const QString &title, core::QuestionKeys keys) override
    {
        return m_shown.question(text, title, keys);
    }
    bool questionWithAnswers(const QString &text, const QString &title, const QString &yes, const QString &no,
                             core::QuestionKeys keys) override
    {
        return m_shown.questionWithAnswers(text, title, yes, no, keys);
    }
    std::optional<QString> input(const QString &title, const QString &prompt, const QString &initial) override
    {
        return m_shown.input(title, prompt, initial);
    }
    std::optional<QString> chooseOpenFile(const QString &title, const QString &folder, const QString &filter) override
    {
        return m_shown.chooseOpenFile(title, folder, filter);
    }
    std::optional<QString> chooseSaveFile(const QString &title, const QString &folder, const QString &filter) override
    {
        return m_shown.chooseSaveFile(title, folder, filter);
    }
    std::optional<QString> chooseFolder(const QString &title, const QString &folder, bool allowNewFolder) override
    {
        return m_shown.chooseFolder(title, folder, allowNewFolder);
    }
    std::optional<QColor> chooseColor(const QColor &initial, const QString &title) override
    {
        return m_shown.chooseColor(initial, title);
    }
    std::optional<QFont> chooseFont(const QFont &initial, const QString &title) override
    {
        return m_shown.chooseFont(initial, title);
    }

    /// Shows the failed writes held so far; from here on each shows at once.
    void release()
    {
        m_holding = false;
        while (!m_held.isEmpty()) {
            const Held held = m_held.takeFirst();
            m_shown.warning(held.text, held.title);
        }
    }

private:
    struct Held
    {
        QString text;
        QString title;
    };

    core::DialogService &m_shown;
    bool m_holding = true;
    QList<Held> m_held;
};


void removeIfThere(const QString &file)
{
    if (QFileInfo::exists(file) && !QFile::remove(file))
        qWarning("Could not remove %s", qPrintable(file));
}

/// The folder part of a stored path (up to its last "/" or "\") and the rest.
void splitPath(const QString &path, QString &folder, QString &fileName)
{
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    folder = path.left(cut + 1);
    fileName = path.mid(cut + 1);
}

QString extensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot);
}

// A named project that cannot be played (missing, no regular file of a sane size, blank,
// binary, or text without a section) is named in a message; nothing but a regular file is
// opened and only its head read before that is known, so a FIFO, a device or a huge file
// neither hangs the start nor exhausts the memory.
core::Status openPlayableProject(const QString &path)
{
    ViewerState &state = viewerState();
    // With the reason, when reading the file gave one (a file too large to be read, say).
    const auto unplayable = [&path](const QString &why = QString()) {
        QString text = ViewerMessageText(QStringLiteral("Projektfilen mangler, er tom eller kan ikke læses:"))
                       + QLatin1Char('\n') + QDir::toNativeSeparators(path);
        if (!why.isEmpty())
            text += QLatin1Char('\n') + why;
        return core::Status::failure(text);
    };
    if (core::ProjectFileHeadUnusable(path)) {
        state.ProjectIni = core::IniDocument();
        // A name in an old character set names a file that is there but cannot be opened.
        if (const std::optional<QString> unreadable = core::UnreadableProjectMessage(path))
            return core::Status::failure(*unreadable);
        return unplayable();
    }
    // Judged before anything of it is read whole or made: a data folder that leads elsewhere
    // (a link to the home folder, to "/") would make that place the project.
    if (const std::optional<QString> refused = core::RefuseOrRememberOpenedProject(path, state.dataFolder())) {
        state.ProjectIni = core::IniDocument();
        return core::Status::failure(*refused);
    }
    const core::Status read = state.ProjectIni.load(path);
    if (state.ProjectIni.readSections().isEmpty())
        return unplayable(read ? QString() : read.details());
    // What the learner writes there later is told as a pulled stick once its drive has gone.
    core::RememberDriveOf(path);
    return core::Status::success();
}

bool &startupRunning()
{
    static bool running = false;
    return running;
}

bool &terminationRequested()
{
    static bool requested = false;
    return requested;
}

/// The session's end reaches a running program as a request to quit from the session
/// manager, outside any closing: the same end nobody waits at as the termination signal.
/// The quit itself is the closing sequence's to make (tiTerminate), once it has run.
class SessionEndWatch : public QObject
{
public:
    explicit SessionEndWatch(TMainform *window)
        : QObject(window)
        , m_window(window)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // During the start nothing of the project has been touched: the quit ends it as it is.
        if (event->type() != QEvent::Quit || watched != QCoreApplication::instance() || startupRunning()
            || viewerState().Closing)
            return false;
        m_window->EndOnRequest();
        return true;
    }

private:
    TMainform *m_window;
};

} // namespace

QString ProgramBaseName(const QString &programFile)
{
    QString name = QFileInfo(programFile).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

StartKind KindOfStart(const QString &programFile)
{
    // The updater's name is compared exactly, letter case and ending included.
    const QString fileName = QFileInfo(programFile).fileName();
    if (fileName == QLatin1String("update") || fileName == QLatin1String("update.exe"))
        return StartKind::SelfUpdate;
    const QString name = ProgramBaseName(programFile);
    const QString lower = name.toLower();
    if (lower == QLatin1String("zereduvir") || lower == QLatin1String("viewer"))
        return StartKind::CommandLine;
    return StartKind::ProjectCopy;
}

core::Status OpenProjectFromCommandLine(const QStringList &arguments, core::SettingsStore &settings, int screenWidth)
{
    ViewerState &state = viewerState();
    removeIfThere(SelfUpdateFiles::in(core::GetAppDataFolder()).reloadIni);

    const core::ViewerCommandLine line = core::ParseViewerCommandLine(arguments);
    state.CustomPosition = -1;
    settings.deleteKey(QStringLiteral("CustomPosition"), QStringLiteral("Space"));
    state.StartPage = line.startPage;
    state.ScaleMode = line.scaleMode;
    state.CustomPosition = line.customPosition;
    state.LinkedFrom = line.linkedFrom;
    if (const auto space = line.dockSpacePixels(screenWidth))
        settings.writeInteger(QStringLiteral("CustomPosition"), QStringLiteral("Space"), *space);

    QString folder;
    QString fileName;
    splitPath(line.projectPath, folder, fileName);
    const QString extension = extensionOf(fileName);
    if (!fileName.isEmpty()) {
        const QString lower = extension.toLower();
        if (lower != QLatin1String(".qtp") && lower != QLatin1String(".qtb") && lower != QLatin1String(".qtw"))
            return core::Status::failure(extension + QStringLiteral(" is not a supported filetype"));
        // A folder of this system is kept absolute, so every later look-up names the same
        // project whatever folder it starts from.
        if (!folder.contains(QLatin1Char('\\')))
            folder = QDir::cleanPath(QDir(folder.isEmpty() ? QStringLiteral(".") : folder).absolutePath())
                + QLatin1Char('/');
    } else if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\'))) {
        folder += QLatin1Char('/');
    }
    state.ProjectFolder = folder;
    state.ProjectExt = extension;
    state.ProjectName = fileName.left(qMax<qsizetype>(0, fileName.size() - 4));
    if (fileName.isEmpty()) {
        state.ProjectIni = core::IniDocument();
        return core::Status::success();
    }
    const QString project = state.ProjectFolder + state.ProjectName + state.ProjectExt;
    // Whatever started it, a Viewer never plays a project that led to it.
    if (const std::optional<QString> refusal = media::RefuseLinkedProject(state.LinkedFrom, project)) {
        state.ProjectIni = core::IniDocument();
        return core::Status::failure(*refusal);
    }
    return openPlayableProject(project);
}

core::Status OpenProjectBesideProgram(const QString &programFile)
{
    ViewerState &state = viewerState();
    const QFileInfo program(programFile);
    state.ProjectFolder = program.absolutePath() + QLatin1Char('/');
    state.ProjectName = ProgramBaseName(programFile);
    state.ProjectExt = QStringLiteral(".qtp");
    const QString packed = core::resolvePath(state.ProjectFolder, state.ProjectName + state.ProjectExt);
    if (!QFileInfo::exists(packed))
        return core::Status::failure(QStringLiteral("Projektet: ") + state.ProjectName + QStringLiteral(".qtp")
                                     + QStringLiteral(" eksisterer ikke!"));
    // A copy beside an empty or binary package says so as the command line does.
    return openPlayableProject(packed);
}

SelfUpdateFiles SelfUpdateFiles::in(const QString &appDataFolder)
{
    return {appDataFolder + QStringLiteral("qrwebviewer"), appDataFolder + QStringLiteral("new_qrwebviewer"),
            appDataFolder + QStringLiteral("update"), appDataFolder + QStringLiteral("reload.ini")};
}

QString RunSelfUpdate(const QString &appDataFolder, int waitMs)
{
    const SelfUpdateFiles files = SelfUpdateFiles::in(appDataFolder);
    platform::WaitWithMessages(quint32(waitMs));
    removeIfThere(files.viewerCopy);
    if (QFileInfo::exists(files.newCopy) && !QFile::rename(files.newCopy, files.viewerCopy))
        qWarning("Could not rename %s", qPrintable(files.newCopy));
    platform::WaitWithMessages(quint32(waitMs));
    if (!QFileInfo::exists(files.reloadIni))
        return QString();
    const QString execute = core::IniDocument(files.reloadIni)
                                .readString(QStringLiteral("Reload"), QStringLiteral("execute"), QStringLiteral("xyz"));
    // reload.ini is a plain file anyone can write: it may only restart the copy just
    // replaced, never name a program of its own.
    const QFileInfo named(execute);
    const QFileInfo ours(files.viewerCopy);
    if (!named.exists() || !ours.exists() || named.canonicalFilePath() != ours.canonicalFilePath()) {
        if (execute != QLatin1String("xyz"))
            qWarning("reload.ini names %s, not the Viewer copy; nothing is started", qPrintable(execute));
        return QString();
    }
    platform::StartProcess(ours.absoluteFilePath(), {});
    return ours.absoluteFilePath();
}

void RemoveSelfUpdateLeftovers(const QString &appDataFolder)
{
    const SelfUpdateFiles files = SelfUpdateFiles::in(appDataFolder);
    removeIfThere(files.newCopy);
    removeIfThere(files.updater);
}

int RunViewerProgram(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Viewer"));
    QApplication::setApplicationDisplayName(QStringLiteral("Viewer"));
    // A Viewer a link started holds its place among the Viewers of its tree from the start,
    // and no program it starts (a document's program, a project's script) may keep it.
    media::ThisProgramsViewerTree();

    controls::WidgetDialogService dialogService;
    core::setDialogService(&dialogService);
    struct RestoreDialogs
    {
        ~RestoreDialogs() { core::setDialogService(nullptr); }
    } restoreDialogs;

    // Until a project names its language the Viewer speaks the one the user chose in the
    // editor, so a project that cannot be read is reported in it.
    const Language chosen = core::UILanguageFromStoredSetting(
        core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("Sprog"), QStringLiteral("NotSelected")));
    setViewerUILanguage(chosen);
    core::setUILanguage(chosen);

    if (platform::GetWindowsVersionIndex() < 5) {
        core::dialogs().warning(TranslateViewerText(QStringLiteral("Styresystemet understøttes ikke. Programmet afsluttes.")));
        return 0;
    }

    const QString programFile = QApplication::applicationFilePath();
    const QString appData = core::GetAppDataFolder();
    if (KindOfStart(programFile) == StartKind::SelfUpdate) {
        RunSelfUpdate(appData);
        return 0;
    }
    RemoveSelfUpdateLeftovers(appData);
    // The movie host's pixel routines are chosen for this processor once, before any window.
    core::InitBitmapKit();

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    HeldStartupMessages startupMessages(dialogService);
    core::setDialogService(&startupMessages);
    const bool carryOn = CreateViewerWindows(programFile, arguments);
    dialogService.setParentWidget(viewerWindows().Mainform);
    int result = 0;
    if (carryOn) {
        TMainform *window = viewerWindows().Mainform;
        window->show();
        core::setDialogService(&dialogService);
        startupMessages.release();
        // The first show runs loops of its own (the first page's waits), where a request to
        // end can run the whole closing sequence: its end came before the program's loop
        // and would be lost, so that loop is not entered.
        const bool ended = viewerState().Closing && !window->timer(QStringLiteral("tiTerminate"))->isActive();
        if (!ended)
            result = app.exec();
    } else {
        core::setDialogService(&dialogService);
        startupMessages.release();
    }
    FreeViewerWindows();
    core::FinalizeBitmapKit();
    return result;
}

bool CreateViewerWindows(const QString &programFile, const QStringList &arguments)
{
    // The windows in their order; each window built later takes its place in this list.
    auto *mainform = new TMainform;
    viewerWindows().Mainform = mainform;
    InstallViewerPageEngine();
    InstallViewerShowHide();
    InstallViewerTimelines();
    InstallViewerSounds();
    InstallViewerBubbles();
    InstallViewerPoints();
    // A request to end the program (logout, the editor ending its test run) closes the
    // window as the user would, through its closing sequence. During the start it ends the
    // program at once: a start-up message waits in its own loop, which the closing
    // sequence cannot reach, and nothing of the project has been touched yet.
    startupRunning() = true;
    terminationRequested() = false;
    platform::onTerminationRequest([] {
        if (startupRunning()) {
            terminationRequested() = true;
            QCoreApplication::exit(0);
            return;
        }
        if (TMainform *window = viewerWindows().Mainform)
            window->EndOnRequest();
    });
    QCoreApplication::instance()->installEventFilter(new SessionEndWatch(mainform));
    const bool created = mainform->FormCreate(programFile, arguments);
    startupRunning() = false;
    const bool carryOn = created && !terminationRequested();
    CreateViewerMemoryHolder();
    CreateViewerToolsWindow();
    CreateViewerSettingsWindow();
    auto *pageList = new TfmSideliste;
    viewerWindows().fmSideliste = pageList;
    pageList->showPage = [mainform] {
        if (mainform->hooks().Sideskift)
            mainform->hooks().Sideskift();
    };
    auto *testLog = new media::TfmTestLog(QStringLiteral("fmTest"));
    viewerWindows().fmTest = testLog;
    viewerWindows().testLogMemo = testLog->Memo1;
    GiveTestWindowErrorButton();
    CreateViewerFolderViewers();
    CreateViewerJukebox();
    CreateViewerLogWindow();
    return carryOn;
}

void FreeViewerWindows()
{
    WaitForPreparedPictures(true);
    // The video window's players end before the main window a borrowed video goes back to.
    media::releaseVideoWindow();
    FreeViewerLogWindow();
    FreeViewerJukebox();
    FreeViewerFolderViewers();
    delete viewerWindows().fmTest;
    viewerWindows().fmTest = nullptr;
    viewerWindows().testLogMemo = nullptr;
    delete viewerWindows().fmSideliste;
    viewerWindows().fmSideliste = nullptr;
    FreeViewerSettingsWindow();
    FreeViewerToolsWindow();
    delete viewerWindows().Mainform;
    viewerWindows().Mainform = nullptr;
}

} // namespace quorelle::viewer
