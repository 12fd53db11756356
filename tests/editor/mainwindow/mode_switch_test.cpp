// The switch between edit mode and test mode, and the points and page visits counted in
// test mode, on a main window with a small project of three pages.

#include "editor/events/page_display_fixture.h"

#include "controls/objects/zel_button.h"
#include "controls/page/page_key_filter.h"
#include "core/project/ini_document.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/pages/page_change.h"
#include "editor/mainwindow/mode_switch.h"
#include "editor/mainwindow/testmode/scoring.h"
#include "platform/timer.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>

namespace quorelle::test {
namespace {

// Notes the two mode-switch calls as text, with a bool as 0 or 1. It registers itself for its
// lifetime and sets nullptr when it goes, so two must not overlap.
struct RecordingModeNeighbours : editor::ModeSwitchNeighbours
{
    RecordingModeNeighbours() { editor::setModeSwitchNeighbours(this); }
    ~RecordingModeNeighbours() override { editor::setModeSwitchNeighbours(nullptr); }
    void SetTestButtonsEnabled(bool enabled) override { calls << QStringLiteral("buttons %1").arg(enabled); }
    void SetDesignShortcuts(bool on) override { calls << QStringLiteral("shortcuts %1").arg(on); }
    QStringList calls;
};

/// Records the on-score and visit actions; the page changes are carried out for real.
struct RecordingClicks : editor::ClickNeighbourServices
{
    RecordingClicks() { editor::setClickNeighbours(this); }
    ~RecordingClicks() override { editor::setClickNeighbours(nullptr); }
    void ShowObjectsFromKey(const QString &section, const QString &key) override
    {
        calls << QStringLiteral("show %1 %2").arg(section, key);
    }
    void HideObjectsFromKey(const QString &section, const QString &key) override
    {
        calls << QStringLiteral("hide %1 %2").arg(section, key);
    }
    void ChangePageOnEvent(const QString &trigger) override
    {
        // The entry is added before the real page change, so it stands ahead of whatever that
        // change records.
        calls << QStringLiteral("page ") + trigger;
        ClickNeighbourServices::ChangePageOnEvent(trigger);
    }
    // Timelines and links are only noted: nothing is played and no address is opened.
    void StartTimeline(const QString &name) override { calls << QStringLiteral("start ") + name; }
    void StopTimeline(const QString &name) override { calls << QStringLiteral("stop ") + name; }
    void OpenExternally(const QUrl &address) override { calls << QStringLiteral("open ") + address.toString(); }
    QStringList calls;
};

class ModeSwitch : public PageDisplay
{
protected:
    QKeySequence shortcut(const char *name) const
    {
        auto *action = form->findChild<QAction *>(QLatin1String(name));
        // A missing action yields a sequence built from text, not an empty one, because an empty
        // sequence is what the page-sound checks expect of an action without a key.
        return action ? action->shortcut() : QKeySequence(QStringLiteral("missing"));
    }
    controls::TZelbutton *button(const char *name) const
    {
        return form->findChild<controls::TZelbutton *>(QLatin1String(name));
    }
    /// Of a first press and two auto-repeats of the key, those the main window's page-key
    /// filter lets through.
    int pressesPassed(int key)
    {
        // The filter is asked directly; no event is sent. Without a filter the three presses would
        // count as passed, so the 1 expected in test mode also proves that it exists, whereas the
        // 3 in edit mode does not.
        const auto *filter = form->findChild<controls::PageKeyFilter *>();
        int passed = 0;
        for (bool repeat : {false, true, true}) {
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
            passed += !(filter && filter->isRepeatedPageKey(&event));
        }
        return passed;
    }

