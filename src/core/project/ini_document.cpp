#include "core/project/ini_document.h"

#include "core/files/regular_file.h"
#include "core/files/save_file.h"
#include "core/project/readable_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtAlgorithms>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <sys/stat.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A project file of 12,000 sections is read at every project open and written after every
// change, and a page load reads thousands of keys. So the document keeps all its text in one
// string (the decoded file, followed by text written later) and sections and keys as spans
// of it, and finds names through open-addressing tables of case-folded hashes instead of a
// string and a hash table per key. Loading only finds the section headers; a section's lines
// are parsed, and its keys enter the key table, when the section is first looked into. A
// project open then costs little more than reading the file.

namespace quorelle::core {

namespace {

struct Span
{
    qsizetype offset = 0;
    qsizetype length = 0;
};

struct Entry
{
    Span key;
    Span value;
    quint32 hash;  // of the key's case-folded text
    Span line = {}; // its line as the file holds it (no line break) while its value is unchanged
};

struct Section
{
    Span name;
    quint32 hash;  // of the name's case-folded text
    bool parsed = true;    // entries hold its keys; else they are still in its lines of the file
    bool indexed = false;  // its keys are in the key table
    Span body;             // lines of the file after its header, until it is parsed
    std::vector<Span> moreBodies;  // lines after later headers of the same name
    std::vector<Entry> entries;
    // The section as the file holds it, so that a write leaves what did not change byte for
    // byte as it was read: its text from the header line to the next header, the header
    // line alone, and what follows its last key line (that line's break and blank lines).
    // Empty for a section the document made, and for one the file holds twice.
    Span raw;
    Span head;
    Span tail;
    bool changed = false;  // a key was written, added or deleted since the file was read
};

// Case folding of one character at p[i], advancing i; a surrogate pair is one character.
inline char32_t foldAt(const QChar *p, qsizetype n, qsizetype &i)
{
    const char16_t c = p[i].unicode();
    ++i;
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char32_t(c + 32) : char32_t(c);
    if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(p[i].unicode()))
        return QChar::toCaseFolded(QChar::surrogateToUcs4(c, p[i++].unicode()));
    return QChar::toCaseFolded(char32_t(c));
}

bool foldedEqual(QStringView a, QStringView b)
{
    // Simple case folding keeps every character in its plane, so equal names have equal sizes.
    if (a.size() != b.size())
        return false;
    if (std::memcmp(a.data(), b.data(), size_t(a.size()) * sizeof(QChar)) == 0)
        return true;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size()) {
        if (foldAt(a.data(), a.size(), i) != foldAt(b.data(), b.size(), j))
            return false;
    }
    return true;
}

inline quint64 mix(quint64 h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

// Seeded per run like QHash, so that a file cannot be made to put all its keys on one hash.
quint64 hashSeed()
{
    static const quint64 seed = QRandomGenerator::system()->generate64();
    return seed;
}

quint32 foldedHash(QStringView text)
{
    quint64 h = 0xcbf29ce484222325ull ^ hashSeed();
    qsizetype i = 0;
    while (i < text.size())
        h = (h ^ foldAt(text.data(), text.size(), i)) * 0x100000001b3ull;
    return quint32(mix(h));
}

// Where a key of a section lives in the key table.
inline quint32 slotHash(const Section *section, quint32 keyHash)
{
    return quint32(mix(quint64(quintptr(section)) ^ (quint64(keyHash) << 32)));
}

// One slot names a section (entry -1) or a key of a section (its place in the section).
struct Slot
{
    Section *section = nullptr;  // nullptr: free
    quint32 hash = 0;
    qint32 entry = -1;
};

// Linear probing with backward-shift deletion, so no tombstones build up.
class SlotTable
{
public:
    template <typename Match>
    Slot *find(quint32 hash, Match match) const
    {
        if (m_slots.empty())
            return nullptr;
        for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            Slot &slot = m_slots[i];
            if (!slot.section)
                return nullptr;
            if (slot.hash == hash && match(slot))
                return &slot;
        }
    }

    void insert(quint32 hash, Section *section, qint32 entry)
    {
        if ((m_count + 1) * 10 > m_slots.size() * 7)
            rehash(std::max<size_t>(64, m_slots.size() * 2));
        place(Slot{section, hash, entry});
        ++m_count;
    }

    void erase(Slot *slot)
    {
        size_t hole = size_t(slot - m_slots.data());
        for (size_t j = (hole + 1) & m_mask; m_slots[j].section; j = (j + 1) & m_mask) {
            const size_t home = m_slots[j].hash & m_mask;
            // The slot at j may move back into the hole unless its home lies after the hole.
            const bool stays = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
            if (!stays) {
                m_slots[hole] = m_slots[j];
                hole = j;
            }
        }
        m_slots[hole] = Slot();
        --m_count;
    }

    void clear()
    {
        m_slots.clear();
        m_mask = 0;
        m_count = 0;
    }

    void reserve(size_t count)
    {
        size_t size = 64;
        while (size * 7 < count * 10)
            size *= 2;
        if (size > m_slots.size())
            rehash(size);
    }

private:
    void place(const Slot &slot)
    {
        size_t i = slot.hash & m_mask;
        while (m_slots[i].section)
            i = (i + 1) & m_mask;
        m_slots[i] = slot;
    }

    void rehash(size_t size)
    {
        std::vector<Slot> old(size);
        old.swap(m_slots);
        m_mask = size - 1;
        for (const Slot &slot : old) {
            if (slot.section)
                place(slot);
        }
    }

    mutable std::vector<Slot> m_slots;
    size_t m_mask = 0;
    size_t m_count = 0;
};

