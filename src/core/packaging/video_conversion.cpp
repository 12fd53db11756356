/*
 * Converts the videos of a folder to MP4 one at a time with an external converter, and points
 * project links at the new names. VideoConversionJob lists its files once in start() and then
 * moves through them by signals: startNext() launches a process, whose end leads to
 * onProcessFinished(), which puts the output in place and calls startNext() again. Each run that
 * start() begins ends in finish(), which emits the result gathered so far. ConvertMediaFile() is
 * the blocking way to convert a single file and shares only the argument list with the job.
 */
#include "core/packaging/video_conversion.h"

#include "core/files/replace_file.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "platform/process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace quorelle::core {

namespace {

bool isMp4(const QString &name)
{
    return QFileInfo(name).suffix().toLower() == QLatin1String("mp4");
}

} // namespace

int ChangeVideolink(IniDocument &project, const QList<int> &pages, const QString &fileName)
{
    // An object without ExeFile reads as empty, so an empty name would match it and give it the
    // link ".mp4".
    if (fileName.isEmpty())
        return 0;
    const QString exeFile = QStringLiteral("ExeFile");
    int changed = 0;
    for (int page : pages) {
        const QStringList objects = project.readString(pageSection(page), QStringLiteral("Objstr"), QString())
                                        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &name : objects) {
            const QString link = project.readString(name, exeFile, QString());
            if (link.compare(fileName, Qt::CaseInsensitive) != 0)
                continue;
            // The stored spelling is kept: for "clip.avi", a link "Clip.AVI" becomes
            // "Clip.AVI.mp4". It then no longer matches, so an object listed on two pages is
            // changed and counted once.
            project.writeString(name, exeFile, link + QStringLiteral(".mp4"));
            ++changed;
        }
    }
    return changed;
}

QStringList VideosToConvert(const QString &folder, bool reconvertMp4)
{
    static const QStringList extensions{QStringLiteral("avi"),  QStringLiteral("mpg"), QStringLiteral("mpeg"),
                                        QStringLiteral("wmv"),  QStringLiteral("mov"), QStringLiteral("webm"),
                                        QStringLiteral("mts"),  QStringLiteral("flv"), QStringLiteral("ogv")};
    QStringList out;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &info : entries) {
        const QString ext = info.suffix().toLower();
        if (extensions.contains(ext) || (reconvertMp4 && ext == QLatin1String("mp4")))
            out << info.fileName();
    }
    return out;
}

QString ConvertedVideoName(const QString &fileName)
{
    // The ending is added, not exchanged, so "a.avi" and "a.mpg" become "a.avi.mp4" and
    // "a.mpg.mp4" and do not collide.
    return isMp4(fileName) ? fileName : fileName + QStringLiteral(".mp4");
}

QStringList VideoConverterArguments(const QString &inputPath, const QString &outputPath)
{
    // With "-nostdin" and "-y" the converter neither waits for input nor asks before overwriting.
    // The "file:" prefix keeps a name with a colon from being read as a protocol, or one with a
    // leading dash as an option.
    return {QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-i"), QStringLiteral("file:") + inputPath,
            QStringLiteral("file:") + outputPath};
}

MediaConversionOutcome ConvertMediaFile(const QString &program, const QString &source, const QString &target,
                                        const std::function<bool()> &stop)
{
    MediaConversionOutcome outcome;
    const platform::RunResult run =
        platform::RunAndWait(program, VideoConverterArguments(source, target), platform::ShowMode::Hidden, stop);
    outcome.started = run.started;
    outcome.stopped = run.stopped;
    const QFileInfo written(target);
    // Exit code 0 alone is not enough: a missing or empty output also counts as failed. On failure
    // whatever lies at target is removed, even a file from before the call, so target must be a
    // path the caller can lose.
    outcome.converted = run.started && !run.stopped && run.exitCode == 0 && written.isFile() && written.size() > 0;
    if (!outcome.converted && written.exists())
        QFile::remove(target);
    return outcome;
}

QString FindMediaConverter()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

VideoConversionJob::VideoConversionJob(QObject *parent)
    : QObject(parent)
{
}

VideoConversionJob::~VideoConversionJob()
{
    if (process_) {
        // Disconnected before the kill, so the process's last signals cannot call into an object
        // being destroyed.
        process_->disconnect(this);
        process_->kill();
        process_->waitForFinished(1000);
    }
}

void VideoConversionJob::setProgram(const QString &program)
{
    program_ = program;
}

void VideoConversionJob::setTargetNameRule(TargetNameRule rule)
{
    targetRule_ = std::move(rule);
}

void VideoConversionJob::setSkipRule(std::function<bool(const QString &)> rule)
{
    skipRule_ = std::move(rule);
}

bool VideoConversionJob::isRunning() const
{
    return running_;
}

// Returns false only while a run is in progress. With nothing to convert or no work folder it
// still returns true, and finished() has then been emitted before the return.
bool VideoConversionJob::start(const QString &folder, bool reconvertMp4)
{
    if (running_)
        return false;
    running_ = true;
    result_ = {};
    folder_ = folder;
    files_ = VideosToConvert(folder, reconvertMp4);
    if (skipRule_)
        files_.removeIf(skipRule_);
    index_ = -1;
    if (files_.isEmpty()) {
        result_.noVideos = true;
        finish();
        return true;
    }
    workDir_ = std::make_unique<QTemporaryDir>(QDir(folder).filePath(QStringLiteral("tempVideo-XXXXXX")));
    if (!workDir_->isValid()) {
        result_.startError = workDir_->errorString();
        finish();
        return true;
    }
    startNext();
    return true;
}

