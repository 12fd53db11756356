/*
 * Checks on a real tree of folders and links whether a path stays inside a folder. The fixture
 * builds the tree anew for each test, and the tests compare its paths with the answers of three
 * functions: isInsideFolder says yes or no, resolvedAbsolutePath follows links and dots, and
 * resolveInsideFolder turns a stored, Windows-like path into a real one or refuses it. Expected
 * paths are compared as text, so they build on a root that is itself free of links.
 */
#include "core/files/folder_containment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

// root/
//   proj/            the folder paths must stay in
//     Billeder/B1S1.png
//     ud -> root            link out of the folder
//     ind -> Billeder       link that stays inside
//     dingler -> root/ny    dangling link out (writing through it creates root/ny)
//     loop1 <-> loop2       a loop of links
//   projX/a              shares proj's name as a prefix
//   hemmelig.txt
//   projlink -> proj     the folder itself reached through a link
class FolderContainmentTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running. One inside touch() leaves touch()
    // alone, and SetUp goes on.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The temporary folder may itself be reached through a link. Without the canonical form
        // the resolved paths would differ from the expected ones as text.
        root = QFileInfo(dir.path()).canonicalFilePath();
        proj = root + QStringLiteral("/proj");
        ASSERT_TRUE(QDir().mkpath(proj + QStringLiteral("/Billeder")));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/projX")));
        touch(proj + QStringLiteral("/Billeder/B1S1.png"));
        touch(root + QStringLiteral("/projX/a"));
        touch(root + QStringLiteral("/hemmelig.txt"));
        ASSERT_TRUE(QFile::link(root, proj + QStringLiteral("/ud")));
        // A relative target counts from the folder the link lies in, so this one leads to
        // proj/Billeder.
        ASSERT_TRUE(QFile::link(QStringLiteral("Billeder"), proj + QStringLiteral("/ind")));
        ASSERT_TRUE(QFile::link(root + QStringLiteral("/ny"), proj + QStringLiteral("/dingler")));
        // A link may be made before its target exists, which is what lets the two point at each
        // other.
        ASSERT_TRUE(QFile::link(QStringLiteral("loop2"), proj + QStringLiteral("/loop1")));
        ASSERT_TRUE(QFile::link(QStringLiteral("loop1"), proj + QStringLiteral("/loop2")));
        ASSERT_TRUE(QFile::link(proj, root + QStringLiteral("/projlink")));
    }

    static void touch(const QString &path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    }

    QTemporaryDir dir;
    QString root;
    QString proj;
};

} // namespace

TEST_F(FolderContainmentTest, HostilePathsStayOut)
{
    struct Case { const char *path; bool inside; };
    // The folder itself is not inside itself, however it is written: proj/Billeder/.. ends at proj
    // and is refused. proj/ud/proj/Billeder leaves through the link and comes back in, so it
    // counts as inside. Parts that do not exist, as in proj/ny/mappe/fil, are judged by where they
    // would lie.
    const Case cases[] = {
        {"proj/Billeder/B1S1.png", true},
        {"proj/Billeder/ny.png", true},
        {"proj/ny/mappe/fil", true},
        {"proj/Billeder/../B1S1.png", true},
        {"proj/./Billeder//B1S1.png", true},
        {"proj/ind/B1S1.png", true},
        {"proj/ud/proj/Billeder", true},
        {"proj", false},
        {"proj/", false},
        {"proj/.", false},
        {"proj/Billeder/..", false},
        {"proj/../hemmelig.txt", false},
        {"proj/Billeder/../../hemmelig.txt", false},
        {"proj/ny/../../hemmelig.txt", false},
        {"projX/a", false},
        {"proj/ud/hemmelig.txt", false},
        {"proj/ud", false},
        {"proj/ind/../../hemmelig.txt", false},
        {"proj/dingler", false},
        {"proj/loop1/x", false},
        {"hemmelig.txt", false},
    };
    for (const Case &c : cases) {
        const QString path = root + QLatin1Char('/') + QString::fromUtf8(c.path);
        EXPECT_EQ(isInsideFolder(path, proj), c.inside) << c.path;
        // The folder named with a trailing slash or through a link is the same folder.
        EXPECT_EQ(isInsideFolder(path, proj + QLatin1Char('/')), c.inside) << c.path;
        EXPECT_EQ(isInsideFolder(path, root + QStringLiteral("/projlink")), c.inside) << c.path;
    }
    // An empty path or an empty folder is never inside.
    EXPECT_FALSE(isInsideFolder(QString(), proj));
    EXPECT_FALSE(isInsideFolder(proj + QStringLiteral("/x"), QString()));
}

