#include "core/pictures/thumbnail_folder_cache.h"

#include "core/files/regular_file.h"
#include "core/files/shell_files.h"
#include "core/text/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>

namespace quorelle::core::pictures {

namespace {

/// An index lists one line a picture: a folder of a hundred thousand pictures is a fraction
/// of this.
constexpr qint64 kMaxThumbIndexBytes = 16LL * 1024 * 1024;

struct ThumbKind
{
    const char *extension;
    const char *letter;
};
constexpr std::array<ThumbKind, 8> kThumbKinds{{{".bmp", "b"}, {".jpg", "j"}, {".jpeg", "p"}, {".gif", "g"},
                                                {".wmf", "w"}, {".tif", "t"}, {".ico", "i"}, {".png", "n"}}};

QString thumbFolderOf(const QString &folder)
{
    return QDir(folder).filePath(QLatin1String(kThumbFolderName));
}

} // namespace

ThumbSizeStep ThumbSizeForStep(int step)
{
    static constexpr double factors[] = {1.1, 1.5, 2.0, 3.0};
    const double factor = factors[std::clamp(step, 0, 3)];
    // The stored sizes were rounded from the extended-precision product, in which 1.1 × 75
    // lies a hair above 82.5 (83); in double precision it falls on 82.5 exactly (82).
    const auto extended = [factor](int base) { return int(std::nearbyint((long double)base * factor)); };
    return {factor, extended(75), extended(5)};
}

QString ThumbSizeCaption(int step)
{
    static const char16_t *const captions[] = {u"Mindst", u"Små", u"Standard", u"Størst"};
    return QString::fromUtf16(captions[std::clamp(step, 0, 3)]);
}

QString ThumbKindLetter(const QString &fileName)
{
    const QString suffix = QLatin1Char('.') + QFileInfo(fileName).suffix().toLower();
    for (const ThumbKind &kind : kThumbKinds)
        if (suffix == QLatin1String(kind.extension))
            return QLatin1String(kind.letter);
    return {};
}

QString ThumbCacheFileName(const QString &fileName)
{
    const QString letter = ThumbKindLetter(fileName);
    if (letter.isEmpty())
        return {};
    const QString bare = QFileInfo(fileName).fileName();
    const qsizetype dot = bare.lastIndexOf(QLatin1Char('.'));
    const QString extension = bare.mid(dot + 1);
    // Dropping the extension loses its case, and this file system keeps photo.jpg and
    // photo.JPG apart: a picture whose extension is not in small letters keeps its whole name
    // behind the kind letter in capitals, so no two pictures share one cached file.
    if (extension != extension.toLower())
        return letter.toUpper() + bare + QStringLiteral(".jpg");
    return letter + bare.left(dot) + QStringLiteral(".jpg");
}

QString ThumbStamp(const QString &file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return {};
    return info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char(' ')
        + QString::number(info.size());
}

void ThumbIndex::load(const QString &file)
{
    m_stamps.clear();
    m_order.clear();
    m_thumbSize = -1;
    // The index lies in the viewed folder, which anyone may have filled.
    const std::optional<QByteArray> bytes = core::readRegularFileUpTo(file, kMaxThumbIndexBytes);
    if (!bytes)
        return;
    const QString text = decodeText(*bytes);
    bool inSection = false;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.endsWith(QLatin1Char(']'))
                && line.mid(1, line.size() - 2).trimmed().compare(QLatin1String(kThumbSection), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inSection || equals <= 0 || line.startsWith(QLatin1Char(';')))
            continue;
        const QString key = line.left(equals).trimmed().toString();
        const QString value = line.mid(equals + 1).trimmed().toString();
        if (key.compare(QLatin1String(kThumbSizeKey), Qt::CaseInsensitive) == 0) {
            bool number = false;
            const int step = value.toInt(&number);
            if (number && m_thumbSize < 0)
                m_thumbSize = step;
        } else if (!key.isEmpty() && !m_stamps.contains(key)) {
            // The first line of an exact name wins, as an INI reader takes a key's first line.
            m_stamps.insert(key, value);
            m_order.append(key);
        }
    }
}

