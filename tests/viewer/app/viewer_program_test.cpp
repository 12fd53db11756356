#include "support/small_drive.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "support/test_project.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include <signal.h>
#include <unistd.h>

using quorelle::test::TestProject;

namespace {

const QString kViewer = QStringLiteral(QUORELLE_BINARY_DIR "/bin/viewer");

/// Runs the built Viewer with its own settings folder, offscreen.
class ViewerProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(kViewer));
        ASSERT_TRUE(config.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    void TearDown() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    /// Starts from a settings file of the given content.
    void seedSettings(const QByteArray &content)
    {
        QDir().mkpath(config.path() + QStringLiteral("/Tessarin"));
        QFile seed(settingsFile());
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
        seed.write(content);
    }

    QString settingsFile() const { return config.path() + QStringLiteral("/Tessarin/settings.ini"); }

    QByteArray settings() const
    {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /// The window's creation writes the program date into the settings; once it is there
    /// the project is open and a request to end is handled by the window.
    bool waitUntilCreated()
    {
        return QTest::qWaitFor([this] { return settings().contains("FVProgramDate=220908"); }, quorelle::test::untilHangMs());
    }

    void endThroughClosingSequence()
    {
        process.terminate();
        ASSERT_TRUE(process.waitForFinished(quorelle::test::untilHangMs()));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }

    /// Starts the Viewer on an empty project file and reads its log until `wanted` shows (or
    /// 20 s pass); the log read so far.
    QByteArray startOnEmptyProjectUntil(const TestProject &project, const char *wanted)
    {
        EXPECT_TRUE(QFile(project.projectFile()).open(QIODevice::WriteOnly)); // empty
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(kViewer, {project.projectFile()});
        EXPECT_TRUE(process.waitForStarted(quorelle::test::untilHangMs()));
        QByteArray log;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                log += process.readAllStandardError();
                return log.contains(wanted);
            },
            quorelle::test::untilHangMs()))
            << "the Viewer never logged \"" << wanted << '"';
        return log;
    }

    QTemporaryDir config;
    QProcess process;
};

TEST_F(ViewerProgram, OpensTheProjectOfTheCommandLineAndCloses)
{
    TestProject project(QStringLiteral("[Project]\nTitel=Bog\n[Projekt]\nSprog=eng\n"), QStringLiteral("Bog"));
    project.writeDataFile(QStringLiteral("tekster/sn.qtt"), "Side1\r\nSlut\r\n");
    project.writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n1000000\r\n");
    // The closing sequence removes the project's no-logo key; its absence afterwards shows
    // that the program ended through it.
    seedSettings("[QTB]\r\nSFPBog=0\r\n[CustomPosition]\r\nSpace=99\r\n");

    process.start(kViewer, {project.projectFile(), QStringLiteral("/#1#")});
    ASSERT_TRUE(process.waitForStarted(quorelle::test::untilHangMs()));
    ASSERT_TRUE(waitUntilCreated());
    EXPECT_FALSE(settings().contains("Space=")); // the command line asked for no docking
    endThroughClosingSequence();
    EXPECT_FALSE(settings().contains("SFPBog"));
}

// The start-up chooses the movie host's pixel routines for this processor, once.
TEST_F(ViewerProgram, StartUpStartsTheBitmapKitOnce)
{
    TestProject project(QStringLiteral("[Project]\nTitel=Kit\n"), QStringLiteral("Kit"));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(kViewer, {project.projectFile(), QStringLiteral("/#1#")});
    ASSERT_TRUE(process.waitForStarted(quorelle::test::untilHangMs()));
    ASSERT_TRUE(waitUntilCreated());
    endThroughClosingSequence();
    const QByteArray log = process.readAllStandardError();
    EXPECT_EQ(log.count("Bitmap kit started: "), 1) << log.constData();
}

