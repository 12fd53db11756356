#include "media/play/linked_project_start.h"

#include "core/base/queued_messages.h"
#include "core/base/scripted_dialog_service.h"
#include "core/base/viewer_command_line.h"
#include "core/files/program_folders.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/stranger_project.h"
#include "support/test_environment.h"
#include "support/test_project.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>

using namespace quorelle;

namespace {

struct Launch
{
    QString program;
    QStringList arguments;
    QString folder;
    quint64 at = 0;
};

/// The main window's one-run timer and a host whose launcher records what it was asked to
/// start and whose wait moves the test clock.
struct Fixture
{
    test::ManualClockScope clock{1000};
    QTemporaryDir dir;
    platform::Timer afterExecuteFile;
    QList<Launch> launches;
    quint64 waited = 0;
    media::LinkedProjectHost host;

    Fixture()
    {
        afterExecuteFile.setInterval(500);
        QObject::connect(&afterExecuteFile, &platform::Timer::timeout, &afterExecuteFile, &platform::Timer::stop);
        host.launch = [this](const QString &program, const QStringList &arguments, const QString &folder, qint64 *) {
            launches.append({program, arguments, folder, clock.clock.milliseconds()});
            return true;
        };
        host.wait = [this](int ms) {
            clock.clock.advance(quint64(ms));
            waited += quint64(ms);
            platform::fireDueTimers();
        };
        host.afterExecuteFile = &afterExecuteFile;
        host.perUserFolder = dir.filePath(QStringLiteral("user"));
    }
};

} // namespace

TEST(LinkedProjectStart, StartsOurViewerWithThePathAsItsCommandLineAndWaitsForTheTimer)
{
    Fixture f;
    const QString path = f.dir.filePath(QStringLiteral("mappe med blanke/Sub $1.qtp"));

    EXPECT_TRUE(media::StartLinkedPackedProject(path, std::nullopt, f.host));

    ASSERT_EQ(f.launches.size(), 1);
    EXPECT_EQ(f.launches[0].program, QCoreApplication::applicationDirPath() + QStringLiteral("/viewer"));
    EXPECT_EQ(f.launches[0].arguments, core::BuildViewerCommandLine(path));
    EXPECT_EQ(f.launches[0].arguments, QStringList{path});
    EXPECT_EQ(f.launches[0].folder, f.dir.filePath(QStringLiteral("mappe med blanke")));
    // Returned only once the 500 ms timer had run out.
    EXPECT_FALSE(f.afterExecuteFile.isActive());
    EXPECT_GE(f.waited, 500u);
    EXPECT_LT(f.waited, 520u);

    EXPECT_TRUE(core::SettingsIni().readBool(QStringLiteral("QTB"), QStringLiteral("SFPSub $1"), false));
    // Without `KvibButton` the arrows are not handed over.
    EXPECT_FALSE(QFile::exists(f.host.perUserFolder + QStringLiteral("/mp.ini")));
}

TEST(LinkedProjectStart, HandsTheArrowsToTheViewerThroughMpIni)
{
    Fixture f;
    media::StartLinkedPackedProject(f.dir.filePath(QStringLiteral("Sub.qtp")), media::ArrowSettings{60, 255, 65280},
                                    f.host);
    const core::IniDocument mp(f.host.perUserFolder + QStringLiteral("/mp.ini"));
    EXPECT_EQ(mp.readInteger(QStringLiteral("AB"), QStringLiteral("size"), 0), 60);
    EXPECT_EQ(mp.readInteger(QStringLiteral("AB"), QStringLiteral("LColor"), 0), 255);
    EXPECT_EQ(mp.readInteger(QStringLiteral("AB"), QStringLiteral("RColor"), 0), 65280);
}

TEST(LinkedProjectStart, ATimerThatNeverFiresDoesNotHoldTheProgram)
{
    Fixture f;
    f.afterExecuteFile.setInterval(0);
    EXPECT_TRUE(media::StartLinkedPackedProject(f.dir.filePath(QStringLiteral("Sub.qtp")), std::nullopt, f.host));
    EXPECT_EQ(f.waited, 0u);
}

