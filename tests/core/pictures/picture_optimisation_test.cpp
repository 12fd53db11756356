/*
 * Checks that stored pictures are reduced to the size their objects need, and that file names and
 * project entries follow. Each fixture test puts plain pictures into the project's picture folder,
 * runs a plan, a single optimisation or a folder run, and reads the sizes back from disk. Targets
 * come from the width and height in the object's section times the scale factor. PlanObjectPicture
 * gives the target and result file, OptimizeObjectPicture carries out one replacement, and
 * OptimizeFolderPictureList works through a list and reports progress.
 */
#include "core/pictures/image_dimensions.h"
#include "core/pictures/picture_optimisation.h"
#include "core/project/ini_document.h"
#include "support/test_project.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace quorelle::core;
using namespace quorelle::core::pictures;
using quorelle::test::TestProject;

namespace {

// 768 is the main window height the cases assume: the factor is 1536 / 768 = 2.
constexpr double kFactor = 2.0;

class PictureOptimisation : public testing::Test
{
protected:
    // The default argument lets TEST_F build the fixture without arguments. With the factor 2,
    // B1S1 has the target 400 × 200, and K1S1 a box of 200 × 200 in which the picture's aspect
    // decides the final size.
    explicit PictureOptimisation(const char *ini = "[B1S1]\nwidth=200\nheight=100\n"
                                                   "[K1S1]\nwidth=100\nheight=100\n"
                                                   "[K2S1]\nwidth=100\nheight=100\nExImageLink=1\n")
        : project(QString::fromLatin1(ini))
        , doc(project.projectFile())
    {
    }

    // Ends in a slash because file names are appended to it directly.
    QString billeder() const { return project.dataFolder() + QStringLiteral("billeder/"); }

    // Returns void because ASSERT_TRUE needs that. A failed save ends only this helper, not the
    // calling test. With no format given, Qt takes it from the file extension.
    void picture(const QString &file, int width, int height, const char *format = nullptr)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(billeder() + file, format));
    }

    QSize sizeOf(const QString &file) const { return GetImageDimensions(billeder() + file); }

    // Must stay declared before doc: members are built in this order, and doc opens the file that
    // project provides.
    TestProject project;
    IniDocument doc;
};

TEST_F(PictureOptimisation, ImageTakesTheObjectsShownSizeWithoutKeepingItsAspect)
{
    picture(QStringLiteral("B1S1.png"), 1000, 1000);
    EXPECT_TRUE(OptimizeObjectPicture(QStringLiteral("B1S1"), billeder(), doc, kFactor, false));
    // 200 × 2 by 100 × 2: the square picture is stretched to 2:1, since an image fills its
    // object's box.
    EXPECT_EQ(sizeOf(QStringLiteral("B1S1.png")), QSize(400, 200));
}

