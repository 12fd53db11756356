/*
 * Runs one update check at a time as a chain of asynchronous steps: clear old files, wait, fetch a
 * short page with a date, compare it with the build date, then stream the setup into a temporary
 * file and commit it. m_reply and m_target belong to the step under way, and each step takes them
 * out of the members before it finishes or hands over. A timer asks the caller's closing function
 * throughout. Failures and stops leave through end(); a stored setup resets the same state itself,
 * so that updateFound comes before finished.
 */
#include "core/files/download/update_check.h"

#include "core/files/download/system_proxies.h"
#include "core/files/shell_files.h"
#include "platform/timer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QtDebug>

namespace quorelle::core {

namespace {

/// The page holds six digits; anything much longer is no update page and is not read on.
constexpr qsizetype kUpdatePageLimit = 1024;
constexpr int kUpdateClosingCheckMs = 50;

bool updateHostIsLocal(const QUrl &url)
{
    // Only this literal address counts: "localhost" or "::1" still needs https.
    return url.host() == QLatin1String("127.0.0.1");
}

} // namespace

QString UpdateProgramVersion()
{
    return QStringLiteral("19");
}

QString UpdateSiteVersion(const QString &programVersion)
{
    return programVersion == QLatin1String("19") ? QStringLiteral("20") : programVersion;
}

std::optional<QString> ParseUpdatePage(const QByteArray &body)
{
    QByteArray text = body;
    // trimmed() does not take off these bytes, so the mark has to go first. A page of the mark,
    // "240315" and a line break becomes "240315".
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    text = text.trimmed();
    if (text.size() != 6)
        return std::nullopt;
    // Signs and inner blanks are refused too, so the toInt() in pageArrived() cannot fail on the
    // result.
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    return QString::fromLatin1(text);
}

QString UpdateDatePart(const QString &pageText)
{
    // "240315" gives "15" + "03" + "24", that is "150324".
    return pageText.mid(4, 2) + pageText.mid(2, 2) + pageText.mid(0, 2);
}

QString UpdatePagePath(const QString &programVersion)
{
    return QStringLiteral("update/v") + programVersion + QStringLiteral(".htm");
}

QString UpdateSetupPath(const QString &programVersion, const QString &pageText)
{
    // Version "19" with page text "240315" gives "QRSetup/QRSetup_2020_150324.exe", while the
    // local file of UpdateSetupFile() is named "QRSetup_2019_150324.exe".
    return QStringLiteral("QRSetup/QRSetup_20") + UpdateSiteVersion(programVersion) + QLatin1Char('_')
           + UpdateDatePart(pageText) + QStringLiteral(".exe");
}

QString UpdateFolder(const QString &userFolder, const QString &programVersion)
{
    return userFolder + QStringLiteral("update") + programVersion + QLatin1Char('/');
}

QString UpdateSetupFile(const QString &userFolder, const QString &programVersion, const QString &pageText)
{
    return UpdateFolder(userFolder, programVersion) + QStringLiteral("QRSetup_20") + programVersion + QLatin1Char('_')
           + UpdateDatePart(pageText) + QStringLiteral(".exe");
}

bool UpdateAddressAllowed(const QUrl &url)
{
    // A relative address has no host and is refused here.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && updateHostIsLocal(url));
}

bool UpdateRedirectAllowed(const QUrl &from, const QUrl &to)
{
    // The first test also refuses a step from https down to http on the same remote host.
    return UpdateAddressAllowed(to) && to.host().compare(from.host(), Qt::CaseInsensitive) == 0;
}

UpdateCheck::UpdateCheck(QObject *parent)
    : QObject(parent)
{
    m_delay = new platform::Timer(this);
    m_delay->setSingleShot(true);
    connect(m_delay, &platform::Timer::timeout, this, &UpdateCheck::requestPage);
    m_closingWatch = new platform::Timer(this);
    m_closingWatch->setInterval(kUpdateClosingCheckMs);
    connect(m_closingWatch, &platform::Timer::timeout, this, &UpdateCheck::watchClosing);
    // A download never outlives the program.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &UpdateCheck::stop);
}

UpdateCheck::~UpdateCheck()
{
    stop();
}

bool UpdateCheck::start(const Settings &settings)
{
    if (m_running || settings.site.isEmpty() || settings.userFolder.isEmpty())
        return false;
    // Copied before clearLocalFiles(), which takes the folder and the version from it.
    m_settings = settings;
    m_running = true;
    m_setupFile.clear();
    clearLocalFiles();
    // Started before the delay, so that closing is noticed during the wait as well.
    m_closingWatch->start();
    // Without a delay the first request is made inside start(), so finished() may be emitted
    // before start() returns true.
    if (settings.startDelayMs > 0)
        m_delay->start(settings.startDelayMs);
    else
        requestPage();
    return true;
}

void UpdateCheck::stop()
{
    // The destructor and aboutToQuit may both come here; the second call does nothing, and
    // finished() is emitted once.
    if (!m_running)
        return;
    m_delay->stop();
    if (m_target) {
        m_target->cancelWriting();
        m_target.reset();
    }
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        // The member is emptied and the handlers are disconnected before the abort, because
        // abort() emits finished() and would otherwise run pageArrived() or setupArrived() with no
        // reply.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        // Not deleted directly, since stop() can be running inside this reply's own readyRead
        // handler.
        reply->deleteLater();
    }
    end();
}

