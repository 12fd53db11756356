#include "core/packaging/package_refresh.h"

#include "core/files/safe_names.h"
#include "core/files/shell_files.h"
#include "core/packaging/package_layout.h"
#include "core/project/ini_document.h"
#include "core/project/project_file_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>
#include <vector>

namespace quorelle::core {

namespace {

const QStringList &refreshMarkerNames()
{
    static const QStringList names = {QStringLiteral("autorun.inf"), QStringLiteral("install.ini"), QStringLiteral("run.exe"),
                                      QStringLiteral("run.sh")};
    return names;
}

// The old run-time files a refresh removes, by these names only (any letter case).
const QStringList &refreshRootLeftovers()
{
    static const QStringList names = {QStringLiteral("zereduvir.exe"), QStringLiteral("run.exe"),  QStringLiteral("install.exe"),
                                      QStringLiteral("setup.exe"),     QStringLiteral("BigRed.cur"), QStringLiteral("bogP.ico"),
                                      QStringLiteral("KQReg.exe")};
    return names;
}

const QStringList &refreshAppLeftovers()
{
    // Older packages carry the file-type program as KQReg.exe, later ones as QRReg.exe.
    static const QStringList names = {QStringLiteral("zereduvir.exe"), QStringLiteral("BigRed.cur"), QStringLiteral("bogP.ico"),
                                      QStringLiteral("QRReg.exe"), QStringLiteral("KQReg.exe"), QStringLiteral("mpeg-2_codec.exe")};
    return names;
}

QString refusedNotInPackage()
{
    return QStringLiteral("Den valgte fil ligger ikke i en pakning");
}

Status refreshFailure(const QString &what, const QString &why)
{
    qWarning("The package could not be refreshed at %s: %s", qUtf8Printable(what), qUtf8Printable(why));
    return Status::failure(QStringLiteral("Pakningen kunne ikke opdateres. Dette kunne ikke flyttes eller skrives: "), what);
}

/// The entries of a folder (links included, never followed) whose names equal one of names
/// without regard to case.
QFileInfoList entriesNamedLike(const QString &folder, const QStringList &names, QDir::Filters kinds)
{
    QFileInfoList matches;
    const QFileInfoList entries = QDir(folder).entryInfoList(kinds | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                             QDir::Name);
    for (const QFileInfo &entry : entries)
        if (names.contains(entry.fileName(), Qt::CaseInsensitive))
            matches << entry;
    return matches;
}

/// A real folder (not a link) of that name in any letter case, or empty.
QString realSubfolder(const QString &folder, const QString &name)
{
    for (const QFileInfo &entry : entriesNamedLike(folder, {name}, QDir::Dirs))
        if (!entry.isSymLink())
            return entry.absoluteFilePath();
    return QString();
}

bool isPlainFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

/// Moves one entry by its own name to a place that is free: a link as a link, a folder whole.
/// The names hold no wildcard (RefreshPackage refuses those), so the shell move takes each
/// literally, and every move stays inside the package, on one file system.
bool moveEntry(const QString &from, const QString &to, QString *why)
{
    if (QFileInfo(to).exists() || QFileInfo(to).isSymLink()) {
        *why = QStringLiteral("%1 exists").arg(to);
        return false;
    }
    if (!ShellMoveFiles(from, to)) {
        *why = QStringLiteral("not moved to %1").arg(to);
        return false;
    }
    return true;
}

/// The moves made so far, undone in reverse order when a later one fails.
class RefreshMoves
{
public:
    bool move(const QString &from, const QString &to, QString *why)
    {
        if (!moveEntry(from, to, why))
            return false;
        m_done.emplace_back(from, to);
        return true;
    }
    void undo()
    {
        for (auto it = m_done.rbegin(); it != m_done.rend(); ++it) {
            QString why;
            if (!moveEntry(it->second, it->first, &why))
                qWarning("%s could not be moved back to %s: %s", qUtf8Printable(it->second), qUtf8Printable(it->first),
                         qUtf8Printable(why));
        }
        m_done.clear();
    }

private:
    std::vector<std::pair<QString, QString>> m_done;
};

/// Moves the old layout's packed project, its data folder and Log.ini into P/data/.
Status moveIntoDataFolder(const QString &package, const QString &fileName, const QString &baseName)
{
    QStringList moving = {fileName};
    for (const QFileInfo &entry : entriesNamedLike(package, {baseName}, QDir::Dirs | QDir::Files))
        if (entry.isDir() || entry.isSymLink()) {
            moving << entry.fileName();
            break;
        }
    const QFileInfoList logs = entriesNamedLike(package, {PackageNames::userLog()}, QDir::Files);
    if (!logs.isEmpty())
        moving << logs.first().fileName();

    // A data folder that is already there takes the entries when none of them is in it yet.
    QString data;
    for (const QFileInfo &entry : entriesNamedLike(package, {QStringLiteral("data")}, QDir::Dirs | QDir::Files)) {
        if (!entry.isDir() || entry.isSymLink())
            return refreshFailure(entry.absoluteFilePath(), QStringLiteral("not a folder of the package"));
        data = entry.absoluteFilePath();
        break;
    }
    if (!data.isEmpty())
        for (const QString &name : std::as_const(moving))
            if (QFileInfo(data + QLatin1Char('/') + name).exists() || QFileInfo(data + QLatin1Char('/') + name).isSymLink())
                return refreshFailure(data + QLatin1Char('/') + name, QStringLiteral("already in the data folder"));

    QTemporaryDir temporary(package + QStringLiteral("/.quorelle-refresh-XXXXXX"));
    if (!temporary.isValid())
        return refreshFailure(package, temporary.errorString());
    // Never removed with what it holds: after a failed move back it may hold project data.
    temporary.setAutoRemove(false);
    const QString staging = temporary.path();

    RefreshMoves moves;
    QString why;
    auto failed = [&](const QString &what) {
        moves.undo();
        QDir().rmdir(staging);
        return refreshFailure(what, why);
    };
    for (const QString &name : std::as_const(moving))
        if (!moves.move(package + QLatin1Char('/') + name, staging + QLatin1Char('/') + name, &why))
            return failed(package + QLatin1Char('/') + name);
    if (data.isEmpty()) {
        data = package + QStringLiteral("/data");
        if (!moves.move(staging, data, &why))
            return failed(data);
        QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser |
                                        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                        QFileDevice::ExeOther);
        return Status::success();
    }
    for (const QString &name : std::as_const(moving))
        if (!moves.move(staging + QLatin1Char('/') + name, data + QLatin1Char('/') + name, &why))
            return failed(data + QLatin1Char('/') + name);
    QDir().rmdir(staging);
    return Status::success();
}

/// P/App as a real folder of the package; a link of that name is replaced, as files are
/// removed and written inside it.
Status prepareAppFolder(const QString &package, QString *app)
{
    for (const QFileInfo &entry : entriesNamedLike(package, {PackageNames::appFolder()}, QDir::Dirs | QDir::Files)) {
        if (entry.isSymLink()) {
            if (!QFile::remove(entry.absoluteFilePath()))
                return refreshFailure(entry.absoluteFilePath(), QStringLiteral("link not removed"));
            continue;
        }
        if (!entry.isDir())
            return refreshFailure(entry.absoluteFilePath(), QStringLiteral("not a folder"));
        *app = entry.absoluteFilePath();
        return Status::success();
    }
    *app = package + QLatin1Char('/') + PackageNames::appFolder();
    if (!QDir().mkdir(*app))
        return refreshFailure(*app, QStringLiteral("folder not made"));
    return Status::success();
}

/// Removes the files of those names in folder; returns the paths removed.
QStringList removeLeftovers(const QString &folder, const QStringList &names)
{
    QStringList removed;
    for (const QFileInfo &entry : entriesNamedLike(folder, names, QDir::Files)) {
        // The read-only mark of a link is its target's: a link is removed as it is.
        if (!entry.isSymLink())
            MakeFileWritable(entry.absoluteFilePath());
        if (QFile::remove(entry.absoluteFilePath()))
            removed << entry.absoluteFilePath();
        else
            qWarning("Old package file not removed: %s", qUtf8Printable(entry.absoluteFilePath()));
    }
    return removed;
}

void copyProgramData(const QString &programData, const QString &app)
{
    for (const QString &name : {QStringLiteral("BigRed.cur"), QStringLiteral("bogP.ico")}) {
        const QString target = app + QLatin1Char('/') + name;
        QFile::remove(target);
        if (!QFile::copy(QDir(programData).filePath(name), target))
            qWarning("Program data not copied into the package: %s", qUtf8Printable(target));
    }
}

bool folderHoldsPackedProject(const QString &folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("*.qtp")}, QDir::Files | QDir::NoSymLinks,
                                                             QDir::Name | QDir::IgnoreCase);
    return !entries.isEmpty();
}

} // namespace

