#include "core/text/rtf/rtf_reader.h"

#include "core/base/numbers.h"

#include "core/text/rtf/long_lines.h"
#include "core/text/rtf/rtf_code_page.h"
#include "core/text/rtf/rtf_control_word.h"
#include "core/text/rtf/rtf_tokenizer.h"

#include <QColor>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

namespace quorelle::core {

namespace {

// Deeper groups than this are read as if they were one group: their text still counts, but a
// document of nested braces cannot make the group stack eat the memory.
constexpr int MaxGroupDepth = 2000;

// The rich-edit control's largest font size, 1638 points; absurd sizes would only make layout
// and painting crawl.
constexpr int MaxHalfPoints = 3276;
// 22 inches: no page or field is wider, so no indent needs to be.
constexpr int MaxIndentTwips = 31680;

enum class Destination {
    Text,
    Skip,
    FontTable,
    ColorTable,
    FieldInstruction,
    Object, ///< a picture or embedded object, kept as its raw group
};

struct CharState
{
    int font = -1; // -1: the default font (\deff)
    int halfPoints = -1; // -1: not given; the document's default size applies
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int foreground = 0; // colour table index; 0 is the automatic colour
    int background = 0;
};

struct ParaState
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftTwips = 0;
    int rightTwips = 0;
    int firstTwips = 0;
    /// A bullet paragraph (`\pn`); the bullet itself (`\pntext`) is no character of the text.
    bool bullet = false;
};

struct GroupState
{
    CharState chr;
    ParaState para;
    Destination destination = Destination::Text;
    int unicodeSkip = 1; // \uc: fallback bytes after each \u
    int field = -1; // index into the open fields
    QString href; // inside a hyperlink field's result
    qsizetype groupStart = 0; // offset of this group's '{'
    bool ignorable = false; // \* seen: an unknown destination is skipped
    bool fresh = true; // nothing but \* read in this group yet
};

struct FontEntry
{
    QString name;
    int codePage = 0;
};

struct Field
{
    QString instruction;
};

// The address of a HYPERLINK field instruction: HYPERLINK "address" or HYPERLINK \l "anchor".
QString hyperlinkTarget(const QString &instruction)
{
    const QString text = instruction.trimmed();
    if (!text.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
        return QString();
    QString rest = text.mid(9).trimmed();
    QString prefix;
    QString target;
    while (!rest.isEmpty()) {
        if (rest.startsWith(QLatin1Char('\\'))) {
            const QChar sw = rest.size() > 1 ? rest.at(1) : QChar();
            rest = rest.mid(2).trimmed();
            if (sw == QLatin1Char('l'))
                prefix = QStringLiteral("#");
            else if (sw == QLatin1Char('o') || sw == QLatin1Char('t') || sw == QLatin1Char('m')) {
                // switches with an argument of their own: skip it
                if (rest.startsWith(QLatin1Char('"'))) {
                    const int close = rest.indexOf(QLatin1Char('"'), 1);
                    rest = close < 0 ? QString() : rest.mid(close + 1).trimmed();
                }
            }
            continue;
        }
        if (!target.isEmpty())
            break;
        if (rest.startsWith(QLatin1Char('"'))) {
            const int close = rest.indexOf(QLatin1Char('"'), 1);
            target = close < 0 ? rest.mid(1) : rest.mid(1, close - 1);
            rest = close < 0 ? QString() : rest.mid(close + 1).trimmed();
        } else {
            const int space = rest.indexOf(QLatin1Char(' '));
            target = space < 0 ? rest : rest.left(space);
            rest = space < 0 ? QString() : rest.mid(space + 1).trimmed();
        }
    }
    if (target.isEmpty())
        return QString();
    // A quote cannot stand inside the quoted address of the field the writer makes; addresses
    // escape it this way anyway.
    target.replace(QLatin1Char('"'), QLatin1String("%22"));
    return prefix + target;
}

class RtfReader
{
public:
    RtfReader(QByteArrayView input, QTextCursor &cursor, const RtfReadOptions &options,
              bool keepFinalParagraphMark)
        : m_input(input), m_tokens(input), m_cursor(cursor), m_options(options),
          m_keepFinalMark(keepFinalParagraphMark)
    {
    }

    void run();
    QStringList repairs() const { return m_repairs; }

private:
    // After the outer group has closed, its last state stays in force for what is still pending.
    GroupState &state() { return m_stack.empty() ? m_lastState : m_stack.back(); }

    void groupStart(qsizetype offset);
    void groupEnd(qsizetype endOffset, bool closedByBrace = true);
    void controlWord(const RtfTokenizer::Token &t);
    void controlSymbol(char symbol);
    void textBytes(QByteArrayView data);
    void hexByte(unsigned char byte);
    void setDestination(Destination d);

    void appendBytes(QByteArrayView bytes);
    void flushBytes();
    void appendString(QStringView s);
    void appendChar(QChar c) { appendString(QStringView(&c, 1)); }
    void flushText();
    void changeCharState() { flushText(); m_formatDirty = true; }
    const QTextCharFormat &currentFormat();
    QTextBlockFormat blockFormat() const;
    void applyBullet();
    void paragraphBreak();
    void materializeParagraph();
    void commitFont();
    void commitColor();
    int codePageForState();
    QStringDecoder &decoderFor(int codePage);
    void addRepair(const QString &text);

    QByteArrayView m_input;
    RtfTokenizer m_tokens;
    QTextCursor &m_cursor;
    RtfReadOptions m_options;
    bool m_keepFinalMark;

    std::vector<GroupState> m_stack;
    int m_overflowDepth = 0;
    bool m_finished = false;

    int m_docCodePage = 1252;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    std::vector<QColor> m_colors;
    std::vector<Field> m_fields;

    // font table entry being read
    int m_pendingFont = 0;
    int m_pendingFontCharset = -1;
    int m_pendingFontCodePage = 0;
    QString m_pendingFontName;
    // colour table entry being read
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorGiven = false;

    QByteArray m_pendingBytes;
    int m_pendingCodePage = 0;
    QString m_pendingText;
    QTextCharFormat m_format;
    bool m_formatDirty = true;
    bool m_paragraphPending = false;
    bool m_madeBlock = false; // a paragraph break was inserted
    GroupState m_lastState; // state when the outer group closed
    int m_skip = 0; // fallback bytes still to skip after \u

    std::unordered_map<int, std::unique_ptr<QStringDecoder>> m_decoders;
    QStringList m_repairs;
};

void RtfReader::addRepair(const QString &text)
{
    if (!m_repairs.contains(text))
        m_repairs.append(text);
}

void RtfReader::run()
{
    for (;;) {
        const RtfTokenizer::Token t = m_tokens.next();
        if (t.kind == RtfTokenizer::Kind::End)
            break;
        if (m_stack.empty() && t.kind != RtfTokenizer::Kind::GroupStart)
            continue; // only the outer group's opening brace starts the document

        switch (t.kind) {
        case RtfTokenizer::Kind::GroupStart:
            flushBytes();
            m_skip = 0;
            groupStart(t.start);
            break;
        case RtfTokenizer::Kind::GroupEnd:
            flushBytes();
            m_skip = 0;
            groupEnd(t.start + 1);
            break;
        case RtfTokenizer::Kind::ControlWord:
            if (m_skip > 0) {
                --m_skip;
                break;
            }
            flushBytes();
            controlWord(t);
            break;
        case RtfTokenizer::Kind::ControlSymbol:
            if (m_skip > 0) {
                --m_skip;
                break;
            }
            controlSymbol(t.symbol);
            break;
        case RtfTokenizer::Kind::Text:
            textBytes(t.data);
            break;
        case RtfTokenizer::Kind::HexByte:
            if (m_skip > 0) {
                --m_skip;
                break;
            }
            hexByte(t.byte);
            break;
        case RtfTokenizer::Kind::Binary:
            // Binary data belongs to pictures and objects, which are kept as raw groups.
            flushBytes();
            state().fresh = false;
            if (m_skip > 0)
                --m_skip;
            break;
        case RtfTokenizer::Kind::End:
            break;
        }
        if (m_finished)
            break;
    }

    if (m_tokens.binaryTruncated())
        addRepair(QStringLiteral("binary data longer than the text"));

    if (m_finished) {
        // Whatever follows the document's closing brace is not part of it.
        const QByteArrayView rest = m_input.sliced(m_tokens.position());
        for (char c : rest) {
            if (c != '\r' && c != '\n' && c != ' ' && c != '\t' && c != '\0') {
                addRepair(QStringLiteral("text after the end of the document ignored"));
                break;
            }
        }
    } else if (!m_stack.empty() || m_overflowDepth > 0) {
        addRepair(QStringLiteral("closing braces missing"));
        while (!m_stack.empty() && !m_finished) {
            flushBytes();
            groupEnd(m_input.size(), false);
        }
    }
    flushBytes();
    flushText();
    if (m_paragraphPending && m_keepFinalMark)
        materializeParagraph();
    // A last paragraph without its mark takes the paragraph state in force at the end; pasted
    // text without any break keeps the format of the paragraph it lands in.
    if (!m_paragraphPending && (m_madeBlock || !m_keepFinalMark)) {
        m_cursor.setBlockFormat(blockFormat());
        applyBullet();
    }
}

void RtfReader::groupStart(qsizetype offset)
{
    if (static_cast<int>(m_stack.size()) >= MaxGroupDepth) {
        if (m_overflowDepth == 0)
            addRepair(QStringLiteral("groups nested deeper than %1 read as one").arg(MaxGroupDepth));
        ++m_overflowDepth;
        return;
    }
    if (m_stack.empty()) {
        m_stack.emplace_back();
    } else {
        // A group that holds a group before its picture word is no picture: writing it back
        // whole would bring the inner group twice.
        state().fresh = false;
        GroupState copy = state();
        m_stack.push_back(std::move(copy));
    }
    GroupState &s = state();
    s.groupStart = offset;
    s.ignorable = false;
    s.fresh = true;
}

void RtfReader::groupEnd(qsizetype endOffset, bool closedByBrace)
{
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    if (m_stack.empty())
        return;
    const GroupState closing = state();
    if (closing.destination == Destination::FontTable)
        commitFont();

    flushText();
    m_stack.pop_back();
    m_formatDirty = true;

    if (m_stack.empty()) {
        m_lastState = closing;
        m_finished = true;
        return;
    }
    if (closing.destination == Destination::Object && state().destination == Destination::Text) {
        QTextCharFormat f = currentFormat();
        // A group cut off by the end of the input is no picture to write back; it still
        // counts as the one character the control made of it.
        if (closedByBrace) {
            f.setProperty(RtfObjectGroupProperty,
                          m_input.sliced(closing.groupStart, endOffset - closing.groupStart).toByteArray());
        }
        if (m_paragraphPending)
            materializeParagraph();
        m_cursor.insertText(QString(QChar::ObjectReplacementCharacter), f);
    }
}

void RtfReader::setDestination(Destination d)
{
    GroupState &s = state();
    if (s.destination == Destination::Skip || s.destination == Destination::Object)
        return; // nothing inside a skipped group or a kept object is read
    flushText();
    s.destination = d;
    m_formatDirty = true;
}

void RtfReader::controlWord(const RtfTokenizer::Token &t)
{
    GroupState &s = state();
    const RtfWord word = lookupRtfWord(t.word);
    const bool fresh = s.fresh;
    s.fresh = false;
    if (s.ignorable) {
        // After \* only the destinations read here are kept; everything else is skipped.
        s.ignorable = false;
        if (word != RtfWord::Fldinst && word != RtfWord::PictureGroup && word != RtfWord::Pn) {
            setDestination(Destination::Skip);
            return;
        }
    }
    if (s.destination == Destination::Skip || s.destination == Destination::Object)
        return;

    const int param = t.param;
    const bool on = !t.hasParam || param != 0;

    if (s.destination == Destination::FontTable) {
        switch (word) {
        case RtfWord::F:
            commitFont();
            m_pendingFont = param;
            return;
        case RtfWord::Fcharset:
            m_pendingFontCharset = param;
            return;
        case RtfWord::Cpg:
            m_pendingFontCodePage = param;
            return;
        case RtfWord::U:
            if ((param >= 0x20 && param <= 65535) || (param >= -32768 && param < 0))
                m_pendingFontName.append(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param)));
            m_skip = s.unicodeSkip;
            return;
        case RtfWord::SkipDestination:
            setDestination(Destination::Skip);
            return;
        default:
            return;
        }
    }
    if (s.destination == Destination::ColorTable) {
        switch (word) {
        case RtfWord::Red: m_red = param; m_colorGiven = true; return;
        case RtfWord::Green: m_green = param; m_colorGiven = true; return;
        case RtfWord::Blue: m_blue = param; m_colorGiven = true; return;
        default: return;
        }
    }

