// The page player's arrows and page turns on a host that records what they ask: where the
// arrows go by the stored keys and the host's scale, how a project picture is laid on them,
// when a turn or a press turns the page, and where starting again and home lead.

#include "media/page/page_turns.h"

#include "core/project/ini_document.h"
#include "media/step_clock.h"
#include "platform/timer.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace quorelle::test {
namespace {

// Answers each question of the arrow code from a plain field, which a test sets before it calls,
// and notes the steps and page shows it is asked for in steps.
class RecordingTurns : public media::PageTurnArrowsHost
{
public:
    RecordingTurns()
    {
        // The expected places rest on these sizes: an arrow of 60 kept 20 from the right and
        // bottom edges lies at 800 - 20 - 60 = 720 and 600 - 20 - 60 = 520.
        window.resize(800, 600);
        forward = new QLabel(&window);
        back = new QLabel(&window);
        panel = new QWidget(&window);
        forward->resize(60, 60);
        back->resize(60, 60);
        panel->hide();
        click.setInterval(500);
        // Single shot, so a delay that has run out ends by itself and needs no handler to stop it.
        click.setSingleShot(true);
        hold.setInterval(1);
    }

    const core::IniDocument &projectIni() const override { return ini; }
    QString dataFolder() const override { return folder; }
    int currentPage() const override { return page; }
    int pageListIndex() const override { return line; }
    // The window is held by value and is therefore const inside this const method, though the
    // interface wants a widget that can be changed. The arrows are held as pointers and need no
    // cast.
    QWidget *form() const override { return const_cast<QWidget *>(&window); }
    QWidget *forwardArrow() const override { return forward; }
    QWidget *backArrow() const override { return back; }
    QWidget *endPanel() const override { return panel; }
    bool keepPictureProportions() const override { return keepProportions; }
    // The cast drops the fraction, so a designed 50 at scale 1.5 gives 75 and 25 would give 37.
    int scaled(int designed) const override { return int(designed * scale); }
    bool leftOnlyWithTop() const override { return leftWithTop; }

    bool closing() const override { return false; }
    bool playing() const override { return isPlaying; }
    platform::Timer *clickDelay() const override { return const_cast<platform::Timer *>(&click); }
    platform::Timer *holdDelay() const override { return const_cast<platform::Timer *>(&hold); }
    // Handed out by reference, so code that writes to it changes the same field that the timer
    // handler in the press test sets.
    bool &holdDelayPassed() override { return passed; }
    bool memoryCardsTurning() const override { return false; }
    void stepForward() override { steps << QStringLiteral("forward"); }
    void stepBack() override { steps << QStringLiteral("back"); }
    void setCurrentPage(int p) override { page = p; }
    void setPageListIndex(int index) override { line = index; }
    std::optional<int> firstListedPage() const override { return first; }
    // Notes the page as it is at the moment of the call, so a page set only after the show would
    // leave the old number in steps.
    void showPage() override { steps << QStringLiteral("show %1").arg(page); }
    bool homeGoesToFirstPage() const override { return homeToFirst; }

    core::IniDocument ini;
    QString folder;
    int page = 2;
    int line = 1;
    QWidget window;
    // The arrows and the panel are children of window, which deletes them; these pointers own
    // nothing.
    QLabel *forward;
    QLabel *back;
    QWidget *panel;
    bool keepProportions = true;
    double scale = 1.0;
    bool leftWithTop = false;
    bool isPlaying = true;
    bool passed = true;
    bool homeToFirst = true;
    // Differs from the starting page 2, so a jump to the first listed page can be told from
    // showing the current page again.
    std::optional<int> first = 3;
    platform::Timer click;
    platform::Timer hold;
    QStringList steps;
};

// One set of stored keys and host settings, with the top left corner expected for each arrow.
struct PlaceRow
{
    const char *what;
    const char *keys;
    double scale;
    bool leftWithTop;
    QPoint back;
    QPoint forward;
};

// A 800 × 600 client with 60 px arrows.
const PlaceRow kPlaces[] = {
    {"no keys: the lower corners, 20 from the edges", "", 1.0, false, {20, 520}, {720, 520}},
    {"dragged: Top for both, Left from each edge", "[Arrows]\nTop=300\nLeft=100\n", 1.0, false, {100, 300}, {640, 300}},
    {"Left alone, read on its own", "[Arrows]\nLeft=100\n", 1.0, false, {100, 520}, {640, 520}},
    {"Left alone, read only beside Top", "[Arrows]\nLeft=100\n", 1.0, true, {20, 520}, {720, 520}},
    {"scaled: the stored places and the margin", "[Arrows]\nTop=200\nLeft=50\n", 1.5, true, {75, 300}, {665, 300}},
    {"scaled, no keys: the margin scaled", "", 1.5, true, {30, 510}, {710, 510}},
    {"Top alone: Left's default is the same on both sides", "[Arrows]\nTop=200\n", 1.5, true, {30, 300}, {710, 300}},
};

class ArrowPlaces : public ::testing::TestWithParam<PlaceRow>
{
};

// Left is measured from the near edge of each arrow: Left=100 puts back at 100 and forward at 800
// - 100 - 60 = 640. The scale applies to the stored keys and the margin but not to the arrow's 60
// pixels: at 1.5, Left=50 becomes 75 and forward lands at 800 - 75 - 60 = 665, while the margin of
// 20 becomes 30 and gives 710 and 510.
TEST_P(ArrowPlaces, StoredKeysAndScalePlaceBothArrows)
{
    const PlaceRow &row = GetParam();
    RecordingTurns host;
    host.ini.loadFromBytes(QByteArray(row.keys));
    host.scale = row.scale;
    host.leftWithTop = row.leftWithTop;
    // The last argument is true for the back arrow and false for the forward one.
    media::DrawArrow(host, host.back, false, true);
    media::DrawArrow(host, host.forward, false, false);
    EXPECT_EQ(host.back->pos(), row.back);
    EXPECT_EQ(host.forward->pos(), row.forward);
    EXPECT_FALSE(host.back->pixmap().isNull());
}

// Test names may hold only letters, digits and underscores, so the index names each case and not
// the text in what.
INSTANTIATE_TEST_SUITE_P(EachPlace, ArrowPlaces, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<PlaceRow> &info) { return std::to_string(info.index); });

