#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QProcess;
class QTemporaryDir;

namespace quorelle::core {

class IniDocument;

/// Gives every object on the given pages whose `ExeFile` names `fileName` the name + ".mp4".
/// Names compare without regard to letter case: the converter found Film.WMV for a link
/// written film.wmv, and a link left on the removed file would point at nothing. The
/// document changes in memory only; the caller writes it. Returns the number of objects
/// relinked.
int ChangeVideolink(IniDocument &project, const QList<int> &pages, const QString &fileName);

/// The video files of a folder the converter takes, in name order: every extension of the
/// list compared without case, ".mp4" only when `reconvertMp4`. Folders are passed by.
QStringList VideosToConvert(const QString &folder, bool reconvertMp4);

/// The name a converted file gets: the source name + ".mp4" (klip.avi becomes
/// klip.avi.mp4); an MP4 converted again keeps its name.
QString ConvertedVideoName(const QString &fileName);

/// The converter's argument list for one file. "file:" keeps a name that starts with "-"
/// or holds ":" from being read as an option or a protocol; -nostdin keeps it from waiting
/// on a terminal.
QStringList VideoConverterArguments(const QString &inputPath, const QString &outputPath);

/// How one file went through the converter.
struct MediaConversionOutcome
{
    bool started = false;  ///< False when the converter could not be started (not installed).
    bool stopped = false;  ///< The stop request ended it; its part-written target is removed.
    bool converted = false; ///< Ended with 0 and left a non-empty target.
};

/// Converts one file (video to MP4, sound to MP3: the target's extension decides) with the
/// converter program, waiting while our events flow; the stop request is asked meanwhile.
/// The target is replaced; a failed or stopped run leaves no target behind.
MediaConversionOutcome ConvertMediaFile(const QString &program, const QString &source, const QString &target,
                                        const std::function<bool()> &stop);

/// The converter program found on the path ("ffmpeg"), or empty when none is installed.
QString FindMediaConverter();

/// How one run of the converter over a folder ended.
struct VideoConversionResult
{
    QStringList converted; ///< Source names replaced by their MP4.
    QStringList failed;    ///< Source names left as they were: the converter failed or wrote nothing.
    bool cancelled = false;
    bool noVideos = false;
    QString startError;    ///< Set when the converter program could not be started.
};

/// Converts every video of a folder to MP4 with the outside program "ffmpeg" from the path,
/// one file at a time, without blocking the event loop. Each file is converted into a work
/// folder inside the folder (so moving the result is a rename); a source is replaced only
/// when the converter ended with 0 and wrote a non-empty file, the MP4 put in place before
/// the source is removed. A target name that another file already holds (one the run did not
/// write, such as the user's own "klip.avi.mp4") is never replaced: that source is listed
/// as failed and stays. cancel() ends a running converter at once and keeps every source
/// not yet replaced; the work folder is removed in every case.
class VideoConversionJob : public QObject
{
    Q_OBJECT

public:
    /// The name a converted source gets, given the source's file name; empty keeps the
    /// default ConvertedVideoName.
    using TargetNameRule = std::function<QString(const QString &sourceName)>;

    explicit VideoConversionJob(QObject *parent = nullptr);
    ~VideoConversionJob() override;

    /// The converter program; "ffmpeg" (found on the path) unless set.
    void setProgram(const QString &program);
    void setTargetNameRule(TargetNameRule rule);
    /// Source names the run passes by (listed neither as converted nor as failed).
    void setSkipRule(std::function<bool(const QString &sourceName)> rule);

    /// Starts on the folder; false (and finished() not sent) when a run is going on.
    bool start(const QString &folder, bool reconvertMp4);
    void cancel();
    bool isRunning() const;

signals:
    /// Before file `index` (1-based) of `count` is converted.
    void fileStarted(int index, int count);
    /// When `targetName` is in place, before `sourceName` is removed: a receiver that
    /// relinks and saves here leaves no link to a removed file.
    void fileReplaced(const QString &sourceName, const QString &targetName);
    void finished(const quorelle::core::VideoConversionResult &result);

private:
    void startNext();
    /// The path the converted `sourceName` goes to.
    QString targetPathOf(const QString &sourceName) const;
    /// True when that path holds a file other than the source itself.
    bool targetTaken(const QString &sourceName) const;
    void onProcessFinished(int exitCode, bool crashed);
    void finish();

    QString program_ = QStringLiteral("ffmpeg");
    TargetNameRule targetRule_;
    std::function<bool(const QString &)> skipRule_;
    QString folder_;
    QStringList files_;
    int index_ = -1;
    QString currentOutput_;
    QProcess *process_ = nullptr;
    std::unique_ptr<QTemporaryDir> workDir_;
    VideoConversionResult result_;
    bool running_ = false;
};

} // namespace quorelle::core
