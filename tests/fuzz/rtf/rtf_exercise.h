#pragma once

// The work the RTF fuzz target does with one input, shared with the g++ test that replays the
// seed corpus, so that CI runs every corpus file through exactly this.

#include "core/text/rtf/rtf_reader.h"
#include "core/text/rtf/rtf_writer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <string>

namespace quorelle::test {

/// The document's text with one character per position: paragraph breaks as "\n", line
/// breaks as U+2028 and no-break spaces as they are (toPlainText() would change the last two).
inline QString controlText(const QTextDocument &doc)
{
    QString text = doc.toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

/// One line per character of the document: the character and every format the RTF keeps
/// (family and size as they take effect), with the paragraph's format on each paragraph break,
/// so two documents compare as text and a failing comparison shows where they part.
inline std::string formatSummary(const QTextDocument &doc)
{
    QStringList lines;
    const QString defaultFamily = doc.defaultFont().family();
    const double defaultSize = doc.defaultFont().pointSizeF();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            const QStringList families = f.fontFamilies().toStringList();
            const QString family = families.isEmpty() ? defaultFamily : families.first();
            const QString fg = f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QString();
            const QString bg = f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color().name() : QString();
            const QString props = QStringLiteral("%1 %2 b%3 i%4 u%5 s%6 fg%7 bg%8 href%9")
                                      .arg(family)
                                      .arg(f.fontPointSize() > 0 ? f.fontPointSize() : defaultSize)
                                      .arg(f.fontWeight() >= QFont::DemiBold)
                                      .arg(f.fontItalic())
                                      .arg(f.fontUnderline())
                                      .arg(f.fontStrikeOut())
                                      .arg(fg, bg, f.isAnchor() ? f.anchorHref() : QString());
            for (const QChar c : fragment.text())
                lines << QStringLiteral("U+%1 %2").arg(c.unicode(), 4, 16, QLatin1Char('0')).arg(props);
        }
        const QTextBlockFormat b = block.blockFormat();
        lines << QStringLiteral("break align%1 l%2 r%3 f%4")
                     .arg(int(b.alignment() & Qt::AlignHorizontal_Mask))
                     .arg(b.leftMargin())
                     .arg(b.rightMargin())
                     .arg(b.textIndent());
    }
    return lines.join(QLatin1Char('\n')).toStdString();
}

/// Reads the bytes as RTF, writes what was read and reads that again. Returns what broke, or
/// an empty string: the written RTF must read without repairs to the same text and formats,
/// and writing it again must give the same bytes.
inline std::string exerciseRtf(const QByteArray &input)
{
    QTextDocument first;
    if (!core::readRtf(input, &first).ok())
        return core::looksLikeRtf(input) ? "RTF input refused" : std::string();
    const QByteArray written = core::writeRtf(&first);
    QTextDocument second;
    core::RtfReadReport report;
    if (!core::readRtf(written, &second, {}, &report).ok())
        return "written RTF refused";
    if (!report.repairs.isEmpty())
        return "written RTF needed repairs: " + report.repairs.join(QLatin1Char('|')).toStdString();
    if (controlText(second) != controlText(first))
        return "text changed by write and read";
    if (formatSummary(second) != formatSummary(first))
        return "formats changed by write and read";
    if (core::writeRtf(&second) != written)
        return "second write differs from the first";
    return std::string();
}

} // namespace quorelle::test
