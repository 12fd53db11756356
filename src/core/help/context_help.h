#pragma once

#include <QString>

class QUrl;

namespace quorelle::core {

/// The address of the maker's web site, with a trailing "/": the setting `MakerWebAddress`
/// of section `QTB`, empty by default. The context help, the update check and the about
/// window all take it from here.
QString makerWebAddress();

/// The maker's home page in the language in use (English: makerWebAddress() + "en/"); an
/// empty address, with a warning, while none is set.
QString makerHomePage();

/// The manual page of a help topic: makerWebAddress() + "manual/2019/context/" + topic +
/// ".html"; empty while no web address is set.
QString contextHelpAddress(const QString &topic);

/// The page of the manual shipped with the programs that covers a help topic, in the
/// language in use: `help/<en|da>/<page>.html` of the program data, with the topic's anchor
/// where the page covers several windows. Invalid when the page is missing.
QUrl shippedManualPage(const QString &topic);

/// The shipped manual's page for a section named "page" or "page#anchor" (for example
/// "objects#bubbles"), in the language in use; invalid when the page is missing.
QUrl shippedManualSection(const QString &section);

/// The section of the shipped manual that covers a topic ("page" or "page#anchor").
QString manualSectionOf(const QString &topic);

/// Where the help of a topic is read: the maker's page when a web address is set, else the
/// shipped manual's page; empty when there is neither.
QString helpPageAddress(const QString &topic);

/// Opens the help of a topic in the user's browser: the maker's manual page (its address is
/// also put on the clipboard) when a web address is set, else the manual shipped with the
/// programs. With neither, the author is told what is missing.
void ShowContextHelp(const QString &topic);

/// ShowContextHelp for a window that shares its topic on the maker's site with others but has
/// a section of its own in the shipped manual ("page#anchor").
void ShowContextHelp(const QString &topic, const QString &manualSection);

} // namespace quorelle::core
