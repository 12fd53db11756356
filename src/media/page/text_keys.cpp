#include "media/page/text_keys.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/text_field_links.h"
#include "core/play/link_ranges.h"

namespace quorelle::media {

TextKeyHost::~TextKeyHost() = default;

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
    host.saveText(field);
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
    host.saveText(field);
}

} // namespace quorelle::media
