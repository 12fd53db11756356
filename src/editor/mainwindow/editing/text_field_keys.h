#pragma once

#include <Qt>

class QWidget;

namespace quorelle::editor {

/// Before a key changes a text field: the replaced range and the text length are kept and
/// the text as it stands is saved, once until the matching key-up.
void Rich1KeyDown(QWidget *field, int key, Qt::KeyboardModifiers modifiers);

/// After the key: the link ranges of the selected text field move with the change; the link
/// list is stored when an entry changed, and the text is saved.
void Rich1KeyUp(QWidget *field, int key, Qt::KeyboardModifiers modifiers);

/// A key pressed in a text field of a loaded page: in test mode Enter in a field with a right
/// answer checks the answer as the OK button does.
void MemoKeyDown(QWidget *field, int key, Qt::KeyboardModifiers modifiers);

/// In test mode the text field under the pointer becomes the selection and takes the keys.
void Rich1MouseEnter(QWidget *field);

} // namespace quorelle::editor
