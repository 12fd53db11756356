#include "html_browser_fixture.h"

#include <QJsonArray>

using namespace quorelle;

namespace {

/// The project of tests/data/web_games in the browser: a memory game, points with a
/// timeline, drag-and-drop tasks, a crossword, a puzzle and the pieces cut out of a picture,
/// one page each, every one ending in a page turn.
class HtmlGamesInBrowser : public test::HtmlPackBrowserFixture
{
protected:
    void SetUp() override { packFixture("web_games", QStringLiteral("Spil")); }

    /// The page's clock in milliseconds.
    double pageNow() { return browser.evaluate(QStringLiteral("performance.now()")).toDouble(); }
    bool shown(const QString &id) { return visibility(id) == QLatin1String("visible"); }
    QString text(const QString &id)
    {
        return browser.evaluate(QStringLiteral("document.getElementById('%1').textContent").arg(id)).toString();
    }
    /// The object's box in the project's units.
    QRectF projectBox(const QString &id)
    {
        const QRectF box = browser.elementBox(id);
        const Area a = area();
        return QRectF((box.left() - a.left) / a.scale, (box.top() - a.top) / a.scale, box.width() / a.scale,
                      box.height() / a.scale);
    }
    QPointF pagePoint(double x, double y)
    {
        const Area a = area();
        return QPointF(a.left + x * a.scale, a.top + y * a.scale);
    }
    /// Drags an object by its middle until its middle stands on the middle of another.
    bool dragOnto(const QString &id, const QString &target, bool touch)
    {
        return browser.drag(browser.elementBox(id).center(), browser.elementBox(target).center(), touch);
    }
    /// Plays once by mouse and once on a touch screen; `play` opens its page itself, as some
    /// pages must be opened with the clock standing still.
    void byMouseAndTouch(const std::function<void(bool touch)> &play)
    {
        for (const bool touch : {false, true}) {
            SCOPED_TRACE(touch ? "touch" : "mouse");
            if (touch)
                ASSERT_TRUE(browser.enableTouch()) << browser.error().toStdString();
            play(touch);
            if (HasFatalFailure())
                return;
        }
    }
    /// Opens the page once for the mouse and once on a touch screen, and plays it with each.
    void withMouseAndTouch(const char *page, const std::function<void(bool touch)> &play)
    {
        byMouseAndTouch([&](bool touch) {
            openPage(pageFile(page));
            play(touch);
        });
    }
    /// The memory page played to its end by clicks or by taps, each in a browser of its own:
    /// the page's clock stands still from the first press on.
    void playMemoryGameToItsEnd(bool touch)
    {
        if (touch)
            ASSERT_TRUE(browser.enableTouch()) << browser.error().toStdString();
        openPage(index());
        const QStringList cards = {QStringLiteral("K1S1"), QStringLiteral("K2S1"), QStringLiteral("K3S1"), QStringLiteral("K4S1")};
        QList<double> lefts;
        for (const QString &card : cards) {
            SCOPED_TRACE(card.toStdString());
            EXPECT_TRUE(shown(card));
            EXPECT_EQ(visibility(QStringLiteral("lb") + card), QStringLiteral("hidden"));
            EXPECT_TRUE(browser.evaluate(QStringLiteral("document.getElementById('img%1').src").arg(card)).toString().endsWith(
                QLatin1String("/MemoryBack1.png")));
            lefts << projectBox(card).left();
        }
        // Dealt on the designed places, each place once.
        std::sort(lefts.begin(), lefts.end());
        EXPECT_EQ(lefts, (QList<double>{100, 240, 380, 520}));
        EXPECT_EQ(browser.evaluate(QStringLiteral("document.querySelectorAll('img[src=\"\"]').length")).toInt(), 0);

        ASSERT_TRUE(browser.pauseTime()) << browser.error().toStdString();
        ASSERT_TRUE(press(QStringLiteral("K1S1"), touch)) << browser.error().toStdString();
        EXPECT_EQ(visibility(QStringLiteral("lbK1S1")), QStringLiteral("visible"));
        EXPECT_TRUE(browser.evaluate(QStringLiteral("document.getElementById('imgK1S1').src")).toString().endsWith(
            QLatin1String("/K1S1.png")));
        ASSERT_TRUE(press(QStringLiteral("K1S1"), touch)); // the first card again: nothing
        ASSERT_TRUE(press(QStringLiteral("K3S1"), touch));
        // A press takes the page a few milliseconds of its clock: the delay is measured from here.
        const double chosen = pageNow();
        EXPECT_EQ(visibility(QStringLiteral("lbK3S1")), QStringLiteral("visible"));
        ASSERT_TRUE(press(QStringLiteral("K2S1"), touch)); // while a pair is shown: nothing
        EXPECT_EQ(visibility(QStringLiteral("lbK2S1")), QStringLiteral("hidden"));
        ASSERT_TRUE(browser.advanceTime(int(chosen + 970 - pageNow())));
        EXPECT_EQ(visibility(QStringLiteral("lbK3S1")), QStringLiteral("visible"));
        ASSERT_TRUE(browser.advanceTime(50));
        EXPECT_EQ(visibility(QStringLiteral("lbK1S1")), QStringLiteral("hidden")) << "the wrong pair turns back";
        EXPECT_EQ(visibility(QStringLiteral("lbK3S1")), QStringLiteral("hidden"));
        EXPECT_TRUE(shown(QStringLiteral("K1S1")) && shown(QStringLiteral("K3S1")));

        ASSERT_TRUE(press(QStringLiteral("K2S1"), touch));
        ASSERT_TRUE(press(QStringLiteral("K1S1"), touch));
        ASSERT_TRUE(browser.advanceTime(1050));
        EXPECT_FALSE(shown(QStringLiteral("K1S1")) || shown(QStringLiteral("K2S1"))) << "the right pair goes";
        EXPECT_TRUE(shown(QStringLiteral("K3S1")) && shown(QStringLiteral("K4S1")));

        ASSERT_TRUE(press(QStringLiteral("K4S1"), touch));
        ASSERT_TRUE(press(QStringLiteral("K3S1"), touch));
        ASSERT_TRUE(browser.advanceTimeUntilLoad(1100)) << browser.error().toStdString();
        EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Spil/pages/2.html"))) << pageAddress().toStdString();
        // The page counts the visit from the memory page it lists.
        EXPECT_EQ(text(QStringLiteral("lbK2S2")), QStringLiteral("Sider: 1"));
    }
    /// A click of the mouse or a tap of a finger on the object's middle.
    bool press(const QString &id, bool touch)
    {
        if (!touch)
            return browser.click(id);
        const QRectF box = browser.elementBox(id);
        return !box.isEmpty() && browser.tapAt(box.center());
    }
    /// Lets go of the last drop and waits for the page it turns to.
    void expectTurnTo(const QString &id, const QString &target, bool touch, const char *page)
    {
        const qsizetype mark = browser.eventMark();
        ASSERT_TRUE(dragOnto(id, target, touch));
        ASSERT_TRUE(browser.waitForLoadSince(mark)) << browser.error().toStdString();
        EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Spil/pages/") + QLatin1String(page))) << pageAddress().toStdString();
    }
    void expectPlacedAt(const QString &id, double left, double top)
    {
        const QRectF box = projectBox(id);
        EXPECT_NEAR(box.left(), left, 1.0) << id.toStdString();
        EXPECT_NEAR(box.top(), top, 1.0) << id.toStdString();
    }
};

} // namespace