// The file format has no way to hold a line break inside a name or value: written as is,
// the rest of the text would come back as keys (or sections) of its own. A blank keeps the
// line in one piece.
QString oneLine(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

// White space as the program that wrote these files trimmed it: every control character
// and the blank (a NUL byte in a damaged file counts as white space too).
inline bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

// CR LF, LF and a lone CR all end a line.
inline bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Whether the line before the one starting at `lineStart` holds nothing but blanks.
bool emptyLineBefore(const QChar *p, qsizetype lineStart)
{
    qsizetype at = lineStart;
    if (at > 0 && p[at - 1] == QLatin1Char('\n'))
        --at;
    if (at > 0 && p[at - 1] == QLatin1Char('\r'))
        --at;
    if (at == lineStart)
        return false;
    while (at > 0 && isBlank(p[at - 1]) && !isLineBreak(p[at - 1]))
        --at;
    return at == 0 || isLineBreak(p[at - 1]);
}

// Integers as stored: decimal with an optional sign, or hexadecimal after "$", "0x" or "0X".
// Hexadecimal fills all 32 bits (colour values such as $80000005 read as negative numbers);
// decimal must fit an int. Anything else is no number.
bool parseInteger(QStringView text, int *result)
{
    const QChar *p = text.data();
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (p[i] == QLatin1Char('-') || p[i] == QLatin1Char('+'))) {
        negative = p[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && p[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && p[i] == QLatin1Char('0') && (p[i + 1] == QLatin1Char('x') || p[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i == n)
        return false;
    quint64 value = 0;
    const quint64 limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    for (; i < n; ++i) {
        const char16_t c = p[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return false;
        value = value * quint64(base) + quint64(digit);
        if (value > limit)
            return false;
    }
    const auto bits = static_cast<quint32>(value);
    *result = static_cast<int>(negative ? 0u - bits : bits);
    return true;
}

// The line breaks of a file's bytes, counted piece by piece as they are read and before
// anything is decoded: a line feed is the byte 10 in every encoding the files come in (also
// in UTF-16, beside a 0), and a file of carriage returns alone has no line feed. It looks at
// every byte of every file read, so it takes sixteen at a time: counted a byte at a time it
// was most of a large project's open.
class LineTally
{
public:
    void add(const char *data, qsizetype size)
    {
        qsizetype i = 0;
#if defined(__SSE2__)
        // Each byte of an accumulator counts the breaks at its place in up to 255 blocks; then
        // they are summed up.
        const __m128i feed = _mm_set1_epi8('\n');
        const __m128i ret = _mm_set1_epi8('\r');
        const __m128i zero = _mm_setzero_si128();
        while (i + 16 <= size) {
            __m128i feeds = zero;
            __m128i returns = zero;
            for (int block = 0; block < 255 && i + 16 <= size; ++block, i += 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
                const __m128i isFeed = _mm_cmpeq_epi8(bytes, feed);
                const __m128i isReturn = _mm_cmpeq_epi8(bytes, ret);
                feeds = _mm_sub_epi8(feeds, isFeed);
                returns = _mm_sub_epi8(returns, isReturn);
                // Only the lines that cross a block can be long: the first break of a block
                // ends the line that runs into it, the last one starts the line that runs on.
                const auto breaks = quint32(_mm_movemask_epi8(_mm_or_si128(isFeed, isReturn)));
                if (breaks == 0) {
                    m_line += 16;
                    continue;
                }
                m_longest = std::max(m_longest, m_line + qsizetype(qCountTrailingZeroBits(breaks)));
                m_line = 15 - (31 - qsizetype(qCountLeadingZeroBits(breaks)));
            }
            m_feeds += sum(feeds);
            m_returns += sum(returns);
        }
#endif
        for (; i < size; ++i) {
            const bool isFeed = data[i] == '\n';
            const bool isReturn = data[i] == '\r';
            m_feeds += isFeed;
            m_returns += isReturn;
            if (isFeed || isReturn) {
                m_longest = std::max(m_longest, m_line);
                m_line = 0;
            } else {
                ++m_line;
            }
        }
    }

    /// Empty while the bytes so far are within the caps; else which one they are over.
    QString overCap() const
    {
        if ((m_feeds > 0 ? m_feeds : m_returns) > kMaxIniLines)
            return QStringLiteral("more than %1 lines").arg(kMaxIniLines);
        if (std::max(m_longest, m_line) > kMaxIniLineBytes)
            return QStringLiteral("a line longer than %1 bytes").arg(kMaxIniLineBytes);
        return QString();
    }

private:
#if defined(__SSE2__)
    static qsizetype sum(__m128i counts)
    {
        const __m128i halves = _mm_sad_epu8(counts, _mm_setzero_si128());
        return qsizetype(_mm_cvtsi128_si32(halves)) + qsizetype(_mm_cvtsi128_si32(_mm_srli_si128(halves, 8)));
    }
#endif

    qsizetype m_feeds = 0;
    qsizetype m_returns = 0;
    qsizetype m_longest = 0;  // bytes of the longest line ended so far
    qsizetype m_line = 0;     // bytes of the line that runs on
};

} // namespace

class IniDocument::Private
{
public:
    Private() = default;
    Private(const Private &other) { *this = other; }
    Private &operator=(const Private &other)
    {
        if (this == &other)
            return *this;
        filePath = other.filePath;
        lineBreak = other.lineBreak;
        emptyLineAfterSection = other.emptyLineAfterSection;
        encoding = other.encoding;
        modified = other.modified;
        baseline = other.baseline;
        pool = other.pool;
        garbage = other.garbage;
        sections.clear();
        sectionTable.clear();
        keyTable.clear();
        sections.reserve(other.sections.size());
        sectionTable.reserve(other.sections.size());
        for (const auto &s : other.sections) {
            sections.push_back(std::make_unique<Section>(*s));
            sections.back()->indexed = false;
            sectionTable.insert(s->hash, sections.back().get(), -1);
        }
        return *this;
    }

    QStringView view(Span span) const { return QStringView(pool.constData() + span.offset, span.length); }
    QString string(Span span) const { return QString(pool.constData() + span.offset, span.length); }

    Span store(const QString &text)
    {
        const Span span{pool.size(), text.size()};
        pool.append(text);
        return span;
    }

    Section *findSection(QStringView name, quint32 hash) const
    {
        const Slot *slot = sectionTable.find(hash, [&](const Slot &s) { return foldedEqual(view(s.section->name), name); });
        return slot ? slot->section : nullptr;
    }
    Section *findSection(QStringView name) const { return findSection(name, foldedHash(name)); }

    void index(Section *section)
    {
        if (section->indexed)
            return;
        parse(section);
        // A large section enters the table part-way through its parse (hasKey); its keys
        // are all there now, and a second round would give each a stale twin.
        if (section->indexed)
            return;
        section->indexed = true;
        for (qint32 j = 0; j < qint32(section->entries.size()); ++j)
            keyTable.insert(slotHash(section, section->entries[size_t(j)].hash), section, j);
    }

    Slot *findKey(Section *section, QStringView key, quint32 hash)
    {
        index(section);
        return keyTable.find(slotHash(section, hash), [&](const Slot &s) {
            // A slot of another section may share the hash; its place may lie beyond this
            // section's keys, so it is told apart before any key is looked at.
            if (s.section != section)
                return false;
            const Entry &e = section->entries[size_t(s.entry)];
            return e.hash == hash && foldedEqual(view(e.key), key);
        });
    }
    Slot *findKey(Section *section, QStringView key) { return findKey(section, key, foldedHash(key)); }

    // Whether a section being read from the file has the key already. Small sections are
    // searched by hash alone; a section that grows large enters the key table.
    bool hasKey(Section *section, QStringView key, quint32 hash)
    {
        if (section->indexed || section->entries.size() > 16)
            return findKey(section, key, hash) != nullptr;
        for (const Entry &e : section->entries) {
            if (e.hash == hash && foldedEqual(view(e.key), key))
                return true;
        }
        return false;
    }

    const Entry *findEntry(const QString &section, const QString &key)
    {
        Section *s = findSection(section);
        const Slot *slot = s ? findKey(s, key) : nullptr;
        return slot ? &s->entries[size_t(slot->entry)] : nullptr;
    }

    // The slot of the key at place `entry` of an indexed section.
    Slot *slotOf(const Section *section, qint32 entry) const
    {
        return keyTable.find(slotHash(section, section->entries[size_t(entry)].hash),
                             [&](const Slot &s) { return s.section == section && s.entry == entry; });
    }

    Section *addSection(Span name, quint32 hash)
    {
        sections.push_back(std::make_unique<Section>());
        Section *s = sections.back().get();
        s->name = name;
        s->hash = hash;
        sectionTable.insert(hash, s, -1);
        return s;
    }

    void addEntry(Section *section, Span key, Span value, quint32 hash)
    {
        if (section->indexed)
            keyTable.insert(slotHash(section, hash), section, qint32(section->entries.size()));
        section->entries.push_back(Entry{key, value, hash});
    }

    void removeEntry(Section *section, Slot *slot)
    {
        const qint32 at = slot->entry;
        keyTable.erase(slot);
        const Entry &gone = section->entries[size_t(at)];
        garbage += gone.key.length + gone.value.length;
        for (qint32 j = at + 1; j < qint32(section->entries.size()); ++j)
            slotOf(section, j)->entry = j - 1;
        section->entries.erase(section->entries.begin() + at);
    }

    void removeSection(Section *section)
    {
        for (qint32 j = 0; j < qint32(section->entries.size()); ++j) {  // none while unparsed
            if (section->indexed)
                keyTable.erase(slotOf(section, j));
            garbage += section->entries[size_t(j)].key.length + section->entries[size_t(j)].value.length;
        }
        sectionTable.erase(sectionTable.find(section->hash, [&](const Slot &s) { return s.section == section; }));
        garbage += section->name.length;
        sections.erase(std::find_if(sections.begin(), sections.end(),
                                    [section](const std::unique_ptr<Section> &p) { return p.get() == section; }));
    }

    // Text replaced by writes stays in the pool until it makes up most of it.
    void compactIfWasteful()
    {
        if (garbage < 65536 || garbage * 2 < pool.size())
            return;
        parseAll();
        QString compact;
        compact.reserve(pool.size() - garbage);
        auto relocate = [&](Span &span) {
            const qsizetype offset = compact.size();
            compact.append(view(span));
            span.offset = offset;
        };
        for (const auto &s : sections) {
            relocate(s->name);
            relocate(s->raw);
            relocate(s->head);
            relocate(s->tail);
            for (Entry &e : s->entries) {
                relocate(e.key);
                relocate(e.value);
                relocate(e.line);
            }
        }
        pool = compact;
        garbage = 0;
    }

    void clear()
    {
        modified = false;
        lineBreak = QStringLiteral("\r\n");
        emptyLineAfterSection = true;
        pool.clear();
        garbage = 0;
        sections.clear();
        sectionTable.clear();
        keyTable.clear();
    }

    /// Replaces the content by the bytes; empty when they were read, else why they hold too
    /// much to be (the document is then empty). `judged`: their tally, when taken already.
    QString read(const QByteArray &bytes, const LineTally *judged = nullptr);
    /// Empty when the pool was scanned whole; else why it holds too much to be read.
    QString scan();
    void parse(Section *section);
    void parseLines(Section *section, Span lines);
    void parseAll()
    {
        for (const auto &s : sections)
            parse(s.get());
    }
    template <typename Put>
    bool writePieces(Put put);
    qsizetype writtenLength();
    QString text();
    bool encodeWindows1252(QByteArray *out);

    QString filePath;
    /// The line break of the file as read (its first one), for the lines a write adds.
    QString lineBreak = QStringLiteral("\r\n");
    /// Whether a section the document makes ends with an empty line: as the file's sections
    /// do, so that a section put back (an undone delete) is written as it was read. A new
    /// document's sections have one.
    bool emptyLineAfterSection = true;
    /// Set by every write that changes the document; cleared by a load and a successful write.
    bool modified = false;
    /// The bytes as last read or written, which updateFileWithOwnChanges() tells this
    /// document's own changes by.
    QByteArray baseline;
    TextEncoding encoding = TextEncoding::Windows1252;
    QString pool;
    qsizetype garbage = 0;
    std::vector<std::unique_ptr<Section>> sections;
    SlotTable sectionTable;
    SlotTable keyTable;
};

// Finds the sections of the pool, which holds the decoded file: a line that is "[" name "]"
// once trimmed opens a section; lines before the first are ignored. Only the lines that
// start with "[" are looked at, so the rest of the file is not touched until a section is
// parsed.
//
// A section that appears twice in a file is one section: the keys of the later copy are
// appended to the first, except those it already has (the first occurrence wins on read,
// so a repeated key's later value could never be read and is dropped, within one copy of a
// section as well). Writing back therefore yields each section once.
QString IniDocument::Private::scan()
{
    const QStringView all(pool);
    const QChar *p = all.data();
    const qsizetype n = all.size();
    Section *current = nullptr;
    qsizetype bodyStart = 0;
    qsizetype headStart = 0;
    auto closeBody = [&](qsizetype end) {
        if (!current)
            return;
        const Span body{bodyStart, end - bodyStart};
        if (current->parsed) {
            current->parsed = false;
            current->body = body;
            current->raw = Span{headStart, end - headStart};
            current->head = Span{headStart, bodyStart - headStart};
            current->tail = body;
        } else {
            current->moreBodies.push_back(body);
            // Written once, it can no longer be written as the file held it.
            current->raw = current->head = current->tail = Span{};
        }
    };
    bool spacingSeen = false;
    qsizetype from = 0;
    while (from < n) {
        const qsizetype open = all.indexOf(QLatin1Char('['), from);
        if (open < 0)
            break;
        qsizetype lineStart = open;
        while (lineStart > 0 && isBlank(p[lineStart - 1]) && !isLineBreak(p[lineStart - 1]))
            --lineStart;
        if (lineStart > 0 && !isLineBreak(p[lineStart - 1])) {
            from = open + 1;  // not the first character of its line
            continue;
        }
        qsizetype lineEnd = open + 1;
        while (lineEnd < n && !isLineBreak(p[lineEnd]))
            ++lineEnd;
        from = lineEnd;  // no later "[" of this line starts it
        qsizetype last = lineEnd;
        while (last > open && isBlank(p[last - 1]))
            --last;
        if (last - open < 2 || p[last - 1] != QLatin1Char(']'))
            continue;

        // The file's first section tells whether sections end with an empty line.
        if (current && !spacingSeen) {
            spacingSeen = true;
            emptyLineAfterSection = emptyLineBefore(p, lineStart);
        }
        closeBody(lineStart);
        headStart = lineStart;
        qsizetype nameStart = open + 1;
        qsizetype nameEnd = last - 1;
        while (nameStart < nameEnd && isBlank(p[nameStart]))
            ++nameStart;
        while (nameEnd > nameStart && isBlank(p[nameEnd - 1]))
            --nameEnd;
        const Span name{nameStart, nameEnd - nameStart};
        const quint32 hash = foldedHash(view(name));
        current = findSection(view(name), hash);
        if (!current) {
            // Told before the sections beyond the cap cost their time and memory.
            if (qsizetype(sections.size()) >= kMaxIniSections)
                return QStringLiteral("more than %1 sections").arg(kMaxIniSections);
            current = addSection(name, hash);
        }
        bodyStart = lineEnd;
    }
    closeBody(n);
    return QString();
}

void IniDocument::Private::parse(Section *section)
{
    if (section->parsed)
        return;
    section->parsed = true;
    parseLines(section, section->body);
    for (const Span &more : section->moreBodies)
        parseLines(section, more);
    section->body = Span();
    section->moreBodies = std::vector<Span>();
}

// Key lines of one section: none of them is a header.
void IniDocument::Private::parseLines(Section *section, Span lines)
{
    const QChar *p = pool.constData();
    const qsizetype n = lines.offset + lines.length;
    qsizetype pos = lines.offset;
    // Only the first copy of a section keeps the lines of its file.
    const bool keepLines = section->raw.length > 0 && lines.offset == section->body.offset;
    while (pos < n) {
        qsizetype start = pos;
        qsizetype end = pos;
        while (end < n && !isLineBreak(p[end]))
            ++end;
        pos = end + 1;
        const Span line{start, end - start};

        while (start < end && isBlank(p[start]))
            ++start;
        while (end > start && isBlank(p[end - 1]))
            --end;
        if (start == end || p[start] == QLatin1Char(';'))
            continue;

        qsizetype eq = start;
        while (eq < end && p[eq] != QLatin1Char('='))
            ++eq;
        qsizetype keyEnd = eq;
        while (keyEnd > start && isBlank(p[keyEnd - 1]))
            --keyEnd;
        const Span key{start, keyEnd - start};
        // What follows the last key line, a repeated one too, is kept after the keys.
        if (keepLines)
            section->tail = Span{line.offset + line.length, n - (line.offset + line.length)};
        const quint32 hash = foldedHash(view(key));
        if (hasKey(section, view(key), hash))
            continue;
        Span value{end, 0};
        if (eq < end) {
            qsizetype valueStart = eq + 1;
            while (valueStart < end && isBlank(p[valueStart]))
                ++valueStart;
            value = Span{valueStart, end - valueStart};
        }
        addEntry(section, key, value, hash);
        if (keepLines)
            section->entries.back().line = line;
    }
}

// The written form, piece by piece, to put(QStringView) (which answers false to stop). A
// section the file held and nothing changed is written as the file held it; a changed one
// keeps its header line, the lines of its unchanged keys and what followed its last key,
// with changed and new keys as key "=" value. A section the document made is "[" name "]"
// CR LF, key "=" value CR LF for each key, CR LF. So a file that is read and written again
// without a change comes back byte for byte, and a change shows only where it was made.
template <typename Put>
bool IniDocument::Private::writePieces(Put put)
{
    const QString &newline = lineBreak;
    bool atLineStart = true;
    auto out = [&](QStringView text) {
        if (text.isEmpty())
            return true;
        atLineStart = isLineBreak(text.back());
        return put(text);
    };
    for (const auto &s : sections) {
        Section *section = s.get();
        // Every section starts on a line of its own, also after a last line without a break.
        if (!atLineStart && !out(newline))
            return false;
        if (!section->changed && section->raw.length > 0) {
            if (!out(view(section->raw)))
                return false;
            continue;
        }
        parse(section);
        if (section->head.length > 0) {
            if (!out(view(section->head)))
                return false;
        } else if (!out(u"[") || !out(view(section->name)) || !out(u"]")) {
            return false;
        }
        for (const Entry &e : section->entries) {
            if (!out(newline))
                return false;
            if (e.line.length > 0) {
                if (!out(view(e.line)))
                    return false;
            } else if (!out(view(e.key)) || !out(u"=") || !out(view(e.value))) {
                return false;
            }
        }
        if (section->raw.length > 0 ? !out(view(section->tail))
                                    : (!out(newline) || (emptyLineAfterSection && !out(newline))))
            return false;
    }
    return true;
}

qsizetype IniDocument::Private::writtenLength()
{
    qsizetype size = 0;
    writePieces([&](QStringView text) {
        size += text.size();
        return true;
    });
    return size;
}

QString IniDocument::Private::text()
{
    QString out;
    out.reserve(writtenLength());
    writePieces([&](QStringView text) {
        out.append(text);
        return true;
    });
    return out;
}

// The written form straight into Windows-1252 bytes, without the text as a whole in between:
// this runs after every change to a project file of several megabytes. False, with out
// undefined, when a character has no byte in the code page.
bool IniDocument::Private::encodeWindows1252(QByteArray *out)
{
    const qsizetype size = writtenLength();
    *out = QByteArray(size, Qt::Uninitialized);
    char *dst = out->data();
    return writePieces([&](QStringView text) {
        const char16_t *c = text.utf16();
        const char16_t *end = c + text.size();
#if defined(__SSE2__)
        // Eight characters at a time while they are all below 0x80.
        const __m128i high = _mm_set1_epi16(qint16(0xFF80));
        const __m128i zero = _mm_setzero_si128();
        while (end - c >= 8) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(chars, high), zero)) != 0xFFFF)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(dst), _mm_packus_epi16(chars, chars));
            c += 8;
            dst += 8;
        }
#endif
        for (; c != end; ++c) {
            if (*c < 0x80) {
                *dst++ = char(*c);
                continue;
            }
            const int byte = windows1252Byte(QChar(*c));
            if (byte < 0)
                return false;
            *dst++ = char(byte);
        }
        return true;
    });
}

