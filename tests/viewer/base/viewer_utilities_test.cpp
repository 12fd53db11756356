/*
 * Checks the Viewer's helpers for files, folders and object names, and then what they put on the
 * main window: scan frames, page arrows, highlights and scaled texts. A test writes a small
 * project as ini text, opens it, and calls a helper that finds project and window through the
 * shared viewerState() and viewerWindows(). The project must therefore be open, and for the window
 * helpers mainOn must have run, before the call. Results are read back as positions, visibility
 * and single pixels.
 */
#include "viewer/viewer_fixture.h"

#include "controls/objects/rich_edit_with_links.h"
#include "core/files/folders.h"
#include "core/play/object_effect_rules.h"
#include "core/play/play_arrow_areas.h"
#include "media/page/text_field_builder.h"
#include "viewer/base/main_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/objects/project_scale.h"
#include "viewer/objects/text_field_text.h"
#include "viewer/objects/viewer_highlight.h"
#include "viewer/objects/viewer_page_build_host.h"
#include "viewer/pages/page_arrows.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

class ViewerUtilities : public viewer::test::ViewerTest
{
protected:
    void TearDown() override
    {
        // The window is destroyed while what the base fixture set up still stands.
        form.reset();
        ViewerTest::TearDown();
    }

    /// A main window on a project, sized as the project's design.
    TMainform &mainOn(const TestProject &project)
    {
        openProject(project);
        // A test may call this once per turn of a loop: the assignment destroys the window of the
        // turn before, so references to that window end here.
        form = std::make_unique<TMainform>();
        // SizeViewerArrows, ShowViewerHighlight and the others take no window as an argument, so
        // the window has to be registered before they are called.
        viewerWindows().Mainform = form.get();
        // The arrow positions expected in PassedArrowSettingsHoldOnce are counted from these 640 x
        // 480 pixels.
        form->resize(640, 480);
        return *form;
    }

    std::unique_ptr<TMainform> form;
};

TEST_F(ViewerUtilities, ObjectTypeFromTheFirstLetter)
{
    // Upper case matters: "B0S1" is a picture but "b0S1" is unassigned. "Siden" starts with a
    // letter of no type, and the empty name has no first letter to read.
    const struct
    {
        const char *name;
        const char *type;
    } cases[] = {{"B0S1", "billede"}, {"T2S4", "tekst"}, {"GI1S2", "gif"}, {"Q3S1", "hotspot"},
                 {"V0S9", "video"},   {"F1S1", "flash"}, {"K7S2", "knap"}, {"L0S1", "link"},
                 {"b0S1", "unassigned"}, {"", "unassigned"}, {"Siden", "unassigned"}};
    for (const auto &c : cases)
        EXPECT_EQ(GetViewerObjectType(QLatin1String(c.name)), QLatin1String(c.type)) << c.name;
}

TEST_F(ViewerUtilities, SpecialFoldersByName)
{
    // The program's own folder is this one with two levels added directly, so the result has to
    // bring its own closing slash.
    EXPECT_EQ(GetSpecialFolder(QStringLiteral("APPDATA")) + QStringLiteral("Tessarin/Quorelle/"), core::GetAppDataFolder());
    EXPECT_TRUE(GetSpecialFolder(QStringLiteral("PERSONAL")).endsWith(QLatin1Char('/')));
    // A name that is not known gives an empty text, and so does a known one in lower case, as
    // "appdata" shows next.
    EXPECT_TRUE(GetSpecialFolder(QStringLiteral("LOCALAPPDATA")).isEmpty());
    EXPECT_TRUE(GetSpecialFolder(QStringLiteral("appdata")).isEmpty());
    EXPECT_TRUE(GetSpecialFolder(QStringLiteral("FONTS")).isEmpty());
}

TEST_F(ViewerUtilities, FileSizeOrMinusOne)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("fem.bin")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    // Writes are buffered, so the five bytes are sure to be on disk only once the file is closed.
    file.close();
    EXPECT_EQ(FileSizeByName(file.fileName()), 5);
    // -1 cannot be taken for the size of an empty file, which would be 0. An empty name counts as
    // a missing file.
    EXPECT_EQ(FileSizeByName(dir.filePath(QStringLiteral("ingen.bin"))), -1);
    EXPECT_EQ(FileSizeByName(QString()), -1);
}