// Cards lie face down in shuffled places; a wrong pair turns back after the page's delay, a
// right pair goes, and the last pair finishes the game, whose timeline turns the page.
TEST_F(HtmlGamesInBrowser, MemoryGamePlayedToItsEnd)
{
    playMemoryGameToItsEnd(false);
}

// The same game on a touch screen, played by taps alone.
TEST_F(HtmlGamesInBrowser, MemoryGamePlayedToItsEndByTouch)
{
    playMemoryGameToItsEnd(true);
}

// A timeline started by the shown page shows and hides at its steps' times; presses on the
// counted objects score once each, the counters show it, and the full score shows what the
// page names and turns to its score page; by clicks and by taps.
TEST_F(HtmlGamesInBrowser, PointsTimelineAndScorePage)
{
    byMouseAndTouch([&](bool touch) {
        // The page's clock stands still from before the page loads: its timeline starts on it.
        ASSERT_TRUE(browser.openWithTimePaused(pageFile("2.html"))) << browser.error().toStdString();
        EXPECT_FALSE(shown(QStringLiteral("B1S2")));
        EXPECT_EQ(text(QStringLiteral("lbK1S2")), QStringLiteral("Point: 0"));
        // The page started the timeline when it had loaded; its steps count from there.
        const double started =
            browser.evaluate(QStringLiteral("performance.getEntriesByType('navigation')[0].loadEventStart")).toDouble();
        const auto until = [&](double at) { return browser.advanceTime(qMax(0, int(started + at - pageNow()))); };
        ASSERT_TRUE(until(970));
        EXPECT_FALSE(shown(QStringLiteral("B1S2"))) << "shown before its step's time";
        ASSERT_TRUE(until(1030));
        EXPECT_TRUE(shown(QStringLiteral("B1S2"))) << "the show step at 1 s";
        ASSERT_TRUE(until(1970));
        EXPECT_TRUE(shown(QStringLiteral("B1S2")));
        ASSERT_TRUE(until(2030));
        EXPECT_FALSE(shown(QStringLiteral("B1S2"))) << "the hide step at 2 s";

        ASSERT_TRUE(press(QStringLiteral("Q1S2"), touch));
        ASSERT_TRUE(press(QStringLiteral("Q1S2"), touch));
        EXPECT_EQ(text(QStringLiteral("lbK1S2")), QStringLiteral("Point: 1"));
        EXPECT_EQ(text(QStringLiteral("B1S2label")), QStringLiteral("1"));
        EXPECT_FALSE(shown(QStringLiteral("Q3S2")));
        ASSERT_TRUE(press(QStringLiteral("Q2S2"), touch));
        ASSERT_TRUE(browser.advanceTimeUntilLoad(100)) << browser.error().toStdString();
        EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Spil/pages/3.html"))) << pageAddress().toStdString();
    });
}

