/*
 * Chooses what a window shows as its video player and decides which web addresses that player may
 * open. The page comes from an installed factory, with a plain notice as fallback; addresses are
 * built from the maker's web address and pass the same check that answers whether a navigation is
 * allowed, so both follow one rule.
 */
#include "media/video/player_page.h"

#include "core/help/context_help.h"
#include "core/text/translate.h"
#include "core/video_service/video_service.h"

#include <QHostAddress>
#include <QLabel>

namespace quorelle::media {

namespace {

PlayerPageFactory &installedPlayerPageFactory()
{
    static PlayerPageFactory factory;
    return factory;
}

/// Where no web engine is installed: a notice in place of the player.
class NoticePlayerPage : public PlayerPage
{
public:
    explicit NoticePlayerPage(QWidget *parent) : PlayerPage(parent), m_label(new QLabel(parent))
    {
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setWordWrap(true);
        m_label->setStyleSheet(QStringLiteral("QLabel { background: black; color: white; }"));
    }
    ~NoticePlayerPage() override { delete m_label; }
    QWidget *widget() override { return m_label; }
    // Reports arrival at once, inside this call, though nothing is loaded; a listener must be
    // connected before.
    void navigate(const QUrl &address) override
    {
        m_label->setText(core::TranslateText(QStringLiteral("Videoafspilleren er ikke tilgængelig i dette program.")));
        emit navigateComplete(address);
    }
    void stop() override {}

private:
    QLabel *m_label;
};

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

PlayerPage::~PlayerPage() = default;

void setPlayerPageFactory(PlayerPageFactory factory)
{
    installedPlayerPageFactory() = std::move(factory);
}

PlayerPage *makePlayerPage(QWidget *parent)
{
    // A factory that returns null also ends at the notice, so the result is never null.
    if (const PlayerPageFactory &factory = installedPlayerPageFactory())
        if (PlayerPage *page = factory(parent))
            return page;
    return new NoticePlayerPage(parent);
}

QUrl PlayerPageAddress(const QString &page, const QString &videoId)
{
    const QString site = core::makerWebAddress();
    if (site.isEmpty() || !core::IsValidVideoId(videoId))
        return QUrl();
    QUrl address(site + page, QUrl::StrictMode);
    if (!address.isValid() || !PlayerAddressAllowed(address))
        return QUrl();
    // The id rule leaves only letters, digits, "-" and "_"; encoding keeps it so whatever the rule becomes.
    address.setQuery(QString::fromLatin1(QUrl::toPercentEncoding(videoId)), QUrl::StrictMode);
    return address;
}

bool PlayerAddressAllowed(const QUrl &address)
{
    const QUrl site(core::makerWebAddress(), QUrl::StrictMode);
    if (!address.isValid() || !site.isValid() || site.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    const bool secure = scheme == QLatin1String("https");
    const bool local = scheme == QLatin1String("http") && isLoopbackHost(address.host());
    if (!secure && !local)
        return false;
    // An unnamed port is -1, so an explicit :443 does not match a site that names none.
    if (address.host().compare(site.host(), Qt::CaseInsensitive) != 0 || address.port() != site.port()
        || !address.userInfo().isEmpty())
        return false;
    const QString path = address.path();
    const QString base = site.path().endsWith(QLatin1Char('/')) ? site.path() : site.path() + QLatin1Char('/');
    return path == base + kFullPlayerPage || path == base + kSimplePlayerPage;
}

} // namespace quorelle::media
