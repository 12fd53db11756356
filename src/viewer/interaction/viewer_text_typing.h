#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace quorelle::controls {
class TRichEditWithLinks;
}

namespace quorelle::viewer {

class TMainform;

/// Before a key changes a text field: the replaced range and the text length are kept, once
/// until the key-up, and a writable field's save is queued.
void Rich1KeyDown(QWidget *sender, int key, Qt::KeyboardModifiers modifiers);

/// After the key, in the selected text field: the link ranges move with the text, their
/// sections and sounds follow them, the link list is stored when it changed, and a writable
/// field's save is queued.
void Rich1KeyUp(QWidget *sender, int key, Qt::KeyboardModifiers modifiers);

/// A writable field's text file is saved once the event being handled is over, and a failed
/// write is told then; saves asked for meanwhile are the same one. An authored (read-only)
/// field and one holding only the beginning of a huge file are never saved.
void QueueWritableTextSave(controls::TRichEditWithLinks *field);

/// The mouse entered a text field: it becomes the selection, its links the link list, and it
/// takes the keys. Nothing while input is blocked.
void Rich1MouseEnter(QWidget *sender);

/// A text field received the focus: it becomes the selection, with the link under the
/// pointer as the selection's link when there is one.
void MyEnterEventEnter(QWidget *sender);

/// A key on the main window, seen before the control that has the focus: F12 plays the page
/// sound. True when the key was used.
bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

/// A web address or link of a text field was clicked: links act through their sections and
/// the click execution, so nothing more happens here.
void Memo1URLClick(QWidget *sender, const QString &link);

/// The page loader's last step for a text field: its key, focus and link-click handlers, the
/// field as the selection, and its links loaded and marked.
void AttachTextFieldTyping(controls::TRichEditWithLinks *field);

/// Gives the main window its key preview (FormKeyDown). The window makes it once.
void InstallViewerTextTyping(TMainform &form);

} // namespace quorelle::viewer
