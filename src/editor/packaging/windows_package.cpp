#include "editor/packaging/windows_package.h"

#include "core/base/dialog_service.h"
#include "core/base/queued_messages.h"
#include "core/files/folder_containment.h"
#include "core/files/folder_icon.h"
#include "core/files/folders.h"
#include "core/files/opened_project.h"
#include "core/files/program_folders.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"
#include "core/files/save_file.h"
#include "core/files/shell_files.h"
#include "core/files/shell_link.h"
#include "core/files/write_report.h"
#include "core/packaging/html_export/web_package_paths.h"
#include "core/packaging/package_copy.h"
#include "core/packaging/package_layout.h"
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/common/main_window_services.h"
#include "editor/common/pictures/picture_optimiser.h"
#include "editor/packaging/pak_form.h"
#include "platform/wait.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QUrl>

namespace quorelle::editor {

namespace {

std::function<QDate()> &packageDateSource()
{
    static std::function<QDate()> source;
    return source;
}

void setPackStatus(const QString &text)
{
    if (TfmPak *pak = existingFmPak())
        pak->lbPakningWindows->setText(text);
}

/// A step that failed: the author learns which file and why, once the click that started
/// the pack has returned, and the pack ends without its end message.
/// `shownAs` names the file where the finished package would have held it.
/// `bytes` is what the write needed, so that a full drive is named as such.
bool reportPackFailure(const QString &file, const QString &details, const QString &shownAs = QString(), qint64 bytes = 1)
{
    qWarning("Packing failed at %s: %s", qUtf8Printable(file), qUtf8Printable(details));
    core::QueueWarning(core::TranslateText("Pakningen kunne ikke gøres færdig. Denne fil kunne ikke skrives: ")
                       + QDir::toNativeSeparators(shownAs.isEmpty() ? file : shownAs) + QStringLiteral("\n\n")
                       + core::TranslateText(core::WriteFailureReason(file, details, bytes)));
    return false;
}

/// The package is made under a name of its own beside its place and takes that place only
/// when whole: a pack that fails (a full drive, a pulled stick) or is stopped leaves no half
/// package and no file of 0 bytes behind.
class PackageUnderConstruction
{
public:
    PackageUnderConstruction(const QString &finalFolder, const QString &zip)
        : m_final(finalFolder)
        , m_zip(zip)
    {
        const QFileInfo place(finalFolder);
        m_building = place.absolutePath() + QStringLiteral("/.") + place.fileName() + QStringLiteral(".quorelle-part");
        removeBuilding();
    }
    ~PackageUnderConstruction()
    {
        if (m_done)
            return;
        removeBuilding();
        if (m_placed) {
            core::ShellDeleteFiles(m_final, QFileInfo(m_final).absolutePath());
            QFile::remove(m_zip);
        }
        // The dated folder goes too when the package was all it was to hold.
        QDir().rmdir(QFileInfo(m_final).absolutePath());
    }
    PackageUnderConstruction(const PackageUnderConstruction &) = delete;
    PackageUnderConstruction &operator=(const PackageUnderConstruction &) = delete;

    /// The folder the package is written into meanwhile, with a slash.
    QString folder() const { return m_building + QLatin1Char('/'); }
    /// Puts the whole package in its place; false (nothing left) when the rename failed.
    bool place()
    {
        m_placed = QDir().rename(m_building, m_final);
        return m_placed;
    }
    /// The package and its zip are whole: they stay.
    void keep() { m_done = true; }

private:
    void removeBuilding()
    {
        if (QFileInfo::exists(m_building) || QFileInfo(m_building).isSymLink())
            core::ShellDeleteFiles(m_building, QFileInfo(m_building).absolutePath());
    }

