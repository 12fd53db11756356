#include "html_browser_fixture.h"

#include <QFile>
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
    bool exists(const QString &id)
    {
        return browser.evaluate(QStringLiteral("document.getElementById('%1') !== null").arg(id)).toBool();
    }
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
    /// The memory page played to its end by clicks: the page's clock stands still from the
    /// first press on, so the page's delays are timed exactly.
    void playMemoryGameToItsEnd()
    {
        const bool touch = false;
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
        ASSERT_TRUE(handled(QStringLiteral("qrMemory.first === 'K1S1'")));
        EXPECT_EQ(visibility(QStringLiteral("lbK1S1")), QStringLiteral("visible"));
        EXPECT_TRUE(browser.evaluate(QStringLiteral("document.getElementById('imgK1S1').src")).toString().endsWith(
            QLatin1String("/K1S1.png")));
        ASSERT_TRUE(press(QStringLiteral("K1S1"), touch)) << browser.error().toStdString(); // the first card again: nothing
        ASSERT_TRUE(press(QStringLiteral("K3S1"), touch)) << browser.error().toStdString();
        ASSERT_TRUE(handled(QStringLiteral("qrMemory.busy")));
        // A press takes the page a few milliseconds of its clock: the delay is measured from here.
        const double chosen = pageNow();
        EXPECT_EQ(visibility(QStringLiteral("lbK3S1")), QStringLiteral("visible"));
        ASSERT_TRUE(press(QStringLiteral("K2S1"), touch)) << browser.error().toStdString(); // while a pair is shown: nothing
        EXPECT_EQ(visibility(QStringLiteral("lbK2S1")), QStringLiteral("hidden"));
        ASSERT_TRUE(browser.advanceTime(int(chosen + 970 - pageNow())));
        EXPECT_EQ(visibility(QStringLiteral("lbK3S1")), QStringLiteral("visible"));
        ASSERT_TRUE(browser.advanceTime(50));
        EXPECT_EQ(visibility(QStringLiteral("lbK1S1")), QStringLiteral("hidden")) << "the wrong pair turns back";
        EXPECT_EQ(visibility(QStringLiteral("lbK3S1")), QStringLiteral("hidden"));
        EXPECT_TRUE(shown(QStringLiteral("K1S1")) && shown(QStringLiteral("K3S1")));

        ASSERT_TRUE(press(QStringLiteral("K2S1"), touch)) << browser.error().toStdString();
        ASSERT_TRUE(press(QStringLiteral("K1S1"), touch)) << browser.error().toStdString();
        ASSERT_TRUE(handled(QStringLiteral("qrMemory.busy")));
        ASSERT_TRUE(browser.advanceTime(1050));
        EXPECT_FALSE(shown(QStringLiteral("K1S1")) || shown(QStringLiteral("K2S1"))) << "the right pair goes";
        EXPECT_TRUE(shown(QStringLiteral("K3S1")) && shown(QStringLiteral("K4S1")));

        ASSERT_TRUE(press(QStringLiteral("K4S1"), touch)) << browser.error().toStdString();
        ASSERT_TRUE(press(QStringLiteral("K3S1"), touch)) << browser.error().toStdString();
        ASSERT_TRUE(handled(QStringLiteral("qrMemory.busy")));
        ASSERT_TRUE(browser.advanceTimeUntilLoad(1100)) << browser.error().toStdString();
        EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Spil/pages/2.html"))) << pageAddress().toStdString();
        // The page counts the visit from the memory page it lists.
        EXPECT_EQ(text(QStringLiteral("lbK2S2")), QStringLiteral("Sider: 1"));
    }
    /// The spelling page played to its end by clicks or by taps, each in a browser of its own:
    /// the page's clock stands still from the last letter on.
    void spellTheSpellingPage(bool touch)
    {
        if (touch)
            ASSERT_TRUE(browser.enableTouch()) << browser.error().toStdString();
        const QStringList keys = {QStringLiteral("K3S9"), QStringLiteral("K4S9"), QStringLiteral("K5S9")};
        const auto answer = [&] {
            return browser.evaluate(QStringLiteral("document.getElementById('T1S9').value")).toString();
        };
        openPage(pageFile("9.html"));
        EXPECT_EQ(text(QStringLiteral("lbK3S9")) + text(QStringLiteral("lbK4S9")) + text(QStringLiteral("lbK5S9")),
                  QStringLiteral("SOL"));
        QList<double> lefts;
        for (const QString &key : keys)
            lefts << projectBox(key).left();
        std::sort(lefts.begin(), lefts.end());
        EXPECT_EQ(lefts, (QList<double>{200, 290, 380})) << "the keys trade their places";
        EXPECT_EQ(visibility(QStringLiteral("eraseText")), QStringLiteral("hidden"));

        ASSERT_TRUE(press(QStringLiteral("K6S9"), touch)) << browser.error().toStdString();
        EXPECT_EQ(text(QStringLiteral("lbK3S9")), QStringLiteral("s")) << "the swap key";
        ASSERT_TRUE(press(QStringLiteral("K6S9"), touch)) << browser.error().toStdString();
        EXPECT_EQ(text(QStringLiteral("lbK3S9")), QStringLiteral("S"));

        ASSERT_TRUE(press(QStringLiteral("K4S9"), touch)) << browser.error().toStdString();
        EXPECT_EQ(answer(), QString()) << "o is not the first letter";
        EXPECT_NEAR(projectBox(QStringLiteral("K3S9")).width(), 85, 1.0) << "one wrong letter gives no hint";
        ASSERT_TRUE(press(QStringLiteral("K5S9"), touch)) << browser.error().toStdString();
        EXPECT_EQ(answer(), QString());
        const QRectF marked = projectBox(QStringLiteral("K3S9"));
        EXPECT_NEAR(marked.width(), 99, 1.0) << "the second wrong letter marks the s";
        EXPECT_EQ(browser.evaluate(QStringLiteral("getComputedStyle(document.getElementById('K3S9')).backgroundColor")).toString(),
                  QStringLiteral("rgb(255, 255, 0)"));
        EXPECT_EQ(browser.evaluate(QStringLiteral("getComputedStyle(document.getElementById('lbK3S9')).color")).toString(),
                  QStringLiteral("rgb(255, 0, 0)"));
        EXPECT_NEAR(projectBox(QStringLiteral("K4S9")).width(), 85, 1.0);

        ASSERT_TRUE(press(QStringLiteral("K3S9"), touch)) << browser.error().toStdString();
        EXPECT_EQ(answer(), QStringLiteral("s"));
        EXPECT_NEAR(projectBox(QStringLiteral("K3S9")).width(), 85, 1.0) << "a right letter takes the mark away";
        EXPECT_NEAR(projectBox(QStringLiteral("K3S9")).left(), marked.left() + 7, 1.0);
        ASSERT_TRUE(press(QStringLiteral("K4S9"), touch)) << browser.error().toStdString();
        // The clock stops before the last letter: the timeline it starts runs on it alone.
        ASSERT_TRUE(browser.pauseTime()) << browser.error().toStdString();
        ASSERT_TRUE(press(QStringLiteral("K5S9"), touch)) << browser.error().toStdString();
        ASSERT_TRUE(handled(QStringLiteral("document.getElementById('T1S9').value === 'sol'")));
        const double spelled = pageNow();
        ASSERT_TRUE(browser.advanceTime(int(spelled + 1250 - pageNow())));
        EXPECT_FALSE(exists(QStringLiteral("qrEndPanel"))) << "the page changes 40 thirtieths of a second after the right word";
        ASSERT_TRUE(browser.advanceTime(200));
        EXPECT_TRUE(shown(QStringLiteral("qrEndPanel")));
        EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Spil/pages/9.html"))) << pageAddress().toStdString();
    }
    /// On a stopped clock a tap's click can reach the page a little later than the tap: the
    /// clock moves on a millisecond at a time until the page has taken the press, so that what
    /// the press starts is timed from it.
    bool handled(const QString &condition)
    {
        for (int ms = 0; ms < 2000; ++ms) {
            if (browser.evaluate(condition).toBool())
                return true;
            if (!browser.advanceTime(1))
                return false;
        }
        return browser.evaluate(condition).toBool();
    }
    /// A click of the mouse or a tap of a finger on the object's middle.
    bool press(const QString &id, bool touch)
    {
        if (!touch)
            return browser.click(id);
        const QRectF box = browser.elementBox(id);
        return !box.isEmpty() && browser.tapAt(box.center());
    }
    /// A tap on the page's running clock that returns once the page has had the click the tap
    /// makes, so that what the test reads next follows the tap.
    bool tap(const QString &id)
    {
        const int before = browser
                               .evaluate(QStringLiteral("(function () { if (window.taps === undefined) {"
                                                        " window.taps = 0; document.addEventListener('click',"
                                                        " function () { window.taps++; }, true); } return window.taps; })()"))
                               .toInt();
        return press(id, true) && browser.waitFor(QStringLiteral("window.taps > %1").arg(before));
    }
    /// The object is shown and its label visible (a memory card's face is up).
    QString faceUp(const char *card)
    {
        return QStringLiteral("getComputedStyle(document.getElementById('lb%1')).visibility === 'visible'").arg(QLatin1String(card));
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

/// The games by touch, a suite of their own: a tap waits the page's delays on its running
/// clock, and with the games by mouse the suite would outlast a loaded machine's time limit.
class HtmlGamesByTouch : public HtmlGamesInBrowser
{
};

/// The memory game by mouse and the drag games are suites of their own too: together with the
/// other games they came near the time limit of a suite on a loaded machine.
class HtmlMemoryGameInBrowser : public HtmlGamesInBrowser
{
};
class HtmlDragGamesInBrowser : public HtmlGamesInBrowser
{
};

/// A tablet standing upright, turned on its side and back while the learner plays.
class HtmlGamesOnTurnedTablet : public HtmlGamesInBrowser
{
protected:
    HtmlGamesOnTurnedTablet() { browserSize = QSize(768, 1024); }
    bool turn()
    {
        browserSize.transpose();
        return browser.resizeWindow(browserSize.width(), browserSize.height());
    }
};

} // namespace

