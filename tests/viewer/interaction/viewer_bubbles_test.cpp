/*
 * Checks how text bubbles and copying labels are drawn onto a viewer page from a project's keys
 * and text files. The fixture opens a small project and writes the text files before a test shows
 * page 1, because showing the page draws the labels for the first time. A test then edits the
 * in-memory project or the files, redraws one label with LoadTextLabelBox or the copying labels
 * with DrawCopyBackgroundBubbles, and reads pixels and sizes back. The label's own picture shows
 * what was drawn; a grab of the form shows how it combines with the page.
 */
#include "viewer/viewer_windows_fixture.h"

#include "controls/objects/image2.h"
#include "core/pictures/text_label.h"
#include "core/text/font_substitution.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/interaction/viewer_bubbles.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/window_layout.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// Page 1 is red; B1S1 a yellow bubble, B2S1 a label copying the page with blue text,
// B3S1 a copying label hidden at the start.
const char *const kViewerBubblesProject = R"([Side1]
Objstr=B1S1 B2S1 B3S1
ForeColor=255
[B1S1]
fileext=.png
left=20
top=20
width=100
height=100
LabelBackColor=65535
[B2S1]
fileext=.png
left=300
top=200
BubbelStyle=0
CopyBackgroundStyle=1
LabelFontColor=16711680
[B3S1]
fileext=.png
left=500
top=300
VisObjekt=0
BubbelStyle=0
CopyBackgroundStyle=1
)";

// The project stores colours with red in the low byte, QRgb has it above green and blue. So
// ForeColor=255 (0x0000FF) becomes 0xFFFF0000, and 0x008000 reads the same both ways because only
// green is set.
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF008000;

class ViewerBubbles : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        installPageEngine();
        InstallViewerBubbles();
        openWithPageList(project, "Et\r\n", "1\r\n");
        // Written before a test calls goToPage, so the first drawing finds them. The two lines of
        // B1S1 differ in width and number on purpose: the height test counts them and the centring
        // test needs unequal widths.
        project.writeDataFile(QStringLiteral("tekster/B1S1.txt"), "Hej\r\nmed dig");
        project.writeDataFile(QStringLiteral("tekster/B2S1.txt"), "Kopi");
        project.writeDataFile(QStringLiteral("tekster/B3S1.txt"), "Skjult");
    }

    // Null when the page has no such object or its control is not an image. The object is looked
    // up on each call, so a call after a page change gives the control of the page now shown.
    controls::TImage2 *label(const char *name)
    {
        TMyObject *node = FindViewerObject(QLatin1String(name));
        return node ? qobject_cast<controls::TImage2 *>(node->AObject) : nullptr;
    }

    // The live in-memory project: the next drawing sees a write here without the file being saved.
    core::IniDocument &ini() { return viewerState().ProjectIni; }

    TestProject project{QString::fromLatin1(kViewerBubblesProject)};
};

// Compares exactly, alpha included, so pixels blended at a glyph's edge do not count; one fully
// covered pixel is enough. A null image has no rows and gives false.
bool hasColour(const QImage &picture, QRgb colour)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

} // namespace

TEST_F(ViewerBubbles, ABubbleOnThePageShowsItsBackgroundInsideAndThePageAroundIt)
{
    goToPage(1);
    controls::TImage2 *bubble = label("B1S1");
    ASSERT_NE(bubble, nullptr);
    ASSERT_FALSE(bubble->picture().isNull()) << "drawn while the page was built";
    EXPECT_EQ(bubble->geometry(), QRect(20, 20, 100, 100)) << "the loader gives it its stored box";

    const QImage page = form->grab().toImage();
    // The stored box covers 20 to 119 in both directions, so (70, 70) is its middle, while (119,
    // 21) and (118, 118) lie in corners that the ellipse leaves free. (200, 150) is beside the
    // bubble and above B2S1.
    EXPECT_EQ(page.pixel(70, 70), 0xFFFFFF00) << "inside: the bubble's yellow";
    EXPECT_EQ(page.pixel(119, 21), kRed) << "beyond the ellipse the page shows through";
    EXPECT_EQ(page.pixel(200, 150), kRed);
    EXPECT_EQ(page.pixel(118, 118), kRed);
    // The tail points to the lower left: that corner of the picture is drawn, the other clear.
    const QImage picture = bubble->picture();
    const int W = picture.width();
    const int H = picture.height();
    // In a picture 100 by 100 this is 0.4 * (10 + 16) / 2 = 5.2, rounded to 5. Pixel (5, 80) must
    // then be opaque and its mirror image (94, 80) clear, which tells the tail from the
    // symmetrical ellipse.
    const int inTail = qRound(0.4 * (W / 10 + W / 6) / 2.0); // a fifth of the height up
    EXPECT_EQ(qAlpha(picture.pixel(inTail, H - H / 5)), 255);
    EXPECT_EQ(qAlpha(picture.pixel(W - 1 - inTail, H - H / 5)), 0);
}

