#pragma once

#include <QString>

#include <optional>

namespace quorelle::core {

/// The length in milliseconds that `ffprobe` (from the path) reads from a media file;
/// nothing when ffprobe is missing, fails or finds no duration. A file that gives a duration
/// is a whole media file the players can open.
std::optional<qint64> ProbeMediaDurationMs(const QString &path, QString *error = nullptr);

} // namespace quorelle::core
