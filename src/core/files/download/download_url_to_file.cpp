/*
 * Downloads an address into a file under limits of time and size. It checks the address, opens a
 * QSaveFile, and lets FetchWithEvents pass each block to a sink that writes it. How the fetch
 * ended then decides between committing the file and logging a reason.
 */
#include "core/files/download/download_url_to_file.h"

#include "core/files/download/system_proxies.h"

#include <QNetworkAccessManager>
#include <QSaveFile>
#include <QUrl>
#include <QtDebug>

namespace quorelle::core {

bool DownloadUrlToFile(const QString &address, const QString &file, bool reload, const DownloadLimits &limits,
                       const std::function<bool()> &closing)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qWarning() << "Download refused: not an http or https address:" << address;
        return false;
    }
    // Asked before the file is opened, so a program that is already closing starts no work.
    if (closing && closing())
        return false;

    // The data goes to a temporary file first; the target changes only on commit.
    QSaveFile target(file);
    if (!target.open(QIODevice::WriteOnly)) {
        qWarning() << "Download: cannot write" << file << target.errorString();
        return false;
    }

    QNetworkAccessManager manager;
    manager.setProxyFactory(new SystemProxies);
    // The sink reports a short write as false, and the SinkFailed case below then takes its reason
    // from the file, not from the network.
    const FetchResult result = FetchWithEvents(
        manager, LimitedRequest(url, limits, reload), limits,
        [&target](const QByteArray &block) { return target.write(block) == block.size(); }, closing);
    if (result.end != FetchEnd::Whole) {
        switch (result.end) {
        // A stop was requested by the caller, so it isn't logged.
        case FetchEnd::Stopped:
            break;
        case FetchEnd::TimedOut:
            qWarning() << "Download of" << address << "gave up: no data for" << limits.transferTimeoutMs
                       << "ms, or not done in" << limits.deadlineMs << "ms";
            break;
        case FetchEnd::TooLarge:
            qWarning() << "Download of" << address << "refused: larger than" << limits.maxBytes << "bytes";
            break;
        case FetchEnd::SinkFailed:
            qWarning() << "Download of" << address << "failed:" << target.errorString();
            break;
        default:
            qWarning() << "Download of" << address << "failed:" << result.error;
        }
        target.cancelWriting();
        return false;
    }
    // Even a whole body gives false if the final replacement fails.
    return target.commit();
}

} // namespace quorelle::core
