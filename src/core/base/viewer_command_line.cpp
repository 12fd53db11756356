/*
 * Translates between a Viewer argument list and its settings, in both directions. Parsing sets the
 * chain arguments aside, joins the rest into one text, marks its quoted stretches, searches for
 * the blank and slash that open the options, and splits there into a path and the first option
 * piece, which goes to the page or the dock reader. Building emits the same grammar and quotes a
 * path that could be mistaken for one with options. A change to the grammar must therefore be made
 * on both sides.
 */
#include "core/base/viewer_command_line.h"

#include <QList>

#include <cmath>

namespace quorelle::core {

namespace {

/// Marks the characters that lie inside a pair of quotes ("..." or '...'). A quote
/// without a partner is an ordinary character: Danish names hold apostrophes.
QList<bool> quotedCharacters(const QString &text)
{
    QList<bool> quoted(text.size(), false);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('"') && c != QLatin1Char('\''))
            continue;
        const qsizetype close = text.indexOf(c, i + 1);
        if (close < 0)
            continue;
        for (qsizetype j = i; j <= close; ++j)
            quoted[j] = true;
        // Continues behind the closing mark, which would otherwise open a new pair with a later
        // quote.
        i = close;
    }
    return quoted;
}

// A path of a project is never written so: the arguments of the chain are told apart from
// the path and the options before those are joined.
const QLatin1String kLinkedFrom("--linked-from=");

bool opensOptions(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('%') || c == QLatin1Char('p');
}

/// Option pieces never hold a dot or a backslash; folders and file names of a path often do.
bool looksLikePath(const QString &piece)
{
    return piece.contains(QLatin1Char('.')) || piece.contains(QLatin1Char('\\'));
}

QString withoutQuotes(const QString &path)
{
    // The length check keeps a lone quote from counting as both ends.
    if (path.size() >= 2) {
        const QChar first = path.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && path.back() == first)
            return path.mid(1, path.size() - 2);
    }
    return path;
}

void applyPageOption(const QString &option, ViewerCommandLine &result)
{
    // The closing "#" is the 2nd to 5th character after the opening one: one to four
    // characters of page number.
    const qsizetype close = option.indexOf(QLatin1Char('#'), 1);
    // "#12#" has its close at 3; "##" (1), "#12345#" (6) and a missing close (-1) leave page and
    // scale untouched.
    if (close < 2 || close > 5)
        return;
    bool ok = false;
    const int page = option.mid(1, close - 1).toInt(&ok);
    if (ok)
        result.startPage = page;
    // In "#5#%1%" the close is at 2, the "%" at 3 and the digit at 4.
    if (option.size() > close + 2 && option.at(close + 1) == QLatin1Char('%')) {
        const QChar digit = option.at(close + 2);
        if (digit.isDigit())
            result.scaleMode = digit.digitValue();
    }
}

void applyDockOption(const QString &option, ViewerCommandLine &result)
{
    const QChar side = option.size() > 1 ? option.at(1).toLower() : QChar();
    if (side == QLatin1Char('l'))
        result.customPosition = 0;
    else if (side == QLatin1Char('r'))
        result.customPosition = 1;
    const QString percent = option.mid(2);
    // "pl25" gives side 0 and 25 percent; "pl5" fails the minimum and takes back the side set
    // above.
    if (IsWholeNumber(percent) && percent.toInt() >= 6)
        result.dockPercent = percent.toInt();
    else
        result.customPosition = -1;
}

} // namespace

std::optional<int> ViewerCommandLine::dockSpacePixels(int screenWidth) const
{
    if (!dockPercent)
        return std::nullopt;
    // 25 percent of 1366 is 341.5 and gives 342, as lround() rounds halves away from zero.
    return int(std::lround(double(screenWidth) * *dockPercent / 100.0));
}

bool IsWholeNumber(const QString &text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

ViewerCommandLine ParseViewerCommandLine(const QStringList &arguments)
{
    ViewerCommandLine result;
    QString text;
    // The blank put before every joined argument lets an option be found even when it comes first.
    for (const QString &argument : arguments) {
        if (argument.startsWith(kLinkedFrom))
            result.linkedFrom << argument.mid(kLinkedFrom.size());
        else
            text += QLatin1Char(' ') + argument;
    }

    const QList<bool> quoted = quotedCharacters(text);
    qsizetype cut = -1;
    QString optionText;
    for (qsizetype i = 0; i + 2 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char(' ') || text.at(i + 1) != QLatin1Char('/') || quoted[i + 1]
            || !opensOptions(text.at(i + 2)))
            continue;
        const QStringList pieces = text.mid(i + 2).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        bool pathBehind = false;
        for (const QString &piece : pieces)
            pathBehind = pathBehind || looksLikePath(piece);
        // In " /pics/x.qtp /#5#" the first " /p" has "x.qtp" behind it and is passed over; the
        // search goes on to " /#5#".
        if (pathBehind)
            continue;
        cut = i;
        for (const QString &piece : pieces) {
            if (!piece.trimmed().isEmpty()) {
                optionText = piece.trimmed();
                break;
            }
        }
        break;
    }

    result.projectPath = withoutQuotes((cut < 0 ? text : text.left(cut)).trimmed());
    if (optionText.startsWith(QLatin1Char('#')))
        applyPageOption(optionText, result);
    else if (optionText.startsWith(QLatin1Char('p')))
        applyDockOption(optionText, result);
    return result;
}

QStringList BuildViewerCommandLine(const QString &projectPath, int startPage, int scaleMode, int customPosition,
                                   int dockPercent, const QStringList &linkedFrom)
{
    QString path = projectPath;
    // The parser ignores a " /" whose slash lies within quotes.
    if (path.contains(QLatin1String(" /")))
        path = QLatin1Char('"') + path + QLatin1Char('"');
    QStringList arguments;
    for (const QString &project : linkedFrom)
        arguments << kLinkedFrom + project;
    arguments << path;
    // A page takes precedence over docking: with page 5, scale 1 and side 0 only "/#5#%1%" is
    // sent; without a page, side 0 at 25 percent gives "/pl25".
    if (startPage != -1) {
        QString option = QStringLiteral("/#") + QString::number(startPage) + QLatin1Char('#');
        if (scaleMode != -1)
            option += QLatin1Char('%') + QString::number(scaleMode) + QLatin1Char('%');
        arguments << option;
    } else if (customPosition == 0 || customPosition == 1) {
        arguments << QStringLiteral("/p") + QLatin1Char(customPosition == 0 ? 'l' : 'r')
                + QString::number(dockPercent);
    }
    return arguments;
}

} // namespace quorelle::core
