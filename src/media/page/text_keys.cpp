#include "media/page/text_keys.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/text_field_links.h"
#include "core/base/status.h"
#include "core/files/write_report.h"
#include "core/play/link_ranges.h"
#include "core/project/ini_document.h"
#include "core/text/rtf/rich_text_file.h"
#include "media/play/text_answers.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMetaObject>

namespace quorelle::media {

TextKeyHost::~TextKeyHost() = default;

namespace {

/// The field's text at key-down, to tell a key that changed it from one that did not.
const char *const kTextAtKeyDown = "quorelleTextAtKeyDown";
/// A save of the field is queued and has not run yet.
const char *const kSavePending = "quorelleTextSavePending";

void saveChangedText(controls::TRichEditWithLinks *field, const TextFieldWrite &write)
{
    QTextDocument *document = field->document();
    // A field that holds only the beginning of a huge file keeps that file as it is (told at load).
    if (core::isCutText(document))
        return;
    // A key-up whose press went to a message box compares with a text from before the key
    // that was saved: the file already holds this text, or a write of it waits for the drive.
    if (!core::textDiffersFromStored(document))
        return;
    const core::Status saved = write(field);
    // Made, or pending until the drive takes it: either way the file is to hold this text.
    if (saved.ok() || !saved.filePath().isEmpty())
        core::markStoredText(document);
    core::ReportWrite(saved);
}

class AnswerEnterKey : public QObject
{
public:
    AnswerEnterKey(QObject *field, std::function<const core::IniDocument *()> playing, std::function<void(QWidget *)> check)
        : QObject(field)
        , m_playing(std::move(playing))
        , m_check(std::move(check))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *field = qobject_cast<QWidget *>(watched);
        const core::IniDocument *project = m_playing ? m_playing() : nullptr;
        if (!field || !project || (key != Qt::Key_Return && key != Qt::Key_Enter))
            return false;
        const QString right = project->readString(field->objectName(), QStringLiteral("RightText"), QString());
        if (right.isEmpty() || !HasRightText(*project, field->objectName()))
            return false;
        m_check(field);
        return true;
    }

private:
    std::function<const core::IniDocument *()> m_playing;
    std::function<void(QWidget *)> m_check;
};

} // namespace

void TakeEnterAsAnswer(controls::TRichEditWithLinks *field, std::function<const core::IniDocument *()> playing,
                       std::function<void(QWidget *)> check)
{
    if (field)
        field->installEventFilter(new AnswerEnterKey(field, std::move(playing), std::move(check)));
}

void QueueChangedTextSave(controls::TRichEditWithLinks *field,
                          std::function<bool(controls::TRichEditWithLinks *)> mayWrite, TextFieldWrite write)
{
    if (!field || field->property(kSavePending).toBool())
        return;
    field->setProperty(kSavePending, true);
    QMetaObject::invokeMethod(
        field,
        [field, mayWrite = std::move(mayWrite), write = std::move(write)] {
            field->setProperty(kSavePending, false);
            if (mayWrite && write && mayWrite(field))
                saveChangedText(field, write);
        },
        Qt::QueuedConnection);
}

void TextFieldKeyDown(TextKeyHost &host, controls::TRichEditWithLinks *field)
{
    core::LinkEditSnapshot &edit = host.textEdit();
    if (!field || !edit.ready)
        return;
    // The list holds one field's links at a time; shifting another field's list (one
    // reached with the keyboard) would store its links under this field's name.
    if (host.textLinks().field != field->objectName())
        host.loadLinks(field);
    controls::BeginLinkEdit(field, edit);
    // Every change of the text is saved as it is made (or kept pending while the drive refuses
    // it), so the text before the key is on disk already: writing it again at each key would
    // write the file for an arrow or Ctrl+Home.
    field->setProperty(kTextAtKeyDown, field->toPlainText());
}

void TextFieldKeyUp(TextKeyHost &host)
{
    core::LinkEditSnapshot &edit = host.textEdit();
    if (edit.ready)
        return;
    // A key-up that cannot be used still ends the edit, so the next key-down takes a fresh
    // snapshot instead of finding the flag clear for good.
    edit.ready = true;
    controls::TRichEditWithLinks *field = host.selectedTextField();
    if (!field)
        return;
    core::TextFieldLinkList &list = host.textLinks();
    if (list.field == field->objectName()) {
        const core::ShiftedLinks shifted = core::ShiftLinkRanges(list.entries, edit, controls::TextFieldLength(field));
        if (shifted.changed) {
            list.entries = shifted.entries;
            host.linksShifted(field, shifted);
        }
    }
    // A key that changed no text (an arrow, Ctrl+Home, a Shift) writes nothing.
    if (field->toPlainText() != field->property(kTextAtKeyDown).toString())
        host.saveText(field);
}

} // namespace quorelle::media
