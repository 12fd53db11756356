/*
 * Turns a QTextDocument into RTF in two stages: the body is built first in m_out, and the header
 * is put before it afterwards, because the font and colour tables are only complete once every
 * paragraph has asked for its indexes. Each block goes through writeBlock, which writes paragraph
 * formats and link fields and passes its fragments to writeText. Formats are written as
 * differences from the last state written, so m_current and m_para must match what a reader would
 * have in force at that point. Code that appends to m_out directly must also keep m_needDelimiter
 * right.
 */
#include "core/text/rtf/rtf_writer.h"

#include "core/text/rtf/rtf_reader.h"
#include "core/text/text_codec.h"

#include <QColor>
#include <QHash>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include <cmath>

namespace quorelle::core {

namespace {

// Character formats in force at the end of m_out. Font and size start at -1, which no real value
// equals, so the first run writes both; the other defaults are what a reader starts with.
struct CharProps
{
    int font = -1;
    int halfPoints = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int foreground = 0;
    int background = 0;
};

// Paragraph formats as last written, with the indents in twips. The defaults are what \pard resets
// to, so writeBlock writes only the values that differ from them.
struct ParaProps
{
    int alignment = 0; // 0 left, 1 centre, 2 right, 3 justify
    int left = 0;
    int right = 0;
    int first = 0;
    bool bullet = false;
    bool operator!=(const ParaProps &o) const
    {
        return alignment != o.alignment || left != o.left || right != o.right || first != o.first ||
               bullet != o.bullet;
    }
};

// Serves one write() call: the output, tables and format state build up in the members and are not
// reset. The document is only borrowed and must outlive the writer.
class RtfWriter
{
public:
    explicit RtfWriter(const QTextDocument *doc) : m_doc(doc) {}
    QByteArray write();

private:
    void writeBlock(const QTextBlock &block, bool first);
    void writeCharProps(const QTextCharFormat &format);
    void writeText(QStringView text, const QTextCharFormat &format);
    void escape(QStringView text, QByteArray &out);
    void word(const char *name);
    void word(const char *name, int param);
    int fontIndex(const QString &family);
    int colorIndex(const QBrush &brush);

    const QTextDocument *m_doc;
    QByteArray m_out;
    // True while the last thing written is a control word that a following letter, digit or blank
    // would run into. escape() then puts in one blank, which readers swallow; a backslash or brace
    // ends the word by itself.
    bool m_needDelimiter = false;
    CharProps m_current;
    ParaProps m_para;
    QStringList m_fonts;
    QList<QColor> m_colors;
    QHash<QRgb, int> m_colorIndex;
};

void RtfWriter::word(const char *name)
{
    m_out.append('\\').append(name);
    m_needDelimiter = true;
}

void RtfWriter::word(const char *name, int param)
{
    m_out.append('\\').append(name).append(QByteArray::number(param));
    m_needDelimiter = true;
}

// Gives the family's place in the font table, adding it when new. Indexes already stand in the
// body, so entries may not be reordered or removed.
int RtfWriter::fontIndex(const QString &family)
{
    const int i = m_fonts.indexOf(family);
    if (i >= 0)
        return i;
    m_fonts.append(family);
    return m_fonts.size() - 1;
}

// Looks colours up by their opaque RGB value, so two that differ only in alpha share an entry. An
// explicit black gets its own index, since 0 means automatic.
int RtfWriter::colorIndex(const QBrush &brush)
{
    if (brush.style() == Qt::NoBrush)
        return 0;
    const QRgb rgb = brush.color().rgb();
    const auto it = m_colorIndex.constFind(rgb);
    if (it != m_colorIndex.constEnd())
        return *it;
    m_colors.append(QColor(rgb));
    const int index = m_colors.size(); // index 0 of the table is the automatic colour
    m_colorIndex.insert(rgb, index);
    return index;
}

void RtfWriter::escape(QStringView text, QByteArray &out)
{
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out.append('\\').append(static_cast<char>(u));
            m_needDelimiter = false;
        } else if (u >= 0x20 && u < 0x80) {
            if (m_needDelimiter) {
                out.append(' ');
                m_needDelimiter = false;
            }
            // A text that itself begins with a blank after a control word gets two, and the reader
            // keeps the second.
            out.append(static_cast<char>(u));
        } else if (u == '\t') {
            out.append("\\tab");
            m_needDelimiter = true;
        } else if (u == QChar::LineSeparator) {
            out.append("\\line");
            m_needDelimiter = true;
        } else if (const int b = u >= 0x80 ? windows1252Byte(ch) : -1; b >= 0) {
            static const char hex[] = "0123456789abcdef";
            out.append("\\'").append(hex[b >> 4]).append(hex[b & 15]);
            m_needDelimiter = false;
        } else {
            // \uc1: one fallback character follows, for readers that know no Unicode
            out.append("\\u").append(QByteArray::number(static_cast<int>(static_cast<short>(u))));
            out.append('?');
            m_needDelimiter = false;
        }
    }
}

