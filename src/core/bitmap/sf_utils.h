#pragma once

#include "core/base/status.h"
#include "core/bitmap/sf_types.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace quorelle::core {

int RectWidth(const TRect &r);
int RectHeight(const TRect &r);
/// True when the width or the height is below 1, so inverted rectangles count as empty.
bool RectIsEmpty(const TRect &r);
/// The overlap of two rectangles (may come out empty or inverted; test with RectIsEmpty).
TRect IntersectRects(const TRect &a, const TRect &b);
TRect OffsetRect(const TRect &r, int dx, int dy);

/// Takes the next token off the front of text: blanks, parentheses, commas, colons,
/// semicolons and equals signs separate tokens. Both token and the rest are trimmed.
void NextToken(QString &text, QString &token);
/// Four integers Left, Top, Right, Bottom; (0, 0, 0, 0) when any of them does not parse.
TRect StrToRect(const QString &text);

/// The largest string the kit reads from a stream; longer counts are refused as damage.
constexpr qint64 MaxStreamStringLength = 64 * 1024 * 1024;

/// Reads a stream string: a signed 32-bit little-endian count and that many 8-bit
/// characters (Windows-1252: decodeWindows1252() and encodeText() of core/text_codec.h). A count of 0 or less reads as empty. A count beyond the bytes left in the
/// stream (or beyond MaxStreamStringLength) fails and leaves value empty.
Status ReadStreamString(QIODevice *stream, QByteArray &value);
Status WriteStreamString(QIODevice *stream, const QByteArray &value);

/// Processor identification as the kit's packed-pixel test needs it.
bool CPUIDAvailable();
quint32 CPUSignature();
quint32 CPUFeatures();
/// True when the processor has packed-integer instructions (family 5 or above, feature bit 23).
bool HasPackedSimd();
/// Ends packed-integer work before floating-point work. The SSE2 and AVX2 registers our
/// routines use share no state with the floating-point unit, so this has nothing to do; it
/// stays so that the drawing code keeps one shape on every processor.
void EndPackedSimd();
/// The result of HasPackedSimd taken at kit start-up.
bool PackedSimdActive();

/// Classifies the primary screen's depth; pfCustom without a screen.
TPixelFormat DetectScreenPixelFormat();
TPixelFormat ScreenPixelFormat();

/// Start-up of the utilities: the screen format, then the processor test.
void InitKitUtils();

} // namespace quorelle::core
