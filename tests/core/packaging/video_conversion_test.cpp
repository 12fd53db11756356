/*
 * Tests the conversion of a package's videos to MP4, from the choice of files and their new names
 * to the links in the project that must follow. The naming and relinking functions are checked on
 * their own with an in-memory project and empty files. The job tests then run a converter on tiny
 * clips in a temporary folder, wait for the finished signal and compare the result lists with what
 * the folder holds. Whatever the outcome, a source that was not converted has to remain, and no
 * work folder may be left.
 */
#include "core/packaging/video_conversion.h"

#include "core/project/ini_document.h"
#include "support/tiny_video.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace quorelle::core {
namespace {

// Pages 1 and 2 are passed in, while page 7 holds the same film and must stay as it is. The
// function goes from page number to the object names in that page's Objstr, and from there to each
// object's ExeFile.
TEST(ChangeVideolinkTest, RelinksEveryObjectOfTheListedPagesWithoutRegardToCase)
{
    IniDocument project;
    // The spaces at both ends and the double space in the middle must not count as objects when
    // the list is split.
    project.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral(" V1 V2  B3 "));
    project.writeString(QStringLiteral("Side2"), QStringLiteral("Objstr"), QStringLiteral("V4"));
    project.writeString(QStringLiteral("Side7"), QStringLiteral("Objstr"), QStringLiteral("V5"));
    project.writeString(QStringLiteral("V1"), QStringLiteral("ExeFile"), QStringLiteral("film.wmv"));
    project.writeString(QStringLiteral("V2"), QStringLiteral("ExeFile"), QStringLiteral("Film.WMV"));
    project.writeString(QStringLiteral("B3"), QStringLiteral("ExeFile"), QStringLiteral("andet.wmv"));
    project.writeString(QStringLiteral("V4"), QStringLiteral("ExeFile"), QStringLiteral("film.wmv"));
    project.writeString(QStringLiteral("V5"), QStringLiteral("ExeFile"), QStringLiteral("film.wmv"));

    // Three links change: V1 and V2 on page 1 and V4 on page 2. B3 shows another film, and V5 is
    // on page 7.
    EXPECT_EQ(ChangeVideolink(project, {1, 2}, QStringLiteral("film.wmv")), 3);

    // The suffix is added to the link as the object spells it, so V2 keeps its capitals and
    // becomes Film.WMV.mp4.
    const struct { const char *object; const char *link; } expected[] = {
        {"V1", "film.wmv.mp4"}, {"V2", "Film.WMV.mp4"}, {"B3", "andet.wmv"}, {"V4", "film.wmv.mp4"},
        {"V5", "film.wmv"}, // its page is not in the list
    };
    for (const auto &row : expected)
        EXPECT_EQ(project.readString(QLatin1String(row.object), QStringLiteral("ExeFile"), QString()),
                  QLatin1String(row.link))
            << row.object;
    EXPECT_EQ(ChangeVideolink(project, {1, 2}, QString()), 0);
}

