#include "controls/objects/text_field_links.h"

#include "controls/objects/rich_edit_with_links.h"
#include "core/play/link_ranges.h"

#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace quorelle::controls {

int TextFieldLength(const TRichEditWithLinks *field)
{
    return field ? field->document()->characterCount() - 1 : 0;
}

void MarkLinkRanges(TRichEditWithLinks *field, const QStringList &entries)
{
    if (!field || entries.isEmpty())
        return;
    const int length = TextFieldLength(field);
    // One edit for all, on a cursor of its own: a selection at a time laid the whole
    // paragraph out again for every link.
    const QTextCharFormat format = MarkedLinkFormat();
    QTextCursor cursor(field->document());
    cursor.beginEditBlock();
    for (const QString &entry : entries) {
        const std::optional<core::LinkRange> range = core::ParseLinkEntry(entry);
        if (!range || range->end() > length || range->length <= 0)
            continue;
        cursor.setPosition(range->start);
        cursor.setPosition(range->end(), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}

void BeginLinkEdit(const TRichEditWithLinks *field, core::LinkEditSnapshot &edit)
{
    const QTextCursor cursor = field->textCursor();
    edit.ready = false;
    edit.a = cursor.selectionStart();
    edit.b = cursor.selectionEnd();
    edit.length = TextFieldLength(field);
}

} // namespace quorelle::controls
