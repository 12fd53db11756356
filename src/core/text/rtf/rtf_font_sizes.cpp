/*
 * Scales the font size codes in raw RTF bytes in one pass, copying the stretches between matches
 * unchanged.
 */
#include "core/text/rtf/rtf_font_sizes.h"

#include <QRegularExpression>
#include <QString>

#include <cmath>

namespace quorelle::core {

QByteArray RescaleRtfFontSizes(const QByteArray &rtf, double factor)
{
    static const QRegularExpression size(QStringLiteral("\\\\fs([1-9][0-9]{0,2}) "),
                                         QRegularExpression::CaseInsensitiveOption);
    // Latin-1 keeps every byte of the file as one character, so nothing else changes.
    const QString text = QString::fromLatin1(rtf);
    QString result;
    result.reserve(text.size());
    qsizetype done = 0;
    auto match = size.globalMatch(text);
    while (match.hasNext()) {
        const QRegularExpressionMatch m = match.next();
        const int n = m.captured(1).toInt();
        // done stays put here, so a skipped code such as "\fs400 " is copied as it stands with the
        // next stretch or the tail.
        if (n > 300)
            continue;
        result += QStringView(text).mid(done, m.capturedStart() - done);
        // The match consumed the blank, so it is written back. Halves round away from zero: 25 *
        // 1.5 = 37.5 gives 38.
        result += QStringLiteral("\\fs") + QString::number(std::lround(n * factor)) + QLatin1Char(' ');
        done = m.capturedEnd();
    }
    result += QStringView(text).mid(done);
    return result.toLatin1();
}

} // namespace quorelle::core
