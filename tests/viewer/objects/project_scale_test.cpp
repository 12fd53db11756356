/*
 * Feeds an ini text, a screen size, the space offered and the dock and digit choices to the scale
 * computation, and compares the single factor that comes out. A table of named cases covers which
 * of those inputs decides. The later tests give such factors to ScaleToProject and pin down how
 * one scaled length is rounded.
 */
#include "viewer/viewer_fixture.h"

#include "core/project/ini_document.h"
#include "viewer/base/main_form.h"
#include "viewer/objects/project_scale.h"

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::viewer;

namespace {

using viewer::test::iniFromText;

// In dock and mode, -1 stands for not docked and no digit given. When docked, space is narrower
// than the screen and its width decides.
struct ScaleCase
{
    const char *label;
    const char *ini;
    QSize screen;
    int space;
    int dock;
    int mode;
    double expected;
};

TEST(ProjectScale, ForScreensDigitsAndDocking)
{
    const char *design1024 = "[ScreenRes]\nHeight=768\nWidth=1024\n";
    const char *design1024Fit = "[ScreenRes]\nHeight=768\nWidth=1024\n[Project]\nSetScale=1\n";
    // Fit must take the smaller quotient or the page would overflow: 1920 / 1024 = 1.875 loses to
    // 1080 / 768 = 1.40625. For 640 x 480 on 1280 x 1024 the height gives 2.13, a page 1365 wide,
    // so the width decides with 2.0.
    const ScaleCase cases[] = {
        {"own setting: actual size", design1024, {1920, 1080}, 1920, -1, -1, 1.0},
        {"own setting: fit", design1024Fit, {1920, 1080}, 1920, -1, -1, 1.40625},
        {"docked right in 960", design1024, {1920, 1080}, 960, 1, -1, 0.9375},
        {"docked, digit ignored", design1024, {1920, 1080}, 960, 0, 3, 0.9375},
        {"digit 3", design1024Fit, {1920, 1080}, 1920, -1, 3, 0.75},
        {"digit 2", design1024Fit, {1920, 1080}, 1920, -1, 2, 1.0},
        {"digit 1, height first", design1024, {1920, 1080}, 1920, -1, 1, 1.40625},
        {"digit 1, then width", "", {1280, 1024}, 1280, -1, 1, 2.0},
        {"defaults 640 x 480", "[Project]\nSetScale=1\n", {1280, 960}, 1280, -1, -1, 2.0},
        {"window size when not total screen",
         "[Projekt]\nTotalScreen=0\nMainformHeight=540\nMainformWidth=960\n[ScreenRes]\nHeight=768\nWidth=1024\n",
         {1920, 1080}, 1920, -1, 1, 2.0},
        // An unknown digit keeps the scale a new window has: 1, never 0.
        {"unknown digit", design1024Fit, {1920, 1080}, 1920, -1, 7, 1.0},
        {"broken design size", "[ScreenRes]\nHeight=0\nWidth=1024\n[Project]\nSetScale=1\n", {1920, 1080}, 1920, -1, -1,
         1.0},
    };
    for (const ScaleCase &c : cases) {
        ScaleInputs inputs;
        inputs.screen = c.screen;
        inputs.space = c.space;
        inputs.customPosition = c.dock;
        inputs.scaleMode = c.mode;
        EXPECT_DOUBLE_EQ(ComputeViewerProjectScale(iniFromText(c.ini), inputs), c.expected) << c.label;
    }
}

TEST(ProjectScale, LengthsFollowTheScale)
{
    EXPECT_EQ(ScaleToProject(61, 1.0), 61);
    EXPECT_EQ(ScaleToProject(61, 1.5), 92); // 91.5
    EXPECT_EQ(ScaleToProject(20, 0.9375), 19); // 18.75
    // The third argument adds a half before rounding: 18.4 alone would give 18, but 18.9 gives 19.
    EXPECT_EQ(ScaleToProject(20, 0.92, true), 19); // 18.4 + 0.5
    EXPECT_EQ(ScaleToProject(20, 0.9375, true), 19); // 18.75 + 0.5 = 19.25
}

// The Viewer lays a project out exactly as the editor does: a length that falls on a half
// goes to the even neighbour, in both rounding forms.
TEST(ProjectScale, HalvesGoToTheEvenNeighbourAsInTheEditor)
{
    // The telling rows are 3 x 1.5, 45 x 0.5 and 20 x 0.9: rounding halves upwards would give 5,
    // 23 and 19.
    const struct
    {
        int value;
        double scale;
        bool up;
        int expected;
    } cases[] = {
        {3, 1.5, false, 4},    // 4.5
        {5, 1.5, false, 8},    // 7.5
        {45, 0.5, false, 22},  // 22.5
        {20, 0.9, true, 18},   // 18 + 0.5
        {30, 0.75, true, 23},  // 22.5 + 0.5 = 23
        {7, 1.0, true, 7},     // scale 1 leaves the length alone
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScaleToProject(c.value, c.scale, c.up), c.expected) << c.value << " x " << c.scale << (c.up ? " up" : "");
}

} // namespace
