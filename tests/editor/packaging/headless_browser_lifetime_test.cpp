// A test program killed outright (a CI job cancelled, a hang killed from outside) must not
// leave its headless browser running: Debian's chromium-headless-shell is a script that starts
// the browser without exec, so a death signal set on the script never reached the browser.

#include "support/headless_browser.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace {

const char *kHolderRole = "QUORELLE_BROWSER_HOLDER";

/// The processes of the group that run (one ended but not yet reaped does not).
int processesIn(qint64 group)
{
    int count = 0;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        count += fields.size() >= 3 && fields.at(0) != "Z" && fields.at(0) != "X" && fields.at(2).toLongLong() == group;
    }
    return count;
}

bool groupRuns(qint64 group)
{
    return processesIn(group) > 0;
}

} // namespace

TEST(HeadlessBrowserLifetime, TheBrowserDiesWithAKilledTestProgram)
{
    if (qEnvironmentVariableIsSet(kHolderRole)) {
        // The program that gets killed: it starts a browser, says its group and waits. It does
        // not speak to the browser: a closed debugging connection must not be what ends it.
        quorelle::test::HeadlessBrowser browser;
        ASSERT_TRUE(browser.launch()) << browser.error().toStdString();
        std::printf("home %s\ngroup %lld\n", qPrintable(quorelle::test::testHome()), browser.processGroup());
        std::fflush(stdout);
        std::getchar();
        return;
    }
    if (quorelle::test::HeadlessBrowser::findProgram().isEmpty())
        GTEST_SKIP() << "no headless browser installed";

    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kHolderRole), QStringLiteral("1"));
    environment.remove(QStringLiteral("QUORELLE_TEST_TIMEOUT"));
    holder.setProcessEnvironment(environment);
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holder.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=HeadlessBrowserLifetime.TheBrowserDiesWithAKilledTestProgram")});
    ASSERT_TRUE(holder.waitForStarted(quorelle::test::untilHangMs()));
    qint64 group = 0;
    QString home;
    QDeadlineTimer started(60000);
    while (group == 0 && !started.hasExpired() && holder.state() == QProcess::Running) {
        holder.waitForReadyRead(int(std::max<qint64>(1, started.remainingTime())));
        while (holder.canReadLine()) {
            const QByteArray line = holder.readLine().trimmed();
            if (line.startsWith("group "))
                group = line.mid(6).toLongLong();
            else if (line.startsWith("home "))
                home = QString::fromLocal8Bit(line.mid(5));
        }
    }
    ASSERT_GT(group, 0) << "the holder did not start its browser";
    // Killed once the browser runs with the processes it starts.
    QDeadlineTimer up(30000);
    while (processesIn(group) < 3 && !up.hasExpired())
        QThread::msleep(20);
    ASSERT_GE(processesIn(group), 3);

    const qint64 holderId = holder.processId();
    ::kill(pid_t(holderId), SIGKILL);
    holder.waitForFinished(quorelle::test::untilHangMs());
    QDeadlineTimer gone(10000);
    while (groupRuns(group) && !gone.hasExpired())
        QThread::msleep(20);
    const bool left = groupRuns(group);
    if (left)
        ::kill(-pid_t(group), SIGKILL);
    EXPECT_FALSE(left) << "the browser's processes outlived the killed test program";
    // Its home and profile are left for the next program; this test is that program.
    if (home.startsWith(QDir::tempPath()))
        QDir(home).removeRecursively();
    const QStringList profiles = QDir(QDir::tempPath()).entryList(
        {QStringLiteral("quorelle-browser-%1-*").arg(holderId)}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &profile : profiles)
        QDir(QDir::tempPath() + QLatin1Char('/') + profile).removeRecursively();
}