TEST_F(ViewerBubbles, TwoLinesOfHeightTwentyMakeABubbleSeventyTwoHigh)
{
    // A stored font and size whose lines are 20 pixels high here.
    int points = 0;
    QString family;
    for (const char *name : {"ariel", "Tahoma", "Times New Roman", "Courier New"}) {
        // Once a size is found, points also ends this loop at once for the remaining names, so the
        // first family that fits wins with its smallest size.
        for (int size = 6; size < 40 && !points; ++size) {
            if (QFontMetrics(core::fontFromStored(QLatin1String(name), size, 0)).height() == 20) {
                points = size;
                family = QLatin1String(name);
            }
        }
    }
    ASSERT_NE(points, 0) << "no label font is 20 pixels high";
    ini().writeInteger(QStringLiteral("B1S1"), QStringLiteral("LabelFontSize"), points);
    ini().writeString(QStringLiteral("B1S1"), QStringLiteral("LabelFontName"), family);
    goToPage(1);
    ASSERT_TRUE(LoadTextLabelBox(QStringLiteral("B1S1"), false));
    // 72 is 3 * 20 * 1.2: the two lines of text and one more line's height, enlarged by a fifth.
    EXPECT_EQ(label("B1S1")->picture().height(), 72);
    EXPECT_EQ(label("B1S1")->size(), label("B1S1")->picture().size()) << "a drawn label takes its picture's size";

    // Scaled below 1 the font is scaled and one point smaller, the box's width scaled.
    viewerState().ProjectScale = 0.5;
    ASSERT_TRUE(LoadTextLabelBox(QStringLiteral("B1S1"), false));
    // A stored size of 14 would give 7 - 1 = 6 here. The height is measured from that smaller
    // font, since halving 72 would miss the extra point and the rounding to whole pixels.
    const int smaller = QFontMetrics(core::fontFromStored(family, qRound(points * 0.5) - 1, 0)).height();
    EXPECT_EQ(label("B1S1")->picture().height(), qRound(3 * smaller * 1.2));
}

TEST_F(ViewerBubbles, MSSansSerifIsDrawnAsAriel)
{
    goToPage(1);
    ini().writeString(QStringLiteral("B1S1"), QStringLiteral("LabelFontName"), QStringLiteral("Ariel"));
    ASSERT_TRUE(LoadTextLabelBox(QStringLiteral("B1S1"), false));
    // A copy of its own, so the later loads cannot change what the next pictures are compared
    // with.
    const QImage ariel = label("B1S1")->picture();
    ini().writeString(QStringLiteral("B1S1"), QStringLiteral("LabelFontName"), QStringLiteral("MS Sans Serif"));
    ASSERT_TRUE(LoadTextLabelBox(QStringLiteral("B1S1"), false));
    EXPECT_EQ(label("B1S1")->picture(), ariel);
    // Without this third font the equality above would also hold if the stored name were ignored.
    ini().writeString(QStringLiteral("B1S1"), QStringLiteral("LabelFontName"), QStringLiteral("DejaVu Serif"));
    ASSERT_TRUE(LoadTextLabelBox(QStringLiteral("B1S1"), false));
    EXPECT_NE(label("B1S1")->picture(), ariel) << "another font draws another picture";
}

TEST_F(ViewerBubbles, ACopyingLabelShowsThePageBeneathAgainAfterThePageChanged)
{
    goToPage(1);
    controls::TImage2 *copy = label("B2S1");
    ASSERT_NE(copy, nullptr);
    ASSERT_FALSE(copy->picture().isNull()) << "drawn once the page is shown";
    // The corner is ground rather than text, so it tells which page colour was copied.
    EXPECT_EQ(copy->picture().pixel(0, 0), kRed);
    EXPECT_TRUE(hasColour(copy->picture(), 0xFF0000FF)) << "its text in blue";
    EXPECT_EQ(qAlpha(copy->picture().pixel(0, 0)), 255) << "a copy is opaque";
    EXPECT_TRUE(label("B3S1")->isHidden()) << "drawing a hidden label leaves it hidden";
    EXPECT_FALSE(label("B3S1")->picture().isNull());

    ini().writeInteger(QStringLiteral("Side1"), QStringLiteral("ForeColor"), 0x008000);
    PaintViewerPageBackground();
    EXPECT_EQ(copy->picture().pixel(0, 0), kRed) << "until drawn again";
    pageBehaviours().DrawCopyBackgroundBubbles();
    EXPECT_EQ(copy->picture().pixel(0, 0), kGreen);
    EXPECT_TRUE(label("B3S1")->isHidden());
    // One pixel inside the label's corner at (300, 200): it would still be red if the old copy
    // covered the repainted page.
    const QImage page = form->grab().toImage();
    EXPECT_EQ(page.pixel(301, 201), kGreen);

    // Dragged, it keeps no copy: the ground is clear.
    pageBehaviours().LoadTextLabelBox(QStringLiteral("B2S1"), true);
    EXPECT_EQ(qAlpha(copy->picture().pixel(0, 0)), 0);
}