// Every drag task, by mouse and by finger: a drop on no target or on another's target goes
// back, a drop on its own target stays centred there, a sorted button goes into its box; any
// of the shared targets takes either object; the fourth point turns to the score page.
TEST_F(HtmlGamesInBrowser, DragTasksFinishedByMouseAndTouch)
{
    withMouseAndTouch("3.html", [&](bool touch) {
        ASSERT_TRUE(dragOnto(QStringLiteral("B1S3"), QStringLiteral("Q2S3"), touch)) << browser.error().toStdString();
        expectPlacedAt(QStringLiteral("B1S3"), 100, 350);
        ASSERT_TRUE(dragOnto(QStringLiteral("B2S3"), QStringLiteral("B3S3"), touch));
        expectPlacedAt(QStringLiteral("B2S3"), 300, 350);
        // Let go on the empty page: an object without a target under it stays there.
        ASSERT_TRUE(browser.drag(browser.elementBox(QStringLiteral("K1S3")).center(), pagePoint(690, 250), touch));
        expectPlacedAt(QStringLiteral("K1S3"), 650, 210);

        ASSERT_TRUE(dragOnto(QStringLiteral("B1S3"), QStringLiteral("Q1S3"), touch));
        expectPlacedAt(QStringLiteral("B1S3"), 110, 60);
        ASSERT_TRUE(dragOnto(QStringLiteral("B3S3"), QStringLiteral("Q2S3"), touch));
        expectPlacedAt(QStringLiteral("B3S3"), 310, 60);
        // Sorting: the button goes into its box.
        ASSERT_TRUE(dragOnto(QStringLiteral("K1S3"), QStringLiteral("Q1S3"), touch));
        EXPECT_FALSE(shown(QStringLiteral("K1S3")));
        EXPECT_EQ(browser.evaluate(QStringLiteral("qrPoints")).toInt(), 3);
        // Locked where it was dropped.
        ASSERT_TRUE(dragOnto(QStringLiteral("B3S3"), QStringLiteral("Q3S3"), touch));
        expectPlacedAt(QStringLiteral("B3S3"), 310, 60);
        expectTurnTo(QStringLiteral("B2S3"), QStringLiteral("Q3S3"), touch, "4.html");
    });
}

// Crossword letters, by mouse and by finger: one let go on another letter's cell goes back,
// one on its own cell takes the cell's place and size and the cell goes; the solved word turns
// the page.
TEST_F(HtmlGamesInBrowser, CrosswordSolvedByDraggingLetters)
{
    withMouseAndTouch("4.html", [&](bool touch) {
        ASSERT_TRUE(dragOnto(QStringLiteral("K1S4"), QStringLiteral("Q1S4"), touch));
        expectPlacedAt(QStringLiteral("K1S4"), 300, 400);
        EXPECT_TRUE(shown(QStringLiteral("Q1S4")));
        ASSERT_TRUE(dragOnto(QStringLiteral("K1S4"), QStringLiteral("Q2S4"), touch));
        const QRectF placed = projectBox(QStringLiteral("K1S4"));
        EXPECT_NEAR(placed.left(), 360, 1.0);
        EXPECT_NEAR(placed.top(), 100, 1.0);
        EXPECT_NEAR(placed.width(), 60, 1.0);
        EXPECT_FALSE(shown(QStringLiteral("Q2S4")));
        expectTurnTo(QStringLiteral("K2S4"), QStringLiteral("Q1S4"), touch, "5.html");
    });
}

