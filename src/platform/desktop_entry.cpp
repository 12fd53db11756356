/*
 * Reads, edits and writes desktop entry files, and converts between program arguments and the text
 * of an Exec line. Parsing turns text into an ordered list of groups holding ordered lines;
 * lookups and changes work on that list, and writing walks it again, so comments, blank lines and
 * the order of keys come through an edit. Values are held unescaped in memory and escaped only on
 * the way out. Exec quoting is a separate layer on top: a command line is first quoted, then
 * stored as an ordinary value.
 */
#include "platform/desktop_entry.h"

#include <QFile>
#include <QSaveFile>

namespace quorelle::platform {

namespace {

// Undoes the file's escapes in one pass, so a character made by one escape is never read as the
// start of another: \\s gives a backslash and an s, not a blank. A lone backslash at the end is
// kept.
QString unescapeValue(const QString &raw)
{
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != QLatin1Char('\\') || i + 1 == raw.size()) {
            out += c;
            continue;
        }
        const QChar next = raw.at(++i);
        switch (next.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default:
            // "\;" and the like belong to list values; keep them for the reader of the list.
            out += c;
            out += next;
            break;
        }
    }
    return out;
}

// A blank followed by a\b becomes \sa\\b. Line breaks must be escaped, since a raw one would end
// the entry's line.
QString escapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case ' ':
            // Readers trim the blanks after "="; a leading blank of the value must survive.
            out += i == 0 ? QStringLiteral("\\s") : QStringLiteral(" ");
            break;
        default: out += c; break;
        }
    }
    return out;
}

bool needsQuoting(const QString &argument)
{
    // Unquoted, an empty argument would vanish between two blanks; as "" it survives splitExec().
    if (argument.isEmpty())
        return true;
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    for (const QChar c : argument) {
        if (reserved.contains(c))
            return true;
    }
    return false;
}

// Makes one argument that splitExec() reads back unchanged. Percent signs are doubled even without
// quotes, because field codes are recognised inside and outside them: 50% becomes 50%%, and a $b
// becomes "a \$b".
QString quoteArgument(const QString &argument)
{
    QString doubledPercent = argument;
    doubledPercent.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (!needsQuoting(argument))
        return doubledPercent;
    QString out = QStringLiteral("\"");
    for (const QChar c : std::as_const(doubledPercent)) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

} // namespace

bool DesktopEntry::load(const QString &filePath)
{
    // Cleared before opening, so a failed load leaves an empty entry, not the previous file's
    // content.
    m_groups.clear();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    parse(QString::fromUtf8(file.readAll()));
    return true;
}

void DesktopEntry::parse(const QString &text)
{
    m_groups.clear();
    // The first group has no name and takes the lines ahead of the first header, such as a leading
    // comment.
    m_groups.append(Group{});
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Text ending in a line break splits into one extra empty piece; keeping it would add a
        // blank line at every load and save.
        if (i == lines.size() - 1 && line.isEmpty())
            break; // the final line break
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            m_groups.append(Group{trimmed.mid(1, trimmed.size() - 2), {}});
            continue;
        }
        // The first "=" divides key from value, so later ones stay in the value: Exec=app --x=1
        // gives the key Exec and the value app --x=1.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) || eq < 0) {
            // An empty key marks a line kept word for word, without unescaping; toText() writes it
            // back the same way.
            m_groups.last().lines.append(Line{QString(), line});
            continue;
        }
        m_groups.last().lines.append(
            Line{line.left(eq).trimmed(), unescapeValue(line.mid(eq + 1).trimmed())});
    }
}

QString DesktopEntry::toText() const
{
    QString out;
    for (const Group &group : m_groups) {
        if (!group.name.isEmpty())
            out += QLatin1Char('[') + group.name + QStringLiteral("]\n");
        for (const Line &line : group.lines) {
            if (line.key.isEmpty())
                out += line.text + QLatin1Char('\n');
            else
                out += line.key + QLatin1Char('=') + escapeValue(line.text) + QLatin1Char('\n');
        }
    }
    return out;
}

bool DesktopEntry::save(const QString &filePath) const
{
    // The text goes to a temporary file that replaces the target only in commit(), so a failure
    // leaves the old file intact. A failed write also makes commit() return false.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(toText().toUtf8());
    return file.commit();
}

