#include "core/text/translate.h"

#include "core/text/ui_language.h"

#include <QHash>

namespace quorelle::core {

namespace {

// In Danish the trigger names stored in projects are shown as phrases; every other
// Danish text is already what the user reads.
const TranslationRow kDanishTriggerPhrases[] = {
    {u"SideVis", u"Ved Side Vis"},
    {u"MusInd", u"Ved Mus Ind"},
    {u"MusUd", u"Ved Mus Ud"},
    {u"MusKlik", u"Ved Mus Klik"},
};

const QHash<QStringView, QStringView> &englishByDanish()
{
    static const QHash<QStringView, QStringView> lookup = [] {
        QHash<QStringView, QStringView> byDanish;
        for (const TranslationRow &row : ownTextsTable())
            byDanish.insert(row.danish, row.english);
        const TranslationTable table = translationTable();
        byDanish.reserve(qsizetype(table.size() + ownTextsTable().size()));
        // Inserting in table order lets a later row replace an earlier one.
        for (const TranslationRow &row : table)
            byDanish.insert(row.danish, row.english);
        return byDanish;
    }();
    return lookup;
}

} // namespace

QString EnglishText(const QString &text)
{
    const auto &lookup = englishByDanish();
    const auto found = lookup.constFind(QStringView(text));
    return found == lookup.cend() ? text : found.value().toString();
}

QString TranslateText(const QString &text)
{
    if (UILanguage() == Language::English)
        return EnglishText(text);
    for (const TranslationRow &row : kDanishTriggerPhrases) {
        if (row.danish == text)
            return row.english.toString();
    }
    return text;
}

QString TranslateText(const char *danish)
{
    return TranslateText(QString::fromUtf8(danish));
}

} // namespace quorelle::core
