/*
 * Runs the video service against a local HTTP server and checks three things: the answer returned,
 * the requests that reached the server, and what was left in the two cache files. The fixture
 * points the settings at that server and removes the caches around each test, so a repeated call
 * shows whether the cache or the server answered. Tests of waiting replace real time with a test
 * clock, which must be in place before the request starts.
 */
#include "core/video_service/video_service.h"

#include "core/files/folders.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "support/logged_warnings.h"
#include "support/manual_clock_scope.h"
#include "support/test_http_server.h"
#include "support/waiting_clock_driver.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

using namespace quorelle;
using namespace quorelle::core;
using quorelle::test::TestHttpServer;

namespace {

const QString kVideosPath = QStringLiteral("/youtube/v3/videos");
const QString kSearchPath = QStringLiteral("/youtube/v3/search");
// The fixture stores this in the settings, the expected requests end with it, and the last test
// looks for it in the logged warnings.
const QString kVideoTestKey = QStringLiteral("AIzaTESTKEY_0123456789-abcdefghijklmnopq");

// Puts the text into the JSON without escaping, so it must hold no quotes or backslashes.
QByteArray durationAnswer(const char *duration)
{
    return QByteArray(R"({"items":[{"contentDetails":{"duration":")") + duration + R"("}}]})";
}

// The comma goes in front of each item but the first; an empty list gives a valid answer with an
// empty array.
QByteArray searchAnswer(const QStringList &ids)
{
    QByteArray items;
    for (const QString &id : ids)
        items += (items.isEmpty() ? "" : ",") + QByteArray(R"({"id":{"videoId":")") + id.toUtf8() + R"("}})";
    return "{\"items\":[" + items + "]}";
}

/// The data interface at the local server, with fresh caches.
class VideoService : public ::testing::Test
{
protected:
    VideoService()
    {
        // The server is a member, so it is already constructed when this body asks for its
        // address.
        SettingsIni().writeString(kLinksSection, kVideoDataAddressKey, server.url());
        SettingsIni().writeString(kLinksSection, kVideoDataKeyKey, kVideoTestKey);
        // Far beyond what the local server takes on a loaded machine: a wait that must end by
        // the time runs on the test clock (ManualClockScope with a WaitingClockDriver).
        SettingsIni().writeInteger(kLinksSection, kVideoDataTimeoutKey, 30000);
        removeCaches();
    }
    // Deletes the keys so that later tests in the same program don't inherit the address of a
    // server that is gone.
    ~VideoService() override
    {
        for (const QLatin1String key : {kVideoDataAddressKey, kVideoDataKeyKey, kVideoDataTimeoutKey})
            SettingsIni().deleteKey(kLinksSection, key);
        removeCaches();
    }
    static void removeCaches()
    {
        QFile::remove(titles());
        QFile::remove(searches());
    }
    static QString titles() { return GetAppDataFolder() + QStringLiteral("YTTitlesDuration.ini"); }
    static QString searches() { return GetAppDataFolder() + QStringLiteral("YTSearchCache.ini"); }
    static QString cached(const QString &file, const QString &section, const char *key)
    {
        return IniDocument(file).readString(section, QLatin1String(key), QStringLiteral("<none>"));
    }

    TestHttpServer server;
};

} // namespace

TEST(IsoDurationToSeconds, ReadsEachPartAndCountsOnlyWholeNumbers)
{
    // Parts add up, as in 3600 + 120 + 3 = 3723 for the first case. A part without a whole number
    // counts as nothing while the others still count, so PT1HxM5S gives 3600 + 5. A sum beyond the
    // int range stops at 2147483647.
    const struct
    {
        const char *text;
        int seconds;
    } cases[] = {
        {"PT1H2M3S", 3723}, {"PT45S", 45}, {"PT4M", 240}, {"PT2H", 7200}, {"P1DT2H", 93600}, {"P2D", 172800},
        {"", 0},            {"PTxS", 0},   {"PT-5S", 0},  {"PT1HxM5S", 3605}, {"PT0S", 0},
        {"PT99999999999H", 2147483647},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsoDurationToSeconds(QLatin1String(c.text)), c.seconds) << c.text;
}

TEST(VideoSearchText, IsNormalisedForTheCacheAndTheRequest)
{
    // Letters become lower case, Æ, Ø and Å become two letters each, Ö loses its dots, and a blank
    // becomes a plus. Spellings that differ only in case thus share one cache entry.
    EXPECT_EQ(NormaliseVideoSearch(QStringLiteral("Æble Grød")), QStringLiteral("aeble+groed"));
    EXPECT_EQ(NormaliseVideoSearch(QStringLiteral("Å Ö ø")), QStringLiteral("aa+o+oe"));
}

TEST_F(VideoService, ADurationIsAskedOnceThenComesFromTheCache)
{
    server.route(kVideosPath, durationAnswer("PT1H2M3S"));
    EXPECT_EQ(GetVideoDuration(QStringLiteral("ABC_12-x")), 3723);
    EXPECT_EQ(GetVideoDuration(QStringLiteral("ABC_12-x")), 3723);
    // An assertion, since the next check indexes the list and an empty one must end the test
    // first.
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0], QStringLiteral("/youtube/v3/videos?fields=items/contentDetails/duration"
                                                 "&part=contentDetails&id=ABC_12-x&key=") + kVideoTestKey);
    // The cache holds the converted seconds, not the ISO text of the answer.
    EXPECT_EQ(cached(titles(), QStringLiteral("ABC_12-x"), "duration"), QStringLiteral("3723"));
}