TEST_F(ViewerBubbles, HugeTextAndBoxDrawABoundedPicture)
{
    ini().writeInteger(QStringLiteral("B1S1"), QStringLiteral("BoxSizeWidth"), 1000000);
    // 4 bytes times 262144 is 1 MiB of words without a line break. It is in place before the page
    // is shown, so the page's own drawing meets it as well.
    project.writeDataFile(QStringLiteral("tekster/B1S1.txt"), QByteArray("ord ").repeated(256 * 1024));
    ini().writeInteger(QStringLiteral("B2S1"), QStringLiteral("BoxSizeWidth"), -5);
    goToPage(1);
    for (const char *name : {"B1S1", "B2S1"}) {
        ASSERT_TRUE(LoadTextLabelBox(QLatin1String(name), false)) << name;
        const QSize size = label(name)->picture().size();
        // A null picture has width 0, so this also proves that the negative width of B2S1 still
        // gave a picture.
        EXPECT_GT(size.width(), 0) << name;
        EXPECT_LE(size.width(), core::kMaxTextLabelSide) << name;
        EXPECT_LE(size.height(), core::kMaxTextLabelSide) << name;
    }
}

TEST_F(ViewerBubbles, NothingIsDrawnWithoutTheTextFileOrTheObject)
{
    goToPage(1);
    QFile::remove(project.dataFolder() + QStringLiteral("tekster/B1S1.txt"));
    controls::TImage2 *bubble = label("B1S1");
    const QImage before = bubble->picture();
    // The result tells whether the object is on the page, not whether anything was drawn: B1S1
    // without its file gives true and keeps its earlier picture.
    EXPECT_TRUE(LoadTextLabelBox(QStringLiteral("B1S1"), false));
    EXPECT_EQ(bubble->picture(), before);
    EXPECT_FALSE(LoadTextLabelBox(QStringLiteral("B9S1"), false)) << "not on the page";
}

TEST_F(ViewerBubbles, TheViewersLinesAreNotCentredOneByOneUnlessTheLabelSaysSo)
{
    goToPage(1);
    // Draws B1S1 with the given key value, or with the key removed for null, so that the default
    // can be compared with an explicit "0".
    const auto drawnWith = [this](const char *centred) {
        if (centred)
            ini().writeString(QStringLiteral("B1S1"), QStringLiteral("CentreretTekst"), QLatin1String(centred));
        else
            ini().deleteKey(QStringLiteral("B1S1"), QStringLiteral("CentreretTekst"));
        // An ASSERT would not compile here, because it returns nothing from a lambda that returns
        // a picture.
        EXPECT_TRUE(LoadTextLabelBox(QStringLiteral("B1S1"), false));
        return label("B1S1")->picture();
    };
    const QImage absent = drawnWith(nullptr);
    EXPECT_EQ(absent, drawnWith("0"));
    EXPECT_NE(absent, drawnWith("1")) << "\"Hej\" and \"med dig\" differ in width";
}

// A bubble's text file that was a link to a file of the machine (/etc/passwd, say) filled the
// bubble with it. A link may lead elsewhere in the project only: one leading out is read as
// no text file at all, by the bubble and by its reading aloud alike.
TEST_F(ViewerBubbles, ATextFileLinkedOutOfTheProjectIsNotShown)
{
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("passwd"));
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("root:x:0:0");
    file.close();
    const QString tekster = project.dataFolder() + QStringLiteral("tekster/");
    // QFile::link does not replace an existing file, so the text that SetUp wrote has to go first.
    QFile::remove(tekster + QStringLiteral("B1S1.txt"));
    ASSERT_TRUE(QFile::link(secret, tekster + QStringLiteral("B1S1.txt")));
    // The control: a link inside the project is read.
    QFile::remove(tekster + QStringLiteral("B2S1.txt"));
    // The relative target is resolved from the link's own folder, so B2S1 reads the text of B3S1,
    // "Skjult".
    ASSERT_TRUE(QFile::link(QStringLiteral("B3S1.txt"), tekster + QStringLiteral("B2S1.txt")));

    // Shown only now, so the links are already there at the first drawing and no earlier picture
    // can remain.
    goToPage(1);
    EXPECT_FALSE(SpokenPictureText(QStringLiteral("B1S1")).has_value());
    EXPECT_EQ(SpokenPictureText(QStringLiteral("B2S1")), QStringLiteral("Skjult"));
    const QImage page = form->grab().toImage();
    EXPECT_NE(page.pixel(70, 70), 0xFFFFFF00u) << "no bubble is drawn";
    ASSERT_TRUE(label("B2S1"));
    EXPECT_FALSE(label("B2S1")->picture().isNull());
}