TEST_F(ViewerProgram, CopyNamedAfterAProjectPlaysIt)
{
    QTemporaryDir package;
    const QString copy = package.filePath(QStringLiteral("Eventyr"));
    ASSERT_TRUE(QFile::copy(kViewer, copy));
    QFile packed(package.filePath(QStringLiteral("Eventyr.qtp")));
    ASSERT_TRUE(packed.open(QIODevice::WriteOnly));
    packed.write("[Project]\r\nPacked=1\r\n");
    packed.close();
    seedSettings("[QTB]\r\nSFPEventyr=1\r\n[CustomPosition]\r\nSpace=99\r\n");

    // The command line of a copy is not read: this one would ask for docking.
    process.start(copy, {QStringLiteral("/x/Other.qtb"), QStringLiteral("/pl30")});
    ASSERT_TRUE(process.waitForStarted(quorelle::test::untilHangMs()));
    ASSERT_TRUE(waitUntilCreated());
    EXPECT_TRUE(settings().contains("Space=99"));
    endThroughClosingSequence();
    EXPECT_FALSE(settings().contains("SFPEventyr"));
}

// A request to end without the logo (started at a page) ends the program; how soon is the
// window's test on the program clock (MainForm.ClosingWithoutTheLogoEndsAtOnce).
TEST_F(ViewerProgram, ClosingWithoutTheLogoEnds)
{
    TestProject project(QStringLiteral("[Project]\nTitel=Hurtig\n"), QStringLiteral("Hurtig"));
    process.start(kViewer, {project.projectFile(), QStringLiteral("/#1#")});
    ASSERT_TRUE(process.waitForStarted(quorelle::test::untilHangMs()));
    ASSERT_TRUE(waitUntilCreated());
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(quorelle::test::untilHangMs()));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
}

// The start-up message waits in its own loop, which the closing sequence could not reach: a
// request to end (the editor's end of a test run, a log-out) went unheard.
TEST_F(ViewerProgram, ARequestToEndEndsItDuringAStartUpMessage)
{
    TestProject project(QString(), QStringLiteral("Tom"));
    ASSERT_TRUE(startOnEmptyProjectUntil(project, "Projektfilen mangler").contains("Projektfilen mangler"));
    process.terminate();
    EXPECT_TRUE(process.waitForFinished(quorelle::test::untilHangMs()));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(project.projectFileBytes().isEmpty());
    EXPECT_TRUE(QFile::exists(project.projectFile()));
}

// The desktop ends the Viewer (a log-out, a program ending the one it started) while the
// drive refuses a write of the project: the end waits for no answer, writes what it can and
// names in the log what could not be saved.
TEST_F(ViewerProgram, ARequestToEndWhileTheDriveRefusesAWriteEndsAndLogsWhatIsLost)
{
    QTemporaryDir place;
    const QString drive = place.filePath(QStringLiteral("drev"));
    quorelle::test::SmallDrive small(drive, "256k");
    if (!small.mounted())
        GTEST_SKIP() << small.whyNotMounted();
    for (const char *sub : {"billeder", "lyd", "tekster"})
        ASSERT_TRUE(QDir().mkpath(drive + QStringLiteral("/Fuld/") + QLatin1String(sub)));
    const QString file = drive + QStringLiteral("/Fuld.qtb");
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile out(path);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    };
    // The start turns the old sound-key switch into the key it stands for, in the project file.
    ASSERT_TRUE(write(file, "[Project]\r\nTitel=Fuld\r\n[Siden]\r\nKanTastLyd=1\r\n"));
    ASSERT_TRUE(write(drive + QStringLiteral("/Fuld/tekster/sn.qtt"), "Side1\r\nSlut\r\n"));
    ASSERT_TRUE(write(drive + QStringLiteral("/Fuld/tekster/st.qtt"), "1\r\n1000000\r\n"));
    small.fill();

    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(kViewer, {file, QStringLiteral("/#1#")});
    ASSERT_TRUE(process.waitForStarted(quorelle::test::untilHangMs()));
    QByteArray log;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            log += process.readAllStandardError();
            return log.contains("Not saved: ");
        },
        quorelle::test::untilHangMs()))
        << log.constData();
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(quorelle::test::untilHangMs()));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    log += process.readAllStandardError();
    EXPECT_TRUE(log.contains("Lost as the Viewer ends, not saved in " + QFile::encodeName(file))) << log.constData();
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains("KanTastLyd=1")) << "the file the drive refused stays as it was";
}

TEST_F(ViewerProgram, AnUnreadableProjectIsReportedInTheUsersLanguage)
{
    seedSettings("[QTB]\nSprog=eng\n");
    TestProject project(QString(), QStringLiteral("Tom"));
    const QByteArray log = startOnEmptyProjectUntil(project, "The project file is missing, empty or cannot be read:");
    EXPECT_TRUE(log.contains("The project file is missing, empty or cannot be read:")) << log.toStdString();
    EXPECT_FALSE(log.contains("Projektfilen mangler"));
    process.terminate();
    EXPECT_TRUE(process.waitForFinished(quorelle::test::untilHangMs()));
}

} // namespace

