#pragma once

// The work the INI fuzz target does with one input, shared with the g++ test that replays
// the seed corpus, so that CI runs every corpus file through exactly this.

#include "core/project/ini_document.h"
#include "core/project/readable_file.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace quorelle::test {

/// True when both documents hold the same sections, keys and values in the same order.
inline bool sameContent(const core::IniDocument &a, const core::IniDocument &b)
{
    const QStringList sections = a.readSections();
    if (sections != b.readSections())
        return false;
    for (const QString &section : sections) {
        if (a.readSectionValues(section) != b.readSectionValues(section))
            return false;
    }
    return true;
}

namespace detail {

inline QString fold(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        const char32_t f = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(f)) {
            folded.append(QChar(QChar::highSurrogate(f)));
            folded.append(QChar(QChar::lowSurrogate(f)));
        } else {
            folded.append(QChar(char16_t(f)));
        }
    }
    return folded;
}

inline QStringView trimmed(QStringView text)
{
    while (!text.isEmpty() && text.front().unicode() <= 0x20)
        text = text.mid(1);
    while (!text.isEmpty() && text.back().unicode() <= 0x20)
        text.chop(1);
    return text;
}

} // namespace detail

/// The reading rules written as plainly as possible, line by line: the sections with their
/// "key=value" lines as the document must read them.
inline std::vector<std::pair<QString, QStringList>> referenceRead(const QByteArray &bytes)
{
    std::vector<std::pair<QString, QStringList>> sections;
    // A file with a line longer than the cap is refused whole: it reads as nothing.
    for (const QByteArray &line : QByteArray(bytes).replace('\r', '\n').split('\n')) {
        if (line.size() > core::kMaxIniLineBytes)
            return sections;
    }
    QHash<QString, size_t> sectionIndex;
    std::vector<QSet<QString>> keys;
    const QString text = core::decodeText(bytes);
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    long current = -1;
    for (QStringView raw : QStringView(normalised).split(QLatin1Char('\n'))) {
        const QStringView line = detail::trimmed(raw);
        if (line.isEmpty() || line.front() == QLatin1Char(';'))
            continue;
        if (line.size() >= 2 && line.front() == QLatin1Char('[') && line.back() == QLatin1Char(']')) {
            const QString name = detail::trimmed(line.mid(1, line.size() - 2)).toString();
            const QString folded = detail::fold(name);
            if (!sectionIndex.contains(folded)) {
                sectionIndex.insert(folded, sections.size());
                sections.emplace_back(name, QStringList());
                keys.emplace_back();
            }
            current = long(sectionIndex.value(folded));
            continue;
        }
        if (current < 0)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = detail::trimmed(eq < 0 ? line : line.left(eq)).toString();
        const QString value = eq < 0 ? QString() : detail::trimmed(line.mid(eq + 1)).toString();
        if (keys[size_t(current)].contains(detail::fold(key)))
            continue;
        keys[size_t(current)].insert(detail::fold(key));
        sections[size_t(current)].second.append(key + QLatin1Char('=') + value);
    }
    return sections;
}

/// True when the document reads exactly what referenceRead() says the bytes hold.
inline bool readsAsReference(core::IniDocument &doc, const QByteArray &bytes)
{
    const auto expected = referenceRead(bytes);
    const QStringList names = doc.readSections();
    if (names.size() != qsizetype(expected.size()))
        return false;
    for (size_t i = 0; i < expected.size(); ++i) {
        if (names[qsizetype(i)] != expected[i].first || doc.readSectionValues(names[qsizetype(i)]) != expected[i].second)
            return false;
    }
    return true;
}

/// Parses bytes, reads and changes a few keys, writes the document and parses the result.
/// False when a rule broke: the document read otherwise than the plain reference reader, a
/// key it could read was lost or changed by the write, or writing the re-read document gave
/// different bytes.
inline bool exerciseIniDocument(const QByteArray &bytes)
{
    core::IniDocument doc;
    doc.loadFromBytes(bytes);
    if (!readsAsReference(doc, bytes))
        return false;

    const QStringList sections = doc.readSections();
    for (const QString &section : sections.mid(0, 8)) {
        if (!doc.sectionExists(section))
            return false;
        for (const QString &key : doc.readSection(section).mid(0, 8)) {
            if (!doc.valueExists(section, key))
                return false;
            const QString value = doc.readString(section, key, QStringLiteral("xyzv"));
            const int number = doc.readInteger(section, key, 1000000);
            const bool flag = doc.readBool(section, key, true);
            if (value.isEmpty() && (number != 1000000 || !flag))
                return false;
        }
    }

    if (!sections.isEmpty()) {
        const QString first = sections.first();
        const QStringList keys = doc.readSection(first);
        if (!keys.isEmpty()) {
            doc.writeInteger(first, keys.first(), doc.readInteger(first, keys.first(), 0) + 1);
            doc.deleteKey(first, keys.last());
            if (keys.size() > 1 && doc.valueExists(first, keys.last())
                && QString::compare(keys.first(), keys.last(), Qt::CaseInsensitive) != 0)
                return false;
        }
        doc.writeString(first, QStringLiteral("FuzzKey"), sections.last());
        if (sections.size() > 1) {
            doc.eraseSection(sections.last());
            if (doc.sectionExists(sections.last()))
                return false;
        }
    }
    doc.writeBool(QStringLiteral("Fuzz"), QStringLiteral("Done"), true);

    const QByteArray written = doc.toBytes();
    core::IniDocument reread;
    reread.loadFromBytes(written);
    if (!sameContent(doc, reread))
        return false;
    return reread.toBytes() == written;
}

} // namespace quorelle::test