// Cards lie face down in shuffled places; a wrong pair turns back after the page's delay, a
// right pair goes, and the last pair finishes the game, whose timeline turns the page.
TEST_F(HtmlMemoryGameInBrowser, MemoryGamePlayedToItsEnd)
{
    playMemoryGameToItsEnd();
}

// The same game on a touch screen, played by taps alone.
// The delays are timed in the game played by clicks: on a stopped clock a loaded machine's
// browser answers a tap that follows another only after much of the page's time has passed,
// so the taps play on the page's running clock and each waits for what it does.
TEST_F(HtmlGamesByTouch, MemoryGamePlayedToItsEndByTouch)
{
    ASSERT_TRUE(browser.enableTouch()) << browser.error().toStdString();
    openPage(index());
    ASSERT_TRUE(tap(QStringLiteral("K1S1"))) << browser.error().toStdString();
    ASSERT_TRUE(browser.waitFor(QStringLiteral("qrMemory.first === 'K1S1' && ") + faceUp("K1S1")));
    EXPECT_TRUE(browser.evaluate(QStringLiteral("document.getElementById('imgK1S1').src")).toString().endsWith(
        QLatin1String("/K1S1.png")));
    ASSERT_TRUE(tap(QStringLiteral("K1S1"))) << browser.error().toStdString(); // the first card again: nothing
    EXPECT_EQ(browser.evaluate(QStringLiteral("qrMemory.first")).toString(), QStringLiteral("K1S1"));
    EXPECT_FALSE(browser.evaluate(QStringLiteral("qrMemory.busy")).toBool());

    ASSERT_TRUE(tap(QStringLiteral("K3S1"))) << browser.error().toStdString();
    ASSERT_TRUE(browser.waitFor(QStringLiteral("!qrMemory.busy && qrMemory.first === null")));
    EXPECT_FALSE(browser.evaluate(faceUp("K1S1")).toBool()) << "the wrong pair turns back";
    EXPECT_FALSE(browser.evaluate(faceUp("K3S1")).toBool());
    EXPECT_TRUE(shown(QStringLiteral("K1S1")) && shown(QStringLiteral("K3S1")));

    ASSERT_TRUE(tap(QStringLiteral("K2S1"))) << browser.error().toStdString();
    ASSERT_TRUE(tap(QStringLiteral("K1S1"))) << browser.error().toStdString();
    ASSERT_TRUE(browser.waitFor(QStringLiteral("!qrMemory.busy && qrMemory.first === null")));
    EXPECT_FALSE(shown(QStringLiteral("K1S1")) || shown(QStringLiteral("K2S1"))) << "the right pair goes";
    EXPECT_TRUE(shown(QStringLiteral("K3S1")) && shown(QStringLiteral("K4S1")));

    ASSERT_TRUE(tap(QStringLiteral("K4S1"))) << browser.error().toStdString();
    const qsizetype mark = browser.eventMark();
    ASSERT_TRUE(press(QStringLiteral("K3S1"), true)) << browser.error().toStdString();
    ASSERT_TRUE(browser.waitForLoadSince(mark)) << browser.error().toStdString();
    EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Spil/pages/2.html"))) << pageAddress().toStdString();
    EXPECT_EQ(text(QStringLiteral("lbK2S2")), QStringLiteral("Sider: 1"));
}

