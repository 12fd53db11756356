#include "editor/common/files/save_project_as.h"

#include "core/base/dialog_service.h"
#include "core/files/folder_containment.h"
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

bool reportFailedCopy(const QString &newFolder)
{
    // The folder was made by this save-as a moment ago; nothing of the user's is in it.
    core::ShellDeleteFiles(newFolder, QFileInfo(newFolder).absolutePath());
    core::dialogs().warning(translated(u"Projektet kunne ikke kopieres til den nye mappe."));
    return false;
}

} // namespace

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
    if (!QDir().mkdir(newFolder)) {
        core::dialogs().warning(translated(u"Projektet kunne ikke kopieres til den nye mappe."));
        return false;
    }

    // Not silent: the copy of a large project shows its progress.
    if (QFileInfo(oldData).isDir()
        && core::ShellCopyFiles(oldData, newFolder + QLatin1Char('/') + name, false) != core::ShellResult::Ok)
        return reportFailedCopy(newFolder);
    const QString oldFile = w->ProjectFolder() + w->ProjectName() + w->ProjectExt();
    const QString newFile = newFolder + QLatin1Char('/') + name + QStringLiteral(".qtb");
    // The copy holds what the author made, not what the old drive still holds (or, pulled,
    // no longer holds): the writes it would not take go to the new place, and belong there
    // from now on.
    const std::optional<QByteArray> unsaved = core::PendingContent(oldFile);
    if (unsaved ? !core::SaveFile::writeFile(newFile, *unsaved).ok() : !QFile::copy(oldFile, newFile))
        return reportFailedCopy(newFolder);
    if (!core::WritePendingWritesTo(oldData, newFolder + QLatin1Char('/') + name))
        return reportFailedCopy(newFolder);
    // What waits for the old file's write (link sounds that follow its moved sections) is
    // made in the copy, whose file holds those sections now.
    core::MakeWaitingStepsIn(oldFile, oldData, newFolder + QLatin1Char('/') + name);

    core::IniDocument copy(newFile);
    copy.writeString(QStringLiteral("Projekt"), QStringLiteral("Navn"), name);
    copy.writeString(QStringLiteral("Project"), QStringLiteral("Titel"), title);
    if (!copy.updateFile())
        return reportFailedCopy(newFolder);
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
    const QString text = translated(u"Projektet \"") + title + translated(u"\" er ikke gemt.") + QLatin1Char('\n')
                         + core::TranslateText(reason) + QStringLiteral("\n\n")
                         + translated(u"Vil du gemme projektet et andet sted med \"Gem som\"?");
    if (core::dialogs().question(text, caption)) {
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