    switch (word) {
    case RtfWord::Ansi: m_docCodePage = 1252; break;
    case RtfWord::Mac: m_docCodePage = 10000; break;
    case RtfWord::Pc: m_docCodePage = 437; break;
    case RtfWord::Pca: m_docCodePage = 850; break;
    case RtfWord::Ansicpg:
        if (param > 0)
            m_docCodePage = param;
        break;
    case RtfWord::Deff: m_defaultFont = param; changeCharState(); break;
    case RtfWord::Fonttbl:
        setDestination(Destination::FontTable);
        m_pendingFont = 0;
        m_pendingFontCharset = -1;
        m_pendingFontCodePage = 0;
        m_pendingFontName.clear();
        break;
    case RtfWord::Colortbl:
        setDestination(Destination::ColorTable);
        m_colorGiven = false;
        m_red = m_green = m_blue = 0;
        break;
    case RtfWord::F: changeCharState(); state().chr.font = param; break;
    case RtfWord::Fs:
        changeCharState();
        state().chr.halfPoints = t.hasParam ? std::clamp(param, 1, MaxHalfPoints) : 24;
        break;
    case RtfWord::B: changeCharState(); state().chr.bold = on; break;
    case RtfWord::I: changeCharState(); state().chr.italic = on; break;
    case RtfWord::Ul: changeCharState(); state().chr.underline = on; break;
    case RtfWord::Ulnone: changeCharState(); state().chr.underline = false; break;
    case RtfWord::Strike: changeCharState(); state().chr.strike = on; break;
    case RtfWord::Cf: changeCharState(); state().chr.foreground = param; break;
    case RtfWord::Cb:
    case RtfWord::Highlight: changeCharState(); state().chr.background = param; break;
    case RtfWord::Plain: changeCharState(); state().chr = CharState(); break;
    case RtfWord::Par: paragraphBreak(); break;
    case RtfWord::Pard: state().para = ParaState(); break;
    case RtfWord::Ql: state().para.alignment = Qt::AlignLeft; break;
    case RtfWord::Qc: state().para.alignment = Qt::AlignHCenter; break;
    case RtfWord::Qr: state().para.alignment = Qt::AlignRight; break;
    case RtfWord::Qj: state().para.alignment = Qt::AlignJustify; break;
    case RtfWord::Li: state().para.leftTwips = std::clamp(param, -MaxIndentTwips, MaxIndentTwips); break;
    case RtfWord::Ri: state().para.rightTwips = std::clamp(param, -MaxIndentTwips, MaxIndentTwips); break;
    case RtfWord::Fi: state().para.firstTwips = std::clamp(param, -MaxIndentTwips, MaxIndentTwips); break;
    case RtfWord::Tab:
    case RtfWord::Cell: appendChar(QLatin1Char('\t')); break;
    case RtfWord::Line: appendChar(QChar::LineSeparator); break;
    case RtfWord::U:
        // Values are signed 16-bit numbers; anything outside is no character, but the fallback
        // after it is still skipped.
        if (param >= -32768 && param <= 65535)
            appendChar(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param)));
        m_skip = state().unicodeSkip;
        break;
    case RtfWord::Uc: state().unicodeSkip = std::clamp(param, 0, 16); break;
    case RtfWord::Field:
        m_fields.emplace_back();
        state().field = static_cast<int>(m_fields.size()) - 1;
        break;
    case RtfWord::Fldinst:
        setDestination(state().field >= 0 ? Destination::FieldInstruction : Destination::Skip);
        break;
    case RtfWord::Fldrslt:
        changeCharState();
        if (state().field >= 0)
            state().href = hyperlinkTarget(m_fields[state().field].instruction);
        break;
    case RtfWord::PictureGroup:
        // Only a group that begins with it is a picture; the whole group is written back, so a
        // group with text before the word would bring that text twice.
        setDestination(fresh ? Destination::Object : Destination::Skip);
        break;
    case RtfWord::Nonshppict:
    case RtfWord::SkipDestination: setDestination(Destination::Skip); break;
    case RtfWord::Pn:
        // {\*\pn ...} describes the numbering of the paragraph around the group; only bullets
        // are kept, and the group's own words are not read.
        if (m_stack.size() >= 2)
            m_stack[m_stack.size() - 2].para.bullet = true;
        else
            state().para.bullet = true;
        setDestination(Destination::Skip);
        break;
    case RtfWord::Emdash: appendChar(QChar(0x2014)); break;
    case RtfWord::Endash: appendChar(QChar(0x2013)); break;
    case RtfWord::Bullet: appendChar(QChar(0x2022)); break;
    case RtfWord::Lquote: appendChar(QChar(0x2018)); break;
    case RtfWord::Rquote: appendChar(QChar(0x2019)); break;
    case RtfWord::Ldblquote: appendChar(QChar(0x201C)); break;
    case RtfWord::Rdblquote: appendChar(QChar(0x201D)); break;
    case RtfWord::Emspace: appendChar(QChar(0x2003)); break;
    case RtfWord::Enspace: appendChar(QChar(0x2002)); break;
    case RtfWord::Qmspace: appendChar(QChar(0x2005)); break;
    case RtfWord::Zwj: appendChar(QChar(0x200D)); break;
    case RtfWord::Zwnj: appendChar(QChar(0x200C)); break;
    case RtfWord::Ltrmark: appendChar(QChar(0x200E)); break;
    case RtfWord::Rtlmark: appendChar(QChar(0x200F)); break;
    case RtfWord::Cpg:
    case RtfWord::Fcharset:
    case RtfWord::Red:
    case RtfWord::Green:
    case RtfWord::Blue:
    case RtfWord::Unknown:
        break;
    }
}

