// The pure parts of the memory-pairs and image-cutting templates: the pair keys of a
// selection, the picture extension that may name a file, and the piece of the picture file
// a cut field lays over.

#include "core/project/ini_document.h"
#include "core/templates/puzzle_cuts.h"
#include "core/templates/task_templates.h"

#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

QString pairKey(const TaskPlan &plan, const char *object, const char *key)
{
    return plan.value(QLatin1String(object), QLatin1String(key)).value_or(QStringLiteral("<none>"));
}

// The position in the selection decides, not the name or its number: K3S5 stands third and opens
// pair 2. With i counted from 0, the value is i / 2 + 1, and the half is A for even i and B for
// odd, so i = 3 gives 2 and B.
TEST(MemoryPairsTemplate, SelectionOrderGivesPairsAndHalves)
{
    const MemoryPairsPlan pairs =
        MemoryPairsTemplatePlan(5, {QStringLiteral("B0S5"), QStringLiteral("B1S5"), QStringLiteral("K3S5"),
                                    QStringLiteral("B2S5")});
    const std::pair<const char *, const char *> expected[] = {{"1", "A"}, {"1", "B"}, {"2", "A"}, {"2", "B"}};
    const char *names[] = {"B0S5", "B1S5", "K3S5", "B2S5"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pairKey(pairs.plan, names[i], "MemValue"), QLatin1String(expected[i].first)) << names[i];
        EXPECT_EQ(pairKey(pairs.plan, names[i], "MemAorB"), QLatin1String(expected[i].second)) << names[i];
    }
    EXPECT_TRUE(pairs.unpaired.isEmpty());
}

// An empty selection still marks the page as a memory page. The page number goes into the section
// Side12, the value Point_12 and the sound stem 12MR, so these must be built from the same number.
TEST(MemoryPairsTemplate, PageKeysEvenWithoutSelection)
{
    const MemoryPairsPlan pairs = MemoryPairsTemplatePlan(12, {});
    const QString page = QStringLiteral("Side12");
    EXPECT_EQ(pairs.plan.value(page, QStringLiteral("MemoryPage")), QStringLiteral("1"));
    EXPECT_EQ(pairs.plan.value(page, QStringLiteral("MemoryOpenCards")), QStringLiteral("1"));
    EXPECT_EQ(pairs.plan.value(page, QStringLiteral("StartTimelineMemory")), QStringLiteral("Point_12"));
    EXPECT_EQ(pairs.plan.value(page, QStringLiteral("BlendMemoryCards")), QStringLiteral("2"));
    EXPECT_EQ(pairs.plan.value(page, QStringLiteral("MemoryDelay")), QStringLiteral("1500"));
    EXPECT_TRUE(pairs.plan.wait);
    // An ASSERT, since the next lines read through the optional and must not run when it is empty.
    ASSERT_TRUE(pairs.plan.feedback.has_value());
    EXPECT_TRUE(pairs.plan.feedback->right && pairs.plan.feedback->wrong && pairs.plan.feedback->point);
    EXPECT_EQ(pairs.plan.feedback->variant, FeedbackVariant::Memory);
    EXPECT_EQ(MemoryRightPairSoundStem(12), QStringLiteral("12MR"));
}

TEST(MemoryPairsTemplate, OddLastObjectLosesAnyOldValue)
{
    // A lone A half could never be matched: the game would never finish.
    IniDocument project;
    // The old pair is stored first, so the test shows that the plan removes these keys and does
    // not merely leave them unwritten.
    project.writeInteger(QStringLiteral("B4S1"), QStringLiteral("MemValue"), 7);
    project.writeString(QStringLiteral("B4S1"), QStringLiteral("MemAorB"), QStringLiteral("A"));
    const QStringList selection{QStringLiteral("B0S1"), QStringLiteral("B1S1"), QStringLiteral("B2S1"),
                                QStringLiteral("B3S1"), QStringLiteral("B4S1")};
    const MemoryPairsPlan pairs = MemoryPairsTemplatePlan(1, selection);
    EXPECT_EQ(pairs.unpaired, QStringLiteral("B4S1"));
    // The plan was made without the project and has changed nothing in it so far; the removals and
    // the new pairs take effect here.
    ApplyTaskKeys(project, pairs.plan.keys);
    EXPECT_FALSE(project.valueExists(QStringLiteral("B4S1"), QStringLiteral("MemValue")));
    EXPECT_FALSE(project.valueExists(QStringLiteral("B4S1"), QStringLiteral("MemAorB")));
    EXPECT_EQ(project.readInteger(QStringLiteral("B3S1"), QStringLiteral("MemValue"), 0), 2);
    EXPECT_EQ(project.readString(QStringLiteral("B3S1"), QStringLiteral("MemAorB"), QString()), QStringLiteral("B"));
}

