#pragma once

#include "core/base/status.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;

namespace quorelle::core {

class TsfFlashList;

/// One movie held in memory by a movie list, found by its name.
class TsfFlashStream
{
public:
    TsfFlashStream() = default;

    /// The movie's bytes.
    QByteArray &Flash() { return FFlash; }
    const QByteArray &Flash() const { return FFlash; }
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }
    /// The movie's name; "(empty)" while the item holds no movie.
    QString FlashStore() const { return FFlash.isEmpty() ? QStringLiteral("(empty)") : FFlashStore; }
    /// The name shown for the item in lists.
    QString DisplayName() const { return FFlashStore; }
    /// Gives the item a movie and its name.
    void SetMovie(const QString &name, const QByteArray &data);

    /// The item's stored form: kind 3, name, 32-bit size and data when it holds a movie,
    /// else the single byte 0. Kind 2 (a 64-bit size) is read as well. A size that is
    /// negative or reaches past the data that follows fails before anything is allocated
    /// and leaves the item empty, as does any other kind.
    Status ReadData(QIODevice *stream);
    Status WriteData(QIODevice *stream) const;

private:
    QByteArray FFlash;
    int FTag = 0;
    QString FFlashStore = QStringLiteral("(empty)");
};

/// The items of a movie list, in order.
class TsfFlashCollection
{
public:
    explicit TsfFlashCollection(TsfFlashList *owner) : FFlashList(owner) {}
    TsfFlashStream *Add();
    int Count() const { return int(FItems.size()); }
    TsfFlashStream *Items(int index) const;
    TsfFlashList *Owner() const { return FFlashList; }
    void Clear() { FItems.clear(); }

private:
    TsfFlashList *FFlashList;
    std::vector<std::unique_ptr<TsfFlashStream>> FItems;
};

/// A list of movies held in memory, which a player can show by index or serve to a movie
/// that asks for one of them by file name.
class TsfFlashList : public QObject
{
    Q_OBJECT

public:
    explicit TsfFlashList(QObject *parent = nullptr);
    TsfFlashCollection &Flashs() { return FFlashs; }
    const TsfFlashCollection &Flashs() const { return FFlashs; }
    /// The first item whose FlashStore equals the name without regard to (ASCII) case.
    TsfFlashStream *FindFlash(const QString &AName) const;

private:
    TsfFlashCollection FFlashs;
};

} // namespace quorelle::core
