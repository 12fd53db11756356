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
