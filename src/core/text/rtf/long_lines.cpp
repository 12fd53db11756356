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
    qsizetype start = 0;     // of the line being measured
    qsizetype wordStart = 0; // of the stretch without a space
    qsizetype lastSpace = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == QLatin1Char(' ') || line.at(i) == QLatin1Char('\t')) {
            lastSpace = i;
            wordStart = i + 1;
        } else if (i - wordStart >= kLongestWord && !line.at(i).isLowSurrogate()) {
            // Never between the halves of a character beyond the first plane.
            breaks.push_back({i, false});
            start = wordStart = i;
            lastSpace = -1;
        }
        if (i - start >= kLongestTextLine && lastSpace >= start) {
            breaks.push_back({lastSpace, true});
            start = lastSpace + 1;
            lastSpace = -1;
        }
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
        if (lineEnd - lineStart > kLongestWord) {
            const std::vector<LineBreak> breaks = breaksOf(QStringView(text).mid(lineStart, lineEnd - lineStart));
            for (const LineBreak &b : breaks) {
                if (b.replaces)
                    text[lineStart + b.at] = QLatin1Char('\n');
                else
                    text.insert(lineStart + b.at, QLatin1Char('\n'));
            }
            broken = broken || !breaks.empty();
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
        if (block.length() - 1 <= kLongestWord)
            continue;
        const int start = block.position();
        const std::vector<LineBreak> breaks = breaksOf(block.text());
        for (const LineBreak &b : breaks) {
            cursor.setPosition(start + int(b.at) + (b.replaces ? 1 : 0));
            cursor.insertBlock();
        }
        broken = broken || !breaks.empty();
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
