#include "core/video_service/video_service.h"

#include "core/files/download/limited_fetch.h"
#include "core/files/download/system_proxies.h"
#include "core/files/folders.h"
#include "core/play/click_links.h"
#include "core/project/ini_document.h"
#include "core/project/ini_names.h"
#include "core/project/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>
#include <QtDebug>

#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace quorelle::core {

namespace {

constexpr qint64 kMaxAnswerBytes = 1024 * 1024;
constexpr int kDefaultTimeoutMs = 15000;
/// An answer lives this many days.
constexpr qint64 kSearchCacheDays = 7;

int runningRequests = 0;

QString titlesCacheFile()
{
    return GetAppDataFolder() + QStringLiteral("YTTitlesDuration.ini");
}

QString searchCacheFile()
{
    return GetAppDataFolder() + QStringLiteral("YTSearchCache.ini");
}

/// The cache's folder made, then the document written atomically; failures are let pass.
void saveCache(const IniDocument &cache)
{
    QDir().mkpath(QFileInfo(cache.filePath()).absolutePath());
    // The program's own cache, not the user's work: a failed write costs a second request.
    (void)cache.updateFileIfModified();
}

/// A whole number of digits only, or nothing; too large a number gives the largest.
std::optional<qint64> wholeNumber(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = qMin<qint64>(value * 10 + (c.unicode() - '0'), std::numeric_limits<int>::max());
    }
    return value;
}

/// The data address as a URL that may be asked: https, or http to this machine only (the tests'
/// server). Empty when it is not.
QUrl dataAddress()
{
    const QString address = SettingsIni().readString(kLinksSection, kVideoDataAddressKey, QString()).trimmed();
    if (address.isEmpty())
        return QUrl();
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool loopback = url.host() == QLatin1String("localhost") || QHostAddress(url.host()).isLoopback();
    if (!url.isValid() || url.host().isEmpty() || url.hasQuery() ||
        !(scheme == QLatin1String("https") || (scheme == QLatin1String("http") && loopback))) {
        qWarning() << "Video service: the data address is not an https address";
        return QUrl();
    }
    return url;
}

/// Counts a running request for VideoServiceRequestRunning.
struct RunningRequest
{
    RunningRequest() { ++runningRequests; }
    ~RunningRequest() { --runningRequests; }
};

/// Raised by StopVideoServiceRequests: a request that began under another value stops.
int stopRound = 0;

enum class AskEnd { Answered, NotSetUp, NoAnswer };

/// One GET of `path` on the data interface with the query items in their order and the key
/// last; the answer's JSON object, or nothing on any failure (no address or key, a silent
/// service, an HTTP error, a redirect elsewhere, more than 1 MB, no JSON object, a stop).
std::optional<QJsonObject> askService(const QString &path, const std::vector<std::pair<QString, QString>> &items,
                                      AskEnd *end = nullptr)
{
    const auto ended = [end](AskEnd how) {
        if (end)
            *end = how;
    };
    const QString key = SettingsIni().readString(kLinksSection, kVideoDataKeyKey, QString()).trimmed();
    QUrl url = dataAddress();
    if (key.isEmpty() || url.isEmpty()) {
        ended(AskEnd::NotSetUp);
        return std::nullopt;
    }
    ended(AskEnd::NoAnswer);
    QString base = url.path();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + path);
    QUrlQuery query;
    for (const auto &[name, value] : items)
        query.addQueryItem(name, value);
    query.addQueryItem(QStringLiteral("key"), key);
    url.setQuery(query);
    // The key is in the query: the log names the address without it.
    const QString shown = url.toString(QUrl::RemoveQuery);

    int timeout = SettingsIni().readInteger(kLinksSection, kVideoDataTimeoutKey, kDefaultTimeoutMs);
    if (timeout <= 0)
        timeout = kDefaultTimeoutMs;

    // The setting bounds the whole answer, not only a silence: a service that trickles it
    // would hold the window that asked for ever.
    const DownloadLimits limits{timeout, kMaxAnswerBytes, timeout};
    RunningRequest running;
    QNetworkAccessManager manager;
    manager.setProxyFactory(new SystemProxies);
    manager.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    QByteArray body;
    const int round = stopRound;
    const FetchResult result = FetchWithEvents(
        manager, LimitedRequest(url, limits, true), limits,
        [&body](const QByteArray &block) {
            body += block;
            return true;
        },
        [round] { return stopRound != round; });

    switch (result.end) {
    case FetchEnd::Whole:
        break;
    case FetchEnd::Stopped:
        return std::nullopt;
    case FetchEnd::TooLarge:
        qWarning() << "Video service: the answer of" << shown << "is larger than 1 MB";
        return std::nullopt;
    case FetchEnd::TimedOut:
        qWarning() << "Video service: no whole answer from" << shown << "in" << timeout << "ms";
        return std::nullopt;
    default:
        qWarning() << "Video service: request to" << shown << "failed, status" << result.status << result.error;
        return std::nullopt;
    }
    if (result.status != 200) {
        qWarning() << "Video service: request to" << shown << "failed, status" << result.status;
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !json.isObject()) {
        qWarning() << "Video service: the answer of" << shown << "is not a JSON object";
        return std::nullopt;
    }
    ended(AskEnd::Answered);
    return json.object();
}