TEST_F(VideoService, ADurationOfNoneIsAskedAgainAndFailuresCacheNothing)
{
    server.route(kVideosPath, durationAnswer("PT0S"));
    // Zero also stands for "not known", so it must not count as a cache hit: two calls make two
    // requests.
    EXPECT_EQ(GetVideoDuration(QStringLiteral("ABC")), 0);
    EXPECT_EQ(GetVideoDuration(QStringLiteral("ABC")), 0);
    EXPECT_EQ(server.count(kVideosPath), 2);

    // The refused answer carries a valid body, so only its status can rule it out. The others have
    // status 200 and must fail on their content.
    const struct
    {
        int status;
        QByteArray body;
        const char *why;
    } failures[] = {
        {403, durationAnswer("PT5S"), "refused"},
        {200, "<html>quota</html>", "not JSON"},
        {200, R"({"items":[{"contentDetails":{"duration":"PT5S"}})", "truncated"},
        {200, QByteArray(5000, '[') + QByteArray(5000, ']'), "deeply nested"},
        {200, R"({"items":{"contentDetails":{"duration":"PT5S"}}})", "items no array"},
        {200, R"({"items":[]})", "no items"},
        {200, R"([1,2])", "no object"},
    };
    for (const auto &f : failures) {
        SCOPED_TRACE(f.why);
        server.route(kVideosPath, f.status, f.body);
        // One id serves all the cases, which works only because no failure leaves an entry behind
        // for the next. The title request goes to the same path and meets the same failure.
        EXPECT_EQ(GetVideoDuration(QStringLiteral("DEF")), 0);
        EXPECT_EQ(GetVideoTitle(QStringLiteral("DEF")), QString());
        EXPECT_EQ(cached(titles(), QStringLiteral("DEF"), "duration"), QStringLiteral("<none>"));
        EXPECT_EQ(cached(titles(), QStringLiteral("DEF"), "title"), QStringLiteral("<none>"));
    }
}