TEST(VideoConversionNamesTest, NamesListsAndArguments)
{
    // The old extension stays in the name, so klip.avi and klip.wmv in one folder would not end up
    // with the same MP4 name.
    EXPECT_EQ(ConvertedVideoName(QStringLiteral("klip.avi")), QStringLiteral("klip.avi.mp4"));
    EXPECT_EQ(ConvertedVideoName(QStringLiteral("klip.MP4")), QStringLiteral("klip.MP4"));

    // Names that a shell or the converter's option reader would take apart stay one argument.
    const QString odd = QStringLiteral("/f/-a b\"c:d\n.avi");
    const QStringList args = VideoConverterArguments(odd, QStringLiteral("/t/x.mp4"));
    // The options are ffmpeg's: -nostdin and -y keep it from waiting for an answer. It would read
    // text before a colon as a protocol, so the file: prefix is what lets a name holding "c:d"
    // stay a path.
    EXPECT_EQ(args, (QStringList{QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-i"),
                                 QStringLiteral("file:") + odd, QStringLiteral("file:/t/x.mp4")}));

    QTemporaryDir dir;
    // The files are left empty, since the choice goes by extension alone and without regard to
    // case.
    for (const char *name : {"b.WMV", "a.mp4", "c.txt", "d.ogv"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A folder with a video's extension must not be taken for a video.
    QDir(dir.path()).mkdir(QStringLiteral("e.avi"));
    EXPECT_EQ(VideosToConvert(dir.path(), false), (QStringList{QStringLiteral("b.WMV"), QStringLiteral("d.ogv")}));
    EXPECT_EQ(VideosToConvert(dir.path(), true),
              (QStringList{QStringLiteral("a.mp4"), QStringLiteral("b.WMV"), QStringLiteral("d.ogv")}));
}

// Each test has a temporary folder of its own, which plays the part of the folder with the videos.
class VideoConversionJobTest : public ::testing::Test
{
protected:
    // The bytes are those of an AVI whatever the name says, so a "film.wmv" made here is still a
    // clip the converter can read.
    void writeClip(const QString &name)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(test::MjpegAviBytes(32, 32, 5));
    }
    void writeText(const QString &name, const QByteArray &text)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Hidden entries are included, so a work folder left behind under a dot name would show up in
    // the comparison.
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    // Starts the job and waits for its finished signal in a local event loop. The loop is also the
    // connection's context object, so the connection, whose lambda refers to local variables, ends
    // when this function returns.
    VideoConversionResult run(VideoConversionJob &job, bool reconvert = false)
    {
        VideoConversionResult result;
        QEventLoop loop;
        bool done = false;
        QObject::connect(&job, &VideoConversionJob::finished, &loop, [&](const VideoConversionResult &r) {
            result = r;
            done = true;
            loop.quit();
        });
        EXPECT_TRUE(job.start(dir.path(), reconvert));
        // The job may finish inside start(), when there is nothing to convert for example. The
        // quit() call has then had no effect on a loop that was not yet running, and exec() would
        // sit there until the 60-second timer.
        if (!done) {
            QTimer::singleShot(60000, &loop, &QEventLoop::quit); // a guard against a hung converter
            loop.exec();
        }
        EXPECT_TRUE(done);
        return result;
    }

    QTemporaryDir dir;
};

TEST_F(VideoConversionJobTest, ConvertsReplacesAndNamesFailures)
{
    const QString odd = QStringLiteral("-en \"klip\": 2.avi");
    writeClip(QStringLiteral("film.wmv"));
    writeClip(odd);
    // Chosen for its extension, but the converter cannot read it, so it must be listed as failed
    // and keep its text.
    writeText(QStringLiteral("tekst.avi"), "not a video\n");
    writeClip(QStringLiteral("gammel.mp4"));

    VideoConversionJob job;
    QStringList replaced;
    QObject::connect(&job, &VideoConversionJob::fileReplaced, &job,
                     [&](const QString &from, const QString &to) { replaced << from + QStringLiteral(">") + to; });
    const VideoConversionResult result = run(job);

    // The files are handled in name order: '-' sorts before 'f', so the odd name comes first
    // although film.wmv was written first.
    EXPECT_EQ(result.converted, (QStringList{odd, QStringLiteral("film.wmv")}));
    EXPECT_EQ(result.failed, QStringList{QStringLiteral("tekst.avi")});
    EXPECT_EQ(replaced, (QStringList{odd + QStringLiteral(">") + odd + QStringLiteral(".mp4"),
                                     QStringLiteral("film.wmv>film.wmv.mp4")}));
    // Re-conversion off leaves the MP4 alone; the text file stays whole; no work folder is left.
    EXPECT_EQ(entries(), (QStringList{odd + QStringLiteral(".mp4"), QStringLiteral("film.wmv.mp4"),
                                      QStringLiteral("gammel.mp4"), QStringLiteral("tekst.avi")}));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("film.wmv.mp4"))).size(), 0);
    QFile text(dir.filePath(QStringLiteral("tekst.avi")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), QByteArray("not a video\n"));
}

TEST_F(VideoConversionJobTest, ObjectVideosKeepTheirObjectNameAndMp4sConvertInPlace)
{
    writeClip(QStringLiteral("V1S3.avi"));
    writeClip(QStringLiteral("klip.mp4"));
    VideoConversionJob job;
    // The rule gives V1S3.avi a name without the old extension. An empty string means no rule for
    // this file, and the usual naming applies.
    job.setTargetNameRule([](const QString &name) {
        return name == QLatin1String("V1S3.avi") ? QStringLiteral("V1S3.mp4") : QString();
    });
    const VideoConversionResult result = run(job, true);
    EXPECT_EQ(result.failed, QStringList{});
    // klip.mp4 is its own target: the converted file takes the place of the source under the same
    // name.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("V1S3.mp4"), QStringLiteral("klip.mp4")}));
}

