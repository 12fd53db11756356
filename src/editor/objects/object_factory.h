#pragma once

#include "core/base/status.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

namespace quorelle::editor {

// The object factory: makes new objects on the current page. Each creation command takes
// the kind's next free name from the page's own name list, makes the control on the main
// window at the kind's first place, size and look, appends it to the page's object list,
// records "NytObjekt" where its kind does (never while an undo restore runs), makes it the
// current selection, writes its first keys and the page's `Objstr`, and refreshes the
// objects-on-page window. The three views of the page's objects (object list, name list
// and `Objstr`) stay in one order, back-most first. Picture objects are made by the
// commands of picture_objects.h.

/// A video from a video file, copied to billeder/NAME + its extension. None (and a
/// message) when the file cannot be stored in the project.
QWidget *CreateVideoObject(const QString &file);
/// A Flash object from a ".swf" or ".flv" file, copied like a video.
QWidget *CreateFlashObject(const QString &file);
/// An animated GIF from a ".gif" file, copied to billeder/NAME.gif. A GIF that cannot be
/// read gives the message "Error" and an object without a picture.
QWidget *CreateGifObject(const QString &file);
/// A button of that size with the placeholder caption; hidden when `shown` is false.
QWidget *CreateButtonObject(int height, int width, bool shown);
/// A text field, 300 x 200; no key is written until its geometry is first stored.
QWidget *CreateTextFieldObject();
/// A shape (true) or a hotspot (false) at (100, 200), 100 x 100, in front.
QWidget *CreateShapeObject(bool shape);

/// Restacks one object of the page to the front or the back.
void BringObjectToFront(const QString &name);
void SendObjectToBack(const QString &name);

/// Writes `Objstr` of the current page from the name list (deleted when the list is
/// empty) and writes the project file.
void WritePageObjectList();
/// Refills the name list from the object list, in list order. A name on the list that has
/// no node but still has its section (an object the page loader could not build) keeps its
/// place behind the object it followed.
void RebuildObjectNameList();

/// Appends a node for a newly made control to the page's object list and ties the two:
/// the control hidden, named and tagged with its node.
void AppendNewObject(QWidget *control, const QString &name);

/// How a new object stands off the one inserted just before it on the page: a step down and
/// right, or beside it in a row (pictures).
enum class NewObjectStep { Cascade, Beside };
/// Gives a new object its first place and size: `place` (the usual place when none is
/// given), or off the object inserted last on the page by `step`, so the new one never
/// hides it; back at `place` when the step would leave the page.
void PlaceNewObject(QWidget *control, QSize size, std::optional<QPoint> place = std::nullopt,
                   NewObjectStep step = NewObjectStep::Cascade);
/// Records the undo entry "NytObjekt" for a new object, unless an undo restore runs.
void RecordNewObject(const QString &name);

/// The message shown when `file` cannot be stored in the project's data folder as
/// `target`, with why: the file cannot be read, or the folder is gone, may not be written
/// or has no room (WriteFailureReason() as it finds the folder now; `written`, when the
/// write said why, gives the system's own error).
void ShowCannotStoreMessage(const QString &file, const QString &target, const core::Status &written = core::Status());

} // namespace quorelle::editor