    RecordingModeNeighbours mode;
};

// keys is project text handed to open, empty for a project without keys of its own. A null
// soundKeyInFile skips the check of the file on disk.
struct KeyCase
{
    const char *what;
    const char *keys;
    QKeySequence forward, back, pageSound;
    const char *soundKeyInFile;
};

TEST_F(ModeSwitch, TestModeTakesTheProjectsPageKeysAndLeavingRestoresPageDownAndUp)
{
    // The project holds key numbers, not Qt keys: 13 becomes Return, 8 Backspace and 113 F2. In
    // the second case KanTastLyd=1 is only a flag; it turns into SoundKey=123, which gives F12.
    const KeyCase cases[] = {
        {"no keys: Page Down and Page Up, no page-sound key", "", QKeySequence(Qt::Key_PageDown),
         QKeySequence(Qt::Key_PageUp), QKeySequence(), nullptr},
        {"own keys, the old F12 flag migrated", "[Siden]\nSideskiftFremTast=13\nSideskiftTilbageTast=8\nKanTastLyd=1\n",
         QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::Key_F12), "SoundKey=123"},
        {"a sound key of its own", "[Siden]\nSoundKey=113\n", QKeySequence(Qt::Key_PageDown),
         QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::Key_F2), nullptr},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.what);
        open(QLatin1String(c.keys));
        mode.calls.clear();
        form->designmode1Click();
        EXPECT_FALSE(form->EditMode());
        EXPECT_EQ(shortcut("frem1"), c.forward);
        EXPECT_EQ(shortcut("tilbage1"), c.back);
        EXPECT_EQ(shortcut("AfspilSideLyd1"), c.pageSound);
        if (c.soundKeyInFile) {
            // Reading the raw file shows that the migration reached the disk, with the new key
            // present and the old one gone, and did not happen in memory alone.
            QFile file(project->projectFile());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray text = file.readAll();
            EXPECT_TRUE(text.contains(c.soundKeyInFile));
            EXPECT_FALSE(text.contains("KanTastLyd"));
        }
        // Held in test mode, the page key turns one page only.
        const int forwardKey = c.forward[0].key();
        EXPECT_EQ(pressesPassed(forwardKey), 1);

        form->designmode1Click();
        EXPECT_TRUE(form->EditMode());
        EXPECT_EQ(shortcut("frem1"), QKeySequence(Qt::Key_PageDown));
        EXPECT_EQ(shortcut("tilbage1"), QKeySequence(Qt::Key_PageUp));
        EXPECT_EQ(shortcut("AfspilSideLyd1"), QKeySequence());
        EXPECT_EQ(pressesPassed(forwardKey), 3) << "edit mode passes every press";
        // The editing keys go off for the test (F12 would clash with the page sound) and
        // come back after it; the test buttons are off while the switch runs.
        EXPECT_EQ(mode.calls, (QStringList{"buttons 0", "shortcuts 0", "buttons 1", "buttons 0", "shortcuts 1",
                                           "buttons 1"}));
        form.reset();
    }
}

TEST_F(ModeSwitch, SwitchIsRefusedWhileRecordingDuringAPageChangeAndWithBothScanFrames)
{
    open();
    neighbours.recording = true;
    form->designmode1Click();
    EXPECT_TRUE(form->EditMode());
    EXPECT_EQ(messages.texts(core::ScriptedDialogService::Kind::Information), QStringList{"Stop lydoptageren"});
    neighbours.recording = false;

    // A page change in progress: refused until its 4000 ms have run out.
    platform::Timer *changing = editor::MainFormTimer(QStringLiteral("tiChangingPage"));
    // The timer is started directly, with no page change behind it. 3990 ms leaves it running; 20
    // more make 4010 and let it expire, so the refused click in between did not restart it.
    changing->start();
    form->designmode1Click();
    EXPECT_TRUE(form->EditMode());
    pass(3990);
    form->designmode1Click();
    EXPECT_TRUE(form->EditMode());
    pass(20);
    EXPECT_FALSE(changing->isActive());
    // The list has not been cleared in this test, so the single entry shows that the three refused
    // clicks neither turned the test buttons off nor touched the shortcuts.
    EXPECT_EQ(mode.calls, QStringList{"buttons 1"});
    form->designmode1Click();
    EXPECT_FALSE(form->EditMode());

    // Leaving while both scanning frames show: nothing changes.
    mode.calls.clear();
    for (const char *name : {"shScanFeltTop1", "shScanFeltTop2"})
        form->findChild<QWidget *>(QLatin1String(name))->show();
    form->designmode1Click();
    EXPECT_FALSE(form->EditMode());
    EXPECT_TRUE(mode.calls.isEmpty());
    // With only shScanFeltTop1 left showing, the same click goes through.
    form->findChild<QWidget *>(QStringLiteral("shScanFeltTop2"))->hide();
    form->designmode1Click();
    EXPECT_TRUE(form->EditMode());
}

