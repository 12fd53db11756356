/*
 * Fetches an address into a file by running a local event loop until the reply finishes. Blocks go
 * to a QSaveFile as they arrive, while a timer asks the caller whether to stop. Both can abort the
 * reply, which ends the loop, and only a complete result is committed. Other events run meanwhile,
 * so the caller can be re-entered.
 */
#include "core/download/download_url_to_file.h"

#include "core/download/system_proxies.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

namespace quorelle::core {

namespace {

// The longest pause, in milliseconds, that the timer leaves between two questions to closing.
constexpr int kClosingCheckMs = 20;

} // namespace

bool DownloadUrlToFile(const QString &address, const QString &file, bool reload, const std::function<bool()> &closing)
{
    const auto isClosing = [&closing] { return closing && closing(); };
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qWarning() << "Download refused: not an http or https address:" << address;
        return false;
    }
    if (isClosing())
        return false;

    // QSaveFile writes to a temporary file and replaces the target on commit, so an early return
    // leaves the target untouched.
    QSaveFile target(file);
    if (!target.open(QIODevice::WriteOnly)) {
        qWarning() << "Download: cannot write" << file << target.errorString();
        return false;
    }

    QNetworkAccessManager manager;
    // The manager takes ownership of the factory.
    manager.setProxyFactory(new SystemProxies);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         reload ? QNetworkRequest::AlwaysNetwork : QNetworkRequest::PreferCache);

    QNetworkReply *reply = manager.get(request);
    bool stopped = false;
    bool writeFailed = false;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray block = reply->readAll();
        if (target.write(block) != block.size()) {
            writeFailed = true;
            // Aborting makes the reply emit finished, which quits the loop.
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer closingCheck;
    closingCheck.setInterval(kClosingCheckMs);
    QObject::connect(&closingCheck, &QTimer::timeout, &loop, [&] {
        if (isClosing()) {
            stopped = true;
            reply->abort();
        }
    });
    closingCheck.start();
    // A reply that has already finished won't emit finished again, and the loop would then never
    // quit.
    if (!reply->isFinished())
        loop.exec();
    closingCheck.stop();

    // Stores bytes still buffered in the reply after its last readyRead; a failed write here must
    // also count in the result below.
    if (!stopped && !writeFailed && reply->error() == QNetworkReply::NoError) {
        const QByteArray rest = reply->readAll();
        if (target.write(rest) != rest.size())
            writeFailed = true;
    }
    const bool ok = !stopped && !writeFailed && reply->error() == QNetworkReply::NoError;
    if (!ok) {
        if (!stopped)
            qWarning() << "Download of" << address << "failed:"
                       << (writeFailed ? target.errorString() : reply->errorString());
        target.cancelWriting();
    }
    // The reply goes after its error text was read and before the manager that made it is
    // destroyed.
    delete reply;
    // The commit can fail as well, and then the result is false.
    return ok && target.commit();
}

} // namespace quorelle::core
