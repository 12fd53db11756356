#pragma once

#include "core/base/status.h"
#include "core/pictures/png_picture.h"

#include <QImage>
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

/// What it takes to make an image object's picture, gathered from the project on the GUI
/// thread so that the decoding and scaling (most of a page's load) can run on any thread.
struct ImageObjectPictureJob
{
    QString file;                 ///< the stored picture file, found case-insensitively
    bool magentaKey = false;      ///< a speech bubble or text label, drawn on magenta
    bool transparent = false;     ///< the object's own transparent colour applies
    quint32 transparentColor = 0; ///< that colour as 0x00BBGGRR
    int width = 100;              ///< the object's size; larger pictures are fitted to it
    int height = 100;
};

/// The job for the object named `name`, or a failure when its name and extension would not
/// stay one file name inside the picture folder.
core::Status ImageObjectPictureJobFor(const QString &name, const core::IniDocument &project,
                                      const QString &dataFolder, ImageObjectPictureJob &job);
/// Decodes and prepares the picture of a job; touches no widget and no shared state.
core::Status RenderImageObjectPicture(const ImageObjectPictureJob &job, QImage &picture);
/// Prepares the picture of a job from its stored picture already in memory (`stored` as
/// the job's file reads back), so a picture just written need not be read again.
QImage RenderStoredImageObjectPicture(const ImageObjectPictureJob &job, core::pictures::PngPicture stored);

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
