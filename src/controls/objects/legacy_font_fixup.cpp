#include "controls/objects/legacy_font_fixup.h"

#include "core/project/legacy_text_font.h"

#include <QTextCursor>
#include <QTextEdit>

namespace quorelle::controls {

bool ApplyLegacyTextFieldFont(QTextEdit *field, const core::IniDocument &project, const QString &name)
{
    if (!field || !core::HasLegacyTextFieldFont(project, name))
        return false;
    const QTextCharFormat format = core::LegacyTextFieldFontFormat(project, name);
    QTextCursor all(field->document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);
    // A paragraph without characters keeps its font only in the paragraph's own format.
    all.mergeBlockCharFormat(format);
    QTextCursor start(field->document());
    start.mergeCharFormat(format);
    field->setTextCursor(start);
    return true;
}

} // namespace quorelle::controls
