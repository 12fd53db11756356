#include "core/play/play_arrow_areas.h"

#include "core/project/ini_document.h"

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

// The page-turn arrows as the Viewer shows an 800 x 600 page full screen, in the page's units:
// on the editor's own size they are the editor's arrows; on larger screens the default size
// (a fourteenth of the scaled window, scaled again) covers more of the page; a stored size or
// place is kept, and nothing is given for an empty size.
TEST(PlayArrowAreas, WhereTheViewerShowsTheArrowsOnAScreen)
{
    struct Case
    {
        const char *what;
        const char *keys;
        QSize screen;
        QList<QRect> expected;
    };
    const Case cases[] = {
        {"the editor's size", "", {800, 600}, {QRect(20, 523, 57, 57), QRect(723, 523, 57, 57)}},
        {"1280 x 1024", "", {1280, 1024}, {QRect(20, 488, 92, 92), QRect(688, 488, 92, 92)}},
        {"1920 x 1080", "", {1920, 1080}, {QRect(20, 477, 103, 103), QRect(677, 477, 103, 103)}},
        {"a stored size", "[AB]\nsize=60\n", {1280, 1024}, {QRect(20, 520, 60, 60), QRect(720, 520, 60, 60)}},
        {"a stored place", "[Arrows]\nTop=100\nLeft=50\n", {800, 600}, {QRect(50, 100, 57, 57), QRect(693, 100, 57, 57)}},
        {"no screen", "", {0, 0}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        core::IniDocument project;
        project.loadFromBytes(QByteArray(c.keys));
        EXPECT_EQ(core::PlayArrowAreas(project, QSize(800, 600), c.screen), c.expected);
    }
}

} // namespace

namespace {

// The screens a page meets start with its own size and reach a 1920-pixel 16:9 screen, a
// 16:10 one and a tablet held upright; every one of their arrows is among the areas.
TEST(PlayArrowAreas, EveryScreenOfAPageHasItsArrowsAmongTheAreas)
{
    const QList<QSize> screens = core::PlayScreenSizes(QSize(800, 600));
    ASSERT_FALSE(screens.isEmpty());
    EXPECT_EQ(screens.first(), QSize(800, 600));
    for (const QSize &needed : {QSize(1280, 1024), QSize(1920, 1080), QSize(1366, 768), QSize(1280, 800),
                                QSize(768, 1024), QSize(1024, 768)})
        EXPECT_TRUE(screens.contains(needed)) << needed.width() << " x " << needed.height();
    core::IniDocument project;
    const QList<QRect> all = core::PlayArrowAreasOnEveryScreen(project, QSize(800, 600));
    for (const QSize &screen : screens)
        for (const QRect &area : core::PlayArrowAreas(project, QSize(800, 600), screen))
            EXPECT_TRUE(all.contains(area)) << screen.width() << " x " << screen.height();
}

// A group of targets is kept clear as one piece: left alone when clear, lifted where there is
// room above it, made smaller where there is not, and given back as it came, with a word of
// how well, where the page cannot hold even the middles clear.
TEST(KeepClearOfArrows, LiftsThenShrinksTheGroupAndSaysWhereItCannot)
{
    const QList<QRect> arrows{QRect(20, 480, 100, 100), QRect(680, 480, 100, 100)};
    const QList<QRect> row{QRect(60, 470, 60, 60), QRect(130, 470, 60, 60), QRect(200, 470, 60, 60)};
    const QList<QRect> further{QRect(100, 470, 60, 60), QRect(170, 470, 60, 60), QRect(240, 470, 60, 60)};
    struct Case
    {
        const char *what;
        QList<QRect> targets;
        QRect room;
        double smallest;
        core::ArrowClearance clearance;
        QList<QRect> expected; // empty: only the clearance and the sizes are checked
    };
    const Case cases[] = {
        {"clear already", {QRect(300, 470, 60, 60)}, QRect(0, 0, 800, 600), 0.6, core::ArrowClearance::Whole,
         {QRect(300, 470, 60, 60)}},
        {"lifted above the arrow", row, QRect(0, 0, 800, 600), 0.6, core::ArrowClearance::Whole,
         {QRect(60, 420, 60, 60), QRect(130, 420, 60, 60), QRect(200, 420, 60, 60)}},
        {"no room above: smaller", further, QRect(0, 470, 800, 130), 0.6, core::ArrowClearance::Whole, {}},
        {"only lifting, no room: the edge stays under", {QRect(100, 470, 60, 60)}, QRect(0, 470, 800, 130), 1.0,
         core::ArrowClearance::Middles, {QRect(100, 470, 60, 60)}},
        {"the middle cannot be cleared", {QRect(30, 500, 60, 60)}, QRect(0, 500, 800, 100), 1.0,
         core::ArrowClearance::None, {QRect(30, 500, 60, 60)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const core::ClearedGroup kept = core::KeepClearOfArrows(c.targets, arrows, c.room, c.smallest);
        EXPECT_EQ(kept.clearance, c.clearance);
        ASSERT_EQ(kept.targets.size(), c.targets.size());
        if (!c.expected.isEmpty())
            EXPECT_EQ(kept.targets, c.expected);
        for (const QRect &target : kept.targets) {
            EXPECT_TRUE(c.room.contains(target.center())) << target.x() << "," << target.y();
            if (c.clearance != core::ArrowClearance::None)
                EXPECT_FALSE(core::MiddleUnderArrow(target, arrows)) << target.x() << "," << target.y();
            if (c.clearance == core::ArrowClearance::Whole)
                for (const QRect &arrow : arrows)
                    EXPECT_FALSE(target.intersects(arrow)) << target.x() << "," << target.y();
        }
        // One piece: the targets keep equal sizes and their order along the row.
        for (qsizetype i = 1; i < kept.targets.size(); ++i) {
            EXPECT_EQ(kept.targets.at(i).size(), kept.targets.first().size());
            EXPECT_GT(kept.targets.at(i).left(), kept.targets.at(i - 1).right());
        }
    }
}

} // namespace
