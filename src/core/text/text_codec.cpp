#include "core/text/text_codec.h"

#include <QStringDecoder>
#include <QtDebug>

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorelle::core {

namespace {

const char Windows1252Name[] = "windows-1252";

// Bytes 0x80 to 0x9F of Windows-1252; every other byte is the Latin-1 character of the same
// value. Only used when this Qt's converter lacks the code page (it has it when built with ICU).
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The code page as two tables: the character of every byte, and a character's byte plus one
// (0 for a character the code page lacks). Built once from QStringDecoder so that both
// directions are exactly the converter's. Table look-ups rather than the converter itself:
// a 4 MB project file is written after every change, and ICU's converter alone would eat
// half of the time that write may take.
class Windows1252Table
{
public:
    Windows1252Table()
    {
        m_bytePlusOne.fill(0);
        QByteArray all(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        QStringDecoder decoder(Windows1252Name);
        QString chars;
        if (decoder.isValid())
            chars = decoder.decode(all);
        if (chars.size() != 256) {
            qWarning("No Windows-1252 converter in this Qt; using the built-in table");
            chars.resize(256);
            for (int i = 0; i < 256; ++i)
                chars[i] = QChar(i >= 0x80 && i < 0xA0 ? Windows1252High[i - 0x80] : char16_t(i));
        }
        for (int i = 0; i < 256; ++i) {
            m_decode[i] = chars.at(i).unicode();
            // The first byte wins should two bytes ever decode to one character.
            if (m_bytePlusOne[m_decode[i]] == 0)
                m_bytePlusOne[m_decode[i]] = std::uint16_t(i + 1);
        }
    }

    int byteFor(char16_t c) const { return int(m_bytePlusOne[c]) - 1; }
    char16_t charFor(unsigned char b) const { return m_decode[b]; }

private:
    std::array<std::uint16_t, 65536> m_bytePlusOne;
    std::array<char16_t, 256> m_decode;
};

const Windows1252Table &windows1252()
{
    static const Windows1252Table table;
    return table;
}

// True when none of the 4 characters at p is above 0x7F.
inline bool asciiChars(const char16_t *p)
{
    quint64 word;
    std::memcpy(&word, p, sizeof word);
    return (word & 0xFF80FF80FF80FF80ull) == 0;
}

// Appends text as Windows-1252. A character the code page lacks becomes "?", or, when
// `strict` is set, makes the call return false with `out` as it was.
bool encodeWindows1252(const QString &text, QByteArray &out, bool strict)
{
    const Windows1252Table &table = windows1252();
    const qsizetype start = out.size();
    out.append(text.toLatin1());
    char *dst = out.data() + start;
    const char16_t *src = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i + 4 <= n && asciiChars(src + i)) {
            i += 3;
            continue;
        }
        const char16_t c = src[i];
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
            continue;
        const int b = table.byteFor(c);
        if (b >= 0) {
            dst[i] = char(b);
        } else if (strict) {
            out.resize(start);
            return false;
        } else {
            dst[i] = '?';
        }
    }
    return true;
}

QByteArray encodeUtf16(const QString &text, bool bigEndian)
{
    QByteArray out = byteOrderMark(bigEndian ? TextEncoding::Utf16BeBom : TextEncoding::Utf16LeBom);
    const qsizetype start = out.size();
    out.resize(start + text.size() * 2);
    char *dst = out.data() + start;
    const char16_t *src = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = src[i];
        const char hi = char(c >> 8);
        const char lo = char(c & 0xFF);
        dst[2 * i] = bigEndian ? hi : lo;
        dst[2 * i + 1] = bigEndian ? lo : hi;
    }
    return out;
}

} // namespace

