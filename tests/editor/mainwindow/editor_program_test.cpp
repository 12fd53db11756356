// The editor as a program: its single-instance guard, and the built `quorelle` started
// offscreen in a home of its own.

#include "core/files/program_folders.h"
#include "editor/mainwindow/single_instance.h"
#include "support/test_environment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle;

namespace {

QString uniqueTitle()
{
    return QStringLiteral("quorelle-guard-test-%1").arg(QRandomGenerator::global()->generate());
}

QString programPath()
{
    return QStringLiteral(QUORELLE_BINARY_DIR "/bin/quorelle");
}

/// A home, config, data and temporary folder of their own for started copies of the program,
/// whose messages are answered from a script and written to their log.
QProcessEnvironment programEnvironment(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home + QStringLiteral("/Documents"));
    env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUORELLE_TEST_DIALOGS"), QStringLiteral("1"));
    return env;
}

/// Reads the process's log until it holds the text, waiting at most timeoutMs in all.
bool waitForLog(QProcess &process, QByteArray &log, const QByteArray &text, int timeoutMs = quorelle::test::untilHangMs())
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        log += process.readAllStandardError();
        if (log.contains(text))
            return true;
        const int left = timeoutMs - int(clock.elapsed());
        if (left <= 0 || process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(left);
    }
}

class EditorProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(programPath()).isExecutable())
            << "build the program first: " << qPrintable(programPath());
        QDir(home.path()).mkpath(QStringLiteral("Documents"));
        QDir(home.path()).mkpath(QStringLiteral("tmp"));
    }
    void TearDown() override
    {
        for (QProcess *process : {&first, &second}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }
    /// Starts a copy; `display` is the seat it shows on, as the desktop names it.
    void start(QProcess &process, const QString &display = QStringLiteral(":5"))
    {
        QProcessEnvironment env = programEnvironment(home.path());
        env.insert(QStringLiteral("DISPLAY"), display);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process.setProcessEnvironment(env);
        // The program's log lines come on its error channel.
        process.setReadChannel(QProcess::StandardError);
        process.start(programPath(), {});
        ASSERT_TRUE(process.waitForStarted(quorelle::test::untilHangMs()));
    }

    QTemporaryDir home;
    QProcess first;
    QProcess second;
    QByteArray firstLog;
    QByteArray secondLog;
};

} // namespace

TEST(SingleInstanceGuard, TheFirstHoldsTheNameALaterOneFindsIt)
{
    const QString title = uniqueTitle();
    editor::SingleInstanceGuard one(title);
    EXPECT_TRUE(one.isFirst());
    editor::SingleInstanceGuard two(title);
    EXPECT_FALSE(two.isFirst());
    editor::SingleInstanceGuard other(uniqueTitle());
    EXPECT_TRUE(other.isFirst()) << "another title is another program";
    EXPECT_TRUE(editor::SingleInstanceGuard::serverName(title).startsWith(title + QLatin1Char('-')));
}

// One account on two seats is two users at work: each display has its copy. Screens of
// one display are one seat.
TEST(SingleInstanceGuard, TheNameIsTheUsersAndTheDisplays)
{
    const QString title = uniqueTitle();
    const auto name = [&title](const char *display) {
        return editor::SingleInstanceGuard::serverName(title, QLatin1String(display));
    };
    EXPECT_NE(name(":0"), name(":1"));
    EXPECT_NE(name(":1"), name("other:1"));
    EXPECT_EQ(name(":1"), name(":1.0"));
    EXPECT_EQ(name("other:1.2"), name("other:1"));
    EXPECT_NE(name("wayland-0"), name("wayland-1"));
    // A display name never leads the socket out of its folder.
    EXPECT_FALSE(name("../../x:1").contains(QLatin1Char('/')));
    const QString user = title + QLatin1Char('-');
    EXPECT_TRUE(name(":1").startsWith(user));
    EXPECT_TRUE(name("").startsWith(user));
}

TEST(SingleInstanceGuard, ASocketLeftByACrashedCopyIsTakenOver)
{
    const QString title = uniqueTitle();
    const QString leftover = QDir::temp().filePath(editor::SingleInstanceGuard::serverName(title));
    {
        QFile file(leftover);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    editor::SingleInstanceGuard guard(title);
    EXPECT_TRUE(guard.isFirst());
    QLocalServer::removeServer(editor::SingleInstanceGuard::serverName(title));
}

TEST_F(EditorProgram, StartsShowsItsWindowAndEndsThroughTheOrderlyShutdown)
{
    start(first);
    ASSERT_TRUE(waitForLog(first, firstLog, "Quorelle: main window shown")) << firstLog.constData();

    // Asked to end (as the desktop does at logout): ConfirmQuit(false), no question.
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(quorelle::test::untilHangMs()));
    firstLog += first.readAllStandardError();
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit) << firstLog.constData();
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(firstLog.contains("question")) << firstLog.constData();

    // What the start left in its home: settings written, program data found beside the program.
    QFile settingsFile(home.path() + QStringLiteral("/.config/Tessarin/settings.ini"));
    ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
    const QByteArray settings = settingsFile.readAll();
    EXPECT_TRUE(settings.contains("dblclickspeed=")) << settings.constData();
    EXPECT_FALSE(settings.contains("UsedColors=")) << "a start chooses no colour: " << settings.constData();
    EXPECT_TRUE(QFileInfo::exists(home.path() + QStringLiteral("/Documents/MQuorelle_Data/Arrows/right.png")));
    // The Viewer beside the program was found: its per-user copy was made from it.
    EXPECT_TRUE(QFileInfo(home.path() + QStringLiteral("/.local/share/Tessarin/Quorelle/zereduvir")).isExecutable());
}