bool ThumbIndex::save(const QString &file) const
{
    QString text = QLatin1Char('[') + QLatin1String(kThumbSection) + QStringLiteral("]\r\n");
    for (const QString &name : m_order)
        text += name + QLatin1Char('=') + m_stamps.value(name) + QStringLiteral("\r\n");
    if (m_thumbSize >= 0)
        text += QLatin1String(kThumbSizeKey) + QLatin1Char('=') + QString::number(m_thumbSize) + QStringLiteral("\r\n");
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(encodeTextForWriting(text, TextEncoding::Windows1252));
    return out.commit();
}

void ThumbIndex::setStamp(const QString &name, const QString &stamp)
{
    if (!m_stamps.contains(name))
        m_order.append(name);
    m_stamps.insert(name, stamp);
}

void ThumbIndex::remove(const QString &name)
{
    if (m_stamps.remove(name))
        m_order.removeOne(name);
}

ThumbSource ChooseThumbSource(bool cacheOn, const QString &fileName, const QString &indexStamp,
                              const QString &fileStamp, int indexThumbSize, int currentStep,
                              bool cachedFileReadable)
{
    const bool png = QFileInfo(fileName).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
    if (cacheOn && !png && !ThumbKindLetter(fileName).isEmpty()) {
        if (indexStamp != fileStamp || indexThumbSize < currentStep || !cachedFileReadable)
            return ThumbSource::MakeNew;
        return ThumbSource::LoadCached;
    }
    return png ? ThumbSource::LoadFile : ThumbSource::MakeNew;
}

ThumbFolderCache::ThumbFolderCache(const QString &folder, bool cacheOn, int currentStep)
    : m_folder(folder), m_cacheOn(cacheOn), m_step(currentStep)
{
    if (!m_cacheOn)
        return;
    QDir().mkpath(cacheFolder());
    // A broken index reads as what it holds; entries that no longer match are made again.
    m_index.load(indexFile());
}

QString ThumbFolderCache::indexFile() const
{
    return QDir(cacheFolder()).filePath(QLatin1String(kThumbIndexName));
}

QString ThumbFolderCache::cacheFolder() const
{
    return thumbFolderOf(m_folder);
}

QString ThumbFolderCache::cachedFile(const QString &fileName) const
{
    const QString name = ThumbCacheFileName(fileName);
    return name.isEmpty() ? QString() : QDir(cacheFolder()).filePath(name);
}

ThumbSource ThumbFolderCache::sourceFor(const QString &fileName) const
{
    const QString bare = QFileInfo(fileName).fileName();
    const QString stored = m_index.stamp(bare);
    const int storedSize = m_index.thumbSize(m_step);
    const QString stamp = ThumbStamp(QDir(m_folder).filePath(bare));
    const ThumbSource source = ChooseThumbSource(m_cacheOn, bare, stored, stamp, storedSize, m_step, true);
    // A cached file missing or broken behind a matching entry is made again; its header is
    // read only when everything else says the cached file serves.
    if (source == ThumbSource::LoadCached && !QImageReader(cachedFile(bare)).canRead())
        return ThumbSource::MakeNew;
    return source;
}

QString ThumbFolderCache::storeFile(const QString &fileName) const
{
    const QString bare = QFileInfo(fileName).fileName();
    // A name the index cannot hold as a key ("a=b.jpg" splits, "[x].jpg" opens a section
    // that would swallow the entries after it) is made anew at every listing instead.
    const bool indexable = !bare.contains(QLatin1Char('=')) && !bare.startsWith(QLatin1Char('['))
        && !bare.startsWith(QLatin1Char(';'));
    return m_cacheOn && indexable ? cachedFile(bare) : QString();
}

