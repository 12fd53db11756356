#pragma once

#include <QString>
#include <QTextCharFormat>

namespace quorelle::core {

class IniDocument;

/// True when an object's section still holds any of the font keys that older projects
/// kept for a text field (`FontColor`, `FontName`, `FontSize`, `FontCharset`, `FontStyle`).
bool HasLegacyTextFieldFont(const IniDocument &doc, const QString &name);

/// The character format those keys describe; only the keys present set their part.
QTextCharFormat LegacyTextFieldFontFormat(const IniDocument &doc, const QString &name);

/// The older font keys, for callers that remove them once the font is in the text.
extern const char *const LegacyTextFieldFontKeys[5];

} // namespace quorelle::core
