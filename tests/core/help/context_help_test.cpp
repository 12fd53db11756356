/*
 * Checks where a help request ends up: on a page of the shipped manual when no web address is set,
 * or on the maker's site when one is. FileOpener and BrowserStandIn catch the addresses that would
 * otherwise leave the program, and the tests compare those. The language, the settings and the
 * clipboard outlive a single test, so guards or closing lines put the first two back.
 */
#include "core/base/scripted_dialog_service.h"
#include "core/help/context_help.h"
#include "core/text/ui_language.h"

#include "core/project/settings_store.h"

#include "support/file_opener.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

using namespace quorelle::core;
using quorelle::test::FileOpener;

namespace {

/// Takes the place of the browser for http and https addresses.
class BrowserStandIn : public QObject
{
    Q_OBJECT
public:
    // QDesktopServices calls the handler by its slot name, so "open" has to stay a slot with this
    // spelling and a QUrl parameter. Both schemes lead to the same list.
    BrowserStandIn()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    // The handlers hold a pointer to this object, so they must be gone before it is.
    ~BrowserStandIn() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

// Sets the web address for as long as the object lives. The destructor deletes the key instead of
// restoring an earlier value, so later tests start without an address.
struct HelpSetting
{
    explicit HelpSetting(const QString &address)
    {
        SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"), address);
    }
    ~HelpSetting() { SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress")); }
};

} // namespace

TEST(ShowContextHelp, WithoutWebAddressOpensTheShippedManualPageInTheLanguageInUse)
{
    const struct
    {
        Language language;
        const char *topic;
        const char *page;
        const char *anchor;
    } cases[] = {
        {Language::English, "0", "en/index.html", ""},
        {Language::Danish, "0", "da/index.html", ""},
        {Language::English, "27", "en/templates.html", "crossword"},
        {Language::Danish, "18", "da/timelines.html", ""},
        {Language::English, "19", "en/packing.html", ""},
        {Language::Danish, "22", "da/scanning.html", ""},
        {Language::English, "7", "en/objects.html", "text"},
        {Language::Danish, "html", "da/packing.html", "html"},
        {Language::English, "drag-drop-example", "en/templates.html", "drag-drop"},
        {Language::Danish, "36", "da/templates.html", "hide-show"},
        {Language::English, "41", "en/templates.html", "drag-drop"},
        {Language::Danish, "buttons", "da/objects.html", "buttons"},
        {Language::English, "align", "en/objects.html", "align"},
        // A topic the manual does not know opens its contents, not nothing.
        {Language::English, "99", "en/index.html", ""},
    };
    for (const auto &c : cases) {
        setUILanguage(c.language);
        ScopedScriptedDialogs dialogs;
        FileOpener files;
        // A known text put there beforehand makes any write to the clipboard show up in the check
        // at the end of the round.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        ShowContextHelp(QLatin1String(c.topic));
        // Stops here on an empty list, since front() needs an element. The opener is new in each
        // round, so one entry means one page for this topic.
        ASSERT_EQ(files.opened.size(), 1) << c.topic;
        const QUrl url = files.opened.front();
        EXPECT_TRUE(url.toLocalFile().endsWith(QStringLiteral("/share/quorelle/help/") + QLatin1String(c.page))) << url.toString().toStdString();
        // The path ending alone would also fit a page that was never installed, so the file itself
        // is looked for too.
        EXPECT_TRUE(QFileInfo(url.toLocalFile()).isFile()) << url.toString().toStdString();
        EXPECT_EQ(url.fragment(), QLatin1String(c.anchor)) << c.topic;
        // Every anchor the table names is one the page has.
        if (*c.anchor) {
            QFile page(url.toLocalFile());
            ASSERT_TRUE(page.open(QIODevice::ReadOnly));
            EXPECT_TRUE(page.readAll().contains(QByteArray("id=\"") + c.anchor + '"')) << c.page << "#" << c.anchor;
        }
        // The clipboard is the maker's site's business, not the manual's.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        EXPECT_TRUE(dialogs.texts(ScriptedDialogService::Kind::Information).isEmpty());
    }
    // The language is shared by the whole process, and the home page test below expects its first
    // address without "en/".
    setUILanguage(Language::Danish);
}

// Windows that share a topic on the maker's site have sections of their own in the manual: the
// bubble window's topic is the effects window's, its section is the bubbles'.
TEST(ShowContextHelp, ASectionNamedByTheWindowWinsOverTheTopicsOwn)
{
    setUILanguage(Language::English);
    ScopedScriptedDialogs dialogs;
    FileOpener files;
    ShowContextHelp(QStringLiteral("1"), QStringLiteral("objects#bubbles"));
    // The same topic without a section falls back on its own anchor, "effects". Both calls go to
    // one opener, so the order of the list is the order of the calls.
    ShowContextHelp(QStringLiteral("1"));
    ASSERT_EQ(files.opened.size(), 2);
    EXPECT_TRUE(files.opened[0].toLocalFile().endsWith(QStringLiteral("/help/en/objects.html")));
    EXPECT_EQ(files.opened[0].fragment(), QStringLiteral("bubbles"));
    EXPECT_EQ(files.opened[1].fragment(), QStringLiteral("effects"));
    QFile page(files.opened[0].toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("id=\"bubbles\""));
    setUILanguage(Language::Danish);
}

TEST(ShowContextHelp, ASetWebAddressWinsOverTheShippedManual)
{
    // With or without a closing slash, the address must give the same result, with exactly one
    // slash before "manual".
    for (const QString &site : {QStringLiteral("https://maker.example/"), QStringLiteral("https://maker.example")}) {
        // Has to live through the call below, because the address is gone from the settings once
        // it is destroyed.
        HelpSetting setting(site);
        BrowserStandIn browser;
        FileOpener files;
        ShowContextHelp(QStringLiteral("34"));
        const QString expected = QStringLiteral("https://maker.example/manual/2019/context/34.html");
        ASSERT_EQ(browser.opened.size(), 1);
        EXPECT_EQ(browser.opened.front(), QUrl(expected));
        // The web route also leaves the address on the clipboard, unlike the manual route.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
        EXPECT_TRUE(files.opened.isEmpty());
    }
}

TEST(MakerHomePage, FollowsTheLanguageAndIsEmptyWithoutAnAddress)
{
    EXPECT_TRUE(makerHomePage().isEmpty());
    HelpSetting setting(QStringLiteral("https://maker.example"));
    // The language is not set here first: the tests above end in Danish, for which the address has
    // no language part. The slash missing from the setting is added.
    EXPECT_EQ(makerHomePage(), QStringLiteral("https://maker.example/"));
    setUILanguage(Language::English);
    EXPECT_EQ(makerHomePage(), QStringLiteral("https://maker.example/en/"));
    setUILanguage(Language::Danish);
}

#include "context_help_test.moc"