void ThumbFolderCache::recordStamp(const QString &fileName)
{
    const QString bare = QFileInfo(fileName).fileName();
    m_index.setStamp(bare, ThumbStamp(QDir(m_folder).filePath(bare)));
}

bool WriteThumbFile(const QString &file, const QImage &thumbnail)
{
    if (file.isEmpty() || thumbnail.isNull())
        return false;
    QSaveFile out(file);
    return out.open(QIODevice::WriteOnly) && thumbnail.save(&out, "JPG", 90) && out.commit();
}

void ThumbFolderCache::finish()
{
    if (m_cacheOn) {
        CleanThumbCache(m_folder, &m_index);
        if (m_step >= m_index.thumbSize(m_step))
            m_index.setThumbSize(m_step);
        if (QFileInfo(cacheFolder()).isDir())
            (void)m_index.save(indexFile());
        return;
    }
    // The cache folder may be a link someone made: the delete stays inside the listed folder
    // and removes a link rather than follow it.
    const QString cache = cacheFolder();
    if (QFileInfo(cache).exists() || QFileInfo(cache).isSymLink())
        (void)ShellDeleteFiles(cache, m_folder);
}

void CleanThumbCache(const QString &folder, ThumbIndex *index)
{
    const QDir cache(thumbFolderOf(folder));
    if (!cache.exists())
        return;
    QSet<QString> pictures;
    QSet<QString> exactNames;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        pictures.insert(name.toLower());
        exactNames.insert(name);
    }
    for (const QString &thumb : cache.entryList({QStringLiteral("*.jpg")}, QDir::Files | QDir::Hidden)) {
        const QString letter = thumb.left(1);
        const QString stem = thumb.mid(1, thumb.size() - 5);
        bool known = false, present = false;
        for (const ThumbKind &kind : kThumbKinds) {
            if (letter == QLatin1String(kind.letter)) {
                known = true;
                present = pictures.contains(stem.toLower() + QLatin1String(kind.extension));
            } else if (letter == QString::fromLatin1(kind.letter).toUpper()) {
                // A capital kind letter: the stem is the picture's exact name.
                known = true;
                present = exactNames.contains(stem);
            }
        }
        if (known && !present)
            QFile::remove(cache.filePath(thumb));
    }
    if (!index)
        return;
    for (const QString &name : index->names())
        if (!exactNames.contains(name))
            index->remove(name);
}

QString RecentFolderLine(const QString &folder)
{
    QString line = QDir::fromNativeSeparators(folder);
    if (!line.isEmpty() && !line.endsWith(QLatin1Char('/')))
        line += QLatin1Char('/');
    return line;
}

QStringList LoadRecentFolders(const QString &file)
{
    QFile in(file);
    QStringList list;
    if (!in.open(QIODevice::ReadOnly))
        return list;
    // Only the head of the file matters: a list of ten lines is never long, so a huge file
    // is not read whole.
    QString text = decodeText(in.read(64 * 1024));
    // A line cut by the end of the read is no folder.
    if (!in.atEnd())
        text.truncate(text.lastIndexOf(QLatin1Char('\n')) + 1);
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (std::any_of(line.begin(), line.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
            continue;
        line = RecentFolderLine(line);
        if (!list.contains(line))
            list << line;
        if (list.size() >= kRecentFolderLimit)
            break;
    }
    return list;
}

bool AddRecentFolder(QStringList &list, const QString &folder)
{
    const QString line = RecentFolderLine(folder);
    if (line.isEmpty() || list.contains(line))
        return false;
    list.prepend(line);
    while (list.size() > kRecentFolderLimit)
        list.removeLast();
    return true;
}

bool SaveRecentFolders(const QString &file, const QStringList &list)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(encodeTextForWriting(list.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                   TextEncoding::Windows1252));
    return out.commit();
}

} // namespace quorelle::core::pictures
