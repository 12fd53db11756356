/*
 * Runs DownloadUrlToFile against a small HTTP server inside the test itself. Server, timers and
 * download share one thread, so the call under test has to keep the event loop running while it
 * waits; otherwise nobody would answer it. Each test picks a server behaviour by path, then looks
 * at the returned value, the file on disk and sometimes the number of requests. The rule
 * throughout is that success stores the whole body and failure leaves the target as it was, absent
 * or with its old contents.
 */
#include "core/download/download_url_to_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

using namespace quorelle::core;

namespace {

/// A small HTTP server on 127.0.0.1: "/file" answers 200 with body(), "/missing" 404,
/// "/stall" sends half the headers and then nothing, "/cut" announces more than it sends.
class TestHttpServer : public QObject
{
public:
    TestHttpServer()
    {
        // No port is given, so the system picks a free one; url() asks the server for it.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the loop runs until none is
            // left.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                m_sockets << socket;
            }
        });
    }

    QString url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path));
    }
    static QByteArray body()
    {
        QByteArray bytes;
        // The repeating alphabet shows lost or shifted bytes, and the size is above 64 KiB.
        for (int i = 0; i < 70000; ++i)
            bytes += char('a' + i % 26);
        return bytes;
    }
    // Counts requests whose headers have arrived, so 0 means that the server was never asked for
    // anything.
    int requests = 0;
    QByteArray lastRequest;

private:
    void answer(QTcpSocket *socket)
    {
        const QByteArray request = socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        ++requests;
        lastRequest = request;
        // The second word of a line such as "GET /file HTTP/1.1" is the path. Should it be
        // missing, value() gives an empty array and the answer is 404.
        const QByteArray path = request.split(' ').value(1);
        if (path == "/file") {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body().size())
                          + "\r\nConnection: close\r\n\r\n" + body());
            // Closes only after the written bytes have gone out.
            socket->disconnectFromHost();
        } else if (path == "/stall") {
            // The socket stays open with the headers unfinished, so the client sees neither an end
            // nor an error.
            socket->write("HTTP/1.1 200 OK\r\n");
        } else if (path == "/cut") {
            // Only 9 of the 100000 announced bytes follow before the connection closes.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nonly this");
            socket->disconnectFromHost();
        } else {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnope");
            socket->disconnectFromHost();
        }
    }

    QTcpServer m_server;
    QList<QTcpSocket *> m_sockets;
};

QByteArray contents(const QString &path)
{
    QFile file(path);
    // The marker keeps a missing file apart from an empty one.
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
    TestHttpServer server;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("opdatering æ.zip"));
    downloadUrlToFileWriteFile(target, "old");
    EXPECT_TRUE(DownloadUrlToFile(server.url("/file"), target, true));
    EXPECT_EQ(contents(target), TestHttpServer::body());
    // Header names may be written in either case, hence the lower-casing.
    EXPECT_TRUE(server.lastRequest.toLower().contains("user-agent: core_tests"));
}

// An error once gave an empty file and true; now the caller learns of it and nothing is half written.
TEST(DownloadUrlToFile, FailuresReturnFalseAndLeaveTheTargetAlone)
{
    TestHttpServer server;
    QTemporaryDir dir;
    QTcpServer closedPort;
    closedPort.listen(QHostAddress::LocalHost);
    // Listening for a moment yields a port that was free; the number must be read before close(),
    // after which serverPort() gives 0.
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
        // The same name serves every case, which works because a failed download must not create
        // it.
        const QString fresh = dir.filePath(QStringLiteral("fresh.bin"));
        EXPECT_FALSE(DownloadUrlToFile(c.address, fresh, false));
        EXPECT_FALSE(QFile::exists(fresh));
        const QString existing = dir.filePath(QStringLiteral("existing.bin"));
        // Written afresh for each case, so damage done by one case cannot carry over to the next.
        downloadUrlToFileWriteFile(existing, "kept");
        EXPECT_FALSE(DownloadUrlToFile(c.address, existing, false));
        EXPECT_EQ(contents(existing), QByteArray("kept"));
    }
}

TEST(DownloadUrlToFile, UnwritableTargetGivesFalse)
{
    TestHttpServer server;
    QTemporaryDir dir;
    EXPECT_FALSE(DownloadUrlToFile(server.url("/file"), dir.filePath(QStringLiteral("no/such/folder/f")), false));
    // The target has to be opened before the request is sent, since no folder is made for it.
    EXPECT_EQ(server.requests, 0) << "nothing is fetched for a file that cannot be made";
}

TEST(DownloadUrlToFile, ClosingStopsAStalledServer)
{
    TestHttpServer server;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("f"));
    bool closing = false;
    // Fires from the event loop while the download waits, so the download must keep asking the
    // callback, not just once at the start.
    QTimer::singleShot(50, [&] { closing = true; });
    EXPECT_FALSE(DownloadUrlToFile(server.url("/stall"), target, false, [&] { return closing; }));
    // Shows that the call lasted until the flag was set and did not fail earlier for another
    // reason.
    EXPECT_TRUE(closing);
    EXPECT_FALSE(QFile::exists(target));
}

TEST(DownloadUrlToFile, StartedWhileClosingFetchesNothing)
{
    TestHttpServer server;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("f"));
    // The callback says stop from the outset, so it must be asked before anything is sent.
    EXPECT_FALSE(DownloadUrlToFile(server.url("/file"), target, false, [] { return true; }));
    EXPECT_EQ(server.requests, 0);
    EXPECT_FALSE(QFile::exists(target));
}
