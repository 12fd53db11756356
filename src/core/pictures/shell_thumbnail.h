#pragma once

#include "core/base/status.h"
#include "core/pictures/png_picture.h"

#include <QString>

namespace quorelle::core::pictures {

/// Fills `bitmap` with a thumbnail of the file that fits width × height, keeping the
/// picture's aspect as the desktop's thumbnails do. Pictures are decoded at reduced size
/// (JPEG decodes straight to the smaller size); videos give a frame taken by the ffmpeg
/// program. A file that does not exist, or has no thumbnail, fails and leaves `bitmap`
/// as it was.
Status ExtractShellThumbnail(Bitmap &bitmap, const QString &fileName, int width, int height);

/// Asks for a 100 × 100 thumbnail of the file and ignores any failure: always true, so a
/// file is never refused here.
bool CheckPictureFile(const QString &fileName);

} // namespace quorelle::core::pictures
