/*
 * Feeds small hand-written project documents to the functions that work out an object's bounds,
 * hint, cursor and figure, and compares the answers with fixed values. Tests that need a document
 * build their own FakeMainWindow from it. The cursor calls are given just a name, so edit mode,
 * cursor style, page and click actions reach them through shared editor state. A test that changes
 * shared state must put it back: the language is set to Danish again, and the fake neighbour
 * services unregister in their destructor.
 */
#include "core/text/ui_language.h"
#include "editor/objects/object_build_rules.h"

#include "core/project/stored_sizes.h"
#include "editor/fake_main_window.h"
#include "editor/objects/page_neighbour_services.h"
#include "editor/objects/shape_type_map.h"

#include <gtest/gtest.h>

using namespace quorelle::editor;
using quorelle::test::FakeMainWindow;

TEST(ObjectBuildRules, BoundsUseDefaultsAndRefuseAbsurdSizes)
{
    // B0S1 has a negative width, which falls back to the default 100, while its huge height is cut
    // to 16384 and its left to -16384. Its missing top reads as 100.
    FakeMainWindow main(QString::fromLatin1("[B0S1]\nwidth=-5\nheight=99999999\nleft=-99999999\n"
                                            "[T0S1]\nwidth=300\ntop=7\n"));
    const auto &doc = main.ProjectIni();
    EXPECT_EQ(quorelle::core::ReadObjectBounds(doc, QStringLiteral("B0S1"), 100, 100), QRect(-16384, 100, 100, 16384));
    // Just width and top are stored here, so left becomes 100 and height the 200 passed in.
    EXPECT_EQ(quorelle::core::ReadObjectBounds(doc, QStringLiteral("T0S1"), 200, 200), QRect(100, 7, 300, 200));
    // No section at all: the place is 100, 100 and the size is the caller's 50 by 25.
    EXPECT_EQ(quorelle::core::ReadObjectBounds(doc, QStringLiteral("K0S1"), 50, 25), QRect(100, 100, 50, 25));
}

