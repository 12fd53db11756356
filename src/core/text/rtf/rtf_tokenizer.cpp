/*
 * Cuts a byte view into tokens on demand, moving one cursor forward and never back. Each call to
 * next() drops line ends, looks at one byte and returns a brace, a text run or whatever
 * readControl makes of a backslash. Tokens hold views into the input, so the caller must keep
 * those bytes alive and unchanged while it uses them. Running out of input gives an End token on
 * every further call.
 */
#include "core/text/rtf/rtf_tokenizer.h"

#include <limits>

namespace quorelle::core {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

RtfTokenizer::Token RtfTokenizer::next()
{
    const qsizetype size = m_input.size();
    // Line ends in RTF are only there to keep lines short; they are not text.
    while (m_pos < size && (m_input[m_pos] == '\r' || m_input[m_pos] == '\n'))
        ++m_pos;

    Token t;
    t.start = m_pos;
    if (m_pos >= size)
        return t;

    const char c = m_input[m_pos];
    if (c == '{') {
        ++m_pos;
        t.kind = Kind::GroupStart;
        return t;
    }
    if (c == '}') {
        ++m_pos;
        t.kind = Kind::GroupEnd;
        return t;
    }
    if (c == '\\')
        return readControl(m_pos);

    qsizetype end = m_pos;
    while (end < size) {
        const char d = m_input[end];
        if (d == '\\' || d == '{' || d == '}' || d == '\r' || d == '\n')
            break;
        ++end;
    }
    t.kind = Kind::Text;
    t.data = m_input.sliced(m_pos, end - m_pos);
    m_pos = end;
    return t;
}

RtfTokenizer::Token RtfTokenizer::readControl(qsizetype start)
{
    const qsizetype size = m_input.size();
    Token t;
    t.start = start;
    m_pos = start + 1;
    if (m_pos >= size)
        return t; // a lone backslash at the very end

    const char c = m_input[m_pos];
    if (!isLetter(c)) {
        ++m_pos;
        // One hex digit is accepted when the second is missing, so \'4 before a blank gives byte
        // 4. With no digit at all the token falls through to a plain control symbol.
        if (c == '\'') {
            int value = 0;
            int digits = 0;
            while (digits < 2 && m_pos < size) {
                const int h = hexValue(m_input[m_pos]);
                if (h < 0)
                    break;
                value = value * 16 + h;
                ++digits;
                ++m_pos;
            }
            if (digits > 0) {
                t.kind = Kind::HexByte;
                t.byte = static_cast<unsigned char>(value);
                return t;
            }
        }
        t.kind = Kind::ControlSymbol;
        // A backslash before a line end counts the same for CR and LF; in a CR LF pair the LF is
        // left for next() to skip.
        t.symbol = (c == '\r') ? '\n' : c;
        return t;
    }

    // The name is kept as a view however long it is: an absurd word costs one scan, no copy.
    qsizetype end = m_pos;
    while (end < size && isLetter(m_input[end]))
        ++end;
    t.kind = Kind::ControlWord;
    t.word = m_input.sliced(m_pos, end - m_pos);
    m_pos = end;

    if (m_pos < size && (m_input[m_pos] == '-' || isDigit(m_input[m_pos]))) {
        const bool negative = m_input[m_pos] == '-';
        qsizetype p = negative ? m_pos + 1 : m_pos;
        // A minus without a digit after it is not a parameter: the cursor stays on it, and \b-x
        // gives the word b and then the text "-x".
        if (p < size && isDigit(m_input[p])) {
            // Digits beyond the range of int are read and clamped, never wrapped.
            long long value = 0;
            // One more than the largest int, so that -2147483648 still fits. Digits stop being
            // added once the value reaches it: 99999999999 stops growing at 9999999999, is cut to
            // 2147483648 and, being positive, ends as 2147483647.
            const long long limit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
            while (p < size && isDigit(m_input[p])) {
                if (value < limit)
                    value = value * 10 + (m_input[p] - '0');
                ++p;
            }
            if (value > limit)
                value = limit;
            if (negative)
                value = -value;
            else if (value > std::numeric_limits<int>::max())
                value = std::numeric_limits<int>::max();
            t.param = static_cast<int>(value);
            t.hasParam = true;
            m_pos = p;
        }
    }
    if (m_pos < size && m_input[m_pos] == ' ')
        ++m_pos; // the delimiting blank belongs to the control word

    if (t.word == QByteArrayView("bin")) {
        // A missing or negative length counts as 0. The block is taken by length alone, so braces,
        // backslashes and line ends inside it are not read as RTF.
        const qsizetype wanted = t.hasParam && t.param > 0 ? t.param : 0;
        const qsizetype available = size - m_pos;
        const qsizetype taken = wanted < available ? wanted : available;
        if (taken < wanted)
            m_binaryTruncated = true;
        t.kind = Kind::Binary;
        t.data = m_input.sliced(m_pos, taken);
        m_pos += taken;
    }
    return t;
}

} // namespace quorelle::core
