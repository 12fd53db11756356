#pragma once

#include <functional>

class QWidget;

namespace quorelle::controls {
class TRichEditWithLinks;
}

namespace quorelle::core {
class IniDocument;
class Status;
struct LinkEditSnapshot;
struct ShiftedLinks;
struct TextFieldLinkList;
} // namespace quorelle::core

namespace quorelle::media {

/// What typing into a page's text field needs of the program: the field's links are kept
/// in step with the text, which the program saves its own way.
class TextKeyHost
{
public:
    virtual ~TextKeyHost();

    /// The text and selection before the key, taken at its press.
    virtual core::LinkEditSnapshot &textEdit() = 0;
    /// The links of the field entered last.
    virtual core::TextFieldLinkList &textLinks() = 0;
    /// The text field the key-up belongs to, or null.
    virtual controls::TRichEditWithLinks *selectedTextField() = 0;
    /// Makes the field's links the list's.
    virtual void loadLinks(controls::TRichEditWithLinks *field) = 0;
    /// The key moved, grew, shrank or dropped links of the field: the list holds them
    /// already; their sections and the stored list follow.
    virtual void linksShifted(controls::TRichEditWithLinks *field, const core::ShiftedLinks &shifted) = 0;
    virtual void saveText(controls::TRichEditWithLinks *field) = 0;
};

/// A program's write of a text field's text to its file: the Viewer's plain save, the
/// editor's, which also keeps the field's `ppi`.
using TextFieldWrite = std::function<core::Status(controls::TRichEditWithLinks *)>;

/// The one deferred save of a text field's text, for both programs: made once the key (or
/// the answer) being handled is over, so the key reaches the field first and a failed
/// write's message opens outside its handler; a key's press, change and release make one
/// save. When it runs, `mayWrite` says whether the field is one to save then (not an
/// authored text in play, not a program closing), and only a text that differs from the one
/// its file holds (or a pending write of it will hold) is written: a key that moved the
/// caret, or links marked as the page shows, write nothing, also when the key's release was
/// lost. A field that holds only the beginning of its file is never written. The write is
/// reported (core::ReportWrite), and its text is the field's stored text from then on, also
/// while the write waits for the drive.
void QueueChangedTextSave(controls::TRichEditWithLinks *field,
                          std::function<bool(controls::TRichEditWithLinks *)> mayWrite, TextFieldWrite write);

/// The press of a key in a page's text field (`Rich1KeyDown`).
void TextFieldKeyDown(TextKeyHost &host, controls::TRichEditWithLinks *field);

/// The release of a key in a page's text field (`Rich1KeyUp`).
void TextFieldKeyUp(TextKeyHost &host);

/// Enter in a page's text field that holds an answer is the answer's OK while the page
/// plays (`MemoKeyDown`): `check` judges the field and the key goes no further, so no line
/// break stands in the field after the check. Every other key, and Enter in a field without
/// an answer (none stored, or the stored "xyzv" of none), types as usual. `playing` gives
/// the project while the page plays, else null (the editor's edit mode).
void TakeEnterAsAnswer(controls::TRichEditWithLinks *field, std::function<const core::IniDocument *()> playing,
                       std::function<void(QWidget *)> check);

} // namespace quorelle::media
