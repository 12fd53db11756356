/*
 * Shrinks stored pictures in three stages: a plan decides whether there is anything to do and
 * fixes the names and target size, a render writes the scaled picture to a temporary file, and a
 * commit swaps that file in for the old picture. OptimiseJob carries all that the render needs, so
 * worker threads never touch the project document. The folder run plans every file first, renders
 * on a pool and commits on the calling thread, with finished results passed through vectors
 * guarded by a mutex. Pictures of linked folders have their own plan but share the render and the
 * commit.
 */
#include "core/pictures/picture_optimisation.h"

#include "core/base/numbers.h"
#include "core/files/path_resolver.h"
#include "core/files/picture_file_names.h"
#include "core/files/project_data_file.h"
#include "core/files/replace_file.h"
#include "core/files/safe_names.h"
#include "core/files/write_report.h"
#include "core/pictures/image_dimensions.h"
#include "core/pictures/picture_files.h"
#include "core/project/ini_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace quorelle::core::pictures {

namespace {

/// The file's name as it is on disk when `name` exists in the folder (any letter case).
std::optional<QString> pictureOptimisationExistingFile(const QString &folder, const QString &name)
{
    const QString path = resolvePath(folder, name);
    // A picture linked out of the project's picture folder is the user's, not the project's.
    if (!IsProjectDataFile(folder, path))
        return std::nullopt;
    return QFileInfo(path).fileName();
}

// The comparison is exact, so the extension has to arrive in lower case, as pictureExtension gives
// it. A ".bmp" falls through to the last return.
const char *writerFormat(const QString &extension)
{
    if (extension == QLatin1String(".png"))
        return "png";
    if (extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg"))
        return "jpeg";
    return "bmp";
}

} // namespace

std::optional<qint64> GetStreamFileSize(const QString &fileName)
{
    QFile file(fileName);
    // An unreadable file gives nullopt and an empty one 0; both planners turn down either.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.size();
}

double PictureScaleFactor(int mainWindowHeight)
{
    if (mainWindowHeight < 1)
        return 1.0;
    // A window 768 high gives 2.0, so an image object stored as 300 x 200 gets a 600 x 400
    // picture.
    return 1536.0 / mainWindowHeight;
}

std::optional<OptimiseJob> PlanObjectPicture(const QString &name, const QString &folder,
                                             const IniDocument &projectDoc, double scaleFactor,
                                             bool bitmapRoute)
{
    if (!name.startsWith(QLatin1Char('B')) && !name.startsWith(QLatin1Char('K')))
        return std::nullopt;
    // The name becomes part of file paths below, so it is checked before any file is looked up.
    if (!isSafePathComponent(name))
        return std::nullopt;
    const bool image = name.startsWith(QLatin1Char('B'));
    OptimiseJob job;
    job.name = name;
    job.folder = AppendBackslash(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')));
    job.bitmapRoute = bitmapRoute;
    std::optional<QString> file;
    // The first hit wins: with both NAME.bmp and NAME.jpg present, only the .bmp is planned.
    for (const char *ext : {".bmp", ".jpg", ".png"}) {
        file = pictureOptimisationExistingFile(job.folder, name + QLatin1String(ext));
        if (file)
            break;
    }
    if (!file)
        return std::nullopt;
    job.file = *file;
    const std::optional<qint64> size = GetStreamFileSize(job.folder + job.file);
    if (!size || *size == 0)
        return std::nullopt;
    const QSize picture = GetImageDimensions(job.folder + job.file);
    // Besides turning down unreadable headers, this keeps the aspect division below from dividing
    // by zero.
    if (picture.width() <= 0 || picture.height() <= 0)
        return std::nullopt;
    const double pictureAspect = double(picture.height()) / picture.width();

    const int width = projectDoc.readInteger(name, QStringLiteral("width"), 100);
    const int height = projectDoc.readInteger(name, QStringLiteral("height"), 100);
    // Aspects are height over width. A stored width of 0 borrows the picture's aspect to avoid the
    // division; w then comes out as 0 and ends the plan further down, unless ExImageLink sets the
    // size.
    const double objectAspect = width == 0 ? pictureAspect : double(height) / width;
    int w = 0;
    int h = 0;
    if (image) {
        // An image object is filled edge to edge, so its picture takes the object's own
        // proportions, even where they differ from the picture's.
        w = roundHalfEven(width * scaleFactor);
        h = roundHalfEven(height * scaleFactor);
    } else {
        // A button's picture is fitted inside the object with its aspect kept. For a 100 x 100
        // button at factor 2, an 800 x 400 picture is bound by the width and gets 200 x 100, while
        // a 400 x 800 one is bound by the height and gets 100 x 200.
        if (objectAspect >= pictureAspect) {
            w = roundHalfEven(width * scaleFactor);
            h = roundHalfEven(w * pictureAspect);
        } else {
            h = roundHalfEven(height * scaleFactor);
            w = roundHalfEven(h / pictureAspect);
        }
        // This replaces the fitted size whatever the button measures: a 4000 x 3000 picture gets
        // 1600 x 1200.
        if (projectDoc.readBool(name, QStringLiteral("ExImageLink"), false)) {
            h = 1200;
            w = roundHalfEven(1200 / pictureAspect);
        }
    }
    // A picture lower than its target would have to grow, so it is left alone; a side that rounded
    // to 0 cannot be scaled to.
    if (picture.height() < h || w < 1 || h < 1)
        return std::nullopt;
    job.target = QSize(w, h);

    const QString ext = pictureExtension(job.file);
    job.resultFile = job.file;
    // Only a .jpg changes its name and format, and only off the bitmap route; a .bmp stays a .bmp
    // on either route.
    if (!bitmapRoute && ext == QLatin1String(".jpg")) {
        job.resultFile = name + QStringLiteral(".png");
        // The .jpg would become NAME.png: an existing NAME.png is another picture and stays.
        if (pictureOptimisationExistingFile(job.folder, job.resultFile))
            return std::nullopt;
        job.writesFileExt = image;
    } else if (!bitmapRoute && ext == QLatin1String(".png")) {
        // The file name stays, but the commit still sets the object's fileext key to ".png".
        job.writesFileExt = image;
    }
    return job;
}

std::optional<QString> RenderOptimisedPicture(const OptimiseJob &job)
{
    QImageReader reader(job.folder + job.file);
    // Orientation metadata is not applied; the pixels are scaled as they are stored.
    reader.setAutoTransform(false);
    QImage image;
    if (!reader.read(&image)) {
        qWarning("Picture not optimised: %s: %s", qUtf8Printable(job.file),
                 qUtf8Printable(reader.errorString()));
        return std::nullopt;
    }
    // The plan has already settled the proportions, so the target is taken exactly.
    image = image.scaled(job.target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.isNull())
        return std::nullopt;
    const QString ext = pictureExtension(job.resultFile);
    // The temporary file lies in the picture's own folder, so putting it in place does not cross
    // to another volume. Its extension is the result's, which also selects the encoder.
    QTemporaryFile temp(job.folder + QStringLiteral(".optimise-XXXXXX") + ext);
    // Until the picture is written in full, each early return deletes the partial file through the
    // destructor of temp.
    temp.setAutoRemove(true);
    if (!temp.open())
        return std::nullopt;
    QImageWriter writer(&temp, writerFormat(ext));
    // The flush belongs to the test because buffered data can still fail to reach a full disk.
    if (!writer.write(image) || !temp.flush()) {
        qWarning("Picture not optimised: %s: %s", qUtf8Printable(job.file),
                 qUtf8Printable(writer.errorString()));
        return std::nullopt;
    }
    // From here the file outlives this function and belongs to the caller; CommitOptimisedPicture
    // either moves it into place or removes it.
    temp.setAutoRemove(false);
    return temp.fileName();
}

bool CommitOptimisedPicture(const OptimiseJob &job, const QString &renderedFile,
                            IniDocument &projectDoc)
{
    const QString target = job.folder + job.resultFile;
    // Another file may have taken the new name since planning, so this is tested again. When the
    // name stays the same, the target is the old picture itself and is meant to be replaced.
    if (job.resultFile != job.file && QFileInfo::exists(target)) {
        QFile::remove(renderedFile);
        return false;
    }
    if (!ReplaceFile(renderedFile, target)) {
        qWarning("Picture not optimised: %s cannot take its place", qUtf8Printable(job.file));
        QFile::remove(renderedFile);
        return false;
    }
    if (job.resultFile != job.file)
        QFile::remove(job.folder + job.file);
    if (job.writesFileExt) {
        projectDoc.writeString(job.name, QStringLiteral("fileext"), QStringLiteral(".png"));
        // A failed write is handed to ReportWrite and does not change the result, since the
        // picture itself has been replaced by then.
        ReportWrite(projectDoc.updateFile());
    }
    return true;
}

bool OptimizeObjectPicture(const QString &name, const QString &folder, IniDocument &projectDoc,
                           double scaleFactor, bool bitmapRoute)
{
    const std::optional<OptimiseJob> job = PlanObjectPicture(name, folder, projectDoc, scaleFactor, bitmapRoute);
    if (!job)
        return false;
    const std::optional<QString> rendered = RenderOptimisedPicture(*job);
    return rendered && CommitOptimisedPicture(*job, *rendered, projectDoc);
}

int OptimizeFolderPictureList(const QStringList &files, const QString &folder,
                              IniDocument &projectDoc, double scaleFactor, bool bitmapRoute,
                              const std::function<void(int, int)> &progress, int threads)
{
    const int count = int(files.size());
    if (count == 0)
        return 0;
    // Planning reads headers and the project document; it stays on this thread.
    std::vector<std::optional<OptimiseJob>> jobs(count);
    // The jobs are complete before the first worker starts and only read afterwards, so the
    // workers use them without the lock.
    for (int i = 0; i < count; ++i)
        jobs[i] = PlanObjectPicture(files[i].left(files[i].size() - 4), folder, projectDoc,
                                    scaleFactor, bitmapRoute);

    std::vector<std::optional<QString>> rendered(count);
    // A separate mark is needed because an empty result can mean a skipped file, a failed render
    // or one still pending.
    std::vector<char> done(count, 0);
    std::mutex mutex;
    std::condition_variable ready;
    std::atomic<int> next{0};
    auto work = [&] {
        // The atomic increment gives each index to exactly one worker; a worker ends once it draws
        // an index past the list.
        for (int i = next++; i < count; i = next++) {
            std::optional<QString> result;
            if (jobs[i])
                result = RenderOptimisedPicture(*jobs[i]);
            // Rendering happens before the lock is taken, so workers hold it only to hand over a
            // result. Files without a job are marked done too, or the calling thread would wait
            // for them forever.
            std::lock_guard<std::mutex> lock(mutex);
            rendered[i] = std::move(result);
            done[i] = 1;
            ready.notify_all();
        }
    };
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1. Three
    // files on eight cores start three workers.
    int workers = threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()));
    workers = std::min(workers, count);
    std::vector<std::thread> pool;
    pool.reserve(workers);
    for (int t = 0; t < workers; ++t)
        pool.emplace_back(work);

