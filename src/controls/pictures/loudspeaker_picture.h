#pragma once

#include <QPixmap>

namespace quorelle::controls {

/// A dark loudspeaker with two sound waves on a transparent square of `size` pixels: the
/// picture of sound buttons (the slideshow's sound picture, the Viewer's speaker buttons).
QPixmap LoudspeakerPicture(int size);

} // namespace quorelle::controls
