#include "core/text/rtf/long_lines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace quorelle::core {

namespace {

const char *const kBrokenProperty = "quorelleLinesBroken";

struct LineBreak
{
    qsizetype at;      // offset in the line
    bool replaces;     // the break takes the place of the space there
};

// Where a line longer than the limit is broken, from its end backwards so that the caller can
// apply them in that order without moving the ones still to come.
std::vector<LineBreak> breaksOf(QStringView line)
{
    std::vector<LineBreak> breaks;
    qsizetype start = 0;
    while (line.size() - start > kLongestTextLine) {
        qsizetype at = -1;
        for (qsizetype i = start + kLongestTextLine; i > start + kLongestTextLine / 2; --i) {
            if (line.at(i) == QLatin1Char(' ') || line.at(i) == QLatin1Char('\t')) {
                at = i;
                break;
            }
        }
        if (at >= 0) {
            breaks.push_back({at, true});
            start = at + 1;
            continue;
        }
        at = start + kLongestTextLine;
        // Never between the halves of a character beyond the first plane.
        if (line.at(at).isLowSurrogate())
            --at;
        breaks.push_back({at, false});
        start = at;
    }
    return {breaks.rbegin(), breaks.rend()};
}

} // namespace

bool breakLongLines(QString &text)
{
    bool broken = false;
    qsizetype lineEnd = text.size();
    // From the last line to the first: a break put in moves only what follows it.
    while (lineEnd >= 0) {
        const qsizetype lineStart = lineEnd == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), lineEnd - 1) + 1;
        if (lineEnd - lineStart > kLongestTextLine) {
            for (const LineBreak &b : breaksOf(QStringView(text).mid(lineStart, lineEnd - lineStart))) {
                if (b.replaces)
                    text[lineStart + b.at] = QLatin1Char('\n');
                else
                    text.insert(lineStart + b.at, QLatin1Char('\n'));
            }
            broken = true;
        }
        lineEnd = lineStart - 1;
    }
    return broken;
}

bool breakLongParagraphs(QTextCursor &cursor)
{
    QTextDocument *doc = cursor.document();
    if (!doc)
        return false;
    bool broken = false;
    for (QTextBlock block = doc->lastBlock(), before; block.isValid(); block = before) {
        // Taken before the breaks: the blocks ahead of this one are left as they are.
        before = block.previous();
        if (block.length() - 1 <= kLongestTextLine)
            continue;
        const int start = block.position();
        for (const LineBreak &b : breaksOf(block.text())) {
            cursor.setPosition(start + int(b.at));
            if (b.replaces)
                cursor.deleteChar();
            cursor.insertBlock();
        }
        broken = true;
    }
    return broken;
}

void markBrokenLines(QTextDocument *doc, bool broken)
{
    if (doc)
        doc->setProperty(kBrokenProperty, broken);
}

bool hasBrokenLines(const QTextDocument *doc)
{
    return doc && doc->property(kBrokenProperty).toBool();
}

} // namespace quorelle::core