    int replaced = 0;
    for (int i = 0; i < count; ++i) {
        std::optional<QString> result;
        {
            std::unique_lock<std::mutex> lock(mutex);
            // Workers finish in any order and each wakes the waiter, so the condition checks this
            // file's own mark; it also passes at once when the file was done earlier.
            ready.wait(lock, [&] { return done[i] != 0; });
            result = rendered[i];
        }
        // The lock is already released here, so workers can hand over results during the slow file
        // operations.
        if (jobs[i] && result && CommitOptimisedPicture(*jobs[i], *result, projectDoc))
            ++replaced;
        if (progress)
            progress(i + 1, count);
    }
    // The workers refer to this function's local variables and must end before it returns;
    // destroying a thread that was not joined would also terminate the program.
    for (std::thread &t : pool)
        t.join();
    return replaced;
}

QStringList ListFolderFiles(const QString &folder)
{
    // Hidden files are left out, which on Unix includes the dot-named temporary files of a render.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

std::optional<OptimiseJob> PlanFolderPicture(const QString &fileName, const QString &folder)
{
    if (fileName == QLatin1String("folder.jpg") || !isSafePathComponent(fileName))
        return std::nullopt;
    OptimiseJob job;
    job.folder = AppendBackslash(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')));
    job.file = fileName;
    // With an unchanged name and writesFileExt left false, the commit replaces the picture in
    // place and leaves project data alone.
    job.resultFile = fileName;
    job.name = QFileInfo(fileName).completeBaseName();
    const std::optional<qint64> size = GetStreamFileSize(job.folder + fileName);
    if (!size || *size == 0)
        return std::nullopt;
    const QSize picture = GetImageDimensions(job.folder + fileName);
    if (picture.width() <= 0 || picture.height() <= 0)
        return std::nullopt;
    // 4000 x 3000 gives 1125 and is shrunk; 1200 x 900 also gives 1125, which is not below 900, so
    // it stays. A strip of 4000 x 1 rounds to 0 and is refused.
    const int h = roundHalfEven(double(picture.height()) / picture.width() * 1500);
    if (h >= picture.height() || h < 1)
        return std::nullopt;
    job.target = QSize(1500, h);
    return job;
}

bool ShrinkFolderPicture(const QString &fileName, const QString &folder)
{
    const std::optional<OptimiseJob> job = PlanFolderPicture(fileName, folder);
    if (!job)
        return false;
    const std::optional<QString> rendered = RenderOptimisedPicture(*job);
    if (!rendered)
        return false;
    // The commit needs a document argument but does not touch it for a folder job.
    IniDocument unused;
    return CommitOptimisedPicture(*job, *rendered, unused);
}

} // namespace quorelle::core::pictures
