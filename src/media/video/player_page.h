#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace quorelle::media {

/// The embedded web page that plays one video of the video service. The programs install a
/// page backed by a real web engine (src/webview); tests install a fake, and without either
/// the windows show a plain notice instead of a player.
class PlayerPage : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~PlayerPage() override;

    /// The widget that shows the page (owned by the page's parent widget).
    virtual QWidget *widget() = 0;
    /// Loads the address; the page refuses any address the player may not follow.
    virtual void navigate(const QUrl &address) = 0;
    /// Stops loading and playing.
    virtual void stop() = 0;

Q_SIGNALS:
    /// The page's main frame has arrived (`WebBrowser1NavigateComplete2`).
    void navigateComplete(const QUrl &address);
};

/// Makes the page of a window, as a child of `parent`.
using PlayerPageFactory = std::function<PlayerPage *(QWidget *parent)>;

/// Installs the program's factory; an empty one restores the plain notice.
void setPlayerPageFactory(PlayerPageFactory factory);
/// A new page from the installed factory, or the notice page.
PlayerPage *makePlayerPage(QWidget *parent);

/// The two player pages on the maker's web site.
inline constexpr QLatin1String kFullPlayerPage("qryoutube/100.htm");
inline constexpr QLatin1String kSimplePlayerPage("qryoutube/100s.htm");

/// The player page's address for a video: the maker's web address + `page` with the id as
/// its query text. Empty when no maker's address is set or the id breaks the id rule.
QUrl PlayerPageAddress(const QString &page, const QString &videoId);

/// True for an address the player page's main frame may follow: the maker's site over HTTPS,
/// or HTTP to this machine (the tests' server), and only the player pages' paths.
bool PlayerAddressAllowed(const QUrl &address);

} // namespace quorelle::media
