#pragma once

#include "core/files/download/limited_fetch.h"

#include <QString>

#include <functional>

namespace quorelle::core {

/// Downloads an http or https address into a file while the program's events keep flowing.
/// With `reload` a cached copy is never used. The download gives up when the server sends
/// nothing for the limits' transfer timeout or is not done by their deadline, and refuses a
/// body above their size cap.
/// `closing` is asked while waiting; when it answers true the download stops at once.
///
/// True only when the whole body arrived and was stored. The file is replaced only then:
/// an address of another scheme, one that cannot be reached, an HTTP error, a silent or slow
/// server, too large a body, a stop and a file that cannot be written all give false and leave
/// whatever was at the target as it was.
bool DownloadUrlToFile(const QString &address, const QString &file, bool reload,
                       const DownloadLimits &limits = kPictureDownload, const std::function<bool()> &closing = {});

} // namespace quorelle::core
