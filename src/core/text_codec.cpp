#include "core/text_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtDebug>

#include <array>
#include <cstdint>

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

// A character's Windows-1252 byte plus one, 0 for a character the code page lacks. Built
// once from the decoder itself so that encoding is its exact inverse. A table look-up
// rather than QStringEncoder: a 4 MB project file is written after every change, and
// ICU's converter alone would eat half of the time that write may take.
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

QString decodeWindows1252(QByteArrayView bytes)
{
    QStringDecoder decoder(Windows1252Name, QStringConverter::Flag::ConvertInitialBom);
    if (decoder.isValid())
        return decoder.decode(bytes);
    const Windows1252Table &table = windows1252();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(table.charFor(static_cast<unsigned char>(bytes[i])));
    return text;
}

// Appends text as Windows-1252. A character the code page lacks becomes "?", or, when
// `strict` is set, makes the call return false with `out` as it was.
bool encodeWindows1252(const QString &text, QByteArray &out, bool strict)
{
    const Windows1252Table &table = windows1252();
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *dst = out.data() + start;
    const char16_t *src = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        if (c < 0x80) {
            dst[i] = char(c);
            continue;
        }
        const int b = table.byteFor(c);
        if (b < 0) {
            if (strict) {
                out.resize(start);
                return false;
            }
            dst[i] = '?';
        } else {
            dst[i] = char(b);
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
