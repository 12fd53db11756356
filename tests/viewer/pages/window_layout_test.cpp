/*
 * Checks where the viewer's main window and the backdrop behind it land on the screen. The first
 * two tests hand INI text and explicit screen figures to the layout functions and need no window.
 * The last one opens a project, makes a real TMainform and compares what SizeViewerWindow() did to
 * it with what ViewerWindowGeometry() gives for the same inputs. That test works through shared
 * state, settings and the window registry, which its fixture clears again afterwards.
 */
#include "viewer/viewer_fixture.h"

#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "viewer/base/main_form.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/pages/window_layout.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::viewer;

namespace {

using viewer::test::iniFromText;
using quorelle::test::TestProject;

struct GeometryCase
{
    const char *what;
    const char *ini;
    // -1 centres the window on the screen, 0 docks it left and 1 docks it right.
    int customPosition;
    // Width in pixels of the strip a docked window is centred in; the undocked rows pass the whole
    // screen width.
    int space;
    double scale;
    QRect expected;
    bool frameless;
};

TEST(WindowLayout, WindowGeometryForFullScreenScaledAndDocked)
{
    const QSize screen(1920, 1080);
    // Docked right with a 600 px strip, the strip starts at 1920 - 600 = 1320 and a 400 px window
    // leaves (600 - 400) / 2 = 100 px beside it, so x is 1420. A window wider than its strip keeps
    // to the screen's edge instead: x is 0 on the left, 1920 - 800 = 1120 on the right.
    const GeometryCase cases[] = {
        {"full screen: TotalScreen absent, size from ScreenRes", "[ScreenRes]\nHeight=768\nWidth=1024\n", -1, 1920, 1.0,
         QRect(448, 156, 1024, 768), true},
        {"scaled by 1.5, rounding up", "[ScreenRes]\nHeight=601\nWidth=801\n", -1, 1920, 1.5, QRect(359, 89, 1202, 902), true},
        {"MainformHeight wins over ScreenRes, bordered window",
         "[Projekt]\nTotalScreen=0\nMainformHeight=500\nMainformWidth=700\n[ScreenRes]\nHeight=768\nWidth=1024\n", -1, 1920,
         1.0, QRect(610, 290, 700, 500), false},
        {"docked left, strip wider than window", "[ScreenRes]\nHeight=600\nWidth=400\n", 0, 600, 1.0,
         QRect(100, 240, 400, 600), true},
        {"docked left, strip narrower than window", "[ScreenRes]\nHeight=600\nWidth=800\n", 0, 600, 1.0,
         QRect(0, 240, 800, 600), true},
        {"docked right, strip wider than window", "[ScreenRes]\nHeight=600\nWidth=400\n", 1, 600, 1.0,
         QRect(1420, 240, 400, 600), true},
        {"docked right, strip narrower: right edge on the screen's", "[ScreenRes]\nHeight=600\nWidth=800\n", 1, 500, 1.0,
         QRect(1120, 240, 800, 600), true},
        {"odd remainders truncate", "[ScreenRes]\nHeight=481\nWidth=641\n", -1, 1920, 1.0, QRect(639, 299, 641, 481), true},
    };
    for (const GeometryCase &c : cases) {
        SCOPED_TRACE(c.what);
        const core::IniDocument doc = iniFromText(c.ini);
        WindowLayoutInputs inputs{screen, c.customPosition, c.space, c.scale};
        EXPECT_EQ(ViewerWindowGeometry(doc, inputs), c.expected);
        EXPECT_EQ(ViewerWindowFrameless(doc), c.frameless);
    }
}

TEST(WindowLayout, BackdropShowsAroundFullScreenOrDockedWindowsOnly)
{
    const QSize screen(1280, 800);
    const core::IniDocument bordered = iniFromText("[Projekt]\nTotalScreen=0\nFullScreenWithFrame=0\n");
    const core::IniDocument full = iniFromText("[Projekt]\nFrameColorAsPage=1\n");

    // For a bordered window that is not docked the last argument decides: -1 gives no backdrop, 2
    // gives one over the whole screen.
    const BackdropLayout closed = ViewerBackdropLayout(bordered, {screen, -1, 1280, 1.0}, -1);
    EXPECT_FALSE(closed.visible);
    const BackdropLayout withDigit = ViewerBackdropLayout(bordered, {screen, -1, 1280, 1.0}, 2);
    EXPECT_TRUE(withDigit.visible);
    EXPECT_EQ(withDigit.geometry, QRect(0, 0, 1280, 800));
    EXPECT_FALSE(withDigit.pageColour);

    const BackdropLayout fullScreen = ViewerBackdropLayout(full, {screen, -1, 1280, 1.0}, -1);
    EXPECT_TRUE(fullScreen.visible);
    EXPECT_TRUE(fullScreen.pageColour);

    // The bordered document has no FrameColorAsPage key, yet a docked strip takes the page colour.
    // On the right the strip starts at 1280 - 500 = 780.
    const BackdropLayout left = ViewerBackdropLayout(bordered, {screen, 0, 500, 1.0}, -1);
    EXPECT_EQ(left.geometry, QRect(0, 0, 500, 800));
    EXPECT_TRUE(left.visible && left.pageColour);
    const BackdropLayout right = ViewerBackdropLayout(bordered, {screen, 1, 500, 1.0}, -1);
    EXPECT_EQ(right.geometry, QRect(780, 0, 500, 800));
}

class ViewerWindowSizing : public viewer::test::ViewerTest
{
protected:
    void TearDown() override
    {
        // The registry lets go of the window before the fixture, which owns it, destroys it.
        viewerWindows().Mainform = nullptr;
        form.reset();
        core::SettingsIni().deleteKey(QStringLiteral("CustomPosition"), QStringLiteral("Space"));
        ViewerTest::TearDown();
    }
    std::unique_ptr<TMainform> form;
};

// The main window takes the project's size, its place by the docking side and the vertical
// centre, on the screen it runs on: full screen centred, and docked in a strip on either side.
TEST_F(ViewerWindowSizing, TheWindowTakesItsSizeAndPlaceFromTheProject)
{
    TestProject project(QStringLiteral("[Projekt]\nTotalScreen=0\nMainformHeight=300\nMainformWidth=400\n"));
    openProject(project);
    form = std::make_unique<TMainform>();
    viewerWindows().Mainform = form.get();
    // A size unlike the project's 400 x 300, so that the size check fails if SizeViewerWindow()
    // does nothing.
    form->resize(640, 480);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    core::SettingsIni().writeInteger(QStringLiteral("CustomPosition"), QStringLiteral("Space"), 600);
    for (const int dock : {-1, 0, 1}) {
        SCOPED_TRACE(dock);
        viewerState().CustomPosition = dock;
        SizeViewerWindow();
        const WindowLayoutInputs inputs{screen, dock, 600, viewerState().ProjectScale};
        // The rectangle comes from the function the table above pins down, so this test is about
        // the inputs SizeViewerWindow() gathers and how it applies the result.
        const QRect expected = ViewerWindowGeometry(viewerState().ProjectIni, inputs);
        EXPECT_EQ(form->size(), expected.size());
        EXPECT_EQ(form->pos(), expected.topLeft());
    }
}

} // namespace