IniDocument::IniDocument()
    : d(new Private)
{
}

IniDocument::IniDocument(const QString &filePath)
    : d(new Private)
{
    (void)load(filePath);
}

IniDocument::~IniDocument()
{
    delete d;
}

IniDocument::IniDocument(const IniDocument &other)
    : d(new Private(*other.d))
{
}

IniDocument &IniDocument::operator=(const IniDocument &other)
{
    *d = *other.d;
    return *this;
}

// A moved-from document stays usable: it is empty.
IniDocument::IniDocument(IniDocument &&other) noexcept
    : d(std::exchange(other.d, new Private))
{
}

IniDocument &IniDocument::operator=(IniDocument &&other) noexcept
{
    std::swap(d, other.d);
    return *this;
}

bool IsReadableIniFile(const QString &filePath)
{
    struct stat info = {};
    if (!isRegularFile(filePath, &info))
        return false;
    if (info.st_size <= kMaxIniFileBytes)
        return true;
    qWarning("%s is too large (%lld bytes, at most %lld are read); it is read as missing", qUtf8Printable(filePath),
             static_cast<long long>(info.st_size), static_cast<long long>(kMaxIniFileBytes));
    return false;
}

Status IniDocument::load(const QString &filePath)
{
    d->clear();
    d->baseline.clear();
    d->filePath = filePath;
    d->encoding = TextEncoding::Windows1252;
    QFile file(filePath);
    if (!file.exists())
        return Status::success();
    const QString failed = QStringLiteral("Filen kunne ikke læses");
    if (!IsReadableIniFile(filePath))
        return Status::failure(failed, filePath + QStringLiteral(": no regular file of at most 64 MB"));
    errno = 0;
    if (!openRegularFile(file, filePath)) {
        // The open is the system's own, so QFile knows no reason; errno does.
        const int why = errno;
        return Status::failure(failed, filePath + QStringLiteral(": ")
                                           + (why ? QString::fromLocal8Bit(std::strerror(why)) : file.errorString()));
    }
    // Read in pieces straight into place, each judged as it comes: a file over a cap is left
    // unread from there on. A file that grew since its size was taken gives the rest after.
    constexpr qsizetype piece = qsizetype(1) << 20;
    const qsizetype expected = qsizetype(std::min<qint64>(file.size(), kMaxIniFileBytes));
    QByteArray bytes(expected, Qt::Uninitialized);
    qsizetype have = 0;
    LineTally tally;
    QString tooMuch;
    const auto take = [&](const char *data, qint64 got) {
        tally.add(data, qsizetype(got));
        tooMuch = tally.overCap();
        return tooMuch.isEmpty();
    };
    for (qint64 got = 0; have < expected; have += qsizetype(got)) {
        got = file.read(bytes.data() + have, std::min(piece, expected - have));
        if (got <= 0 || !take(bytes.constData() + have, got))
            break;
    }
    bytes.truncate(have);
    while (have == expected && tooMuch.isEmpty()) {
        const QByteArray more = file.read(piece);
        if (more.isEmpty() || !take(more.constData(), more.size()))
            break;
        bytes += more;
    }
    if (file.error() != QFileDevice::NoError)
        return Status::failure(failed, filePath + QStringLiteral(": ") + file.errorString());
    if (tooMuch.isEmpty())
        tooMuch = d->read(bytes, &tally);
    if (!tooMuch.isEmpty()) {
        qWarning("%s is too large (%s); it is read as missing", qUtf8Printable(filePath), qUtf8Printable(tooMuch));
        return Status::failure(failed, filePath + QStringLiteral(": too large, ") + tooMuch);
    }
    return Status::success();
}