void UpdateCheck::clearLocalFiles()
{
    const QString versionFile = m_settings.userFolder + QStringLiteral("version.dat");
    MakeFileWritable(versionFile);
    QFile::remove(versionFile);
    // Only ever inside the per-user folder, whatever the version names.
    const QString folder = UpdateFolder(m_settings.userFolder, m_settings.programVersion);
    if (QFileInfo::exists(folder))
        ShellDeleteFiles(folder, m_settings.userFolder);
}

QNetworkReply *UpdateCheck::get(const QUrl &url)
{
    if (!m_network) {
        m_network = std::make_unique<QNetworkAccessManager>();
        // The manager takes ownership of the factory.
        m_network->setProxyFactory(new SystemProxies);
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Under this policy a redirect waits for redirectAllowed(), so the handler below must either
    // emit it or abort.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(m_settings.timeoutMs);
    QNetworkReply *reply = m_network->get(request);
    // The captured url is the first address, so each hop of a chain is compared with the host
    // originally asked, not with the hop before.
    connect(reply, &QNetworkReply::redirected, this, [this, reply, url](const QUrl &to) {
        if (UpdateRedirectAllowed(url, to)) {
            Q_EMIT reply->redirectAllowed();
            return;
        }
        qWarning() << "Update check: a redirect to" << to.host() << "is not followed";
        reply->abort();
    });
    return reply;
}

void UpdateCheck::requestPage()
{
    const QUrl url(m_settings.site + UpdatePagePath(m_settings.programVersion));
    if (!UpdateAddressAllowed(url)) {
        qWarning() << "Update check: the maker's address is not https:" << m_settings.site;
        end();
        return;
    }
    m_page.clear();
    m_reply = get(url);
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        m_page += m_reply->readAll();
        // The abort stays last: it can run pageArrived() at once, which sets m_reply to null. A
        // page of exactly 1024 bytes is still accepted.
        if (m_page.size() > kUpdatePageLimit)
            m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::pageArrived);
}

void UpdateCheck::pageArrived()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError || m_page.size() > kUpdatePageLimit) {
        end();
        return;
    }
    m_page += reply->readAll();
    const std::optional<QString> page = ParseUpdatePage(m_page);
    if (!page) {
        end();
        return;
    }
    // Stored before the comparison, so pageText() reports the page even when no newer setup
    // exists.
    m_pageText = *page;
    // As numbers, yymmdd dates sort by time: 240315 is later than 231231. An equal date is no
    // update.
    if (m_pageText.toInt() <= m_settings.buildDate) {
        end();
        return;
    }
    requestSetup();
}

void UpdateCheck::requestSetup()
{
    const QString folder = UpdateFolder(m_settings.userFolder, m_settings.programVersion);
    if (QFileInfo::exists(folder))
        ShellDeleteFiles(folder, m_settings.userFolder);
    const QString file = UpdateSetupFile(m_settings.userFolder, m_settings.programVersion, m_pageText);
    // The setup is written under a temporary name and gets its own only when complete.
    m_target = std::make_unique<QSaveFile>(file);
    // The folder must exist before the file is opened; creating the QSaveFile object above touches
    // nothing on disk.
    if (!QDir().mkpath(folder) || !m_target->open(QIODevice::WriteOnly)) {
        qWarning() << "Update check: cannot write" << file;
        m_target.reset();
        end();
        return;
    }
    m_reply = get(QUrl(m_settings.site + UpdateSetupPath(m_settings.programVersion, m_pageText)));
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        const QByteArray block = m_reply->readAll();
        // A short write, as on a full disk, ends the download; setupArrived() then sees the
        // reply's error and drops the file.
        if (m_target->write(block) != block.size())
            m_reply->abort();
        // Must stay last, because stop() empties m_reply and m_target. After an abort above has
        // ended the check, m_running is false and this does nothing.
        watchClosing();
    });
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::setupArrived);
}

void UpdateCheck::setupArrived()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    // Owned locally from here on, so an early return discards the uncommitted file and the member
    // is free for the next check.
    std::unique_ptr<QSaveFile> target = std::move(m_target);
    if (!target) // stopped meanwhile
        return;
    const QByteArray rest = reply->readAll();
    const bool complete = reply->error() == QNetworkReply::NoError && target->write(rest) == rest.size();
    // commit() is tried only for a complete download; it gives the file its final name.
    if (!complete || !target->commit()) {
        target->cancelWriting();
        end();
        return;
    }
    const QString file = target->fileName();
    const std::optional<qint64> size = GetFileLength(file);
    if (size && *size >= kUpdateMinimumSetupBytes) {
        m_setupFile = file;
        // The state is settled before the signals, so slots see running() false and setupFile()
        // filled.
        m_running = false;
        m_closingWatch->stop();
        Q_EMIT updateFound(file);
        Q_EMIT finished();
        return;
    }
    end();
}

void UpdateCheck::watchClosing()
{
    if (m_running && m_settings.closing && m_settings.closing())
        stop();
}

void UpdateCheck::end()
{
    // The signal comes last, so a slot may start the next check without its state being
    // overwritten here.
    m_running = false;
    m_closingWatch->stop();
    Q_EMIT finished();
}

} // namespace quorelle::core
