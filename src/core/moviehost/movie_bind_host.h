#pragma once

#include "core/moviehost/flash_list.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace quorelle::core {

/// The data of one address a movie asked for, as the bind host hands it to the engine.
struct MovieDelivery
{
    enum Kind { None, Bytes, Device, File };
    Kind kind = None;
    /// Bytes: the whole movie or file.
    QByteArray bytes;
    /// Device: a caller's stream, read from position 0, owned by the caller.
    QPointer<QIODevice> device;
    /// File: a local file inside the folders the movie may read.
    QString fileName;
};

/// Answers every address a movie loads, so that the movie engine never opens anything on
/// its own: an address is first resolved (ResolveUrl) to a movie of the player's movie list,
/// a movie built into the program, a stream handed to the player, or a local file, and then
/// delivered (BindToStorage). A movie reads local files only inside its project's data
/// folder (by default the folder of the movie the player loaded) and the program's own
/// data; anything else, and every address that would need the network, is refused.
class MovieBindHost
{
public:
    MovieBindHost();

    /// The address prefix under which the player loads local files and streams so that
    /// they come back here; it names no real host.
    static QString PlaceholderAddress();

    /// Resolves a requested address: true (accepted) with the location kept for the next
    /// BindToStorage, false when the address names nothing a movie may load here.
    bool ResolveUrl(const QString &name);
    /// Delivers the location of the last accepted request and forgets it.
    MovieDelivery BindToStorage();
    /// The location of the last accepted request, in its tagged form.
    QString Furl() const { return m_url; }

    /// The folder (with a trailing "/") of the address last loaded by the player: the base of
    /// relative addresses.
    QString FlashPath() const { return m_flashPath; }
    void SetFlashPath(const QString &folder) { m_flashPath = folder; }
    void SetFlashList(TsfFlashList *list) { m_list = list; }
    TsfFlashList *FlashList() const { return m_list; }
    /// The project's data folder; empty to use the folder of the loaded movie.
    void SetDataFolder(const QString &folder) { m_dataFolder = folder; }
    QString DataFolder() const { return m_dataFolder; }
    /// The program's data folder (share/quorelle beside the program unless set).
    void SetProgramFolder(const QString &folder) { m_programFolder = folder; }
    QString ProgramFolder() const { return m_programFolder; }
    /// Where the movies built into the program come from: a name (without extension) to
    /// its bytes. By default the program's resources under ":/movies", names without regard
    /// to case.
    using ResourceLookup = std::function<std::optional<QByteArray>(const QString &name)>;
    void SetResourceLookup(ResourceLookup lookup) { m_resources = std::move(lookup); }

    /// Keeps a stream for a stream load and returns its eight-digit identifier. A copied
    /// stream is read now; an asynchronous one is read at delivery, so its owner keeps it
    /// alive until the movie has loaded.
    QString RegisterStream(QIODevice *stream, bool async);

    /// A movie built into the program by name (without extension, any letter case).
    std::optional<QByteArray> Resource(const QString &name) const;

private:
    MovieDelivery deliverFile(QString location);
    bool mayRead(const QString &path) const;

    QString m_url;
    QString m_flashPath;
    QString m_dataFolder;
    QString m_programFolder;
    QPointer<TsfFlashList> m_list;
    ResourceLookup m_resources;
    QHash<QString, QByteArray> m_copiedStreams;
    QHash<QString, QPointer<QIODevice>> m_asyncStreams;
    quint32 m_nextStream = 1;
};

} // namespace quorelle::core
