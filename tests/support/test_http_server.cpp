/*
 * Answers HTTP requests on the loopback address from a table of routes. Bytes gather per socket
 * until the head is whole; answer() then logs the target, looks up its path and replies through
 * send(), stalls, or parks the answer for releaseHeld(). Everything runs on signals, so the test's
 * thread must run an event loop.
 */
#include "support/test_http_server.h"

#include <QTcpSocket>
#include <QTimer>

#include <utility>

namespace quorelle::test {

TestHttpServer::TestHttpServer()
{
    // With no port given the system picks a free one, so servers running side by side don't
    // collide.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // The entry is keyed by the socket's address, which a later connection may get
                // again; left behind, it would mix old bytes into the new request.
                m_received.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

QString TestHttpServer::url(const QString &path) const
{
    // The path goes in last, so an escape in it such as "%20" is not taken for a place marker.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void TestHttpServer::redirect(const QString &path, const QString &location)
{
    Answer answer;
    answer.status = 302;
    answer.headers << "Location: " + location.toUtf8();
    route(path, answer);
}

void TestHttpServer::stall(const QString &path)
{
    Answer answer;
    answer.stall = true;
    route(path, answer);
}

int TestHttpServer::count(const QString &path) const
{
    int n = 0;
    for (const QString &target : requests)
        if (target.section(QLatin1Char('?'), 0, 0) == path)
            ++n;
    return n;
}

void TestHttpServer::answer(QTcpSocket *socket)
{
    // A request may come in pieces: answer once its head is whole, and only once.
    QByteArray &received = m_received[socket];
    received += socket->readAll();
    if (!received.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    lastRequest = received.left(received.indexOf("\r\n\r\n") + 4);
    // From "GET /a?b=1 HTTP/1.1" this takes "/a?b=1"; the route is then looked up by "/a".
    const QString target = QString::fromLatin1(received.split(' ').value(1));
    requests << target;
    const QString path = target.section(QLatin1Char('?'), 0, 0);
    const auto found = m_routes.constFind(path);
    if (found == m_routes.constEnd()) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnope");
        socket->disconnectFromHost();
        return;
    }
    const Answer &a = *found;
    if (a.stall) {
        socket->write("HTTP/1.1 200 OK\r\n");
        return;
    }
    if (a.held) {
        // The answer is copied, so changing the route later doesn't alter it; the pointer turns
        // null if the client leaves first.
        m_held.append({QPointer<QTcpSocket>(socket), a});
        return;
    }
    send(socket, a);
}

void TestHttpServer::releaseHeld()
{
    // The list is emptied before sending, so a request held from here on waits for the next call.
    const auto held = std::exchange(m_held, {});
    for (const auto &[socket, a] : held)
        if (socket)
            send(socket, a);
}

void TestHttpServer::send(QTcpSocket *socket, const Answer &a)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + (a.status < 300 ? " OK" : a.status < 400 ? " Found" : " Error") + "\r\n";
    for (const QByteArray &line : a.headers)
        head += line + "\r\n";
    // With `cut`, a body of 5 bytes is announced as 100005.
    if (!a.noLength)
        head += "Content-Length: " + QByteArray::number(a.cut ? a.body.size() + 100000 : a.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (a.trickleMs > 0) {
        socket->write(head);
        // A child of the socket: it ends with the connection the client gives up.
        auto *drip = new QTimer(socket);
        // One tick sends one byte, and one more tick closes: 10 bytes at 50 ms take about 550 ms.
        connect(drip, &QTimer::timeout, socket, [socket, body = a.body, sent = qsizetype(0)]() mutable {
            if (sent < body.size())
                socket->write(body.mid(sent++, 1));
            else
                socket->disconnectFromHost();
        });
        drip->start(a.trickleMs);
        return;
    }
    socket->write(head + a.body);
    // Qt closes only once the written bytes have gone out.
    socket->disconnectFromHost();
}

} // namespace quorelle::test
