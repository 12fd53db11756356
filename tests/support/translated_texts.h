#pragma once

#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/common/language/transition_names.h"
#include "support/language_walk.h"

#include <QSet>
#include <QString>

namespace quorelle::test {

/// What a window may show in the language `shown`: that language's side of both translation
/// tables and the words both languages write alike; what it must not show: the other side.
inline LanguageTexts TranslatedTexts(core::Language shown)
{
    static const QSet<QString> sharedWords = {
        QStringLiteral("OK"),    QStringLiteral("Menu"),   QStringLiteral("Stop"),  QStringLiteral("Start"),
        QStringLiteral("Tab"),   QStringLiteral("Enter"),  QStringLiteral("Pause"), QStringLiteral("Video"),
        QStringLiteral("Hotspot"), QStringLiteral("Timer"), QStringLiteral("Gif"),  QStringLiteral("Flash"),
        QStringLiteral("Memory"), QStringLiteral("Test"),  QStringLiteral("Layout"), QStringLiteral("Play"),
    };
    QSet<QString> danish;
    QSet<QString> english;
    for (const core::TranslationTable &table : {core::translationTable(), core::ownTextsTable()}) {
        for (const core::TranslationRow &row : table) {
            danish << row.danish.toString();
            english << row.english.toString();
        }
    }
    // The transition effects' names are a list of their own in each language. Danish shows some
    // English names as its own words ("Puzzle"), so only the Danish names count as foreign.
    if (shown == core::Language::English) {
        const core::Language before = core::UILanguage();
        for (const core::Language language : {core::Language::Danish, core::Language::English}) {
            core::setUILanguage(language);
            for (const QString &name : editor::TransitionNames())
                (language == core::Language::Danish ? danish : english) << name;
        }
        core::setUILanguage(before);
    }
    LanguageTexts texts;
    texts.foreign = shown == core::Language::English ? danish : english;
    texts.own = (shown == core::Language::English ? english : danish) + sharedWords;
    texts.noDanishLetters = shown == core::Language::English;
    if (shown == core::Language::English)
        texts.foreignWords = WordsOnlyIn(danish, english + sharedWords);
    return texts;
}

} // namespace quorelle::test