// A puzzle as the puzzle maker lays it out, and the pieces cut out of a picture made into a
// drag task, by mouse and by finger: a piece let go on the other's place goes back, one on its
// own place fills it (centred in a larger box), a locked board under the places stays, and
// the last piece turns the page.
TEST_F(HtmlGamesInBrowser, PiecesFinishedByMouseAndTouch)
{
    const struct
    {
        const char *page, *piece, *other, *own;
        QPointF home, placed;
        const char *lastPiece, *lastPlace, *next;
        bool board;
    } rows[] = {
        {"7.html", "B2S7", "Q2S7", "Q1S7", {60, 150}, {400, 200}, "B3S7", "Q2S7", "8.html", true},
        {"8.html", "B1S8", "Q2S8", "Q1S8", {100, 100}, {510, 315}, "B2S8", "Q2S8", "2.html", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.page);
        withMouseAndTouch(row.page, [&](bool touch) {
            const QString piece = QLatin1String(row.piece);
            ASSERT_TRUE(dragOnto(piece, QLatin1String(row.other), touch)) << browser.error().toStdString();
            expectPlacedAt(piece, row.home.x(), row.home.y());
            ASSERT_TRUE(dragOnto(piece, QLatin1String(row.own), touch));
            expectPlacedAt(piece, row.placed.x(), row.placed.y());
            if (row.board) {
                ASSERT_TRUE(browser.drag(pagePoint(470, 215), pagePoint(300, 500), touch));
                expectPlacedAt(QStringLiteral("B1S7"), 400, 200);
            }
            expectTurnTo(QLatin1String(row.lastPiece), QLatin1String(row.lastPlace), touch, row.next);
        });
        if (HasFatalFailure())
            return;
    }
}

// Click-to-place words: a wrong word on a cell is refused and the cell flashes; the right one
// takes the cell's place and size, the cell goes, and the point turns the page; by clicks
// and by taps.
TEST_F(HtmlGamesInBrowser, WordsPlacedByPressingWordAndCell)
{
    withMouseAndTouch("6.html", [&](bool touch) {
        ASSERT_TRUE(press(QStringLiteral("K2S6"), touch));
        ASSERT_TRUE(press(QStringLiteral("Q1S6"), touch));
        expectPlacedAt(QStringLiteral("K2S6"), 400, 400);
        EXPECT_TRUE(shown(QStringLiteral("Q1S6")));
        EXPECT_EQ(browser.evaluate(QStringLiteral("getComputedStyle(document.getElementById('Q1S6')).outlineColor")).toString(),
                  QStringLiteral("rgb(255, 0, 0)"));
        ASSERT_TRUE(press(QStringLiteral("K1S6"), touch));
        const qsizetype mark = browser.eventMark();
        ASSERT_TRUE(press(QStringLiteral("Q1S6"), touch));
        ASSERT_TRUE(browser.waitForLoadSince(mark)) << browser.error().toStdString();
        EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Spil/index.html"))) << pageAddress().toStdString();
    });
}

// On a touch screen a tap turns a card and a pair of taps is judged as a pair of presses.
TEST_F(HtmlGamesInBrowser, MemoryCardsTurnByTouch)
{
    ASSERT_TRUE(browser.enableTouch()) << browser.error().toStdString();
    openPage(index());
    ASSERT_TRUE(browser.pauseTime()) << browser.error().toStdString();
    ASSERT_TRUE(browser.tapAt(browser.elementBox(QStringLiteral("K3S1")).center()));
    EXPECT_EQ(visibility(QStringLiteral("lbK3S1")), QStringLiteral("visible"));
    ASSERT_TRUE(browser.tapAt(browser.elementBox(QStringLiteral("K4S1")).center()));
    EXPECT_TRUE(shown(QStringLiteral("K4S1")));
    ASSERT_TRUE(browser.advanceTime(1050));
    EXPECT_FALSE(shown(QStringLiteral("K3S1")) || shown(QStringLiteral("K4S1"))) << "the right pair goes after the page's delay";
}