// The first match wins, and groups repeating the same name are searched in turn. The pointer leads
// into m_groups and holds only until that list changes.
const DesktopEntry::Line *DesktopEntry::find(const QString &key, const QString &group) const
{
    for (const Group &g : m_groups) {
        if (g.name != group)
            continue;
        for (const Line &line : g.lines) {
            if (line.key == key)
                return &line;
        }
    }
    return nullptr;
}

QString DesktopEntry::value(const QString &key, const QString &group) const
{
    // A missing key and an empty value both give an empty string; contains() tells them apart.
    const Line *line = find(key, group);
    return line ? line->text : QString();
}

bool DesktopEntry::contains(const QString &key, const QString &group) const
{
    return find(key, group) != nullptr;
}

void DesktopEntry::setValue(const QString &key, const QString &value, const QString &group)
{
    if (m_groups.isEmpty())
        m_groups.append(Group{});
    Group *target = nullptr;
    for (Group &g : m_groups) {
        if (g.name == group) {
            target = &g;
            break;
        }
    }
    if (!target) {
        m_groups.append(Group{group, {}});
        target = &m_groups.last();
    }
    // An existing key is changed where it stands, so its place among the comments is kept; a new
    // one goes to the group's end.
    for (Line &line : target->lines) {
        if (line.key == key) {
            line.text = value;
            return;
        }
    }
    target->lines.append(Line{key, value});
}

QString DesktopEntry::execLine(const QString &program, const QStringList &arguments)
{
    QStringList parts{quoteArgument(program)};
    for (const QString &argument : arguments)
        parts.append(quoteArgument(argument));
    return parts.join(QLatin1Char(' '));
}

QStringList DesktopEntry::splitExecLine(const QString &exec)
{
    return splitExec(exec, nullptr);
}

QStringList DesktopEntry::openCommand(const QString &exec, const QString &file)
{
    // The program is what the entry names, never the document put in its place.
    const QStringList command = splitExec(exec, &file);
    // The program name is compared with a split made without the file. For "%f --x" the two first
    // words are the file and --x, so the result is empty; "app %f" gives app both times and
    // passes.
    if (command.isEmpty() || command.first() != splitExec(exec, nullptr).value(0))
        return {};
    return command;
}

// Splits in one pass over the characters. With a file, each of %f, %F, %u and %U becomes its name;
// without one, they drop out like other field codes.
QStringList DesktopEntry::splitExec(const QString &exec, const QString *file)
{
    QStringList result;
    QString current;
    bool inArgument = false; // something (even "") was read for the current argument
    bool onlyFieldCodes = true;
    bool quoted = false;
    bool fileGiven = false;
    auto finish = [&] {
        // An argument that was nothing but dropped codes disappears, so "app %U" without a file is
        // just app, while a written "" stays as an empty argument.
        if (inArgument && !(onlyFieldCodes && current.isEmpty()))
            result.append(current);
        current.clear();
        inArgument = false;
        onlyFieldCodes = true;
    };
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        const QChar next = i + 1 < exec.size() ? exec.at(i + 1) : QChar();
        // Tested before the quotes, so codes count inside them too. The file's text is added as it
        // is and not scanned again: blanks or percent signs in its name neither split it nor start
        // a code.
        if (c == QLatin1Char('%')) {
            inArgument = true;
            if (next == QLatin1Char('%')) {
                current += c;
                onlyFieldCodes = false;
            } else if (file && QStringLiteral("fFuU").contains(next)) {
                current += *file;
                onlyFieldCodes = false;
                fileGiven = true;
            }
            ++i; // a field code or the second "%": either way the next character is used up
            continue;
        }
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && !next.isNull()) {
                current += next;
                ++i;
            } else {
                current += c;
            }
            onlyFieldCodes = false;
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            finish();
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inArgument = true;
            onlyFieldCodes = false;
        } else if (c == QLatin1Char('\\') && !next.isNull()) {
            current += next;
            ++i;
            inArgument = true;
            onlyFieldCodes = false;
        } else {
            current += c;
            inArgument = true;
            onlyFieldCodes = false;
        }
    }
    // The last argument has no blank after it to end it.
    finish();
    // A command with no place for the file gets it as its last argument: "app -n" becomes app, -n,
    // file. An empty command stays empty, so the file never becomes the program here.
    if (file && !fileGiven && !result.isEmpty())
        result.append(*file);
    return result;
}

} // namespace quorelle::platform