void IniDocument::loadFromBytes(const QByteArray &bytes)
{
    (void)d->read(bytes);
}

QString IniDocument::Private::read(const QByteArray &bytes, const LineTally *judged)
{
    clear();
    LineTally own;
    if (!judged) {
        own.add(bytes.constData(), bytes.size());
        judged = &own;
    }
    if (const QString tooMuch = judged->overCap(); !tooMuch.isEmpty()) {
        baseline.clear();
        return tooMuch;
    }
    baseline = bytes;
    pool = decodeText(bytes, &encoding);
    // A file of plain line feeds gets plain line feeds in what a write adds.
    const qsizetype lf = pool.indexOf(QLatin1Char('\n'));
    const qsizetype cr = pool.indexOf(QLatin1Char('\r'));
    if (lf >= 0 && (cr < 0 || cr > lf))
        lineBreak = QStringLiteral("\n");
    const QString tooMany = scan();
    if (!tooMany.isEmpty()) {
        clear();
        baseline.clear();
        encoding = TextEncoding::Windows1252;
    }
    return tooMany;
}

QByteArray IniDocument::toBytes() const
{
    // A Windows-1252 document that has come to hold a character the code page lacks is
    // written as UTF-8 with a mark rather than lose the character; the document itself still
    // asks for Windows-1252, so it goes back to that once the character is gone.
    if (d->encoding == TextEncoding::Windows1252) {
        QByteArray bytes;
        if (d->encodeWindows1252(&bytes))
            return bytes;
        return encodeText(d->text(), TextEncoding::Utf8Bom);
    }
    return encodeText(d->text(), d->encoding);
}