void RtfReader::controlSymbol(char symbol)
{
    GroupState &s = state();
    if (symbol == '*') {
        s.ignorable = true;
        return;
    }
    s.fresh = false;
    switch (symbol) {
    case '\\':
    case '{':
    case '}': {
        // A trail byte of a double-byte character may be one of these three.
        const char c = symbol;
        if (!m_pendingBytes.isEmpty() && isDoubleByteCodePage(m_pendingCodePage)) {
            m_pendingBytes.append(c);
            return;
        }
        flushBytes();
        appendChar(QLatin1Char(c));
        return;
    }
    case '\n': flushBytes(); paragraphBreak(); return;
    case '~': flushBytes(); appendChar(QChar(0x00A0)); return;
    case '-': flushBytes(); appendChar(QChar(0x00AD)); return;
    case '_': flushBytes(); appendChar(QChar(0x2011)); return;
    case '\t': flushBytes(); appendChar(QLatin1Char('\t')); return;
    default: return; // \: \| and the like mark index entries and formulas: nothing to show
    }
}

void RtfReader::textBytes(QByteArrayView data)
{
    GroupState &s = state();
    s.fresh = false;
    if (s.destination == Destination::Skip || s.destination == Destination::Object)
        return;
    if (m_skip > 0) {
        const qsizetype n = std::min<qsizetype>(m_skip, data.size());
        m_skip -= static_cast<int>(n);
        data = data.sliced(n);
        if (data.isEmpty())
            return;
    }
    if (s.destination == Destination::ColorTable) {
        for (char c : data) {
            if (c == ';')
                commitColor();
        }
        return;
    }
    if (s.destination == Destination::FontTable) {
        for (char c : data) {
            if (c == ';') {
                flushBytes();
                commitFont();
            } else if (static_cast<unsigned char>(c) >= 0x20) {
                appendBytes(QByteArrayView(&c, 1));
            }
        }
        return;
    }

    qsizetype runStart = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        if (c >= 0x20)
            continue;
        // Control bytes are not text; a raw tab still means a tab.
        appendBytes(data.sliced(runStart, i - runStart));
        if (c == '\t') {
            flushBytes();
            appendChar(QLatin1Char('\t'));
        }
        runStart = i + 1;
    }
    appendBytes(data.sliced(runStart));
}

