#pragma once

#include <QPixmap>

class QPushButton;
class QWidget;

namespace quorelle::media {

/// The pictures of the folder viewer's and the overview's buttons, drawn white on the bar's
/// dark grey (the tool panel's on its lighter grey).
enum class FolderViewerPicture {
    Prev, Play, Pause, Next, Close, Sound, Thumbs, Stretch, NormalSize, PosTools, Replay, Tool,
    RotateRight, RotateLeft, Resize, OpenFolder, Record, Text, Options, CloseTools, SpinUp, SpinDown, Mp4,
};
QPixmap folderViewerPicture(FolderViewerPicture kind);
/// A flat, borderless button showing a picture, named for windows and tests to find; the media
/// windows' picture buttons are all made this way.
QPushButton *mediaPictureButton(QWidget *parent, const char *name, const QPixmap &picture);
/// A flat button showing one of the pictures, named for windows and tests to find.
QPushButton *folderViewerButton(QWidget *parent, const char *name, FolderViewerPicture picture);

} // namespace quorelle::media
