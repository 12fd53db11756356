#pragma once

#include <QString>

class QWidget;

namespace quorelle::editor {

// The property writers: each stores what the author did to an object's control into the
// object's section of the project document (the section named by the control's name) and
// writes the project file at once; a failed write is logged and otherwise ignored. Given
// no control they do nothing. A control sized to 0 in either direction is made 1 first.

/// `width`, `height`, `left`, `top`; moves the locked object along.
void WriteImageObjectKeys(QWidget *image);
void WriteGifObjectKeys(QWidget *gif);
void WriteFlashObjectKeys(QWidget *flash);
/// Writes the file before it moves the locked object.
void WriteTextFieldObjectKeys(QWidget *field);
/// The geometry keys, then the player ends paused and muted at the position it had. A
/// player without media loads the object's video file first; one that has its media is
/// not reloaded.
void WriteVideoObjectKeys(QWidget *player);
/// The geometry keys and the caption font (`FontColor`, `FontSize` as at 96 pixels per
/// inch, `FontName`, `FontCharset`, `FontStyle`); deletes a placeholder `Caption`.
void WriteButtonObjectKeys(QWidget *button);
/// The geometry keys, `BRColor`, `PColor` and `SShape`; a shape moves no locked object.
void WriteShapeObjectKeys(QWidget *shape);
/// `Color` of the selected text field, when a text field is selected.
void WriteTextFieldColor();

/// Moves the object named by `LockedToObjekt` of `name` onto the stored top-left corner of
/// `name` and stores its `left` and `top`; a lock to an object that is not on the main
/// window is removed.
void MoveLockedObject(const QString &name);

/// Writes the project document to its file when it changed; a failure is logged and otherwise ignored, as
/// every writer of page objects does.
void WriteProjectFile();

/// While one is alive, WriteProjectFile() leaves the file alone, and the last one to end
/// writes it once: a command that makes many objects writes a large project file once
/// instead of at every step of every object.
class ProjectFileWriteBatch
{
public:
    ProjectFileWriteBatch();
    ~ProjectFileWriteBatch();
    ProjectFileWriteBatch(const ProjectFileWriteBatch &) = delete;
    ProjectFileWriteBatch &operator=(const ProjectFileWriteBatch &) = delete;
};

/// True while a ProjectFileWriteBatch is alive: other writers of the project file (the undo
/// store's) leave it to the batch's end as well.
bool ProjectFileWritesHeld();

/// The longest WriteVideoObjectKeys waits for a loading player to report playing (2000 ms;
/// tests shorten it).
void setVideoWriterWait(int milliseconds);

} // namespace quorelle::editor
