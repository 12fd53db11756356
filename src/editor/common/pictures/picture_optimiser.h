#pragma once

#include <QString>

namespace quorelle::editor {

// The editor's picture optimisation on the open project (mainWindow()). The picture work
// itself is in core/pictures/picture_optimisation.h; these routines add the project, the
// main window's height, the bitmap route and the waiting flag.

/// `OptimizeBusy`: a caller that must wait for OptimizeObjectPicture sets it first and
/// waits until it is false; OptimizeObjectPicture clears it on every way out.
bool OptimizeBusy();
void setOptimizeBusy(bool busy);

/// `ButtonPictureBusy`: the same for a picture laid on a button; PlaceButtonImage clears
/// it when it ends, whichever way.
bool ButtonPictureBusy();
void setButtonPictureBusy(bool busy);

/// Stores one image or button object's picture at its shown size. Only pictures inside
/// the open project's data folder are changed. Synchronous; lets the message loop run once.
void OptimizeObjectPicture(const QString &name, const QString &folder);

/// Optimises every object picture of a folder that the packaging made (its own copy of the
/// project's pictures), on all cores, advancing the packaging window's progress bar.
void OptimizeFolderPictures(const QString &folder);

/// Shrinks one picture of a linked folder to 1500 pixels wide. A folder outside the open
/// project's data folder is changed only when the author agrees, asked once per folder
/// for the rest of the run.
void ShrinkFolderPicture(const QString &fileName, const QString &folder);

/// Forgets the answers about linked folders (tests).
void forgetLinkedFolderAnswers();

} // namespace quorelle::editor
