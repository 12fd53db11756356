#pragma once

#include <QByteArrayView>

namespace quorelle::core {

/// Splits RTF bytes into groups, control words, control symbols, text runs, hex bytes and
/// binary blocks. It never allocates and never fails: damaged input gives the tokens that can
/// still be made out, so the reader above it decides what the damage means.
class RtfTokenizer
{
public:
    enum class Kind {
        End,
        GroupStart,
        GroupEnd,
        ControlWord, ///< `word`, with `param` when `hasParam`
        ControlSymbol, ///< `symbol`: a backslash and one character that is not a letter
        Text, ///< `data`: bytes without backslashes, braces or line ends
        HexByte, ///< `byte`: from \'hh
        Binary, ///< `data`: the bytes after \binN (fewer when the input ends first)
    };

    struct Token
    {
        Kind kind = Kind::End;
        QByteArrayView word;
        QByteArrayView data;
        int param = 0;
        bool hasParam = false;
        char symbol = 0;
        unsigned char byte = 0;
        qsizetype start = 0; ///< offset of the token's first byte in the input
    };

    explicit RtfTokenizer(QByteArrayView input) : m_input(input) {}

    Token next();
    /// Offset of the next byte to read.
    qsizetype position() const { return m_pos; }
    /// True once a \bin block claimed more bytes than the input holds.
    bool binaryTruncated() const { return m_binaryTruncated; }

private:
    Token readControl(qsizetype start);

    QByteArrayView m_input;
    qsizetype m_pos = 0;
    bool m_binaryTruncated = false;
};

} // namespace quorelle::core
