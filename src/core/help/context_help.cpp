#include "core/help/context_help.h"

#include "core/base/dialog_service.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <QtDebug>

namespace quorelle::core {

QString makerWebAddress()
{
    QString address = SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"), QString()).trimmed();
    if (!address.isEmpty() && !address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address;
}

QString makerHomePage()
{
    const QString address = makerWebAddress();
    if (address.isEmpty()) {
        qWarning("No web address of the maker is set");
        return address;
    }
    return UILanguage() == Language::English ? address + QStringLiteral("en/") : address;
}

QString contextHelpAddress(const QString &topic)
{
    const QString site = makerWebAddress();
    if (site.isEmpty())
        return QString();
    return site + QStringLiteral("manual/2019/context/") + topic + QStringLiteral(".html");
}

void ShowContextHelp(const QString &topic)
{
    const QString address = contextHelpAddress(topic);
    if (address.isEmpty()) {
        qWarning("Context help %s: no web address of the maker is set (MakerWebAddress in section QTB)",
                 qUtf8Printable(topic));
        // A help button that does nothing looks broken; the author is told why.
        dialogs().information(TranslateText(QStringLiteral("Hjælpen ligger på producentens hjemmeside, men dens adresse er ikke sat.")));
        return;
    }
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(address);
    QDesktopServices::openUrl(QUrl(address));
}

} // namespace quorelle::core
