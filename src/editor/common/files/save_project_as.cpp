#include "editor/common/files/save_project_as.h"

#include "core/base/dialog_service.h"
#include "core/files/folder_containment.h"
#include "core/files/opened_project.h"
#include "core/files/save_file.h"
#include "core/files/shell_files.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/project_file_check.h"
#include "core/project/project_name.h"
#include "core/text/translate.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "platform/wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <cerrno>
#include <optional>

namespace quorelle::editor {

namespace {

constexpr quint32 kNoticeMs = 10000;

QString translated(const char16_t *danish)
{
    return core::TranslateText(QString::fromUtf16(danish));
}

/// The chosen file's folder, without a trailing separator.
QString chosenFolder(const QString &chosenFile)
{
    return QFileInfo(chosenFile).absolutePath();
}

/// The save dialog adds ".qtb" to a name typed without an extension.
QString withDefaultExtension(const QString &file)
{
    return QFileInfo(file).suffix().isEmpty() ? file + QStringLiteral(".qtb") : file;
}

bool refuseFolder()
{
    core::dialogs().information(translated(u"Der eksisterer en mappe med dette navn!!  Giv et andet navn!!"));
    return false;
}

/// Why a save-as could not copy the project: the file it could not read or write, and why
/// (Danish, as WriteFailureReason() and ReadFailureReason() give it).
struct CopyFailure
{
    QString path;
    QString reason;
    bool reading = false;
};

CopyFailure fromShell(const core::ShellFailure &failed)
{
    return CopyFailure{failed.path, failed.reason, failed.reading};
}

CopyFailure fromWrite(const core::Status &written, const QString &path)
{
    return CopyFailure{path, written.message(), false};
}

QString projectFile(const MainWindowServices *w)
{
    return w->ProjectFolder() + w->ProjectName() + w->ProjectExt();
}

/// What of the open project cannot be read (its drive pulled, a folder it may not read),
/// or nothing when the whole of it can be copied. A data folder that is not there beside a
/// project file that is was never made, and is no loss; without the file, its drive is gone
/// (the empty mount point of a pulled stick may still be there).
std::optional<CopyFailure> unreadablePart(const MainWindowServices *w)
{
    const QString data = w->DataFolder();
    const QString file = projectFile(w);
    const QFileInfo folder(data);
    if (folder.isDir() ? !core::CanListFolder(data) : !QFileInfo(file).isFile())
        return CopyFailure{data, core::ReadFailureReason(data), true};
    if (!core::PendingContent(file)) {
        QFile project(file);
        if (!project.open(QIODevice::ReadOnly))
            return CopyFailure{file, core::ReadFailureReason(file), true};
    }
    return std::nullopt;
}

/// Tells why the copy failed; the open project stays the open project.
bool reportFailedCopy(const CopyFailure &failed)
{
    QString text = translated(u"Projektet kunne ikke kopieres til den nye mappe.") + QLatin1Char('\n')
                   + QDir::toNativeSeparators(failed.path) + QStringLiteral("\n\n") + core::TranslateText(failed.reason);
    // A project whose drive is gone can be copied once the drive is back.
    if (failed.reading && !QFileInfo::exists(failed.path))
        text += QStringLiteral("\n\n") + translated(u"Sæt drevet med projektet i igen, og prøv så igen.");
    core::dialogs().warning(text);
    return false;
}

/// An empty folder beside `folder`, hidden and named after it, where a copy is made whole
/// before it takes its name; empty when none could be made (`failure` then says why).
QString makeStagingFolder(const QString &folder, CopyFailure *failure)
{
    const QFileInfo info(folder);
    for (int n = 0; n < 100; ++n) {
        const QString staged = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".kopi")
                               + (n ? QString::number(n) : QString());
        if (QFileInfo::exists(staged))
            continue;
        errno = 0;
        if (QDir().mkdir(staged))
            return staged;
        const QString said = errno ? qt_error_string(errno) : QString();
        *failure = CopyFailure{folder, core::WriteFailureReason(folder, said, 0), false};
        return QString();
    }
    *failure = CopyFailure{folder, core::WriteFailureReason(folder, QString(), 0), false};
    return QString();
}

/// Copies the open project into `staged` as `name`.qtb and `name`/; the failure when a part
/// could not be read or written.
std::optional<CopyFailure> copyProjectInto(MainWindowServices *w, const QString &staged, const QString &name,
                                           const QString &title)
{
    const QString oldData = w->ProjectFolder() + w->ProjectName();
    const QString newData = staged + QLatin1Char('/') + name;
    const QString oldFile = projectFile(w);
    const QString newFile = newData + QStringLiteral(".qtb");
    core::ShellFailure failed;
    // Not silent: the copy of a large project shows its progress.
    if (QFileInfo(oldData).isDir() && core::ShellCopyFiles(oldData, newData, false, &failed) != core::ShellResult::Ok)
        return fromShell(failed);
    // The copy holds what the author made, not what the old drive still holds: the writes
    // it would not take (a full drive) go to the new place, and belong there from now on.
    if (const std::optional<QByteArray> unsaved = core::PendingContent(oldFile)) {
        if (const core::Status written = core::SaveFile::writeFile(newFile, *unsaved); !written.ok())
            return fromWrite(written, newFile);
    } else if (core::ShellCopyFiles(oldFile, newFile, true, &failed) != core::ShellResult::Ok) {
        return fromShell(failed);
    }
    if (const core::Status written = core::WritePendingWritesTo(oldData, newData); !written.ok())
        return fromWrite(written, written.filePath());
    // What waits for the old file's write (link sounds that follow its moved sections) is
    // made in the copy, whose file holds those sections now.
    core::MakeWaitingStepsIn(oldFile, oldData, newData);

    core::IniDocument copy(newFile);
    copy.writeString(QStringLiteral("Projekt"), QStringLiteral("Navn"), name);
    copy.writeString(QStringLiteral("Project"), QStringLiteral("Titel"), title);
    if (const core::Status written = copy.updateFile(); !written.ok())
        return fromWrite(written, newFile);
    return std::nullopt;
}

} // namespace

