/*
 * Small services for the bitmap kit: rectangle arithmetic, parsing of rectangle texts,
 * length-prefixed strings in streams, and probes of processor and screen. The text part is a
 * chain: StrToRect takes tokens off the front with NextToken and converts each one strictly. The
 * probes feed two plain globals, which InitKitUtils fills. Until it has run, PackedSimdActive
 * answers false and ScreenPixelFormat answers pfCustom, unless DetectScreenPixelFormat was called
 * directly.
 */
#include "core/bitmap/sf_utils.h"

#include <QGuiApplication>
#include <QIODevice>
#include <QScreen>
#include <QtEndian>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace quorelle::core {

namespace {
bool g_packedSimdActive = false;
TPixelFormat g_screenPixelFormat = pfCustom;

bool isSeparator(QChar c)
{
    // Of the white space only the plain blank separates; a tab inside a token stays in it and
    // makes the integer conversion fail.
    switch (c.unicode()) {
    case ' ': case '(': case ')': case ',': case ':': case ';': case '=':
        return true;
    default:
        return false;
    }
}

// Trims blanks and control characters, as the stored rectangle texts were trimmed.
QString trimControls(const QString &s)
{
    int begin = 0;
    int end = s.size();
    while (begin < end && s.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && s.at(end - 1).unicode() <= 32)
        --end;
    return s.mid(begin, end - begin);
}

// Strict integer conversion: optional sign, then decimal digits or '$'/'0x' hexadecimal,
// nothing else.
bool strictToInt(const QString &text, int &value)
{
    // Examples: "$FF" gives 255 and "-0x10" gives -16; value is written only on success.
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < text.size() && text.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text.at(i) == QLatin1Char('0')
               && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // An empty text, a lone sign or a bare prefix has no digits and is refused.
    if (i >= text.size())
        return false;
    qint64 v = 0;
    for (; i < text.size(); ++i) {
        const ushort u = text.at(i).unicode();
        int digit;
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (base == 16 && u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else if (base == 16 && u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        else
            return false;
        v = v * base + digit;
        // One more than INT_MAX is let through here so that -2147483648 can still be negated
        // below. Stopping this early also keeps v far from overflowing 64 bits.
        if (v > qint64(INT_MAX) + 1)
            return false;
    }
    if (negative)
        v = -v;
    // Refuses 2147483648 without a minus sign, which passed the check in the loop.
    if (v > INT_MAX || v < INT_MIN)
        return false;
    value = int(v);
    return true;
}
} // namespace

int RectWidth(const TRect &r) { return r.Right - r.Left; }
int RectHeight(const TRect &r) { return r.Bottom - r.Top; }
bool RectIsEmpty(const TRect &r) { return RectWidth(r) < 1 || RectHeight(r) < 1; }

TRect IntersectRects(const TRect &a, const TRect &b)
{
    // Rectangles that don't meet come out inverted: (0, 0, 10, 10) and (20, 0, 30, 10) give Left
    // 20 and Right 10, a width of -10.
    return TRect(qMax(a.Left, b.Left), qMax(a.Top, b.Top), qMin(a.Right, b.Right), qMin(a.Bottom, b.Bottom));
}

TRect OffsetRect(const TRect &r, int dx, int dy)
{
    return TRect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
}

void NextToken(QString &text, QString &token)
{
    // One call uses up one separator. In "1, 2" the comma ends the token "1" and the final trim
    // drops the blank, so the next call starts at "2"; in "1,,2" the second call returns an empty
    // token.
    token.clear();
    int i = 0;
    for (; i < text.size(); ++i) {
        if (isSeparator(text.at(i))) {
            ++i;
            break;
        }
        token.append(text.at(i));
    }
    text.remove(0, i);
    token = trimControls(token);
    text = trimControls(text);
}

TRect StrToRect(const QString &text)
{
    QString rest = text;
    int v[4];
    for (int &value : v) {
        QString token;
        NextToken(rest, token);
        // An empty token fails too, so fewer than four numbers give the zero rectangle. Text after
        // the fourth number is ignored.
        if (!strictToInt(token, value))
            return TRect();
    }
    return TRect(v[0], v[1], v[2], v[3]);
}

Status ReadStreamString(QIODevice *stream, QByteArray &value)
{
    value.clear();
    char raw[4];
    if (!stream || stream->read(raw, 4) != 4)
        return Status::failure(QStringLiteral("The stream ends before a string's length."));
    const qint32 count = qFromLittleEndian<qint32>(raw);
    if (count <= 0)
        return Status::success();
    // Checked before the read, so a damaged count can't cause a huge allocation.
    if (count > MaxStreamStringLength || count > stream->bytesAvailable())
        return Status::failure(QStringLiteral("A string in the stream is longer than the data that follows."),
                               QStringLiteral("length %1, %2 bytes left").arg(count).arg(stream->bytesAvailable()));
    value = stream->read(count);
    if (value.size() != count) {
        value.clear();
        return Status::failure(QStringLiteral("The stream ends inside a string."));
    }
    return Status::success();
}

Status WriteStreamString(QIODevice *stream, const QByteArray &value)
{
    char raw[4];
    // An empty value is stored as a count of 0, which ReadStreamString turns back into an empty
    // string.
    qToLittleEndian<qint32>(qint32(value.size()), raw);
    if (!stream || stream->write(raw, 4) != 4 || stream->write(value) != value.size())
        return Status::failure(QStringLiteral("The string could not be written."));
    return Status::success();
}

bool CPUIDAvailable()
{
#if defined(__x86_64__)
    return true; // every 64-bit x86 processor has the identification instruction
#elif defined(__i386__)
    return __get_cpuid_max(0, nullptr) != 0;
#else
    return false;
#endif
}

quint32 CPUSignature()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    // Leaf 1 returns the signature in EAX and the feature bits in EDX; a processor without that
    // leaf yields 0.
    if (CPUIDAvailable() && __get_cpuid(1, &a, &b, &c, &d))
        return a;
#endif
    return 0;
}

quint32 CPUFeatures()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (CPUIDAvailable() && __get_cpuid(1, &a, &b, &c, &d))
        return d;
#endif
    return 0;
}