TEST_F(ViewerUtilities, PageVideoFoundWhateverTheCase)
{
    TestProject project(QStringLiteral("[Project]\n"));
    // Both the name and the extension differ in case from the usual spelling, which matters on a
    // file system that tells them apart.
    project.writeDataFile(QStringLiteral("billeder/Video3.MP4"), "x");
    project.writeDataFile(QStringLiteral("billeder/video4.txt"), "x");
    openProject(project);
    EXPECT_TRUE(HasPageVideoFile(3));
    // Page 4 has a file with the right name, but a text file is no video. Page 33 must not be
    // satisfied by the file of page 3.
    EXPECT_FALSE(HasPageVideoFile(4));
    EXPECT_FALSE(HasPageVideoFile(33));
}

TEST_F(ViewerUtilities, InputBlockedWhileChangingWithoutProjectOrForAutomaticProjects)
{
    EXPECT_TRUE(IsInputBlocked()); // no project open
    TestProject project(QStringLiteral("[Projekt]\nAutoskift=0\n"));
    openProject(project);
    EXPECT_FALSE(IsInputBlocked());
    viewerState().PageChanging = true;
    EXPECT_TRUE(IsInputBlocked());
    // Put back, so that the last check rests on Autoskift=1 alone.
    viewerState().PageChanging = false;
    TestProject automatic(QStringLiteral("[Projekt]\nAutoskift=1\n"));
    openProject(automatic);
    EXPECT_TRUE(IsInputBlocked());
}

TEST_F(ViewerUtilities, ControlsFoundByExactName)
{
    TestProject project(QStringLiteral("[Project]\n"));
    TMainform &main = mainOn(project);
    EXPECT_EQ(FindViewerControl(QStringLiteral("Frem")), main.Frem());
    // Differs from the name found above only in the case of its first letter.
    EXPECT_EQ(FindViewerControl(QStringLiteral("frem")), nullptr);
    EXPECT_EQ(FindViewerControl(QStringLiteral("B0S1")), nullptr);
}

TEST_F(ViewerUtilities, ScanFramesShowAndHide)
{
    TestProject project(QStringLiteral("[Project]\n"));
    TMainform &main = mainOn(project);
    // isVisible is true only when the parents are shown as well, so without this the frames would
    // count as hidden whatever the calls did.
    main.show();
    ShowFirstScanFieldFrame(true);
    EXPECT_TRUE(FindViewerControl(QStringLiteral("shScanFeltLeft1"))->isVisible());
    EXPECT_FALSE(FindViewerControl(QStringLiteral("shScanFeltLeft2"))->isVisible());
    // Both frames are on for a moment, and then the first is taken away: hiding one must leave the
    // other standing.
    ShowSecondScanFieldFrame(true);
    ShowFirstScanFieldFrame(false);
    EXPECT_FALSE(FindViewerControl(QStringLiteral("shScanFeltTop1"))->isVisible());
    EXPECT_TRUE(FindViewerControl(QStringLiteral("shScanFeltBottom2"))->isVisible());
}

// One row of the arrow rules: the project's ini text, the two conditions passed in, and the arrows
// expected on page 5.
struct ArrowCase
{
    const char *label;
    const char *ini;
    bool endPanel;
    bool firstPage;
    bool forward;
    bool back;
};