// A project that leads back to itself started Viewers without end.
TEST(LinkedProjectStart, AProjectOfTheChainOrAChainTooLongIsRefused)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("A.qtp"));
    const QString b = dir.filePath(QStringLiteral("B.qtp"));
    for (const QString &path : {a, b}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(a, dir.filePath(QStringLiteral("Genvej.qtp"))));
    QStringList seven;
    for (int i = 1; i <= 7; ++i)
        seven << dir.filePath(QStringLiteral("P%1.qtp").arg(i));
    const QString again = QStringLiteral("Projektet åbnes ikke, for det er allerede åbent:\n");
    const QString tooLong = QStringLiteral("Projektet åbnes ikke, for der er allerede åbnet 8 projekter fra hinanden:\n");
    const struct
    {
        const char *what;
        QStringList chain;
        QString project;
        QString refusal;
    } cases[] = {
        {"the first project", {}, a, QString()},
        {"itself", {a}, a, again + a},
        {"A to B to A", {a, b}, a, again + a},
        {"itself through a link", {a}, dir.filePath(QStringLiteral("Genvej.qtp")), again + dir.filePath(QStringLiteral("Genvej.qtp"))},
        {"itself by another road", {a}, dir.path() + QStringLiteral("/./x/../A.qtp"), again + dir.path() + QStringLiteral("/./x/../A.qtp")},
        {"another project", {a}, b, QString()},
        {"the eighth", seven, a, QString()},
        {"the ninth", seven + QStringList{b}, a, tooLong + a},
    };
    for (const auto &c : cases)
        EXPECT_EQ(media::RefuseLinkedProject(c.chain, c.project).value_or(QString()), c.refusal) << c.what;
}

TEST(LinkedProjectStart, TellsTheStartedViewerTheChainAndStartsNoneOfIt)
{
    Fixture f;
    quorelle::core::ScopedScriptedDialogs dialogs;
    const QString a = f.dir.filePath(QStringLiteral("A.qtp"));
    const QString b = f.dir.filePath(QStringLiteral("B.qtp"));
    f.host.linkChain = {a};
    EXPECT_TRUE(media::StartLinkedPackedProject(b, std::nullopt, f.host));
    ASSERT_EQ(f.launches.size(), 1);
    EXPECT_EQ(core::ParseViewerCommandLine(f.launches[0].arguments).linkedFrom, QStringList{a});
    EXPECT_EQ(core::ParseViewerCommandLine(f.launches[0].arguments).projectPath, b);

    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("SFPA"));
    f.waited = 0;
    EXPECT_FALSE(media::StartLinkedPackedProject(a, std::nullopt, f.host));
    EXPECT_EQ(f.launches.size(), 1) << "nothing more started";
    EXPECT_EQ(f.waited, 0u) << "and nothing waited for";
    EXPECT_FALSE(core::SettingsIni().readBool(QStringLiteral("QTB"), QStringLiteral("SFPA"), false));
    // The refusal is told once the page show that met it has returned.
    core::ShowQueuedMessages();
    EXPECT_EQ(dialogs.texts(quorelle::core::ScriptedDialogService::Kind::Warning),
              QStringList{QStringLiteral("Projektet åbnes ikke, for det er allerede åbent:\n") + a});
}

// A linked packed project whose data folder leads out is refused with the reason before
// anything is written or a Viewer started, told once the page show that met it has returned.
TEST(LinkedProjectStart, APackedProjectWhoseDataFolderLeadsOutStartsNothing)
{
    Fixture f;
    quorelle::core::ScopedScriptedDialogs dialogs;
    for (const test::LinkedDataFolder &how : test::linkedDataFolders(f.dir.path())) {
        SCOPED_TRACE(how.what);
        dialogs.reset();
        const QString packed =
            test::writeProjectBesideLink(f.dir.path(), QStringLiteral("Gaarden"), "[Project]\r\n[Side1]\r\n", how);
        QFile::remove(packed.chopped(4) + QStringLiteral(".qtp"));
        ASSERT_TRUE(QFile::rename(packed, packed.chopped(4) + QStringLiteral(".qtp")));
        const QMap<QString, QByteArray> before = test::watchedPlace(how);
        EXPECT_FALSE(media::StartLinkedPackedProject(packed.chopped(4) + QStringLiteral(".qtp"), std::nullopt, f.host));
        EXPECT_TRUE(f.launches.isEmpty());
        EXPECT_EQ(f.waited, 0u);
        EXPECT_FALSE(core::SettingsIni().valueExists(QStringLiteral("QTB"), QStringLiteral("SFPGaarden")));
        core::ShowQueuedMessages();
        const QStringList said = dialogs.texts(quorelle::core::ScriptedDialogService::Kind::Warning);
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said.first().startsWith(test::misplacedProjectRefusal(packed.chopped(4) + QStringLiteral(".qtp"))))
            << said.first().toStdString();
        EXPECT_EQ(test::watchedPlace(how), before);
    }
}