// Writes only what differs from m_current, then makes the new state current. Missing values fall
// back to the document's default font, so the text does not depend on the reader's defaults.
void RtfWriter::writeCharProps(const QTextCharFormat &format)
{
    CharProps p;
    QString family;
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        family = families.first();
    else if (format.hasProperty(QTextFormat::FontFamily))
        family = format.stringProperty(QTextFormat::FontFamily);
    if (family.isEmpty())
        family = m_doc->defaultFont().family();
    p.font = fontIndex(family);

    double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : 0;
    if (points <= 0)
        points = m_doc->defaultFont().pointSizeF();
    if (points <= 0)
        points = 12;
    // \fs counts half-points: 10.5 points gives 21.
    p.halfPoints = static_cast<int>(std::lround(points * 2));
    // \b knows only on and off, so weights from DemiBold up count as bold.
    p.bold = format.fontWeight() >= QFont::DemiBold;
    p.italic = format.fontItalic();
    p.underline = format.fontUnderline();
    p.strike = format.fontStrikeOut();
    p.foreground = format.hasProperty(QTextFormat::ForegroundBrush) ? colorIndex(format.foreground()) : 0;
    p.background = format.hasProperty(QTextFormat::BackgroundBrush) ? colorIndex(format.background()) : 0;

    if (p.font != m_current.font)
        word("f", p.font);
    if (p.halfPoints != m_current.halfPoints)
        word("fs", p.halfPoints);
    if (p.bold != m_current.bold)
        p.bold ? word("b") : word("b", 0);
    if (p.italic != m_current.italic)
        p.italic ? word("i") : word("i", 0);
    if (p.underline != m_current.underline)
        p.underline ? word("ul") : word("ulnone");
    if (p.strike != m_current.strike)
        p.strike ? word("strike") : word("strike", 0);
    if (p.foreground != m_current.foreground)
        word("cf", p.foreground);
    if (p.background != m_current.background)
        word("highlight", p.background);
    m_current = p;
}

void RtfWriter::writeText(QStringView text, const QTextCharFormat &format)
{
    writeCharProps(format);
    const QVariant object = format.property(RtfObjectGroupProperty);
    if (!object.isValid()) {
        escape(text, m_out);
        return;
    }
    // A kept picture or object: its own group again, one character as before.
    const QByteArray raw = object.toByteArray();
    qsizetype start = 0;
    // Runs one step past the end to write the text after the last object. For "a", U+FFFC, "b" it
    // writes "a" and the group at i = 1, then "b" at i = 3.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != QChar::ObjectReplacementCharacter)
            continue;
        escape(text.sliced(start, i - start), m_out);
        if (i < text.size()) {
            m_out.append(raw);
            m_needDelimiter = false;
        }
        start = i + 1;
    }
}

