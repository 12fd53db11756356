/*
 * Lays out a package on disk: names its dated folder, writes the information file, the marked
 * project copy and the launchers, and packs a folder into a zip archive. What is written here is
 * also read back here, since the packed project is found through the name stored in the
 * information file. Writers return a Status and stop at the first failure, leaving what they had
 * already written. Links get special care throughout, because a package is meant to work after
 * being moved to another machine.
 */
#include "core/packaging/package_layout.h"

#include "core/base/viewer_command_line.h"
#include "core/files/folders.h"
#include "core/files/path_resolver.h"
#include "core/files/safe_names.h"
#include "core/files/save_file.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/text_codec.h"
#include "core/text/translate.h"
#include "platform/desktop_entry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace quorelle::core {

namespace {

// Keeps a value on one line, so that a line break in a title cannot start a new key or section in
// the file it is written to. The pair "\r\n" goes first, so that it becomes one space and not two.
QString singleLineValue(QString value)
{
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

// An empty folder becomes "/", the root of the file system, so callers that can have an empty path
// must check it themselves.
QString withTrailingSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

// Takes the packages folder's own name out of the root before adding it, so choosing an earlier
// packages folder as root does not nest another in it. With the name N, "/out", "/out/N" and
// "/out/N/" all give "/out/N/". Letter case is ignored in the search, and backslashes are turned
// first so that stored Windows paths match as well.
QString PackagesFolder(const QString &outputRoot)
{
    const QString name = TranslateText(QStringLiteral("Quorelle pakninger"));
    QString root = outputRoot;
    root.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString enclosed = QLatin1Char('/') + name + QLatin1Char('/');
    const QString trailing = QLatin1Char('/') + name;
    // One pass is not enough for repeated names: in "/N/N/" the two matches share a slash, so the
    // first pass leaves "/N/" for the next.
    while (root.contains(enclosed, Qt::CaseInsensitive))
        root.replace(enclosed, QStringLiteral("/"), Qt::CaseInsensitive);
    root.replace(trailing, QString(), Qt::CaseInsensitive);
    return withTrailingSlash(withTrailingSlash(root) + name);
}

// A stored folder wins and is returned as it is, without a look at whether it exists.
QString PackOutputRoot(const SettingsStore &settings)
{
    const QString stored = settings.readString(QStringLiteral("QTB"), QStringLiteral("QRPackDir"), QString());
    if (!stored.isEmpty())
        return stored;
    // An account without a desktop folder packs into Documents, where its projects are kept.
    const QString desktop = GetSpecialFolder(QStringLiteral("DESKTOP"));
    const QString documents = GetSpecialFolder(QStringLiteral("PERSONAL"));
    // Documents is chosen only when it exists and the desktop does not; when neither exists the
    // desktop path is returned, so the result need not be an existing folder.
    return QFileInfo(desktop).isDir() || !QFileInfo(documents).isDir() ? desktop : documents;
}

// Day and month are padded to two digits and the year to four, so 5 March 2024 gives "05-03-2024"
// whatever the locale.
QString PackageDateText(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString PackageFolderWord()
{
    // Named in the author's language, as the packages folder above it is.
    return TranslateText(QStringLiteral("_Pakning_"));
}

// The result ends in "/". Packing the same project again on the same date gives the same folder,
// as no time of day is part of the name.
QString PackageFolder(const QString &packagesFolder, const QString &projectName, const QDate &date)
{
    return withTrailingSlash(packagesFolder) + projectName + PackageFolderWord() + PackageDateText(date) + QLatin1Char('/');
}

bool AutorunInfo::startSilentFromCd() const
{
    bool ok = false;
    const int number = startSilent.trimmed().toInt(&ok);
    // Any number but zero means yes, so "1" and "-1" are true and "0" is false. Text that is no
    // number counts only as "true" in any letter case; an empty value is therefore false.
    if (ok)
        return number != 0;
    return startSilent.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QByteArray AutorunInfBytes(const AutorunInfo &info)
{
    const QString title = info.title.isEmpty() ? info.name : info.title;
    // The four values go into one arg call, which fills all places at once: a title that contains
    // "%1" stays as written, where chained calls would replace it.
    const QString text = QStringLiteral("[Autorun]\r\nopen=run\r\nStartSilentFromCD=%1\r\n[Projekt]\r\nSprog=%2\r\nName=%3\r\nTitel=%4\r\n")
                             .arg(singleLineValue(info.startSilent), singleLineValue(info.language), singleLineValue(info.name), singleLineValue(title));
    return encodeText(text, TextEncoding::Windows1252);
}

Status WriteAutorunInf(const QString &packageFolder, const AutorunInfo &info)
{
    return SaveFile::writeFile(withTrailingSlash(packageFolder) + PackageNames::autorunInf(), AutorunInfBytes(info));
}

// Reads back the keys that AutorunInfBytes writes, from the older file name when the first is not
// there. With neither file the result is a default AutorunInfo, so a caller sees a missing file as
// an empty name and not as an error.
AutorunInfo ReadAutorunInf(const QString &packageFolder)
{
    AutorunInfo info;
    QString file = resolvePath(packageFolder, PackageNames::autorunInf());
    if (!QFileInfo(file).isFile())
        file = resolvePath(packageFolder, PackageNames::installIni());
    if (!QFileInfo(file).isFile())
        return info;
    const IniDocument ini(file);
    const QString projekt = QStringLiteral("Projekt");
    info.name = ini.readString(projekt, QStringLiteral("Name"), QString()).trimmed();
    info.language = ini.readString(projekt, QStringLiteral("Sprog"), QStringLiteral("dan")).trimmed();
    // The name serves as default for a missing title, so it has to be read before this.
    info.title = ini.readString(projekt, QStringLiteral("Titel"), info.name);
    info.startSilent = ini.readString(QStringLiteral("Autorun"), QStringLiteral("StartSilentFromCD"), QStringLiteral("0"));
    return info;
}

// Copies the project byte for byte and then sets two keys in the copy, so the marks end up in the
// package while the author's own file is opened for reading only.
Status WritePackedProjectFile(const QString &projectFile, const QString &target, const QString &language)
{
    QFile source(projectFile);
    if (!source.open(QIODevice::ReadOnly))
        return Status::failure(projectFile, source.errorString());
    const QByteArray bytes = source.readAll();
    // On a read error readAll returns the bytes it got so far; without this check a cut-off
    // project would be packed as if it were whole.
    if (source.error() != QFileDevice::NoError)
        return Status::failure(projectFile, source.errorString());
    if (const Status written = SaveFile::writeFile(target, bytes); !written)
        return Status::failure(target, written.details());
    // The document is loaded from the copy, which must therefore be fully written by now.
    IniDocument packed(target);
    packed.writeString(QStringLiteral("Projekt"), QStringLiteral("Packed"), QStringLiteral("1"));
    packed.writeString(QStringLiteral("Projekt"), QStringLiteral("Sprog"), language);
    if (const Status marked = packed.updateFile(); !marked)
        return Status::failure(target, marked.details());
    return Status::success();
}

QString FindPackedProject(const QString &packageFolder)
{
    // The name comes from a file inside the package, so it is accepted only as a single path
    // component before a path is built from it. No usable name gives an empty result.
    const std::optional<QString> name = safePathComponent(ReadAutorunInf(packageFolder).name);
    if (!name)
        return QString();
    const QString fileName = *name + PackageNames::packedExtension();
    const QString folder = withTrailingSlash(packageFolder);
    // Run and the Windows program wrote "Data", "data" or "DATA"; the resolver finds any.
    const QString data = resolvePath(folder, PackageNames::dataFolder());
    // The data folder is tried before the package folder itself, so a project there wins when both
    // hold one.
    for (const QString &candidate : {resolvePath(withTrailingSlash(data), fileName), resolvePath(folder, fileName)}) {
        const QFileInfo info(candidate);
        // A packed project that is a link could lead out of the package.
        if (info.isFile() && !info.isSymLink())
            return info.absoluteFilePath();
    }
    return QString();
}

QByteArray LauncherScript(const QString &program, const QString &programFolder)
{
    // A folder in single quotes is taken as it stands; a quote of its own ends the quoting,
    // is written escaped and starts it again.
    QString folder = programFolder;
    // Trailing slashes go, so that joining does not double them; the size check leaves "/" itself
    // standing instead of making it empty.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    QString quotedProgram;
    // Without a folder the second place in the script stays empty, and the shell loop tries the
    // PATH alone.
    if (!folder.isEmpty()) {
        QString path = folder + QLatin1Char('/') + program;
        // A folder /o'b with the program run becomes '/o'\''b/run', which the shell reads as one
        // word again.
        path.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
        quotedProgram = QLatin1Char('\'') + path + QLatin1Char('\'');
    }
    // Both values are filled in by one call, so a "%1" in the folder's path is left alone. The
    // program name stands unquoted in the command lookup and must be a plain word. When the lookup
    // finds nothing the loop gets an empty string, which fails the file test and moves on.
    return QStringLiteral(
               "#!/bin/sh\n"
               "# Starts the installed Quorelle program \"%1\" on the package in this folder: the one on the\n"
               "# PATH, else the one beside the programs that made the package.\n"
               "here=$(cd \"$(dirname \"$0\")\" && pwd)\n"
               "for program in \"$(command -v %1 2>/dev/null)\" %2; do\n"
               "    if [ -f \"$program\" ] && [ -x \"$program\" ]; then\n"
               "        exec \"$program\" \"$here\"\n"
               "    fi\n"
               "done\n"
               "echo \"Quorelle must be installed to use this package (the program '%1' was not found on the PATH\" >&2\n"
               "echo \"nor beside the programs that made it). Start '%1' from Quorelle's folder with this folder.\" >&2\n"
               "exit 1\n")
        .arg(program, quotedProgram)
        .toUtf8();
}

// The title is made a single line, as a break in it would start a new key of the entry.
QString PackageDesktopEntryText(const QString &title)
{
    platform::DesktopEntry entry;
    entry.setValue(QStringLiteral("Type"), QStringLiteral("Application"));
    entry.setValue(QStringLiteral("Version"), QStringLiteral("1.0"));
    entry.setValue(QStringLiteral("Name"), singleLineValue(title));
    // The title never reaches Exec: run finds everything through the entry's own path.
    entry.setValue(QStringLiteral("Exec"), QStringLiteral("run %k"));
    entry.setValue(QStringLiteral("Terminal"), QStringLiteral("false"));
    return entry.toText();
}

Status WritePackageLaunchers(const QString &packageFolder, const QString &name, const QString &title)
{
    const QString folder = withTrailingSlash(packageFolder);
    const std::pair<QString, QByteArray> files[] = {
        {folder + PackageNames::runLauncher(), LauncherScript(QStringLiteral("run"))},
        {folder + PackageNames::setupLauncher(), LauncherScript(QStringLiteral("setup"))},
        {folder + name + QStringLiteral(".desktop"), PackageDesktopEntryText(title).toUtf8()},
    };
    // The first failure ends the loop, so the files before it stay in place.
    for (const auto &[file, bytes] : files) {
        // The atomic writer follows a link to its target, which may lie outside the package.
        if (QFileInfo(file).isSymLink())
            QFile::remove(file);
        if (const Status written = SaveFile::writeFile(file, bytes); !written)
            return Status::failure(file, written.details());
        // Amounts to mode 0755. It is set after the writing, since the files must be executable to
        // be started directly.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser |
                                        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                        QFileDevice::ExeOther);
    }
    return Status::success();
}

QString ViewerShortcutArguments(const QString &packedProject)
{
    QStringList quoted;
    // Taken by value, because the quotes inside the argument are changed before it is wrapped.
    for (QString argument : BuildViewerCommandLine(packedProject)) {
        // A quote inside a quoted argument is written three times.
        argument.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
        quoted << QLatin1Char('"') + argument + QLatin1Char('"');
    }
    return quoted.join(QLatin1Char(' '));
}

QString DamagedPackageText(const QString &entry)
{
    return QStringLiteral("Pakningen er beskadiget: ") + entry;
}

// Gives the path below root of the first link that leads out, or an empty string when there is
// none. A link has to pass two tests: its written target, worked out from the link's own folder,
// and the place the file system resolves it to must both lie in root. An absolute target fails
// even when it points inside, since it would still name the old place after a move.
QString FirstLinkLeaving(const QString &root)
{
    const QString rootPath = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    const QString canonicalRoot = QFileInfo(rootPath).canonicalFilePath();
    // The slash is part of the comparison, so "/a/bc" is not taken to lie in "/a/b". The root
    // folder already ends in one and gets no second.
    auto inside = [](const QString &path, const QString &folder) {
        return !path.isEmpty() && !folder.isEmpty() &&
               (path == folder || path.startsWith(folder == QLatin1String("/") ? folder : folder + QLatin1Char('/')));
    };
    QStringList links;
    // The iterator reports links but does not go down into linked folders, so a link back to a
    // parent cannot make the walk endless.
    QDirIterator it(rootPath, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.isSymLink())
            links << entry.filePath();
    }
    // Directory order differs between file systems; sorting makes the same link be reported each
    // time.
    links.sort();
    for (const QString &link : std::as_const(links)) {
        QByteArray target(4096, '\0');
        const ssize_t length = ::readlink(QFile::encodeName(link).constData(), target.data(), size_t(target.size()));
        const QString text = length > 0 ? QFile::decodeName(target.left(int(length))) : QString();
        // Judged by its text first: a copy of the folder elsewhere must still find the target
        // inside the copy; then by where the file system takes it now, other links included.
        const bool leaves = text.isEmpty() || text.startsWith(QLatin1Char('/')) ||
                            !inside(QDir::cleanPath(QFileInfo(link).absolutePath() + QLatin1Char('/') + text), rootPath) ||
                            !inside(QFileInfo(link).canonicalFilePath(), canonicalRoot);
        // A link to nothing counts as leaving too, since its canonical path is empty.
        if (leaves)
            return QDir(rootPath).relativeFilePath(link);
    }
    return QString();
}

namespace {

// Pictures, sounds and videos are compressed already: deflating them again costs time for
// nothing, so they are stored as they are.
bool storedUncompressed(const QString &path)
{
    static const QStringList kinds = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                      QStringLiteral("gif"), QStringLiteral("mp3"), QStringLiteral("mp4"),
                                      QStringLiteral("wmv"), QStringLiteral("avi"), QStringLiteral("webm"),
                                      QStringLiteral("ogg"), QStringLiteral("ogv"), QStringLiteral("mov"),
                                      QStringLiteral("zip"), QStringLiteral("wma"), QStringLiteral("flv")};
    // Only the last extension counts, in any letter case: "PHOTO.JPG" is stored, "photo.jpg.txt"
    // is deflated.
    return kinds.contains(QFileInfo(path).suffix().toLower());
}

// The message belongs to the archive, so this must be called before zip_discard frees it. A null
// archive gives a failure without details.
Status zipFailure(const QString &zipFile, zip_t *archive)
{
    const QString details = archive ? QString::fromUtf8(zip_strerror(archive)) : QString();
    return Status::failure(zipFile, details);
}

} // namespace

Status ZipFolder(const QString &folder, const QString &zipFile)
{
    return ZipFolder(folder, zipFile, ZipFolderOptions());
}

// Checks the folder, lists what lies in it, adds each entry to the archive and lets the close do
// the real writing. Both refusals at the start come before an existing archive is removed, so they
// leave it untouched; a later failure does not.
Status ZipFolder(const QString &folder, const QString &zipFile, const ZipFolderOptions &options)
{
    // "a/b/" names b as "a/b" does; its parent holds the archive's top entry.
    const QFileInfo top(QDir::cleanPath(folder));
    if (!top.isDir())
        return Status::failure(zipFile, QStringLiteral("no folder %1").arg(folder));
    // Unpacked elsewhere, such a link would lead wherever it points on that machine.
    if (const QString leaving = FirstLinkLeaving(top.absoluteFilePath()); !leaving.isEmpty())
        return Status::failure(DamagedPackageText(QString()), leaving);
    // Entry names are relative to this folder. For "/p/Demo" a file "run" is named "Demo/run" with
    // the top entry and "run" without it.
    const QDir base = options.topFolderEntry ? top.absoluteDir() : QDir(top.absoluteFilePath());

    // libzip writes into a temporary file beside the archive and renames it on close.
    QFile::remove(zipFile);
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(zipFile).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return Status::failure(zipFile, QStringLiteral("zip_open error %1").arg(error));

    QStringList entries;
    // The iterator does not report the folder it starts from, so that entry is added by hand.
    if (options.topFolderEntry)
        entries << top.absoluteFilePath();
    QDirIterator it(top.absoluteFilePath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    // A folder's path is the beginning of its contents' paths, so sorting puts it before them and
    // also makes the order repeatable.
    entries.sort();

    for (const QString &path : entries) {
        const QByteArray name = base.relativeFilePath(path).toUtf8();
        const QByteArray local = QFile::encodeName(path);
        struct stat st {};
        // lstat looks at the link itself, where stat would describe its target. An entry that has
        // vanished since the listing is skipped.
        if (::lstat(local.constData(), &st) != 0)
            continue;
        zip_int64_t index = -1;
        if (S_ISLNK(st.st_mode)) {
            // A link is stored as a link (its target as content), never followed.
            QByteArray linkText(4096, '\0');
            const ssize_t length = ::readlink(local.constData(), linkText.data(), size_t(linkText.size()));
            if (length < 0)
                continue;
            linkText.truncate(int(length));
            // With the last argument 1, libzip frees the buffer itself, so it must come from
            // malloc. It is also read as late as the close, when the array of this round is long
            // gone. The extra byte keeps the size above zero.
            char *copy = static_cast<char *>(::malloc(size_t(linkText.size()) + 1));
            memcpy(copy, linkText.constData(), size_t(linkText.size()));
            zip_source_t *source = zip_source_buffer(archive, copy, zip_uint64_t(linkText.size()), 1);
            if (!source) {
                ::free(copy);
                zip_close(archive);
                return zipFailure(zipFile, nullptr);
            }
            index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
            if (index < 0) {
                // The archive takes over a source only when the add succeeds; after a failure it
                // still belongs to this code.
                zip_source_free(source);
                const Status failed = zipFailure(zipFile, archive);
                zip_discard(archive);
                return failed;
            }
        } else if (S_ISDIR(st.st_mode)) {
            index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
        } else if (S_ISREG(st.st_mode)) {
            // This notes the path and does not read the file yet, so files must stay in place
            // until the archive is closed. The length -1 means up to the end.
            zip_source_t *source = zip_source_file(archive, local.constData(), 0, -1);
            if (!source) {
                const Status failed = zipFailure(zipFile, archive);
                zip_discard(archive);
                return failed;
            }
            index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
            if (index < 0)
                zip_source_free(source);
            else if (options.storeOnly || storedUncompressed(path))
                zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        } else {
            continue; // sockets, pipes and devices have no place in a package
        }
        // Catches a failed folder or file add; the file's source was freed above, so only the
        // archive is left to drop.
        if (index < 0) {
            const Status failed = zipFailure(zipFile, archive);
            zip_discard(archive);
            return failed;
        }
        // The upper 16 bits hold the Unix mode, with both file type and permissions. An unpacker
        // can then restore a link as a link and keep the launchers executable.
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(st.st_mode) << 16);
    }
    // The files are read and written when the archive closes: that is where the time goes.
    if (options.progress)
        zip_register_progress_callback_with_state(
            archive, 0.01,
            [](zip_t *, double done, void *state) {
                (*static_cast<const std::function<void(int)> *>(state))(int(done * 100 + 0.5));
            },
            nullptr, const_cast<std::function<void(int)> *>(&options.progress));
    // The progress callback holds a pointer into options, which is still alive because the close
    // happens within this call. A failed close leaves the archive open, so it must be discarded
    // after its message has been read.
    if (zip_close(archive) != 0) {
        const Status failed = zipFailure(zipFile, archive);
        zip_discard(archive);
        QFile::remove(zipFile);
        return failed;
    }
    return Status::success();
}

} // namespace quorelle::core