TEST_F(ViewerUtilities, ArrowVisibilityRules)
{
    // A page's own keys win over the project's: with ShowAllArrows=0 both arrows are off, yet
    // HideRight=0 and HideLeft=0 written out on the page bring both back. The rows called old
    // rules use HideAll and ShowAll instead, and even there ShowAll=1 gives no back arrow on the
    // first page.
    const ArrowCase cases[] = {
        {"defaults", "", false, false, true, true},
        {"first page never has a back arrow", "", false, true, true, false},
        {"page hides right", "[Side5]\nHideRight=1\n", false, false, false, true},
        {"all arrows off, no keys", "[SideskiftPile]\nShowAllArrows=0\n", false, false, false, false},
        {"all arrows off, explicit show", "[SideskiftPile]\nShowAllArrows=0\n[Side5]\nHideRight=0\nHideLeft=0\n", false,
         false, true, true},
        {"old rules: HideAll 0 present", "[SideskiftPile]\nHideAll=0\n[Side5]\nHideLeft=1\n", false, false, true, false},
        {"old rules: HideAll", "[SideskiftPile]\nHideAll=1\n", false, false, false, false},
        {"old rules: ShowAll on the first page", "[SideskiftPile]\nShowAll=1\n", false, true, true, false},
        {"end panel keeps what shows", "", true, false, false, false},
    };
    for (const ArrowCase &c : cases) {
        core::IniDocument project;
        project.loadFromBytes(QByteArray(c.ini));
        // The last argument is what shows already. With the end panel it comes back as it is,
        // false and false, whereas the "defaults" row turns the same start into two arrows.
        const ArrowVisibility v = DecidePageArrows(project, 5, c.endPanel, c.firstPage, ArrowVisibility{false, false});
        EXPECT_EQ(v.forward, c.forward) << c.label;
        EXPECT_EQ(v.back, c.back) << c.label;
    }
}

TEST_F(ViewerUtilities, DrawnArrowIsATriangleOnTransparentGround)
{
    const QImage forward = DrawArrowPicture(QSize(60, 60), QColor(0, 0x40, 0x80), false, false);
    EXPECT_EQ(qAlpha(forward.pixel(58, 2)), 0); // outside the triangle
    // A third of the way in at half the height, well inside a triangle that points right.
    EXPECT_EQ(forward.pixelColor(20, 30), QColor(0, 0x40, 0x80));
    // This triangle points left, so the empty corner looked at is the upper left one.
    const QImage back = DrawArrowPicture(QSize(60, 60), QColor(Qt::red), true, true);
    EXPECT_EQ(qAlpha(back.pixel(2, 2)), 0);
    EXPECT_EQ(back.pixelColor(40, 30), QColor(Qt::red));
}

// Colours and size passed on by a starting project hold once: the file goes after drawing.
TEST_F(ViewerUtilities, PassedArrowSettingsHoldOnce)
{
    TestProject project(QStringLiteral("[AB]\nsize=80\n"));
    TMainform &main = mainOn(project);
    // The folder may not exist yet, and the file written below needs it.
    QDir().mkpath(core::GetAppDataFolder());
    core::IniDocument mp(core::GetAppDataFolder() + QStringLiteral("mp.ini"));
    // Competes with the project's own size of 80, so the 30 pixels below can only come from the
    // passed file.
    mp.writeInteger(QStringLiteral("AB"), QStringLiteral("size"), 20);
    mp.writeInteger(QStringLiteral("AB"), QStringLiteral("RColor"), 255);
    ASSERT_TRUE(mp.updateFile());

    SizeViewerArrows();
    EXPECT_EQ(main.Frem()->size(), QSize(30, 30)); // 20 is raised to the least size
    EXPECT_EQ(main.Tilbage()->size(), QSize(30, 30));
    // 255 is red because a Windows colour keeps red in its lowest byte. In a 30 x 30 arrow the
    // pixel (10, 15) lies inside the triangle.
    EXPECT_EQ(main.Frem()->pixmap().toImage().pixelColor(10, 15), QColor(Qt::red));
    EXPECT_FALSE(QFile::exists(core::GetAppDataFolder() + QStringLiteral("mp.ini")));
    // Placed in the lower corners, 20 px from the edges.
    EXPECT_EQ(main.Tilbage()->pos(), QPoint(20, 480 - 30 - 20));
    // 640 - 30 - 20 = 590 and 480 - 30 - 20 = 430, so the arrow ends 20 pixels from the right and
    // the lower edge.
    EXPECT_EQ(main.Frem()->pos(), QPoint(640 - 30 - 20, 480 - 30 - 20));

    // With the passed file gone, the project's size of 80 holds. No colour is stored, so the arrow
    // gets its default: $804000 read as blue 80, green 40, red 00.
    SizeViewerArrows();
    EXPECT_EQ(main.Frem()->size(), QSize(80, 80));
    EXPECT_EQ(main.Frem()->pixmap().toImage().pixelColor(25, 40), QColor(0, 0x40, 0x80)); // $804000
}

