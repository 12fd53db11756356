/*
 * Judges answers typed or sent word by word, and works out the look of the buttons that send the
 * words. SendWordToAnswer compares a sent word with the next piece of the right text, found by the
 * length of what the receiver already holds, and either inserts it or counts a miss. The counter
 * is passed in and handed back in the outcome, so the caller must keep it between calls.
 * TextAnswerIsRight checks a typed text, forgiving case and stray punctuation.
 */
#include "core/play/answer_rules.h"

namespace quorelle::core {

// The ranges are spelled out instead of using QChar::isLetter, so é or ü is not an answer
// character.
bool IsAnswerChar(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
        return true;
    switch (u) {
    case u'Æ': case u'Ø': case u'Å': case u'æ': case u'ø': case u'å':
        return true;
    default:
        return false;
    }
}

QString KeepWordChars(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (IsAnswerChar(c) || c == u'_')
            kept.append(c);
    return kept;
}

QString KeepAnswerChars(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (IsAnswerChar(c))
            kept.append(c);
    return kept;
}

// Leading spaces go too, as out is still empty then: "  a  b " becomes "a b". Runs are already
// collapsed, so one chop clears the end.
void RemoveDoubleSpaces(QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u' ' && (out.isEmpty() || out.back() == u' '))
            continue;
        out.append(c);
    }
    if (!out.isEmpty() && out.back() == u' ')
        out.chop(1);
    text = out;
}

QString StripForAnswerCompare(const QString &answer, const QString &right)
{
    QString a = answer;
    // Going backwards, a removal shifts only characters already visited, so i is still the
    // position in the text as typed. With right "its", the "!" of "its!" lies past the end and is
    // removed.
    for (qsizetype i = a.size() - 1; i >= 0; --i) {
        const QChar c = a.at(i);
        if (IsAnswerChar(c))
            continue;
        if (i < right.size() && right.at(i) == c)
            continue;
        a.remove(i, 1);
    }
    return a;
}

bool TextAnswerIsRight(const QString &typed, const QString &rightText)
{
    const QString r = rightText.toLower();
    // Only the typed side is stripped: where "it's" is right, "its" is wrong.
    return StripForAnswerCompare(typed.toLower(), r) == r;
}

QString ExpectedAnswerPiece(const QString &rightText, const QString &receiverText, const QString &sent,
                            bool addSpace)
{
    const QString rest = rightText.trimmed().mid(receiverText.size());
    // The extra character covers the joining space: right "the red car", receiver "the" and sent
    // "red" take four characters, " red", and the trimming below leaves "red".
    const qsizetype length = sent.size() + (addSpace && !receiverText.isEmpty() ? 1 : 0);
    QString piece = rest.left(length);
    if (addSpace) {
        qsizetype lead = 0;
        while (lead < piece.size() && piece.at(lead).isSpace())
            ++lead;
        piece.remove(0, lead);
    }
    return piece;
}

namespace {

/// The next whole word of `rightText` (trimmed) after what the receiver holds.
QString NextAnswerWord(const QString &rightText, const QString &receiverText)
{
    const QString rest = rightText.trimmed().mid(receiverText.size());
    qsizetype from = 0;
    while (from < rest.size() && rest.at(from).isSpace())
        ++from;
    qsizetype to = from;
    while (to < rest.size() && !rest.at(to).isSpace())
        ++to;
    return rest.mid(from, to - from);
}

} // namespace

QString NextAnswerPiece(const QString &rightText, const QString &receiverText, const QString &sent)
{
    const QString word = NextAnswerWord(rightText, receiverText);
    return sent.size() == 1 ? word.left(1) : word;
}

AnswerSendOutcome SendWordToAnswer(const AnswerReceiver &receiver, const QString &word, int countWrong)
{
    AnswerSendOutcome out;
    out.text = receiver.text;
    if (receiver.acceptOr) {
        out.expected = ExpectedAnswerPiece(receiver.rightText, receiver.text, word, receiver.addSpace);
        if (word.compare(out.expected, Qt::CaseInsensitive) != 0) {
            out.countWrong = countWrong + 1;
            // A first miss returns 1; with that passed back in, the next miss reaches 2, gives the
            // hint and starts over at 0.
            if (out.countWrong >= 2) {
                out.highlightExpected = true;
                out.hint = NextAnswerPiece(receiver.rightText, receiver.text, word);
                out.countWrong = 0;
            }
            return out;
        }
    }
    QString x = word;
    // A single letter that matched goes in small, even where the right text has a capital;
    // TextAnswerIsRight ignores case.
    if (x.size() == 1)
        x = x.toLower() == out.expected.toLower() ? x.toLower() : x.toUpper();
    out.inserted = true;
    out.countWrong = 0;
    out.restoreButtons = true;
    const bool join = receiver.addSpace && !receiver.text.isEmpty();
    const QString gap = join ? QStringLiteral(" ") : QString();
    out.text = receiver.insertFirst ? x + gap + receiver.text : receiver.text + gap + x;
    return out;
}

constexpr WinColor kHintYellow = 0x00FFFF; // clYellow in the stored BGR order

WordButtonLook HighlightedWordButton(const QRect &current, const StoredWordButton &stored, const QString &caption,
                                     bool sendsText, const QString &expected, const WordButtonScale &scale)
{
    WordButtonLook look{current, scale(stored.fontSize), stored.fontColor, stored.color, false};
    QString word = caption;
    word.remove(QLatin1Char('~'));
    // A blank caption becomes a space, so it cannot match an empty expected piece.
    if (word.isEmpty())
        word = QStringLiteral(" ");
    if (!sendsText || word.compare(expected, Qt::CaseInsensitive) != 0)
        return look;
    look.highlighted = true;
    look.fontColor = clRed;
    look.color = kHintYellow;
    look.fontSize = scale(qRound(stored.fontSize * 1.2));
    const int width = scale(stored.width);
    // A second hint on the same button must not walk it further up and left.
    if (current.width() == width)
        look.geometry.moveTopLeft(current.topLeft() - QPoint(scale(7), scale(7)));
    // Moving by 7 and growing by 14 keeps the centre: at scale 1, a 100 × 30 button at (50, 50)
    // becomes 114 × 44 at (43, 43).
    look.geometry.setSize(QSize(width + scale(14), scale(stored.height) + scale(14)));
    return look;
}

WordButtonLook RestoredWordButton(const QRect &current, const StoredWordButton &stored, const WordButtonScale &scale)
{
    WordButtonLook look{current, scale(stored.fontSize), stored.fontColor, stored.color, false};
    // Width is the only sign of a highlight, so a button already at its stored width stays put.
    // The offset must match the one in HighlightedWordButton.
    if (current.width() != scale(stored.width))
        look.geometry.moveTopLeft(current.topLeft() + QPoint(scale(7), scale(7)));
    look.geometry.setSize(QSize(scale(stored.width), scale(stored.height)));
    return look;
}

} // namespace quorelle::core