// The stored text is used only if it looks like a short extension with its dot, and then keeps its
// case; the other rows fall back to ".bmp". The row with a line break matters because a pattern
// ending in $ also matches before a final newline.
TEST(CutSourceExtension, OnlyAnExtensionNamesTheFile)
{
    const std::pair<const char *, const char *> cases[] = {
        {".png", ".png"}, {".JPG", ".JPG"}, {".bmp", ".bmp"}, {".tif", ".tif"},
        {"", ".bmp"},     {"png", ".bmp"},  {"../x", ".bmp"}, {".exe/", ".bmp"},
        {".", ".bmp"},    {"./../../etc/passwd", ".bmp"},     {".p g", ".bmp"}, {".png\n", ".bmp"},
        {".abcdefghij", ".bmp"},
    };
    for (const auto &[stored, expected] : cases)
        EXPECT_EQ(CutSourceExtension(QString::fromUtf8(stored)), QLatin1String(expected)) << stored;
}

// Field and shown are in page coordinates, the piece in pixels of the file. The field is taken
// relative to the picture's corner, scaled by file size over shown size and cut to the picture. In
// the third row x is (400 - 300) x 200 / 400 = 50 and the width 100 x 200 / 400 = 50.
TEST(CutFieldPiece, FieldsInFilePixels)
{
    struct Case
    {
        const char *what;
        QRect field;
        QRect shown;
        QSize file;
        QRect piece;
    };
    const Case cases[] = {
        {"shown at half size: the corner field doubles", {300, 200, 100, 100}, {300, 200, 400, 300}, {800, 600},
         {0, 0, 200, 200}},
        {"shown at file size", {310, 210, 50, 40}, {300, 200, 400, 300}, {400, 300}, {10, 10, 50, 40}},
        {"shown larger than the file", {400, 300, 100, 100}, {300, 200, 400, 300}, {200, 150}, {50, 50, 50, 50}},
        {"half outside to the left keeps the inside half", {250, 200, 100, 100}, {300, 200, 400, 300}, {400, 300},
         {0, 0, 50, 100}},
        {"half outside below", {300, 450, 100, 100}, {300, 200, 400, 300}, {400, 300}, {0, 250, 100, 50}},
        {"wholly outside", {800, 200, 100, 100}, {300, 200, 400, 300}, {400, 300}, {}},
        {"wholly above", {300, 0, 100, 100}, {300, 200, 400, 300}, {400, 300}, {}},
        {"field of width 0", {300, 200, 0, 100}, {300, 200, 400, 300}, {400, 300}, {}},
        {"picture shown 0 wide", {300, 200, 100, 100}, {300, 200, 0, 300}, {400, 300}, {}},
        {"field bigger than the picture", {0, 0, 2000, 2000}, {300, 200, 400, 300}, {400, 300}, {0, 0, 400, 300}},
    };
    for (const Case &c : cases) {
        const QRect piece = CutFieldPiece(c.field, c.shown, c.file);
        // Empty rectangles can differ in position and size and then compare unequal, so for these
        // rows only emptiness is checked.
        if (c.piece.isEmpty())
            EXPECT_TRUE(piece.isEmpty()) << c.what;
        else
            EXPECT_EQ(piece, c.piece) << c.what;
    }
}

TEST(CutFieldPiece, NeighbouringFieldsShareTheirEdge)
{
    // At a scale of 3 / 7 each edge rounds on its own: the pieces of two touching fields
    // neither overlap nor leave a column between them.
    const QRect shown(0, 0, 700, 700);
    const QSize file(300, 300);
    const QRect left = CutFieldPiece(QRect(0, 0, 233, 100), shown, file);
    const QRect right = CutFieldPiece(QRect(233, 0, 233, 100), shown, file);
    // The shared edge at 233 falls at 233 x 3 / 7 = 99.86 and rounds to 100 for both fields.
    // QRect::right() is the last column inside, 99, so 1 is added to reach the neighbour's first
    // column.
    EXPECT_EQ(left.right() + 1, right.left());
}

} // namespace