// The editor's templates keep clear of the arrows where the Viewer shows them full screen: an
// 800 x 600 page on a 1280 x 1024 and a 1920 x 1080 screen has its arrows inside those areas,
// as large as they are.
TEST_F(ViewerUtilities, FullScreenArrowsLieWhereTheEditorExpectsThem)
{
    for (const QSize screen : {QSize(1280, 1024), QSize(1920, 1080)}) {
        SCOPED_TRACE(screen.width());
        TestProject project(QStringLiteral("[Project]\n"));
        TMainform &main = mainOn(project);
        // The largest scale at which the whole page fits. On 1280 x 1024 the height gives 1.707,
        // which would make the page 1365 wide, so the width decides: 1.6. On 1920 x 1080 the
        // height gives 1.8 and a width of 1440, which fits.
        double scale = screen.height() / 600.0;
        if (800 * scale > screen.width())
            scale = screen.width() / 800.0;
        viewerState().ProjectScale = scale;
        main.resize(ScaleToProject(800, scale, true), ScaleToProject(600, scale, true));
        SizeViewerArrows();
        const QList<QRect> areas = core::PlayArrowAreas(viewerState().ProjectIni, QSize(800, 600), screen);
        // An ASSERT, because the loop below reads both areas by index.
        ASSERT_EQ(areas.size(), 2);
        // In the order of the areas: the left arrow first, then the right one.
        const QLabel *arrows[] = {main.Tilbage(), main.Frem()};
        for (int i = 0; i < 2; ++i) {
            const QRect shown = arrows[i]->geometry();
            // The areas are in units of the 800 x 600 page, so the arrow's window pixels are
            // divided by the scale before the two are compared.
            const QRectF units(shown.x() / scale, shown.y() / scale, shown.width() / scale, shown.height() / scale);
            EXPECT_TRUE(QRectF(areas[i]).contains(units)) << arrows[i]->objectName().toStdString();
            // Lying inside would also hold for an area far too large, so the widths must agree to
            // within one unit.
            EXPECT_NEAR(areas[i].width(), units.width(), 1.0);
        }
    }
}

TEST_F(ViewerUtilities, ArrowPicturesOfTheProject)
{
    TestProject project(QStringLiteral("[Project]\nSArrows=0\n[AB]\nsize=40\n"));
    QImage green(10, 10, QImage::Format_RGB32);
    green.fill(Qt::green);
    // Only the right arrow gets a picture, so one call shows both the picture and the drawn arrow.
    ASSERT_TRUE(green.save(project.dataFolder() + QStringLiteral("billeder/Right.PNG"), "PNG"));
    TMainform &main = mainOn(project);
    SizeViewerArrows();
    EXPECT_EQ(main.Frem()->pixmap().toImage().pixelColor(1, 1), QColor(Qt::green));
    // The 10 x 10 picture is enlarged to the arrow size of the project.
    EXPECT_EQ(main.Frem()->pixmap().size(), QSize(40, 40));
    EXPECT_EQ(qAlpha(main.Tilbage()->pixmap().toImage().pixel(1, 1)), 0); // no left.png: drawn
}