// Run as root (kiosk images, containers), the Viewer ended the moment a page opened a web view:
// the web engine refuses its sandbox for root and takes the whole program down.
TEST_F(ViewerProgram, AsRootAPageWithAVideoLinkOpensItsPlayerAndTheViewerRunsOn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root is refused the web engine's sandbox";
    quorelle::test::TestHttpServer server;
    // The page's picture is asked for only once the page runs in the engine: the moment by
    // which a refused engine has taken the program down.
    server.route(QStringLiteral("/qryoutube/100s.htm"),
                 QByteArray("<html><body>player<img src=\"/qryoutube/later.png\"></body></html>"));
    server.route(QStringLiteral("/qryoutube/later.png"), QByteArray("x"));
    TestProject project(QStringLiteral("[Project]\nTitel=Film\n[Side1]\nExeFile=http://www.youtube.com/embed/abcdefghijk\nKIS=1\n"),
                        QStringLiteral("Film"));
    project.writeDataFile(QStringLiteral("tekster/sn.qtt"), "Side1\r\nSlut\r\n");
    project.writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n1000000\r\n");
    seedSettings("[QTB]\r\nMakerWebAddress=" + server.url("/").toUtf8() + "\r\n");
    QProcessEnvironment env = process.processEnvironment();
    env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    process.setProcessEnvironment(env);

    process.start(kViewer, {project.projectFile(), QStringLiteral("/#1#")});
    ASSERT_TRUE(process.waitForStarted(quorelle::test::untilHangMs()));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return server.count(QStringLiteral("/qryoutube/later.png")) > 0 || process.state() == QProcess::NotRunning; },
        quorelle::test::untilHangMs()));
    EXPECT_EQ(server.count(QStringLiteral("/qryoutube/100s.htm")), 1) << "the player page was asked for";
    EXPECT_EQ(process.state(), QProcess::Running) << "the Viewer still runs";
}

namespace {

/// A packed project whose pages each link the next project of the tree as they show and
/// turn on by themselves, the last back to the first: `links` children named after it
/// ("A" links "A1", "A2", …), `depth` levels below it.
void writeLinkingProjects(const QDir &folder, const QString &name, int links, int depth)
{
    QString ini = QStringLiteral("[Project]\nTitel=%1\n").arg(name);
    QByteArray names;
    QByteArray numbers;
    for (int page = 1; page <= links; ++page) {
        ini += QStringLiteral("[Side%1]\nObjstr=\nSideVisSkiftTil=%2\n").arg(page).arg(page % links + 1);
        if (depth > 0) {
            const QString child = name + QString::number(page);
            ini += QStringLiteral("ExeFile=%1\nExecuteFromDest=1\n").arg(folder.filePath(child + QStringLiteral(".qtp")));
            writeLinkingProjects(folder, child, links, depth - 1);
        }
        names += "Side" + QByteArray::number(page) + "\r\n";
        numbers += QByteArray::number(page) + "\r\n";
    }
    QFile project(folder.filePath(name + QStringLiteral(".qtp")));
    project.open(QIODevice::WriteOnly);
    project.write(quorelle::test::withCrLf(ini));
    folder.mkpath(name + QStringLiteral("/tekster"));
    const auto writeList = [&](const char *list, const QByteArray &lines) {
        QFile file(folder.filePath(name + QStringLiteral("/tekster/") + QLatin1String(list)));
        file.open(QIODevice::WriteOnly);
        file.write(lines);
    };
    writeList("sn.qtt", names + "Slut\r\n");
    writeList("st.qtt", numbers + "1000000\r\n");
}

/// The processes of our Viewer program with `folder` as their working folder (a linked
/// project's Viewer works in its project's folder), by their command lines.
QMap<qint64, QByteArray> viewerProcessesWorkingIn(const QString &folder)
{
    const QString viewer = QFileInfo(kViewer).canonicalFilePath();
    QMap<qint64, QByteArray> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 process = entry.toLongLong(&isNumber);
        const QString at = QStringLiteral("/proc/") + entry;
        // A process that has ended names no program any more.
        if (isNumber && QFile::symLinkTarget(at + QStringLiteral("/exe")) == viewer
            && QFile::symLinkTarget(at + QStringLiteral("/cwd")) == folder)
            found.insert(process, quorelle::test::fileBytes(at + QStringLiteral("/cmdline")));
    }
    return found;
}

