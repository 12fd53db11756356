#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::media {

/// The page video an event names: "Video" for "etStartVideo", the section's `TimelineInfo`
/// for "etStartNewVideo", else the key's value ("1" is "Video"); empty for none ("0").
QString VideoNamedByEvent(const core::IniDocument &project, const QString &section, const QString &key);

/// Starts the page video an event names. `select` makes the named object the selection and
/// returns the selected control; when that is a video object ("V...") it plays and is shown.
void StartVideoFromTimeline(const core::IniDocument &project, const QString &section, const QString &key,
                            const std::function<QWidget *(const QString &name)> &select);

/// Opens a video file in the user's own video player; nothing when it is no file. No
/// command line is made from the path.
void OpenVideoInUsersPlayer(const QString &file);

} // namespace quorelle::media