void RtfReader::hexByte(unsigned char byte)
{
    GroupState &s = state();
    s.fresh = false;
    if (s.destination == Destination::Skip || s.destination == Destination::Object
        || s.destination == Destination::ColorTable)
        return;
    const char c = static_cast<char>(byte);
    appendBytes(QByteArrayView(&c, 1));
}

int RtfReader::codePageForState()
{
    if (state().destination == Destination::FontTable) {
        if (m_pendingFontCodePage > 0)
            return m_pendingFontCodePage;
        const int cp = codePageForRtfCharset(m_pendingFontCharset);
        return cp > 0 ? cp : m_docCodePage;
    }
    const int font = state().chr.font >= 0 ? state().chr.font : m_defaultFont;
    const auto it = m_fonts.constFind(font);
    if (it != m_fonts.constEnd() && it->codePage > 0)
        return it->codePage;
    return m_docCodePage;
}

void RtfReader::appendBytes(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    const int cp = codePageForState();
    if (cp != m_pendingCodePage)
        flushBytes();
    m_pendingCodePage = cp;
    if (m_pendingBytes.isEmpty()) {
        // Plain ASCII is the same in every code page the control writes: no decoder needed.
        qsizetype ascii = 0;
        while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80)
            ++ascii;
        if (ascii > 0) {
            appendString(QString::fromLatin1(bytes.data(), ascii));
            bytes = bytes.sliced(ascii);
        }
    }
    m_pendingBytes.append(bytes.data(), bytes.size());
}