// A file that holds the target's name was not written by the conversion: it must never be
// replaced, whether it was there before the run or turned up while the converter worked.
TEST_F(VideoConversionJobTest, AFileUnderTheTargetNameIsKeptAndItsSourceListedAsFailed)
{
    writeClip(QStringLiteral("V1S3.avi"));
    writeText(QStringLiteral("V1S3.mp4"), "the user's own clip");
    writeClip(QStringLiteral("klip.avi"));
    writeText(QStringLiteral("klip.avi.mp4"), "an unrelated video");
    writeClip(QStringLiteral("sen.avi"));
    writeClip(QStringLiteral("ny.avi"));

    VideoConversionJob job;
    job.setTargetNameRule([](const QString &name) {
        return name == QLatin1String("V1S3.avi") ? QStringLiteral("V1S3.mp4") : QString();
    });
    // sen.avi comes last: its MP4's name is taken while the converter works on it.
    QObject::connect(&job, &VideoConversionJob::fileStarted, &job, [&](int index, int count) {
        // index counts from 1, so it equals count for the last file.
        if (index == count)
            writeText(QStringLiteral("sen.avi.mp4"), "saved meanwhile");
    });
    QStringList replaced;
    QObject::connect(&job, &VideoConversionJob::fileReplaced, &job,
                     [&](const QString &from, const QString &) { replaced << from; });
    const VideoConversionResult result = run(job);

    // Of the four sources, ny.avi is the only one whose target name stays free until the end.
    EXPECT_EQ(result.converted, QStringList{QStringLiteral("ny.avi")});
    EXPECT_EQ(result.failed, (QStringList{QStringLiteral("V1S3.avi"), QStringLiteral("klip.avi"), QStringLiteral("sen.avi")}));
    EXPECT_EQ(replaced, QStringList{QStringLiteral("ny.avi")}) << "no link is moved to a file the run did not write";
    const struct
    {
        const char *file;
        QByteArray bytes;
    } kept[] = {
        {"V1S3.mp4", "the user's own clip"},
        {"klip.avi.mp4", "an unrelated video"},
        {"sen.avi.mp4", "saved meanwhile"},
        {"V1S3.avi", test::MjpegAviBytes(32, 32, 5)},
        {"klip.avi", test::MjpegAviBytes(32, 32, 5)},
        {"sen.avi", test::MjpegAviBytes(32, 32, 5)},
    };
    for (const auto &k : kept) {
        QFile f(dir.filePath(QLatin1String(k.file)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << k.file;
        EXPECT_EQ(f.readAll(), k.bytes) << k.file;
    }
    // The six files above and ny.avi.mp4, which has replaced ny.avi.
    EXPECT_EQ(entries().size(), 7) << entries().join(QLatin1Char(' ')).toStdString();
}

// The three parts run on one folder with a job of their own each, so one part's connections and
// program setting do not reach the next.
TEST_F(VideoConversionJobTest, NoVideosCancelAndAMissingProgramLeaveSourcesWholeAndNoWorkFolder)
{
    writeText(QStringLiteral("a.txt"), "x");
    {
        VideoConversionJob job;
        const VideoConversionResult result = run(job);
        EXPECT_TRUE(result.noVideos);
        EXPECT_EQ(entries(), QStringList{QStringLiteral("a.txt")});
    }
    writeClip(QStringLiteral("a.avi"));
    writeClip(QStringLiteral("b.avi"));
    {
        VideoConversionJob job;
        QObject::connect(&job, &VideoConversionJob::fileStarted, &job, [&](int index, int count) {
            EXPECT_EQ(count, 2);
            // Puts the cancel off until the event loop runs again, so the job is not cancelled
            // from within its own signal.
            if (index == 1)
                QTimer::singleShot(0, &job, &VideoConversionJob::cancel);
        });
        const VideoConversionResult result = run(job);
        EXPECT_TRUE(result.cancelled);
        // Cancelled during the first of two files, the run converts neither, and both sources are
        // still there below.
        EXPECT_EQ(result.converted, QStringList{});
        EXPECT_FALSE(job.isRunning());
    }
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("a.avi"), QStringLiteral("a.txt"), QStringLiteral("b.avi")}));
    {
        VideoConversionJob job;
        // A path in the test's own folder, where no such file exists, so the start fails whatever
        // is installed on the machine.
        job.setProgram(dir.filePath(QStringLiteral("no-such-converter")));
        const VideoConversionResult result = run(job);
        EXPECT_FALSE(result.startError.isEmpty());
        // If the program cannot be started, the sources are listed as failed, with the reason in
        // startError.
        EXPECT_EQ(result.failed, (QStringList{QStringLiteral("a.avi"), QStringLiteral("b.avi")}));
    }
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("a.avi"), QStringLiteral("a.txt"), QStringLiteral("b.avi")}));
}

} // namespace
} // namespace quorelle::core