QString IniDocument::filePath() const
{
    return d->filePath;
}

void IniDocument::setFilePath(const QString &filePath)
{
    d->filePath = filePath;
}

TextEncoding IniDocument::encoding() const
{
    return d->encoding;
}

void IniDocument::setEncoding(TextEncoding encoding)
{
    if (d->encoding != encoding)
        d->modified = true;
    d->encoding = encoding;
}

QString IniDocument::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Entry *e = d->findEntry(section, key);
    return e ? d->string(e->value) : defaultValue;
}

QString IniDocument::readStringAsStored(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Entry *e = d->findEntry(section, key);
    if (!e)
        return defaultValue;
    if (e->line.length == 0 || e->value.length == 0)
        return d->string(e->value);
    // The blanks between "=" and the value, which a read drops, are part of the line.
    const qsizetype lineEnd = e->line.offset + e->line.length;
    qsizetype from = e->key.offset + e->key.length;
    while (from < lineEnd && d->pool.at(from) != QLatin1Char('='))
        ++from;
    if (from >= e->value.offset)
        return d->string(e->value);
    return d->string(Span{from + 1, e->value.offset + e->value.length - (from + 1)});
}

int IniDocument::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Entry *e = d->findEntry(section, key);
    int value;
    return e && parseInteger(d->view(e->value), &value) ? value : defaultValue;
}