// A timeline started by the shown page shows and hides at its steps' times; presses on the
// counted objects score once each, the counters show it, and the full score shows what the
// page names and turns to its score page; by clicks and by taps.
TEST_F(HtmlGamesInBrowser, PointsTimelineAndScorePage)
{
    {
        const bool touch = false;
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

        ASSERT_TRUE(press(QStringLiteral("Q1S2"), touch)) << browser.error().toStdString();
        ASSERT_TRUE(press(QStringLiteral("Q1S2"), touch)) << browser.error().toStdString();
        EXPECT_EQ(text(QStringLiteral("lbK1S2")), QStringLiteral("Point: 1"));
        EXPECT_EQ(text(QStringLiteral("B1S2label")), QStringLiteral("1"));
        EXPECT_FALSE(shown(QStringLiteral("Q3S2")));
        ASSERT_TRUE(press(QStringLiteral("Q2S2"), touch)) << browser.error().toStdString();
        ASSERT_TRUE(browser.advanceTimeUntilLoad(100)) << browser.error().toStdString();
        EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Spil/pages/3.html"))) << pageAddress().toStdString();
    }
}

// The same points by taps, on the page's running clock (see the memory game by touch).
TEST_F(HtmlGamesByTouch, PointsAndScorePageByTouch)
{
    ASSERT_TRUE(browser.enableTouch()) << browser.error().toStdString();
    openPage(pageFile("2.html"));
    EXPECT_EQ(text(QStringLiteral("lbK1S2")), QStringLiteral("Point: 0"));
    ASSERT_TRUE(tap(QStringLiteral("Q1S2"))) << browser.error().toStdString();
    ASSERT_TRUE(tap(QStringLiteral("Q1S2"))) << browser.error().toStdString();
    EXPECT_EQ(text(QStringLiteral("lbK1S2")), QStringLiteral("Point: 1"));
    EXPECT_EQ(text(QStringLiteral("B1S2label")), QStringLiteral("1"));
    EXPECT_FALSE(shown(QStringLiteral("Q3S2")));
    const qsizetype mark = browser.eventMark();
    ASSERT_TRUE(press(QStringLiteral("Q2S2"), true)) << browser.error().toStdString();
    ASSERT_TRUE(browser.waitForLoadSince(mark)) << browser.error().toStdString();
    EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Spil/pages/3.html"))) << pageAddress().toStdString();
}

// Every drag task, by mouse and by finger: a drop on no target or on another's target goes
// back, a drop on its own target stays centred there, a sorted button goes into its box; any
// of the shared targets takes either object; the fourth point turns to the score page.
TEST_F(HtmlDragGamesInBrowser, DragTasksFinishedByMouseAndTouch)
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
TEST_F(HtmlDragGamesInBrowser, CrosswordSolvedByDraggingLetters)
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

