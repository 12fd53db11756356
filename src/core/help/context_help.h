#pragma once

#include <QString>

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

/// Opens the manual page of a help topic in the user's browser and puts its address on the
/// clipboard. Without a web address it only logs a warning; nothing is ever reported.
void ShowContextHelp(const QString &topic);

} // namespace quorelle::core
