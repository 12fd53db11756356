#pragma once

#include <QString>
#include <QtGlobal>

namespace quorelle::core {

/// The language of the user interface, one byte:
/// 0 Danish (the source language of every text) and 1 English.
enum class Language : quint8 { Danish = 0, English = 1 };

/// The interface language of this run; Danish until set.
Language UILanguage();

/// Changes the interface language of this run. Only the language switch and start-up call it.
void setUILanguage(Language language);

/// The language to start in from the value stored under section `QTB`, key `Sprog`
/// (read with the default "NotSelected"): English only for exactly "eng"; anything else
/// ("dan", "NotSelected", "ENG", empty or missing) is Danish.
Language UILanguageFromStoredSetting(const QString &storedValue);

/// The value stored as `Sprog` for a language: "dan" or "eng".
QString storedSettingForLanguage(Language language);

} // namespace quorelle::core
