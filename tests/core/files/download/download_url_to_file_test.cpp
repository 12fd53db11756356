#include "core/files/download/download_url_to_file.h"

#include <gtest/gtest.h>

#include "support/manual_clock_scope.h"
#include "support/test_http_server.h"
#include "support/waiting_clock_driver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

using namespace quorelle::core;

namespace {

/// 70,000 bytes of letters.
QByteArray downloadBody()
{
    QByteArray bytes;
    for (int i = 0; i < 70000; ++i)
        bytes += char('a' + i % 26);
    return bytes;
}

/// "/file" answers 200 with downloadBody(), "/stall" sends half the headers and then nothing,
/// "/cut" announces more than it sends; any other path is 404.
struct DownloadServer : quorelle::test::TestHttpServer
{
    DownloadServer()
    {
        route(QStringLiteral("/file"), downloadBody());
        stall(QStringLiteral("/stall"));
        Answer cut;
        cut.body = "only this";
        cut.cut = true;
        route(QStringLiteral("/cut"), cut);
    }
};

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void downloadUrlToFileWriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

} // namespace

TEST(DownloadUrlToFile, StoresTheWholeBodyReplacingAnOldFile)
{
    DownloadServer server;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("opdatering æ.zip"));
    downloadUrlToFileWriteFile(target, "old");
    EXPECT_TRUE(DownloadUrlToFile(server.url("/file"), target, true));
    EXPECT_EQ(contents(target), downloadBody());
    EXPECT_TRUE(server.lastRequest.toLower().contains("user-agent: core_tests"));
}

// An error once gave an empty file and true; now the caller learns of it and nothing is half written.
TEST(DownloadUrlToFile, FailuresReturnFalseAndLeaveTheTargetAlone)
{
    DownloadServer server;
    QTemporaryDir dir;
    QTcpServer closedPort;
    closedPort.listen(QHostAddress::LocalHost);
    const QString unreachable = QStringLiteral("http://127.0.0.1:%1/file").arg(closedPort.serverPort());
    closedPort.close();

    const struct
    {
        QString address;
        const char *why;
    } cases[] = {
        {server.url("/missing"), "HTTP error"},
        {server.url("/cut"), "body shorter than announced"},
        {unreachable, "nobody listens"},
        {QStringLiteral("file:///etc/passwd"), "local file"},
        {QStringLiteral("ftp://127.0.0.1/x"), "other scheme"},
        {QStringLiteral("javascript:alert(1)"), "script"},
        {QStringLiteral("http:///nohost"), "no host"},
        {QString(), "empty"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString fresh = dir.filePath(QStringLiteral("fresh.bin"));
        EXPECT_FALSE(DownloadUrlToFile(c.address, fresh, false));
        EXPECT_FALSE(QFile::exists(fresh));
        const QString existing = dir.filePath(QStringLiteral("existing.bin"));
        downloadUrlToFileWriteFile(existing, "kept");
        EXPECT_FALSE(DownloadUrlToFile(c.address, existing, false));
        EXPECT_EQ(contents(existing), QByteArray("kept"));
    }
}

TEST(DownloadUrlToFile, UnwritableTargetGivesFalse)
{
    DownloadServer server;
    QTemporaryDir dir;
    EXPECT_FALSE(DownloadUrlToFile(server.url("/file"), dir.filePath(QStringLiteral("no/such/folder/f")), false));
    EXPECT_EQ(server.requests.size(), 0) << "nothing is fetched for a file that cannot be made";
}

TEST(DownloadUrlToFile, ClosingStopsAStalledServer)
{
    DownloadServer server;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("f"));
    bool closing = false;
    QTimer::singleShot(50, [&] { closing = true; });
    EXPECT_FALSE(DownloadUrlToFile(server.url("/stall"), target, false, kPictureDownload, [&] { return closing; }));
    EXPECT_TRUE(closing);
    EXPECT_FALSE(QFile::exists(target));
}

TEST(DownloadUrlToFile, StartedWhileClosingFetchesNothing)
{
    DownloadServer server;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("f"));
    EXPECT_FALSE(DownloadUrlToFile(server.url("/file"), target, false, kPictureDownload, [] { return true; }));
    EXPECT_EQ(server.requests.size(), 0);
    EXPECT_FALSE(QFile::exists(target));
}

// A thumbnail from a server that stops sending once held the link dialog and the video
// windows for good; a huge answer filled the disk; a server that sends a byte every now and
// then was never given up, and the part it had sent was taken as the picture. All now end
// the download and keep nothing.
TEST(DownloadUrlToFile, GivesUpOnASilentOrTricklingServerAndRefusesTooLargeABody)
{
    // The deadline runs on the program's clock, which moves on quickly while the download waits.
    quorelle::test::ManualClockScope clock;
    quorelle::test::WaitingClockDriver driver(50);
    DownloadServer server;
    DownloadServer::Answer unannounced;
    unannounced.body = downloadBody();
    unannounced.noLength = true;
    server.route(QStringLiteral("/unannounced"), unannounced);
    DownloadServer::Answer trickling;
    trickling.body = downloadBody();
    trickling.trickleMs = 20;
    server.route(QStringLiteral("/trickle"), trickling);
    QTemporaryDir dir;
    const qint64 whole = downloadBody().size();
    const struct
    {
        const char *path;
        DownloadLimits limits;
        bool stored;
        const char *why;
    } cases[] = {
        {"/stall", {300, whole}, false, "silent server"},
        {"/file", {5000, whole - 1}, false, "announced length above the cap"},
        {"/unannounced", {5000, whole - 1}, false, "no length, body above the cap"},
        {"/file", {5000, whole}, true, "exactly the cap"},
        {"/unannounced", {5000, whole}, true, "no length, exactly the cap"},
        {"/trickle", {300, whole, kPictureDownload.deadlineMs}, false, "a byte every 20 ms, never silent"},
        {"/file", {5000, whole, kPictureDownload.deadlineMs}, true, "a whole body well within the deadline"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString target = dir.filePath(QStringLiteral("thumb.jpg"));
        QFile::remove(target);
        // A silence or a deadline not kept would wait for ever on the stalled road or store the
        // trickled body whole.
        EXPECT_EQ(DownloadUrlToFile(server.url(c.path), target, true, c.limits), c.stored);
        EXPECT_EQ(QFile::exists(target), c.stored);
        if (c.stored)
            EXPECT_EQ(contents(target), downloadBody());
    }
}