bool ProjectCanBeCopied()
{
    const MainWindowServices *w = mainWindow();
    return w && w->ProjectOpen() && !unreadablePart(w);
}

void SaveProjectAsWithDialog()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->EditMode() || !w->ProjectOpen())
        return;
    const auto chosen = core::dialogs().chooseSaveFile(translated(u"Gem projekt som"), w->ProjectFolder(),
                                                       QStringLiteral("QuorelleProjektFil (*.qtb)"));
    if (chosen)
        SaveProjectAs(*chosen);
}

void SaveProjectAs(const QString &chosenFile)
{
    QString file = withDefaultExtension(chosenFile);
    while (QFileInfo::exists(file)) {
        core::dialogs().information(translated(u"Der eksisterer en fil med dette navn!!  Giv et andet navn!!"));
        const auto again = core::dialogs().chooseSaveFile(translated(u"Gem projekt som"), chosenFolder(file),
                                                          QStringLiteral("QuorelleProjektFil (*.qtb)"));
        if (!again)
            return;
        file = withDefaultExtension(*again);
    }
    SaveProjectCopy(file);
}

bool SaveProjectCopy(const QString &chosenFile)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    const QString fileName = QFileInfo(chosenFile).fileName();
    const QString title = fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
    const QString name = core::CleanProjectName(title);
    if (name.isEmpty()) {
        core::dialogs().information(translated(u"Ulovligt Navn"));
        return false;
    }

    const QString newFolder = chosenFolder(chosenFile) + QLatin1Char('/') + name;
    const QString oldData = w->ProjectFolder() + w->ProjectName();
    // A folder of that name is never merged into, and the project is never copied into itself.
    if (QFileInfo::exists(newFolder) || QFileInfo::exists(newFolder + QLatin1Char('/') + name + QStringLiteral(".qtb"))
        || core::isInsideFolder(newFolder, oldData))
        return refuseFolder();
    // The copy is whole or not there: one that cannot be made whole is never begun, and
    // one that fails on the way is made aside and removed, so no hollow project ever
    // carries the name (or is opened as the project).
    if (const std::optional<CopyFailure> unreadable = unreadablePart(w))
        return reportFailedCopy(*unreadable);
    CopyFailure failed;
    const QString staged = makeStagingFolder(newFolder, &failed);
    if (staged.isEmpty())
        return reportFailedCopy(failed);
    const auto abandon = [&](CopyFailure why) {
        // The folder was made by this save-as a moment ago; nothing of the user's is in it.
        core::ShellDeleteFiles(staged, QFileInfo(staged).absolutePath());
        // Told where the file was to go, not where it was made on the way.
        if (why.path.startsWith(staged + QLatin1Char('/')))
            why.path = newFolder + why.path.mid(staged.size());
        return reportFailedCopy(why);
    };
    if (const std::optional<CopyFailure> copyFailed = copyProjectInto(w, staged, name, title))
        return abandon(*copyFailed);
    errno = 0;
    if (!QDir().rename(staged, newFolder)) {
        const QString said = errno ? qt_error_string(errno) : QString();
        return abandon(CopyFailure{newFolder, core::WriteFailureReason(newFolder, said, 0), false});
    }
    const QString oldFile = projectFile(w);
    const QString newFile = newFolder + QLatin1Char('/') + name + QStringLiteral(".qtb");
    // Only now: a save-as that failed leaves the open project (a packed one, say) as it was.
    core::ForgetPendingWrites(oldFile);
    core::ForgetPendingWrites(oldData);
    w->setProjectPath(w->ProjectFolder(), w->ProjectName(), QStringLiteral(".qtb"));

    SwitchToSavedProject(newFile);
    return true;
}