/// items[0].<group>.<field> as text, empty when any step is missing.
QString firstItemText(const QJsonObject &answer, const char *group, const char *field)
{
    const QJsonValue items = answer.value(QLatin1String("items"));
    if (!items.isArray() || items.toArray().isEmpty())
        return QString();
    return items.toArray().at(0).toObject().value(QLatin1String(group)).toObject().value(QLatin1String(field)).toString();
}

QString requestVideoField(const QString &id, const char *fields, const char *part, const char *group, const char *field)
{
    const std::optional<QJsonObject> answer =
        askService(QStringLiteral("/youtube/v3/videos"), {{QStringLiteral("fields"), QLatin1String(fields)},
                                                          {QStringLiteral("part"), QLatin1String(part)},
                                                          {QStringLiteral("id"), id}});
    return answer ? firstItemText(*answer, group, field) : QString();
}

} // namespace

QString VideoServiceEmbedAddress()
{
    return SettingsIni().readString(kLinksSection, kVideoEmbedAddressKey,
                                    QString(kVideoServiceEmbedAddress) + QLatin1Char('/'));
}

QString VideoServiceThumbnailAddress()
{
    return SettingsIni().readString(kLinksSection, kVideoThumbnailAddressKey, QStringLiteral("https://img.youtube.com"));
}

bool IsValidVideoId(const QString &id)
{
    if (id.isEmpty() || id.size() > 64)
        return false;
    for (const QChar c : id) {
        const ushort u = c.unicode();
        const bool letter = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
        if (!letter && !(u >= '0' && u <= '9') && u != '-' && u != '_')
            return false;
    }
    return true;
}

QString VideoIdFromAddress(const QString &address)
{
    QString id = address;
    for (const QString &part : address.split(QLatin1Char('&'))) {
        const qsizetype at = part.indexOf(QLatin1String("?v="));
        if (at >= 0) {
            id = part.mid(at + 3);
            break;
        }
    }
    id = id.trimmed();
    return IsValidVideoId(id) ? id : QString();
}

int IsoDurationToSeconds(const QString &duration)
{
    QString text = duration.trimmed();
    qint64 days = 0;
    // A day part before "T" counts too: a video of a day and two hours is not one of no hours.
    if (text.startsWith(QLatin1Char('P')) && !text.startsWith(QLatin1String("PT"))) {
        const qsizetype d = text.indexOf(QLatin1Char('D'));
        const qsizetype t = text.indexOf(QLatin1Char('T'));
        if (d > 1 && (t < 0 || d < t)) {
            days = wholeNumber(text.mid(1, d - 1)).value_or(0);
            text = t < 0 ? QString() : QStringLiteral("PT") + text.mid(t + 1);
        }
    }
    text.remove(QLatin1String("PT"));
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;
    const auto take = [&text](QChar unit, qint64 &into) {
        if (!text.contains(unit))
            return;
        const qsizetype at = text.indexOf(unit);
        into = wholeNumber(text.left(at)).value_or(0);
        text = text.mid(at + 1);
    };
    take(QLatin1Char('H'), hours);
    take(QLatin1Char('M'), minutes);
    if (text.contains(QLatin1Char('S')))
        seconds = wholeNumber(QString(text).remove(QLatin1Char('S'))).value_or(0);
    const qint64 total = days * 86400 + hours * 3600 + minutes * 60 + seconds;
    return int(qMin<qint64>(total, std::numeric_limits<int>::max()));
}

QString NormaliseVideoSearch(const QString &text)
{
    QString normal = text.toLower();
    normal.replace(QStringLiteral("æ"), QStringLiteral("ae"), Qt::CaseInsensitive);
    normal.replace(QStringLiteral("ø"), QStringLiteral("oe"), Qt::CaseInsensitive);
    normal.replace(QStringLiteral("å"), QStringLiteral("aa"), Qt::CaseInsensitive);
    normal.replace(QStringLiteral("ö"), QStringLiteral("o"), Qt::CaseInsensitive);
    normal.replace(QLatin1Char(' '), QLatin1Char('+'));
    return normal;
}