    QString m_final;
    QString m_zip;
    QString m_building;
    bool m_placed = false;
    bool m_done = false;
};

QString programDataFile(const QString &name)
{
    return core::InstalledDataFolder() + QStringLiteral("data/") + name;
}

} // namespace

using core::Status;

QDate PackageDate()
{
    return packageDateSource() ? packageDateSource()() : QDate::currentDate();
}

void setPackageDateSource(std::function<QDate()> source)
{
    packageDateSource() = std::move(source);
}

std::optional<QString> PackableProjectName(const QString &name)
{
    if (core::isSafePathComponent(name))
        return name;
    core::dialogs().warning(core::TranslateText("Projektets navn kan ikke bruges som mappenavn: ") + name);
    return std::nullopt;
}

bool ProjectMayBePacked(const QString &packagesFolder)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    for (const QString &entry : core::BuildProjectList(w->ProjectFolder(), w->ProjectName(), w->ProjectExt())) {
        const QString file = QDir::cleanPath(w->ProjectFolder() + entry);
        // Told once the click that started the pack has returned.
        if (const std::optional<QString> refused = core::RefuseOrRememberOpenedProject(file)) {
            core::QueueWarning(*refused);
            return false;
        }
        const QString dataFolder = file.left(file.size() - 4);
        const std::optional<QString> realPackages = core::resolvedAbsolutePath(packagesFolder);
        const std::optional<QString> realData = core::resolvedAbsolutePath(dataFolder);
        if (!realPackages || !realData || *realPackages == *realData || core::isInsideFolder(packagesFolder, dataFolder)) {
            qWarning("The packages folder %s lies inside the project's folder %s; nothing is packed",
                     qUtf8Printable(packagesFolder), qUtf8Printable(dataFolder));
            core::QueueWarning(core::TranslateText("Pakningen kan ikke gemmes inde i det projekt, der pakkes. Vælg et "
                                                   "andet sted at gemme pakningen: ")
                               + QDir::toNativeSeparators(packagesFolder));
            return false;
        }
    }
    return true;
}

void EnsurePackagesFolder(const QString &packages)
{
    if (QFileInfo::exists(packages))
        return;
    QDir().mkpath(packages);
    core::SetFolderIcon(packages, programDataFile(QStringLiteral("suitcase.ico")));
}

bool TellLinkLeavingPackage(const core::Status &zipped)
{
    if (zipped || zipped.message() != core::DamagedPackageText(QString()))
        return false;
    core::dialogs().warning(core::TranslateText(zipped.message()) + zipped.details());
    return true;
}

QString CurrentPackagesFolder()
{
    return core::PackagesFolder(core::PackOutputRoot(core::SettingsIni()));
}