// A folder that is not made yet (a new user's log folder) still has an inside and an outside.
TEST_F(FolderContainmentTest, FolderThatDoesNotExistYet)
{
    const QString logs = root + QStringLiteral("/Userlogs");
    EXPECT_TRUE(isInsideFolder(logs + QStringLiteral("/Anna.ini"), logs));
    EXPECT_FALSE(isInsideFolder(logs + QStringLiteral("/../hemmelig.txt"), logs));
    // UserlogsX begins with the same letters as Userlogs, so comparing plain prefixes would
    // wrongly accept it.
    EXPECT_FALSE(isInsideFolder(logs + QStringLiteral("X/Anna.ini"), logs));
    // The backslash parts folders here too, so this is a step up and not an odd file name.
    EXPECT_FALSE(resolveInsideFolder(logs, QStringLiteral("..\\hemmelig.txt")).has_value());
    EXPECT_EQ(resolveInsideFolder(logs, QStringLiteral("Anna.ini")).value_or(QString()),
              logs + QStringLiteral("/Anna.ini"));
}

TEST_F(FolderContainmentTest, ResolvedPathFollowsLinksWhereTheyStand)
{
    EXPECT_EQ(resolvedAbsolutePath(proj + QStringLiteral("/ind/../Billeder")).value_or(QString()),
              proj + QStringLiteral("/Billeder"));
    // The case that tells the two readings apart. ud leads to root, so the step up goes to root's
    // parent and x lies there; striking out "ud/.." as text would give proj/x.
    EXPECT_EQ(resolvedAbsolutePath(proj + QStringLiteral("/ud/../x")).value_or(QString()),
              QFileInfo(root).path() + QStringLiteral("/x"));
    // The target need not exist: the link is followed to the place a write would reach.
    EXPECT_EQ(resolvedAbsolutePath(proj + QStringLiteral("/dingler")).value_or(QString()),
              root + QStringLiteral("/ny"));
    // A loop has no end to give, so there is no value.
    EXPECT_FALSE(resolvedAbsolutePath(proj + QStringLiteral("/loop1")).has_value());
    EXPECT_EQ(resolvedAbsolutePath(QStringLiteral("/../..")).value_or(QString()), QStringLiteral("/"));
}

TEST_F(FolderContainmentTest, StoredPathsResolveInsideOrAreRefused)
{
    // A null expected means that the stored path must be refused.
    struct Case { const char *stored; const char *expected; };
    // Letter case is matched to what lies on disk, so billeder\b1s1.PNG finds Billeder/B1S1.png,
    // while a name not found, Ny.png, keeps its own spelling. The link ind stays in the result
    // under its name. UD is matched to ud first and then refused, because that link leads out.
    const Case cases[] = {
        {"billeder\\b1s1.PNG", "proj/Billeder/B1S1.png"},
        {"Billeder\\Ny.png", "proj/Billeder/Ny.png"},
        {"BILLEDER\\", "proj/Billeder/"},
        {"IND\\b1s1.png", "proj/ind/B1S1.png"},
        {"", nullptr},
        {".", nullptr},
        {"..\\hemmelig.txt", nullptr},
        {"Billeder\\..\\..\\hemmelig.txt", nullptr},
        {"../projX/a", nullptr},
        {"/etc/passwd", nullptr},
        {"\\etc\\passwd", nullptr},
        {"\\\\server\\share\\x", nullptr},
        {"C:\\Windows\\system32", nullptr},
        {"c:hemmelig.txt", nullptr},
        {"UD\\hemmelig.txt", nullptr},
        {"dingler", nullptr},
    };
    for (const Case &c : cases) {
        // The failure text of the last check reads the value, but it is built only when there is
        // one.
        const std::optional<QString> resolved = resolveInsideFolder(proj, QString::fromUtf8(c.stored));
        if (c.expected)
            EXPECT_EQ(resolved.value_or(QString()), root + QLatin1Char('/') + QString::fromUtf8(c.expected)) << c.stored;
        else
            EXPECT_FALSE(resolved.has_value()) << c.stored << " gave " << resolved->toStdString();
    }
}