Status CheckPackedProject(const QString &packedProject)
{
    const QString unreadable =
        QStringLiteral("Det pakkede projekt kan ikke læses som et projekt, så pakningen er ikke ændret: ");
    if (ProjectFileHeadUnusable(packedProject))
        return Status::failure(unreadable, packedProject);
    QFile file(packedProject);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(unreadable, packedProject);
    const qint64 size = file.size();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.size() != size)
        return Status::failure(unreadable, packedProject);
    IniDocument project;
    project.loadFromBytes(bytes);
    if (!project.sectionExists(QStringLiteral("Project")) && !project.sectionExists(QStringLiteral("Siden")))
        return Status::failure(unreadable, packedProject);
    return Status::success();
}

bool HoldsPackageMarker(const QString &folder)
{
    for (const QFileInfo &entry : entriesNamedLike(folder, refreshMarkerNames(), QDir::Files))
        if (entry.isFile())
            return true;
    return false;
}

std::optional<RefreshablePackage> FindPackageOfPackedProject(const QString &packedProject)
{
    const QFileInfo file(packedProject);
    if (!file.isFile() || file.isSymLink())
        return std::nullopt;
    const QString folder = QDir::cleanPath(file.absolutePath());
    if (QFileInfo(folder).fileName().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent != folder && HoldsPackageMarker(parent))
            return RefreshablePackage{parent, false};
    }
    if (HoldsPackageMarker(folder))
        return RefreshablePackage{folder, true};
    return std::nullopt;
}