TEST_F(ViewerUtilities, HighlightStylesFollowTheEffectWindowsTable)
{
    // Besides the codes 0 to 4 come one below them, one far above and one that is no number. The
    // expected result is taken from the core's own table, so the Viewer must agree with it for
    // each stored value. HighlightStyles below checks fixed results.
    for (const char *stored : {"0", "1", "2", "3", "4", "-1", "99", "tekst"}) {
        TestProject project(QStringLiteral("[B1S1]\nleft=100\ntop=50\nMusKlikVis=B3S1\nHighlightStyle=") + QLatin1String(stored)
                            + QLatin1Char('\n'));
        TMainform &main = mainOn(project);
        main.show();
        // Lives on the stack as a child of the window's page. It is destroyed at the end of the
        // turn, before mainOn replaces the window that holds it.
        QWidget b1(main.Siden());
        b1.setObjectName(QStringLiteral("B1S1"));
        b1.setGeometry(100, 50, 40, 30);
        const quorelle::core::HighlightBoxes boxes = quorelle::core::HighlightBoxesFromCode(
            viewerState().ProjectIni.readInteger(QStringLiteral("B1S1"), QStringLiteral("HighlightStyle"), -1));
        ShowViewerHighlight(&b1, false);
        // A pressed object moves two pixels right and down, and the release below brings it back
        // to its place.
        EXPECT_EQ(b1.pos(), boxes.animate ? QPoint(102, 52) : QPoint(100, 50)) << stored;
        EXPECT_EQ(main.epHighlightTop()->isVisible(), boxes.frame) << stored;
        // The lower bar serves both the frame and the shadow, while the upper one belongs to the
        // frame alone. This is how the two are told apart.
        EXPECT_EQ(main.epHighlightBottom()->isVisible(), boxes.frame || boxes.shadow) << stored;
        ShowViewerHighlight(&b1, true);
        EXPECT_EQ(b1.pos(), QPoint(100, 50)) << stored;
    }
}

TEST_F(ViewerUtilities, HighlightStyles)
{
    // B3S1 has an action but style -1, and B4S1 has a style but no action: each lacks one of the
    // two things a highlight needs.
    TestProject project(QStringLiteral("[B1S1]\nleft=100\ntop=50\nHighlightStyle=4\nMusKlikVis=B3S1\n"
                                       "[B2S1]\nleft=10\ntop=10\nHighlightStyle=0\nMusKlikVis=B3S1\n"
                                       "[B3S1]\nHighlightStyle=-1\nleft=5\ntop=5\nMusKlikVis=B1S1\n"
                                       "[B4S1]\nHighlightStyle=0\nleft=5\ntop=5\n"));
    TMainform &main = mainOn(project);
    main.show();
    QWidget b1(main.Siden());
    b1.setObjectName(QStringLiteral("B1S1"));
    b1.setGeometry(100, 50, 40, 30);

    ShowViewerHighlight(&b1, false);
    EXPECT_EQ(b1.pos(), QPoint(100, 50)); // style 4 only shadows
    EXPECT_TRUE(main.epHighlightRight()->isVisible());
    EXPECT_TRUE(main.epHighlightBottom()->isVisible());
    EXPECT_FALSE(main.epHighlightTop()->isVisible());
    // The shadow is moved by two pixels against the object at (100, 50) of 40 x 30. The right bar
    // stands at x = 100 + 40 and starts at y = 50 + 2, and the lower one at y = 50 + 30 and x =
    // 100 + 2.
    EXPECT_EQ(main.epHighlightRight()->geometry(), QRect(140, 52, 2, 30));
    EXPECT_EQ(main.epHighlightBottom()->geometry(), QRect(102, 80, 40, 2));
    EXPECT_EQ(main.epHighlightRight()->palette().color(QPalette::Window), QColor(Qt::black));
    ShowViewerHighlight(&b1, true);
    EXPECT_FALSE(main.epHighlightRight()->isVisible());

    QWidget b2(main.Siden());
    b2.setObjectName(QStringLiteral("B2S1"));
    b2.setGeometry(10, 10, 20, 20);
    ShowViewerHighlight(&b2, false);
    EXPECT_EQ(b2.pos(), QPoint(12, 12)); // style 0 only presses
    EXPECT_FALSE(main.epHighlightRight()->isVisible());
    ShowViewerHighlight(&b2, true);
    EXPECT_EQ(b2.pos(), QPoint(10, 10));

    QWidget b3(main.Siden());
    b3.setObjectName(QStringLiteral("B3S1"));
    b3.setGeometry(5, 5, 20, 20);
    ShowViewerHighlight(&b3, false);
    EXPECT_EQ(b3.pos(), QPoint(5, 5));

    // An object without any action is never highlighted, whatever its style.
    QWidget b4(main.Siden());
    b4.setObjectName(QStringLiteral("B4S1"));
    b4.setGeometry(5, 5, 20, 20);
    ShowViewerHighlight(&b4, false);
    EXPECT_EQ(b4.pos(), QPoint(5, 5));
}

