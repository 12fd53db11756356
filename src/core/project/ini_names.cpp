/*
 * Builds INI names from their arguments alone, without touching a document: one function escapes
 * outside text, the others put a fixed prefix before a number or a field and link id.
 */
#include "core/project/ini_names.h"

namespace quorelle::core {

namespace {

bool iniNameNeedsEscape(QChar c)
{
    switch (c.unicode()) {
    case '[':
    case ']':
    case '=':
    case ';':
    // The escape mark is escaped itself, so "a=" gives "a%3D" while a literal "a%3D" gives
    // "a%253D".
    case '%':
    case '\r':
    case '\n':
        return true;
    default:
        return false;
    }
}

} // namespace

QString EscapeIniName(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (iniNameNeedsEscape(c))
            out += QLatin1Char('%') + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

QString pageSection(int page)
{
    return QStringLiteral("Side") + QString::number(page);
}

QString videoSection(int page)
{
    return QStringLiteral("Video") + QString::number(page);
}

QString linkSection(const QString &textField, const QString &linkId)
{
    return QLatin1Char('L') + textField + QLatin1Char('_') + linkId;
}

} // namespace quorelle::core
