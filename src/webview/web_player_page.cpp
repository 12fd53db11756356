#include "webview/web_player_page.h"

#include <QCoreApplication>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtDebug>

#include <unistd.h>

namespace quorelle::webview {

namespace {

/// The page of the player: its main frame follows only the player pages, and it makes no
/// new windows (a null answer to createWindow refuses them).
class GuardedPlayerWebPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        Q_UNUSED(type);
        if (!isMainFrame || url == QUrl(QStringLiteral("about:blank")))
            return true;
        if (media::PlayerAddressAllowed(url))
            return true;
        qWarning() << "The video player refused to open" << url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
        return false;
    }
    QWebEnginePage *createWindow(WebWindowType type) override
    {
        Q_UNUSED(type);
        return nullptr;
    }
};

} // namespace

WebPlayerPage::WebPlayerPage(QWidget *parent) : media::PlayerPage(parent)
{
    // A profile without a storage name is off the record: no cookies, cache or history on disk.
    m_profile = new QWebEngineProfile(this);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    QWebEngineSettings *settings = m_profile->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);

    m_view = new QWebEngineView(parent);
    auto *page = new GuardedPlayerWebPage(m_profile, m_view);
    // Black as the windows around it, before a page has come.
    page->setBackgroundColor(Qt::black);
    m_view->setPage(page);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (ok)
            emit navigateComplete(m_view->url());
    });
}

WebPlayerPage::~WebPlayerPage()
{
    // The page must go before its profile.
    delete m_view;
}

QWidget *WebPlayerPage::widget()
{
    return m_view;
}

void WebPlayerPage::navigate(const QUrl &address)
{
    if (!media::PlayerAddressAllowed(address)) {
        qWarning() << "The video player refused to open" << address.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
        return;
    }
    m_view->load(address);
}

void WebPlayerPage::stop()
{
    m_view->stop();
    m_view->setUrl(QUrl(QStringLiteral("about:blank")));
}

void PrepareWebEngine()
{
    // Chromium ends the whole process when its sandbox would start for root, and the author's
    // unsaved work with it; kiosk images and containers run the programs as root.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void InstallWebPlayerPage()
{
    media::setPlayerPageFactory([](QWidget *parent) -> media::PlayerPage * { return new WebPlayerPage(parent); });
}

} // namespace quorelle::webview
