/*
 * Exercises MovieBindHost in its two steps: ResolveUrl judges an address and records a location,
 * which Furl shows, and BindToStorage then hands that location out as bytes, a file or a device.
 * The Folders fixture builds a project folder, a folder outside it and a program folder in one
 * temporary tree and makes hosts that are set up for them. An accepted address does not promise a
 * delivery, so acceptance, location and delivery are checked separately.
 */
#include "core/moviehost/movie_bind_host.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

// Makes the parent folders first, since QFile does not create them, and returns the path so that a
// test can use it in a request.
QString write(const QString &path, const QByteArray &content = "data")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

// A project data folder, a folder outside it and the program's data folder.
struct Folders
{
    // Stands first because the three paths below are initialised from it. Its destructor removes
    // the whole tree, so a Folders object has to live as long as its files are used.
    QTemporaryDir root;
    QString data = root.filePath(QStringLiteral("proj/"));
    QString outside = root.filePath(QStringLiteral("outside/"));
    QString program = root.filePath(QStringLiteral("share/quorelle/"));

    MovieBindHost host()
    {
        MovieBindHost h;
        h.SetProgramFolder(program);
        // The movie's folder lies inside the data folder, so a relative address starts in
        // billeder/ and can climb one step without leaving the project.
        h.SetFlashPath(data + QStringLiteral("billeder/"));
        h.SetDataFolder(data);
        // The name arrives without its extension: the request clearoverall.swf has to match
        // "clearoverall" here. The comparison ignores letter case, so ClearOverAll.swf is found
        // too.
        h.SetResourceLookup([](const QString &name) -> std::optional<QByteArray> {
            if (name.compare(QStringLiteral("clearoverall"), Qt::CaseInsensitive) == 0)
                return QByteArray("CWS skin");
            return std::nullopt;
        });
        return h;
    }
};

const QString P = MovieBindHost::PlaceholderAddress();

} // namespace