bool IniDocument::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniDocument::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString sectionName = oneLine(section);
    const QString keyName = oneLine(key);
    const QString text = oneLine(value);
    const quint32 sectionHash = foldedHash(sectionName);
    Section *s = d->findSection(sectionName, sectionHash);
    if (!s)
        s = d->addSection(d->store(sectionName), sectionHash);
    const quint32 keyHash = foldedHash(keyName);
    if (const Slot *slot = d->findKey(s, keyName, keyHash)) {
        Entry &e = s->entries[size_t(slot->entry)];
        if (d->view(e.value) == text)
            return;
        d->garbage += e.value.length;
        e.value = d->store(text);
        e.line = Span{};
    } else {
        const Span keySpan = d->store(keyName);
        d->addEntry(s, keySpan, d->store(text), keyHash);
    }
    s->changed = true;
    d->modified = true;
    d->compactIfWasteful();
}

void IniDocument::writeStringAsStored(const QString &section, const QString &key, const QString &stored)
{
    qsizetype start = 0;
    while (start < stored.size() && isBlank(stored.at(start)))
        ++start;
    writeString(section, key, stored.mid(start));
    if (start == 0 || start == stored.size())
        return;
    // The value as a read gives it, on a line that keeps the blanks before it.
    Section *s = d->findSection(oneLine(section));
    Entry &e = s->entries[size_t(d->findKey(s, oneLine(key))->entry)];
    const Span line = d->store(d->string(e.key) + QLatin1Char('=') + oneLine(stored));
    e.value = Span{line.offset + e.key.length + 1 + start, line.length - e.key.length - 1 - start};
    e.line = line;
    s->changed = true;
    d->modified = true;
}