TEST(ObjectBuildRules, HintsByKind)
{
    // B0S1 is left out on purpose in the table's sense: without a fileext its hint says Bmp. The
    // stored .jpeg is shown as jpg, and the dot is dropped.
    FakeMainWindow main(QString::fromLatin1("[B1S1]\nfileext=.png\n[B2S1]\nfileext=.jpeg\n"
                                            "[K1S1]\nMemValue=3\nMemAorB=A\n"));
    const auto &doc = main.ProjectIni();
    const struct {
        const char *kind, *name, *hint;
    } cases[] = {
        {"billede", "B0S1", "Billede: B0S1, Filtype: Bmp"},
        {"billede", "B1S1", "Billede: B1S1, Filtype: png"},
        {"billede", "B2S1", "Billede: B2S1, Filtype: jpg"},
        {"gif", "GI0S1", "Gif: GI0S1, Filtype: Gif"},
        {"flash", "F0S1", "Flash: F0S1"},
        {"knap", "K0S1", "Knap: K0S1"},
        {"knap", "K1S1", "Objektnavn: K1S1 (Memoryobjekt: 3A)"},
        {"tekst", "T0S1", "Tekstfelt: T0S1"},
        {"shape", "Q0S1", "Figur: Q0S1"},
        {"hotspot", "Q1S1", "Hotspot: Q1S1"},
        {"video", "V0S1", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ObjectHintText(QLatin1String(c.kind), QLatin1String(c.name), doc), QString::fromUtf8(c.hint));
    // A memory card's hint was half Danish with English chosen.
    quorelle::core::setUILanguage(quorelle::core::Language::English);
    // The text is taken into a local so that Danish is back before the comparison. The language is
    // global, and the Danish hints above depend on it.
    const QString english = ObjectHintText(QStringLiteral("knap"), QStringLiteral("K1S1"), doc);
    quorelle::core::setUILanguage(quorelle::core::Language::Danish);
    EXPECT_EQ(english, QStringLiteral("Object name: K1S1 (Memory object: 3A)"));
}

namespace {
struct ClickableNames : PageNeighbourServices
{
    // Registers itself for its own lifetime, so it must be destroyed before another test relies on
    // the built-in click rules.
    ClickableNames() { setPageNeighbours(this); }
    ~ClickableNames() override { setPageNeighbours(nullptr); }
    bool HasClickAction(const QString &name, const QString &) override { return name == QLatin1String("K0S1"); }
};
} // namespace

TEST(ObjectBuildRules, CursorRule)
{
    // The fake services deny a click action for B0S1, so its hand cursor below can come just from
    // the key in its section.
    FakeMainWindow main(QString::fromLatin1("[B0S1]\nZuzeRavaShowHide=1\n[Side2]\nActiveCursor=1\n"));
    ClickableNames clickable;
    const auto shape = [](const char *name) { return ObjectCursorFor(QLatin1String(name)).shape(); };

    EXPECT_EQ(shape("K0S1"), Qt::ArrowCursor); // edit mode
    main.setEditMode(false);
    EXPECT_EQ(shape("K0S1"), Qt::PointingHandCursor);
    EXPECT_EQ(shape("B0S1"), Qt::PointingHandCursor); // reads aloud on a click
    EXPECT_EQ(shape("T0S1"), Qt::ArrowCursor);        // nothing happens on a click
    main.setCursorStyle(1);
    EXPECT_EQ(shape("K0S1"), Qt::CrossCursor); // the project's own cursor
    main.setCursorStyle(2);
    EXPECT_EQ(shape("K0S1"), Qt::ArrowCursor);
    // The style goes back to 0 first. With style 2 still set the arrow would appear anyway, and
    // page 2's ActiveCursor=1 would not be tested.
    main.setCursorStyle(0);
    main.setCurrentPage(2);
    EXPECT_EQ(shape("K0S1"), Qt::ArrowCursor); // the page keeps the ordinary cursor
}

// Without a test's own answers the builders take the page run-time's click-action rules.
TEST(ObjectBuildRules, TheCursorFollowsThePagesClickActions)
{
    // K0S1 is clickable through Function and Q0S1 through MusKlikVis, whose value starts with a
    // blank. K1S1 has a caption alone, which is no action.
    FakeMainWindow main(QString::fromLatin1("[K0S1]\nFunction=ttt:spellbtn\n[K1S1]\nCaption=Hej\n"
                                            "[Q0S1]\nMusKlikVis= B0S1\n"));
    main.setEditMode(false);
    const auto shape = [](const char *name) { return ObjectCursorFor(QLatin1String(name)).shape(); };
    EXPECT_EQ(shape("K0S1"), Qt::PointingHandCursor);
    EXPECT_EQ(shape("Q0S1"), Qt::PointingHandCursor);
    EXPECT_EQ(shape("K1S1"), Qt::ArrowCursor);
}

TEST(ObjectBuildRules, ShapeNumbersMapToFiguresAndBack)
{
    using namespace quorelle::controls;
    // Ordered by stored number, which starts at 1: number 4 is figures[3], gstTriangleDown.
    const TGPShapeType figures[] = {gstRectangle,     gstRoundRect,    gstEllipse, gstTriangleDown, gstTriangleUp,
                                    gstTriangleLeft, gstTriangleRight, gstStar,    gstDiamond,      gstPolyGon};
    for (int number = 1; number <= 10; ++number) {
        EXPECT_EQ(SShapeToShapeType(number), figures[number - 1]) << number;
        EXPECT_EQ(ShapeTypeToSShape(figures[number - 1]), number) << number;
    }
    for (int number : {0, -1, 11, 1000})
        EXPECT_EQ(SShapeToShapeType(number), gstRectangle) << number;
    // Figures that no stored number names give 1.
    for (TGPShapeType figure : {gstSquare, gstRoundSquare, gstCircle})
        EXPECT_EQ(ShapeTypeToSShape(figure), 1);
}