// The build tree is laid out as an installation: the Viewer lies beside the editor, and the
// program data is found from the editor's folder by the lookup the programs use.
TEST(ProgramLayout, TheEditorsFolderHoldsTheViewerAndItsData)
{
    const QString folder = QFileInfo(programPath()).absolutePath() + QLatin1Char('/');
    EXPECT_TRUE(QFileInfo(core::ViewerProgram(folder)).isExecutable()) << qPrintable(folder);
    const QString data = core::InstalledDataFolder(folder);
    EXPECT_EQ(QDir(data).canonicalPath(), QDir(QStringLiteral(QUORELLE_BINARY_DIR "/share/quorelle")).canonicalPath());
    for (const char *file : {"logo.png", "data/Arrows/left.png", "data/Arrows/right.png"})
        EXPECT_TRUE(QFileInfo::exists(data + QLatin1String(file))) << file;
}

// The start-up chooses the movie host's pixel routines for this processor before the window.
TEST_F(EditorProgram, StartUpStartsTheBitmapKitBeforeTheWindow)
{
    start(first);
    ASSERT_TRUE(waitForLog(first, firstLog, "Quorelle: main window shown")) << firstLog.constData();
    const qsizetype kit = firstLog.indexOf("Bitmap kit started: ");
    EXPECT_GE(kit, 0) << firstLog.constData();
    EXPECT_LT(kit, firstLog.indexOf("Quorelle: main window shown"));
    first.terminate();
    EXPECT_TRUE(first.waitForFinished(quorelle::test::untilHangMs()));
}

// Two teachers on one shared account, each at a seat of their own, both work.
TEST_F(EditorProgram, ACopyOnAnotherDisplayStartsBesideTheFirst)
{
    start(first, QStringLiteral(":5"));
    ASSERT_TRUE(waitForLog(first, firstLog, "Quorelle: main window shown")) << firstLog.constData();
    start(second, QStringLiteral(":6"));
    EXPECT_TRUE(waitForLog(second, secondLog, "Quorelle: main window shown")) << secondLog.constData();
    EXPECT_FALSE(secondLog.contains("Quorelle er allerede startet")) << secondLog.constData();
    for (QProcess *process : {&first, &second}) {
        EXPECT_EQ(process->state(), QProcess::Running);
        process->terminate();
        EXPECT_TRUE(process->waitForFinished(quorelle::test::untilHangMs()));
    }
}

// The second copy's box is the first text the program shows, before the main window reads
// the settings: it is in the author's language all the same.
TEST_F(EditorProgram, ASecondCopyBringsTheFirstForwardAndEndsSayingSoInTheAuthorsLanguage)
{
    const struct {
        const char *stored;
        const char *said;
    } languages[] = {{"dan", "Quorelle er allerede startet"}, {"eng", "Quorelle is already started"}};
    for (const auto &language : languages) {
        SCOPED_TRACE(language.stored);
        const QString settings = home.path() + QStringLiteral("/.config/Tessarin/settings.ini");
        QDir().mkpath(QFileInfo(settings).absolutePath());
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[QTB]\r\nSprog=") + language.stored + "\r\n");
        file.close();
        firstLog.clear();
        start(first);
        ASSERT_TRUE(waitForLog(first, firstLog, "Quorelle: main window shown")) << firstLog.constData();

        // Another screen of the same display is the same seat.
        start(second, QStringLiteral(":5.1"));
        ASSERT_TRUE(second.waitForFinished(quorelle::test::untilHangMs()));
        secondLog = second.readAllStandardError();
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_TRUE(secondLog.contains(language.said)) << secondLog.constData();
        EXPECT_FALSE(secondLog.contains("main window shown")) << "the second copy makes no windows";

        EXPECT_TRUE(waitForLog(first, firstLog, "Quorelle: brought to the front")) << firstLog.constData();
        EXPECT_EQ(first.state(), QProcess::Running);
        first.terminate();
        EXPECT_TRUE(first.waitForFinished(quorelle::test::untilHangMs()));
    }
}