/// The Viewers among them. A Viewer starting the next one forks first, and the forks carry
/// its command line until the new Viewer's program has started: each command line counts once.
QList<qint64> viewersWorkingIn(const QString &folder)
{
    const QMap<qint64, QByteArray> processes = viewerProcessesWorkingIn(folder);
    QList<qint64> viewers;
    QSet<QByteArray> seen;
    for (auto it = processes.cbegin(); it != processes.cend(); ++it) {
        if (!seen.contains(it.value())) {
            seen.insert(it.value());
            viewers << it.key();
        }
    }
    return viewers;
}

/// Ends every Viewer working in the folder as the test ends: each is held first, so none
/// starts another meanwhile, then killed.
struct EndViewersWorkingIn
{
    QString folder;
    ~EndViewersWorkingIn()
    {
        QList<qint64> held;
        for (int quiet = 0; quiet < 2;) {
            bool more = false;
            for (const qint64 process : viewerProcessesWorkingIn(folder).keys()) {
                if (!held.contains(process)) {
                    ::kill(pid_t(process), SIGSTOP);
                    held << process;
                    more = true;
                }
            }
            quiet = more ? 0 : quiet + 1;
            QTest::qWait(20);
        }
        for (const qint64 process : held)
            ::kill(pid_t(process), SIGKILL);
    }
};

} // namespace

// A tree of different projects, three to a project and three deep, whose pages link the next
// project as they show: each program started only its own three, yet together they fanned out
// to 3 + 9 + 27 Viewers. The Viewers that links start over one tree now stay a handful in all,
// whichever Viewer started them, and one that is killed gives its place to the next link.
TEST_F(ViewerProgram, ATreeOfLinkedProjectsRunsAHandfulOfViewersInAllAndAKilledOneFreesItsPlace)
{
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    const QDir folder(QFileInfo(tree.path()).canonicalFilePath());
    writeLinkingProjects(folder, QStringLiteral("A"), 3, 3);
    EndViewersWorkingIn end{folder.path()};
    process.setWorkingDirectory(folder.path());
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(kViewer, {folder.filePath(QStringLiteral("A.qtp"))});
    ASSERT_TRUE(process.waitForStarted(quorelle::test::untilHangMs()));

    const auto linked = [&] {
        QList<qint64> viewers = viewersWorkingIn(folder.path());
        viewers.removeAll(process.processId());
        return viewers;
    };
    // Every Viewer of the tree writes its log where the first one does.
    QByteArray log;
    const QByteArray refusal = QStringLiteral("Projektet åbnes ikke, for der er allerede startet 5 projekter herfra").toUtf8();
    const auto refusals = [&] {
        log += process.readAllStandardError();
        return log.count(refusal);
    };
    qsizetype most = 0;
    const auto atMost = [&](qsizetype count) {
        most = std::max(most, count);
        return count;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const qsizetype now = atMost(linked().size());
            return now > 5 || (refusals() >= 1 && now == 5);
        },
        quorelle::test::untilHangMs()));
    EXPECT_EQ(most, 5);
    // More links are refused as the pages turn on; the tree keeps its handful.
    EXPECT_TRUE(QTest::qWaitFor([&] { return atMost(linked().size()) > 5 || refusals() >= 4; },
                                quorelle::test::untilHangMs()));
    EXPECT_GE(refusals(), 4);
    EXPECT_EQ(atMost(linked().size()), 5);

    const QList<qint64> before = linked();
    ASSERT_FALSE(before.isEmpty());
    ASSERT_EQ(::kill(pid_t(before.first()), SIGKILL), 0);
    const bool replaced = QTest::qWaitFor(
        [&] {
            const QList<qint64> now = linked();
            atMost(now.size());
            return now.size() == 5 && !now.contains(before.first());
        },
        quorelle::test::untilHangMs());
    EXPECT_TRUE(replaced) << "the next link takes the killed Viewer's place";
    EXPECT_EQ(most, 5) << log.constData();
}
