#pragma once

#include <QIcon>
#include <QString>

namespace quorelle::editor {

/// Icon numbers of the object kinds in the templates and objects-on-page lists, kept as
/// the numbers the main window's toolbar image list gives them.
enum KindIconIndex {
    kIconPicture = 23,
    kIconButton = 27,
    kIconGif = 46,
    kIconSpeechBubble = 53,
    kIconVideo = 70,
    kIconTextField = 89,
    kIconHotspot = 90,
    kIconShape = 97,
    kIconFlash = 103,
};

/// The icon number of a kind word ("billede", "tekst", "gif", "knap", "video", "flash",
/// "hotspot", "shape"); a picture with a text file of its own (a speech bubble) gets the
/// bubble icon. -1 for any other word.
int KindIconIndexFor(const QString &kindWord, bool pictureHasText);

/// The drawn icon of an icon number; a null icon for a number that marks no kind.
QIcon KindIcon(int index);

} // namespace quorelle::editor
