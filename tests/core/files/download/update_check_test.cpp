// The update check against a server of ours on 127.0.0.1: what it asks for, what it stores
// in the per-user folder, and what ends it quietly.

#include "core/files/download/update_check.h"

#include "support/test_http_server.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quorelle;
using core::UpdateCheck;

namespace {

// A page counts as an update when its number is later than this one: 230908 leads to a download,
// while an equal 220908 ends the check.
constexpr int kUpdateBuildDate = 220908;
const QString kUpdatePage = QStringLiteral("/update/v19.htm");
// Two changes lie between the page and this name. Version 19 asks for the setup of 2020, and the
// pairs of digits are turned round, so 23 09 08 becomes 08 09 23.
const QString kUpdateSetupFor230908 = QStringLiteral("/QRSetup/QRSetup_2020_080923.exe");

// What one run of the check signalled. The end is counted, not just flagged, so that a second
// finished signal before the loop returns shows as 2.
struct UpdateRun
{
    bool found = false;
    int finished = 0;
};

class UpdateCheckTest : public ::testing::Test
{
protected:
    // The check's own time limit of 5 seconds lies well below the 20 seconds that run() waits, so
    // a silent server is ended by the check and not by the test.
    UpdateCheck::Settings settings(const QString &site)
    {
        UpdateCheck::Settings s;
        s.site = site;
        s.buildDate = kUpdateBuildDate;
        // The slash at the end belongs to the value: the tests expect update19 and version.dat
        // directly below this folder.
        s.userFolder = user.path() + QLatin1Char('/');
        s.startDelayMs = 0;
        s.timeoutMs = 5000;
        return s;
    }
    // Drives one check to its end. The signals are connected before start(), so one sent from
    // inside start() is seen too. When start() refuses, the result comes back at once with
    // finished still 0.
    UpdateRun run(const UpdateCheck::Settings &s)
    {
        UpdateRun result;
        QEventLoop loop;
        QObject::connect(&check, &UpdateCheck::updateFound, &loop, [&] { result.found = true; });
        QObject::connect(&check, &UpdateCheck::finished, &loop, [&] {
            ++result.finished;
            loop.quit();
        });
        if (!check.start(s))
            return result;
        // A check that never ends would hang the test. After 20 seconds the loop is left and
        // finished stays 0, which the callers that compare the count then report.
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        // A check that ended inside start() has already called quit(), which has no effect on a
        // loop not yet running. Without this test exec() would wait for the guard timer.
        if (check.running())
            loop.exec();
        // The check outlives this call and may run again, while the slots hold references to
        // locals of this call.
        check.disconnect(&loop);
        return result;
    }
    // The local name carries the program's own 2019, where the server's name has 2020. The digits
    // are turned round in the same way.
    QString localSetup() const { return user.path() + QStringLiteral("/update19/QRSetup_2019_080923.exe"); }
    // Hidden files are listed as well, so a leftover with a leading dot would be noticed. A
    // missing folder gives an empty list.
    QStringList updateFolderEntries() const
    {
        return QDir(user.path() + QStringLiteral("/update19")).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir user;
    test::TestHttpServer server;
    // Declared last and so destroyed first, while the server and the folder still exist.
    UpdateCheck check;
};

TEST_F(UpdateCheckTest, ALaterPageFetchesTheSetupUnderTheProgramsOwnVersion)
{
    server.route(kUpdatePage, QByteArray("230908"));
    server.route(kUpdateSetupFor230908, QByteArray(core::kUpdateMinimumSetupBytes, 'x'));
    const UpdateRun result = run(settings(server.url("/")));

    // The whole list is compared, so an extra request or another order fails as well.
    EXPECT_EQ(server.requests, (QStringList{kUpdatePage, kUpdateSetupFor230908}));
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.finished, 1);
    EXPECT_EQ(check.setupFile(), localSetup());
    EXPECT_EQ(QFileInfo(localSetup()).size(), core::kUpdateMinimumSetupBytes);
    EXPECT_EQ(check.pageText(), QStringLiteral("230908"));
    // The setup is offered, never started: nothing but the file lies in the folder.
    EXPECT_EQ(updateFolderEntries(), QStringList{QStringLiteral("QRSetup_2019_080923.exe")});
}

TEST_F(UpdateCheckTest, TheEntryNeedsMoreThanAMillionBytes)
{
    // The limit is tested on both sides: 1000000 bytes are refused and 1000001 accepted. The 20
    // bytes come after the accepted file on purpose, since setupFile() must then be empty again
    // and the large file replaced.
    const struct {
        qint64 bytes;
        bool found;
    } cases[] = {{1000000, false}, {1000001, true}, {20, false}};
    for (const auto &c : cases) {
        server.route(kUpdatePage, QByteArray("230908"));
        server.route(kUpdateSetupFor230908, QByteArray(c.bytes, 'x'));
        const UpdateRun result = run(settings(server.url("/")));
        EXPECT_EQ(result.found, c.found) << c.bytes;
        EXPECT_EQ(check.setupFile().isEmpty(), !c.found) << c.bytes;
        // A small file stays until the next check deletes it.
        EXPECT_EQ(QFileInfo(localSetup()).size(), c.bytes);
    }
}

// The page equals the build, 220908 against 220908, so there is nothing to fetch. What earlier
// checks left behind must go all the same, whatever date the old setup bears.
TEST_F(UpdateCheckTest, APageNotLaterThanTheBuildDownloadsNothingAndLeavesTheFolderDeleted)
{
    QDir().mkpath(user.path() + QStringLiteral("/update19"));
    QFile old(user.path() + QStringLiteral("/update19/QRSetup_2019_010101.exe"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    QFile version(user.path() + QStringLiteral("/version.dat"));
    ASSERT_TRUE(version.open(QIODevice::WriteOnly));
    version.close();
    // A version.dat marked read-only must be removed too.
    version.setPermissions(QFileDevice::ReadOwner);

    server.route(kUpdatePage, QByteArray("220908"));
    const UpdateRun result = run(settings(server.url("/")));

    EXPECT_FALSE(result.found);
    EXPECT_EQ(server.requests, QStringList{kUpdatePage});
    EXPECT_FALSE(QFileInfo::exists(user.path() + QStringLiteral("/update19")));
    EXPECT_FALSE(QFileInfo::exists(user.path() + QStringLiteral("/version.dat")));
}

// Every one of these ends the check without a download and without the entry.
TEST_F(UpdateCheckTest, BadPagesAndPlacesEndTheCheckQuietly)
{
    // Listening once and closing again gives a port number where nothing answers.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString dead = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();
    // The same server under another host name. The redirect target would deliver a valid page, so
    // following it would show as a request for the setup.
    const QString otherHost = QStringLiteral("http://localhost:%1").arg(server.port());

    const struct {
        const char *what;
        QByteArray page;
        bool redirectAway;
        QString site;
    } cases[] = {
        {"a letter O for a zero", "22O908", false, {}},
        {"seven digits", "2309081", false, {}},
        {"ten megabytes", QByteArray(10 * 1024 * 1024, '9'), false, {}},
        {"a redirect to another host", "230908", true, {}},
        {"a dead server", "230908", false, dead},
        {"plain http to another machine", "230908", false, QStringLiteral("http://192.0.2.1/")},
    };
    for (const auto &c : cases) {
        // The server is shared by the cases, so the count below must start from nothing.
        server.requests.clear();
        server.route(kUpdatePage, c.page);
        // A setup of accepted size stands ready in each case, so a missing download is due to the
        // page or the address and not to a missing file.
        server.route(kUpdateSetupFor230908, QByteArray(core::kUpdateMinimumSetupBytes, 'x'));
        if (c.redirectAway)
            server.redirect(kUpdatePage, otherHost + kUpdatePage);
        // An empty site in the table means the test server itself.
        const UpdateRun result = run(settings(c.site.isEmpty() ? server.url("/") : c.site));
        EXPECT_FALSE(result.found) << c.what;
        EXPECT_EQ(result.finished, 1) << c.what;
        EXPECT_EQ(server.count(kUpdateSetupFor230908), 0) << c.what;
        EXPECT_FALSE(QFileInfo::exists(localSetup())) << c.what;
    }
}

TEST_F(UpdateCheckTest, WithoutAnAddressNothingIsAsked)
{
    // A refused start leaves nothing running, so no event loop is needed before looking at the
    // requests.
    EXPECT_FALSE(check.start(settings(QString())));
    EXPECT_FALSE(check.running());
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(UpdateCheckTest, APageWithAByteOrderMarkAndALineEndStillCounts)
{
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, the
    // digits of 230908 would become part of the last escape.
    server.route(kUpdatePage, QByteArray("\xEF\xBB\xBF" "230908\r\n"));
    server.route(kUpdateSetupFor230908, QByteArray(core::kUpdateMinimumSetupBytes, 'x'));
    EXPECT_TRUE(run(settings(server.url("/"))).found);
}

TEST_F(UpdateCheckTest, AProgramClosingDuringTheDownloadLeavesNoFile)
{
    server.route(kUpdatePage, QByteArray("230908"));
    server.stall(kUpdateSetupFor230908);
    UpdateCheck::Settings s = settings(server.url("/"));
    // Turns true once the request for the setup has arrived, so the program closes in the middle
    // of the download and not before it.
    s.closing = [this] { return server.count(kUpdateSetupFor230908) > 0; };
    const UpdateRun result = run(s);

    EXPECT_FALSE(result.found);
    EXPECT_EQ(result.finished, 1);
    EXPECT_FALSE(check.running());
    // Covers a half-written file under any name, not just the final one.
    EXPECT_TRUE(updateFolderEntries().isEmpty()) << updateFolderEntries().join(QLatin1Char(' ')).toStdString();
}

TEST(UpdateCheckAddresses, NamesAndRedirects)
{
    // 19 is asked for as 20, while 21 stays as it is.
    EXPECT_EQ(core::UpdateSiteVersion(QStringLiteral("19")), QStringLiteral("20"));
    EXPECT_EQ(core::UpdateSiteVersion(QStringLiteral("21")), QStringLiteral("21"));
    EXPECT_EQ(core::UpdateSetupPath(QStringLiteral("19"), QStringLiteral("230908")), QStringLiteral("QRSetup/QRSetup_2020_080923.exe"));

    const QUrl site(QStringLiteral("https://maker.example/update/v19.htm"));
    // Another path on the same host with the same scheme is accepted. Falling from https to http,
    // or moving to another host, is not.
    EXPECT_TRUE(core::UpdateRedirectAllowed(site, QUrl(QStringLiteral("https://maker.example/u/v19.htm"))));
    EXPECT_FALSE(core::UpdateRedirectAllowed(site, QUrl(QStringLiteral("http://maker.example/update/v19.htm"))));
    EXPECT_FALSE(core::UpdateRedirectAllowed(site, QUrl(QStringLiteral("https://other.example/update/v19.htm"))));
}

} // namespace