// events, reached and points run in parallel: entry i holds an event, the result ScorePointEvent
// must return for it and the counter afterwards.
struct ScoreCase
{
    const char *what;
    const char *pageKeys;
    QStringList events;
    QList<bool> reached;
    QList<int> points;
};

TEST_F(ModeSwitch, PointsCountUpToThePagesMaximumAndItsActionsRunOnce)
{
    // In the first case the repeated a_MK, the unlisted x_MK and A_MK add nothing, and c_MK makes
    // 3 and returns true. In the second the third click reaches 3; the fourth still counts to 4
    // but returns false, so the maximum is reported once and does not cap the counter.
    const ScoreCase cases[] = {
        {"each event once", "MaxPoint=3\nPEvents=a_MK b_MK c_MK\n",
         {"a_MK", "a_MK", "b_MK", "x_MK", "A_MK", "c_MK", "a_MK"},
         {false, false, false, false, false, true, false},
         {1, 1, 2, 2, 2, 3, 3}},
        {"every click counts", "MaxPoint=3\nScoreOnlyOnce=0\nPEvents=a_MK\n",
         {"a_MK", "a_MK", "a_MK", "a_MK"},
         {false, false, true, false},
         {1, 2, 3, 4}},
        {"no maximum, an unlisted event", "PEvents=a_MK\n", {"x_MK", "a_MK"}, {false, false}, {0, 1}},
    };
    for (const ScoreCase &c : cases) {
        SCOPED_TRACE(c.what);
        open(QStringLiteral("[Side1]\n") + QLatin1String(c.pageKeys));
        RecordingClicks clicks;
        form->setEditMode(false);
        show(1);
        for (int i = 0; i < c.events.size(); ++i) {
            EXPECT_EQ(editor::ScorePointEvent(c.events[i]), c.reached[i]) << i;
            EXPECT_EQ(form->PointCounter, c.points[i]) << i;
        }
        // The page action must run as often as true was returned: once in the first two cases, not
        // at all without a maximum.
        EXPECT_EQ(clicks.calls.count(QStringLiteral("page OnScore")), c.reached.count(true));
        form.reset();
    }
}

TEST_F(ModeSwitch, OnScoreTimelinesAndEndAreThoseOfTheScoringPage)
{
    // The page change to page 3 happens first; page 3's own on-score keys must not be used.
    open(QStringLiteral("[Side1]\nMaxPoint=1\nPEvents=K1S1_MK\nOnScorePage=3\nStartTimelineOnScore=T1\n"
                        "StopTimelineOnScore=T2\nAfslutOnScore=1\n"
                        "[Side3]\nStartTimelineOnScore=T3\nStopTimelineOnScore=T4\n"));
    RecordingClicks clicks;
    form->designmode1Click();
    ASSERT_FALSE(form->EditMode());
    // Calls from entering test mode are dropped, so the list starts with the scoring. Page 3 is
    // already current when the timelines are handled, so looking their keys up by the current page
    // would give T3 and T4.
    clicks.calls.clear();
    EXPECT_TRUE(editor::ScorePointEvent(QStringLiteral("K1S1_MK")));
    EXPECT_EQ(clicks.calls.mid(0, 5), (QStringList{"show Side1 OnScoreVis", "hide Side1 OnScoreSkjul", "page OnScore",
                                                   "start T1", "stop T2"}));
    EXPECT_TRUE(form->EditMode()) << "AfslutOnScore of page 1 ends the test";
}

TEST_F(ModeSwitch, SecondCountedVisitEndsTheTestOnThePageBeingLeft)
{
    open(QStringLiteral("[Project]\nPageVisitMax=2\nAfslutPageVisited=1\n[Side2]\nPEvents=2_SV\n[Side3]\nPEvents=3_sv\n"));
    RecordingClicks clicks;
    form->designmode1Click();
    ASSERT_FALSE(form->EditMode());
    EXPECT_EQ(form->PageVisitCounter, 0) << "the start page's visit does not count";
    // A visit is not counted on arrival: with pages 2 and 3 both shown, the counter is still 1.
    show(2);
    show(3);
    EXPECT_EQ(form->PageVisitCounter, 1);
    EXPECT_FALSE(form->EditMode());
    EXPECT_TRUE(clicks.calls.isEmpty());
    // Leaving page 3 counts its visit, although its event is spelled 3_sv, and reaches the maximum
    // of 2. The move to page 2 is dropped, so page 3 stays current, and the counter is back at 0
    // once the test has ended.
    show(2);
    EXPECT_EQ(clicks.calls, QStringList{"page PageVisited"});
    EXPECT_TRUE(form->EditMode());
    EXPECT_EQ(form->CurrentPage(), 3);
    EXPECT_EQ(form->PageVisitCounter, 0);
}

