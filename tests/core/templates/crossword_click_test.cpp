/*
 * Checks the click rules of a crossword page without widgets: the code under test sees the
 * CrosswordPage interface, and the fake behind it answers from hash tables and records what it is
 * told. A click leaves its pick in the page; once a cell and a tile are both picked, their letters
 * are compared and both picks are dropped. The tests click, then read the recorded colours,
 * places, points and delays. The last one calls IsTileOnItsCell on plain values, with no page.
 */
#include "core/templates/crossword_click.h"

#include <QHash>
#include <QObject>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

/// Cells and tiles as plain objects with recorded colours and places.
class FakeCrossword : public core::CrosswordPage
{
public:
    QObject *pickedCell() const override { return cell; }
    void setPickedCell(QObject *c) override { cell = c; }
    QObject *pickedTile() const override { return tile; }
    void setPickedTile(QObject *t) override { tile = t; }
    // Cells and tiles share one table keyed by the object's address; an object never entered reads
    // as an empty string.
    QString cellLetter(QObject *c) const override { return letters.value(c); }
    QString tileCaption(QObject *t) const override { return letters.value(t); }
    QString tileName(QObject *t) const override { return t->objectName(); }
    void setCellColour(QObject *c, core::WinColor colour) override { colours[c] = colour; }
    void setTileColours(QObject *t, core::WinColor colour) override { colours[t] = colour; }
    QRect geometryOf(QObject *c) const override { return places.value(c); }
    void setTileGeometry(QObject *t, const QRect &g, int fontSize) override
    {
        places[t] = g;
        fonts[t] = fontSize;
    }
    void setVisible(QObject *o, bool visible) override { shown[o] = visible; }
    bool lockOnDrop() const override { return lock; }
    void markDropped(const QString &name) override { dropped << name; }
    void scorePoint(const QString &id) override { points << id; }
    // Only notes the call: no timer runs, so the cell keeps the colour it got at the click and a
    // test can still see it red.
    void setCellColourLater(int ms, QObject *c, core::WinColor colour) override
    {
        later << ms;
        laterColour = colour;
        laterCell = c;
    }

    QObject *cell = nullptr;
    QObject *tile = nullptr;
    QHash<QObject *, QString> letters;
    QHash<QObject *, core::WinColor> colours;
    QHash<QObject *, QRect> places;
    QHash<QObject *, int> fonts;
    QHash<QObject *, bool> shown;
    bool lock = false;
    QStringList dropped;
    QStringList points;
    QList<int> later;
    core::WinColor laterColour = 0;
    QObject *laterCell = nullptr;
};

// One cell that fits the tile except for case, Æ against æ, and one with another letter. The page
// holds plain pointers to these objects and deletes none of them, so its records are of use only
// while the Board lives.
struct Board
{
    QObject cellA, cellB, tile;
    FakeCrossword page;
    Board()
    {
        cellA.setObjectName(QStringLiteral("F1S1"));
        cellB.setObjectName(QStringLiteral("F2S1"));
        tile.setObjectName(QStringLiteral("K1S1"));
        page.letters[&cellA] = QStringLiteral("Æ");
        page.letters[&cellB] = QStringLiteral("b");
        page.letters[&tile] = QStringLiteral("æ");
        page.places[&cellA] = QRect(100, 50, 50, 50);
        page.places[&tile] = QRect(0, 0, 60, 60);
    }
};

} // namespace

TEST(CrosswordClick, PickingAnotherCellWhitensThePreviousOne)
{
    Board b;
    core::ClickCrosswordCell(b.page, &b.cellB);
    EXPECT_EQ(b.page.colours[&b.cellB], core::CrosswordPickColour);
    core::ClickCrosswordCell(b.page, &b.cellA);
    EXPECT_EQ(b.page.colours[&b.cellB], core::clWhite);
    EXPECT_EQ(b.page.colours[&b.cellA], core::CrosswordPickColour);
    EXPECT_EQ(b.page.cell, &b.cellA);
    EXPECT_TRUE(b.page.points.isEmpty());
}

// The tile is clicked first here and last in the next test, so both click functions get to
// complete a pair. A list holding just 150 also shows that a single delayed call was made.
TEST(CrosswordClick, WrongPairFlashesTheCellRedOnATimerAndDropsBothPicks)
{
    Board b;
    core::ClickCrosswordTile(b.page, &b.tile);
    core::ClickCrosswordCell(b.page, &b.cellB);
    EXPECT_EQ(b.page.colours[&b.cellB], core::clRed);
    EXPECT_EQ(b.page.later, QList<int>{150});
    EXPECT_EQ(b.page.laterCell, &b.cellB);
    EXPECT_EQ(b.page.laterColour, core::clWhite);
    EXPECT_EQ(b.page.colours[&b.tile], core::clWhite);
    EXPECT_EQ(b.page.cell, nullptr);
    EXPECT_EQ(b.page.tile, nullptr);
    EXPECT_TRUE(b.page.points.isEmpty());
}

// With or without the lock, the tile takes the cell's rectangle and scores; the lock decides
// whether its name goes to markDropped. The point's id is the tile's name with CWO added.
TEST(CrosswordClick, RightPairIgnoringCasePlacesTheTileAndScores)
{
    for (bool lock : {false, true}) {
        Board b;
        b.page.lock = lock;
        core::ClickCrosswordCell(b.page, &b.cellA);
        core::ClickCrosswordTile(b.page, &b.tile);
        EXPECT_EQ(b.page.places[&b.tile], QRect(100, 50, 50, 50));
        EXPECT_EQ(b.page.fonts[&b.tile], 35) << "round(0.7 x the new width)";
        EXPECT_TRUE(b.page.shown[&b.tile]);
        EXPECT_FALSE(b.page.shown[&b.cellA]);
        EXPECT_EQ(b.page.colours[&b.tile], core::clWhite);
        EXPECT_EQ(b.page.points, QStringList{QStringLiteral("K1S1CWO")});
        EXPECT_EQ(b.page.dropped, lock ? QStringList{QStringLiteral("K1S1")} : QStringList{});
        EXPECT_EQ(b.page.cell, nullptr);
        EXPECT_EQ(b.page.tile, nullptr);
    }
}

// The cell must be hidden, at the very same point and hold the same letter. The false rows break
// one of these at a time, the last by a single pixel.
TEST(CrosswordClick, TileIsOnItsCellOnlyOverAHiddenCellWithItsLetter)
{
    const QPoint at(100, 50);
    const struct
    {
        core::CrosswordCellPlace cell;
        bool onCell;
    } cases[] = {
        {{QStringLiteral("a"), at, false}, true},
        {{QStringLiteral("a"), at, true}, false},                // the cell is still shown
        {{QStringLiteral("A"), at, false}, false},               // letters compare exactly here
        {{QStringLiteral("a"), QPoint(100, 51), false}, false},  // another place
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::IsTileOnItsCell(QStringLiteral("a"), at, {c.cell}), c.onCell) << c.cell.letter.toStdString();
    EXPECT_FALSE(core::IsTileOnItsCell(QStringLiteral("a"), at, {}));
}
