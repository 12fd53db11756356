/*
 * Opens a packed project, installs it into a chosen folder for the current user, and removes it
 * again. OpenPackage checks a package folder and fills the RunPackage that InstallProject copies
 * from. InstallProject settles refusals and questions first, then copies the tree, and
 * finishInstall adds the desktop entries and the file type. What was written is listed in an ini
 * record named after the package. That record is the shared state: a later install reads it to
 * tell its own files from the user's, and UninstallPackage removes what it lists. InstallProject
 * does not call DestinationRefusal, so a destination has to be put to it beforehand.
 */
#include "installer/run_package.h"

#include "core/project/settings_store.h"
#include "core/text/ui_language.h"

#include "core/base/viewer_command_line.h"
#include "core/files/folders.h"
#include "core/files/opened_project.h"
#include "core/files/path_resolver.h"
#include "core/files/program_folders.h"
#include "core/files/regular_file.h"
#include "core/files/safe_names.h"
#include "core/files/save_file.h"
#include "core/files/shell_files.h"
#include "core/files/shell_link.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "platform/desktop_entry.h"
#include "platform/process.h"
#include "platform/removable_drive.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace quorelle::installer {

namespace {

// Holds the package name inside a desktop entry. ourEntryFile and UninstallPackage compare this
// value before they replace or delete an entry, so changing the key would make entries already on
// disk count as someone else's.
const QString kPackageKey = QStringLiteral("X-Quorelle-Package");
// RegisterFileTypes spells the same type out once more inside its XML. The two must stay equal, or
// the Viewer becomes the default for a type that no file pattern leads to.
const QString kMimeType = QStringLiteral("application/x-quorelle-packed-project");

// Paths here are built by plain concatenation, so a folder has to end in a slash first. The slash
// also makes prefix tests stop at a folder boundary. An empty string becomes "/".
QString slashEnded(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

/// True when path lies inside folder (both resolved as the file system sees them).
bool liesInside(const QString &path, const QString &folder)
{
    // canonicalFilePath is empty for a path that does not exist, so a missing path counts as lying
    // outside. Callers asking about a folder still to be made must pass its nearest existing
    // parent instead.
    const QString inner = QFileInfo(path).canonicalFilePath();
    const QString outer = QFileInfo(folder).canonicalFilePath();
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    // A folder counts as inside itself. The added slash keeps /a/pack2 from passing as inside
    // /a/pack.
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
    // The entry is loaded before the key is set, so what was already written in it is kept. If
    // loading fails the file stays unmarked, and later code will not take it for ours.
    platform::DesktopEntry entry;
    if (!entry.load(file))
        return;
    entry.setValue(kPackageKey, name);
    entry.save(file);
}

// The name becomes part of a file path, so callers test it with isSafePathComponent before they
// come here.
QString recordFile(const QString &name)
{
    return InstalledRecordsFolder() + name + QStringLiteral(".ini");
}

} // namespace

// The Danish text is itself the lookup key and must match a whole row exactly, spaces and
// punctuation included. A text without a row comes back in Danish, so a literal changed at a
// caller has to be changed here too. Rows that begin or end with a space or a full stop are pieces
// that callers join around a name or a path.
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
        {"Quorelleprojektet:", "Quorelle project:"},
        {"Vælg placering", "Choose location"},
        {"Registrer filtype", "Register file type"},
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
        {"Mappen indeholder allerede et projekt med navnet: ", "The folder already holds a project named: "},
        {". Vælg en anden mappe.", ". Choose another folder."},
        {"Projektet er allerede installeret i mappen: ", "The project is already installed in the folder: "},
        {". Fjern det først, eller vælg den mappe.", ". Remove it first, or choose that folder."},
        {" er allerede installeret i denne mappe. Vil du erstatte det med pakningens udgave? Filer, du selv har lagt i mappen, bliver liggende.",
         " is already installed in this folder. Do you want to replace it with the package's version? Files you added yourself stay."},
        {"din udgave", "your version"},
        {" Disse filer har du ændret; din udgave af hver bliver gemt ved siden af den nye med \"(din udgave)\" i navnet: ",
         " You changed these files; your version of each is kept beside the new one with \"(your version)\" in its name: "},
        {"Disse filer findes allerede og bliver erstattet: ", "These files exist already and will be replaced: "},
        {". Vil du fortsætte?", ". Do you want to continue?"},
        {"Projektet kan ikke installeres direkte i denne mappe, hvor det ville ligge mellem alt andet. Vælg en mappe inde i den, fx Dokumenter.",
         "The project cannot be installed directly in this folder, where it would lie among everything else. Choose a folder inside it, such as Documents."},
        {"Installationen kan ikke fjernes automatisk, fordi den ligger i mappen: ",
         "The installation cannot be removed automatically, as it lies in the folder: "},
    };
    for (const auto &[danish, englishText] : rows)
        if (text == QString::fromUtf8(danish))
            return QString::fromUtf8(englishText);
    return text;
}