TEST(ArrowPictures, AProjectPictureKeepsItsProportionsOrFillsTheSquare)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("billeder")));
    // Twice as wide as high, so keeping the proportions inside the 60 pixel square must give 60 ×
    // 30, and filling it gives 60 × 60.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("billeder/right.png"))));
    for (const bool keep : {true, false}) {
        RecordingTurns host;
        host.folder = dir.path() + QLatin1Char('/');
        host.keepProportions = keep;
        host.ini.loadFromBytes("[Project]\nSArrows=0\n");
        media::DrawArrow(host, host.forward, false, false);
        EXPECT_EQ(host.forward->size(), keep ? QSize(60, 30) : QSize(60, 60)) << (keep ? "kept" : "stretched");
        // Half the height is 15 or 30 depending on the round, so the sampled point lies inside the
        // picture either way.
        EXPECT_EQ(host.forward->pixmap().toImage().pixelColor(30, host.forward->height() / 2), QColor(Qt::green));
        // Drawn arrows are the project's choice even beside its pictures.
        host.ini.loadFromBytes("[Project]\nSArrows=1\n");
        // The round that keeps proportions left the label at 60 × 30; making it square again gives
        // both rounds the same start for the drawn arrow.
        host.forward->resize(60, 60);
        media::DrawArrow(host, host.forward, false, false);
        EXPECT_EQ(host.forward->size(), QSize(60, 60));
        EXPECT_NE(host.forward->pixmap().toImage().pixelColor(30, 30), QColor(Qt::green));
    }
}

TEST(PageTurns, TheClickDelayHoldsTurnsOnlyWhileThePageIsPlayed)
{
    // Nothing in this test steps the clock, so the 500 ms delay begun by the first turn is still
    // running when the second one comes.
    StepClock clock;
    RecordingTurns host;
    media::TurnPage(host, true);
    media::TurnPage(host, false);
    EXPECT_EQ(host.steps, QStringList{QStringLiteral("forward")}) << "a second turn inside the delay is dropped";
    EXPECT_TRUE(host.click.isActive());

    RecordingTurns edited;
    // Outside play the delay is neither obeyed nor started, so both turns go through and the timer
    // stays idle.
    edited.isPlaying = false;
    media::TurnPage(edited, true);
    media::TurnPage(edited, false);
    EXPECT_EQ(edited.steps, (QStringList{QStringLiteral("forward"), QStringLiteral("back")}));
    EXPECT_FALSE(edited.click.isActive());
}

TEST(PageTurns, APressTurnsOnceTheHoldDelayPassedAndNotAfterARelease)
{
    StepClock clock;
    RecordingTurns host;
    host.hold.setInterval(300);
    // The hold timer repeats, so its handler has to stop it. It then sets the flag that the arrow
    // code reads through holdDelayPassed, and without that the press would go on waiting.
    QObject::connect(&host.hold, &platform::Timer::timeout, [&host] {
        host.hold.stop();
        host.passed = true;
    });
    media::ArrowPressed(host, true, Qt::LeftButton);
    EXPECT_TRUE(host.steps.isEmpty()) << "not inside the press";
    clock.ticks(20);
    // Lets work waiting in the event loop run before steps is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(host.steps, QStringList{QStringLiteral("forward")});

    RecordingTurns released;
    released.hold.setInterval(300);
    media::ArrowPressed(released, false, Qt::LeftButton);
    // Stopping the timer plays the part of the release. The clock then moves as far as in the
    // first half and events run, so a turn that was merely late would still be caught.
    released.hold.stop();
    clock.ticks(20);
    QCoreApplication::processEvents();
    EXPECT_TRUE(released.steps.isEmpty()) << "a release before the delay turns nothing";
}

TEST(PageTurns, StartAgainAndHomeLeadToTheirPages)
{
    struct Row
    {
        const char *what;
        bool startAgain;
        bool homeToFirst;
        int page;
        int line;
        bool backHidden;
    } rows[] = {
        {"start again: the first line", true, true, 3, 0, true},
        {"home in the editor: the list's first page", false, true, 3, 1, true},
        {"home in the Viewer: the page shown again", false, false, 2, 1, false},
    };
    for (const Row &row : rows) {
        RecordingTurns host;
        host.homeToFirst = row.homeToFirst;
        // A child widget counts as hidden until its parent is first shown, so without this the
        // back arrow would be hidden in the last row as well.
        host.window.show();
        // The constructor hid the panel explicitly, so showing the window does not bring it up; it
        // must be visible here for the check that it gets hidden to mean anything.
        host.panel->show();
        if (row.startAgain)
            media::StartAgain(host);
        else
            media::GoHome(host);
        EXPECT_EQ(host.steps, QStringList{QStringLiteral("show %1").arg(row.page)}) << row.what;
        EXPECT_EQ(host.line, row.line) << row.what;
        EXPECT_TRUE(host.panel->isHidden()) << row.what;
        EXPECT_EQ(host.back->isHidden(), row.backHidden) << row.what;
    }
}

} // namespace
} // namespace quorelle::test
