#include "core/project/project_name.h"

#include <algorithm>
#include <iterator>

namespace quorelle::core {

namespace {

bool isAsciiAlphanumeric(char16_t u)
{
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

/// Removes every character that is neither ASCII alphanumeric nor one of `extraLetters`;
/// the ASCII lower-case letter that moves into a removed character's place (any place but
/// the first) becomes upper case.
QString removeUnallowed(const QString &name, QStringView extraLetters)
{
    QString result = name;
    // From the end, so that a letter raised to upper case is one already kept.
    for (qsizetype i = result.size() - 1; i >= 0; --i) {
        if (isAsciiAlphanumeric(result.at(i).unicode()) || extraLetters.contains(result.at(i)))
            continue;
        result.remove(i, 1);
        if (i > 0 && i < result.size()) {
            const char16_t u = result.at(i).unicode();
            if (u >= u'a' && u <= u'z')
                result[i] = QChar(u - u'a' + u'A');
        }
    }
    return result;
}

/// Spells every Danish and German letter in ASCII.
QString spellOut(const QString &kept)
{
    static const struct
    {
        char16_t letter;
        const char *ascii;
    } spelling[] = {{u'æ', "ae"}, {u'ø', "oe"}, {u'å', "aa"}, {u'Æ', "AE"}, {u'Ø', "OE"}, {u'Å', "AA"}, {u'ä', "ae"},
                    {u'ö', "oe"}, {u'Ä', "AE"}, {u'Ö', "OE"}, {u'ü', "u"},  {u'Ü', "U"},  {u'ß', "ss"}};
    QString result;
    result.reserve(kept.size() * 2);
    for (const QChar c : kept) {
        const auto *match = std::find_if(std::begin(spelling), std::end(spelling),
                                         [c](const auto &s) { return s.letter == c.unicode(); });
        if (match == std::end(spelling))
            result += c;
        else
            result += QLatin1String(match->ascii);
    }
    return result;
}

} // namespace

QString CleanProjectName(const QString &name)
{
    return removeUnallowed(name, u"ÆØÅæøå");
}

QString ValidateProjectname(const QString &name)
{
    return spellOut(removeUnallowed(name, u"ÄÅÆÖØÜßäåæöøü"));
}

QString ValidateFilename(const QString &input, bool convertSpaces)
{
    // Blanks become "_" whatever the caller asks: file names copied into a project are
    // always written without them.
    Q_UNUSED(convertSpaces);
    QString kept = removeUnallowed(input, u" -._ÄÅÆÖØÜßäåæöøü");
    kept.replace(QLatin1Char(' '), QLatin1Char('_'));
    return spellOut(kept);
}

} // namespace quorelle::core
