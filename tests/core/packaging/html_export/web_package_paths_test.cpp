#include "core/packaging/html_export/web_package_paths.h"

#include "support/folder_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::core;

namespace {

class WebProjectList : public testing::Test
{
protected:
    WebProjectList() { folder = dir.path() + QStringLiteral("/"); }
    void touch(const QString &relative) { test::writeFile(folder + relative, "[Project]\r\n"); }

    QTemporaryDir dir;
    QString folder;
};

} // namespace

// The open project comes first; a folder's files come before its sub-folders; only ".qtp"
// and ".qtb" in any letter case count (".q", ".qt" and "x.qtbak" do not).
TEST_F(WebProjectList, OpenProjectFirstThenFilesBeforeSubFolders)
{
    touch(QStringLiteral("Dyr.qtb"));
    touch(QStringLiteral("Dyr/a/Inde.qtp"));
    touch(QStringLiteral("Dyr/Fisk.QTB"));
    touch(QStringLiteral("Dyr/Kat.qtp"));
    touch(QStringLiteral("Dyr/kort.q"));
    touch(QStringLiteral("Dyr/kort.qt"));
    touch(QStringLiteral("Dyr/x.qtbak"));
    touch(QStringLiteral("Dyr/a/b/Dyb.qtb"));
    EXPECT_EQ(BuildProjectList(folder, QStringLiteral("Dyr"), QStringLiteral(".qtb")),
              (QStringList{QStringLiteral("Dyr.qtb"), QStringLiteral("Dyr/Fisk.QTB"), QStringLiteral("Dyr/Kat.qtp"),
                           QStringLiteral("Dyr/a/Inde.qtp"), QStringLiteral("Dyr/a/b/Dyb.qtb")}));
}

// A link to "/" (or back into the data folder) must not lead the walk out or round in a loop.
TEST_F(WebProjectList, LinksInTheDataFolderAreNotFollowed)
{
    touch(QStringLiteral("Dyr.qtb"));
    touch(QStringLiteral("Dyr/Kat.qtp"));
    touch(QStringLiteral("andet/Fremmed.qtb"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/"), folder + QStringLiteral("Dyr/rod")));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("Dyr"), folder + QStringLiteral("Dyr/sløjfe")));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("andet"), folder + QStringLiteral("Dyr/ud")));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("andet/Fremmed.qtb"), folder + QStringLiteral("Dyr/Link.qtb")));
    EXPECT_EQ(BuildProjectList(folder, QStringLiteral("Dyr"), QStringLiteral(".qtb")),
              (QStringList{QStringLiteral("Dyr.qtb"), QStringLiteral("Dyr/Kat.qtp")}));
}

TEST(WebPackagePaths, RelativePartAndOutputFolder)
{
    EXPECT_EQ(WebRelativePart(QStringLiteral("Dyr.qtb"), QStringLiteral("Dyr"), true), QString());
    EXPECT_EQ(WebRelativePart(QStringLiteral("Dyr/Fisk.QTB"), QStringLiteral("Dyr"), false), QStringLiteral("/Fisk"));
    EXPECT_EQ(WebRelativePart(QStringLiteral("Dyr/a/Kat.qtp"), QStringLiteral("Dyr"), false), QStringLiteral("/a/Kat"));
    EXPECT_EQ(WebOutputFolder(QStringLiteral("/r/Html"), QString()), QStringLiteral("/r/Html/"));
    EXPECT_EQ(WebOutputFolder(QStringLiteral("/r/Html"), QStringLiteral("/a/Kat")), QStringLiteral("/r/Html/a/Kat/"));
    EXPECT_EQ(WebPackageRoot(QStringLiteral("/d/Quorelle pakninger/"), QStringLiteral("Dyr"), QDate(2024, 3, 5)),
              QStringLiteral("/d/Quorelle pakninger/Dyr_Pakning_05-03-2024/Html package for Web - iPad - Android - Mac"));
}

// Every ordered pair once, j outer and i inner; web paths lead from one first page to the
// other with "/", the way a browser follows them.
TEST(WebPackagePaths, CrossProjectTablesOfLinkedProjects)
{
    const QStringList projects{QStringLiteral("Dyr.qtb"), QStringLiteral("Dyr/Fisk.qtb"), QStringLiteral("Dyr/a/Kat.qtp")};
    const CrossProjectTables tables =
        BuildCrossProjectTables(QStringLiteral("/p/"), projects, QStringLiteral("Dyr"), QStringLiteral("/d/R"));
    EXPECT_EQ(tables.source, (QStringList{QStringLiteral("Dyr/Fisk.qtb"), QStringLiteral("Dyr/a/Kat.qtp"),
                                          QStringLiteral("../Dyr.qtb"), QStringLiteral("a/Kat.qtp"),
                                          QStringLiteral("../../Dyr.qtb"), QStringLiteral("../Fisk.qtb")}));
    // Every project's pages lie in a folder named after the open project: the address leads
    // into that folder, where the page files are.
    EXPECT_EQ(tables.web, (QStringList{QStringLiteral("../Fisk/Dyr/index.html"), QStringLiteral("../a/Kat/Dyr/index.html"),
                                       QStringLiteral("../../Dyr/index.html"), QStringLiteral("../../a/Kat/Dyr/index.html"),
                                       QStringLiteral("../../../Dyr/index.html"),
                                       QStringLiteral("../../../Fisk/Dyr/index.html")}));
    EXPECT_TRUE(BuildCrossProjectTables(QStringLiteral("/p/"), {QStringLiteral("Dyr.qtb")}, QStringLiteral("Dyr"),
                                        QStringLiteral("/d/R"))
                    .web.isEmpty());
}
