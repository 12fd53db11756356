#include "core/files/project_place.h"

#include "core/files/folder_containment.h"
#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/files/regular_file.h"
#include "core/files/replace_file.h"
#include "core/files/write_report.h"
#include "core/text/translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quorelle::core {

namespace {

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString refusedBecause(const QString &projectFile, const QString &why)
{
    return TranslateText(QStringLiteral("Projektet åbnes ikke, fordi dets mappe ligger et andet sted end projektfilen: "))
           + QDir::toNativeSeparators(projectFile) + QLatin1Char('\n') + why;
}

struct RememberedPlace
{
    QString named;
    ProjectPlace place;
    // False for a folder a project names outside itself, kept as its real path was when it
    // was first shown.
    bool project = true;
};

QMutex &placesMutex()
{
    static QMutex mutex;
    return mutex;
}

QList<RememberedPlace> &rememberedPlaces()
{
    static QList<RememberedPlace> places;
    return places;
}

} // namespace

std::optional<ProjectPlace> ProjectPlace::judge(const QString &projectFile, QString *refusal)
{
    const auto refuse = [&](const QString &why) -> std::optional<ProjectPlace> {
        if (refusal)
            *refusal = refusedBecause(projectFile, why);
        qWarning("The project %s is refused: %s", qUtf8Printable(projectFile), qUtf8Printable(why));
        return std::nullopt;
    };
    if (projectFile.isEmpty())
        return refuse(QStringLiteral("no project file"));
    const std::optional<QString> realFile = resolvedAbsolutePath(projectFile);
    if (!realFile)
        return refuse(TranslateText(QStringLiteral("Projektfilen er et link, der ikke fører nogen steder hen.")));
    const int slash = realFile->lastIndexOf(QLatin1Char('/'));
    const QString fileName = realFile->mid(slash + 1);
    const QString name = fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
    if (name.isEmpty())
        return refuse(QStringLiteral("no project name in ") + *realFile);

    ProjectPlace place;
    place.m_projectFile = *realFile;
    place.m_folder = withSlash(slash <= 0 ? QStringLiteral("/") : realFile->left(slash));
    // The data folder is found as every look-up in the project finds it, whatever its letter
    // case: it is that folder, not the one named exactly, that the project's files are read from.
    const QString dataFolder = resolvePath(place.m_folder, name);
    struct stat st;
    const QByteArray encoded = QFile::encodeName(dataFolder);
    if (::lstat(encoded.constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            const std::optional<QString> target = resolvedAbsolutePath(dataFolder);
            return refuse(QDir::toNativeSeparators(dataFolder) + QStringLiteral(" → ")
                          + (target ? QDir::toNativeSeparators(*target) : QStringLiteral("?")));
        }
        if (resolvedAbsolutePath(dataFolder) != dataFolder)
            return refuse(QDir::toNativeSeparators(dataFolder));
    }
    place.m_dataFolder = withSlash(dataFolder);
    return place;
}

void RememberProjectPlace(const ProjectPlace &place, const QString &namedDataFolder)
{
    if (place.dataFolder().isEmpty())
        return;
    const QString named = namedDataFolder.isEmpty() ? place.dataFolder() : withSlash(QDir::cleanPath(namedDataFolder));
    QMutexLocker lock(&placesMutex());
    QList<RememberedPlace> &places = rememberedPlaces();
    for (RememberedPlace &kept : places) {
        if (kept.named == named) {
            kept = {named, place};
            return;
        }
    }
    places.append({named, place, true});
}

std::optional<ProjectPlace> RememberedProjectPlace(const QString &dataFolder)
{
    if (dataFolder.isEmpty())
        return std::nullopt;
    const QString asked = withSlash(QDir::cleanPath(dataFolder));
    QMutexLocker lock(&placesMutex());
    for (const RememberedPlace &kept : rememberedPlaces()) {
        if (kept.project && (kept.named == asked || kept.place.dataFolder() == asked))
            return kept.place;
    }
    return std::nullopt;
}

