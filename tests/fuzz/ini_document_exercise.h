#pragma once

// The work the INI fuzz target does with one input, shared with the g++ test that replays
// the seed corpus, so that CI runs every corpus file through exactly this.

#include "core/ini_document.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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

/// Parses bytes, reads and changes a few keys, writes the document and parses the result.
/// False when a rule broke: a key the document could read was lost or changed by the write,
/// or writing the re-read document gave different bytes.
inline bool exerciseIniDocument(const QByteArray &bytes)
{
    core::IniDocument doc;
    doc.loadFromBytes(bytes);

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