// The page's entry field judges its answer: a wrong one on Enter (its OK) empties the field,
// a right one (case and marks do not count) shows what the field names.
TEST_F(HtmlGamesInBrowser, TypedAnswerJudgedOnEnter)
{
    openPage(pageFile("5.html"));
    ASSERT_TRUE(browser.click(QStringLiteral("T1S5")));
    ASSERT_TRUE(browser.typeText(QStringLiteral("hu"))) << browser.error().toStdString();
    EXPECT_EQ(browser.evaluate(QStringLiteral("document.getElementById('T1S5').value")).toString(), QStringLiteral("hu"));
    ASSERT_TRUE(browser.pressKey(QStringLiteral("Enter")));
    EXPECT_EQ(browser.evaluate(QStringLiteral("document.getElementById('T1S5').value")).toString(), QString());
    ASSERT_TRUE(browser.typeText(QStringLiteral("HUS!")));
    EXPECT_FALSE(shown(QStringLiteral("Q1S5"))) << "a right answer waits for the OK";
    ASSERT_TRUE(browser.pressKey(QStringLiteral("Enter")));
    EXPECT_TRUE(shown(QStringLiteral("Q1S5")));
}

namespace {

/// The games project with the memory pop-up asked for on every pair.
class HtmlMemoryPopupInBrowser : public HtmlGamesInBrowser
{
protected:
    void SetUp() override
    {
        packFixture("web_games", QStringLiteral("Spil"), [](const QString &folder) {
            core::IniDocument project(folder + QStringLiteral("Spil.qtb"));
            project.writeInteger(QStringLiteral("Project"), QStringLiteral("MemPopup"), 3);
            ASSERT_TRUE(project.updateFile());
        });
    }
};

} // namespace

// The two chosen cards are shown large over the page, the first on the left, and the pair is
// judged once a press closes them.
TEST_F(HtmlMemoryPopupInBrowser, PairShownUntilPressed)
{
    openPage(index());
    ASSERT_TRUE(browser.pauseTime()) << browser.error().toStdString();
    ASSERT_TRUE(browser.click(QStringLiteral("K2S1")));
    ASSERT_TRUE(browser.click(QStringLiteral("K1S1")));
    ASSERT_TRUE(shown(QStringLiteral("qrMemoryPopup")));
    EXPECT_EQ(text(QStringLiteral("qrMemoryPopup1")) + text(QStringLiteral("qrMemoryPopup2")), QStringLiteral("solsol"));
    const QRectF first = browser.elementBox(QStringLiteral("qrMemoryPopup1"));
    EXPECT_NEAR(first.width(), std::round(400 * 0.9), 1.0);
    ASSERT_TRUE(browser.advanceTime(5000));
    EXPECT_TRUE(shown(QStringLiteral("K1S1"))) << "the pair waits for the pop-up";
    ASSERT_TRUE(browser.click(QStringLiteral("qrMemoryPopup")));
    EXPECT_FALSE(shown(QStringLiteral("K1S1")) || shown(QStringLiteral("K2S1")));
    EXPECT_TRUE(browser.evaluate(QStringLiteral("document.getElementById('qrMemoryPopup') === null")).toBool());
}

namespace {

/// The games project whose first page has a forward arrow, and whose first counted visit
/// runs the visit events: a change to page 5.
class HtmlPageVisitsInBrowser : public HtmlGamesInBrowser
{
protected:
    void SetUp() override
    {
        packFixture("web_games", QStringLiteral("Spil"), [](const QString &folder) {
            core::IniDocument project(folder + QStringLiteral("Spil.qtb"));
            project.deleteKey(QStringLiteral("Side1"), QStringLiteral("HideRight"));
            project.writeInteger(QStringLiteral("Project"), QStringLiteral("PageVisitMax"), 1);
            project.writeInteger(QStringLiteral("Project"), QStringLiteral("PageVisited"), 5);
            ASSERT_TRUE(project.updateFile());
        });
    }
};

} // namespace

// The page that counts the visit from the first page reaches the project's maximum and turns
// to the visits' page.
TEST_F(HtmlPageVisitsInBrowser, MaximumOfVisitsTurnsToItsPage)
{
    openPage(index());
    ASSERT_TRUE(browser.clickAndWaitForLoad(QStringLiteral("right"))) << browser.error().toStdString();
    // The visited page turns on as it loads: the check is asked again once the next page is there.
    bool turned = false;
    for (int attempt = 0; attempt < 3 && !turned; ++attempt)
        turned = browser.waitFor(QStringLiteral("location.pathname.endsWith('/pages/5.html') && "
                                                "typeof qrCurrentPage === 'string' && qrCurrentPage === '5'"));
    EXPECT_TRUE(turned) << pageAddress().toStdString();
}