// A service that sends its answer a byte at a time never fell silent: the simple window's
// duration never came, so it never closed, and the search window waited minutes without a word.
TEST_F(VideoService, AServiceThatTricklesItsAnswerGivesNoneByTheSetTime)
{
    test::ManualClockScope clock;
    test::WaitingClockDriver driver(100);
    // Replaces the fixture's 30000 and sets the bound for the last check.
    SettingsIni().writeInteger(kLinksSection, kVideoDataTimeoutKey, 15000);
    TestHttpServer::Answer trickling;
    // The duration answer is 50 bytes, so at 20 ms a byte it takes about a second of real time,
    // far less than the 15 seconds allowed on the test clock.
    trickling.trickleMs = 20;
    trickling.body = durationAnswer("PT5S");
    server.route(kVideosPath, trickling);
    trickling.body = searchAnswer({QStringLiteral("AAAAAAAAAAA")});
    server.route(kSearchPath, trickling);

    // Waited on the wall clock, the trickled answers would come whole: a duration and a find.
    EXPECT_EQ(GetVideoDuration(QStringLiteral("ABC")), 0);
    EXPECT_EQ(cached(titles(), QStringLiteral("ABC"), "duration"), QStringLiteral("<none>"));
    // Starts as the wrong value, so that the check below proves the call set it.
    VideoSearchOutcome outcome = VideoSearchOutcome::Found;
    EXPECT_EQ(SearchVideos(QStringLiteral("hest"), 50, &outcome), QString());
    EXPECT_EQ(outcome, VideoSearchOutcome::NoAnswer);
    EXPECT_GE(clock.clock.milliseconds(), 2u * 15000u) << "each request had its whole time";
}

TEST_F(VideoService, ATitleIsAskedOnceAndCached)
{
    // Brackets and the equals sign have a meaning in an INI file, and the Danish letters need the
    // right encoding; the second call shows that the title survives being stored and read back.
    server.route(kVideosPath, QByteArray(R"({"items":[{"snippet":{"title":"Æbler [og] = pærer"}}]})"));
    EXPECT_EQ(GetVideoTitle(QStringLiteral("T1")), QStringLiteral("Æbler [og] = pærer"));
    EXPECT_EQ(GetVideoTitle(QStringLiteral("T1")), QStringLiteral("Æbler [og] = pærer"));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0], QStringLiteral("/youtube/v3/videos?fields=items/snippet/title&part=snippet&id=T1&key=") + kVideoTestKey);
}

TEST_F(VideoService, IdsOutsideTheRuleAreNeverSent)
{
    server.route(kVideosPath, durationAnswer("PT5S"));
    // In turn an empty id, one that climbs out of the path, one that would add a query parameter,
    // and one that is too long at 65 characters.
    for (const QString &id : {QString(), QStringLiteral("../x"), QStringLiteral("a&key=b"), QString(65, QLatin1Char('a'))}) {
        EXPECT_EQ(GetVideoDuration(id), 0);
        EXPECT_EQ(GetVideoTitle(id), QString());
    }
    // The server would give a duration but holds no title, so for titles only the empty request
    // list proves that nothing was sent.
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(VideoService, SearchWordsAreNormalisedCachedAndSentWhole)
{
    server.route(kSearchPath, searchAnswer({QStringLiteral("id1"), QStringLiteral("id2")}));
    EXPECT_EQ(SearchVideosCached(QStringLiteral("Æble Grød"), 25), QStringLiteral("id1 id2"));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0], QStringLiteral("/youtube/v3/search?fields=items/id/videoId&part=id&type=video"
                                                 "&maxResults=25&q=aeble+groed&key=") + kVideoTestKey);
    // The normalised words name the section, not the text as typed.
    EXPECT_EQ(cached(searches(), QStringLiteral("aeble+groed"), "API_Res"), QStringLiteral("id1 id2"));

    // Words holding the query's own signs stay one q and add or override nothing.
    EXPECT_EQ(SearchVideos(QStringLiteral("a&maxResults=1 #x"), 25), QStringLiteral("id1 id2"));
    // The ampersand, equals sign and hash are percent-encoded. Left bare, the hash would start a
    // fragment and cut the key off the request.
    EXPECT_EQ(server.requests.last(), QStringLiteral("/youtube/v3/search?fields=items/id/videoId&part=id&type=video"
                                                     "&maxResults=25&q=a%26maxResults%3D1+%23x&key=") + kVideoTestKey);
}

