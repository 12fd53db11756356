#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::media {

/// What an object's speaker button reads aloud, the same in the editor and the Viewer: a
/// text field (name beginning with "T") its own text; a picture (name beginning with "B")
/// the plain text of its tekster/<name>.txt in `dataFolder` when that file loads, else its
/// `TTT` (empty when it has none). Nothing for any other object.
std::optional<QString> SpeakerButtonText(const QString &name, const QWidget *object, const QString &dataFolder,
                                         const core::IniDocument &project);

} // namespace quorelle::media
