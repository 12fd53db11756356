#include "editor/mainwindow/single_instance.h"

#include "core/base/dialog_service.h"
#include "core/text/translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <unistd.h>

namespace quorelle::editor {

namespace {

const QByteArray kComeForward = QByteArrayLiteral("come-forward\n");
const QByteArray kAnswer = QByteArrayLiteral("ok\n");

SingleInstanceGuard *theGuard = nullptr;

bool firstAnswers(const QString &name, int timeoutMs)
{
    QLocalSocket probe;
    probe.connectToServer(name);
    return probe.waitForConnected(timeoutMs);
}

} // namespace

QString SingleInstanceGuard::serverName(const QString &title)
{
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("WAYLAND_DISPLAY");
    return serverName(title, display);
}

QString SingleInstanceGuard::serverName(const QString &title, const QString &display)
{
    // The user's id keeps two users' copies apart even where they share the socket folder;
    // the display keeps one account's seats apart (two teachers on one shared login, each
    // at a screen of their own). A screen number is not another seat: ":1.0" is ":1".
    QString seat = display;
    const qsizetype colon = seat.lastIndexOf(QLatin1Char(':'));
    const qsizetype dot = seat.lastIndexOf(QLatin1Char('.'));
    if (colon >= 0 && dot > colon)
        seat.truncate(dot);
    // The name becomes a file name: only characters that cannot make it a path.
    for (QChar &c : seat)
        if (!c.isLetterOrNumber() && c != QLatin1Char(':') && c != QLatin1Char('.') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    QString name = title + QLatin1Char('-') + QString::number(::getuid());
    if (!seat.isEmpty())
        name += QLatin1Char('-') + seat;
    return name;
}

SingleInstanceGuard::SingleInstanceGuard(const QString &title, QObject *parent)
    : QObject(parent)
    , m_name(serverName(title))
{
    // Two copies started at once must not both become the first: the look and the taking
    // of the name happen under one lock.
    QLockFile lock(QDir::temp().filePath(m_name + QStringLiteral(".lock")));
    if (!lock.tryLock(5000))
        qWarning("Single-instance lock %s not taken", qPrintable(m_name));
    if (firstAnswers(m_name, 1000))
        return;
    // Nobody answers: no copy runs, or one that crashed left its socket behind. (Listening
    // with access options replaces an existing socket, so the look above is what decides.)
    m_first = true;
    QLocalServer::removeServer(m_name);
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_name)) {
        // Without the server this copy still runs; later copies just cannot find it.
        qWarning("Single-instance server %s: %s", qPrintable(m_name), qPrintable(server->errorString()));
        delete server;
        return;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceGuard::onNewConnection);
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (theGuard == this)
        theGuard = nullptr;
}

void SingleInstanceGuard::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            // The one request there is; anything else is not answered.
            if (socket->readLine(64) == kComeForward) {
                emit comeForwardRequested();
                socket->write(kAnswer);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstanceGuard::askFirstToComeForward(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kComeForward);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.readLine(64) == kAnswer;
}

bool EnsureSingleInstance()
{
    const QString title = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    auto *guard = new SingleInstanceGuard(title, QCoreApplication::instance());
    if (guard->isFirst()) {
        theGuard = guard;
        return true;
    }
    core::dialogs().information(core::TranslateText(QStringLiteral("Quorelle er allerede startet")));
    if (!guard->askFirstToComeForward())
        qWarning("The running copy of the editor did not answer");
    delete guard;
    return false;
}

SingleInstanceGuard *singleInstanceGuard()
{
    return theGuard;
}

} // namespace quorelle::editor