QStringDecoder &RtfReader::decoderFor(int codePage)
{
    auto it = m_decoders.find(codePage);
    if (it != m_decoders.end())
        return *it->second;
    // Stateless: a double-byte character cut off by the end of a run is an error, not held back.
    auto decoder = std::make_unique<QStringDecoder>(decoderNameForCodePage(codePage).constData(),
                                                    QStringDecoder::Flag::Stateless);
    if (!decoder->isValid()) {
        addRepair(QStringLiteral("unknown code page %1 read as 1252").arg(codePage));
        decoder = std::make_unique<QStringDecoder>("windows-1252", QStringDecoder::Flag::Stateless);
    }
    return *m_decoders.emplace(codePage, std::move(decoder)).first->second;
}

void RtfReader::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    QStringDecoder &decoder = decoderFor(m_pendingCodePage);
    decoder.resetState();
    QString s;
    if (isDoubleByteCodePage(m_pendingCodePage)) {
        // The decoder holds a lead byte back until its trail comes; a NUL after the run makes a
        // cut-off character show as a replacement character instead of vanishing.
        m_pendingBytes.append('\0');
        s = decoder.decode(m_pendingBytes);
        if (s.endsWith(QChar(0)))
            s.chop(1);
    } else {
        s = decoder.decode(m_pendingBytes);
    }
    if (decoder.hasError()) {
        // Some code page converters substitute SUB for what they cannot read.
        s.replace(QChar(0x1A), QChar::ReplacementCharacter);
        addRepair(QStringLiteral("bytes that code page %1 lacks").arg(m_pendingCodePage));
    }
    m_pendingBytes.clear();
    appendString(s);
}