void IniDocument::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniDocument::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniDocument::sectionExists(const QString &section) const
{
    return d->findSection(section) != nullptr;
}

bool IniDocument::valueExists(const QString &section, const QString &key) const
{
    return d->findEntry(section, key) != nullptr;
}

void IniDocument::deleteKey(const QString &section, const QString &key)
{
    if (Section *s = d->findSection(section)) {
        if (Slot *slot = d->findKey(s, key)) {
            d->removeEntry(s, slot);
            s->changed = true;
            d->modified = true;
        }
    }
}

void IniDocument::eraseSection(const QString &section)
{
    if (Section *s = d->findSection(section)) {
        d->removeSection(s);
        d->modified = true;
    }
}

void IniDocument::moveSectionBefore(const QString &section, const QString &before)
{
    Section *moved = d->findSection(section);
    Section *anchor = d->findSection(before);
    if (!moved || !anchor || moved == anchor)
        return;
    auto &all = d->sections;
    const auto at = [&all](Section *s) {
        return std::find_if(all.begin(), all.end(), [s](const std::unique_ptr<Section> &p) { return p.get() == s; });
    };
    std::unique_ptr<Section> taken = std::move(*at(moved));
    all.erase(at(moved));
    all.insert(at(anchor), std::move(taken));
    d->modified = true;
}