std::optional<ProjectPlace> ProjectPlace::judgeDataFolder(const QString &dataFolder)
{
    if (dataFolder.isEmpty())
        return std::nullopt;
    QString named = QDir::cleanPath(dataFolder.startsWith(QLatin1Char('/')) ? dataFolder
                                                                            : QDir::currentPath() + QLatin1Char('/') + dataFolder);
    struct stat st;
    if (::lstat(QFile::encodeName(named).constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        qWarning("The data folder %s is a link; nothing of it is read or written", qUtf8Printable(named));
        return std::nullopt;
    }
    const std::optional<QString> real = resolvedAbsolutePath(named);
    if (!real)
        return std::nullopt;
    ProjectPlace place;
    place.m_dataFolder = withSlash(*real);
    const int slash = real->lastIndexOf(QLatin1Char('/'));
    place.m_folder = withSlash(slash <= 0 ? QStringLiteral("/") : real->left(slash));
    return place;
}

// ---- the door ----

namespace {

// The kernel's own limit on links followed in one look-up.
constexpr int kLinksFollowedBeneath = 40;

/// A file handle closed when it goes, keeping errno for the caller.
class Handle
{
public:
    Handle() = default;
    explicit Handle(int fd)
        : m_fd(fd)
    {
    }
    Handle(Handle &&other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    {
    }
    Handle &operator=(Handle &&other) noexcept
    {
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle() { reset(); }

    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    explicit operator bool() const { return m_fd >= 0; }

private:
    void reset()
    {
        if (m_fd >= 0) {
            const int error = errno;
            ::close(m_fd);
            errno = error;
        }
        m_fd = -1;
    }

    int m_fd = -1;
};

std::atomic<bool> g_lookUpByHand{false};

bool leadsOut(int error)
{
    return error == EXDEV || error == ELOOP;
}

/// The part of an absolute link's target below the real folder `scope` ("/"-ended), or nothing
/// for a target outside it: a link that names a file of the project by its whole path stays in.
std::optional<QByteArray> belowScope(const QByteArray &target, const QByteArray &scope)
{
    if (scope.isEmpty())
        return std::nullopt;
    if (target + '/' == scope)
        return QByteArray(".");
    if (target.startsWith(scope))
        return target.mid(scope.size());
    return std::nullopt;
}

/// openat() of `relative` below `base` as the kernel's held look-up (openat2) does it, for a
/// kernel without one, and for a path through an absolute link: component by component, the
/// kernel following no link. A link inside is followed by hand when `followLinks` allows (its
/// target read where it lies, so ".." after it goes up from where it led; an absolute one that
/// names a place below `scope`, the real path of `base`, from there); any other absolute one,
/// one leading above `base`, or any link where none may be followed, fails with EXDEV or ELOOP.
int openBeneathByHand(int base, const QByteArray &relative, int flags, mode_t mode, bool followLinks,
                      const QByteArray &scope = QByteArray())
{
    QList<QByteArray> pending = relative.split('/');
    std::vector<Handle> trail;
    int linksFollowed = 0;
    const auto current = [&] { return trail.empty() ? base : trail.back().get(); };
    while (!pending.isEmpty()) {
        const QByteArray part = pending.takeFirst();
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (trail.empty()) {
                errno = EXDEV;
                return -1;
            }
            trail.pop_back();
            continue;
        }
        struct stat st;
        if (::fstatat(current(), part.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
            if (!followLinks || ++linksFollowed > kLinksFollowedBeneath) {
                errno = ELOOP;
                return -1;
            }
            QByteArray target(4096, '\0');
            const ssize_t n = ::readlinkat(current(), part.constData(), target.data(), size_t(target.size()));
            if (n < 0)
                return -1;
            target.truncate(int(n));
            if (target.startsWith('/')) {
                const std::optional<QByteArray> below = belowScope(target, scope);
                if (!below) {
                    errno = EXDEV;
                    return -1;
                }
                trail.clear();
                target = *below;
            }
            pending = target.split('/') + pending;
            continue;
        }
        bool last = true;
        for (const QByteArray &rest : std::as_const(pending))
            last = last && (rest.isEmpty() || rest == ".");
        if (last && !(flags & O_DIRECTORY))
            return ::openat(current(), part.constData(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
        Handle next(::openat(current(), part.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next)
            return -1;
        trail.push_back(std::move(next));
    }
    return ::openat(current(), ".", (flags & ~(O_CREAT | O_EXCL)) | O_CLOEXEC);
}

int openat2Call(int base, const QByteArray &path, int flags, mode_t mode, quint64 resolve)
{
    if (g_lookUpByHand.load(std::memory_order_relaxed)) {
        errno = ENOSYS;
        return -1;
    }
    open_how how = {};
    how.flags = quint64(unsigned(flags | O_CLOEXEC));
    how.mode = (flags & O_CREAT) ? mode : 0;
    how.resolve = resolve;
    const long fd = ::syscall(SYS_openat2, base, path.isEmpty() ? "." : path.constData(), &how, sizeof how);
    if (fd < 0 && errno == ENOSYS)
        g_lookUpByHand = true;
    return int(fd);
}

/// Opens `relative` held beneath the folder `base`, whose real path is `scope`: a link inside
/// is followed, one that leads out fails with EXDEV or ELOOP. The kernel refuses every absolute
/// link; one naming a place inside is followed by hand.
int openBeneath(int base, const QByteArray &scope, const QByteArray &relative, int flags, mode_t mode = 0)
{
    const int fd = openat2Call(base, relative, flags, mode, RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS);
    if (fd >= 0 || (errno != ENOSYS && errno != EXDEV))
        return fd;
    return openBeneathByHand(base, relative, flags, mode, true, scope);
}

/// Opens the real folder `scope` anew, refusing a link anywhere on its path (ELOOP): the path
/// was judged real, so a link there now was swapped in since.
int openScopeFolder(const QString &scope)
{
    const QByteArray path = QFile::encodeName(scope);
    const int fd = openat2Call(AT_FDCWD, path, O_PATH | O_DIRECTORY, 0, RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS);
    if (fd >= 0 || errno != ENOSYS)
        return fd;
    Handle root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!root)
        return -1;
    return openBeneathByHand(root.get(), path, O_PATH | O_DIRECTORY, 0, false);
}

/// The folder a write of `relative` lands in, and the name it takes there: a last component
/// that is a link inside the scope leads the write to its target, as a plain write would; one
/// that leads out fails with EXDEV or ELOOP.
struct WriteTarget
{
    Handle folder;
    QByteArray folderPath;
    QByteArray name;
};

std::optional<WriteTarget> writeTargetBeneath(int scope, const QByteArray &scopePath, QByteArray relative)
{
    for (int linksFollowed = 0;; ++linksFollowed) {
        if (linksFollowed > kLinksFollowedBeneath) {
            errno = ELOOP;
            return std::nullopt;
        }
        const int slash = relative.lastIndexOf('/');
        WriteTarget target;
        target.folderPath = slash < 0 ? QByteArray(".") : relative.left(slash);
        target.name = relative.mid(slash + 1);
        if (target.name.isEmpty() || target.name == "." || target.name == "..") {
            errno = EISDIR;
            return std::nullopt;
        }
        target.folder = Handle(openBeneath(scope, scopePath, target.folderPath, O_PATH | O_DIRECTORY));
        if (!target.folder)
            return std::nullopt;
        struct stat st;
        if (::fstatat(target.folder.get(), target.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
            return target;
        QByteArray link(4096, '\0');
        const ssize_t n = ::readlinkat(target.folder.get(), target.name.constData(), link.data(), size_t(link.size()));
        if (n < 0)
            return std::nullopt;
        link.truncate(int(n));
        if (link.startsWith('/')) {
            const std::optional<QByteArray> below = belowScope(link, scopePath);
            if (!below) {
                errno = EXDEV;
                return std::nullopt;
            }
            relative = *below;
            continue;
        }
        relative = target.folderPath + '/' + link;
    }
}

bool sameFolder(int a, int b)
{
    struct stat first;
    struct stat second;
    return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}

QString absoluteClean(const QString &path)
{
    return QDir::cleanPath(path.startsWith(QLatin1Char('/')) ? path : QDir::currentPath() + QLatin1Char('/') + path);
}

/// The kept place whose folder `folder` names, as the programs name it or by its real path.
std::optional<RememberedPlace> keptFolder(const QString &folder)
{
    const QString asked = withSlash(absoluteClean(folder));
    QMutexLocker lock(&placesMutex());
    for (const RememberedPlace &kept : rememberedPlaces()) {
        if (kept.named == asked || kept.place.dataFolder() == asked)
            return kept;
    }
    return std::nullopt;
}

} // namespace

namespace detail {

void LookUpBeneathByHand(bool byHand)
{
    g_lookUpByHand = byHand;
}

} // namespace detail

ProjectFiles::ProjectFiles(const ProjectPlace &place)
    : m_named(place.dataFolder())
    , m_scope(place.dataFolder())
{
}

ProjectFiles ProjectFiles::ofDataFolder(const QString &dataFolder)
{
    ProjectFiles files;
    if (dataFolder.isEmpty())
        return files;
    files.m_named = withSlash(absoluteClean(dataFolder));
    if (const std::optional<ProjectPlace> opened = RememberedProjectPlace(dataFolder)) {
        files.m_scope = opened->dataFolder();
    } else if (const std::optional<RememberedPlace> kept = keptFolder(dataFolder)) {
        files.m_scope = kept->place.dataFolder();
        files.m_project = kept->project;
    } else if (const std::optional<ProjectPlace> place = ProjectPlace::judgeDataFolder(dataFolder)) {
        files.m_scope = place->dataFolder();
    }
    return files;
}

ProjectFiles ProjectFiles::ofShownFolder(const QString &folder, const QString &dataFolder)
{
    if (!dataFolder.isEmpty()) {
        // A folder named inside the project is the project's whatever it is now: one swapped for
        // a link out since is no way out of the project, and never a folder of its own.
        const ProjectFiles project = ofDataFolder(dataFolder);
        if (project.isPlace() && (project.relativeOf(folder) || project.holds(folder)))
            return project;
    }
    ProjectFiles files;
    if (folder.isEmpty())
        return files;
    files.m_named = withSlash(absoluteClean(folder));
    files.m_project = false;
    if (const std::optional<RememberedPlace> kept = keptFolder(folder)) {
        files.m_scope = kept->place.dataFolder();
        files.m_project = kept->project;
        return files;
    }
    const std::optional<QString> real = resolvedAbsolutePath(files.m_named);
    if (!real)
        return files;
    files.m_scope = withSlash(*real);
    ProjectPlace place;
    place.m_dataFolder = files.m_scope;
    QMutexLocker lock(&placesMutex());
    rememberedPlaces().append({files.m_named, place, false});
    return files;
}

std::optional<QByteArray> ProjectFiles::relativeOf(const QString &path) const
{
    if (path.isEmpty() || !isPlace())
        return std::nullopt;
    const QString clean = absoluteClean(path);
    for (const QString &root : {m_named, m_scope}) {
        if (withSlash(clean) == root)
            return QByteArray();
        if (clean.startsWith(root))
            return QFile::encodeName(clean.mid(root.size()));
    }
    // Named by another road (a folder above that is a link): where its folder really lies decides.
    const int slash = clean.lastIndexOf(QLatin1Char('/'));
    const std::optional<QString> folder = resolvedAbsolutePath(slash <= 0 ? QStringLiteral("/") : clean.left(slash));
    if (!folder)
        return std::nullopt;
    const QString real = withSlash(*folder) + clean.mid(slash + 1);
    if (withSlash(real) == m_scope)
        return QByteArray();
    if (real.startsWith(m_scope))
        return QFile::encodeName(real.mid(m_scope.size()));
    return std::nullopt;
}

void ProjectFiles::logLeadingOut(const QString &path, const char *outcome) const
{
    qWarning("%s leads out of the %s %s; %s", qUtf8Printable(path), m_project ? "project" : "folder",
             qUtf8Printable(m_named.isEmpty() ? m_scope : m_named), outcome);
}

Status ProjectFiles::refusedWrite(const QString &path) const
{
    logLeadingOut(path, "nothing is written there");
    return m_project ? ProjectDataWriteRefused(path) : ShownFolderWriteRefused(path);
}

bool ProjectFiles::holds(const QString &path) const
{
    const std::optional<QByteArray> relative = relativeOf(path);
    if (!relative || relative->isEmpty())
        return false;
    // Only a way out is no way in: what cannot be reached for another reason (not there yet, a
    // file in a folder's place, a drive gone) lies where its folder does, and the name itself
    // holds no "..". Its write fails with that reason.
    Handle scope(openScopeFolder(m_scope));
    if (!scope)
        return !leadsOut(errno);
    if (writeTargetBeneath(scope.get(), QFile::encodeName(m_scope), *relative))
        return true;
    if (leadsOut(errno))
        return false;
    const int slash = relative->lastIndexOf('/');
    return slash < 0 || holds(m_scope + QFile::decodeName(relative->left(slash)));
}

bool ProjectFiles::holdsFile(const QString &path) const
{
    const std::optional<QByteArray> relative = relativeOf(path);
    Handle scope(relative && !relative->isEmpty() ? openScopeFolder(m_scope) : -1);
    Handle file(scope ? openBeneath(scope.get(), QFile::encodeName(m_scope), *relative, O_PATH) : -1);
    if (!file) {
        if (!relative || leadsOut(errno))
            logLeadingOut(path, "it is read as missing");
        return false;
    }
    struct stat st;
    if (::fstat(file.get(), &st) != 0)
        return false;
    if (S_ISREG(st.st_mode))
        return true;
    logNoRegularFile(path, st.st_mode);
    return false;
}

int ProjectFiles::openForReading(const QString &path) const
{
    const std::optional<QByteArray> relative = relativeOf(path);
    if (!relative || relative->isEmpty()) {
        logLeadingOut(path, "it is read as missing");
        errno = relative ? EISDIR : EXDEV;
        return -1;
    }
    Handle scope(openScopeFolder(m_scope));
    // The open itself cannot wait: a FIFO is opened without waiting for a writer, found to be
    // none and closed.
    Handle file(scope ? openBeneath(scope.get(), QFile::encodeName(m_scope), *relative, O_RDONLY | O_NONBLOCK | O_NOCTTY) : -1);
    if (!file) {
        if (leadsOut(errno))
            logLeadingOut(path, "it is read as missing");
        return -1;
    }
    struct stat st;
    if (::fstat(file.get(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        logNoRegularFile(path, st.st_mode);
        errno = EINVAL;
        return -1;
    }
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags != -1)
        (void)::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
    return file.release();
}

ProjectFileRead ProjectFiles::read(const QString &path, qint64 maxBytes) const
{
    ProjectFileRead result;
    const int fd = openForReading(path);
    if (fd < 0) {
        const int error = errno;
        if (leadsOut(error))
            result.outcome = ProjectFileRead::Outcome::LeadsOut;
        else if (error == ENOENT && IsNeverHadFile(path, absoluteClean(path).startsWith(m_named) ? m_named : m_scope))
            result.outcome = ProjectFileRead::Outcome::NeverHad;
        return result;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return result;
    }
    if (std::optional<QByteArray> bytes = readOpenFileUpTo(file, path, maxBytes, &result.tooLarge)) {
        result.outcome = ProjectFileRead::Outcome::Read;
        result.bytes = std::move(*bytes);
    }
    return result;
}

Status ProjectFiles::writeNow(const QString &path, const QByteArray &bytes) const
{
    const std::optional<QByteArray> relative = relativeOf(path);
    if (!relative || relative->isEmpty())
        return refusedWrite(path);
    const auto failed = [&](int error) {
        if (leadsOut(error))
            return refusedWrite(path);
        const QString said = qt_error_string(error);
        Status status = Status::failure(WriteFailureReason(path, said, bytes.size()),
                                        QDir::toNativeSeparators(path) + QStringLiteral(": ") + said);
        status.setFilePath(path);
        return status;
    };
    Handle scope(openScopeFolder(m_scope));
    if (!scope)
        return failed(errno);
    std::optional<WriteTarget> target = writeTargetBeneath(scope.get(), QFile::encodeName(m_scope), *relative);
    if (!target)
        return failed(errno);
    const int folder = target->folder.get();

    // A new file beside the name, never opened through a link, replaces the name once whole.
    QByteArray temporary;
    Handle file;
    for (int attempt = 0; attempt < 64 && !file; ++attempt) {
        temporary = '.' + target->name.left(64) + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36)
                    + ".new";
        file = Handle(::openat(folder, temporary.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!file && errno != EEXIST)
            return failed(errno);
    }
    if (!file)
        return failed(EEXIST);
    const auto dropped = [&](int error) {
        file = Handle();
        ::unlinkat(folder, temporary.constData(), 0);
        return failed(error);
    };
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(file.get(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return dropped(n < 0 ? errno : ENOSPC);
        done += n;
    }
    if (::fsync(file.get()) != 0)
        return dropped(errno);
    // The mode a plain write gives: an existing file's own, a new one the user's default.
    struct stat existing;
    const bool kept = ::fstatat(folder, target->name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0
                      && S_ISREG(existing.st_mode);
    (void)::fchmod(file.get(), kept ? (existing.st_mode & 07777) : mode_t(PlainFileMode()));
    if (::close(file.release()) != 0)
        return dropped(errno);
    // The folder is reached anew: a drive pulled meanwhile still answers through the handle
    // held, and a rename there would vanish while told as done.
    Handle again(openScopeFolder(m_scope));
    Handle sameAgain(again ? openBeneath(again.get(), QFile::encodeName(m_scope), target->folderPath, O_PATH | O_DIRECTORY) : -1);
    if (!sameAgain || !sameFolder(folder, sameAgain.get()))
        return dropped(sameAgain ? ENOENT : errno);
    if (::renameat(folder, temporary.constData(), folder, target->name.constData()) != 0)
        return dropped(errno);
    return Status::success().setFilePath(path);
}

Status ProjectFiles::replace(const QString &source, const QString &target, bool noReplace) const
{
    const std::optional<QByteArray> relative = relativeOf(target);
    if (!relative || relative->isEmpty())
        return refusedWrite(target);
    const auto failed = [&](int error) {
        if (leadsOut(error))
            return refusedWrite(target);
        const QString said = qt_error_string(error);
        Status status = Status::failure(WriteFailureReason(target, said, QFileInfo(source).size()),
                                        QDir::toNativeSeparators(target) + QStringLiteral(": ") + said);
        status.setFilePath(target);
        return status;
    };
    Handle scope(openScopeFolder(m_scope));
    if (!scope)
        return failed(errno);
    const std::optional<WriteTarget> place = writeTargetBeneath(scope.get(), QFile::encodeName(m_scope), *relative);
    if (!place)
        return failed(errno);
    const QByteArray from = QFile::encodeName(source);
    struct stat existing;
    const bool kept = ::fstatat(place->folder.get(), place->name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0
                      && S_ISREG(existing.st_mode);
    // A mode that cannot be set is no reason to keep the old content.
    (void)::chmod(from.constData(), kept ? (existing.st_mode & 07777) : mode_t(PlainFileMode()));
    const int folder = place->folder.get();
    if (noReplace) {
        if (::renameat2(AT_FDCWD, from.constData(), folder, place->name.constData(), RENAME_NOREPLACE) == 0)
            return Status::success().setFilePath(target);
        if (errno != EINVAL && errno != ENOSYS)
            return failed(errno);
        // A file system without that rename: a hard link also refuses an existing name.
        if (::linkat(AT_FDCWD, from.constData(), folder, place->name.constData(), 0) != 0)
            return failed(errno);
        ::unlink(from.constData());
        return Status::success().setFilePath(target);
    }
    if (::renameat(AT_FDCWD, from.constData(), folder, place->name.constData()) != 0)
        return failed(errno);
    return Status::success().setFilePath(target);
}

bool ProjectFiles::namesScope(const QString &folder) const
{
    const std::optional<QByteArray> relative = relativeOf(folder);
    return relative && relative->isEmpty();
}

Status ProjectFiles::write(const QString &path, const QByteArray &bytes) const
{
    Status written = writeNow(path, bytes);
    // A refusal tried nothing: it is told once and kept by nobody.
    if (!written.filePath().isEmpty())
        KeepFailedWrite(path, written.ok() ? std::nullopt : std::optional<QByteArray>(bytes));
    return written;
}

QStringList ProjectFiles::items(const QString &folder, QDir::Filters filter) const
{
    QStringList items;
    const QStringList names = QDir(folder).entryList(filter, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        if (holdsFile(folder + QLatin1Char('/') + name))
            items << name;
    }
    return items;
}

namespace {

thread_local const ProjectFiles *t_heldDoor = nullptr;

} // namespace

HeldProjectFiles::HeldProjectFiles(const ProjectFiles &files)
    : m_outer(t_heldDoor)
    , m_files(files)
{
    t_heldDoor = &m_files;
}

HeldProjectFiles::~HeldProjectFiles()
{
    t_heldDoor = m_outer;
}

bool ProjectFiles::namesWithin(const QString &cleanPath) const
{
    return isPlace() && ((!m_named.isEmpty() && cleanPath.startsWith(m_named)) || cleanPath.startsWith(m_scope));
}

std::optional<ProjectFiles> ProjectFilesOf(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QString clean = absoluteClean(path);
    if (t_heldDoor && t_heldDoor->namesWithin(clean))
        return *t_heldDoor;
    std::optional<RememberedPlace> inner;
    qsizetype innerLength = 0;
    {
        QMutexLocker lock(&placesMutex());
        for (const RememberedPlace &kept : rememberedPlaces()) {
            // A folder of the machine a project showed is held to its door only while a tool
            // of the window writes there: the program's own files may lie below it.
            if (!kept.project)
                continue;
            for (const QString &root : {kept.named, kept.place.dataFolder()}) {
                if (clean.startsWith(root) && root.size() > innerLength) {
                    inner = kept;
                    innerLength = root.size();
                }
            }
        }
    }
    if (!inner)
        return std::nullopt;
    ProjectFiles files;
    files.m_named = inner->named;
    files.m_scope = inner->place.dataFolder();
    files.m_project = inner->project;
    return files;
}

} // namespace quorelle::core
