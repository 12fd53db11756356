#pragma once

#include <QPoint>

#include <functional>

class QLabel;
class QPixmap;
class QWidget;

namespace quorelle::controls {

// The small command pictures both programs lay on a page video (bookmarks, full screen, ...).

/// Adds a command picture on `video`, `offsetFromCorner` left of and above its bottom-right
/// corner; it keeps that place when the video is resized. A left press runs `press` with the
/// picture; presses on the picture never reach the video.
QLabel *AddVideoOverlayPicture(QWidget *video, const QPixmap &picture, QPoint offsetFromCorner,
                               std::function<void(QWidget *picture)> press);

/// Takes every command picture off `video` (each is freed once events flow again).
void RemoveVideoOverlayPictures(QWidget *video);

} // namespace quorelle::controls
