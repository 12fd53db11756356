/*
 * Opens help for a topic, on the web when the MakerWebAddress setting holds an address, else from
 * the manual in the installed data folder. Both ways start from the topic: contextHelpAddress()
 * puts it straight into a web path, while manualSectionOf() looks up a "page#anchor" section that
 * shippedManualSection() turns into a file URL. An empty string or an invalid QUrl means that a
 * source has nothing to offer, and the caller goes on to the next.
 */
#include "core/help/context_help.h"

#include "core/base/dialog_service.h"
#include "core/files/program_folders.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>
#include <QtDebug>

namespace quorelle::core {

QString makerWebAddress()
{
    QString address = SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"), QString()).trimmed();
    // Callers append their path directly, so a set address must end in a slash. An empty one stays
    // empty, since a lone "/" would pass their isEmpty() tests as an address.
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

// The topic becomes the file name as it stands: "34" ends in "manual/2019/context/34.html". Empty
// when no web address is set.
QString contextHelpAddress(const QString &topic)
{
    const QString site = makerWebAddress();
    if (site.isEmpty())
        return QString();
    return site + QStringLiteral("manual/2019/context/") + topic + QStringLiteral(".html");
}

namespace {

/// The shipped manual's page and anchor for each topic. The manual is written by subject, not
/// by window, so windows that share a subject share a page.
struct ManualPlace
{
    const char *topic;
    const char *page;
    // nullptr when the topic is served by the page as a whole; its section then has no '#'.
    const char *anchor;
};

// Searched from the top and the first match wins, so a second row for a topic would never be
// reached. A page is the name of an .html file in the manual's language folder, without the
// extension.
constexpr ManualPlace kManualPlaces[] = {
    {"0", "index", nullptr},
    {"34", "index", nullptr},
    {"1", "objects", "effects"},
    {"3", "objects", "pictures"},
    {"4", "objects", "pictures"},
    {"5", "objects", "pictures"},
    {"6", "objects", "gif"},
    {"7", "objects", "text"},
    {"buttons", "objects", "buttons"},
    {"align", "objects", "align"},
    {"21", "objects", "photo-cards"},
    {"9", "project", "page-design"},
    {"10", "project", "page-design"},
    {"11", "project", "pages"},
    {"20", "project", "print"},
    {"24", "project", "picture-choice"},
    {"12", "actions", "sounds"},
    {"13", "actions", nullptr},
    {"15", "actions", "drag-and-drop"},
    {"16", "actions", "links"},
    {"17", "actions", "points"},
    {"31", "actions", "folders"},
    {"32", "actions", "folders"},
    {"33", "actions", "sound-folders"},
    {"18", "timelines", nullptr},
    {"19", "packing", nullptr},
    {"html", "packing", "html"},
    {"drag-drop-example", "templates", "drag-drop"},
    {"22", "scanning", nullptr},
    {"scanning", "scanning", nullptr},
    {"25", "templates", "memory"},
    {"27", "templates", "crossword"},
    {"28", "templates", "automation"},
    {"36", "templates", "hide-show"},
    {"38", "templates", "drag-drop"},
    {"39", "templates", "pairs"},
    {"40", "templates", "spell"},
    {"41", "templates", "drag-drop"},
    {"42", "templates", "hide-show"},
};

} // namespace

// The match is exact: "7" gives "objects#text", "13" gives "actions", and a topic without a row
// falls back to "index".
QString manualSectionOf(const QString &topic)
{
    for (const ManualPlace &place : kManualPlaces) {
        if (topic == QLatin1String(place.topic))
            return place.anchor ? QLatin1String(place.page) + QLatin1Char('#') + QLatin1String(place.anchor)
                                : QString(QLatin1String(place.page));
    }
    return QStringLiteral("index");
}

// Splits at the first '#', so "objects#text" opens objects.html at "text". The file must exist,
// else the URL returned is invalid; the anchor is not checked.
QUrl shippedManualSection(const QString &section)
{
    const QString page = section.section(QLatin1Char('#'), 0, 0);
    const QString anchor = section.section(QLatin1Char('#'), 1);
    const QString language = UILanguage() == Language::English ? QStringLiteral("en") : QStringLiteral("da");
    const QString file = InstalledDataFolder() + QStringLiteral("help/") + language + QLatin1Char('/') + page + QStringLiteral(".html");
    if (page.isEmpty() || !QFileInfo(file).isFile())
        return QUrl();
    QUrl url = QUrl::fromLocalFile(file);
    // Set apart from the path, because fromLocalFile() would take a '#' as part of the file name.
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

QUrl shippedManualPage(const QString &topic)
{
    return shippedManualSection(manualSectionOf(topic));
}

// Makes the same choice as ShowContextHelp() without opening anything; empty when neither source
// has the page.
QString helpPageAddress(const QString &topic)
{
    const QString site = contextHelpAddress(topic);
    if (!site.isEmpty())
        return site;
    return shippedManualPage(topic).toString();
}

void ShowContextHelp(const QString &topic)
{
    ShowContextHelp(topic, manualSectionOf(topic));
}

// `manualSection` counts only when no web address is set; `topic` alone decides the web page.
void ShowContextHelp(const QString &topic, const QString &manualSection)
{
    const QString address = contextHelpAddress(topic);
    if (!address.isEmpty()) {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(address);
        QDesktopServices::openUrl(QUrl(address));
        return;
    }
    const QUrl page = shippedManualSection(manualSection);
    if (page.isValid()) {
        QDesktopServices::openUrl(page);
        return;
    }
    qWarning("Context help %s: neither the maker's web address (MakerWebAddress in section QTB) nor the manual in %s",
             qUtf8Printable(topic), qUtf8Printable(InstalledDataFolder() + QStringLiteral("help/")));
    // A help button that does nothing looks broken; the author is told why.
    dialogs().information(TranslateText(QStringLiteral("Hjælpen blev ikke fundet: programmets manual mangler i ")) +
                          QDir::toNativeSeparators(InstalledDataFolder() + QStringLiteral("help/")));
}

} // namespace quorelle::core
