#include "core/ini_document.h"

#include "core/save_file.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace quorelle::core {

namespace {

struct Entry
{
    QString key;
    QString value;
};

struct Section
{
    QString name;
    std::vector<Entry> entries;
    // Case-folded key name -> its place in entries. A page load reads thousands of keys.
    QHash<QString, int> index;

    int find(const QString &key) const { return index.value(key.toCaseFolded(), -1); }

    void append(const QString &key, const QString &value, const QString &folded)
    {
        index.insert(folded, int(entries.size()));
        entries.push_back(Entry{key, value});
    }

    void remove(int at)
    {
        index.remove(entries[size_t(at)].key.toCaseFolded());
        entries.erase(entries.begin() + at);
        for (auto it = index.begin(); it != index.end(); ++it) {
            if (it.value() > at)
                --it.value();
        }
    }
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

// Integers as stored: decimal with an optional sign, or hexadecimal after "$", "0x" or "0X".
// Hexadecimal fills all 32 bits (colour values such as $80000005 read as negative numbers);
// decimal must fit an int. Anything else is no number.
bool parseInteger(const QString &text, int *result)
{
    const QChar *p = text.constData();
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

} // namespace

class IniDocument::Private
{
public:
    Private() = default;
    Private(const Private &other)
        : filePath(other.filePath)
        , encoding(other.encoding)
    {
        copySections(other);
    }
    Private &operator=(const Private &other)
    {
        if (this != &other) {
            filePath = other.filePath;
            encoding = other.encoding;
            copySections(other);
        }
        return *this;
    }

    void copySections(const Private &other)
    {
        sections.clear();
        sectionIndex.clear();
        sections.reserve(other.sections.size());
        for (const auto &s : other.sections) {
            sections.push_back(std::make_unique<Section>(*s));
            sectionIndex.insert(s->name.toCaseFolded(), sections.back().get());
        }
    }

    void clear()
    {
        sections.clear();
        sectionIndex.clear();
    }

    Section *find(const QString &name) const { return sectionIndex.value(name.toCaseFolded(), nullptr); }

    Section *findOrAdd(const QString &name)
    {
        const QString folded = name.toCaseFolded();
        Section *&slot = sectionIndex[folded];
        if (!slot) {
            sections.push_back(std::make_unique<Section>());
            slot = sections.back().get();
            slot->name = name;
        }
        return slot;
    }

    const Entry *findEntry(const QString &section, const QString &key) const
    {
        const Section *s = find(section);
        if (!s)
            return nullptr;
        const int at = s->find(key);
        return at < 0 ? nullptr : &s->entries[size_t(at)];
    }

    void parse(const QString &text);
    QString text() const;