TEST_F(ModeSwitch, CountingButtonsShowTheCountWhereTheirCaptionHasHashes)
{
    // A # gives way to the count, so ## with 7 reads 77; without a caption the bare number is
    // shown.
    const struct
    {
        const char *caption;
        const char *shown;
    } cases[] = {{"Caption=Point: #\n", "Point: 7"}, {"Caption=##\n", "77"}, {"", "7"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        // The test page's own caption comes first in its section; it is taken out here.
        open(QStringLiteral("[K1S2]\nPDisplay=1\n") + QLatin1String(c.caption));
        form->ProjectIni().deleteKey(QStringLiteral("K1S2"), QStringLiteral("Caption"));
        // mid(8) cuts off the eight characters of "Caption=" and trimmed removes the line end. The
        // empty case writes nothing, so the key stays deleted.
        if (*c.caption)
            form->ProjectIni().writeString(QStringLiteral("K1S2"), QStringLiteral("Caption"),
                                           QString::fromLatin1(c.caption).mid(8).trimmed());
        show(2);
        ASSERT_NE(button("K1S2"), nullptr);
        const QString before = button("K1S2")->caption();
        editor::ShowPointCounterInButtons(7);
        EXPECT_EQ(button("K1S2")->caption(), before) << "nothing in edit mode";
        form->setEditMode(false);
        editor::ShowPointCounterInButtons(7);
        EXPECT_EQ(button("K1S2")->caption(), QLatin1String(c.shown));
        // The caption ## must now read 88, two eights for two sevens; the displayed 77 has no #
        // left to fill.
        editor::ShowPointCounterInButtons(8);
        EXPECT_EQ(button("K1S2")->caption().count(QLatin1Char('8')), QString::fromLatin1(c.shown).count(QLatin1Char('7')))
            << "each call starts from the stored caption";
        form.reset();
    }
}

TEST_F(ModeSwitch, AShownPageCountsItsOwnVisitInTheVisitButtons)
{
    open(QStringLiteral("[Side2]\nPEvents=2_SV\n[K1S2]\nPgDisplay=1\n"));
    form->ProjectIni().writeString(QStringLiteral("K1S2"), QStringLiteral("Caption"), QStringLiteral("Besøg #"));
    form->designmode1Click();
    // The count includes the page being shown: its button reads 1 at once, without the page having
    // to be left first.
    show(2);
    ASSERT_NE(button("K1S2"), nullptr);
    EXPECT_EQ(button("K1S2")->caption(), QStringLiteral("Besøg 1"));
}

TEST_F(ModeSwitch, ShownPagesLinkRunsInTestModeOnly)
{
    open(QStringLiteral("[Side2]\nExeFile=https://example.org/side\n"));
    RecordingClicks clicks;
    show(2);
    EXPECT_TRUE(clicks.calls.isEmpty());
    // The test starts on the page shown, so its link runs at once, and again on each show.
    form->designmode1Click();
    EXPECT_EQ(clicks.calls, QStringList{"open https://example.org/side"});
    show(2);
    EXPECT_EQ(clicks.calls.size(), 2);
}

TEST_F(ModeSwitch, EndingATestByAClickActionReturnsToEditMode)
{
    open();
    form->designmode1Click();
    ASSERT_FALSE(form->EditMode());
    editor::clickNeighbours().EndTest();
    EXPECT_TRUE(form->EditMode());
    // EndTest must not act as a toggle: designmode1Click in this place would start a new test.
    editor::clickNeighbours().EndTest();
    EXPECT_TRUE(form->EditMode()) << "in edit mode there is no test to end";
}

} // namespace
} // namespace quorelle::test