int GetVideoDuration(const QString &id)
{
    if (!IsValidVideoId(id))
        return 0;
    IniDocument cache(titlesCacheFile());
    const int known = cache.readInteger(id, QStringLiteral("duration"), 0);
    if (known > 0)
        return known;
    const QString duration =
        requestVideoField(id, "items/contentDetails/duration", "contentDetails", "contentDetails", "duration");
    if (duration.isEmpty())
        return 0;
    const int seconds = IsoDurationToSeconds(duration);
    // Read again: the wait let other calls write meanwhile.
    // A cache that cannot be read starts empty.
    (void)cache.load(titlesCacheFile());
    cache.writeInteger(id, QStringLiteral("duration"), seconds);
    saveCache(cache);
    return seconds;
}

QString GetVideoTitle(const QString &id)
{
    if (!IsValidVideoId(id))
        return QString();
    IniDocument cache(titlesCacheFile());
    QString title = cache.readString(id, QStringLiteral("title"), QString());
    if (!title.isEmpty())
        return title;
    title = requestVideoField(id, "items/snippet/title", "snippet", "snippet", "title");
    if (!title.isEmpty()) {
        (void)cache.load(titlesCacheFile());
        cache.writeString(id, QStringLiteral("title"), title);
        saveCache(cache);
    }
    return title;
}

QString SearchVideos(const QString &text, int maximum, VideoSearchOutcome *outcome)
{
    const auto report = [outcome](VideoSearchOutcome how) {
        if (outcome)
            *outcome = how;
    };
    AskEnd end = AskEnd::NoAnswer;
    const std::optional<QJsonObject> answer = askService(
        QStringLiteral("/youtube/v3/search"),
        {{QStringLiteral("fields"), QStringLiteral("items/id/videoId")},
         {QStringLiteral("part"), QStringLiteral("id")},
         {QStringLiteral("type"), QStringLiteral("video")},
         {QStringLiteral("maxResults"), QString::number(maximum)},
         // Only blanks become "+"; "&", "#" and "=" are encoded by the query, so they stay words.
         {QStringLiteral("q"), QString(text).replace(QLatin1Char(' '), QLatin1Char('+'))}},
        &end);
    if (!answer) {
        report(end == AskEnd::NotSetUp ? VideoSearchOutcome::NotSetUp : VideoSearchOutcome::NoAnswer);
        return QString();
    }
    const QJsonValue items = answer->value(QLatin1String("items"));
    if (!items.isArray()) {
        report(VideoSearchOutcome::NoAnswer);
        return QString();
    }
    QString ids;
    for (const QJsonValue item : items.toArray()) {
        const QString id = item.toObject().value(QLatin1String("id")).toObject().value(QLatin1String("videoId")).toString();
        // An id goes on to windows, file names and addresses: only a well-formed one is kept.
        if (IsValidVideoId(id))
            ids += QLatin1Char(' ') + id;
    }
    report(ids.isEmpty() ? VideoSearchOutcome::NothingFound : VideoSearchOutcome::Found);
    return ids.trimmed();
}

QString SearchVideosCached(const QString &text, int maximum, const QDate &today, VideoSearchOutcome *outcome)
{
    const qint64 stamp = today.toJulianDay();
    IniDocument cache(searchCacheFile());
    const QString normal = NormaliseVideoSearch(text);
    const QString section = EscapeIniName(normal);
    if (normal != text)
        cache.eraseSection(EscapeIniName(text));
    // A stamp that is not a day up to today (an old form, a garbled file) has expired too.
    const auto fresh = [stamp](qint64 date) { return date <= stamp && stamp - date < kSearchCacheDays; };
    for (const QString &name : cache.readSections())
        if (!fresh(cache.readString(name, QStringLiteral("Date"), QStringLiteral("0")).toLongLong()))
            cache.eraseSection(name);
    const qint64 date = cache.readString(section, QStringLiteral("Date"), QStringLiteral("0")).toLongLong();
    QStringList kept;
    for (const QString &id : cache.readString(section, QStringLiteral("API_Res"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (IsValidVideoId(id))
            kept << id;
    const QString cached = kept.join(QLatin1Char(' '));
    if (!cached.isEmpty() && fresh(date)) {
        saveCache(cache);
        if (outcome)
            *outcome = VideoSearchOutcome::Found;
        return cached;
    }
    saveCache(cache);
    const QString answer = SearchVideos(normal, maximum, outcome).trimmed();
    if (!answer.isEmpty()) {
        (void)cache.load(searchCacheFile());
        cache.writeString(section, QStringLiteral("API_Res"), answer);
        cache.writeString(section, QStringLiteral("Date"), QString::number(stamp));
        saveCache(cache);
    }
    return answer;
}

bool VideoServiceRequestRunning()
{
    return runningRequests > 0;
}

void StopVideoServiceRequests()
{
    ++stopRound;
}

} // namespace quorelle::core