    QString filePath;
    TextEncoding encoding = TextEncoding::Windows1252;
    std::vector<std::unique_ptr<Section>> sections;
    QHash<QString, Section *> sectionIndex;
};

// A section that appears twice in a file is one section: the keys of the later copy are
// appended to the first, except those it already has (the first occurrence wins on read,
// so a repeated key's later value could never be read and is dropped, within one copy of a
// section as well). Writing back therefore yields each section once.
void IniDocument::Private::parse(const QString &text)
{
    const QChar *p = text.constData();
    const qsizetype n = text.size();
    Section *current = nullptr;
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype start = pos;
        qsizetype end = pos;
        // CR LF, LF and a lone CR all end a line.
        while (end < n && p[end] != QLatin1Char('\n') && p[end] != QLatin1Char('\r'))
            ++end;
        pos = end + 1;
        if (end < n && p[end] == QLatin1Char('\r') && pos < n && p[pos] == QLatin1Char('\n'))
            ++pos;

        while (start < end && isBlank(p[start]))
            ++start;
        while (end > start && isBlank(p[end - 1]))
            --end;
        if (start == end || p[start] == QLatin1Char(';'))
            continue;

        if (end - start >= 2 && p[start] == QLatin1Char('[') && p[end - 1] == QLatin1Char(']')) {
            qsizetype nameStart = start + 1;
            qsizetype nameEnd = end - 1;
            while (nameStart < nameEnd && isBlank(p[nameStart]))
                ++nameStart;
            while (nameEnd > nameStart && isBlank(p[nameEnd - 1]))
                --nameEnd;
            current = findOrAdd(QString(p + nameStart, nameEnd - nameStart));
            continue;
        }
        if (!current)
            continue;

        qsizetype eq = start;
        while (eq < end && p[eq] != QLatin1Char('='))
            ++eq;
        qsizetype keyEnd = eq;
        while (keyEnd > start && isBlank(p[keyEnd - 1]))
            --keyEnd;
        const QString key(p + start, keyEnd - start);
        const QString folded = key.toCaseFolded();
        if (current->index.contains(folded))
            continue;
        QString value;
        if (eq < end) {
            qsizetype valueStart = eq + 1;
            while (valueStart < end && isBlank(p[valueStart]))
                ++valueStart;
            value = QString(p + valueStart, end - valueStart);
        }
        current->append(key, value, folded);
    }
}

QString IniDocument::Private::text() const
{
    static const QString crlf = QStringLiteral("\r\n");
    qsizetype size = 0;
    for (const auto &s : sections) {
        size += s->name.size() + 6;
        for (const Entry &e : s->entries)
            size += e.key.size() + e.value.size() + 3;
    }
    QString out;
    out.reserve(size);
    for (const auto &s : sections) {
        out += QLatin1Char('[');
        out += s->name;
        out += QLatin1Char(']');
        out += crlf;
        for (const Entry &e : s->entries) {
            out += e.key;
            out += QLatin1Char('=');
            out += e.value;
            out += crlf;
        }
        out += crlf;
    }
    return out;
}

IniDocument::IniDocument()
    : d(new Private)
{
}

IniDocument::IniDocument(const QString &filePath)
    : d(new Private)
{
    load(filePath);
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

Status IniDocument::load(const QString &filePath)
{
    d->clear();
    d->filePath = filePath;
    d->encoding = TextEncoding::Windows1252;
    QFile file(filePath);
    if (!file.exists())
        return Status::success();
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("Filen kunne ikke læses"), filePath + QStringLiteral(": ") + file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Status::failure(QStringLiteral("Filen kunne ikke læses"), filePath + QStringLiteral(": ") + file.errorString());
    loadFromBytes(bytes);
    return Status::success();
}

void IniDocument::loadFromBytes(const QByteArray &bytes)
{
    d->clear();
    d->parse(decodeText(bytes, &d->encoding));
}

QByteArray IniDocument::toBytes() const
{
    // A Windows-1252 document that has come to hold a character the code page lacks is
    // written as UTF-8 with a mark rather than lose the character; the document itself still
    // asks for Windows-1252, so it goes back to that once the character is gone.
    return encodeTextForWriting(d->text(), d->encoding);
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
    d->encoding = encoding;
}

QString IniDocument::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Entry *e = d->findEntry(section, key);
    return e ? e->value : defaultValue;
}

int IniDocument::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Entry *e = d->findEntry(section, key);
    int value;
    return e && parseInteger(e->value, &value) ? value : defaultValue;
}

bool IniDocument::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniDocument::writeString(const QString &section, const QString &key, const QString &value)
{
    Section *s = d->findOrAdd(oneLine(section));
    const QString name = oneLine(key);
    const int at = s->find(name);
    if (at >= 0)
        s->entries[size_t(at)].value = oneLine(value);
    else
        s->append(name, oneLine(value), name.toCaseFolded());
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
    return d->find(section) != nullptr;
}

bool IniDocument::valueExists(const QString &section, const QString &key) const
{
    return d->findEntry(section, key) != nullptr;
}

void IniDocument::deleteKey(const QString &section, const QString &key)
{
    Section *s = d->find(section);
    if (!s)
        return;
    const int at = s->find(key);
    if (at >= 0)
        s->remove(at);
}

void IniDocument::eraseSection(const QString &section)
{
    Section *s = d->sectionIndex.take(section.toCaseFolded());
    if (!s)
        return;
    auto it = std::find_if(d->sections.begin(), d->sections.end(),
                           [s](const std::unique_ptr<Section> &p) { return p.get() == s; });
    d->sections.erase(it);
}

QStringList IniDocument::readSection(const QString &section) const
{
    QStringList keys;
    if (const Section *s = d->find(section)) {
        keys.reserve(qsizetype(s->entries.size()));
        for (const Entry &e : s->entries)
            keys.append(e.key);
    }
    return keys;
}

QStringList IniDocument::readSections() const
{
    QStringList names;
    names.reserve(qsizetype(d->sections.size()));
    for (const auto &s : d->sections)
        names.append(s->name);
    return names;
}

QStringList IniDocument::readSectionValues(const QString &section) const
{
    QStringList lines;
    if (const Section *s = d->find(section)) {
        lines.reserve(qsizetype(s->entries.size()));
        for (const Entry &e : s->entries)
            lines.append(e.key + QLatin1Char('=') + e.value);
    }
    return lines;
}

void IniDocument::clear()
{
    d->clear();
}

Status IniDocument::updateFile() const
{
    return SaveFile::writeFile(d->filePath, toBytes());
}

} // namespace quorelle::core