namespace {

/// A stand-in for our Viewer in a program folder of its own: it notes its process and waits
/// until it is killed, as a Viewer whose learner never closes it. Each one still running as
/// the test ends is killed.
struct StandInViewers
{
    QTemporaryDir programs;
    QString noted = programs.filePath(QStringLiteral("started"));

    StandInViewers()
    {
        QFile viewer(core::ViewerProgram(programs.path()));
        viewer.open(QIODevice::WriteOnly);
        viewer.write("#!/bin/sh\necho $$ >> \"$(dirname \"$0\")/started\"\nexec sleep 120\n");
        viewer.setPermissions(viewer.permissions() | QFileDevice::ExeOwner);
    }
    ~StandInViewers()
    {
        for (const qint64 process : processes()) {
            if (!killed.contains(process))
                ::kill(pid_t(process), SIGKILL);
        }
    }

    /// Every stand-in started so far, in the order they started.
    QList<qint64> processes() const
    {
        QList<qint64> started;
        for (const QByteArray &line : test::fileBytes(noted).split('\n')) {
            if (!line.isEmpty())
                started << line.toLongLong();
        }
        return started;
    }

    bool kill(qint64 process)
    {
        killed << process;
        return ::kill(pid_t(process), SIGKILL) == 0;
    }

    QList<qint64> killed;
};

} // namespace

// Different projects that link one another (A to B1..B3, each of those to three more, three
// deep) started Viewers over the whole tree: each program kept to its own handful, yet they
// fanned out to 3 + 9 + 27. The Viewers that links start over one tree are counted together,
// whichever program started them, and a killed one frees its place.
TEST(LinkedProjectStart, TheViewersOfATreeOfProjectsStayAHandfulInAllAndAKilledOneFreesItsPlace)
{
    quorelle::core::ScopedScriptedDialogs dialogs;
    StandInViewers viewers;
    QTemporaryDir projects;
    const media::LinkedViewerTree tree{projects.filePath(QStringLiteral("places")), QStringLiteral("tree")};
    // A program of the tree as its Viewer runs it: the chain that led to it and its own count.
    struct Program
    {
        QStringList chain;
        media::StartedViewers started;
    };
    const auto start = [&](Program &program, const QString &project) {
        media::LinkedProjectHost host;
        host.programFolder = viewers.programs.path();
        host.perUserFolder = projects.filePath(QStringLiteral("user"));
        host.linkChain = program.chain;
        host.started = &program.started;
        host.tree = tree;
        return media::StartLinkedPackedProject(project, std::nullopt, host);
    };

    QList<Program> level{Program{{projects.filePath(QStringLiteral("A.qtp"))}, {}}};
    int startedInAll = 0;
    for (int depth = 1; depth <= 3; ++depth) {
        QList<Program> next;
        for (Program &program : level) {
            for (int link = 1; link <= 3; ++link) {
                const QString project = QFileInfo(program.chain.last()).completeBaseName() + QString::number(link);
                const QString path = projects.filePath(project + QStringLiteral(".qtp"));
                if (start(program, path)) {
                    ++startedInAll;
                    next.append(Program{program.chain + QStringList{path}, {}});
                }
            }
        }
        level = next;
    }
    EXPECT_EQ(startedInAll, media::kMostStartedViewers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewers.processes().size() >= startedInAll; }, test::untilHangMs()));
    EXPECT_EQ(viewers.processes().size(), startedInAll);
    core::ShowQueuedMessages();
    const QStringList refused = dialogs.texts(quorelle::core::ScriptedDialogService::Kind::Warning);
    ASSERT_FALSE(refused.isEmpty());
    EXPECT_TRUE(refused.first().startsWith(QStringLiteral("Projektet åbnes ikke, for der er allerede startet 5 projekter herfra:\n")))
        << refused.first().toStdString();

    // A Viewer killed (or crashed) gives its place back: the next link starts.
    Program root{{projects.filePath(QStringLiteral("A.qtp"))}, {}};
    ASSERT_FALSE(start(root, projects.filePath(QStringLiteral("Z1.qtp"))));
    ASSERT_TRUE(viewers.kill(viewers.processes().first()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return start(root, projects.filePath(QStringLiteral("Z1.qtp"))); },
                                test::untilHangMs()));
    // And the tree holds its handful again.
    EXPECT_FALSE(start(root, projects.filePath(QStringLiteral("Z2.qtp"))));
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewers.processes().size() == startedInAll + 1; }, test::untilHangMs()));
}
