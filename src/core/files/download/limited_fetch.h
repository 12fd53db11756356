#pragma once

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace quorelle::core {

/// What one download may take: a server that sends nothing for `transferTimeoutMs`, a body
/// larger than `maxBytes` or a request not done `deadlineMs` after it began ends it. Every
/// request the programs make has all three: a server that trickles a byte now and then never
/// falls silent, and only the deadline ends it.
struct DownloadLimits
{
    int transferTimeoutMs = 0;
    qint64 maxBytes = 0;
    int deadlineMs = 0;
};
/// A picture (a video thumbnail is a small JPEG): a few seconds of silence, 2 MB, eight
/// seconds in all.
inline constexpr DownloadLimits kPictureDownload{5000, 2 * 1024 * 1024, 8000};

/// A GET of `url` as the programs send it: their name as user agent, the transfer timeout
/// of `limits`, and a cached copy only when `reload` is false.
QNetworkRequest LimitedRequest(const QUrl &url, const DownloadLimits &limits, bool reload);

/// Aborts `reply` as soon as it announces or sends more than `maxBytes`; true afterwards
/// through `tooLarge`, which must outlive the reply's signals.
void CapReplySize(QNetworkReply *reply, qint64 maxBytes, bool *tooLarge);

/// Aborts `reply` when it has not finished `deadlineMs` after this call, timed by the program's
/// clock (0: never); true afterwards through `late`, which must outlive the reply's signals.
void EndReplyAtDeadline(QNetworkReply *reply, int deadlineMs, bool *late);

/// How a fetch ended.
enum class FetchEnd {
    Whole,     ///< the whole body arrived with a success status
    Failed,    ///< no connection, an HTTP error, a body cut short
    TimedOut,  ///< the server fell silent for longer than the transfer timeout, or the
               ///< whole request took longer than its deadline
    TooLarge,  ///< the body passed the size cap
    Stopped,   ///< the caller's `closing` answered true
    SinkFailed ///< the caller's sink refused a block
};
struct FetchResult
{
    FetchEnd end = FetchEnd::Failed;
    int status = 0;
    QString error;
};

/// GETs `request` (made by LimitedRequest with `limits`) and waits for it with events flowing,
/// giving each block of the body to `sink` (false refuses it and ends the fetch). `closing` is
/// asked while waiting; true stops the fetch at once. The limits' size cap and deadline end it.
FetchResult FetchWithEvents(QNetworkAccessManager &manager, const QNetworkRequest &request, const DownloadLimits &limits,
                            const std::function<bool(const QByteArray &block)> &sink,
                            const std::function<bool()> &closing = {});

} // namespace quorelle::core