namespace {

/// The crossword page with one letter that lost its `Dragable`, as a match-style page's letters
/// have none.
class HtmlCrosswordLetterWithoutDragable : public HtmlGamesInBrowser
{
protected:
    void SetUp() override
    {
        packFixture("web_games", QStringLiteral("Spil"), [](const QString &folder) {
            core::IniDocument project(folder + QStringLiteral("Spil.qtb"));
            project.deleteKey(QStringLiteral("K1S4"), QStringLiteral("Dragable"));
            ASSERT_TRUE(project.updateFile());
        });
    }
};

} // namespace

// A crossword letter without its `Dragable` cannot be dragged, as in the programs: let go on
// its own cell it is still at its place and scores nothing; the letter that has it still lands.
TEST_F(HtmlCrosswordLetterWithoutDragable, StaysWhereItIs)
{
    withMouseAndTouch("4.html", [&](bool touch) {
        ASSERT_TRUE(dragOnto(QStringLiteral("K1S4"), QStringLiteral("Q2S4"), touch)) << browser.error().toStdString();
        expectPlacedAt(QStringLiteral("K1S4"), 300, 400);
        EXPECT_TRUE(shown(QStringLiteral("Q2S4")));
        ASSERT_TRUE(dragOnto(QStringLiteral("K2S4"), QStringLiteral("Q1S4"), touch));
        expectPlacedAt(QStringLiteral("K2S4"), 300, 100);
        EXPECT_EQ(browser.evaluate(QStringLiteral("qrPoints")).toInt(), 1);
    });
}

