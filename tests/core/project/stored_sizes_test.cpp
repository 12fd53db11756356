#include "core/project/stored_sizes.h"

#include "core/play/page_arrows.h"
#include "core/project/ini_document.h"
#include "support/ini_text.h"

#include <gtest/gtest.h>

using namespace quorelle::core;

// A size from a damaged or hostile project once asked for a picture of millions of pixels
// a side: the Viewer crashed on the null picture or filled gigabytes for seconds.
TEST(StoredSizes, WindowAndArrowSizesFromAProjectStayWithinWhatCanBeShown)
{
    const struct
    {
        const char *label;
        const char *project;
        QSize window;  // ReadStoredWindowSize(project, true)
        int arrow;     // FitArrowSize(ReadABSize(...)) in that window
    } cases[] = {
        {"the sample's own", "[Projekt]\nMainformWidth=800\nMainformHeight=600\n", {800, 600}, 57},
        {"the largest int", "[Projekt]\nMainformWidth=2147483647\nMainformHeight=600\n", {16384, 600}, 300},
        {"a million", "[Projekt]\nMainformWidth=1000000\nMainformHeight=600\n", {16384, 600}, 300},
        {"a negative width", "[Projekt]\nMainformWidth=-5\nMainformHeight=600\n", {640, 600}, 45},
        {"an arrow of 60000", "[Projekt]\nMainformWidth=800\nMainformHeight=600\n[Siden]\nPilFremWidth=60000\n",
         {800, 600}, 300},
        {"an arrow size of the largest int", "[Projekt]\nMainformWidth=800\nMainformHeight=600\n[AB]\nsize=2147483647\n",
         {800, 600}, 300},
        {"a negative arrow", "[Projekt]\nMainformWidth=800\nMainformHeight=600\n[AB]\nsize=-400\n", {800, 600}, 57},
        {"a tiny window keeps the least arrow", "[Projekt]\nMainformWidth=40\nMainformHeight=20\n", {40, 20}, 30},
    };
    for (const auto &c : cases) {
        const IniDocument doc = quorelle::test::iniFromText(c.project);
        const QSize window = ReadStoredWindowSize(doc, true);
        EXPECT_EQ(window, c.window) << c.label;
        EXPECT_EQ(FitArrowSize(ReadABSize(doc, window.width()), window), c.arrow) << c.label;
        EXPECT_FALSE(DrawArrowPicture(QSize(c.arrow, c.arrow), Qt::blue, false, false).isNull()) << c.label;
    }
    // The same keys of [ScreenRes] for a project made for the whole screen.
    EXPECT_EQ(ReadStoredWindowSize(quorelle::test::iniFromText("[ScreenRes]\nWidth=99999999\n"), false), QSize(16384, 480));
}

TEST(StoredSizes, ObjectBoundsAndPicturesOfAbsurdSizes)
{
    const IniDocument doc = quorelle::test::iniFromText("[B0S1]\nwidth=2147483647\nheight=-3\nleft=2147483647\ntop=-2147483647\n");
    EXPECT_EQ(ReadObjectBounds(doc, QStringLiteral("B0S1"), 100, 90), QRect(16384, -16384, 16384, 90));

    // No picture is drawn on that cannot be made: a null picture comes back, not a crash.
    for (const QSize size : {QSize(2000000, 2000000), QSize(0, 50), QSize(50, -1), QSize(16385, 10)}) {
        EXPECT_TRUE(DrawArrowPicture(size, Qt::red, true, true).isNull()) << size.width() << "x" << size.height();
        for (int button = 0; button < 3; ++button)
            EXPECT_TRUE(EndPanelPicture(button, size, Qt::red).isNull()) << button;
    }
}
