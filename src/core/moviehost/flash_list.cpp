/*
 * Keeps named movies in memory and moves them to and from a binary stream. A stored item starts
 * with a kind byte, which decides whether a name, a size and the movie's bytes follow. Reading
 * accepts two widths of the size, writing produces only the narrower one. The collection owns its
 * items, and the list finds them by name.
 */
#include "core/moviehost/flash_list.h"

#include "core/bitmap/sf_utils.h"
#include "core/text/text_codec.h"

#include <QIODevice>
#include <QtEndian>

namespace quorelle::core {

namespace {

// A movie in a list lives in memory; no stored size beyond this is believed.
constexpr qint64 kMaxStoredMovieBytes = 512ll * 1024 * 1024;

Status flashListDamaged(const QString &details)
{
    return Status::failure(QStringLiteral("Filmlisten er beskadiget"), details);
}

} // namespace

void TsfFlashStream::SetMovie(const QString &name, const QByteArray &data)
{
    FFlashStore = name;
    FFlash = data;
}

// The old movie is dropped first, while name and data are set only after a complete read. A
// failure therefore leaves the item without a movie but with its former name.
Status TsfFlashStream::ReadData(QIODevice *stream)
{
    FFlash.clear();
    char kind = 0;
    if (!stream || !stream->getChar(&kind))
        return flashListDamaged(QStringLiteral("no kind byte"));
    // Any other kind, such as the 0 that WriteData puts for an empty movie, counts as an item
    // without a movie; nothing after the byte is consumed.
    if (kind != 2 && kind != 3)
        return Status::success();
    QByteArray name;
    const Status named = ReadStreamString(stream, name);
    if (!named)
        return named;
    qint64 size = 0;
    const int sizeBytes = kind == 2 ? 8 : 4;
    char raw[8];
    if (stream->read(raw, sizeBytes) != sizeBytes)
        return flashListDamaged(QStringLiteral("cut off in the size"));
    // The four-byte size is read as signed, so FF FF FF FF becomes -1 and is refused below.
    size = kind == 2 ? qFromLittleEndian<qint64>(raw) : qint64(qFromLittleEndian<qint32>(raw));
    // Checked before allocating: a damaged or hostile size must not reserve gigabytes.
    if (size < 0 || size > kMaxStoredMovieBytes || size > stream->bytesAvailable())
        return flashListDamaged(QStringLiteral("size %1, %2 bytes follow").arg(size).arg(stream->bytesAvailable()));
    QByteArray data = stream->read(size);
    if (data.size() != size)
        return flashListDamaged(QStringLiteral("cut off in the data"));
    FFlashStore = decodeWindows1252(name);
    FFlash = data;
    return Status::success();
}

Status TsfFlashStream::WriteData(QIODevice *stream) const
{
    if (!stream)
        return Status::failure(QStringLiteral("no stream"));
    // An empty movie is stored as this single byte, so its name is not kept.
    if (FFlash.isEmpty())
        return stream->putChar(0) ? Status::success() : Status::failure(QStringLiteral("write failed"));
    char raw[4];
    qToLittleEndian<qint32>(qint32(FFlash.size()), raw);
    if (!stream->putChar(3) || !WriteStreamString(stream, encodeText(FFlashStore, TextEncoding::Windows1252)) || stream->write(raw, 4) != 4
        || stream->write(FFlash) != FFlash.size())
        return Status::failure(QStringLiteral("write failed"));
    return Status::success();
}

TsfFlashStream *TsfFlashCollection::Add()
{
    // Items are allocated one by one, so a pointer handed out stays valid when the collection
    // grows.
    FItems.push_back(std::make_unique<TsfFlashStream>());
    return FItems.back().get();
}

TsfFlashStream *TsfFlashCollection::Items(int index) const
{
    return index >= 0 && index < Count() ? FItems[size_t(index)].get() : nullptr;
}

TsfFlashList::TsfFlashList(QObject *parent) : QObject(parent), FFlashs(this) {}

TsfFlashStream *TsfFlashList::FindFlash(const QString &AName) const
{
    // Only A to Z are folded: "Intro" matches "INTRO", but "Æ" and "æ" stay different.
    const auto asciiLower = [](QString s) {
        for (QChar &c : s) {
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                c = QChar(c.unicode() + 32);
        }
        return s;
    };
    const QString wanted = asciiLower(AName);
    // With duplicate names the item with the lowest index wins.
    for (int i = 0; i < FFlashs.Count(); ++i) {
        TsfFlashStream *item = FFlashs.Items(i);
        if (asciiLower(item->FlashStore()) == wanted)
            return item;
    }
    return nullptr;
}

} // namespace quorelle::core