// A puzzle as the puzzle maker lays it out, and the pieces cut out of a picture made into a
// drag task, by mouse and by finger: a piece let go on another's place goes back, one on its
// own place fills it (centred in a larger box), a locked board under the places stays, and
// the last piece turns the page. A piece lying under a target takes the press, as in the
// Viewer a press goes through the invisible target to it: wholly covered on the puzzle, its
// middle covered on the cut picture.
TEST_F(HtmlDragGamesInBrowser, PiecesFinishedByMouseAndTouch)
{
    const struct
    {
        const char *page, *strayPiece, *other;
        QPointF home;
        const char *piece, *own;
        QPointF placed;
        const char *lastPiece, *lastPlace, *next;
        bool board;
    } rows[] = {
        {"7.html", "B3S7", "Q1S7", {80, 350}, "B2S7", "Q1S7", {400, 200}, "B3S7", "Q2S7", "8.html", true},
        {"8.html", "B1S8", "Q2S8", {100, 100}, "B1S8", "Q1S8", {510, 315}, "B2S8", "Q2S8", "2.html", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.page);
        withMouseAndTouch(row.page, [&](bool touch) {
            const QString stray = QLatin1String(row.strayPiece);
            ASSERT_TRUE(dragOnto(stray, QLatin1String(row.other), touch)) << browser.error().toStdString();
            expectPlacedAt(stray, row.home.x(), row.home.y());
            const QString piece = QLatin1String(row.piece);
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

// The spelling page as the click-and-spell template makes it, by clicks: the letter keys show
// capitals in shuffled places and the swap key turns their case; a wrong letter is refused,
// the second in a row marks the key of the letter expected, a right one goes into the answer
// field in small letters and takes the mark away; the spelled word starts the page's point
// timeline, whose page change after the last page ends the project with the end panel. The
// field has no erase button, as its page asks.
TEST_F(HtmlGamesInBrowser, SpellingPageSpelledByMouse)
{
    spellTheSpellingPage(false);
}

// The same page on a touch screen, spelled by taps alone.
TEST_F(HtmlGamesByTouch, SpellingPageSpelledByTouch)
{
    spellTheSpellingPage(true);
}

// After the last page the project ends as in the Viewer: the end panel on its own colour with
// its three buttons side by side in the middle, each leading where the Viewer's does: back to
// the last page, to the first page, or to the closing page, which stays; by clicks and by
// taps, reached by the forward arrow of the last page.
TEST_F(HtmlGamesInBrowser, EndPanelOffersTheViewersThreeChoices)
{
    const struct
    {
        const char *button, *lands;
    } rows[] = {{"qrEndBack", "/Spil/pages/9.html"}, {"qrEndFirst", "/Spil/index.html"}, {"qrEndStop", "/Spil/pages/exit.htm"}};
    byMouseAndTouch([&](bool touch) {
        for (const auto &row : rows) {
            SCOPED_TRACE(row.button);
            openPage(pageFile("9.html"));
            EXPECT_FALSE(exists(QStringLiteral("qrEndPanel")));
            ASSERT_TRUE(press(QStringLiteral("right"), touch)) << browser.error().toStdString();
            ASSERT_TRUE(shown(QStringLiteral("qrEndPanel")));
            EXPECT_EQ(browser.evaluate(QStringLiteral("getComputedStyle(document.getElementById('qrEndPanel')).backgroundColor"))
                          .toString(),
                      QStringLiteral("rgb(0, 83, 162)"));
            EXPECT_FALSE(shown(QStringLiteral("right")));
            // A large button of the Viewer for a 600 high 4:3 window: 600 / 1050 × 140 × 0.8.
            const QRectF back = browser.elementBox(QStringLiteral("qrEndBack"));
            const QRectF first = browser.elementBox(QStringLiteral("qrEndFirst"));
            const QRectF stop = browser.elementBox(QStringLiteral("qrEndStop"));
            EXPECT_NEAR(back.width(), 64, 1.0);
            EXPECT_NEAR(first.left() - back.right(), 10, 1.0);
            EXPECT_NEAR(stop.left() - first.right(), 10, 1.0);
            EXPECT_NEAR((back.left() + stop.right()) / 2, 400, 1.0);
            EXPECT_NEAR(back.center().y(), 300, 1.0);

            const qsizetype mark = browser.eventMark();
            ASSERT_TRUE(press(QLatin1String(row.button), touch)) << browser.error().toStdString();
            ASSERT_TRUE(browser.waitForLoadSince(mark)) << browser.error().toStdString();
            EXPECT_TRUE(pageAddress().endsWith(QLatin1String(row.lands))) << pageAddress().toStdString();
        }
        // The closing page ends the play: it shows the closing logo and goes nowhere.
        EXPECT_EQ(text(QStringLiteral("qrClosingLogo")), QStringLiteral("Quorelle"));
        EXPECT_EQ(browser.evaluate(QStringLiteral("document.querySelectorAll('meta[http-equiv=refresh], script').length")).toInt(), 0);
    });
}

// Click-to-place words: a wrong word on a cell is refused and the cell flashes; the right one
// takes the cell's place and size, the cell goes, and the point turns the page; by clicks
// and by taps.
TEST_F(HtmlGamesInBrowser, WordsPlacedByPressingWordAndCell)
{
    withMouseAndTouch("6.html", [&](bool touch) {
        // The flash lasts 150 ms, less than a busy machine may take to ask after it: every
        // outline the cell is given is kept as it is given, whenever the test reads it.
        browser.evaluate(QStringLiteral(
            "window.qrTestOutlines = [];"
            "new MutationObserver(function () {"
            "  window.qrTestOutlines.push(getComputedStyle(document.getElementById('Q1S6')).outlineColor);"
            "}).observe(document.getElementById('Q1S6'), {attributes: true, attributeFilter: ['style']});"
            "true"));
        ASSERT_TRUE(press(QStringLiteral("K2S6"), touch)) << browser.error().toStdString();
        ASSERT_TRUE(press(QStringLiteral("Q1S6"), touch)) << browser.error().toStdString();
        expectPlacedAt(QStringLiteral("K2S6"), 400, 400);
        EXPECT_TRUE(shown(QStringLiteral("Q1S6")));
        EXPECT_TRUE(browser.waitFor(QStringLiteral("window.qrTestOutlines.indexOf('rgb(255, 0, 0)') >= 0")))
            << "the refused cell flashes red: "
            << browser.evaluate(QStringLiteral("JSON.stringify(window.qrTestOutlines)")).toString().toStdString();
        ASSERT_TRUE(press(QStringLiteral("K1S6"), touch)) << browser.error().toStdString();
        const qsizetype mark = browser.eventMark();
        ASSERT_TRUE(press(QStringLiteral("Q1S6"), touch)) << browser.error().toStdString();
        ASSERT_TRUE(browser.waitForLoadSince(mark)) << browser.error().toStdString();
        EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Spil/index.html"))) << pageAddress().toStdString();
    });
}

// On a touch screen a tap turns a card and a pair of taps is judged as a pair of presses.
TEST_F(HtmlGamesByTouch, MemoryCardsTurnByTouch)
{
    ASSERT_TRUE(browser.enableTouch()) << browser.error().toStdString();
    openPage(index());
    ASSERT_TRUE(tap(QStringLiteral("K3S1"))) << browser.error().toStdString();
    EXPECT_TRUE(browser.evaluate(faceUp("K3S1")).toBool());
    ASSERT_TRUE(tap(QStringLiteral("K4S1"))) << browser.error().toStdString();
    ASSERT_TRUE(browser.waitFor(QStringLiteral("!qrMemory.busy && qrMemory.first === null")));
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

namespace {

/// The games project in a browser window larger than its pages, as a learner's screen is.
class HtmlGamesInWideWindow : public HtmlGamesInBrowser
{
protected:
    void SetUp() override
    {
        browserSize = QSize(1280, 1024);
        packFixture("web_games", QStringLiteral("Spil"));
    }
};

} // namespace

// The arrows are as large as the Viewer makes them on that screen: a fourteenth of the
// drawn page's width (91 of the page's 800 units), not the editor's 57; they stand where the
// Viewer puts them: at the project's stored top, 20 units in from either side.
TEST_F(HtmlGamesInWideWindow, ArrowsSizedAsTheViewerSizesThem)
{
    openPage(pageFile("9.html"));
    const QRectF right = browser.elementBox(QStringLiteral("right"));
    EXPECT_NEAR(right.width(), 146, 1.0);
    EXPECT_NEAR(right.height(), 146, 1.0);
    const Area a = area();
    EXPECT_NEAR(right.right(), a.left + 780 * a.scale, 1.0);
    EXPECT_NEAR(right.top(), a.top + 530 * a.scale, 1.0);
    const QRectF back = browser.elementBox(QStringLiteral("left"));
    EXPECT_NEAR(back.width(), 146, 1.0);
    EXPECT_NEAR(back.left(), a.left + 20 * a.scale, 1.0);
    EXPECT_NEAR(back.top(), right.top(), 1.0);
}

// A turned tablet draws the task as the learner left it: after the first drop the tablet turns
// on its side, the dropped piece or letter stays on its place at its size and stays locked
// there; turned upright again, the rest of the task is done by finger to its page turn.
TEST_F(HtmlGamesOnTurnedTablet, TaskHalfDoneStaysHalfDoneWhenTheTabletTurns)
{
    const struct
    {
        const char *page, *piece, *target;
        QRectF placed;
        const char *next[2][2];
        const char *lastPiece, *lastTarget, *turnsTo;
    } rows[] = {
        {"3.html", "B1S3", "Q1S3", {110, 60, 80, 80}, {{"B3S3", "Q2S3"}, {"K1S3", "Q1S3"}}, "B2S3", "Q3S3", "4.html"},
        {"4.html", "K1S4", "Q2S4", {360, 100, 60, 60}, {{nullptr, nullptr}, {nullptr, nullptr}}, "K2S4", "Q1S4", "5.html"},
        {"7.html", "B2S7", "Q1S7", {400, 200, 0, 0}, {{nullptr, nullptr}, {nullptr, nullptr}}, "B3S7", "Q2S7", "8.html"},
    };
    ASSERT_TRUE(browser.enableTouch()) << browser.error().toStdString();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.page);
        if (browserSize.width() > browserSize.height())
            ASSERT_TRUE(turn()) << browser.error().toStdString();
        openPage(pageFile(row.page));
        const QString piece = QLatin1String(row.piece);
        ASSERT_TRUE(dragOnto(piece, QLatin1String(row.target), true)) << browser.error().toStdString();
        const QRectF before = projectBox(piece);
        EXPECT_NEAR(before.left(), row.placed.left(), 1.0);
        EXPECT_NEAR(before.top(), row.placed.top(), 1.0);
        const int points = browser.evaluate(QStringLiteral("qrPoints")).toInt();
        EXPECT_EQ(points, 1);

        ASSERT_TRUE(turn()) << browser.error().toStdString();
        const QRectF turned = projectBox(piece);
        EXPECT_NEAR(turned.left(), before.left(), 1.0) << "the dropped object stays on its target";
        EXPECT_NEAR(turned.top(), before.top(), 1.0);
        EXPECT_NEAR(turned.width(), before.width(), 1.0);
        EXPECT_NEAR(turned.height(), before.height(), 1.0);
        if (row.placed.width() > 0)
            EXPECT_NEAR(turned.width(), row.placed.width(), 1.0) << "a placed letter keeps its cell's size";
        // Locked on its target: a finger cannot take it away.
        ASSERT_TRUE(browser.drag(browser.elementBox(piece).center(), pagePoint(700, 550), true));
        EXPECT_NEAR(projectBox(piece).left(), before.left(), 1.0) << "still locked";

        ASSERT_TRUE(turn()) << browser.error().toStdString();
        EXPECT_NEAR(projectBox(piece).left(), before.left(), 1.0);
        for (const auto &next : row.next) {
            if (!next[0])
                continue;
            ASSERT_TRUE(dragOnto(QLatin1String(next[0]), QLatin1String(next[1]), true));
        }
        EXPECT_EQ(browser.evaluate(QStringLiteral("qrPoints")).toInt(), points + (row.next[0][0] ? 2 : 0));
        expectTurnTo(QLatin1String(row.lastPiece), QLatin1String(row.lastTarget), true, row.turnsTo);
        if (HasFatalFailure())
            return;
    }
}

// Two letter keys in the page's shuffle set always trade places, as in the programs: with the
// draws that would leave a plain shuffle as it was, and in fifty page shows by chance.
TEST_F(HtmlGamesInBrowser, TwoBlendKeysAlwaysSwap)
{
    const QString settings = root + projectName + QStringLiteral("/pages/data/qrIniScript.js");
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray packed = file.readAll();
    file.close();
    // The spelling page's set holds two keys; the third keeps its place.
    const QByteArray twoKeys = "\r\n(function () {\r\n    var stored = readIni;\r\n"
                               "    readIni = function (type, section, key, value) {\r\n"
                               "        if (section === 'Side9' && key === 'BLObjects') return 'K3S9 K4S9';\r\n"
                               "        return stored(type, section, key, value);\r\n    };\r\n})();\r\n";
    const auto write = [&](const QByteArray &script) {
        QFile out(settings);
        return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(script) == script.size();
    };
    const auto expectSwapped = [&] {
        EXPECT_NEAR(projectBox(QStringLiteral("K3S9")).left(), 290, 1.0);
        EXPECT_NEAR(projectBox(QStringLiteral("K4S9")).left(), 200, 1.0);
        EXPECT_NEAR(projectBox(QStringLiteral("K5S9")).left(), 380, 1.0);
    };
    for (const char *draw : {"0", "0.5", "0.999999"}) {
        SCOPED_TRACE(draw);
        ASSERT_TRUE(write(packed + twoKeys + "Math.random = function () { return " + draw + "; };\r\n"));
        openPage(pageFile("9.html"));
        expectSwapped();
    }
    ASSERT_TRUE(write(packed + twoKeys));
    for (int show = 0; show < 50 && !HasFailure(); ++show) {
        SCOPED_TRACE(show);
        openPage(pageFile("9.html"));
        expectSwapped();
    }
}

namespace {

/// The puzzle page with a hotspot that acts on a click lying under the puzzle's targets, as a
/// barn's hotspot lies under the targets the puzzle maker lays over a farm's picture.
class HtmlClickUnderDropTargets : public HtmlGamesInBrowser
{
protected:
    void SetUp() override
    {
        packFixture("web_games", QStringLiteral("Spil"), [](const QString &folder) {
            QFile project(folder + QStringLiteral("Spil.qtb"));
            ASSERT_TRUE(project.open(QIODevice::ReadOnly));
            QByteArray text = project.readAll();
            project.close();
            ASSERT_TRUE(text.contains("Objstr=B1S7 Q1S7 Q2S7 B2S7 B3S7"));
            text.replace("Objstr=B1S7 Q1S7 Q2S7 B2S7 B3S7", "Objstr=Q9S7 B1S7 Q1S7 Q2S7 B2S7 B3S7");
            text += "\r\n[Q9S7]\r\nleft=380\r\ntop=180\r\nwidth=120\r\nheight=70\r\nAShape=0\r\nMusKlikSkjul=B1S7\r\n";
            ASSERT_TRUE(project.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(project.write(text), text.size());
        });
    }
};

} // namespace

// A press on a drop target that takes no press reaches the hotspot under it, by mouse and by
// finger, as in the Viewer; the pieces still land on their targets.
TEST_F(HtmlClickUnderDropTargets, PressUnderATargetReachesTheHotspotBelow)
{
    withMouseAndTouch("7.html", [&](bool touch) {
        EXPECT_EQ(browser.evaluate(QStringLiteral("getComputedStyle(document.getElementById('Q1S7')).pointerEvents")).toString(),
                  QStringLiteral("none"));
        EXPECT_EQ(browser.evaluate(QStringLiteral("getComputedStyle(document.getElementById('Q9S7')).pointerEvents")).toString(),
                  QStringLiteral("auto"));
        ASSERT_TRUE(shown(QStringLiteral("B1S7")));
        const QPointF underTarget = browser.elementBox(QStringLiteral("Q1S7")).center();
        if (touch)
            ASSERT_TRUE(browser.tapAt(underTarget)) << browser.error().toStdString();
        else
            ASSERT_TRUE(browser.clickAt(underTarget)) << browser.error().toStdString();
        ASSERT_TRUE(browser.waitFor(QStringLiteral("getComputedStyle(document.getElementById('B1S7')).visibility === 'hidden'")))
            << "the hotspot under the target took the press";
        ASSERT_TRUE(dragOnto(QStringLiteral("B3S7"), QStringLiteral("Q2S7"), touch));
        expectPlacedAt(QStringLiteral("B3S7"), 440, 200);
        EXPECT_EQ(browser.evaluate(QStringLiteral("qrPoints")).toInt(), 1);
    });
}

// The memory game and the spelling page on a tablet turned while they are played, by finger:
// a pair that went stays gone and the other cards keep their dealt places; a marked key stays
// marked at its larger size; the end panel shown on the last page is laid out again for the
// turned window.
TEST_F(HtmlGamesOnTurnedTablet, MemoryAndSpellingGoOnAfterATurn)
{
    ASSERT_TRUE(browser.enableTouch()) << browser.error().toStdString();
    openPage(index());
    const QRectF third = projectBox(QStringLiteral("K3S1")), fourth = projectBox(QStringLiteral("K4S1"));
    ASSERT_TRUE(tap(QStringLiteral("K2S1"))) << browser.error().toStdString();
    ASSERT_TRUE(tap(QStringLiteral("K1S1"))) << browser.error().toStdString();
    ASSERT_TRUE(browser.waitFor(QStringLiteral("!qrMemory.busy && qrMemory.first === null")));
    ASSERT_TRUE(turn()) << browser.error().toStdString();
    EXPECT_FALSE(shown(QStringLiteral("K1S1")) || shown(QStringLiteral("K2S1"))) << "the right pair stays gone";
    EXPECT_NEAR(projectBox(QStringLiteral("K3S1")).left(), third.left(), 1.0);
    EXPECT_NEAR(projectBox(QStringLiteral("K4S1")).left(), fourth.left(), 1.0);
    ASSERT_TRUE(turn()) << browser.error().toStdString();
    ASSERT_TRUE(tap(QStringLiteral("K4S1"))) << browser.error().toStdString();
    const qsizetype mark = browser.eventMark();
    ASSERT_TRUE(tap(QStringLiteral("K3S1"))) << browser.error().toStdString();
    ASSERT_TRUE(browser.waitForLoadSince(mark)) << browser.error().toStdString();
    EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Spil/pages/2.html"))) << pageAddress().toStdString();

    openPage(pageFile("9.html"));
    ASSERT_TRUE(tap(QStringLiteral("K4S9")));
    ASSERT_TRUE(tap(QStringLiteral("K5S9")));
    const QRectF marked = projectBox(QStringLiteral("K3S9"));
    EXPECT_NEAR(marked.width(), 99, 1.0) << "the second wrong letter marks the s";
    ASSERT_TRUE(turn()) << browser.error().toStdString();
    EXPECT_NEAR(projectBox(QStringLiteral("K3S9")).width(), 99, 1.0) << "still marked after the turn";
    EXPECT_NEAR(projectBox(QStringLiteral("K3S9")).left(), marked.left(), 1.0);
    for (const char *key : {"K3S9", "K4S9", "K5S9"})
        ASSERT_TRUE(tap(QLatin1String(key))) << key;
    EXPECT_EQ(browser.evaluate(QStringLiteral("document.getElementById('T1S9').value")).toString(), QStringLiteral("sol"));
    ASSERT_TRUE(browser.waitFor(QStringLiteral("document.getElementById('qrEndPanel') !== null")));
    ASSERT_TRUE(turn()) << browser.error().toStdString();
    const QRectF first = browser.elementBox(QStringLiteral("qrEndFirst"));
    EXPECT_NEAR(first.center().x(), browserSize.width() / 2.0, 2.0) << "the end panel's buttons stand in the middle";
    EXPECT_NEAR(first.center().y(), browserSize.height() / 2.0, 2.0);
}

// The other kinds on a tablet turned while they are played, by finger: a point scored upright
// still counts on its side, a word chosen before the turn is placed by a press on its cell
// after it, a cut-out placed stays placed, and a typed answer is still in its field; each ends
// as in the Viewer (the score page, the first page, page 2, the reward shown).
TEST_F(HtmlGamesOnTurnedTablet, PointsWordsCutOutsAndTypedAnswerGoOnAfterATurn)
{
    ASSERT_TRUE(browser.enableTouch()) << browser.error().toStdString();
    const auto pressTurnsTo = [&](const char *id, const char *page) {
        const qsizetype mark = browser.eventMark();
        ASSERT_TRUE(press(QLatin1String(id), true)) << browser.error().toStdString();
        ASSERT_TRUE(browser.waitForLoadSince(mark)) << browser.error().toStdString();
        EXPECT_TRUE(pageAddress().endsWith(QLatin1String(page))) << pageAddress().toStdString();
    };
    openPage(pageFile("2.html"));
    ASSERT_TRUE(tap(QStringLiteral("Q1S2"))) << browser.error().toStdString();
    ASSERT_TRUE(turn()) << browser.error().toStdString();
    EXPECT_EQ(text(QStringLiteral("lbK1S2")), QStringLiteral("Point: 1"));
    ASSERT_TRUE(turn()) << browser.error().toStdString();
    pressTurnsTo("Q2S2", "/Spil/pages/3.html");

    openPage(pageFile("6.html"));
    ASSERT_TRUE(tap(QStringLiteral("K1S6"))) << browser.error().toStdString();
    ASSERT_TRUE(turn()) << browser.error().toStdString();
    pressTurnsTo("Q1S6", "/Spil/index.html");
    ASSERT_TRUE(turn()) << browser.error().toStdString();

    openPage(pageFile("8.html"));
    ASSERT_TRUE(dragOnto(QStringLiteral("B1S8"), QStringLiteral("Q1S8"), true)) << browser.error().toStdString();
    const QRectF placed = projectBox(QStringLiteral("B1S8"));
    ASSERT_TRUE(turn()) << browser.error().toStdString();
    EXPECT_NEAR(projectBox(QStringLiteral("B1S8")).left(), placed.left(), 1.0);
    EXPECT_NEAR(projectBox(QStringLiteral("B1S8")).top(), placed.top(), 1.0);
    ASSERT_TRUE(turn()) << browser.error().toStdString();
    expectTurnTo(QStringLiteral("B2S8"), QStringLiteral("Q2S8"), true, "2.html");

    openPage(pageFile("5.html"));
    ASSERT_TRUE(tap(QStringLiteral("T1S5"))) << browser.error().toStdString();
    ASSERT_TRUE(browser.typeText(QStringLiteral("hus"))) << browser.error().toStdString();
    ASSERT_TRUE(turn()) << browser.error().toStdString();
    EXPECT_EQ(browser.evaluate(QStringLiteral("document.getElementById('T1S5').value")).toString(), QStringLiteral("hus"));
    ASSERT_TRUE(browser.pressKey(QStringLiteral("Enter")));
    ASSERT_TRUE(turn()) << browser.error().toStdString();
    EXPECT_TRUE(shown(QStringLiteral("Q1S5"))) << "the reward stays shown after the turn back";
}

// The tablet turned while a finger drags a piece: the piece, scaled with the page, keeps the
// point the finger holds under the finger, and lies where the finger lets it go, upright to
// its side and back.
TEST_F(HtmlGamesOnTurnedTablet, APieceTurnedMidDragStaysUnderTheFinger)
{
    ASSERT_TRUE(browser.enableTouch()) << browser.error().toStdString();
    openPage(pageFile("3.html"));
    const QString piece = QStringLiteral("K1S3");
    const struct
    {
        double x, y; // where the finger lets go, in the page's units
    } releases[] = {{690, 250}, {600, 480}};
    for (const auto &release : releases) {
        SCOPED_TRACE(browserSize.width() > browserSize.height() ? "turned upright" : "turned on its side");
        // The finger holds the piece a little off its middle.
        const QRectF box = projectBox(piece);
        const QPointF held(box.left() + box.width() * 0.25, box.top() + box.height() * 0.75);
        const QPointF from = pagePoint(held.x(), held.y());
        browserSize.transpose();
        const QPointF to = pagePoint(release.x, release.y);
        browserSize.transpose();
        QPointF underFinger;
        ASSERT_TRUE(browser.drag(from, to, true, 8, [&] {
            const QPointF at = from + (to - from) * 0.5;
            if (!turn())
                return false;
            // Right after the turn the piece stands under the finger, not where the drag began.
            const QRectF now = browser.elementBox(piece);
            underFinger = QPointF((at.x() - now.left()) / now.width(), (at.y() - now.top()) / now.height());
            return true;
        })) << browser.error().toStdString();
        EXPECT_NEAR(underFinger.x(), 0.25, 0.05) << "across, right after the turn";
        EXPECT_NEAR(underFinger.y(), 0.75, 0.05) << "up and down, right after the turn";
        const QRectF dropped = projectBox(piece);
        EXPECT_NEAR(dropped.left() + dropped.width() * 0.25, release.x, 1.5) << "let go under the finger";
        EXPECT_NEAR(dropped.top() + dropped.height() * 0.75, release.y, 1.5);
        EXPECT_NEAR(dropped.width(), box.width(), 1.0) << "at its size";
    }
}
