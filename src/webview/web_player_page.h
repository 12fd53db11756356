#pragma once

#include "media/video/player_page.h"

class QWebEngineProfile;
class QWebEngineView;

namespace quorelle::webview {

/// The video-service player page in a web engine view. Its profile keeps nothing on disk and
/// lets pages reach neither local files nor plug-ins; the page opens no new windows and its
/// main frame goes nowhere but the player pages (media::PlayerAddressAllowed). Nothing of the
/// program is offered to the page's scripts.
class WebPlayerPage : public media::PlayerPage
{
    Q_OBJECT
public:
    explicit WebPlayerPage(QWidget *parent);
    ~WebPlayerPage() override;

    QWidget *widget() override;
    void navigate(const QUrl &address) override;
    void stop() override;

    QWebEngineView *view() const { return m_view; }

private:
    QWebEngineProfile *m_profile = nullptr;
    QWebEngineView *m_view = nullptr;
};

/// Done before the application object is made: the web engine shares its drawing contexts,
/// and for root its sandbox is off (the web engine refuses to start it for root).
void PrepareWebEngine();
/// Makes every video-service window's player a WebPlayerPage.
void InstallWebPlayerPage();

} // namespace quorelle::webview