void RtfReader::appendString(QStringView s)
{
    if (s.isEmpty())
        return;
    GroupState &st = state();
    switch (st.destination) {
    case Destination::Text:
        if (m_paragraphPending)
            materializeParagraph();
        m_pendingText.append(s);
        break;
    case Destination::FontTable:
        m_pendingFontName.append(s);
        break;
    case Destination::FieldInstruction:
        if (st.field >= 0 && m_fields[st.field].instruction.size() < 65536)
            m_fields[st.field].instruction.append(s);
        break;
    case Destination::ColorTable:
    case Destination::Skip:
    case Destination::Object:
        break;
    }
}

const QTextCharFormat &RtfReader::currentFormat()
{
    if (!m_formatDirty)
        return m_format;
    m_formatDirty = false;
    const CharState &c = state().chr;
    QTextCharFormat f;
    const int font = c.font >= 0 ? c.font : m_defaultFont;
    const auto it = m_fonts.constFind(font);
    if (it != m_fonts.constEnd() && !it->name.isEmpty())
        f.setFontFamilies(QStringList(it->name));
    if (c.halfPoints > 0) {
        const int halfPoints = m_options.fontScale == 1.0
            ? c.halfPoints
            : std::clamp(roundHalfEven(c.halfPoints * m_options.fontScale), 1, MaxHalfPoints);
        f.setFontPointSize(halfPoints / 2.0);
    }
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setFontStrikeOut(c.strike);
    if (c.foreground > 0 && c.foreground < static_cast<int>(m_colors.size())
        && m_colors[c.foreground].isValid())
        f.setForeground(m_colors[c.foreground]);
    if (c.background > 0 && c.background < static_cast<int>(m_colors.size())
        && m_colors[c.background].isValid())
        f.setBackground(m_colors[c.background]);
    if (!state().href.isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(state().href);
    }
    m_format = f;
    return m_format;
}

void RtfReader::flushText()
{
    if (m_pendingText.isEmpty())
        return;
    m_cursor.insertText(m_pendingText, currentFormat());
    m_pendingText.clear();
}

