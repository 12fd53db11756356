#pragma once

#include "core/base/windows_color.h"

#include <QRect>
#include <QString>

#include <functional>

namespace quorelle::core {

/// A character that counts in an answer: 0-9, A-Z, a-z and Æ Ø Å æ ø å.
bool IsAnswerChar(QChar c);

/// The text less every character that is not an answer character or "_".
QString KeepWordChars(const QString &text);

/// The text less every character that is not an answer character.
QString KeepAnswerChars(const QString &text);

/// Removes leading blanks, shortens every run of blanks to one and removes a trailing blank.
void RemoveDoubleSpaces(QString &text);

/// The typed answer less every character that is neither an answer character nor the
/// right answer's character at the same place. Works from the end so that places are
/// those of the typed text: "hu nd" against "hund" gives "hund", while "hej du" against
/// "hej, du" gives "hejdu" (the blank stood where the comma belongs).
QString StripForAnswerCompare(const QString &answer, const QString &right);

/// True when the typed text answers `rightText`: letter case never matters and stray
/// blanks and punctuation are dropped by StripForAnswerCompare.
bool TextAnswerIsRight(const QString &typed, const QString &rightText);

/// The part of a word-by-word answer the next sent word must match: `rightText` trimmed,
/// less what the receiver already holds, cut to the sent word's length (one more, for
/// the joining blank, when words are spaced and the receiver is not empty).
QString ExpectedAnswerPiece(const QString &rightText, const QString &receiverText, const QString &sent,
                            bool addSpace);

/// What a receiving field holds and how it takes words.
struct AnswerReceiver
{
    QString text;
    QString rightText;
    bool acceptOr = false;
    bool addSpace = true;
    bool insertFirst = false;
};

/// The outcome of sending a word into a receiving field.
struct AnswerSendOutcome
{
    bool inserted = false;      ///< false: the word was not the expected one
    QString text;               ///< the receiver's text after the send
    int countWrong = 0;         ///< the wrong sends in a row to store; 0 deletes the count
    bool highlightExpected = false; ///< the expected word's button is to be shown as a hint
    bool restoreButtons = false;    ///< every button is to get its stored look back
    QString expected;           ///< the expected piece (empty without word-by-word answers)
    /// The key the hint points at, of the kind the learner sends: after a wrong letter the
    /// next letter of the right answer (a spelling page's keys hold letters), after a wrong
    /// word the next whole word. The expected piece is cut to the length of what was sent,
    /// so after a wrong word of another length it names no button.
    QString hint;
};

/// The next piece of `rightText` (trimmed) after what the receiver holds, as long as the
/// piece `sent` was: its next letter when one character was sent, else its next word.
QString NextAnswerPiece(const QString &rightText, const QString &receiverText, const QString &sent);

/// Sends `word` (already without "~", a blank when it was empty) into `receiver`:
/// a word-by-word receiver refuses any word but the expected piece, counting the misses
/// and asking for the hint at the second; a single character arrives in lower case only
/// when it is the expected one, else in upper case; the word goes in front or at the end,
/// joined by one blank when words are spaced.
AnswerSendOutcome SendWordToAnswer(const AnswerReceiver &receiver, const QString &word, int countWrong);

/// A word button's stored look: its keys `width`, `height`, `FontSize`, `FontColor`, `Color`.
struct StoredWordButton
{
    int width = 100;
    int height = 100;
    int fontSize = 20;
    WinColor fontColor = clBlack;
    WinColor color = clBtnFace;
};

/// How a word button is to look.
struct WordButtonLook
{
    QRect geometry;
    int fontSize = 0;
    WinColor fontColor = clBlack;
    WinColor color = clBtnFace;
    bool highlighted = false; ///< the button is to come to the front
};

/// Turns a stored size into the shown one (the editor shows stored sizes as they are,
/// the Viewer scales them to its window).
using WordButtonScale = std::function<int(int)>;

/// The look of a button while a word hint is shown: the button sending `expected` (its
/// caption less "~", a blank when empty, matched ignoring case, `sendsText` true) grows
/// by 14 around its middle in red on yellow with a 1.2 times font; every other button
/// takes its stored colours. A button already grown keeps its place.
WordButtonLook HighlightedWordButton(const QRect &current, const StoredWordButton &stored, const QString &caption,
                                     bool sendsText, const QString &expected, const WordButtonScale &scale);

/// The stored look back: a button grown by the hint moves back by 7 and takes its stored
/// size, font size and colours.
WordButtonLook RestoredWordButton(const QRect &current, const StoredWordButton &stored,
                                  const WordButtonScale &scale);

} // namespace quorelle::core