// Accepts a folder, a file in it, or nothing. /media/cd and /media/cd/autorun.inf both give
// /media/cd/, and an empty argument gives the current folder. A path that does not exist is
// treated like a file, so its parent is returned.
QString PackageFolderFromArgument(const QString &argument)
{
    if (argument.isEmpty())
        return slashEnded(QDir::currentPath());
    const QFileInfo info(argument);
    return slashEnded(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

bool HoldsPackage(const QString &folder)
{
    // Either file is enough, because OpenPackage turns an install.ini that stands alone into
    // autorun.inf.
    return QFileInfo(core::resolvePath(folder, core::PackageNames::autorunInf())).isFile() ||
           QFileInfo(core::resolvePath(folder, core::PackageNames::installIni())).isFile();
}

std::optional<RunPackage> OpenPackage(const QString &folder, QString *error)
{
    RunPackage package;
    package.folder = slashEnded(folder);
    // Judged before anything is written, the rename of install.ini included: no link may
    // lead out of the package (an old layout plays its project beside autorun.inf), and none
    // out of its data folder, which is what an install copies.
    const QString dataCandidate = core::resolvePath(package.folder, core::PackageNames::dataFolder());
    // The whole package is judged first. A link that stays within the package can still lead out
    // of the data folder, so that folder is judged separately below. A data folder that is itself
    // a link is left to the liesInside test further down.
    QString leaving = core::FirstLinkLeaving(package.folder);
    if (leaving.isEmpty() && QFileInfo(dataCandidate).isDir() && !QFileInfo(dataCandidate).isSymLink()) {
        // The answer is relative to the data folder, so the folder's own path is put in front to
        // make the message relative to the package.
        leaving = core::FirstLinkLeaving(dataCandidate);
        if (!leaving.isEmpty())
            leaving = QDir(package.folder).relativeFilePath(dataCandidate + QLatin1Char('/') + leaving);
    }
    if (!leaving.isEmpty()) {
        // package.info is not filled yet at this point, so the language of the message is read
        // directly from the folder.
        const bool english = core::ReadAutorunInf(package.folder).language == QLatin1String("eng");
        if (error)
            *error = TranslateRunText(QStringLiteral("Pakningen er beskadiget"), english) + QStringLiteral(": ") + leaving;
        return std::nullopt;
    }
    const QString installIni = core::resolvePath(package.folder, core::PackageNames::installIni());
    // Built by concatenation because this is the name the rename shall create, not one to look up.
    // The outcome of the rename is not tested: on a read-only medium install.ini keeps its name
    // and opening goes on.
    const QString autorun = package.folder + core::PackageNames::autorunInf();
    if (QFileInfo(installIni).isFile() && !QFileInfo::exists(core::resolvePath(package.folder, core::PackageNames::autorunInf())))
        QFile::rename(installIni, autorun);
    package.info = core::ReadAutorunInf(package.folder);
    package.english = package.info.language == QLatin1String("eng");
    const QString damaged = TranslateRunText(QStringLiteral("Pakningen er beskadiget"), package.english);
    // The name later becomes a file name, a folder name and the name of the record, so it must be
    // one plain path component before anything is built from it.
    if (!core::isSafePathComponent(package.info.name)) {
        if (error)
            *error = damaged;
        return std::nullopt;
    }
    const QString data = core::resolvePath(package.folder, core::PackageNames::dataFolder());
    // A package without a data folder can still be opened. dataFolder then stays empty, which
    // InstallProject answers with a failure since it has nothing to copy.
    if (QFileInfo(data).isDir()) {
        if (!liesInside(data, package.folder)) {
            if (error)
                *error = damaged;
            return std::nullopt;
        }
        package.dataFolder = slashEnded(data);
    }
    package.packedProject = core::FindPackedProject(package.folder);
    // A project that resolves to somewhere outside the package is treated as not found, so the
    // test below reports the package as damaged.
    if (!package.packedProject.isEmpty() && !liesInside(package.packedProject, package.folder))
        package.packedProject.clear();
    // A name that matches nothing in the data would install shortcuts to a project that is
    // not there, and pass by the test for a project of that name at the destination.
    const QString packedName = package.info.name + core::PackageNames::packedExtension();
    // Compares the folder holding the project file with the data folder, both cleaned because
    // dataFolder ends in a slash. With data in /p/Data/, the project /p/Data/T1.qtp passes, while
    // /p/T1.qtp beside autorun.inf does not.
    const bool inData = !package.dataFolder.isEmpty() &&
                        QDir::cleanPath(QFileInfo(package.packedProject).absolutePath()) == QDir::cleanPath(package.dataFolder);
    if (package.packedProject.isEmpty() || (!package.dataFolder.isEmpty() && !inData)) {
        if (error)
            *error = damaged + QStringLiteral(": ") +
                     (package.dataFolder.isEmpty() ? packedName
                                                   : QDir(package.folder).relativeFilePath(package.dataFolder + packedName));
        return std::nullopt;
    }
    // The project's own data folder lies where its file lies, or the package is not what it
    // says: a link there (to a folder of the package or anywhere) would make that the project.
    if (core::RefuseOrRememberOpenedProject(package.packedProject)) {
        // Dropping the four characters of the extension gives the path of the project's data
        // folder, which is what the message names: Data/T1.qtp is reported as Data/T1.
        if (error)
            *error = damaged + QStringLiteral(": ")
                     + QDir(package.folder).relativeFilePath(package.packedProject.chopped(4));
        return std::nullopt;
    }
    return package;
}

// Each character outside the Danish letters and the digits becomes a space, so the length stays
// the same: "Fly-tur 2" gives "Fly tur 2". A title with no such character at all comes out as only
// spaces, and finishInstall then falls back on the package name.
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

namespace {

/// A shared file Run takes from a package: what it must begin with, and how large it may be.
struct CommonFile
{
    const char *source;
    const char *target;
    // The bytes that must stand at headOffset. Where they begin with a zero byte the length has to
    // be given, or the text would end at once and an empty head would match whatever the file
    // holds.
    QByteArray head;
    // A wave file starts with "RIFF" and a four-byte size, so its "WAVE" stands at offset 8.
    qsizetype headOffset;
    // An upper limit in bytes, the limit itself included.
    qint64 maxBytes;
};

// The tests go from the file's kind to its size to its content, so nothing is opened that is not a
// regular file. Each refusal is only logged, and CopyCommonFiles goes on with the next file.
bool isExpectedCommonFile(const QString &from, const CommonFile &kind)
{
    const QFileInfo info(from);
    if (!info.isFile() || info.isSymLink()) {
        qWarning("Run: %s is no regular file of the package (a link, a FIFO or a device); it is not copied",
                 qUtf8Printable(from));
        return false;
    }
    if (info.size() > kind.maxBytes) {
        qWarning("Run: %s is too large (%lld bytes, at most %lld); it is not copied", qUtf8Printable(from),
                 static_cast<long long>(info.size()), static_cast<long long>(kind.maxBytes));
        return false;
    }
    QFile file;
    if (!core::openRegularFile(file, from))
        return false;
    // Reads no more than is needed: offset 8 and a head of 4 bytes make 12. A file shorter than
    // that yields a shorter piece, which does not match and is refused.
    const QByteArray head = file.read(kind.headOffset + kind.head.size());
    if (head.mid(kind.headOffset) != kind.head) {
        qWarning("Run: %s is not of its kind; it is not copied", qUtf8Printable(from));
        return false;
    }
    return true;
}

} // namespace

void CopyCommonFiles(const RunPackage &package, const QString &perUserFolder)
{
    const QString app = core::resolvePath(package.folder, core::PackageNames::appFolder());
    // A wave sound, an icon and a cursor, each far smaller than these limits.
    const CommonFile files[] = {
        {"ny.lyd", "Ny.lyd", QByteArrayLiteral("WAVE"), 8, 4LL * 1024 * 1024},
        {"BogP.ico", "BogP.ico", QByteArray("\0\0\1\0", 4), 0, 1024 * 1024},
        {"BigRed.cur", "BigRed.cur", QByteArray("\0\0\2\0", 4), 0, 1024 * 1024},
    };
    for (const CommonFile &kind : files) {
        const QString from = core::resolvePath(slashEnded(app), QLatin1String(kind.source));
        const QString to = slashEnded(perUserFolder) + QLatin1String(kind.target);
        // exists follows links and is false for one that points nowhere. Such a link is therefore
        // tested for as well, so that it is reported below instead of passing as an absent
        // optional file.
        if (!QFileInfo(from).exists() && !QFileInfo(from).isSymLink())
            continue;  // an optional file the package does not carry
        // Has to come before the test for an existing target: a link pointing nowhere would look
        // like a free name there.
        if (QFileInfo(to).isSymLink()) {
            qWarning("Run: %s is a link; it is left as it is and %s is not copied", qUtf8Printable(to), qUtf8Printable(from));
            continue;
        }
        // A file already in the per-user folder stays, so the first package that brings one
        // decides which is used.
        if (QFileInfo::exists(to) || !isExpectedCommonFile(from, kind))
            continue;
        QDir().mkpath(perUserFolder);
        if (QFile::copy(from, to))
            core::MakeFileWritable(to);
        else
            qWarning("Run: %s not copied", qUtf8Printable(from));
    }
}

// Tells whether a folder is too general to hold a project directly: the root, a folder just below
// it such as /opt, the home folder, or a folder above home. With /home/bruger as home,
// /home/bruger gives true, while /home/bruger/Dokumenter and /opt/kurser give false.
bool IsSharedTopFolder(const QString &folder)
{
    // The nearest folder that exists stands for one still to be made.
    QString existing = QFileInfo(folder).absoluteFilePath();
    while (!QFileInfo::exists(existing) && QFileInfo(existing).path() != existing)
        existing = QFileInfo(existing).path();
    QString d = QFileInfo(existing).canonicalFilePath();
    // A folder that cannot be resolved is treated as shared, which makes both the install and the
    // uninstall refuse it.
    if (d.isEmpty())
        return true;
    // Puts the part that does not exist yet behind the resolved part. If /genvej is a link to
    // /data/p, then /genvej/ny/x is judged as /data/p/ny/x.
    if (QFileInfo(existing).absoluteFilePath() != QFileInfo(folder).absoluteFilePath())
        d = slashEnded(d) + QDir(existing).relativeFilePath(QFileInfo(folder).absoluteFilePath());
    // Cleaning removes a trailing slash, which would otherwise be counted below and let /opt/ pass
    // as two levels deep.
    d = QDir::cleanPath(d);
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    // Fewer than two slashes means the root or a folder directly under it. The prefix test catches
    // home and its parents, and the slash on both sides keeps /home/br from matching /home/bruger.
    return d.count(QLatin1Char('/')) < 2 || slashEnded(home).startsWith(slashEnded(d));
}

// An empty answer means the destination is accepted; otherwise the answer is the text to show, in
// the package's language. Nothing is created here, so it can be asked again each time the user
// picks another folder.
QString DestinationRefusal(const QString &destination, const RunPackage &package, const QString &sysfsRoot)
{
    const QString refusal = TranslateRunText(QStringLiteral("Vælg et harddiskdrev"), package.english);
    if (destination.isEmpty() || QFileInfo(destination).isFile())
        return refusal;
    if (IsSharedTopFolder(destination))
        return TranslateRunText(QStringLiteral("Projektet kan ikke installeres direkte i denne mappe, hvor det ville ligge "
                                               "mellem alt andet. Vælg en mappe inde i den, fx Dokumenter."),
                                package.english);
    if (platform::IsRemovableOrOpticalDrive(destination, sysfsRoot))
        return refusal;
    // The nearest folder that exists tells whether D would lie inside the package.
    QString existing = QFileInfo(destination).absoluteFilePath();
    while (!QFileInfo::exists(existing) && QFileInfo(existing).path() != existing)
        existing = QFileInfo(existing).path();
    // A destination within the package would have the install copy the package into itself. The
    // nearest existing folder is used because liesInside answers false for a path that is not
    // there yet.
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

namespace {

/// The package's Data tree as it is installed: its folders and its files (a link counts as
/// a file and is installed as the same link), as paths relative to Data, parents first.
struct DataTree
{
    QStringList folders;
    QStringList files;
};

DataTree listDataTree(const QString &dataFolder)
{
    DataTree tree;
    // Hidden brings in names that begin with a dot, and System brings in links that point nowhere
    // and special files, so the latter can be reported. Links to folders are not followed, since
    // the iterator does that only when asked.
    QDirIterator it(dataFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = QDir(dataFolder).relativeFilePath(info.filePath());
        // isDir looks through a link, so without the second test a link to a folder would be
        // listed as a folder and made as a real, empty one.
        if (info.isDir() && !info.isSymLink())
            tree.folders << relative;
        else if (info.isFile() || info.isSymLink())
            tree.files << relative;
        else
            // A FIFO would hang the copy and a device pour into it; neither is project data.
            qWarning("Run: %s is no file or folder (a FIFO, a device or a socket); it is not installed",
                     qUtf8Printable(info.filePath()));
    }
    // Sorting puts a parent before what lies in it, because "a" comes before "a/b".
    tree.folders.sort();
    tree.files.sort();
    return tree;
}

// exists alone is false for a link that points nowhere, yet such a link still occupies the name.
// Tests for a free or taken name have to use this function.
bool entryExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

/// The files an earlier install recorded, relative to its folder.
QStringList recordedFiles(const core::IniDocument &record)
{
    QStringList files;
    // A line is a number, an equals sign and the path. Taking everything after the first equals
    // sign keeps those in the path itself: "3=a=b.txt" gives "a=b.txt".
    for (const QString &line : record.readSectionValues(QStringLiteral("Files")))
        files << line.section(QLatin1Char('='), 1);
    return files;
}

/// What tells a file the user changed from the one an install wrote: its size and time.
QString fileStamp(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("link:") + info.symLinkTarget();
    return QString::number(info.size()) + QLatin1Char(';') + QString::number(info.lastModified().toMSecsSinceEpoch());
}

/// The stamps an earlier install recorded, by file relative to its folder (none for an
/// install recorded before stamps were).
QHash<QString, QString> recordedStamps(const core::IniDocument &record)
{
    QHash<QString, QString> stamps;
    // The number in Files is also the key in Stamps, which is how the two belong together. The
    // result is keyed by file because the numbers are given out anew each time a record is saved.
    for (const QString &key : record.readSection(QStringLiteral("Files"))) {
        const QString stamp = record.readString(QStringLiteral("Stamps"), key, QString());
        if (!stamp.isEmpty())
            stamps.insert(record.readString(QStringLiteral("Files"), key, QString()), stamp);
    }
    return stamps;
}

// A file that cannot be opened gives false, so during an update it counts as changed and the
// user's copy is kept. Equal sizes are required first, which is why only the first file's end
// needs watching.
bool sameBytes(const QString &a, const QString &b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    while (!first.atEnd())
        if (first.read(1 << 16) != second.read(1 << 16))
            return false;
    return true;
}

/// A free name beside `file` for the user's own version of it: "T1S1 (din udgave).rtf",
/// then "T1S1 (din udgave 2).rtf" and so on.
QString keptVersionName(const QString &file, bool english)
{
    const QFileInfo info(file);
    const QString mark = TranslateRunText(QStringLiteral("din udgave"), english);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 1;; ++n) {
        // Only the last extension is split off, so "a.b.txt" becomes "a.b (din udgave).txt". The
        // first candidate carries no number and the next one starts at 2.
        const QString candidate = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(" (") + mark +
                                  (n == 1 ? QString() : QLatin1Char(' ') + QString::number(n)) + QLatin1Char(')') + suffix;
        if (!entryExists(candidate))
            return candidate;
    }
}

// The two unhappy outcomes are handled differently by InstallProject. Stopped removes what this
// install added, while Failed leaves the copied files in place with a record that lists them.
enum class Copied { Done, Failed, Stopped };

/// Copies one entry of the tree; an entry of that name at the target (a link included) is
/// replaced, never written through. A file is copied in pieces, so a stop asked for in the
/// middle of a large one is heard; the part written then goes.
Copied installEntry(const QString &from, const QString &to, const std::function<bool()> &stopRequested)
{
    const QFileInfo source(from);
    if (entryExists(to)) {
        core::MakeFileWritable(to);
        if (!QFile::remove(to))
            return Copied::Failed;
    }
    if (source.isSymLink()) {
        // The link's own text: it stays inside the installed tree as it stayed inside Data.
        QByteArray target(4096, '\0');
        // readlink gives the text exactly as stored, so a relative link stays relative and points
        // into the installed tree, where a resolved target would point back at the package. It
        // adds no terminating zero, so the buffer is cut to the returned length.
        const ssize_t length = ::readlink(QFile::encodeName(from).constData(), target.data(), size_t(target.size()));
        return length > 0 && ::symlink(target.left(int(length)).constData(), QFile::encodeName(to).constData()) == 0
                   ? Copied::Done
                   : Copied::Failed;
    }
    QFile in;
    QFile out(to);
    // NewOnly makes the opening fail if something has taken the name since it was cleared above,
    // so nothing is written into it.
    if (!core::openRegularFile(in, from) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Copied::Failed;
    Copied result = Copied::Done;
    for (;;) {
        // Asked before each piece of at most 1 MiB. A file of 3.5 MiB is asked about five times:
        // before its four pieces and before the empty read that ends it.
        if (stopRequested && stopRequested()) {
            result = Copied::Stopped;
            break;
        }
        const QByteArray piece = in.read(1 << 20);
        // An empty piece means either the end of the file or a read error, and atEnd tells them
        // apart.
        if (piece.isEmpty()) {
            if (!in.atEnd())
                result = Copied::Failed;
            break;
        }
        if (out.write(piece) != piece.size()) {
            result = Copied::Failed;
            break;
        }
    }
    // Closing writes out what is still buffered, so a full disk may show only now. The error is
    // therefore read after the close, and the incomplete file is removed.
    out.close();
    if (result != Copied::Done || out.error() != QFileDevice::NoError) {
        QFile::remove(to);
        return result == Copied::Done ? Copied::Failed : result;
    }
    // Files from a CD or a write-protected stick keep their read-only mark otherwise.
    QFile::setPermissions(to, source.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    return Copied::Done;
}

/// Runs `step` on the program's own thread and waits for it: the writes of the record and
/// the entries keep the write reports, which live there. At once when already there.
void onProgramThread(const std::function<void()> &step)
{
    // A blocking call queued to the thread one is already on would wait for itself for ever, so
    // the step is run directly there. From another thread the program's own thread must be running
    // its event loop, and must not itself be waiting for the install.
    if (!qApp || QThread::currentThread() == qApp->thread()) {
        step();
        return;
    }
    QMetaObject::invokeMethod(qApp, step, Qt::BlockingQueuedConnection);
}

/// A desktop entry file of that name, or of that name with a number, that is free or ours:
/// an entry of someone else's is never replaced.
QString ourEntryFile(const QString &file, const QString &name)
{
    const QFileInfo info(file);
    for (int n = 1; n < 100; ++n) {
        const QString candidate = n == 1 ? file
                                         : info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
                                               QStringLiteral(" %1.").arg(n) + info.suffix();
        if (!entryExists(candidate))
            return candidate;
        platform::DesktopEntry entry;
        // A link is passed over even if it leads to an entry of ours, since writing to it would
        // change a file somewhere else. An entry of ours for the same package is reused, so a
        // repeated install does not pile up numbered copies.
        if (!QFileInfo(candidate).isSymLink() && entry.load(candidate) && entry.value(kPackageKey) == name)
            return candidate;
    }
    return QString();
}

} // namespace

namespace {
// The last part of an install, run on the program's thread once the whole tree is copied. It
// returns the path of the installed project. The record is written through saveRecord, because the
// lists it needs live in InstallProject.
std::optional<QString> finishInstall(const RunPackage &package, const InstallChoices &choices, const QString &d,
                                     const QString &name, const QString &title, const QStringList &earlierEntries,
                                     const std::function<void(const QStringList &)> &saveRecord);
} // namespace

// Refusals and questions come before the first write at the destination, so a refused or declined
// install leaves it untouched. The result is the path of the installed project. Without one, a
// filled error tells what went wrong, and an empty error means the user said no or stopped it;
// stopped is true only in the latter case.
std::optional<QString> InstallProject(const RunPackage &package, const QString &destination,
                                      const InstallChoices &choices, QString *error, bool *stopped)
{
    if (stopped)
        *stopped = false;
    const QString name = package.info.name;
    // Made absolute because the path is stored in the record, and an uninstall may run from
    // another current folder.
    const QString d = slashEnded(QFileInfo(destination).absoluteFilePath());
    const QString title = package.info.title.isEmpty() ? name : package.info.title;
    auto fail = [&](const QString &what) -> std::optional<QString> {
        if (error)
            *error = TranslateRunText(QStringLiteral("Projektet kunne ikke installeres: "), package.english) + what;
        return std::nullopt;
    };
    auto refuse = [&](const QString &message) -> std::optional<QString> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    // The error is cleared so the caller can tell the user's own no from a failure and need not
    // show a message.
    auto declined = [&]() -> std::optional<QString> {
        if (error)
            error->clear();
        return std::nullopt;
    };
    // Without a confirm function the answer is no, so an update or a replacement of existing files
    // is then declined.
    auto ask = [&](const QString &question) { return choices.confirm && choices.confirm(question); };
    if (package.dataFolder.isEmpty())
        return fail(package.folder + core::PackageNames::dataFolder());
    if (!core::isSafePathComponent(name))
        return refuse(TranslateRunText(QStringLiteral("Pakningen er beskadiget"), package.english));
    if (const QString leaving = core::FirstLinkLeaving(package.dataFolder); !leaving.isEmpty())
        return refuse(TranslateRunText(QStringLiteral("Pakningen er beskadiget"), package.english) + QStringLiteral(": ") +
                      QDir(package.folder).relativeFilePath(package.dataFolder + leaving));

    // Whose files are already at D: an earlier install of this package there owns the files
    // its record lists; anything else there is the user's.
    const bool recorded = QFileInfo::exists(recordFile(name));
    const core::IniDocument earlier(recorded ? recordFile(name) : QString());
    const QString earlierFolder = earlier.readString(QStringLiteral("Install"), QStringLiteral("Folder"), QString());
    // Resolved paths are compared, so the same folder reached through a link still counts as an
    // update.
    const bool update = recorded && !earlierFolder.isEmpty() && QFileInfo(earlierFolder).canonicalFilePath() ==
                                                                      QFileInfo(d).canonicalFilePath();
    // There is one record per package name. Installing in a second place would overwrite the list
    // of what lies in the first, and nothing could then remove it. A record whose folder is gone
    // does not stand in the way.
    if (recorded && !update && QFileInfo(earlierFolder).isDir())
        return refuse(TranslateRunText(QStringLiteral("Projektet er allerede installeret i mappen: "), package.english) +
                      earlierFolder +
                      TranslateRunText(QStringLiteral(". Fjern det først, eller vælg den mappe."), package.english));
    const QStringList owned = update ? recordedFiles(earlier) : QStringList();
    const QString packedName = name + core::PackageNames::packedExtension();
    // Both names belong to the project: the folder with its data and the packed file beside it.
    // Without a record for this folder they are the user's own, and are refused rather than
    // offered for replacement.
    if (!update && (entryExists(d + name) || entryExists(d + packedName)))
        return refuse(TranslateRunText(QStringLiteral("Mappen indeholder allerede et projekt med navnet: "), package.english) +
                      name + TranslateRunText(QStringLiteral(". Vælg en anden mappe."), package.english));

    const DataTree tree = listDataTree(package.dataFolder);
    for (const QString &folder : tree.folders) {
        // A folder of the tree must be a real folder at D: writing into a link, or over a
        // file, would reach somewhere else.
        const QFileInfo there(d + folder);
        if (there.isSymLink() || (there.exists() && !there.isDir()))
            return fail(d + folder);
    }
    // Files of the earlier install that the user changed since (a text, the project file
    // with the Viewer's saved settings): the user's version is kept beside the new one.
    QStringList changedByUser;
    if (update) {
        const QHash<QString, QString> stamps = recordedStamps(earlier);
        for (const QString &file : tree.files) {
            // Only files that the earlier install wrote and this one is about to overwrite matter
            // here. Files missing at the destination have nothing to keep.
            if (!owned.contains(file) || !entryExists(d + file))
                continue;
            const auto stamp = stamps.constFind(file);
            // An equal stamp settles the matter without reading the file. A differing or missing
            // one leads to a comparison with the package's file: if the recorded stamp is
            // "2048;5000" and the file now gives "2048;9000", it is still not kept when its bytes
            // equal the new version.
            if ((stamp == stamps.cend() || *stamp != fileStamp(d + file)) && !sameBytes(d + file, package.dataFolder + file))
                changedByUser << file;
        }
    }
    QString updateQuestion = title + TranslateRunText(QStringLiteral(" er allerede installeret i denne mappe. Vil du erstatte det med "
                                                                      "pakningens udgave? Filer, du selv har lagt i mappen, bliver liggende."),
                                                       package.english);
    if (!changedByUser.isEmpty())
        updateQuestion += TranslateRunText(QStringLiteral(" Disse filer har du ændret; din udgave af hver bliver gemt ved siden af den nye "
                                                          "med \"(din udgave)\" i navnet: "),
                                           package.english) +
                          changedByUser.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (update && !ask(updateQuestion))
        return declined();
    // Files outside the earlier install's list are the user's or another program's, so they are
    // named with their full paths and need a yes of their own, in an update as well.
    QStringList replaced;
    for (const QString &file : tree.files)
        if (entryExists(d + file) && !owned.contains(file))
            replaced << d + file;
    if (!replaced.isEmpty() &&
        !ask(TranslateRunText(QStringLiteral("Disse filer findes allerede og bliver erstattet: "), package.english) +
             replaced.join(QStringLiteral(", ")) + TranslateRunText(QStringLiteral(". Vil du fortsætte?"), package.english)))
        return declined();

    // The folders on the way to D that this install makes: a stopped install takes them away.
    QStringList madeOnTheWay;
    // Walks upwards until a folder exists. If only /home/bruger exists, the destination
    // /home/bruger/Kurser/T1 lists T1 and then Kurser. This has to happen before mkpath, after
    // which nothing would be missing.
    for (QString up = QDir::cleanPath(d); !up.isEmpty() && !QFileInfo::exists(up) && QFileInfo(up).path() != up;
         up = QFileInfo(up).path())
        madeOnTheWay << up;
    if (!QDir().mkpath(d))
        return fail(d);
    // Folders are recorded as files are: the ones this install made, and those an earlier one made.
    QStringList madeFolders;
    for (const QString &line : earlier.readSectionValues(QStringLiteral("Folders")))
        if (update)
            madeFolders << line.section(QLatin1Char('='), 1);
    for (const QString &folder : tree.folders) {
        // Asked before mkpath makes the folder, since only folders that were not there may be
        // recorded as made by the install.
        if (!QFileInfo::exists(d + folder))
            madeFolders << folder;
        if (!QDir().mkpath(d + folder))
            return fail(d + folder);
    }
    madeFolders.removeDuplicates();
    // Written as they are copied, so a copy that fails half-way still leaves a record that
    // removes what it wrote.
    QStringList written;
    QHash<QString, QString> stamps = recordedStamps(earlier);
    // Files from the earlier version that the package no longer carries stay in the record, so an
    // uninstall still removes them.
    for (const QString &file : owned)
        if (entryExists(d + file) && !tree.files.contains(file))
            written << file;
    core::IniDocument record;
    // The folders for the record are noted in the same list as those leading to the destination,
    // again before they are made.
    for (QString up = QDir::cleanPath(InstalledRecordsFolder()); !up.isEmpty() && !QFileInfo::exists(up) && QFileInfo(up).path() != up;
         up = QFileInfo(up).path())
        madeOnTheWay << up;
    QDir().mkpath(InstalledRecordsFolder());
    record.setFilePath(recordFile(name));
    // Writes the record from the lists as they stand at the moment of the call, since they are
    // captured by reference. The numbered sections are emptied first, so a shorter list leaves no
    // old numbers behind.
    auto saveRecord = [&](const QStringList &entriesWritten) {
        record.eraseSection(QStringLiteral("Files"));
        record.eraseSection(QStringLiteral("Folders"));
        record.eraseSection(QStringLiteral("Entries"));
        record.writeString(QStringLiteral("Install"), QStringLiteral("Folder"), d);
        record.writeString(QStringLiteral("Install"), QStringLiteral("Title"), title);
        // Removing it later speaks the package's language.
        record.writeString(QStringLiteral("Install"), QStringLiteral("Sprog"), package.info.language);
        record.eraseSection(QStringLiteral("Stamps"));
        for (int i = 0; i < written.size(); ++i) {
            // The stamp goes under the same number as its file, which recordedStamps relies on. A
            // file without a stamp gets no key in Stamps.
            record.writeString(QStringLiteral("Files"), QString::number(i + 1), written[i]);
            if (const QString stamp = stamps.value(written[i]); !stamp.isEmpty())
                record.writeString(QStringLiteral("Stamps"), QString::number(i + 1), stamp);
        }
        for (int i = 0; i < madeFolders.size(); ++i)
            record.writeString(QStringLiteral("Folders"), QString::number(i + 1), madeFolders[i]);
        for (int i = 0; i < entriesWritten.size(); ++i)
            record.writeString(QStringLiteral("Entries"), QString::number(i + 1), entriesWritten[i]);
        onProgramThread([&record] { core::ReportWrite(record.updateFile()); });
    };
    const QStringList earlierEntries = [&] {
        QStringList entries;
        for (const QString &line : earlier.readSectionValues(QStringLiteral("Entries")))
            entries << line.section(QLatin1Char('='), 1);
        return entries;
    }();
    // What this install made that was not there before: a stopped install removes it again.
    QStringList madeFiles;
    const QStringList foldersMadeNow = [&] {
        QStringList now;
        for (const QString &folder : madeFolders)
            if (tree.folders.contains(folder) && !earlier.readSectionValues(QStringLiteral("Folders")).contains(folder))
                now << folder;
        return now;
    }();
    // Files go before folders, because rmdir removes only empty ones. An update keeps its record
    // with the entries of the earlier install, since a stop comes before finishInstall has written
    // new ones. A first install takes away its record and the folders it made on the way.
    auto stop = [&]() -> std::optional<QString> {
        for (const QString &file : madeFiles) {
            QFile::remove(d + file);
            written.removeAll(file);
        }
        QStringList folders = foldersMadeNow;
        // The number of slashes is the depth, so "a/b/c" goes before "a/b" and "a/b" before "a". A
        // parent can only be empty once its subfolders are gone.
        std::sort(folders.begin(), folders.end(),
                  [](const QString &a, const QString &b) { return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/')); });
        for (const QString &folder : folders)
            if (QDir(d).rmdir(folder))
                madeFolders.removeAll(folder);
        if (update) {
            saveRecord(earlierEntries);
        } else {
            QFile::remove(recordFile(name));
            // Deepest first, each while empty: D and the record's folder, with their parents
            // that this install made.
            QStringList folders = madeOnTheWay;
            std::sort(folders.begin(), folders.end(),
                      [](const QString &a, const QString &b) { return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/')); });
            for (const QString &folder : folders)
                QDir().rmdir(folder);
        }
        if (stopped)
            *stopped = true;
        return declined();
    };
    // Progress is reported once with 0 before the copying and then after each finished file, so
    // the last call has both numbers equal. In an empty tree the single call is 0 of 0.
    const qsizetype all = tree.files.size();
    qsizetype copied = 0;
    if (choices.progress)
        choices.progress(0, all);
    for (const QString &file : tree.files) {
        if (choices.stopRequested && choices.stopRequested())
            return stop();
        // The user's version must be moved aside before installEntry, which removes whatever has
        // the name. If the renaming fails the install ends here, so that version is not
        // overwritten.
        if (changedByUser.contains(file) && !QFile::rename(d + file, keptVersionName(d + file, package.english))) {
            saveRecord(earlierEntries);
            return fail(d + file);
        }
        // Asked before the copy, because afterwards the file is there in either case.
        const bool isNew = !entryExists(d + file);
        switch (installEntry(package.dataFolder + file, d + file, choices.stopRequested)) {
        case Copied::Stopped:
            return stop();
        case Copied::Failed:
            saveRecord(earlierEntries);
            return fail(d + file);
        case Copied::Done:
            break;
        }
        if (isNew)
            madeFiles << file;
        written << file;
        // The stamp is taken from the installed file and not from the package's, as the copy gets
        // a modification time of its own.
        stamps.insert(file, fileStamp(d + file));
        if (choices.progress)
            choices.progress(++copied, all);
    }

    // The entries, the file type and the record are written where every write is reported.
    std::optional<QString> installed;
    // installed can be filled by reference because onProgramThread returns only when the step has
    // finished.
    onProgramThread([&] { installed = finishInstall(package, choices, d, name, title, earlierEntries, saveRecord); });
    return installed;
}

namespace {

std::optional<QString> finishInstall(const RunPackage &package, const InstallChoices &choices, const QString &d,
                                     const QString &name, const QString &title, const QStringList &earlierEntries,
                                     const std::function<void(const QStringList &)> &saveRecord)
{
    const QString packedName = name + core::PackageNames::packedExtension();
    const QString packed = d + packedName;
    const QString packedFound = core::resolvePath(d, packedName);
    const QString project = QFileInfo(packedFound).isFile() ? packedFound : packed;

    // A file type that cannot be registered is only logged. The project is already copied and can
    // still be opened through its shortcuts.
    if (choices.registerFileTypes)
        if (const core::Status registered = RegisterFileTypes(); !registered)
            qWarning("Run: file type not registered: %s", qUtf8Printable(registered.details()));

    QStringList entriesWritten;
    if (choices.createShortcuts) {
        // The icon is looked for in the installed project's own folder, pack.png before pack.ico,
        // so the shortcuts do not depend on the package's medium staying in the drive.
        const QString billeder = core::resolvePath(d, name + QStringLiteral("/billeder"));
        QString icon = core::resolvePath(slashEnded(billeder), QStringLiteral("pack.png"));
        if (!QFileInfo(icon).isFile())
            icon = core::resolvePath(slashEnded(billeder), QStringLiteral("pack.ico"));
        // Without an icon of its own the package's shortcuts get ours: a per-user copy came
        // from whichever package was installed first.
        if (!QFileInfo(icon).isFile())
            icon = core::InstalledDataFolder() + QStringLiteral("data/bogP.ico");
        const QString arguments = core::ViewerShortcutArguments(project);
        const QString desktop = core::GetSpecialFolder(QStringLiteral("DESKTOP"));
        QDir().mkpath(desktop);
        QDir().mkpath(ApplicationsFolder());
        const QString shortcut = ShortcutName(title).trimmed().isEmpty() ? name : ShortcutName(title);
        // The desktop file is named after the title, which the user sees, and the menu file after
        // the package name, which stays the same if the title changes.
        for (const QString &wanted : {desktop + shortcut + QStringLiteral(".desktop"),
                                      ApplicationsFolder() + QStringLiteral("quorelle-") + name + QStringLiteral(".desktop")}) {
            const QString link = ourEntryFile(wanted, name);
            if (link.isEmpty())
                continue;
            // Menus and desktops show the entry's Name: the project's title, as Run's window does.
            const QString file = core::CreateShellLink(core::ViewerProgram(), arguments, QString(), link, icon, title);
            if (file.isEmpty())
                continue;
            // The new entry gets its mark here. Without it the uninstall would leave the entry
            // behind, and the next install would take it for someone else's and choose a numbered
            // name.
            markEntry(file, name);
            entriesWritten << file;
        }
        // The way back out: "Fjern <Titel>" in the menu.
        platform::DesktopEntry remove;
        remove.setValue(QStringLiteral("Type"), QStringLiteral("Application"));
        remove.setValue(QStringLiteral("Name"), TranslateRunText(QStringLiteral("Fjern "), package.english) + title);
        // Run is started with the package name, by which UninstallPackage finds the record.
        // Neither the package nor its medium is needed then.
        remove.setValue(QStringLiteral("Exec"),
                        platform::DesktopEntry::execLine(runProgram(), {QStringLiteral("--uninstall"), name}));
        remove.setValue(QStringLiteral("Icon"), icon);
        remove.setValue(QStringLiteral("Terminal"), QStringLiteral("false"));
        remove.setValue(kPackageKey, name);
        // The suffix keeps this entry apart from the one that opens the project, which lies in the
        // same folder with the same mark and would otherwise be overwritten.
        const QString removeFile =
            ourEntryFile(ApplicationsFolder() + QStringLiteral("quorelle-") + name + QStringLiteral("-uninstall.desktop"), name);
        if (!removeFile.isEmpty() && remove.save(removeFile))
            entriesWritten << removeFile;
    }
    // Entries of the earlier install that this one did not write again still go on uninstall.
    for (const QString &entry : earlierEntries)
        if (!entriesWritten.contains(entry) && QFileInfo::exists(entry))
            entriesWritten << entry;
    // Comes last because the record must list the entries that were really written. When an
    // install succeeds, this is the call that saves it.
    saveRecord(entriesWritten);
    return project;
}

} // namespace

// The order matters. The XML must lie in packages before update-mime-database reads the mime
// folder, and the Viewer's entry must exist before xdg-mime names it as the default. Success means
// that the two files were written; the outcomes of the three tools are not looked at, so a desktop
// without them does not fail the registration.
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
    // %f stands for the one file being opened. It is added after the built line because the
    // desktop entry standard does not allow such a code inside a quoted argument.
    viewer.setValue(QStringLiteral("Exec"), platform::DesktopEntry::execLine(core::ViewerProgram(), {}) + QStringLiteral(" %f"));
    viewer.setValue(QStringLiteral("MimeType"), kMimeType + QLatin1Char(';'));
    // Keeps the entry out of the menus while it can still serve as the program for the file type.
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

bool UserChoseEnglish()
{
    return core::UILanguageFromStoredSetting(core::SettingsIni().readString(
               QStringLiteral("QTB"), QStringLiteral("Sprog"), QStringLiteral("NotSelected"))) == core::Language::English;
}

bool InstalledPackageEnglish(const QString &name)
{
    // The name is tested before a path is made from it. Without a usable record the user's own
    // language setting decides, and so it does below for a record that holds no language.
    if (!core::isSafePathComponent(name) || !QFileInfo::exists(recordFile(name)))
        return UserChoseEnglish();
    const QString language = core::IniDocument(recordFile(name)).readString(QStringLiteral("Install"), QStringLiteral("Sprog"), QString());
    return language.isEmpty() ? UserChoseEnglish() : language == QLatin1String("eng");
}

// The status is also success when the user answers no, so a caller that must know the difference
// has to note the answer itself. Failure means an unknown name or a folder too general to clean up
// in. ask is called without a test, so it must hold a function.
core::Status UninstallPackage(const QString &name, const std::function<bool(const QString &)> &ask)
{
    if (!core::isSafePathComponent(name) || !QFileInfo::exists(recordFile(name)))
        return core::Status::failure(TranslateRunText(QStringLiteral("Der er ikke installeret et projekt med navnet: "),
                                                      UserChoseEnglish()) + name);
    const core::IniDocument record(recordFile(name));
    const QString folder = record.readString(QStringLiteral("Install"), QStringLiteral("Folder"), QString());
    const QString title = record.readString(QStringLiteral("Install"), QStringLiteral("Title"), name);
    const bool english = InstalledPackageEnglish(name);
    // Empty when the folder no longer exists. The file and folder steps below are then skipped,
    // and only the entries and the record are removed.
    const QString d = QFileInfo(folder).canonicalFilePath();
    // The rule the install follows: never files straight in such a folder. A record naming
    // one was written by an older Run or edited by hand.
    if (!d.isEmpty() && IsSharedTopFolder(d))
        return core::Status::failure(
            TranslateRunText(QStringLiteral("Installationen kan ikke fjernes automatisk, fordi den ligger i mappen: "), english) + folder);
    if (!ask(TranslateRunText(QStringLiteral("Vil du fjerne "), english) + title +
             TranslateRunText(QStringLiteral(" fra denne computer?"), english)))
        return core::Status::success();

    QStringList folders;
    // A folder the user removed by hand leaves only the entries and the record.
    for (const QString &line : d.isEmpty() ? QStringList() : record.readSectionValues(QStringLiteral("Files"))) {
        // The record is a plain text file that can have been edited, so a path that starts with a
        // slash or has a part that isSafePathComponent refuses is passed over.
        const QString relative = line.section(QLatin1Char('='), 1);
        const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (relative.startsWith(QLatin1Char('/')) ||
            std::any_of(parts.begin(), parts.end(), [](const QString &p) { return !core::isSafePathComponent(p); }))
            continue;
        core::ShellDeleteFiles(slashEnded(d) + relative, d);
        // Collects the folders above the file: "a/b/c.rtf" adds "a" and "a/b". Many files share
        // folders, so duplicates are removed before the list is used.
        for (int i = 1; i < parts.size(); ++i)
            folders << parts.mid(0, i).join(QLatin1Char('/'));
    }
    // Folders the installation made go when nothing else is left in them.
    for (const QString &line : d.isEmpty() ? QStringList() : record.readSectionValues(QStringLiteral("Folders"))) {
        const QString relative = line.section(QLatin1Char('='), 1);
        const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!relative.startsWith(QLatin1Char('/')) && !parts.isEmpty() &&
            std::none_of(parts.begin(), parts.end(), [](const QString &p) { return !core::isSafePathComponent(p); }))
            folders << parts.join(QLatin1Char('/'));
    }
    folders.removeDuplicates();
    // Deepest first, as a parent is empty only after its subfolders are gone. rmdir leaves a
    // folder that still holds something, so files the user added keep theirs.
    std::sort(folders.begin(), folders.end(), [](const QString &a, const QString &b) { return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/')); });
    for (const QString &sub : folders)
        QDir(d).rmdir(sub);

    // Entries are recorded with absolute paths, so the file must lie directly in one of the two
    // folders where an install puts them; any other line is passed over.
    const QStringList allowed = {core::GetSpecialFolder(QStringLiteral("DESKTOP")), ApplicationsFolder()};
    for (const QString &line : record.readSectionValues(QStringLiteral("Entries"))) {
        const QString file = line.section(QLatin1Char('='), 1);
        const QFileInfo info(file);
        if (!std::any_of(allowed.begin(), allowed.end(),
                         [&](const QString &a) { return slashEnded(info.absolutePath()) == slashEnded(QFileInfo(a).absoluteFilePath()); }))
            continue;
        platform::DesktopEntry entry;
        // The file may have been replaced since the install. It is deleted only if it still
        // carries this package's mark.
        if (entry.load(file) && entry.value(kPackageKey) == name)
            QFile::remove(file);
    }
    // The record goes last, so an uninstall that is cut short before this point can be run again.
    QFile::remove(recordFile(name));
    return core::Status::success();
}

} // namespace quorelle::installer