QStringList IniDocument::readSection(const QString &section) const
{
    QStringList keys;
    if (Section *s = d->findSection(section)) {
        d->parse(s);
        keys.reserve(qsizetype(s->entries.size()));
        for (const Entry &e : s->entries)
            keys.append(d->string(e.key));
    }
    return keys;
}

QStringList IniDocument::readSections() const
{
    QStringList names;
    names.reserve(qsizetype(d->sections.size()));
    for (const auto &s : d->sections)
        names.append(d->string(s->name));
    return names;
}

QStringList IniDocument::readSectionValues(const QString &section) const
{
    QStringList lines;
    if (Section *s = d->findSection(section)) {
        d->parse(s);
        lines.reserve(qsizetype(s->entries.size()));
        for (const Entry &e : s->entries) {
            QString line;
            line.reserve(e.key.length + 1 + e.value.length);
            line.append(d->view(e.key)).append(QLatin1Char('=')).append(d->view(e.value));
            lines.append(line);
        }
    }
    return lines;
}

void IniDocument::clear()
{
    const bool hadContent = !d->sections.empty();
    d->clear();
    d->modified = hadContent;
}

bool IniDocument::isModified() const
{
    return d->modified;
}

void IniDocument::setModified(bool modified)
{
    d->modified = modified;
}

Status IniDocument::updateFile() const
{
    const QByteArray bytes = toBytes();
    Status status = SaveFile::writeFile(d->filePath, bytes);
    if (status.ok()) {
        d->modified = false;
        d->baseline = bytes;
    }
    return status;
}

Status IniDocument::updateFileIfModified() const
{
    if (!d->modified)
        return Status::success();
    return updateFile();
}

namespace {

/// Puts into `target` what `current` holds differently from `before`: written and changed
/// keys, deleted keys and erased sections. Keys neither touched are left as `target` has them.
void applyOwnChanges(const IniDocument &before, const IniDocument &current, IniDocument &target)
{
    for (const QString &section : current.readSections()) {
        const bool known = before.sectionExists(section);
        for (const QString &key : current.readSection(section)) {
            const QString value = current.readString(section, key, QString());
            if (!known || !before.valueExists(section, key) || before.readString(section, key, QString()) != value)
                target.writeString(section, key, value);
        }
        if (!known)
            continue;
        for (const QString &key : before.readSection(section))
            if (!current.valueExists(section, key))
                target.deleteKey(section, key);
    }
    for (const QString &section : before.readSections())
        if (!current.sectionExists(section))
            target.eraseSection(section);
}

} // namespace

Status IniDocument::updateFileWithOwnChanges() const
{
    if (!d->modified)
        return Status::success();
    if (!QFileInfo::exists(d->filePath))
        return updateFile();
    IniDocument onDisk;
    if (Status read = onDisk.load(d->filePath); !read)
        return read.setFilePath(d->filePath);
    IniDocument before;
    before.loadFromBytes(d->baseline);
    applyOwnChanges(before, *this, onDisk);
    Status status = onDisk.updateFileIfModified();
    if (status.ok()) {
        d->modified = false;
        d->baseline = toBytes();
    }
    return status;
}

} // namespace quorelle::core