void VideoConversionJob::cancel()
{
    if (!running_)
        return;
    result_.cancelled = true;
    if (process_) {
        // Without the disconnect, the killed process would report to onProcessFinished() as a
        // failed file. The wait, at most one second, lets it end before finish() removes the work
        // folder it writes to.
        process_->disconnect(this);
        process_->kill();
        process_->waitForFinished(1000);
        process_->deleteLater();
        process_ = nullptr;
    }
    finish();
}

// An empty answer from the rule means the default name. The rule is asked both before and after a
// conversion, so it must give the same answer for the same source name.
QString VideoConversionJob::targetPathOf(const QString &sourceName) const
{
    QString target = targetRule_ ? targetRule_(sourceName) : QString();
    if (target.isEmpty())
        target = ConvertedVideoName(sourceName);
    return QDir(folder_).filePath(target);
}

bool VideoConversionJob::targetTaken(const QString &sourceName) const
{
    const QFileInfo target(targetPathOf(sourceName));
    // exists() is false for a link whose target is gone, so links are tested separately. A target
    // that is the source itself, as when an MP4 is converted again, is not taken.
    return (target.exists() || target.isSymLink()) && target.absoluteFilePath() != QDir(folder_).absoluteFilePath(sourceName);
}

void VideoConversionJob::startNext()
{
    // From -1 the first step gives 0. If the second of three files is taken, it goes to failed and
    // fileStarted reports 1 of 3, then 3 of 3.
    ++index_;
    // A file already under the target name is the user's: converting would have to replace it.
    while (index_ < files_.size() && targetTaken(files_.at(index_)))
        result_.failed << files_.at(index_++);
    if (index_ >= files_.size()) {
        finish();
        return;
    }
    const QString name = files_.at(index_);
    emit fileStarted(index_ + 1, int(files_.size()));
    // A slot of fileStarted may have called cancel(), which has already reset workDir_, used just
    // below.
    if (!running_ || result_.cancelled)
        return;
    currentOutput_ = workDir_->filePath(ConvertedVideoName(name));
    // An input of another form than MP4 but named .mp4 still needs an .mp4 output for the
    // converter to choose the format from.
    if (!currentOutput_.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive))
        currentOutput_ += QStringLiteral(".mp4");

    process_ = new QProcess(this);
    // ffmpeg logs to standard error, and merging sends that to the null device along with standard
    // output.
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->setStandardInputFile(QProcess::nullDevice());
    // Its talk goes nowhere: a full pipe would stall it.
    process_->setStandardOutputFile(QProcess::nullDevice());
    connect(process_, &QProcess::finished, this,
            [this](int code, QProcess::ExitStatus status) { onProcessFinished(code, status == QProcess::CrashExit); });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // QProcess sends no finished() after FailedToStart, so the run must end here. Other
        // errors, such as a crash, are left to onProcessFinished().
        if (error != QProcess::FailedToStart || !process_)
            return;
        result_.startError = process_->errorString();
        process_->deleteLater();
        process_ = nullptr;
        // The same program would fail for the rest too, so the current file and those after it are
        // marked failed; earlier ones already have their result.
        for (int i = index_; i < files_.size(); ++i)
            result_.failed << files_.at(i);
        finish();
    });
    process_->start(program_, VideoConverterArguments(QDir(folder_).filePath(name), currentOutput_));
}

void VideoConversionJob::onProcessFinished(int exitCode, bool crashed)
{
    if (process_) {
        process_->deleteLater();
        process_ = nullptr;
    }
    if (!running_)
        return;
    const QString name = files_.at(index_);
    const QFileInfo out(currentOutput_);
    bool replaced = false;
    if (!crashed && exitCode == 0 && out.isFile() && out.size() > 0) {
        const QString targetPath = targetPathOf(name);
        const QString target = QFileInfo(targetPath).fileName();
        const QString sourcePath = QDir(folder_).filePath(name);
        // The MP4 is put in place first, so a failure at any step leaves a playable video
        // under one of the names. Only the source itself is replaced: a file that took the
        // target name while the converter ran stays as it is.
        replaced = targetPath == sourcePath ? ReplaceFile(currentOutput_, targetPath)
                                            : PlaceNewFile(currentOutput_, targetPath);
        if (replaced) {
            result_.converted << name;
            emit fileReplaced(name, target);
            // When both paths are equal the source has already been replaced, and removing it
            // would delete the new video.
            if (targetPath != sourcePath)
                QFile::remove(sourcePath);
        }
    }
    if (!replaced)
        result_.failed << name;
    // A slot of fileReplaced may have cancelled the run, which is then already finished.
    if (running_ && !result_.cancelled)
        startNext();
}

void VideoConversionJob::finish()
{
    if (!running_)
        return;
    // Cleared before the signal, so isRunning() is false in its slots and a second call does
    // nothing. The work folder, with any leftover output, is removed before they run.
    running_ = false;
    workDir_.reset();
    emit finished(result_);
}

} // namespace quorelle::core
