#include "controls/objects/text_field_links.h"

#include "controls/objects/rich_edit_with_links.h"
#include "core/play/link_ranges.h"

#include <QScrollBar>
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
    // Each range is selected and given the field's own link style; the user's selection and
    // scroll place come back afterwards. One edit for all: a selection at a time would lay
    // the whole paragraph out again for every link.
    const QTextCursor kept = field->textCursor();
    const int scrollX = field->horizontalScrollBar()->value();
    const int scrollY = field->verticalScrollBar()->value();
    QTextCursor edit(field->document());
    edit.beginEditBlock();
    for (const QString &entry : entries) {
        const std::optional<core::LinkRange> range = core::ParseLinkEntry(entry);
        if (!range || range->end() > length || range->length <= 0)
            continue;
        QTextCursor selection(field->document());
        selection.setPosition(range->start);
        selection.setPosition(range->end(), QTextCursor::KeepAnchor);
        field->setTextCursor(selection);
        field->SetSelectionHyperlink(true);
    }
    field->setTextCursor(kept);
    edit.endEditBlock();
    field->horizontalScrollBar()->setValue(scrollX);
    field->verticalScrollBar()->setValue(scrollY);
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