void RtfWriter::writeBlock(const QTextBlock &block, bool first)
{
    const QTextBlockFormat bf = block.blockFormat();
    ParaProps p;
    switch (bf.alignment() & Qt::AlignHorizontal_Mask) {
    case Qt::AlignHCenter: p.alignment = 1; break;
    case Qt::AlignRight: p.alignment = 2; break;
    case Qt::AlignJustify: p.alignment = 3; break;
    default: p.alignment = 0; break;
    }
    // Margins are pixels at 96 per inch; 15 twips make one.
    p.left = static_cast<int>(std::lround(bf.leftMargin() * 15));
    p.right = static_cast<int>(std::lround(bf.rightMargin() * 15));
    p.first = static_cast<int>(std::lround(bf.textIndent() * 15));
    p.bullet = block.textList() != nullptr;
    // The first paragraph must force \pard, since a plain one equals the initial m_para and would
    // otherwise write none.
    const bool newPara = first || p != m_para;
    if (newPara) {
        word("pard");
        static const char *const align[] = {nullptr, "qc", "qr", "qj"};
        if (p.alignment != 0)
            word(align[p.alignment]);
        if (p.left != 0)
            word("li", p.left);
        if (p.right != 0)
            word("ri", p.right);
        if (p.first != 0)
            word("fi", p.first);
        m_para = p;
    }
    if (p.bullet) {
        // As the rich-edit control writes a bullet: the symbol in \pntext, which readers skip,
        // so the bullet is no character and link offsets stay as they are.
        const QByteArray symbol = QByteArray::number(fontIndex(QStringLiteral("Symbol")));
        m_out.append("{\\pntext\\f").append(symbol).append("\\'B7\\tab}");
        // \pn is a paragraph property that lasts until the next \pard, so it is written only with
        // a new one, while \pntext goes before every bulleted paragraph.
        if (newPara)
            m_out.append("{\\*\\pn\\pnlvlblt\\pnf").append(symbol).append("\\pnindent0{\\pntxtb\\'B7}}");
        m_needDelimiter = false;
    }

    // An empty block has no fragments, so its character format is written here; otherwise the
    // empty line would take the font and size of the text before it.
    if (block.length() <= 1)
        writeCharProps(block.charFormat());

    QString href;
    CharProps outside;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat format = fragment.charFormat();
        const QString fragmentHref = format.isAnchor() ? format.anchorHref() : QString();
        // Neighbouring fragments with the same address stay in one field, so a link that is partly
        // bold is not split.
        if (fragmentHref != href) {
            if (!href.isEmpty()) {
                m_out.append("}}}");
                m_needDelimiter = false;
                m_current = outside; // the field's groups took their formats with them
            }
            href = fragmentHref;
            if (!href.isEmpty()) {
                // Groups inherit the formats around them, so m_current stays valid inside the
                // field; this copy is what holds again after its braces close.
                outside = m_current;
                QString target = href;
                // A bare quote would end the quoted address early.
                target.replace(QLatin1Char('"'), QLatin1String("%22"));
                m_out.append("{\\field{\\*\\fldinst{HYPERLINK ");
                // An address within the document takes the \l switch and loses its '#': "#intro"
                // becomes HYPERLINK \l "intro". The backslash is doubled because it is text inside
                // RTF.
                if (target.startsWith(QLatin1Char('#'))) {
                    m_out.append("\\\\l ");
                    target.remove(0, 1);
                }
                m_out.append('"');
                m_needDelimiter = false;
                escape(target, m_out);
                m_out.append("\"}}{\\fldrslt{");
                m_needDelimiter = false;
            }
        }
        writeText(fragment.text(), format);
    }
    if (!href.isEmpty()) {
        m_out.append("}}}");
        m_current = outside;
    }
    // The line end also ends the control word, so the next paragraph's text needs no blank. \par
    // resets no character formats, so m_current carries over.
    m_out.append("\\par\r\n");
    m_needDelimiter = false;
}

QByteArray RtfWriter::write()
{
    // The default font is font 0, as \deff0 says.
    fontIndex(m_doc->defaultFont().family());
    bool first = true;
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next()) {
        writeBlock(block, first);
        first = false;
    }

    QByteArray rtf("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1030{\\fonttbl");
    for (int i = 0; i < m_fonts.size(); ++i) {
        rtf.append("{\\f").append(QByteArray::number(i)).append("\\fnil\\fcharset0 ");
        // A name ends at ';' and holds no control characters.
        QString name = m_fonts.at(i);
        name.removeIf([](QChar c) { return c.unicode() < 0x20; });
        const QStringList parts = name.split(QLatin1Char(';'));
        for (int p = 0; p < parts.size(); ++p) {
            if (p > 0)
                rtf.append("\\'3b");
            // The blank after \fcharset0 is already written; a second one would become part of the
            // font name.
            m_needDelimiter = false;
            escape(parts.at(p), rtf);
        }
        rtf.append(";}");
    }
    rtf.append("}\r\n");
    if (!m_colors.isEmpty()) {
        // The lone ';' is the empty entry 0, so the first colour in m_colors is index 1, as
        // colorIndex counts.
        rtf.append("{\\colortbl ;");
        for (const QColor &c : m_colors) {
            rtf.append("\\red").append(QByteArray::number(c.red()));
            rtf.append("\\green").append(QByteArray::number(c.green()));
            rtf.append("\\blue").append(QByteArray::number(c.blue())).append(';');
        }
        rtf.append("}\r\n");
    }
    rtf.append("\\viewkind4\\uc1");
    rtf.append(m_out);
    rtf.append("}\r\n");
    return rtf;
}

} // namespace

// The document must not be null.
QByteArray writeRtf(const QTextDocument *doc)
{
    return RtfWriter(doc).write();
}

} // namespace quorelle::core
