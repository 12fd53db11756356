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

} // namespace quorelle::core
