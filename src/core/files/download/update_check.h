#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

namespace quorelle::platform {
class Timer;
}

namespace quorelle::core {

/// The program's version as the update page and the local update folder name it.
QString UpdateProgramVersion();

/// The version in the setup's address: "20" for "19", else the version itself.
QString UpdateSiteVersion(const QString &programVersion);

/// The update page's text when it is six digits (a yymmdd date), after a byte-order mark
/// and surrounding blanks are taken off; nothing for any other page.
std::optional<QString> ParseUpdatePage(const QByteArray &body);

/// The date part of the setup's name: a yymmdd page text as ddmmyy.
QString UpdateDatePart(const QString &pageText);

/// "update/v" + version + ".htm" and "QRSetup/QRSetup_20" + site version + "_" + date part
/// + ".exe", relative to the maker's web address.
QString UpdatePagePath(const QString &programVersion);
QString UpdateSetupPath(const QString &programVersion, const QString &pageText);

/// The per-user folder + "update" + version + "/", and in it the local setup file
/// "QRSetup_20" + version + "_" + date part + ".exe" (the program's own version, not the
/// site's).
QString UpdateFolder(const QString &userFolder, const QString &programVersion);
QString UpdateSetupFile(const QString &userFolder, const QString &programVersion, const QString &pageText);

/// Addresses the check may ask: https, or plain http to 127.0.0.1 (a local test server).
bool UpdateAddressAllowed(const QUrl &url);
/// A redirect is followed only to an allowed address on the same host.
bool UpdateRedirectAllowed(const QUrl &from, const QUrl &to);

/// A download larger than this is a setup program; a smaller one is an error page or cut.
constexpr qint64 kUpdateMinimumSetupBytes = 1000001;

/// Asks the maker's web site for the date of the newest setup and, when it is later than
/// the program's build date, downloads the setup into the per-user update folder. All of it
/// runs as asynchronous requests on the thread that owns the object; nothing downloaded is
/// ever started. Any failure ends the check quietly.
class UpdateCheck : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        /// The maker's web address with a trailing "/"; empty asks nothing.
        QString site;
        /// The program's build date as yymmdd.
        int buildDate = 0;
        /// The per-user folder with a trailing "/".
        QString userFolder;
        QString programVersion = UpdateProgramVersion();
        /// The wait before the first request, so that starting the program is not slowed.
        int startDelayMs = 2000;
        /// A request that sends nothing for this long is given up.
        int timeoutMs = 30000;
        /// Asked while the check runs; true stops it and leaves no partial file.
        std::function<bool()> closing;
    };

    explicit UpdateCheck(QObject *parent = nullptr);
    ~UpdateCheck() override;

    /// Starts a check; false (and nothing done) while one runs or without a web address.
    bool start(const Settings &settings);
    /// Stops a running check; a download under way is thrown away.
    void stop();
    bool running() const { return m_running; }

    /// The last update page read (six digits), kept after the check ends.
    QString pageText() const { return m_pageText; }
    /// The setup file the last check stored, empty when none.
    QString setupFile() const { return m_setupFile; }

Q_SIGNALS:
    /// A setup of more than 1,000,000 bytes lies at `setupFile`.
    void updateFound(const QString &setupFile);
    /// The check has ended, found or not.
    void finished();

private:
    void clearLocalFiles();
    void requestPage();
    void pageArrived();
    void requestSetup();
    void setupArrived();
    QNetworkReply *get(const QUrl &url);
    void watchClosing();
    void end();

    Settings m_settings;
    bool m_running = false;
    QString m_pageText;
    QString m_setupFile;
    QByteArray m_page;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<QSaveFile> m_target;
    QNetworkReply *m_reply = nullptr;
    platform::Timer *m_delay = nullptr;
    platform::Timer *m_closingWatch = nullptr;
};

} // namespace quorelle::core