bool HasPackedSimd()
{
    // Bits 8 to 11 of the signature hold the base family: 0x306A9 shifted by 8 is 0x306, and its
    // low four bits are 6. A signature of 0 fails the test.
    return CPUIDAvailable() && ((CPUSignature() >> 8) & 0xF) >= 5 && (CPUFeatures() & (1u << 23)) != 0;
}

void EndPackedSimd()
{
}

bool PackedSimdActive() { return g_packedSimdActive; }

TPixelFormat DetectScreenPixelFormat()
{
    // Reset first, so a repeated call doesn't keep an earlier answer when the screen is gone or
    // has a depth not listed below.
    g_screenPixelFormat = pfCustom;
    // The cast fails without an application object or with a console-only one, where there is no
    // screen to ask.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            switch (screen->depth()) {
            case 1: g_screenPixelFormat = pf1bit; break;
            case 4: g_screenPixelFormat = pf4bit; break;
            case 8: g_screenPixelFormat = pf8bit; break;
            case 15: g_screenPixelFormat = pf15bit; break;
            case 16: g_screenPixelFormat = pf16bit; break;
            case 24: g_screenPixelFormat = pf24bit; break;
            case 32: g_screenPixelFormat = pf32bit; break;
            default: break;
            }
        }
    }
    return g_screenPixelFormat;
}

TPixelFormat ScreenPixelFormat() { return g_screenPixelFormat; }

void InitKitUtils()
{
    // Needs the QGuiApplication to exist already; otherwise the format stays pfCustom until the
    // next detection.
    DetectScreenPixelFormat();
    g_packedSimdActive = HasPackedSimd();
}

} // namespace quorelle::core
