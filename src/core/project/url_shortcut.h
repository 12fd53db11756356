#pragma once

#include <QString>

namespace quorelle::core {

/// The address held in an internet shortcut (the "URL" key of section "InternetShortcut",
/// as Windows ".url" files store it); empty on any error.
QString ReadUrlShortcut(const QString &file);

} // namespace quorelle::core