// A text written at this screen's resolution and shown as designed keeps its sizes; a scaled
// page scales a read-only field's sizes, never a writable one's.
TEST_F(ViewerUtilities, FontSizesFollowTheScale)
{
    // T1S1 and T3S1 have no Readonly key and count as read-only. T2S1 is writable through
    // Readonly=0.
    TestProject project(QStringLiteral("[T1S1]\nppi=96\n[T2S1]\nReadonly=0\n[T3S1]\nppi=120\n"));
    openProject(project);
    struct Case
    {
        const char *name;
        double scale;
        double factor; // at 96 pixels per inch
    };
    // The factor 0.97 comes in as soon as sizes change at all: 1.5 * 0.97 = 1.455 for a scaled
    // page, and 120 / 96 * 0.97 = 1.2125 for a text written at another resolution, even at scale
    // 1. The writable T2S1 stays at 1 on a scaled page.
    const Case cases[] = {
        {"T1S1", 1.0, 1.0}, {"T1S1", 1.5, 1.5 * 0.97}, {"T2S1", 1.5, 1.0}, {"T3S1", 1.0, 120.0 / 96 * 0.97},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        viewerState().ProjectScale = c.scale;
        ViewerPageBuildHost host(viewerState(), nullptr);
        // The factors above hold at 96 pixels per inch only. The skip leaves the whole test, not
        // just this case.
        if (host.pixelsPerInch() != 96)
            GTEST_SKIP() << "the test screen is not at 96 pixels per inch";
        EXPECT_DOUBLE_EQ(media::TextFieldTextScale(host, QLatin1String(c.name)), c.factor);
    }
}

TEST_F(ViewerUtilities, TextFieldLoadedWithItsSizesScaled)
{
    TestProject project(QStringLiteral("[T1S1]\nppi=96\n[T2S1]\n"));
    // RTF counts font sizes in half points, so \\fs24 is a text of 12 points.
    project.writeDataFile(QStringLiteral("tekster/T1S1.txt"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Hej}");
    // Name and extension are written in the other case than the object's name, and the text must
    // still be found.
    project.writeDataFile(QStringLiteral("tekster/t2s1.TXT"), "Linje et\r\nLinje to");
    openProject(project);
    viewerState().ProjectScale = 1.5;
    controls::TRichEditWithLinks field;
    field.setObjectName(QStringLiteral("T1S1"));
    const double screenPpi = field.screen()->logicalDotsPerInch();
    ASSERT_TRUE(LoadTextFieldText(&field));
    EXPECT_EQ(field.toPlainText(), QStringLiteral("Hej"));
    // Worked in half points and rounded to a whole one before halving. On a screen of 96 pixels
    // per inch, 24 * 1.5 * 0.97 = 34.92 becomes 35, which is 17.5 points.
    const double expected = std::lround(24 * 96 / screenPpi * 1.5 * 0.97) / 2.0;
    EXPECT_DOUBLE_EQ(field.document()->begin().begin().fragment().charFormat().fontPointSize(), expected);

    controls::TRichEditWithLinks plain;
    plain.setObjectName(QStringLiteral("T2S1"));
    ASSERT_TRUE(LoadTextFieldText(&plain));
    // The file's carriage return and line feed make one line break, not two.
    EXPECT_EQ(plain.toPlainText(), QStringLiteral("Linje et\nLinje to"));

    controls::TRichEditWithLinks missing;
    missing.setObjectName(QStringLiteral("T3S1"));
    // Stands in for the text a field already has: with no file to load, the call returns false and
    // must leave it alone.
    missing.setPlainText(QStringLiteral("som lavet"));
    EXPECT_FALSE(LoadTextFieldText(&missing));
    EXPECT_EQ(missing.toPlainText(), QStringLiteral("som lavet"));
}

// A download that cannot be made must not be reported as made.
TEST_F(ViewerUtilities, FailedDownloadIsNoSuccess)
{
    QTemporaryDir dir;
    EXPECT_FALSE(DownloadUrlToFile(QStringLiteral("ftp://127.0.0.1/x"), dir.filePath(QStringLiteral("x")), false));
    // An empty or partial file left behind could be taken for the download.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
}

} // namespace
