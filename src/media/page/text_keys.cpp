#include "media/page/text_keys.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/text_field_links.h"
#include "core/play/link_ranges.h"
#include "core/project/ini_document.h"
#include "media/play/text_answers.h"

#include <QEvent>
#include <QKeyEvent>

namespace quorelle::media {

TextKeyHost::~TextKeyHost() = default;

namespace {

/// The field's text at key-down, to tell a key that changed it from one that did not.
const char *const kTextAtKeyDown = "quorelleTextAtKeyDown";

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
