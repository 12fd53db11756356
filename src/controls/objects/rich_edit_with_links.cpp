#include "controls/objects/rich_edit_with_links.h"

#include "controls/objects/text_field_links.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>

namespace quorelle::controls {

namespace {

const QRegularExpression &urlPattern()
{
    // The schemes a rich-edit control detects by itself, and bare "www." and "ftp." hosts.
    static const QRegularExpression re(
        QStringLiteral("\\b(?:(?:https?|ftp|file|mailto|news|nntp|telnet|gopher|wais|prospero|outlook):"
                       "|www\\.|ftp\\.)[^\\s<>\"]+"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

QTextCharFormat linkFormat()
{
    QTextCharFormat f;
    f.setForeground(core::colorFromWindows(TRichEditWithLinks::kLinkColor));
    f.setFontUnderline(true);
    return f;
}

} // namespace

QTextCharFormat MarkedLinkFormat()
{
    QTextCharFormat f = linkFormat();
    f.setAnchor(true);
    return f;
}

// Shows detected addresses as links without putting them into the document's formats:
// like the rich-edit control's own detection, they are a view of the text, so they are
// neither saved with it nor counted among the stored links.
class TRichEditWithLinks::UrlHighlighter : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString &text) override
    {
        for (const Range &r : TRichEditWithLinks::detectUrls(text))
            setFormat(r.start, r.end - r.start, linkFormat());
    }
};

TRichEditWithLinks::TRichEditWithLinks(QWidget *parent)
    : QTextEdit(parent)
    , m_highlighter(new UrlHighlighter(document()))
{
    setMouseTracking(true);
    setFontColor(m_fontColor);
}

TRichEditWithLinks::~TRichEditWithLinks() = default;

QList<TRichEditWithLinks::Range> TRichEditWithLinks::detectUrls(const QString &text)
{
    static const QString trailing = QStringLiteral(".,;:!?)]}'\"");
    QList<Range> ranges;
    auto it = urlPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        int end = int(m.capturedEnd());
        // Punctuation that ends a sentence is not part of the address.
        while (end > m.capturedStart() + 1 && trailing.contains(text.at(end - 1)))
            --end;
        const QString found = text.mid(m.capturedStart(), end - m.capturedStart());
        if (found.endsWith(QLatin1Char(':')) || found.endsWith(QLatin1Char('.')))
            continue;
        ranges.append({int(m.capturedStart()), end});
    }
    return ranges;
}

void TRichEditWithLinks::setFontColor(WinColor value)
{
    m_fontColor = value;
    QPalette p = palette();
    p.setColor(QPalette::Text, core::colorFromWindows(value));
    setPalette(p);
}

void TRichEditWithLinks::SetSelectionHyperlink(bool Hyperlink)
{
    QTextCharFormat f;
    if (Hyperlink) {
        f = MarkedLinkFormat();
    } else {
        f.setAnchor(false);
        f.setAnchorHref(QString());
        f.setFontUnderline(false);
        f.setForeground(core::colorFromWindows(m_fontColor));
    }
    mergeCurrentCharFormat(f);
}

TRichEditWithLinks::Range TRichEditWithLinks::linkAt(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    if (position < 0 || !block.isValid())
        return {};
    const int offset = position - block.position();
    for (const Range &r : detectUrls(block.text())) {
        if (offset >= r.start && offset < r.end)
            return {block.position() + r.start, block.position() + r.end};
    }
    // A marked link is the run of link-formatted fragments around the position.
    const auto holds = [position](const Range &r) { return r.isValid() && position >= r.start && position < r.end; };
    Range run;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (frag.charFormat().isAnchor()) {
            if (run.start < 0)
                run.start = frag.position();
            run.end = frag.position() + frag.length();
            continue;
        }
        if (holds(run))
            return run;
        run = {};
    }
    return holds(run) ? run : Range();
}

int TRichEditWithLinks::characterAt(const QPointF &viewportPos) const
{
    const QPointF documentPos = viewportPos + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return document()->documentLayout()->hitTest(documentPos, Qt::ExactHit);
}

// ---- Word at a point ----
int TRichEditWithLinks::CharacterAtPoint(int X, int Y) const
{
    const int position = characterAt(QPointF(X, Y));
    if (position < 0)
        return -1;
    // The layout answers with the caret place nearest to the point; a point on the right
    // half of a character gives the place after it, so step back onto that character.
    QTextCursor c(document());
    c.setPosition(position);
    if (position > c.block().position() && X < cursorRect(c).left())
        return position - 1;
    return position;
}

QString TRichEditWithLinks::WordAround(const QString &line, int offset)
{
    if (offset < 0 || offset >= line.size() || line.at(offset) == QLatin1Char(' '))
        return QString();
    int start = offset;
    while (start > 0 && line.at(start - 1) != QLatin1Char(' '))
        --start;
    int end = offset;
    while (end < line.size() && line.at(end) != QLatin1Char(' '))
        ++end;
    return line.mid(start, end - start);
}

QString TRichEditWithLinks::GetWordAtPoint(int X, int Y) const
{
    const int position = CharacterAtPoint(X, Y);
    const QTextBlock block = document()->findBlock(position);
    if (position < 0 || !block.isValid())
        return QString();
    return WordAround(block.text(), position - block.position());
}
// ---- end of the word at a point block ----

bool TRichEditWithLinks::pressLink(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    const Range link = linkAt(characterAt(event->position()));
    if (!link.isValid())
        return false;
    QTextCursor c(document());
    c.setPosition(link.start);
    c.setPosition(link.end, QTextCursor::KeepAnchor);
    setTextCursor(c);
    emit urlClick(c.selectedText());
    return true;
}

void TRichEditWithLinks::enterEvent(QEnterEvent *event)
{
    QTextEdit::enterEvent(event);
    emit mouseEnter();
}

void TRichEditWithLinks::leaveEvent(QEvent *event)
{
    QTextEdit::leaveEvent(event);
    emit mouseLeave();
}

void TRichEditWithLinks::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
    // A pressed link stays the selection, so the editor's own press handling (which
    // would put the caret at the mouse) is skipped for it.
    if (!pressLink(event))
        QTextEdit::mousePressEvent(event);
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TRichEditWithLinks::mouseMoveEvent(QMouseEvent *event)
{
    QTextEdit::mouseMoveEvent(event);
    emit mouseMove(event->modifiers(), event->position().toPoint());
}

void TRichEditWithLinks::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    if (m_click.release(event, viewport()->rect()))
        emit click();
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

void TRichEditWithLinks::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    emit dblClick();
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

} // namespace quorelle::controls
