#pragma once

#include <QString>

class QTextEdit;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::controls {

/// Older projects kept a text field's font in the object's section (the keys of
/// core::HasLegacyTextFieldFont). Gives the whole text that font, its paragraphs too, so an
/// empty field or an empty line takes it and what is typed there shows in it; leaves the
/// cursor at the start with nothing selected. True when the section held such keys; what
/// becomes of them is the caller's (only the editor writes the text back).
bool ApplyLegacyTextFieldFont(QTextEdit *field, const core::IniDocument &project, const QString &name);

} // namespace quorelle::controls
