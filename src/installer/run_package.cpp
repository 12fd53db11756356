#include "installer/run_package.h"

#include "core/folders.h"
#include "core/ini_document.h"
#include "core/path_resolver.h"
#include "core/program_folders.h"
#include "core/safe_names.h"
#include "core/save_file.h"
#include "core/shell_files.h"
#include "core/shell_link.h"
#include "core/viewer_command_line.h"
#include "platform/desktop_entry.h"
#include "platform/process.h"
#include "platform/removable_drive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace quorelle::installer {

namespace {

const QString kPackageKey = QStringLiteral("X-Quorelle-Package");
const QString kMimeType = QStringLiteral("application/x-quorelle-packed-project");

QString slashEnded(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

/// True when path lies inside folder (both resolved as the file system sees them).
bool liesInside(const QString &path, const QString &folder)
{
    const QString inner = QFileInfo(path).canonicalFilePath();
    const QString outer = QFileInfo(folder).canonicalFilePath();
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    return inner == outer || inner.startsWith(slashEnded(outer));
}

QString dataHome()
{
    return slashEnded(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString runProgram()
{
    return core::ProgramFolder() + QStringLiteral("run");
}

/// Marks a written desktop entry as ours, so uninstalling never removes another's.
void markEntry(const QString &file, const QString &name)
{
    platform::DesktopEntry entry;
    if (!entry.load(file))
        return;
    entry.setValue(kPackageKey, name);
    entry.save(file);
}

QString recordFile(const QString &name)
{
    return InstalledRecordsFolder() + name + QStringLiteral(".ini");
}

} // namespace

QString TranslateRunText(const QString &text, bool english)
{
    if (!english)
        return text;
    static const std::pair<const char *, const char *> rows[] = {
        {"Zereduvir kopieres", "Viewer is copied"},
        {"Filtyper registreres", "Updating registry"},
        {"Projektet kopieres", "The project is copied"},
        {"Vælg et harddiskdrev", "Select a harddrive"},
        {"Projektet startes", "Project is opened"},
        // Texts Run adds.
        {"Vælg den mappe hvor projektet skal gemmes", "Select the folder to save the project in"},
        {"Vælg pakningens mappe", "Select the folder of the package"},
        {"Pakningen er beskadiget", "The package is damaged"},
        {"Viewer kunne ikke startes: ", "The Viewer could not be started: "},
        {"Projektet kunne ikke installeres: ", "The project could not be installed: "},
        {"Vil du fjerne ", "Do you want to remove "},
        {" fra denne computer?", " from this computer?"},
        {"Der er ikke installeret et projekt med navnet: ", "No project is installed with the name: "},
        {"Fjern ", "Remove "},
    };
    for (const auto &[danish, englishText] : rows)
        if (text == QString::fromUtf8(danish))
            return QString::fromUtf8(englishText);
    return text;
}

QString PackageFolderFromArgument(const QString &argument)
{
    if (argument.isEmpty())
        return slashEnded(QDir::currentPath());
    const QFileInfo info(argument);
    return slashEnded(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

bool HoldsPackage(const QString &folder)
{
    return QFileInfo(core::resolvePath(folder, core::PackageNames::autorunInf())).isFile() ||
           QFileInfo(core::resolvePath(folder, core::PackageNames::installIni())).isFile();
}

std::optional<RunPackage> OpenPackage(const QString &folder, QString *error)
{
    RunPackage package;
    package.folder = slashEnded(folder);
    const QString installIni = core::resolvePath(package.folder, core::PackageNames::installIni());
    const QString autorun = package.folder + core::PackageNames::autorunInf();
    if (QFileInfo(installIni).isFile() && !QFileInfo::exists(core::resolvePath(package.folder, core::PackageNames::autorunInf())))
        QFile::rename(installIni, autorun);
    package.info = core::ReadAutorunInf(package.folder);
    package.english = package.info.language == QLatin1String("eng");
    const QString damaged = TranslateRunText(QStringLiteral("Pakningen er beskadiget"), package.english);
    if (!core::isSafePathComponent(package.info.name)) {
        if (error)
            *error = damaged;
        return std::nullopt;
    }
    const QString data = core::resolvePath(package.folder, core::PackageNames::dataFolder());
    if (QFileInfo(data).isDir()) {
        if (!liesInside(data, package.folder)) {
            if (error)
                *error = damaged;
            return std::nullopt;
        }
        package.dataFolder = slashEnded(data);
    }
    package.packedProject = core::FindPackedProject(package.folder);
    if (!package.packedProject.isEmpty() && !liesInside(package.packedProject, package.folder))
        package.packedProject.clear();
    return package;
}

QString ShortcutName(const QString &title)
{
    QString name = title;
    for (QChar &c : name) {
        const char16_t u = c.unicode();
        const bool kept = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                          u == u'Æ' || u == u'Ø' || u == u'Å' || u == u'æ' || u == u'ø' || u == u'å';
        if (!kept)
            c = QLatin1Char(' ');
    }
    return name;
}

void CopyCommonFiles(const RunPackage &package, const QString &perUserFolder)
{
    QDir().mkpath(perUserFolder);
    const QString app = core::resolvePath(package.folder, core::PackageNames::appFolder());
    const std::pair<const char *, const char *> files[] = {
        {"ny.lyd", "Ny.lyd"}, {"BogP.ico", "BogP.ico"}, {"BigRed.cur", "BigRed.cur"}};
    for (const auto &[source, target] : files) {
        const QString from = core::resolvePath(slashEnded(app), QLatin1String(source));
        const QString to = slashEnded(perUserFolder) + QLatin1String(target);
        const QFileInfo fromInfo(from);
        if (!fromInfo.isFile() || fromInfo.isSymLink() || QFileInfo::exists(to))
            continue;
        if (QFile::copy(from, to))
            core::MakeFileWritable(to);
        else
            qWarning("Run: %s not copied", qUtf8Printable(from));
    }
}

QString DestinationRefusal(const QString &destination, const RunPackage &package, const QString &sysfsRoot)
{
    const QString refusal = TranslateRunText(QStringLiteral("Vælg et harddiskdrev"), package.english);
    if (destination.isEmpty() || QFileInfo(destination).isFile())
        return refusal;
    if (platform::IsRemovableOrOpticalDrive(destination, sysfsRoot))
        return refusal;
    // The nearest folder that exists tells whether D would lie inside the package.
    QString existing = QFileInfo(destination).absoluteFilePath();
    while (!QFileInfo::exists(existing) && QFileInfo(existing).path() != existing)
        existing = QFileInfo(existing).path();
    if (liesInside(existing, package.folder))
        return refusal;
    return QString();
}

QString InstalledRecordsFolder()
{
    return core::GetAppDataFolder() + QStringLiteral("Installed/");
}

QString ApplicationsFolder()
{
    return dataHome() + QStringLiteral("applications/");
}

std::optional<QString> InstallProject(const RunPackage &package, const QString &destination,
                                      const InstallChoices &choices, QString *error)
{
    const QString name = package.info.name;
    const QString d = slashEnded(QFileInfo(destination).absoluteFilePath());
    auto fail = [&](const QString &what) -> std::optional<QString> {
        if (error)
            *error = TranslateRunText(QStringLiteral("Projektet kunne ikke installeres: "), package.english) + what;
        return std::nullopt;
    };
    if (package.dataFolder.isEmpty())
        return fail(package.folder + core::PackageNames::dataFolder());
    if (!QDir().mkpath(d))
        return fail(d);

    // Everything of Data, as the package has it; what was there before is noted so the
    // record holds only what this installation wrote.
    const QStringList entries =
        QDir(package.dataFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        const int copied = core::ShellCopyFiles(package.dataFolder + entry, d, false);
        if (copied != core::ShellResult::Ok)
            return fail(d + entry);
    }

    QStringList written;
    for (const QString &entry : entries) {
        const QFileInfo top(d + entry);
        if (!top.isDir() || top.isSymLink()) {
            written << entry;
        } else {
            QDirIterator it(d + entry, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QFileInfo info(it.next());
                if (!info.isDir() || info.isSymLink())
                    written << QDir(d).relativeFilePath(info.filePath());
            }
        }
    }
    // Files from a CD or a write-protected stick keep their read-only mark otherwise.
    for (const QString &file : written) {
        const QFileInfo info(d + file);
        if (!info.isSymLink())
            QFile::setPermissions(d + file, QFile::permissions(d + file) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    }

    const QString packed = d + name + core::PackageNames::packedExtension();
    const QString packedFound = core::resolvePath(d, name + core::PackageNames::packedExtension());
    const QString project = QFileInfo(packedFound).isFile() ? packedFound : packed;
    const QString title = package.info.title.isEmpty() ? name : package.info.title;

    if (choices.registerFileTypes)
        if (const core::Status registered = RegisterFileTypes(); !registered)
            qWarning("Run: file type not registered: %s", qUtf8Printable(registered.details()));

    QStringList entriesWritten;
    if (choices.createShortcuts) {
        const QString billeder = core::resolvePath(d, name + QStringLiteral("/billeder"));
        QString icon = core::resolvePath(slashEnded(billeder), QStringLiteral("pack.png"));
        if (!QFileInfo(icon).isFile())
            icon = core::resolvePath(slashEnded(billeder), QStringLiteral("pack.ico"));
        if (!QFileInfo(icon).isFile())
            icon = core::GetAppDataFolder() + QStringLiteral("BogP.ico");
        const QString arguments = core::ViewerShortcutArguments(project);
        const QString desktop = core::GetSpecialFolder(QStringLiteral("DESKTOP"));
        QDir().mkpath(desktop);
        QDir().mkpath(ApplicationsFolder());
        const QString shortcut = ShortcutName(title).trimmed().isEmpty() ? name : ShortcutName(title);
        for (const QString &link : {desktop + shortcut + QStringLiteral(".desktop"),
                                    ApplicationsFolder() + QStringLiteral("quorelle-") + name + QStringLiteral(".desktop")}) {
            const QString file = core::CreateShellLink(core::ViewerProgram(), arguments, QString(), link, icon);
            if (file.isEmpty())
                continue;
            markEntry(file, name);
            entriesWritten << file;
        }
        // The way back out: "Fjern <Titel>" in the menu.
        platform::DesktopEntry remove;
        remove.setValue(QStringLiteral("Type"), QStringLiteral("Application"));
        remove.setValue(QStringLiteral("Name"), TranslateRunText(QStringLiteral("Fjern "), package.english) + title);
        remove.setValue(QStringLiteral("Exec"),
                        platform::DesktopEntry::execLine(runProgram(), {QStringLiteral("--uninstall"), name}));
        remove.setValue(QStringLiteral("Icon"), icon);
        remove.setValue(QStringLiteral("Terminal"), QStringLiteral("false"));
        remove.setValue(kPackageKey, name);
        const QString removeFile = ApplicationsFolder() + QStringLiteral("quorelle-") + name + QStringLiteral("-uninstall.desktop");
        if (remove.save(removeFile))
            entriesWritten << removeFile;
    }

    core::IniDocument record;
    QDir().mkpath(InstalledRecordsFolder());
    record.setFilePath(recordFile(name));
    record.writeString(QStringLiteral("Install"), QStringLiteral("Folder"), d);
    record.writeString(QStringLiteral("Install"), QStringLiteral("Title"), title);
    for (int i = 0; i < written.size(); ++i)
        record.writeString(QStringLiteral("Files"), QString::number(i + 1), written[i]);
    for (int i = 0; i < entriesWritten.size(); ++i)
        record.writeString(QStringLiteral("Entries"), QString::number(i + 1), entriesWritten[i]);
    if (const core::Status saved = record.updateFile(); !saved)
        qWarning("Run: installation record not written: %s", qUtf8Printable(saved.details()));
    return project;
}

core::Status RegisterFileTypes()
{
    const QString mime = dataHome() + QStringLiteral("mime/");
    const QString packages = mime + QStringLiteral("packages/");
    QDir().mkpath(packages);
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-quorelle-packed-project\">\n"
        "    <comment>Quorelle packed project</comment>\n"
        "    <comment xml:lang=\"da\">Pakket Quorelleprojekt</comment>\n"
        "    <glob pattern=\"*.qtp\" case-sensitive=\"false\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    const QString xmlFile = packages + QStringLiteral("quorelle-packed-project.xml");
    if (const core::Status written = core::SaveFile::writeFile(xmlFile, xml); !written)
        return written;
    platform::RunAndWait(QStringLiteral("update-mime-database"), {mime}, platform::ShowMode::Hidden);

    QDir().mkpath(ApplicationsFolder());
    platform::DesktopEntry viewer;
    viewer.setValue(QStringLiteral("Type"), QStringLiteral("Application"));
    viewer.setValue(QStringLiteral("Name"), QStringLiteral("Quorelle Viewer"));
    viewer.setValue(QStringLiteral("Exec"), platform::DesktopEntry::execLine(core::ViewerProgram(), {}) + QStringLiteral(" %f"));
    viewer.setValue(QStringLiteral("MimeType"), kMimeType + QLatin1Char(';'));
    viewer.setValue(QStringLiteral("NoDisplay"), QStringLiteral("true"));
    viewer.setValue(QStringLiteral("Terminal"), QStringLiteral("false"));
    const QString viewerEntry = ApplicationsFolder() + QStringLiteral("quorelle-viewer.desktop");
    if (!viewer.save(viewerEntry))
        return core::Status::failure(viewerEntry);
    platform::RunAndWait(QStringLiteral("xdg-mime"), {QStringLiteral("default"), QStringLiteral("quorelle-viewer.desktop"), kMimeType},
                         platform::ShowMode::Hidden);
    platform::RunAndWait(QStringLiteral("update-desktop-database"), {ApplicationsFolder()}, platform::ShowMode::Hidden);
    return core::Status::success();
}

core::Status UninstallPackage(const QString &name, const std::function<bool(const QString &)> &ask)
{
    if (!core::isSafePathComponent(name) || !QFileInfo::exists(recordFile(name)))
        return core::Status::failure(QStringLiteral("Der er ikke installeret et projekt med navnet: ") + name);
    const core::IniDocument record(recordFile(name));
    const QString folder = record.readString(QStringLiteral("Install"), QStringLiteral("Folder"), QString());
    const QString title = record.readString(QStringLiteral("Install"), QStringLiteral("Title"), name);
    const QString d = QFileInfo(folder).canonicalFilePath();
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    // A record that names the root, a folder just below it ("/home", "/etc"), the home folder or
    // a folder above it is not ours to follow.
    if (d.isEmpty() || d.count(QLatin1Char('/')) < 2 || slashEnded(home).startsWith(slashEnded(d)))
        return core::Status::failure(QStringLiteral("Pakningen er beskadiget"), folder);
    if (!ask(QStringLiteral("Vil du fjerne ") + title + QStringLiteral(" fra denne computer?")))
        return core::Status::success();

    QStringList folders;
    for (const QString &line : record.readSectionValues(QStringLiteral("Files"))) {
        const QString relative = line.section(QLatin1Char('='), 1);
        const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (relative.startsWith(QLatin1Char('/')) ||
            std::any_of(parts.begin(), parts.end(), [](const QString &p) { return !core::isSafePathComponent(p); }))
            continue;
        core::ShellDeleteFiles(slashEnded(d) + relative, d);
        for (int i = 1; i < parts.size(); ++i)
            folders << parts.mid(0, i).join(QLatin1Char('/'));
    }
    // Folders the installation made go when nothing else is left in them.
    folders.removeDuplicates();
    std::sort(folders.begin(), folders.end(), [](const QString &a, const QString &b) { return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/')); });
    for (const QString &sub : folders)
        QDir(d).rmdir(sub);

    const QStringList allowed = {core::GetSpecialFolder(QStringLiteral("DESKTOP")), ApplicationsFolder()};
    for (const QString &line : record.readSectionValues(QStringLiteral("Entries"))) {
        const QString file = line.section(QLatin1Char('='), 1);
        const QFileInfo info(file);
        if (!std::any_of(allowed.begin(), allowed.end(),
                         [&](const QString &a) { return slashEnded(info.absolutePath()) == slashEnded(QFileInfo(a).absoluteFilePath()); }))
            continue;
        platform::DesktopEntry entry;
        if (entry.load(file) && entry.value(kPackageKey) == name)
            QFile::remove(file);
    }
    QFile::remove(recordFile(name));
    return core::Status::success();
}

} // namespace quorelle::installer