TEST_F(PictureOptimisation, PictureLowerThanItsTargetIsLeftAlone)
{
    picture(QStringLiteral("B1S1.png"), 300, 150);
    // Compares bytes and not just the size, as a needless re-encoding would keep 300 × 150 and
    // still alter the file.
    const QByteArray before = [&] { QFile f(billeder() + QStringLiteral("B1S1.png")); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    EXPECT_FALSE(OptimizeObjectPicture(QStringLiteral("B1S1"), billeder(), doc, kFactor, false));
    QFile after(billeder() + QStringLiteral("B1S1.png"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(PictureOptimisation, ImageJpgBecomesPngAndTheProjectFileSaysSoAtOnce)
{
    picture(QStringLiteral("B1S1.jpg"), 1000, 1000, "JPEG");
    ASSERT_TRUE(OptimizeObjectPicture(QStringLiteral("B1S1"), billeder(), doc, kFactor, false));
    // The .jpg is gone after the call, so the fileext entry has to name the .png in the same step.
    EXPECT_FALSE(QFile::exists(billeder() + QStringLiteral("B1S1.jpg")));
    EXPECT_EQ(sizeOf(QStringLiteral("B1S1.png")), QSize(400, 200));
    // Written to the file itself, not only to the document in memory.
    IniDocument reread(project.projectFile());
    EXPECT_EQ(reread.readString(QStringLiteral("B1S1"), QStringLiteral("fileext"), QString()), QStringLiteral(".png"));
}

TEST_F(PictureOptimisation, ButtonJpgBecomesPngWithoutAFileextKey)
{
    picture(QStringLiteral("K1S1.jpg"), 1000, 500, "JPEG");
    // The button's box is 200 × 200 and the picture is half as high as it is wide, so it becomes
    // 200 × 100. Unlike an image, a button gets no fileext entry when its extension changes.
    ASSERT_TRUE(OptimizeObjectPicture(QStringLiteral("K1S1"), billeder(), doc, kFactor, false));
    EXPECT_TRUE(QFile::exists(billeder() + QStringLiteral("K1S1.png")));
    EXPECT_FALSE(QFile::exists(billeder() + QStringLiteral("K1S1.jpg")));
    EXPECT_FALSE(doc.valueExists(QStringLiteral("K1S1"), QStringLiteral("fileext")));
}

TEST_F(PictureOptimisation, JpgIsNeverOptimisedOverAnExistingPng)
{
    // The PNG is another picture of the same name; writing the .jpg's result over it would
    // lose it.
    picture(QStringLiteral("B1S1.jpg"), 1000, 1000, "JPEG");
    // Much smaller than the 400 × 200 target, so an overwrite by the .jpg's result would show in
    // the size.
    picture(QStringLiteral("B1S1.png"), 50, 50);
    EXPECT_FALSE(OptimizeObjectPicture(QStringLiteral("B1S1"), billeder(), doc, kFactor, false));
    EXPECT_EQ(sizeOf(QStringLiteral("B1S1.png")), QSize(50, 50));
    EXPECT_TRUE(QFile::exists(billeder() + QStringLiteral("B1S1.jpg")));
}

TEST_F(PictureOptimisation, ButtonTargetsKeepThePicturesAspect)
{
    // The aspects in the cases are height divided by width. For 1000 × 500 the width becomes 100 ×
    // 2 = 200 and the height 200 × 0.5 = 100; for 500 × 1000 the height becomes 200 and the width
    // 200 / 2 = 100.
    struct Case { const char *name; QSize picture; QSize target; };
    const Case cases[] = {
        // Object aspect 1 >= picture aspect 0.5: the width leads.
        {"K1S1", {1000, 500}, {200, 100}},
        // Object aspect 1 < picture aspect 2: the height leads.
        {"K1S1", {500, 1000}, {100, 200}},
        // A button that pops its picture up stores it 1200 high whatever its size.
        {"K2S1", {3000, 1500}, {2400, 1200}},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        picture(name + QStringLiteral(".bmp"), c.picture.width(), c.picture.height());
        const auto job = PlanObjectPicture(name, billeder(), doc, kFactor, false);
        ASSERT_TRUE(job) << c.name;
        EXPECT_EQ(job->target, c.target) << c.name << " " << c.picture.width();
        // Only .jpg sources change their extension on this route; a .bmp keeps its name.
        EXPECT_EQ(job->resultFile, name + QStringLiteral(".bmp"));
    }
}

TEST_F(PictureOptimisation, OnlyPicturesOfUpperCaseImageAndButtonNamesArePlanned)
{
    // These files exist and are large enough to reduce, so a refusal comes from the name and not
    // from a missing or small picture.
    picture(QStringLiteral("b1S1.png"), 1000, 1000);
    picture(QStringLiteral("T1S1.png"), 1000, 1000);
    picture(QStringLiteral("B9S1.png"), 1000, 1000);
    QFile::copy(billeder() + QStringLiteral("b1S1.png"), billeder() + QStringLiteral("B3S1.png"));
    // Leaves a file that exists but has no bytes, a different case from a missing one.
    QFile(billeder() + QStringLiteral("B3S1.png")).resize(0);
    EXPECT_FALSE(PlanObjectPicture(QStringLiteral("b1S1"), billeder(), doc, kFactor, false));
    EXPECT_FALSE(PlanObjectPicture(QStringLiteral("T1S1"), billeder(), doc, kFactor, false));
    EXPECT_FALSE(PlanObjectPicture(QStringLiteral("B3S1"), billeder(), doc, kFactor, false)) << "empty file";
    EXPECT_FALSE(PlanObjectPicture(QStringLiteral("../B9S1"), billeder(), doc, kFactor, false)) << "not one name";
    // An object without a section takes 100 x 100.
    const auto job = PlanObjectPicture(QStringLiteral("B9S1"), billeder(), doc, kFactor, false);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->target, QSize(200, 200));
}

TEST_F(PictureOptimisation, BitmapRouteKeepsNameAndFormat)
{
    picture(QStringLiteral("B1S1.jpg"), 1000, 1000, "JPEG");
    // The last argument selects the bitmap route, which writes the result back over the .jpg, so
    // no fileext entry is needed.
    ASSERT_TRUE(OptimizeObjectPicture(QStringLiteral("B1S1"), billeder(), doc, kFactor, true));
    EXPECT_EQ(sizeOf(QStringLiteral("B1S1.jpg")), QSize(400, 200));
    EXPECT_FALSE(QFile::exists(billeder() + QStringLiteral("B1S1.png")));
    EXPECT_FALSE(doc.valueExists(QStringLiteral("B1S1"), QStringLiteral("fileext")));
}

TEST_F(PictureOptimisation, FolderRunCommitsInListOrderAndLeavesNoTemporaryFiles)
{
    for (int i = 1; i <= 6; ++i) {
        // Each object gets its own width, so a result stored under the wrong name is noticed: B3S1
        // must become 2 × 103 = 206 wide. For B1S1 this replaces the 200 × 100 from the fixture.
        doc.writeInteger(QStringLiteral("B%1S1").arg(i), QStringLiteral("width"), 100 + i);
        doc.writeInteger(QStringLiteral("B%1S1").arg(i), QStringLiteral("height"), 50);
        picture(QStringLiteral("B%1S1.jpg").arg(i), 800, 600, "JPEG");
    }
    // A seventh file that is no image or button: it counts in the progress but not among the six
    // replaced.
    picture(QStringLiteral("T1S1.png"), 10, 10);
    const QStringList files = ListFolderFiles(billeder());
    QList<int> progress;
    const int replaced = OptimizeFolderPictureList(files, billeder(), doc, kFactor, false,
                                                   [&](int k, int count) {
                                                       EXPECT_EQ(count, files.size());
                                                       progress << k;
                                                   }, 3);
    EXPECT_EQ(replaced, 6);
    EXPECT_EQ(progress, QList<int>({1, 2, 3, 4, 5, 6, 7}));
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(sizeOf(QStringLiteral("B%1S1.png").arg(i)), QSize(2 * (100 + i), 100));
        EXPECT_EQ(doc.readString(QStringLiteral("B%1S1").arg(i), QStringLiteral("fileext"), QString()),
                  QStringLiteral(".png"));
    }
    // Hidden files are listed too, because names with a leading dot would otherwise be left out on
    // Unix and the check below could not fail.
    const QStringList left = QDir(billeder()).entryList(QDir::Files | QDir::Hidden);
    for (const QString &file : left)
        EXPECT_FALSE(file.startsWith(QLatin1Char('.'))) << qPrintable(file);
}

TEST_F(PictureOptimisation, FolderPicturesShrinkToFifteenHundredWide)
{
    struct Case { const char *file; QSize picture; QSize after; };
    // 1500 wide is still allowed, while 1501 shrinks and its height becomes 1000 × 1500 / 1501 =
    // 999.3, so 999. The file folder.jpg is exempt by name: c.jpg has the same size and is halved.
    const Case cases[] = {
        {"a.png", {1500, 900}, {1500, 900}},
        {"b.png", {1501, 1000}, {1500, 999}},
        {"folder.jpg", {3000, 2000}, {3000, 2000}},
        {"c.jpg", {3000, 2000}, {1500, 1000}},
    };
    for (const Case &c : cases) {
        const QString file = QString::fromLatin1(c.file);
        picture(file, c.picture.width(), c.picture.height(), file.endsWith(QLatin1String(".jpg")) ? "JPEG" : nullptr);
        ShrinkFolderPicture(file, billeder());
        EXPECT_EQ(sizeOf(file), c.after) << c.file;
    }
}

// Uses a suite name of its own because GoogleTest does not allow TEST and TEST_F in one suite.
TEST(PictureOptimisationSizes, StreamFileSizeAndScaleFactor)
{
    EXPECT_FALSE(GetStreamFileSize(QStringLiteral("/no/such/file")));
    EXPECT_DOUBLE_EQ(PictureScaleFactor(768), 2.0);
    // A window height of 0 gives the neutral factor 1 instead of dividing 1536 by zero.
    EXPECT_DOUBLE_EQ(PictureScaleFactor(0), 1.0);
}

} // namespace