Status RefreshPackage(const QString &packageFolder, const QString &fileName, const PackageRefreshSettings &settings,
                      QString *packedProject)
{
    const QString package = QDir::cleanPath(QFileInfo(packageFolder).absoluteFilePath());
    // Neither Windows nor our packing gives a package name control characters or the
    // wildcards "*" and "?"; the moves below would read the latter as a pattern.
    const bool refusedCharacter = std::any_of(fileName.cbegin(), fileName.cend(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('*') || c == QLatin1Char('?');
    });
    const QString baseName = fileName.size() > 4 ? fileName.left(fileName.size() - 4) : QString();
    if (refusedCharacter || !fileName.endsWith(PackageNames::packedExtension(), Qt::CaseInsensitive) ||
        !isSafePathComponent(fileName) || !isSafePathComponent(baseName))
        return Status::failure(refusedNotInPackage(), fileName);
    if (!QFileInfo(package).isDir() || !HoldsPackageMarker(package))
        return Status::failure(refusedNotInPackage(), package);

    const QString atRoot = package + QLatin1Char('/') + fileName;
    const bool oldLayout = isPlainFile(atRoot);
    if (!oldLayout) {
        const QString data = realSubfolder(package, QStringLiteral("data"));
        if (data.isEmpty() || !isPlainFile(data + QLatin1Char('/') + fileName))
            return Status::failure(refusedNotInPackage(), atRoot);
    }

    // The packed project is read first: nothing is moved or written for one that is not.
    const QString chosen = oldLayout ? atRoot : realSubfolder(package, QStringLiteral("data")) + QLatin1Char('/') + fileName;
    if (const Status readable = CheckPackedProject(chosen); !readable)
        return readable;

    // 3. The old layout's project into data/.
    if (oldLayout)
        if (const Status moved = moveIntoDataFolder(package, fileName, baseName); !moved)
            return moved;
    const QString packed = realSubfolder(package, QStringLiteral("data")) + QLatin1Char('/') + fileName;

    // 4 and 5. App/ made; the old run-time files removed by name, in P and App only.
    QString app;
    if (const Status made = prepareAppFolder(package, &app); !made)
        return made;
    const QStringList removed = removeLeftovers(package, refreshRootLeftovers()) + removeLeftovers(app, refreshAppLeftovers());

    // 6. Our program data.
    copyProgramData(settings.programDataFolder, app);

    // 7. autorun.inf, keeping the keys this does not set.
    const IniDocument project(packed);
    const QString title = project.readString(QStringLiteral("Project"), QStringLiteral("Titel"), QStringLiteral("Project1"));
    QString autorun = package + QLatin1Char('/') + PackageNames::autorunInf();
    for (const QFileInfo &entry : entriesNamedLike(package, {PackageNames::autorunInf()}, QDir::Files)) {
        // A link is replaced, never written through: it could lead out of the package.
        if (entry.isSymLink())
            QFile::remove(entry.absoluteFilePath());
        else
            autorun = entry.absoluteFilePath();
    }
    IniDocument inf(autorun);
    const QString autorunSection = QStringLiteral("Autorun");
    const QString projekt = QStringLiteral("Projekt");
    inf.writeString(autorunSection, QStringLiteral("open"), QStringLiteral("run"));
    inf.writeString(autorunSection, QStringLiteral("StartSilentFromCD"),
                    project.readBool(QStringLiteral("Project"), QStringLiteral("StartSilentFromCD"), false) ? QStringLiteral("1")
                                                                                                         : QStringLiteral("0"));
    inf.writeString(projekt, QStringLiteral("Sprog"), settings.language);
    inf.writeString(projekt, QStringLiteral("Name"), baseName);
    inf.writeString(projekt, QStringLiteral("Titel"), title);
    // The icon the CD's autorun showed may be one of the files removed above. Windows wrote
    // it as "file" or "file,index", with backslashes, in any letter case.
    QString icon = inf.readString(autorunSection, QStringLiteral("icon"), QString()).section(QLatin1Char(','), 0, 0).trimmed();
    icon.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString iconFile = QDir::cleanPath(package + QLatin1Char('/') + icon);
    if (!icon.isEmpty() && removed.contains(iconFile, Qt::CaseInsensitive) && !QFileInfo::exists(iconFile))
        inf.deleteKey(autorunSection, QStringLiteral("icon"));
    if (const Status written = inf.updateFile(); !written)
        return refreshFailure(autorun, written.details());

    if (const Status written = WritePackageLaunchers(package, baseName, title); !written)
        return refreshFailure(written.message(), written.details());

    if (packedProject)
        *packedProject = packed;
    return Status::success();
}

bool FindPackagesBelow(const QString &folder, const std::function<bool()> &keepGoing,
                       const std::function<void(const FoundPackage &)> &found)
{
    std::vector<QString> pending = {QDir::cleanPath(QFileInfo(folder).absoluteFilePath())};
    while (!pending.empty()) {
        if (!keepGoing())
            return false;
        const QString current = pending.back();
        pending.pop_back();
        if (HoldsPackageMarker(current)) {
            if (folderHoldsPackedProject(current)) {
                found({current, true});
                continue;
            }
            const QString data = realSubfolder(current, QStringLiteral("data"));
            if (!data.isEmpty() && folderHoldsPackedProject(data)) {
                found({current, false});
                continue;
            }
        }
        QStringList below = QDir(current).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
        // Pushed in reverse so the folders are visited in name order.
        for (auto it = below.crbegin(); it != below.crend(); ++it)
            pending.push_back(current == QLatin1String("/") ? QLatin1Char('/') + *it : current + QLatin1Char('/') + *it);
    }
    return true;
}

} // namespace quorelle::core
