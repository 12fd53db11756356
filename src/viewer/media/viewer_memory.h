#pragma once

#include "core/play/memory_rules.h"

#include <QString>

class QWidget;

namespace quorelle::platform {
class Timer;
}

namespace quorelle::viewer {

class TMainform;

/// The memory window's run-time pieces, which the Viewer carries without the window: the
/// last deal (`MemoryObjects`, `MemoA`) and the delay timer `tiMemory`, whose handler only
/// stops it. Made at start-up; tests that build only the main window get it at first use.
struct ViewerMemoryHolder
{
    core::MemoryShuffle deal;
    platform::Timer *tiMemory = nullptr;
};
ViewerMemoryHolder &viewerMemoryHolder();
/// Makes the holder at its place in the start-up order.
void CreateViewerMemoryHolder();

/// The click event of button objects and of a button's animation (which stands for it).
void Button1Click(QWidget *sender);
/// The click event of picture, GIF and shape objects.
void ZelObject1Click(QWidget *sender);
/// Gives a page object the click event of its kind (the page loader calls it).
void AttachViewerMemoryClick(QWidget *control);

/// Shows the button's animation `billeder/<name>_V.gif` over it, when the file exists.
void ShowViewerButtonAnimation(QWidget *button);

/// Deals the page's button cards by shuffle mode 1 to 4: each moves to the scaled designed
/// place of another, and the designed values are kept in `UserTempIni`.
void ShuffleViewerMemoryCards(int mode);
/// The card that now stands in the designed place of the named object.
QString GetShuffledCardName(const QString &name);

/// The page behaviours and mouse hooks of the memory game.
void InstallViewerMemory(TMainform &form);

} // namespace quorelle::viewer