QTextBlockFormat RtfReader::blockFormat() const
{
    const ParaState &p = m_stack.empty() ? m_lastState.para : m_stack.back().para;
    QTextBlockFormat f;
    f.setAlignment(p.alignment);
    // Indents are twips; documents lay out at 96 pixels per inch, so 15 twips are one pixel.
    f.setLeftMargin(p.leftTwips / 15.0);
    f.setRightMargin(p.rightTwips / 15.0);
    f.setTextIndent(p.firstTwips / 15.0);
    return f;
}

void RtfReader::applyBullet()
{
    const ParaState &p = m_stack.empty() ? m_lastState.para : m_stack.back().para;
    QTextBlock block = m_cursor.block();
    if (!p.bullet || block.textList())
        return;
    // Consecutive bullet paragraphs are one list, as the control shows them.
    const QTextBlock previous = block.previous();
    if (previous.isValid() && previous.textList() && previous.textList()->format().style() == QTextListFormat::ListDisc) {
        previous.textList()->add(block);
        return;
    }
    QTextListFormat list;
    list.setStyle(QTextListFormat::ListDisc);
    m_cursor.createList(list);
}

void RtfReader::paragraphBreak()
{
    if (state().destination != Destination::Text)
        return;
    if (m_paragraphPending)
        materializeParagraph();
    flushText();
    m_cursor.setBlockFormat(blockFormat());
    applyBullet();
    if (m_cursor.block().length() == 1)
        m_cursor.setBlockCharFormat(currentFormat()); // an empty line keeps the height of its size
    // The break is inserted only when something follows it: the last \par of a document is the
    // control's final paragraph mark, which is not a character of the text.
    m_paragraphPending = true;
}

void RtfReader::materializeParagraph()
{
    m_paragraphPending = false;
    m_madeBlock = true;
    flushText();
    m_cursor.insertBlock(blockFormat(), currentFormat());
}

void RtfReader::commitFont()
{
    flushBytes();
    m_pendingFontName.removeIf([](QChar c) { return c.unicode() < 0x20; });
    const QString name = m_pendingFontName.trimmed();
    if (!name.isEmpty() && !m_fonts.contains(m_pendingFont)) {
        FontEntry e;
        e.name = name;
        e.codePage = m_pendingFontCodePage > 0 ? m_pendingFontCodePage
                                               : codePageForRtfCharset(m_pendingFontCharset);
        m_fonts.insert(m_pendingFont, e);
    }
    m_pendingFontName.clear();
    m_pendingFontCharset = -1;
    m_pendingFontCodePage = 0;
}

void RtfReader::commitColor()
{
    if (m_colors.size() < 1024) {
        if (m_colorGiven)
            m_colors.emplace_back(std::clamp(m_red, 0, 255), std::clamp(m_green, 0, 255),
                                  std::clamp(m_blue, 0, 255));
        else
            m_colors.emplace_back(); // the automatic colour
    }
    m_red = m_green = m_blue = 0;
    m_colorGiven = false;
}

Status readInto(const QByteArray &rtf, QTextCursor &cursor, const RtfReadOptions &options,
                RtfReadReport *report, bool keepFinalMark)
{
    if (!looksLikeRtf(rtf))
        return Status::failure(QStringLiteral("Teksten er ikke i RTF-format."),
                               QStringLiteral("missing {\\rtf at the start"));
    RtfReader reader(QByteArrayView(rtf), cursor, options, keepFinalMark);
    reader.run();
    if (report)
        report->repairs = reader.repairs();
    return Status::success();
}

} // namespace

bool looksLikeRtf(const QByteArray &bytes)
{
    return bytes.startsWith("{\\rtf");
}

Status readRtf(const QByteArray &rtf, QTextDocument *doc, const RtfReadOptions &options,
               RtfReadReport *report)
{
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    const Status status = readInto(rtf, cursor, options, report, false);
    markBrokenLines(doc, breakLongParagraphs(cursor));
    cursor.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    return status;
}

Status insertRtf(const QByteArray &rtf, QTextCursor &cursor, const RtfReadOptions &options,
                 RtfReadReport *report)
{
    cursor.beginEditBlock();
    const Status status = readInto(rtf, cursor, options, report, true);
    cursor.endEditBlock();
    return status;
}

} // namespace quorelle::core