// The code page agrees with Latin-1 except for 0x80 to 0x9F, so bytes are widened sixteen
// at a time and only those bytes are looked up. Several times faster than the converter on
// a large project file.
QString decodeWindows1252(QByteArrayView bytes)
{
    const Windows1252Table &table = windows1252();
    const qsizetype n = bytes.size();
    QString text(n, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i top3 = _mm_set1_epi8(char(0xE0));
    const __m128i c1 = _mm_set1_epi8(char(0x80));
    for (; i + 16 <= n; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(chunk, zero));
        // Bytes 0x80 to 0x9F, the only ones that are not Latin-1.
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(chunk, top3), c1)));
        while (mask) {
            const int j = __builtin_ctz(mask);
            out[i + j] = table.charFor(in[i + j]);
            mask &= mask - 1;
        }
    }
#endif
    for (; i < n; ++i)
        out[i] = table.charFor(in[i]);
    return text;
}

QByteArray byteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF", 3);
    case TextEncoding::Utf16LeBom:
        return QByteArray("\xFF\xFE", 2);
    case TextEncoding::Utf16BeBom:
        return QByteArray("\xFE\xFF", 2);
    case TextEncoding::Windows1252:
        break;
    }
    return QByteArray();
}

TextEncoding detectTextEncoding(const QByteArray &bytes)
{
    if (bytes.startsWith(QByteArrayView("\xEF\xBB\xBF", 3)))
        return TextEncoding::Utf8Bom;
    if (bytes.startsWith(QByteArrayView("\xFF\xFE", 2)))
        return TextEncoding::Utf16LeBom;
    if (bytes.startsWith(QByteArrayView("\xFE\xFF", 2)))
        return TextEncoding::Utf16BeBom;
    return TextEncoding::Windows1252;
}

QString decodeText(const QByteArray &bytes, TextEncoding *detected)
{
    const TextEncoding encoding = detectTextEncoding(bytes);
    if (detected)
        *detected = encoding;
    const QByteArrayView body = QByteArrayView(bytes).sliced(byteOrderMark(encoding).size());
    // The mark has been taken off; a second U+FEFF right after it is text and must survive.
    const auto flags = QStringConverter::Flag::ConvertInitialBom;
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return QStringDecoder(QStringConverter::Utf8, flags).decode(body);
    case TextEncoding::Utf16LeBom:
        return QStringDecoder(QStringConverter::Utf16LE, flags).decode(body);
    case TextEncoding::Utf16BeBom:
        return QStringDecoder(QStringConverter::Utf16BE, flags).decode(body);
    case TextEncoding::Windows1252:
        break;
    }
    return decodeWindows1252(body);
}

QByteArray encodeText(const QString &text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return byteOrderMark(encoding) + text.toUtf8();
    case TextEncoding::Utf16LeBom:
        return encodeUtf16(text, false);
    case TextEncoding::Utf16BeBom:
        return encodeUtf16(text, true);
    case TextEncoding::Windows1252:
        break;
    }
    QByteArray out;
    encodeWindows1252(text, out, false);
    return out;
}

int windows1252Byte(QChar c)
{
    return c.unicode() < 0x80 ? int(c.unicode()) : windows1252().byteFor(c.unicode());
}

bool fitsWindows1252(const QString &text)
{
    const Windows1252Table &table = windows1252();
    const char16_t *src = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (src[i] >= 0x80 && table.byteFor(src[i]) < 0)
            return false;
    }
    return true;
}

TextEncoding encodingForWriting(const QString &text, TextEncoding wanted)
{
    if (wanted == TextEncoding::Windows1252 && !fitsWindows1252(text))
        return TextEncoding::Utf8Bom;
    return wanted;
}

QByteArray encodeTextForWriting(const QString &text, TextEncoding wanted, TextEncoding *used)
{
    if (wanted == TextEncoding::Windows1252) {
        QByteArray out;
        if (encodeWindows1252(text, out, true)) {
            if (used)
                *used = wanted;
            return out;
        }
        wanted = TextEncoding::Utf8Bom;
    }
    if (used)
        *used = wanted;
    return encodeText(text, wanted);
}

} // namespace quorelle::core
