/*
 * Runs one HTTP GET while its caller waits: a local event loop keeps events flowing, each arriving
 * block goes to the caller's sink, and silence, size, total time or the caller can end it early.
 * Every early end works by aborting the reply, which leaves the same cancel error whatever the
 * reason. So each abort made here first sets its own flag, and the outcome is chosen from those
 * flags once the loop has ended.
 */
#include "core/files/download/limited_fetch.h"

#include "platform/timer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTimer>

namespace quorelle::core {

namespace {

constexpr int kClosingCheckMs = 20;

} // namespace

QNetworkRequest LimitedRequest(const QUrl &url, const DownloadLimits &limits, bool reload)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         reload ? QNetworkRequest::AlwaysNetwork : QNetworkRequest::PreferCache);
    // FetchWithEvents() applies only the size cap and the deadline, so the limit on silence works
    // only when it is set here. Each transfer restarts this timeout; 0 sets none.
    request.setTransferTimeout(limits.transferTimeoutMs);
    return request;
}

void CapReplySize(QNetworkReply *reply, qint64 maxBytes, bool *tooLarge)
{
    if (maxBytes <= 0)
        return;
    // The announced length ends a large answer before its body; a server that announces
    // nothing (or less than it sends) is stopped by the count.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, tooLarge] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes) {
            *tooLarge = true;
            reply->abort();
        }
    });
    // A body of exactly maxBytes passes: with a cap of 2097152, the abort comes at 2097153.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes, tooLarge](qint64 received, qint64) {
        if (received > maxBytes) {
            *tooLarge = true;
            reply->abort();
        }
    });
}

void EndReplyAtDeadline(QNetworkReply *reply, int deadlineMs, bool *late)
{
    if (deadlineMs <= 0)
        return;
    // A child of the reply: it goes with the reply, and never fires for a finished one.
    auto *deadline = new platform::Timer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &platform::Timer::timeout, reply, [reply, late] {
        // The timer lives until the reply is deleted, so it can expire after the reply has
        // finished; without this test a complete answer would be marked late.
        if (reply->isFinished())
            return;
        *late = true;
        reply->abort();
    });
    deadline->start(deadlineMs);
}

FetchResult FetchWithEvents(QNetworkAccessManager &manager, const QNetworkRequest &request, const DownloadLimits &limits,
                            const std::function<bool(const QByteArray &block)> &sink,
                            const std::function<bool()> &closing)
{
    const qint64 maxBytes = limits.maxBytes;
    const auto isClosing = [&closing] { return closing && closing(); };
    FetchResult result;
    // Asked before the request is made, so a caller already closing sends nothing and gets status
    // 0.
    if (isClosing()) {
        result.end = FetchEnd::Stopped;
        return result;
    }
    QNetworkReply *reply = manager.get(request);
    bool stopped = false;
    bool sinkFailed = false;
    bool tooLarge = false;
    bool late = false;
    qint64 received = 0;
    const auto take = [&] {
        const QByteArray block = reply->readAll();
        received += block.size();
        // The block that passes the cap is withheld whole: with a cap of 100 and 60 bytes taken, a
        // block of 50 makes 110 and the sink keeps its 60.
        if (maxBytes > 0 && received > maxBytes) {
            tooLarge = true;
            reply->abort();
        } else if (!block.isEmpty() && !sink(block)) {
            sinkFailed = true;
            reply->abort();
        }
    };
    CapReplySize(reply, maxBytes, &tooLarge);
    EndReplyAtDeadline(reply, limits.deadlineMs, &late);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer closingCheck;
    closingCheck.setInterval(kClosingCheckMs);
    QObject::connect(&closingCheck, &QTimer::timeout, &loop, [&] {
        if (isClosing()) {
            stopped = true;
            reply->abort();
        }
    });
    if (closing)
        closingCheck.start();
    // A reply that has already finished will not emit finished() again, and the loop would never
    // quit.
    if (!reply->isFinished())
        loop.exec();
    closingCheck.stop();
    // Collects bytes left in the reply after the last readyRead. This can still set tooLarge or
    // sinkFailed, so the end is chosen only afterwards.
    if (!stopped && !sinkFailed && !tooLarge && !late && reply->error() == QNetworkReply::NoError)
        take();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.error = reply->errorString();
    const QNetworkReply::NetworkError error = reply->error();
    // Deleted at once, not later: the connected lambdas point to locals of this function and must
    // be gone before it returns.
    delete reply;
    if (stopped)
        result.end = FetchEnd::Stopped;
    else if (tooLarge)
        result.end = FetchEnd::TooLarge;
    else if (sinkFailed)
        result.end = FetchEnd::SinkFailed;
    // The transfer timeout aborts the reply as a cancel would; only we cancel otherwise.
    else if (late || error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        result.end = FetchEnd::TimedOut;
    else if (error != QNetworkReply::NoError)
        result.end = FetchEnd::Failed;
    else
        result.end = FetchEnd::Whole;
    return result;
}

} // namespace quorelle::core
