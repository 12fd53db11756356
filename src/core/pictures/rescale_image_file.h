#pragma once

#include <QImage>
#include <QString>

namespace quorelle::core::pictures {

/// Reads the first picture of `source`, scales it smoothly to width × height (no aspect of
/// its own; up or down) and writes it to `target` in the container its lower-cased
/// extension names: ".png" PNG, ".jpg" JPEG, ".gif" GIF, anything else (".jpeg" included)
/// BMP. True when `target` has been written. The new file replaces the old one only when it
/// is whole, so a failure leaves any old target as it was, and source and target may be the
/// same file. A failure logs a warning, sets UseBitmapResize() and shows nothing.
/// `written`, when given, receives the scaled picture as it was encoded, so a caller can
/// use it without reading the file back (a PNG holds those very pixels).
bool RescaleImageFile(const QString &source, const QString &target, int width, int height,
                      QImage *written = nullptr);

/// As RescaleImageFile for a picture already in memory: `decoded` is the picture as a reader
/// gives it from its file (format, pixels and resolution), and it is scaled and written as
/// RescaleImageFile does, so `target` comes out byte for byte as it would from that file,
/// without the file being written and read first. A failure sets UseBitmapResize() too.
bool RescaleImage(const QImage &decoded, const QString &target, int width, int height, QImage *written = nullptr);

/// Whether pictures are scaled and stored through plain bitmaps and PNG pictures instead of
/// RescaleImageFile: false at start, set for the rest of the run when RescaleImageFile fails
/// once. The editor's main window reads and sets this one flag.
bool UseBitmapResize();
void setUseBitmapResize(bool value);

} // namespace quorelle::core::pictures
