/*
 * Tests which addresses the embedded video page opens and how those addresses are built. The
 * fixture runs a local HTTP server and stores its URL in the QTB/MakerWebAddress setting, from
 * which PlayerPageAddress builds the address that is then passed to navigate. The tests judge the
 * outcome from the navigateComplete signal, the view's URL and text, the logged warnings and the
 * server's request counts. The setting is shared state, so it has to be written before an address
 * is built and is deleted again when a test ends.
 */
#include "webview/web_player_page.h"

#include "core/project/settings_store.h"
#include "support/logged_warnings.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>

using namespace quorelle;

namespace {

// The player page of the tests: it shows the id it was given as its query text.
const QByteArray kPlayerHtml =
    "<html><body><div id=\"id\"></div>"
    "<script>document.getElementById('id').textContent = location.search.substring(1);</script>"
    "</body></html>";

// Script results arrive asynchronously, so this runs the event loop in 10 ms steps, up to 500
// times, about five seconds in all. An empty string can mean either an empty page or no answer in
// that time.
QString pageText(QWebEngineView *view)
{
    std::optional<QString> text;
    view->page()->runJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                                [&text](const QVariant &value) { text = value.toString(); });
    for (int i = 0; i < 500 && !text; ++i)
        QTest::qWait(10);
    return text.value_or(QString());
}

class WebPlayerPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.route(QStringLiteral("/qryoutube/100.htm"), kPlayerHtml);
        server.route(QStringLiteral("/elsewhere.htm"), QByteArray("<html><body>elsewhere</body></html>"));
        core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"), server.url("/"));
        page = new webview::WebPlayerPage(&host);
        page->widget()->resize(320, 200);
        host.show();
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the page goes while its host widget
        // and the server still exist.
        delete page;
        core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"));
    }

    test::TestHttpServer server;
    QWidget host;
    webview::WebPlayerPage *page = nullptr;
};

TEST_F(WebPlayerPageTest, APlayerPageFromTheServerLoadsAndShowsItsId)
{
    // The spy has to be connected before navigate, or an early signal would be missed.
    QSignalSpy complete(page, &media::PlayerPage::navigateComplete);
    const QUrl address = media::PlayerPageAddress(media::kFullPlayerPage, QStringLiteral("dQw4w9WgXcQ"));
    ASSERT_FALSE(address.isEmpty());
    page->navigate(address);
    ASSERT_TRUE(complete.wait(20000));
    EXPECT_EQ(complete.first().first().toUrl(), address);
    // The query is "?dQw4w9WgXcQ"; the page's script drops the question mark and shows the rest,
    // so this proves that the id reached the page and that its script ran.
    EXPECT_EQ(pageText(page->view()), QStringLiteral("dQw4w9WgXcQ"));
    EXPECT_EQ(server.count(QStringLiteral("/qryoutube/100.htm")), 1);
}

// Neither another page of the site, another host nor a local file may take the player's place,
// whether the program asks for it or the page's own script does.
TEST_F(WebPlayerPageTest, AddressesOutsideThePlayerPagesAreRefused)
{
    for (const QString &refused : {server.url("/elsewhere.htm"), QStringLiteral("https://example.invalid/qryoutube/100.htm?x"),
                                   QStringLiteral("file:///etc/passwd")}) {
        page->navigate(QUrl(refused));
        // Nothing has been loaded yet, so an empty URL shows the refusal. This loop must therefore
        // stay ahead of the valid navigation below.
        EXPECT_TRUE(page->view()->url().isEmpty()) << refused.toStdString();
    }
    QSignalSpy complete(page, &media::PlayerPage::navigateComplete);
    page->navigate(media::PlayerPageAddress(media::kFullPlayerPage, QStringLiteral("abc")));
    ASSERT_TRUE(complete.wait(test::untilHangMs()));
    const QUrl player = page->view()->url();
    // The guard's refusal of a request names it. The engine refuses a local file to a page of
    // the web by itself, without a word: that moment has passed once a later request of the
    // page's script, one the guard refuses, has been refused.
    const struct
    {
        QString target;
        QString refusedLast;
    } scripted[] = {
        {server.url("/elsewhere.htm"), QStringLiteral("/elsewhere.htm")},
        {QStringLiteral("file:///etc/passwd"), QStringLiteral("/later.htm")},
    };
    for (const auto &c : scripted) {
        test::Warnings warnings;
        page->view()->page()->runJavaScript(QStringLiteral("location.href = '%1';").arg(c.target));
        if (c.refusedLast == QLatin1String("/later.htm"))
            page->view()->page()->runJavaScript(QStringLiteral("location.href = '%1';").arg(server.url("/later.htm")));
        // A changed URL also ends the wait, so a navigation that got through shows up at once in
        // the text check below instead of running into the timeout.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return !warnings.texts.filter(QStringLiteral("The video player refused to open")).filter(c.refusedLast).isEmpty()
                    || page->view()->url() != player;
            },
            test::untilHangMs()))
            << c.target.toStdString();
        EXPECT_EQ(pageText(page->view()), QStringLiteral("abc")) << c.target.toStdString();
    }
    // Zero requests show that the refusal came before anything was sent to the server, not after
    // the reply.
    EXPECT_EQ(server.count(QStringLiteral("/later.htm")), 0);
    EXPECT_EQ(server.count(QStringLiteral("/elsewhere.htm")), 0);
}

TEST(PlayerPageAddress, NeedsTheMakersAddressAndAValidId)
{
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"));
    EXPECT_TRUE(media::PlayerPageAddress(media::kFullPlayerPage, QStringLiteral("abc")).isEmpty());
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"), QStringLiteral("https://maker.example/"));
    // Letters, digits, hyphen and underscore pass unchanged, and the id becomes the whole query,
    // with no key in front.
    EXPECT_EQ(media::PlayerPageAddress(media::kSimplePlayerPage, QStringLiteral("a-b_C9")).toString(),
              QStringLiteral("https://maker.example/qryoutube/100s.htm?a-b_C9"));
    // Covers an empty id, query separators, markup and excessive length; each gives an empty
    // address, not a shortened or escaped one.
    for (const QString &bad : {QString(), QStringLiteral("a&b=c"), QStringLiteral("<script>"), QString(5000, QLatin1Char('a'))})
        EXPECT_TRUE(media::PlayerPageAddress(media::kFullPlayerPage, bad).isEmpty());
    // Plain HTTP is for this machine's test server only.
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"), QStringLiteral("http://maker.example/"));
    EXPECT_TRUE(media::PlayerPageAddress(media::kFullPlayerPage, QStringLiteral("abc")).isEmpty());
    // The checks above are all EXPECT, which carry on after a failure, so this cleanup is still
    // reached.
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"));
}

} // namespace