TEST_F(VideoService, SearchAnswersOnlyWellFormedIds)
{
    server.route(kSearchPath, searchAnswer({QStringLiteral("good"), QString(5000, QLatin1Char('x')), QStringLiteral("a/b"),
                                        QStringLiteral("also_good")}));
    // Bad ids are dropped one by one and the rest keep their order. SearchVideos doesn't read the
    // cache, so the same words can be asked three times with different answers.
    EXPECT_EQ(SearchVideos(QStringLiteral("x"), 10), QStringLiteral("good also_good"));
    server.route(kSearchPath, QByteArray(R"({"items":"none"})"));
    EXPECT_EQ(SearchVideos(QStringLiteral("x"), 10), QString());
    server.route(kSearchPath, QByteArray(R"({"items":[{"id":{"videoId":)"));
    EXPECT_EQ(SearchVideos(QStringLiteral("x"), 10), QString());
}

TEST_F(VideoService, ASearchLivesSixDaysAfterItsDayAcrossMonthAndYearEnds)
{
    server.route(kSearchPath, searchAnswer({QStringLiteral("first")}));
    // The seventh day falls in the same month, in the next month and in the next year, so
    // comparing days of the month alone would fail.
    for (const QDate start : {QDate(2026, 5, 10), QDate(2027, 1, 28), QDate(2026, 12, 28)}) {
        SCOPED_TRACE(start.toString(Qt::ISODate).toStdString());
        // The start dates don't rise and the search word is the same, so an entry from the round
        // before could still answer.
        removeCaches();
        server.requests.clear();
        server.route(kSearchPath, searchAnswer({QStringLiteral("first")}));
        EXPECT_EQ(SearchVideosCached(QStringLiteral("hest"), 5, start), QStringLiteral("first"));
        // From here the server would say "second", so "first" can only come from the cache.
        server.route(kSearchPath, searchAnswer({QStringLiteral("second")}));
        for (int day = 1; day <= 6; ++day)
            EXPECT_EQ(SearchVideosCached(QStringLiteral("hest"), 5, start.addDays(day)), QStringLiteral("first")) << day;
        EXPECT_EQ(server.count(kSearchPath), 1);
        // Another search on day 7 erases the old answer.
        SearchVideosCached(QStringLiteral("ko"), 5, start.addDays(7));
        // The search for other words clears out the expired entry, even though nobody asked for
        // it.
        EXPECT_EQ(cached(searches(), QStringLiteral("hest"), "API_Res"), QStringLiteral("<none>"));
        EXPECT_EQ(SearchVideosCached(QStringLiteral("hest"), 5, start.addDays(7)), QStringLiteral("second"));
    }
}

TEST_F(VideoService, OldAndGarbledCacheEntriesExpire)
{
    {
        // The file is written before the service has run, so its folder may not exist yet. The
        // inner block closes the file, which flushes it before the first search reads it.
        QDir().mkpath(GetAppDataFolder());
        QFile file(searches());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Dates are Julian day numbers, about 2.46 million for the day tested. The first entry is
        // far too old and the second lies far in the future. The third is fresh but holds
        // malformed ids, so its content must rule it out. The garbage between them must not upset
        // the reading.
        file.write("[hest]\nAPI_Res=old ../etc\nDate=739480\n[ko]\nAPI_Res=x\nDate=99999999999\n\x01\xff[[[==\n"
                   "[gris]\nAPI_Res=../../x a/b\nDate=" +
                   QByteArray::number(QDate(2026, 5, 10).toJulianDay()) + "\n");
    }
    server.route(kSearchPath, searchAnswer({QStringLiteral("new")}));
    EXPECT_EQ(SearchVideosCached(QStringLiteral("hest"), 5, QDate(2026, 5, 10)), QStringLiteral("new"));
    EXPECT_EQ(SearchVideosCached(QStringLiteral("ko"), 5, QDate(2026, 5, 10)), QStringLiteral("new"));
    EXPECT_EQ(SearchVideosCached(QStringLiteral("gris"), 5, QDate(2026, 5, 10)), QStringLiteral("new"));
    EXPECT_EQ(server.count(kSearchPath), 3);
}

