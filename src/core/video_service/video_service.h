#pragma once

// The video service: its addresses, the id rule, and the client of its data interface that
// answers titles, durations and searches and keeps the answers in two caches in the per-user
// folder. Both programs' video-service windows and the editor's link dialog use it.

#include <QDate>
#include <QLatin1String>
#include <QString>

namespace quorelle::core {

/// Settings section "Links": the embed, thumbnail and data addresses, the data key and the
/// request timeout in milliseconds. The data address and key are empty unless the
/// installation sets them; nothing is asked of the service then.
inline constexpr QLatin1String kLinksSection("Links");
inline constexpr QLatin1String kVideoEmbedAddressKey("VideoEmbedAddress");
inline constexpr QLatin1String kVideoThumbnailAddressKey("VideoThumbnailAddress");
inline constexpr QLatin1String kVideoDataAddressKey("VideoDataAddress");
inline constexpr QLatin1String kVideoDataKeyKey("VideoDataKey");
inline constexpr QLatin1String kVideoDataTimeoutKey("VideoDataTimeoutMs");
/// The watch address a video id is appended to, as the link dialog shows a stored video.
inline constexpr QLatin1String kVideoServiceWatchAddress("https://www.youtube.com/watch?v=");

/// The embed address with its final "/" (setting, the stored form's address by default).
QString VideoServiceEmbedAddress();
/// The host the thumbnail path "/vi/<id>/0.jpg" is appended to (setting).
QString VideoServiceThumbnailAddress();

/// True for a video id: 1 to 64 letters a-z, A-Z, digits, "-" and "_".
bool IsValidVideoId(const QString &id);
/// The video id of an address pasted or typed: the text after "?v=" of the first
/// "&"-separated part holding it, else the whole text; empty when that is no valid id.
QString VideoIdFromAddress(const QString &address);

/// Seconds of an ISO-8601 duration "P#DT#H#M#S" (every part optional); a part that is no
/// whole number counts 0.
int IsoDurationToSeconds(const QString &duration);

/// The search text as it is cached and sent: lower case, "æ" "ae", "ø" "oe", "å" "aa",
/// "ö" "o", every blank "+".
QString NormaliseVideoSearch(const QString &text);

/// Seconds of the video, from "YTTitlesDuration.ini" when known, else asked and cached;
/// 0 when the service gives none (asked again next time).
int GetVideoDuration(const QString &id);
/// The video's title, cached the same way; empty when the service gives none.
QString GetVideoTitle(const QString &id);
/// Why a search gave what it gave, for a window to say so when it shows nothing.
enum class VideoSearchOutcome {
    Found,
    NothingFound, ///< the service answered with no video
    NotSetUp,     ///< no data address or key: nothing was asked
    NoAnswer,     ///< no answer in time, an HTTP error, an answer that is no search answer
};

/// The ids of the videos found for `text`, separated by single blanks; empty when nothing
/// is found or the request fails (`outcome` says which).
QString SearchVideos(const QString &text, int maximum, VideoSearchOutcome *outcome = nullptr);
/// SearchVideos for the normalised text, answered from "YTSearchCache.ini" for six days after
/// the day (`today`) an answer was cached; older answers are erased.
QString SearchVideosCached(const QString &text, int maximum, const QDate &today = QDate::currentDate(),
                           VideoSearchOutcome *outcome = nullptr);

/// True while a request to the data interface runs: its wait lets events flow, so the
/// window that asked ignores its own commands meanwhile.
bool VideoServiceRequestRunning();
/// Ends the requests that run now at once, with no answer: the window that asked is closing.
void StopVideoServiceRequests();

} // namespace quorelle::core
