#include "core/base/scripted_dialog_service.h"
#include "core/help/context_help.h"
#include "core/text/ui_language.h"

#include "core/project/settings_store.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

using namespace quorelle::core;

namespace {

/// Takes the place of the browser for http and https addresses.
class BrowserStandIn : public QObject
{
    Q_OBJECT
public:
    BrowserStandIn()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    ~BrowserStandIn() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

struct HelpSetting
{
    explicit HelpSetting(const QString &address)
    {
        SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"), address);
    }
    ~HelpSetting() { SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress")); }
};

} // namespace

TEST(ShowContextHelp, WithoutWebAddressOpensNothingAndSaysWhy)
{
    const struct
    {
        Language language;
        const char *said;
    } cases[] = {
        {Language::Danish, "Hjælpen ligger på producentens hjemmeside, men dens adresse er ikke sat."},
        {Language::English, "The help is on the maker's web site, but its address is not set."},
    };
    for (const auto &c : cases) {
        setUILanguage(c.language);
        ScopedScriptedDialogs dialogs;
        BrowserStandIn browser;
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        ShowContextHelp(QStringLiteral("7"));
        EXPECT_TRUE(browser.opened.isEmpty());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Information), QStringList{QString::fromUtf8(c.said)});
    }
    setUILanguage(Language::Danish);
}

TEST(ShowContextHelp, OpensTheTopicPageAndPutsItsAddressOnTheClipboard)
{
    for (const QString &site : {QStringLiteral("https://maker.example/"), QStringLiteral("https://maker.example")}) {
        HelpSetting setting(site);
        BrowserStandIn browser;
        ShowContextHelp(QStringLiteral("34"));
        const QString expected = QStringLiteral("https://maker.example/manual/2019/context/34.html");
        ASSERT_EQ(browser.opened.size(), 1);
        EXPECT_EQ(browser.opened.front(), QUrl(expected));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    }
}

TEST(MakerHomePage, FollowsTheLanguageAndIsEmptyWithoutAnAddress)
{
    EXPECT_TRUE(makerHomePage().isEmpty());
    HelpSetting setting(QStringLiteral("https://maker.example"));
    EXPECT_EQ(makerHomePage(), QStringLiteral("https://maker.example/"));
    setUILanguage(Language::English);
    EXPECT_EQ(makerHomePage(), QStringLiteral("https://maker.example/en/"));
    setUILanguage(Language::Danish);
}

#include "context_help_test.moc"
