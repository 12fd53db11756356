#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

/// The letters a word is spelled with: 0-9, A-Z, a-z and the Danish Æ, Ø, Å, æ, ø, å.
QString SpellingLetters(const QString &word);

/// What a spelling needs from the program that runs it (the editor or the Viewer).
struct SpellingHost
{
    /// Shows a letter, an empty text or the whole word on the page's spell button; empty
    /// when the page has no spell button.
    std::function<void(const QString &)> setCaption;
    /// True when the spell button is shown, so the letters are shown one by one.
    bool showLetters = false;
    /// Reads a letter or the word aloud.
    std::function<void(const QString &)> speak;
    /// True once the spelling must end at once (edit mode, another page, a closed window).
    std::function<bool()> stopped;
    /// Called once when the spelling is over or stopped (also when it ends inside start()).
    std::function<void()> done;
};

/// Spells a word letter by letter: each letter is shown and said, stays 1000 ms (500 ms
/// after the last letter), then the caption is empty for 200 ms; afterwards the whole word
/// is shown and said. Without a shown spell button only the word is said. The pauses run
/// on the program's timers, so the window keeps handling events while a word is spelled;
/// the speller deletes itself after calling the host's `done`.
class WordSpeller : public QObject
{
    Q_OBJECT

public:
    /// Starts spelling `word` at once; `parent` owns the speller until it ends.
    static WordSpeller *start(const QString &word, SpellingHost host, QObject *parent);

    static constexpr int kLetterMs = 1000;
    static constexpr int kLastLetterMs = 500;
    static constexpr int kGapMs = 200;

private:
    WordSpeller(const QString &word, SpellingHost host, QObject *parent);
    void step();
    void after(int ms);
    void finish();

    QString m_word;
    SpellingHost m_host;
    platform::Timer *m_pause = nullptr;
    int m_letter = 0;
    /// True while the caption shows a letter; the next step empties it.
    bool m_letterShown = false;
};

} // namespace quorelle::media