void SwitchToSavedProject(const QString &newProjectFile)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    w->setEditMode(false);
    w->ShowAndCloseStartForm();
    if (!QFileInfo::exists(newProjectFile))
        return;

    QObject *found = nullptr;
    QLabel *notice = FindMainFormControl(QStringLiteral("lbSaveas"), &found) ? qobject_cast<QLabel *>(found) : nullptr;
    if (notice) {
        notice->setText(translated(u"Åbent projekt er nu: ") + newProjectFile);
        notice->adjustSize();
        notice->move((w->Form()->width() - notice->width()) / 2, notice->y());
        notice->show();
        notice->raise();
    }

    const QFileInfo info(newProjectFile);
    const QString fileName = info.fileName();
    const QString name = fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
    // The copy is opened as any project is: judged where it lies before a folder is made in it.
    if (const std::optional<QString> refused = core::RefuseOrRememberOpenedProject(newProjectFile)) {
        core::dialogs().warning(*refused);
        return;
    }
    w->setProjectPath(info.absolutePath() + QLatin1Char('/'), name, w->ProjectExt());
    const QString data = w->DataFolder();
    for (const char *sub : {"", "lyd", "billeder", "tekster"})
        QDir().mkdir(data + QLatin1String(sub));
    // The document must follow the project: edits after the save-as belong to the copy.
    // The copy just written holds what the document holds: one that cannot be read back
    // leaves the document as it is, bound to the copy (the reason is queued).
    if (!core::ReadProjectDocument(w->ProjectIni(), newProjectFile))
        w->ProjectIni().setFilePath(newProjectFile);
    w->LoadProjectIntoEditor();

    if (notice) {
        platform::WaitWithMessages(kNoticeMs);
        notice->hide();
    }
}

namespace {

/// Why the open project's writes fail; empty when none is pending.
QString projectPendingReason(const QString &file, const QString &data)
{
    const QString ofFile = core::PendingWritesReason(file);
    return ofFile.isEmpty() ? core::PendingWritesReason(data) : ofFile;
}

} // namespace

bool ProjectHasPendingWrites()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectOpen() || !core::HasPendingWrites())
        return false;
    // Room may have come back since the last command.
    core::RetryPendingWrites();
    return !projectPendingReason(w->ProjectFolder() + w->ProjectName() + w->ProjectExt(), w->DataFolder()).isEmpty();
}

bool ConfirmLeavingUnsavedProject()
{
    MainWindowServices *w = mainWindow();
    if (!ProjectHasPendingWrites())
        return true;
    const QString file = w->ProjectFolder() + w->ProjectName() + w->ProjectExt();
    const QString data = w->DataFolder();
    const auto pendingReason = [&] { return projectPendingReason(file, data); };
    const QString reason = pendingReason();
    if (reason.isEmpty())
        return true;

    const QString title = w->ProjectIni().readString(QStringLiteral("Project"), QStringLiteral("Titel"), w->ProjectName());
    const QString caption = translated(u"Projektet er ikke gemt");
    const QString notSaved = translated(u"Projektet \"") + title + translated(u"\" er ikke gemt.") + QLatin1Char('\n')
                             + core::TranslateText(reason) + QStringLiteral("\n\n");
    // "Gem som" is offered only where it can copy the project whole.
    if (!ProjectCanBeCopied())
        return core::dialogs().question(notSaved + translated(u"Vil du fortsætte uden at gemme? De seneste ændringer går tabt."),
                                        caption);
    if (core::dialogs().question(notSaved + translated(u"Vil du gemme projektet et andet sted med \"Gem som\"?"), caption)) {
        SaveProjectAsWithDialog();
        // Saved elsewhere, the old place's writes are done with; cancelled or failed, the author stays.
        return pendingReason().isEmpty();
    }
    return core::dialogs().question(translated(u"Vil du fortsætte uden at gemme? De seneste ændringer går tabt."),
                                    caption);
}

bool ProjectSaveFails()
{
    MainWindowServices *w = mainWindow();
    return !w || !w->ProjectIni().updateFile().ok();
}

} // namespace quorelle::editor