TEST_F(VideoService, NoAddressOrNoKeyAsksNothing)
{
    server.route(kSearchPath, searchAnswer({QStringLiteral("x")}));
    server.route(kVideosPath, durationAnswer("PT5S"));
    for (const QLatin1String emptied : {kVideoDataAddressKey, kVideoDataKeyKey}) {
        // Both values are restored before one is emptied, so each round tests a single missing
        // setting.
        SettingsIni().writeString(kLinksSection, kVideoDataAddressKey, server.url());
        SettingsIni().writeString(kLinksSection, kVideoDataKeyKey, kVideoTestKey);
        SettingsIni().writeString(kLinksSection, emptied, QString());
        EXPECT_EQ(SearchVideosCached(QStringLiteral("x"), 5), QString());
        EXPECT_EQ(GetVideoDuration(QStringLiteral("ABC")), 0);
        EXPECT_EQ(GetVideoTitle(QStringLiteral("ABC")), QString());
    }
    // Plain http goes to this machine only.
    SettingsIni().writeString(kLinksSection, kVideoDataKeyKey, kVideoTestKey);
    SettingsIni().writeString(kLinksSection, kVideoDataAddressKey, QStringLiteral("http://example.org"));
    EXPECT_EQ(GetVideoDuration(QStringLiteral("ABC")), 0);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(VideoService, RedirectsElsewhereStallsAndHugeAnswersGiveNothingAndLogNoKey)
{
    // Declared first so that it collects the warnings of every step below.
    test::Warnings warnings;
    TestHttpServer other;
    other.route(kVideosPath, durationAnswer("PT5S"));
    // The other server has a valid answer ready, so a redirect that was followed would show as a
    // duration of 5 and as a request there.
    server.redirect(kVideosPath, QStringLiteral("http://localhost:%1/youtube/v3/videos").arg(other.port()));
    EXPECT_EQ(GetVideoDuration(QStringLiteral("ABC")), 0);
    EXPECT_TRUE(other.requests.isEmpty());

    server.stall(kVideosPath);
    EXPECT_FALSE(VideoServiceRequestRunning());
    {
        // The test clock lives only in this block; the requests after it run on ordinary time
        // again.
        test::ManualClockScope clock;
        test::WaitingClockDriver driver(100);
        EXPECT_EQ(GetVideoDuration(QStringLiteral("ABC")), 0);
        EXPECT_GE(clock.clock.milliseconds(), 30000u) << "the silent service had its whole time";
    }
    EXPECT_FALSE(VideoServiceRequestRunning());

    // Well-formed JSON of just over 10 MiB, so only its size can be the reason for giving no
    // title.
    QByteArray huge = R"({"items":[{"snippet":{"title":")" + QByteArray(10 * 1024 * 1024, 'a') + R"("}}]})";
    server.route(kVideosPath, huge);
    EXPECT_EQ(GetVideoTitle(QStringLiteral("ABC")), QString());
    TestHttpServer::Answer unannounced;
    unannounced.body = huge;
    // Without an announced length the size shows only while the body arrives, so a check of the
    // header alone would not stop it.
    unannounced.noLength = true;
    server.route(kVideosPath, unannounced);
    EXPECT_EQ(GetVideoTitle(QStringLiteral("ABC")), QString());

    // Without any warnings the loop would check nothing and still pass.
    ASSERT_FALSE(warnings.texts.isEmpty());
    for (const QString &text : warnings.texts)
        EXPECT_FALSE(text.contains(kVideoTestKey)) << text.toStdString();
}
