/*
 * Checks how a project file's path is judged into the real folder and data folder the project may
 * use. Links above the project, or the project file itself being one, are followed to the real
 * place, but a data folder that is a link is refused whatever it points to. A judged place can be
 * remembered and found again by folder, which the last test covers. The fixture holds one ordinary
 * project and one whose data folder each test supplies as a link or leaves out.
 */
#include "core/files/project_place.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

// A stranger's project may come with its data folder as a link (a zip keeps one): its target
// must never become the project.
class ProjectPlaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Judging gives real paths, so the expected ones must start from a real path too, even if
        // the temporary folder is reached through a link.
        root = QFileInfo(dir.path()).canonicalFilePath();
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/home/Pictures")));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/real/MQ/Gaarden")));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/stranger")));
        touch(root + QStringLiteral("/real/MQ/Gaarden.qtb"));
        // No Gaarden folder is made beside this file, which leaves the name free for the links the
        // tests put there.
        touch(root + QStringLiteral("/stranger/Gaarden.qtb"));
    }

    static void touch(const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
    QString root;
};

TEST_F(ProjectPlaceTest, APlainProjectIsWhereItsFileLies)
{
    const auto place = ProjectPlace::judge(root + QStringLiteral("/real/MQ/Gaarden.qtb"));
    ASSERT_TRUE(place);
    EXPECT_EQ(place->projectFile(), root + QStringLiteral("/real/MQ/Gaarden.qtb"));
    // Both folders come back with a closing slash, so names can be appended directly.
    EXPECT_EQ(place->folder(), root + QStringLiteral("/real/MQ/"));
    EXPECT_EQ(place->dataFolder(), root + QStringLiteral("/real/MQ/Gaarden/"));
}

TEST_F(ProjectPlaceTest, AFolderAboveThatIsALinkGivesTheRealPlace)
{
    // A Documents folder that is a link is the user's own choice, not the project's.
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/real"), root + QStringLiteral("/Documents")));
    const auto place = ProjectPlace::judge(root + QStringLiteral("/Documents/MQ/Gaarden.qtb"));
    ASSERT_TRUE(place);
    EXPECT_EQ(place->dataFolder(), root + QStringLiteral("/real/MQ/Gaarden/"));
    // and a project file that is a link is judged by the file it names
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/real/MQ/Gaarden.qtb"), root + QStringLiteral("/Link.qtb")));
    const auto linked = ProjectPlace::judge(root + QStringLiteral("/Link.qtb"));
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->dataFolder(), root + QStringLiteral("/real/MQ/Gaarden/"));
}

TEST_F(ProjectPlaceTest, ADataFolderThatIsALinkIsRefusedWithTheReason)
{
    // Even a link to a proper project folder is refused, and so is one leading nowhere, which a
    // plain existence check would take for a folder not made yet. The relative one counts from
    // stranger, so it reaches the home folder.
    const struct { const char *name; QString target; } links[] = {
        {"to the root", QStringLiteral("/")},
        {"to a folder of the user", root + QStringLiteral("/home")},
        {"relative, up and out", QStringLiteral("../home")},
        {"to another project's folder", root + QStringLiteral("/real/MQ/Gaarden")},
        {"leading nowhere", root + QStringLiteral("/none")},
    };
    for (const auto &link : links) {
        SCOPED_TRACE(link.name);
        const QString data = root + QStringLiteral("/stranger/Gaarden");
        // Clears the link of the round before, since QFile::link fails on a taken name. In the
        // first round there is nothing to remove.
        QFile::remove(data);
        ASSERT_TRUE(QFile::link(link.target, data));
        QString refusal;
        EXPECT_FALSE(ProjectPlace::judge(root + QStringLiteral("/stranger/Gaarden.qtb"), &refusal));
        EXPECT_TRUE(refusal.contains(QStringLiteral("Projektet åbnes ikke"))) << refusal.toStdString();
        // The reason must name the folder, so the user can tell which one is meant.
        EXPECT_TRUE(refusal.contains(QStringLiteral("Gaarden"))) << refusal.toStdString();
    }
}

TEST_F(ProjectPlaceTest, ADataFolderInAnotherLetterCaseIsJudgedAsTheOneFound)
{
    // Projects from Windows name their folder in any case; a link there is the same door.
    ASSERT_TRUE(QFile::link(QStringLiteral("/"), root + QStringLiteral("/stranger/GAARDEN")));
    EXPECT_FALSE(ProjectPlace::judge(root + QStringLiteral("/stranger/Gaarden.qtb")));
}

TEST_F(ProjectPlaceTest, ANewProjectWithoutItsFolderYetIsJudgedAsTheFolderToBeMade)
{
    // Neither Ny.qtb nor a folder Ny exists. Nothing there is different from a link there: the
    // place is granted and its data folder is worked out from the file's name.
    const auto place = ProjectPlace::judge(root + QStringLiteral("/stranger/Ny.qtb"));
    ASSERT_TRUE(place);
    EXPECT_EQ(place->dataFolder(), root + QStringLiteral("/stranger/Ny/"));
}

TEST_F(ProjectPlaceTest, TheRememberedPlaceIsFoundByTheNamedAndTheRealFolder)
{
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/real"), root + QStringLiteral("/Documents")));
    const auto place = ProjectPlace::judge(root + QStringLiteral("/Documents/MQ/Gaarden.qtb"));
    ASSERT_TRUE(place);
    // The place holds only the real folder, so the name the user came by is handed over
    // separately; the look-up through Documents depends on it.
    RememberProjectPlace(*place, root + QStringLiteral("/Documents/MQ/Gaarden"));
    // One is asked with a closing slash and one without, and both must find the same place.
    for (const QString &asked : {root + QStringLiteral("/Documents/MQ/Gaarden/"), root + QStringLiteral("/real/MQ/Gaarden")}) {
        const auto found = RememberedProjectPlace(asked);
        ASSERT_TRUE(found) << asked.toStdString();
        EXPECT_EQ(found->dataFolder(), root + QStringLiteral("/real/MQ/Gaarden/"));
    }
    // A folder that was not remembered gives nothing; the look-up does not judge it on the spot.
    EXPECT_FALSE(RememberedProjectPlace(root + QStringLiteral("/stranger/Gaarden")));
}

} // namespace
