#pragma once

#include <QString>

#include <functional>

namespace quorelle::core {

/// Downloads an http or https address into a file while the program's events keep flowing.
/// With `reload` a cached copy is never used. `closing` is asked after every block (and
/// while waiting for one); when it answers true the download stops at once.
///
/// True only when the whole body arrived and was stored. The file is replaced only then:
/// an address of another scheme, one that cannot be reached, an HTTP error, a stop and a
/// file that cannot be written all give false and leave whatever was at the target as it was.
bool DownloadUrlToFile(const QString &address, const QString &file, bool reload,
                       const std::function<bool()> &closing = {});

} // namespace quorelle::core
