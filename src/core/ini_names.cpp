/*
 * Makes text usable as an INI section or key name by turning characters with a meaning in the
 * format into "%" and two hexadecimal digits, and turns it back. "a=b" becomes "a%3Db". The
 * percent sign is escaped too, or a name that already holds "%3D" would come back as "=".
 */
#include "core/ini_names.h"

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

int iniHexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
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

QString UnescapeIniName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A "%" without two hexadecimal digits after it stays as it is, so "50%" survives.
        if (name.at(i) == QLatin1Char('%') && i + 2 < name.size()) {
            const int high = iniHexDigit(name.at(i + 1));
            const int low = iniHexDigit(name.at(i + 2));
            if (high >= 0 && low >= 0) {
                // The decoded character is not looked at again: "%2541" gives "%41", not "A".
                out += QChar(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += name.at(i);
    }
    return out;
}

} // namespace quorelle::core