TEST(MovieBindHost, WhichRequestsAreAccepted)
{
    Folders f;
    MovieBindHost h = f.host();
    struct Case { const char *name; bool accepted; };
    const Case cases[] = {
        {"picture.gif", false}, {"picture.jpg", true}, {"data.ADF", true}, {"data.adf", true},
        {"data.Adf", false}, {"MOVIE.SWF", true}, {"clip.Flv", true}, {"list.xml?x=1", true},
        {"file://", true}, {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(h.ResolveUrl(QString::fromLatin1(c.name)), c.accepted) << c.name;
}

TEST(MovieBindHost, ResolvesTheLocationOfEachKindOfRequest)
{
    Folders f;
    // The file has to exist, because a full path behind the placeholder becomes the location only
    // when something is there.
    const QString movie = write(f.data + QStringLiteral("billeder/F1S1.swf"));
    write(f.program + QStringLiteral("help.swf"));
    MovieBindHost h = f.host();

    struct Case { QString request; QString furl; };
    // A bare name can end in three ways: clearoverall.swf is known to the resource lookup and gets
    // the <res> mark, help.swf exists in the program folder and becomes its full path, and
    // movie.swf is neither and stays relative. A leading ./ is dropped and backslashes become
    // slashes.
    const Case cases[] = {
        {QStringLiteral("./movie.swf"), QStringLiteral("movie.swf")},
        {QStringLiteral("clearoverall.swf"), QStringLiteral("<res>clearoverall.swf")},
        {QStringLiteral("ClearOverAll.swf"), QStringLiteral("<res>ClearOverAll.swf")},
        {P + movie, movie},
        {P + QStringLiteral("help.swf"), f.program + QStringLiteral("help.swf")},
        {QStringLiteral("help.swf"), f.program + QStringLiteral("help.swf")},
        {P + QStringLiteral("<stream>0000000A.swf"), QStringLiteral("<stream>0000000A.swf")},
        {QStringLiteral("sub/b.swf"), QStringLiteral("sub/b.swf")},
        {QStringLiteral("sub\\c.swf"), QStringLiteral("sub/c.swf")},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(h.ResolveUrl(c.request)) << qPrintable(c.request);
        EXPECT_EQ(h.Furl(), c.furl) << qPrintable(c.request);
    }

    // A path that names one place and is not there leaves the last location as it was;
    // so does a file address of a missing file.
    ASSERT_TRUE(h.ResolveUrl(QStringLiteral("x.swf")));
    // The path with a drive letter also counts as naming one place; it is not completed like a
    // relative address.
    for (const QString &missing : {P + f.data + QStringLiteral("gone.swf"), P + QStringLiteral("C:\\Media\\a.swf"),
                                   QStringLiteral("file://") + f.data + QStringLiteral("gone.swf")}) {
        ASSERT_TRUE(h.ResolveUrl(missing));
        EXPECT_EQ(h.Furl(), QStringLiteral("x.swf")) << qPrintable(missing);
    }
}

TEST(MovieBindHost, DeliversEachSourceOnceAndForgetsTheLocation)
{
    Folders f;
    write(f.data + QStringLiteral("billeder/sub/b.swf"), "FWS b");
    MovieBindHost h = f.host();

    ASSERT_TRUE(h.ResolveUrl(QStringLiteral("clearoverall.swf")));
    MovieDelivery d = h.BindToStorage();
    EXPECT_EQ(d.kind, MovieDelivery::Bytes);
    EXPECT_EQ(d.bytes, QByteArray("CWS skin"));
    EXPECT_TRUE(h.Furl().isEmpty());
    // The delivery used up the location, so a second call has nothing to give until ResolveUrl has
    // run again.
    EXPECT_EQ(h.BindToStorage().kind, MovieDelivery::None);

    // A relative address is completed with the folder of the loaded movie.
    ASSERT_TRUE(h.ResolveUrl(QStringLiteral("sub/b.swf")));
    d = h.BindToStorage();
    ASSERT_EQ(d.kind, MovieDelivery::File);
    // Canonical paths are compared because the same file can be spelled differently, for instance
    // when the temporary folder is reached through a link.
    EXPECT_EQ(QFileInfo(d.fileName).canonicalFilePath(),
              QFileInfo(f.data + QStringLiteral("billeder/sub/b.swf")).canonicalFilePath());

    TsfFlashList list;
    list.Flashs().Add()->SetMovie(QStringLiteral("Intro.swf"), "FWS intro");
    h.SetFlashList(&list);
    // The list is searched by file name alone: host, folders and query are dropped and letter case
    // is ignored. INTRO.swf?v=1 therefore finds Intro.swf, Furl shows the item's own spelling, and
    // an http address is answered from memory.
    ASSERT_TRUE(h.ResolveUrl(QStringLiteral("http://any/where/INTRO.swf?v=1")));
    EXPECT_EQ(h.Furl(), QStringLiteral("<list>Intro.swf"));
    EXPECT_EQ(h.BindToStorage().bytes, QByteArray("FWS intro"));

    // A copied stream is read when registered and delivered once.
    QBuffer stream;
    stream.setData("FLV copied");
    stream.open(QIODevice::ReadOnly);
    const QString id = h.RegisterStream(&stream, false);
    EXPECT_EQ(id.size(), 8);
    // Closed before the request, so the bytes delivered below can only have been taken at
    // registration.
    stream.close();
    ASSERT_TRUE(h.ResolveUrl(P + QStringLiteral("<stream>") + id + QStringLiteral(".flv")));
    EXPECT_EQ(h.BindToStorage().bytes, QByteArray("FLV copied"));
    // The address still resolves after the delivery, but the copied stream is gone, so the binding
    // gives None.
    ASSERT_TRUE(h.ResolveUrl(P + QStringLiteral("<stream>") + id + QStringLiteral(".flv")));
    EXPECT_EQ(h.BindToStorage().kind, MovieDelivery::None);

    // An asynchronous stream is the caller's own, rewound.
    QBuffer async;
    async.setData("FWS async");
    async.open(QIODevice::ReadOnly);
    // Moves the position off the start, so that the 0 checked below can only come from the host.
    async.seek(4);
    const QString aid = h.RegisterStream(&async, true);
    ASSERT_TRUE(h.ResolveUrl(P + QStringLiteral("<astream>") + aid + QStringLiteral(".swf")));
    d = h.BindToStorage();
    ASSERT_EQ(d.kind, MovieDelivery::Device);
    // The same pointer comes back, so the caller's device has to stay alive and open while the
    // movie is read from it.
    EXPECT_EQ(d.device, &async);
    EXPECT_EQ(async.pos(), 0);

    // A name that names nothing delivers nothing.
    ASSERT_TRUE(h.ResolveUrl(P + QStringLiteral("<stream>FFFFFFFF.swf")));
    EXPECT_EQ(h.BindToStorage().kind, MovieDelivery::None);
}

// A movie reads only inside its project's data and the program's data; nothing is fetched
// from the network.
TEST(MovieBindHost, RefusesFilesOutsideTheDataFoldersAndNetworkAddresses)
{
    Folders f;
    const QString secret = write(f.outside + QStringLiteral("secret.xml"));
    const QString inside = write(f.data + QStringLiteral("tekster/list.xml"));
    const QString shared = write(f.program + QStringLiteral("web/a.xml"));
    write(f.data + QStringLiteral("billeder/F1S1.swf"));
    MovieBindHost h = f.host();

    struct Case { QString request; bool delivered; };
    // Relative requests start in billeder/. In ../../outside/secret.xml the first step reaches
    // proj/ and the second the root of the tree, so the path leaves the project and is refused;
    // ../tekster/list.xml climbs one step and stays inside.
    const Case cases[] = {
        {P + secret, false},
        {QStringLiteral("file://") + secret, false},
        {QStringLiteral("../../outside/secret.xml"), false},
        {QStringLiteral("http://example.invalid/list.xml"), false},
        {P + inside, true},
        {QStringLiteral("../tekster/list.xml"), true},
        {P + shared, true},
    };
    for (const Case &c : cases) {
        // Refused files pass this step as well; the limit shows in BindToStorage.
        ASSERT_TRUE(h.ResolveUrl(c.request)) << qPrintable(c.request);
        EXPECT_EQ(h.BindToStorage().kind == MovieDelivery::File, c.delivered) << qPrintable(c.request);
    }

    // Without a data folder the movie's own folder is its limit.
    MovieBindHost own = f.host();
    own.SetDataFolder(QString());
    own.SetFlashPath(f.outside);
    ASSERT_TRUE(own.ResolveUrl(P + secret));
    EXPECT_EQ(own.BindToStorage().kind, MovieDelivery::File);
    // This file was delivered while the data folder was set. Now that the limit is the outside
    // folder, it is the one refused.
    ASSERT_TRUE(own.ResolveUrl(P + inside));
    EXPECT_EQ(own.BindToStorage().kind, MovieDelivery::None);
}
