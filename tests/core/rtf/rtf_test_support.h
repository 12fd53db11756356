#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <string>

namespace quorelle::test {

inline QByteArray readTestData(const QString &relativePath)
{
    QFile f(QStringLiteral(QUORELLE_TEST_DATA "/") + relativePath);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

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

/// The text of a stored link range "start_length" as the document holds it.
inline QString textAt(const QTextDocument &doc, int start, int length)
{
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    return c.selectedText();
}

/// The format of the character at a position.
inline QTextCharFormat formatAt(const QTextDocument &doc, int position)
{
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    c.setPosition(position + 1);
    return c.charFormat();
}

} // namespace quorelle::test
