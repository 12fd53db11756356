// The design of a page as both programs read it and the texts cleared on close.

#include "core/play/clear_on_close_texts.h"
#include "core/project/ini_document.h"
#include "core/project/page_design.h"
#include "support/status_check.h"
#include "support/test_project.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::core;

namespace {

// Parses an ini text held in memory, so a test needs no project on disk. The line ends go through
// withCrLf before loading.
IniDocument documentOf(const char *text)
{
    IniDocument ini;
    ini.loadFromBytes(test::withCrLf(QString::fromUtf8(text)));
    return ini;
}

// A key is looked up in the page's own section, then in [StandardSiden], and the colour passed in
// serves when neither has it. Page 2 has its own ForeColor and TwoColor but takes
// GradientColor=255 from the standard page. Page 3 has no section, so its colour is the 0xA25300
// passed in.
TEST(PageDesign, PageKeysFallBackOnTheStandardPageThenOnTheProgramsDefault)
{
    const IniDocument ini = documentOf("[StandardSiden]\nGradientColor=255\nTwoColor=1\nGDFillDirection=3\n"
                                       "[Side2]\nForeColor=65280\nTwoColor=0\n");
    const PageDesign two = ReadPageDesign(ini, 2, QString(), 0xC08000, 0);
    EXPECT_EQ(two.foreColor, 0x00FF00);
    EXPECT_EQ(two.gradientColor, 255);
    // TwoColor=0 on the page must beat the standard page's 1: a key present with the value 0 is
    // not the same as a missing key.
    EXPECT_FALSE(two.twoColor);
    EXPECT_TRUE(two.oneColor);
    const PageDesign three = ReadPageDesign(ini, 3, QString(), 0xA25300, 0);
    EXPECT_EQ(three.foreColor, 0xA25300) << "each program passes its own default";
    EXPECT_TRUE(three.twoColor);
    EXPECT_EQ(three.fillDirection, 3);
}

// The page's own section says ForeColor=255 and a default is passed as well, yet page 10000
// answers with 0xDBE1E3.
TEST(PageDesign, PickedPicturesPageHasItsOwnColourWhateverItsKeys)
{
    const IniDocument ini = documentOf("[Side10000]\nForeColor=255\n");
    EXPECT_EQ(ReadPageDesign(ini, 10000, QString(), 0xC08000, 0).foreColor, 0xDBE1E3);
}

TEST(PageDesign, CursorModeFromTheProjectAndThePage)
{
    // The field before is the mode passed in as the last argument. Without a project key it is not
    // carried over (1 gives 0), while an unknown name such as Andet leaves it standing (1 stays
    // 1). BigRed gives 1, or 2 once the page's own ActiveCursor=1 is added.
    const struct
    {
        const char *keys;
        int before;
        int mode;
    } cases[] = {
        {"", 1, 0},
        {"[Projekt]\nActiveCursor=BigRed\n", 0, 1},
        {"[Projekt]\nActiveCursor=Andet\n", 1, 1},
        {"[Projekt]\nActiveCursor=BigRed\n[Side1]\nActiveCursor=1\n", 0, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(ReadPageDesign(documentOf(c.keys), 1, QString(), 0, c.before).cursorMode, c.mode);
    }
}

TEST(PageDesign, TiledPageFindsItsOwnPictureBeforeTheStandardOne)
{
    test::TestProject project(QStringLiteral("[StandardSiden]\nBricks=1\n"));
    project.writeDataFile(QStringLiteral("billeder/StandardbackImage.png"), "x");
    // Page 2 gets its picture in two formats, and the bmp is expected to win over the png, so the
    // order of preference between formats is part of the rule.
    project.writeDataFile(QStringLiteral("billeder/backImage2.png"), "x");
    project.writeDataFile(QStringLiteral("billeder/backImage2.bmp"), "x");
    IniDocument ini;
    ASSERT_TRUE(test::Succeeded(ini.load(project.projectFile())));
    const PageDesign own = ReadPageDesign(ini, 2, project.dataFolder(), 0, 0);
    EXPECT_TRUE(own.ownPicture.endsWith(QStringLiteral("backImage2.bmp")));
    const PageDesign standard = ReadPageDesign(ini, 3, project.dataFolder(), 0, 0);
    EXPECT_TRUE(standard.ownPicture.isEmpty());
    EXPECT_TRUE(standard.standardPicture.endsWith(QStringLiteral("StandardbackImage.png")));
}

// A background that is a link to a picture elsewhere on the machine is no picture of the
// project: neither program draws it. A link inside the project is drawn.
TEST(PageDesign, ABackgroundLinkedOutOfTheProjectIsNone)
{
    test::TestProject project(QStringLiteral("[StandardSiden]\nBricks=1\n"));
    QTemporaryDir outside;
    QFile picture(outside.filePath(QStringLiteral("photo.png")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    // The link's target has to exist. With a dangling link the empty result would not show that
    // the place of the target decides.
    picture.write("x");
    picture.close();
    const QString billeder = project.dataFolder() + QStringLiteral("billeder/");
    ASSERT_TRUE(QFile::link(picture.fileName(), billeder + QStringLiteral("backImage2.png")));
    project.writeDataFile(QStringLiteral("billeder/own.png"), "x");
    // The target is relative and is resolved from the folder the link lies in, which makes it
    // billeder/own.png, inside the project.
    ASSERT_TRUE(QFile::link(QStringLiteral("own.png"), billeder + QStringLiteral("StandardbackImage.png")));
    IniDocument ini;
    ASSERT_TRUE(ini.load(project.projectFile()).ok());
    const PageDesign design = ReadPageDesign(ini, 2, project.dataFolder(), 0, 0);
    EXPECT_TRUE(design.ownPicture.isEmpty());
    EXPECT_TRUE(design.standardPicture.endsWith(QStringLiteral("StandardbackImage.png")));
}

TEST(ClearOnCloseTexts, OnlyTheMarkedFieldsLoseTheirText)
{
    test::TestProject project(QStringLiteral("[T1S1]\nSletTekst=1\n[T2S1]\nSletTekst=0\n[T3S1]\nSletTekst=1\n"));
    const QString t1 = project.writeDataFile(QStringLiteral("tekster/T1S1.txt"), "a");
    const QString t2 = project.writeDataFile(QStringLiteral("tekster/T2S1.txt"), "b");
    // Written on another system: the name's case differs from the section's.
    const QString t3 = project.writeDataFile(QStringLiteral("tekster/t3s1.TXT"), "c");
    const QString hidden = project.writeDataFile(QStringLiteral("tekster/.T1S1.txt"), "d");
    // Some systems refuse to delete a file without write permission, so one of the marked files is
    // made read-only.
    QFile(t1).setPermissions(QFileDevice::ReadOwner);
    IniDocument ini;
    ASSERT_TRUE(test::Succeeded(ini.load(project.projectFile())));
    // The count is of the files removed, T1S1.txt and t3s1.TXT. T2S1 is switched off by
    // SletTekst=0, and .T1S1.txt does not match a marked field because of its leading dot.
    EXPECT_EQ(DeleteClearOnCloseTexts(ini, project.dataFolder()), 2);
    EXPECT_FALSE(QFile::exists(t1)) << "read-only files too";
    EXPECT_TRUE(QFile::exists(t2));
    EXPECT_FALSE(QFile::exists(t3));
    EXPECT_TRUE(QFile::exists(hidden));
}

} // namespace
