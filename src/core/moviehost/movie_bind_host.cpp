/*
 * Turns an address a movie asks for into data the program is willing to hand over. ResolveUrl
 * leaves one location in m_url, either tagged with its source or as plain text, and BindToStorage
 * takes it out, empties the field and looks the source up. Each accepted request should therefore
 * be followed by its delivery before the next address is resolved. Acceptance promises no data: a
 * file that is missing or outside the permitted folders, or a network address, shows up only as a
 * delivery of kind None. Streams take a side path, in which RegisterStream stores them under an
 * identifier that a tagged address names later.
 */
#include "core/moviehost/movie_bind_host.h"

#include "core/files/folder_containment.h"
#include "core/files/path_resolver.h"
#include "core/files/program_folders.h"
#include "core/moviehost/flash_list.h"
#include "core/moviehost/url_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QUrl>

namespace quorelle::core {

namespace {

// These tags open the text in m_url and choose the branch in BindToStorage, which compares them in
// exact letter case. ResolveUrl writes the first two itself; a stream tag arrives inside the
// requested address and passes through as plain text.
const QLatin1String kRes("<res>");
const QLatin1String kList("<list>");
const QLatin1String kStream("<stream>");
const QLatin1String kAsyncStream("<astream>");

// A request is served only when its address names a kind of file a movie loads. Movies and
// videos are matched in any letter case; the other markers as they have always been
// written, the data files also in capitals.
bool isAcceptedRequest(const QString &u)
{
    if (IsSwfAddress(u) || IsFlvAddress(u))
        return true;
    // The marker may stand anywhere, so "data.xml?id=4" passes as well as "data.xml", while
    // "DATA.XML" does not.
    for (const char *marker : {".xml", ".jpg", ".png", ".mp3", ".ogg", ".txt", ".adf", ".ADF"}) {
        if (u.contains(QLatin1String(marker)))
            return true;
    }
    return false;
}

QString withSlash(QString folder)
{
    // An empty folder stays empty; adding a slash would turn "not set" into the root of the file
    // system.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// A rooted path or a drive path: an address that names one file wherever the movie is.
bool isAbsoluteLocation(const QString &t)
{
    // The size test keeps at(1) within the text; "c:/a.swf" counts as absolute, "c:" alone does
    // not.
    return t.startsWith(QLatin1Char('/')) || (t.size() >= 3 && t.at(1) == QLatin1Char(':'));
}

// Compares names without their last extension, so "Intro" finds an entry "intro.swf". An entry
// that matches but can't be opened is passed over and the search goes on.
std::optional<QByteArray> programResource(const QString &name)
{
    const QDir movies(QStringLiteral(":/movies"));
    for (const QString &entry : movies.entryList(QDir::Files)) {
        if (UrlStripExtension(entry).compare(name, Qt::CaseInsensitive) == 0) {
            QFile f(movies.filePath(entry));
            if (f.open(QIODevice::ReadOnly))
                return f.readAll();
        }
    }
    return std::nullopt;
}

} // namespace

MovieBindHost::MovieBindHost() : m_resources(programResource)
{
    // SetProgramFolder can replace this default later; an empty folder turns off both the lookup
    // in ResolveUrl and the permission in mayRead.
    m_programFolder = InstalledDataFolder();
}

QString MovieBindHost::PlaceholderAddress()
{
    // The reserved ".invalid" domain can never reach a network.
    return QStringLiteral("http://movie.invalid/");
}

std::optional<QByteArray> MovieBindHost::Resource(const QString &name) const
{
    // Calling an empty std::function would throw, so a lookup set to nothing simply finds nothing.
    return m_resources ? m_resources(name) : std::nullopt;
}

// Tries the sources in a fixed order: movie list, built-in movies, program folder, then the
// address itself. An earlier source hides a later one of the same name. Some accepted addresses
// leave m_url untouched, which after a BindToStorage means empty, so the delivery that follows is
// None.
bool MovieBindHost::ResolveUrl(const QString &name)
{
    QString u = name;
    if (u.startsWith(QLatin1String("./")))
        u.remove(0, 2);
    // The bare prefix has no file marker and would be refused below; it is accepted here without
    // setting a location.
    if (u == QLatin1String("file://"))
        return true;
    if (!isAcceptedRequest(u))
        return false;

    const QString placeholder = PlaceholderAddress();
    if (m_list) {
        const QString fileName = UrlFileName(u);
        if (TsfFlashStream *item = m_list->FindFlash(fileName)) {
            m_url = kList + item->FlashStore();
            return true;
        }
    }
    // The whole address without its extension is the name here, so under the default lookup
    // "intro.swf" can match, but the same name behind the placeholder can't.
    if (Resource(UrlStripExtension(u))) {
        m_url = kRes + u;
    } else {
        const QString p = withSlash(m_programFolder);
        const bool underPlaceholder = u.startsWith(placeholder);
        const QString rest = underPlaceholder ? u.mid(placeholder.size()) : QString();
        // The existence test ignores case and the query, yet the location keeps the text as
        // requested; deliverFile does its own decoding and lookup.
        if (underPlaceholder && !p.isEmpty() && LocalUrlFileExists(p + rest)) {
            m_url = p + rest;
        } else if (!p.isEmpty() && LocalUrlFileExists(p + u)) {
            m_url = p + u;
        } else if (underPlaceholder) {
            QString t = rest;
            if (t.startsWith(QLatin1String("./")))
                t.remove(0, 2);
            // A path that names one place on this machine and is not there keeps the last
            // location, so the delivery fails instead of guessing.
            if (!(isAbsoluteLocation(t) && !LocalUrlFileExists(t)))
                m_url = t;
        } else if (!u.startsWith(QLatin1String("file://")) || LocalUrlFileExists(u)) {
            m_url = u;
        }
    }
    // deliverFile recognises rooted paths by "/", so backslashes have to be gone before the
    // location is used.
    m_url.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return true;
}

MovieDelivery MovieBindHost::BindToStorage()
{
    const QString s = m_url;
    // Cleared before anything can fail, so a location is never delivered twice; a second call
    // without a new request gives None.
    m_url.clear();
    MovieDelivery d;
    if (s.startsWith(kRes)) {
        // The lookup runs again here, because ResolveUrl kept only the name: "<res>intro.swf" asks
        // for "intro".
        if (auto bytes = Resource(UrlStripExtension(s.mid(kRes.size())))) {
            d.kind = MovieDelivery::Bytes;
            d.bytes = *bytes;
        }
    } else if (s.startsWith(kList)) {
        // The list may have been destroyed or the item removed since the address was resolved;
        // either way the delivery stays None.
        if (m_list) {
            if (TsfFlashStream *item = m_list->FindFlash(s.mid(kList.size()))) {
                d.kind = MovieDelivery::Bytes;
                d.bytes = item->Flash();
            }
        }
    } else if (s.startsWith(kStream)) {
        // Eight characters after the tag form the identifier, and what follows is ignored:
        // "<stream>0000000a.swf" gives "0000000A", the capitals RegisterStream uses for its keys.
        const QString id = s.mid(kStream.size(), 8).toUpper();
        // A copied stream is read once; the caller has already let the original go.
        if (m_copiedStreams.contains(id)) {
            d.kind = MovieDelivery::Bytes;
            d.bytes = m_copiedStreams.take(id);
        }
    } else if (s.startsWith(kAsyncStream)) {
        const QString id = s.mid(kAsyncStream.size(), 8).toUpper();
        // The guarded pointer turns null once the owner deletes the device. The entry stays in the
        // table after delivery, so the same stream can be asked for again.
        QIODevice *device = m_asyncStreams.value(id);
        if (device) {
            device->seek(0);
            d.kind = MovieDelivery::Device;
            d.device = device;
        }
    } else if (!s.isEmpty()) {
        d = deliverFile(s);
    }
    return d;
}

// Makes the location absolute, strips what is not part of a file name, resolves it and only then
// applies the folder rule. Every refusal returns the untouched delivery of kind None.
MovieDelivery MovieBindHost::deliverFile(QString location)
{
    MovieDelivery d;
    // With the movie's folder "/p/data", "a.jpg" becomes "/p/data/a.jpg"; the program folder is
    // the base only while no movie folder is set.
    if (!location.contains(QLatin1Char(':')) && !location.startsWith(QLatin1Char('/')))
        location = (m_flashPath.isEmpty() ? withSlash(m_programFolder) : withSlash(m_flashPath)) + location;
    if (location.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        location = QUrl(location).toLocalFile();
    else if (location.contains(QLatin1String("://"))) {
        qWarning("A movie asked for a network address; nothing is downloaded: %s", qPrintable(location));
        return d;
    }
    // Addresses may carry escapes and a query part that the file name does not have.
    const qsizetype query = location.indexOf(QLatin1Char('?'));
    if (query >= 0)
        location.truncate(query);
    // Decoding comes after the cut, so an escaped "%3F" remains part of the name, and before the
    // folder check, so an escaped ".." is judged as the path step it stands for.
    location = QUrl::fromPercentEncoding(location.toUtf8());
    const QString found = resolvePath(QDir::currentPath(), location);
    // The path checked is the very one handed out below; checking the text before it was resolved
    // could approve a different file.
    if (!mayRead(found)) {
        qWarning("A movie asked for a file outside its project's data: %s", qPrintable(found));
        return d;
    }
    // A folder or a missing file ends as None, without a warning.
    if (QFileInfo(found).isFile()) {
        d.kind = MovieDelivery::File;
        d.fileName = found;
    }
    return d;
}

bool MovieBindHost::mayRead(const QString &path) const
{
    // A data folder that is set replaces the movie's folder instead of adding to it, so files
    // beside the movie but outside the data folder are then refused.
    const QString data = m_dataFolder.isEmpty() ? m_flashPath : m_dataFolder;
    // An unset folder is skipped and grants nothing; with both unset, no file may be read.
    return (!data.isEmpty() && isInsideFolder(path, data))
        || (!m_programFolder.isEmpty() && isInsideFolder(path, m_programFolder));
}

QString MovieBindHost::RegisterStream(QIODevice *stream, bool async)
{
    // The counter is written as eight hexadecimal digits with leading zeros: 26 becomes
    // "0000001A". BindToStorage depends on this fixed length to cut the identifier out of an
    // address.
    const QString id = QStringLiteral("%1").arg(m_nextStream++, 8, 16, QLatin1Char('0')).toUpper();
    if (async) {
        m_asyncStreams.insert(id, stream);
    } else if (stream) {
        // The whole stream is copied from its start and the caller's position is put back
        // afterwards. A null stream still gets an identifier, but a delivery for it finds nothing.
        const qint64 pos = stream->pos();
        stream->seek(0);
        m_copiedStreams.insert(id, stream->readAll());
        stream->seek(pos);
    }
    return id;
}

} // namespace quorelle::core
