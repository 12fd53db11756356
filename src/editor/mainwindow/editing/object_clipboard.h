#pragma once

#include <QString>

class QWidget;

namespace quorelle::editor {

/// What the tool window's copy, paste and delete ask of the text-field windows, which are
/// built elsewhere. The stand-ins: no font stored apart from the text, no links removed
/// before a delete (the delete takes a field's link sections with it), and clipboard text
/// goes straight into the new field.
class ObjectClipboardNeighbours
{
public:
    virtual ~ObjectClipboardNeighbours();
    /// The text-field window's store of a field's font (`StoreTextFieldFont`).
    virtual void StoreTextFieldFont(QWidget *field);
    /// Removes a text field's links before it is deleted (`DeleteTextFieldLinks`).
    virtual void DeleteTextFieldLinks(QWidget *field);
    /// The in-place editor's paste of clipboard text into a new text field
    /// (`TfmEditText.PasteButtonClick`).
    virtual void PasteTextIntoField(QWidget *field, const QString &text);
};

ObjectClipboardNeighbours &objectClipboardNeighbours();

/// The clipboard text that pastes nothing ("´´" once trimmed).
bool IsIgnoredClipboardText(const QString &text);

} // namespace quorelle::editor
