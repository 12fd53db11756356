#pragma once

#include "core/status.h"

#include <QString>

class QWidget;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::controls {

class TImage2;

// Loading an image object's stored picture into its control. The object's name is the
// control's objectName(); its section in the project document gives `fileext`, `width`,
// `height`, `Transperant` and `TransperantColor`; the picture is
// `<dataFolder>billeder/<name><fileext>`, found case-insensitively.

/// Loads the stored picture: magenta made transparent for a speech bubble or text label
/// (the object has `tekster/<name>.txt`), else the object's transparent colour when it has
/// one; a picture wider or taller than the object is scaled to exactly the object's size
/// (a smaller one is never enlarged). When there is no picture to take (missing or
/// unreadable file, a name or extension that is not one path component) the control keeps
/// the picture it had; the failure is returned for the log, and callers need not show it.
core::Status LoadImageObjectPicture(TImage2 &control, const core::IniDocument &project, const QString &dataFolder);

/// Loads the stored picture as it is: no transparency, no size change. A failure leaves
/// the control's picture alone and is returned.
core::Status LoadImageObjectPictureRaw(TImage2 &control, const core::IniDocument &project, const QString &dataFolder);

/// Sizes a control from `height` and `width` (defaults 100) of the section named after it,
/// then lets pending events run once.
void LoadControlSize(QWidget &control, const core::IniDocument &project);

} // namespace quorelle::controls
