#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

namespace quorelle::test {

/// A small HTTP/1.1 server on 127.0.0.1 for tests that must never reach the internet.
/// Routes answer by path (the part before "?"); a path without a route gets 404. Every
/// request whose head has arrived is logged, once, with its whole target (path and query).
class TestHttpServer : public QObject
{
public:
    /// A canned answer: status line code, extra header lines ("Name: value") and body.
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QList<QByteArray> headers;
        /// Sends only "HTTP/1.1 200 OK\r\n" and then nothing: a stalled server.
        bool stall = false;
        /// Announces a Content-Length larger than the body it sends, then closes.
        bool cut = false;
        /// Sends no Content-Length: the body ends when the connection closes.
        bool noLength = false;
        /// Answers only at releaseHeld(): a slow server whose answer comes when the test says.
        bool held = false;
        /// Sends the head with the body's whole length, then one byte of the body every
        /// `trickleMs` milliseconds: a server that never falls silent, nor ends in time.
        int trickleMs = 0;
    };

    TestHttpServer();

    /// "http://127.0.0.1:<port>" + `path`.
    QString url(const QString &path = QString()) const;
    QString url(const char *path) const { return url(QString::fromLatin1(path)); }
    quint16 port() const { return m_server.serverPort(); }

    void route(const QString &path, const Answer &answer) { m_routes.insert(path, answer); }
    void route(const QString &path, int status, const QByteArray &body) { Answer a; a.status = status; a.body = body; route(path, a); }
    /// A route that answers 200 with `body`.
    void route(const QString &path, const QByteArray &body) { route(path, 200, body); }
    /// A 302 answer to `location`.
    void redirect(const QString &path, const QString &location);
    void stall(const QString &path);

    /// The targets asked for ("/path?query"), in order.
    QStringList requests;
    /// The whole head of the last request.
    QByteArray lastRequest;
    /// Requests whose path (without query) is `path`.
    int count(const QString &path) const;
    /// Sends the answers of the requests held so far.
    void releaseHeld();

private:
    void answer(QTcpSocket *socket);
    void send(QTcpSocket *socket, const Answer &a);

    QTcpServer m_server;
    QHash<QString, Answer> m_routes;
    QHash<QTcpSocket *, QByteArray> m_received;
    QList<QPair<QPointer<QTcpSocket>, Answer>> m_held;
};

} // namespace quorelle::test