bool BuildWindowsPackage()
{
    MainWindowServices *w = mainWindow();
    TfmPak *pak = fmPak();
    if (!w || w->ProjectName().isEmpty())
        return false;
    const std::optional<QString> safeName = PackableProjectName(w->ProjectName());
    if (!safeName)
        return false;
    const QString name = *safeName;
    if (!ProjectMayBePacked(CurrentPackagesFolder()))
        return false;
    core::IniDocument &ini = w->ProjectIni();
    const QString project = QStringLiteral("Project");

    // 1. The packages folder and today's Linux package in it, rebuilt from scratch. Only the
    // package and its zip go: an HTML package of the same day, or anything the author put
    // in the dated folder, stays.
    const QString packages = CurrentPackagesFolder();
    const QDate date = PackageDate();
    const QString packageFolder = core::PackageFolder(packages, name, date);
    const QString package = packageFolder + core::PackageNames::linuxPackage() + QLatin1Char('/');
    const QString zip = packageFolder + name + QStringLiteral(".zip");
    if (QFileInfo::exists(package) || QFileInfo(package.chopped(1)).isSymLink())
        core::ShellDeleteFiles(package.chopped(1), packageFolder);
    if (QFileInfo::exists(zip) || QFileInfo(zip).isSymLink())
        core::ShellDeleteFiles(zip, packageFolder);
    EnsurePackagesFolder(packages);

    // 2. An old package that could not be removed is left for the author to move.
    if (QFileInfo::exists(package + core::PackageNames::autorunInf())) {
        core::dialogs().information(core::TranslateText("Der findes allerede en pakning med navnet: ") + name + core::PackageFolderWord() +
                                    core::PackageDateText(date) + core::TranslateText(". Den må omdøbes eller flyttes først"));
        pak->close();
        QDesktopServices::openUrl(QUrl::fromLocalFile(packageFolder));
        return false;
    }
    // The package's files are written where the package is built; it takes its place whole.
    QDir().mkpath(packageFolder);
    PackageUnderConstruction building(package.chopped(1), zip);
    const QString made = building.folder();
    const QString madeData = made + core::PackageNames::dataFolder() + QLatin1Char('/');
    const auto failedAt = [&](const QString &file, const QString &details, qint64 bytes = 1) {
        return reportPackFailure(file, details, file.startsWith(made) ? package + file.mid(made.size()) : file, bytes);
    };
    if (!QDir().mkpath(madeData + name))
        return failedAt(madeData + name, QString());

    // 3. The display option, saved with the project.
    setPackStatus(core::TranslateText("Projektet kopieres"));
    if (pak->cbScale->isChecked())
        ini.writeBool(project, QStringLiteral("SetScale"), true);
    else
        ini.deleteKey(project, QStringLiteral("SetScale"));
    core::ReportWrite(ini.updateFile());

    // 4. The project's data, then the package's own icons beside its pictures: made in the
    // package, so the project itself (and an HTML package of it) never carries them.
    setPackStatus(core::TranslateText("Billed, lyd og tekstfiler kopieres"));
    platform::WaitWithMessages(500);
    // File contents, never links: a link would lead nowhere on the learner's machine, and one
    // leading out of the project would carry the author's own files along.
    QStringList leftOut;
    QString copyFailed;
    if (!core::CopyProjectFilesForPackage(w->DataFolder(), w->DataFolder(), madeData + name, &leftOut, &copyFailed)) {
        qint64 bytes = 0;
        for (QDirIterator it(w->DataFolder(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            bytes += it.nextFileInfo().size();
        return failedAt(copyFailed.isEmpty() ? madeData + name : copyFailed, QStringLiteral("copy failed"), bytes);
    }
    // The package's page lists name the project's pages only: the Viewer playing it turns to
    // no page "0" or page the project never had.
    const QString packedData = madeData + name + QLatin1Char('/');
    if (const std::optional<core::PageListFiles> lists = core::ReadPageListFiles(packedData)) {
        const core::PageListFiles pages = core::ProjectPageEntries(*lists, ini, core::PageNumbersFile(w->DataFolder()));
        if (pages.numbers.size() != lists->numbers.size()) {
            if (const Status written = core::WritePageListFiles(packedData, pages); !written)
                return failedAt(core::PageNumbersFile(packedData), written.details());
        }
    }
    const QString billeder = madeData + name + QStringLiteral("/billeder/");
    // Only an icon the author chose is made; one that could not be is left out of the package.
    if (!pak->SaveShortcutIconAsPackIcon(billeder))
        qWarning("The shortcut icon could not be written into the package");
    const bool hasGazeIcon = QFileInfo::exists(billeder + QStringLiteral("T_icon.jpg")) ||
                             QFileInfo::exists(billeder + QStringLiteral("T_icon.bmp")) ||
                             QFileInfo::exists(billeder + QStringLiteral("T_icon.png"));
    if (!hasGazeIcon && !pak->GazeIconPicture().save(billeder + QStringLiteral("T_icon.jpg")))
        return failedAt(billeder + QStringLiteral("T_icon.jpg"), QString());

    // 5. The copied pictures shrunk to the sizes their objects show them at.
    setPackStatus(core::TranslateText("Billederne resizes"));
    OptimizeFolderPictures(madeData + name + QStringLiteral("/billeder"));

    // 6. Program data only: the programs themselves come from the Quorelle installation.
    const QString app = made + core::PackageNames::appFolder() + QLatin1Char('/');
    if (!QDir().mkpath(app))
        return failedAt(app, QString());
    setPackStatus(core::TranslateText("Zereduvir kopieres"));
    platform::WaitWithMessages(500);
    for (const QString &file : {QStringLiteral("BigRed.cur"), QStringLiteral("bogP.ico")}) {
        const QString source = programDataFile(file);
        if (!QFileInfo::exists(source)) {
            core::dialogs().warning(core::TranslateText("Denne programfil mangler og kommer ikke med i pakningen: ") + source);
            continue;
        }
        if (QFile copy(source); !copy.copy(app + file))
            return failedAt(app + file, copy.errorString());
    }

    // 7. The user list travels when the project asks for it.
    const QString log = core::GetAppDataFolder() + QStringLiteral("Userlogs/") + name + QStringLiteral("/Log.ini");
    if (ini.readBool(project, QStringLiteral("PackUL"), false) && QFileInfo::exists(log)) {
        if (QFile copy(log); !copy.copy(madeData + core::PackageNames::userLog()))
            return failedAt(madeData + core::PackageNames::userLog(), copy.errorString());
        core::dialogs().information(log);
    }

    // 9. autorun.inf.
    core::AutorunInfo info;
    info.name = name;
    info.language = core::UILanguage() == core::Language::English ? QStringLiteral("eng") : QStringLiteral("dan");
    info.title = ini.readString(project, QStringLiteral("Titel"), name);
    info.startSilent = ini.readString(project, QStringLiteral("StartSilentFromCD"), QStringLiteral("0"));
    if (const Status written = core::WriteAutorunInf(made, info); !written)
        return failedAt(made + core::PackageNames::autorunInf(), written.details());

    // 10. The packed project file.
    const QString packed = madeData + name + core::PackageNames::packedExtension();
    QFile::remove(packed);
    setPackStatus(core::TranslateText("\"Projektfil\" dannes"));
    core::ReportWrite(ini.updateFile());
    platform::WaitWithMessages(500);
    const QString language = core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("Sprog"), QStringLiteral("dan"));
    if (const Status written = core::WritePackedProjectFile(w->ProjectFolder() + name + w->ProjectExt(), packed, language);
        !written)
        return failedAt(packed, written.details());
    platform::WaitWithMessages(500);

    // The launchers, the desktop entry and the archive of the whole package.
    if (const Status written = core::WritePackageLaunchers(made, name, info.title); !written)
        return failedAt(written.message(), written.details());
    // The archive holds the package under its own name: it is made once the package is in place.
    if (!building.place())
        return failedAt(package, QStringLiteral("the finished package could not be renamed into its place"));
    if (const Status zipped = core::ZipFolder(package, zip); !zipped)
        return TellLinkLeavingPackage(zipped) ? false : failedAt(zip, zipped.details());
    building.keep();

    // 11. Done: the author is shown where.
    QString leftOutText;
    if (!leftOut.isEmpty())
        leftOutText = core::TranslateText(QStringLiteral("Disse filer fører ud af projektet og er ikke kommet med i pakningen:")) +
                      QStringLiteral("\n") + leftOut.join(QLatin1Char('\n'));
    if (!pak->cbWeb->isChecked()) {
        QString text = core::TranslateText("Projektet ligger nu i mappen: ") + packages;
        if (!leftOutText.isEmpty())
            text += QStringLiteral("\n\n") + leftOutText;
        core::dialogs().information(text);
        QDesktopServices::openUrl(QUrl::fromLocalFile(packageFolder));
    } else if (!leftOutText.isEmpty()) {
        core::dialogs().information(leftOutText);
    }
    platform::WaitWithMessages(500);
    return true;
}

void InstallPackedProjectLocally()
{
    MainWindowServices *w = mainWindow();
    TfmPak *pak = fmPak();
    if (!w || w->ProjectName().isEmpty())
        return;
    const std::optional<QString> safeName = PackableProjectName(w->ProjectName());
    if (!safeName)
        return;
    const QString name = *safeName;
    // Written beside the project file, which is no folder the pack copies.
    if (const std::optional<QString> refused = core::RefuseOrRememberOpenedProject(w->ProjectFolder() + name + w->ProjectExt())) {
        core::QueueWarning(*refused);
        return;
    }

    const QString target = w->ProjectFolder() + name + core::PackageNames::packedExtension();
    core::MakeFileWritable(target);
    QFile::remove(target);
    core::ReportWrite(w->ProjectIni().updateFile());
    if (!QFile::copy(w->ProjectFolder() + name + w->ProjectExt(), target)) {
        reportPackFailure(target, QStringLiteral("copy failed"));
        return;
    }

    setPackStatus(core::TranslateText("Projektet pakkes"));
    pak->ProgressBarWindows->show();
    for (int position = 0; position <= 100; ++position) {
        pak->ProgressBarWindows->setValue(position);
        if (position % 4 == 0)
            platform::WaitWithMessages(1);
    }
    setPackStatus(core::TranslateText("Genvej til projektet på skrivebordet"));

    // A ".qtp" has no file type until Run registers one: the shortcut starts our Viewer.
    const QString packIcon = w->DataFolder() + QStringLiteral("billeder/pack.ico");
    const QString icon = core::IsProjectDataFile(w->DataFolder(), packIcon) ? packIcon : programDataFile(QStringLiteral("bogP.ico"));
    const QString desktop = core::GetSpecialFolder(QStringLiteral("DESKTOP"));
    QDir().mkpath(desktop);
    if (core::CreateShellLink(core::ViewerProgram(), core::ViewerShortcutArguments(target), QString(),
                              desktop + name + QStringLiteral(".desktop"), icon)
            .isEmpty())
        reportPackFailure(desktop + name + QStringLiteral(".desktop"), QStringLiteral("shortcut not written"));
}

} // namespace quorelle::editor
