/*
 * Runs the line reader, which shows a page's text one line at a time with a sound or a voice,
 * inside the real page engine on a test clock. open() writes the project, its texts and sounds,
 * goes to page 1 and fetches the reader box; step() then moves time on and the tests read the
 * block shown, the index and the timers. A fake player and a voice that only takes notes stand in
 * for audio. Choices made in the reader's menu go to the QTB section of the settings store and not
 * to the project, so they outlast a page, a project and even the form, and have to be cleared
 * between cases.
 */
#include "media/sound/event_sound_rule.h"
#include "viewer/base/page_engine.h"
#include "viewer/viewer_windows_fixture.h"

#include "core/project/media_listing.h"
#include "core/project/settings_store.h"
#include "core/text/speech/speech_voice.h"
#include "media/fake_sound_players.h"
#include "media/play/line_reader_box.h"
#include "media/wav_file.h"
#include "support/line_reader_page.h"
#include "viewer/interaction/viewer_click_execution.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/interaction/viewer_sounds.h"
#include "viewer/media/viewer_line_reader.h"
#include "viewer/pages/page_change.h"

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <optional>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// Page 1 reads T1S1 (T2S1 is a second marked field); K1S1 … K4S1 are the page's reader
// buttons; page 2 has no reading text.
const char *const kLineReaderPages = R"([Side1]
Objstr=T1S1 T2S1 K1S1 K2S1 K3S1 K4S1
[T1S1]
left=10
top=10
width=300
height=120
SLD=1
[T2S1]
left=10
top=300
width=300
height=40
SLD=1
[K1S1]
left=400
top=300
width=80
height=40
Caption=frem
SLDButton=SLD:Play
[K2S1]
left=500
top=300
width=80
height=40
Caption=pause
SLDButton=sld:pause
[K3S1]
left=400
top=400
width=80
height=40
Caption=op
SLDButton=sld:su
[K4S1]
left=500
top=400
width=80
height=40
Caption=back
SLDButton=sld:back
[Side2]
Objstr=
)";

// The keys under which the reader's menu stores a user's choices. They take precedence over the
// project's [SLineD] values, so one left behind would change the next test.
const QStringList kLineReaderUserKeys = {QStringLiteral("SLineDSpeed"), QStringLiteral("SLineDAuto"), QStringLiteral("SLineDPlayS"),
                               QStringLiteral("SLineDPlayTTT"), QStringLiteral("SLineDLB")};

/// A voice that only notes what it is asked to say.
struct LineReaderVoice : core::SpeechVoice
{
    // Not owned: it points at the list in which the fixture collects the spoken texts.
    QStringList *said;
    explicit LineReaderVoice(QStringList *out) : said(out) {}
    void speak(const QString &text, core::SpeechLanguage) override { *said << text; }
    void stop() override {}
};

/// The Viewer's page engine on the test clock with its real line reader, a silent event-sound
/// player and a voice that notes what it says.
class ViewerLineReaderTest : public viewer::test::ViewerPageEngineTest
{
protected:
    void SetUp() override
    {
        // Comes before the base set-up so that nothing can read a choice left over from an earlier
        // run.
        forgetUserChoices();
        ViewerPageEngineTest::SetUp();
        player = new quorelle::test::FakeEventSoundPlayer;
        // The fixture keeps a plain pointer to the player it hands over and never deletes it. The
        // pointer lets tests see what was played and end a sound by hand.
        form->setMediaPlayer1(player);
        InstallViewerSounds();
        withoutTransitions();
        // Counts the calls only, so a test can tell that the gaze targets were registered again.
        pageBehaviours().RegisterGazeRegions = [this] { ++gazeRegistrations; };
        media::setSpeechVoice(std::make_unique<LineReaderVoice>(&said));
    }

    void TearDown() override
    {
        // The player is closed while the base fixture's objects are still there. The stored
        // choices are cleared once more after the base has finished.
        player->close();
        ViewerPageEngineTest::TearDown();
        forgetUserChoices();
        RemoteProject().clear();
    }

    static void forgetUserChoices()
    {
        for (const QString &key : kLineReaderUserKeys)
            (void)core::SettingsIni().deleteKey(QStringLiteral("QTB"), key);
    }

    /// Opens the pages with `settings` as section [SLineD] and `text` in T1S1 (no text file
    /// when none), and shows page 1.
    void open(const QString &settings, const std::optional<QByteArray> &text = QByteArray("eins\nzwei\ndrei\n"))
    {
        // The section header comes last in the project text, so whatever the caller passes in
        // settings becomes the content of [SLineD].
        project = std::make_unique<TestProject>(QString::fromLatin1(kLineReaderPages) + QStringLiteral("[SLineD]\n")
                                                + settings);
        if (text)
            project->writeDataFile(QStringLiteral("tekster/T1S1.txt"), *text);
        project->writeDataFile(QStringLiteral("tekster/T2S1.txt"), "other field\n");
        // Named by page and line index: 1SLD0 belongs to the first line on page 1 and 1SLD1 to the
        // second. The third line has no sound.
        project->writeDataFile(QStringLiteral("lyd/1SLD0.wav"), quorelle::test::wavBytes(50));
        project->writeDataFile(QStringLiteral("lyd/1SLD1.wav"), quorelle::test::wavBytes(50));
        // The sound files were only just written, so a listing remembered from an earlier project
        // would not contain them.
        core::forgetMediaListing();
        openWithPageList(*project, "Side1\r\nSide2\r\n", "1\r\n2\r\n");
        goToPage(1);
        // Fetched again on each call, because a test may open several projects one after another.
        reader = &viewerLineReader()->box();
    }

    /// The clock moved on in steps of 100 ms.
    void step(int ms)
    {
        // Time moves in whole ticks, so a value that is no multiple of 100 is rounded up: 250
        // would give three ticks, 300 ms.
        for (int done = 0; done < ms; done += 100)
            tick(100);
    }

    // The rows of one block are joined with a bar, so a line broken in three reads as "Hej |med
    // |dig".
    QString shown() const { return reader->shownBlock().join(QLatin1Char('|')); }
    platform::Timer *timer(const char *name) { return form->timer(QLatin1String(name)); }
    // The default of -1 tells a choice that was never stored from a stored 0 or 1.
    static int userSetting(const char *key, int missing = -1)
    {
        return core::SettingsIni().readInteger(QStringLiteral("QTB"), QLatin1String(key), missing);
    }

    std::unique_ptr<TestProject> project;
    quorelle::test::FakeEventSoundPlayer *player = nullptr;
    media::LineReaderBox *reader = nullptr;
    QStringList said;
    int gazeRegistrations = 0;
};

TEST_F(ViewerLineReaderTest, ThePageDisplaySetsTheReaderUpForTheFirstMarkedField)
{
    open(QStringLiteral("Auto=0\n"));
    ASSERT_FALSE(reader->pnlSLineD->isHidden());
    EXPECT_EQ(reader->SLDfelt->objectName(), QStringLiteral("T1S1"));
    EXPECT_EQ(reader->SLDIndex, -1);
    // The first line comes a full second after the page, even with Auto=0. At 900 ms nothing
    // shows, and the next tick brings "eins" with index 0.
    step(900);
    EXPECT_EQ(shown(), QString());
    step(100);
    EXPECT_EQ(shown(), QStringLiteral("eins"));
    // The window's index names the line sound.
    EXPECT_EQ(form->SLDIndex, 0);
    goToPage(2);
    EXPECT_TRUE(reader->pnlSLineD->isHidden());
    step(2000);
    EXPECT_EQ(reader->SLDIndex, -1);
}

TEST_F(ViewerLineReaderTest, PlaceAndFontSizeFollowTheScaleAndTheWidthDoesNot)
{
    viewerState().ProjectScale = 0.5;
    open(QStringLiteral("left=200\ntop=100\nwidth=700\nFontSize=40\n"));
    // Set again after open() so that the page change below lays the reader out at 0.5, whatever
    // opening the project did to the scale. Left 200 becomes 100, top 100 becomes 50 and font 40
    // becomes 20, while the width stays 700.
    viewerState().ProjectScale = 0.5;
    goToPage(1);
    EXPECT_EQ(reader->pnlSLineD->x(), 100);
    EXPECT_EQ(reader->pnlSLineD->y(), 50);
    EXPECT_EQ(reader->pnlSLineD->width(), 700);
    EXPECT_EQ(reader->meSLineD->font().pointSize(), 20);
}

// A star with the space after it breaks the line into rows. With MLines=0 only the star goes, so
// the spaces on both sides of it remain and "Hej  med  dig" has double ones.
TEST_F(ViewerLineReaderTest, BlocksAndEmptyLines)
{
    const struct
    {
        const char *settings;
        QByteArray text;
        QStringList blocks;
    } cases[] = {
        {"Auto=0\n", "Hej * med * dig\n", {QStringLiteral("Hej |med |dig")}},
        {"Auto=0\nMLines=0\n", "Hej * med * dig\n", {QStringLiteral("Hej  med  dig")}},
        {"Auto=0\n", "a\n\nb\n", {QStringLiteral("a"), QStringLiteral("b")}},
    };
    for (const auto &c : cases) {
        open(QLatin1String(c.settings), c.text);
        step(1000);
        QStringList blocks{shown()};
        QList<int> indexes{reader->SLDIndex};
        // The index counts blocks that can be shown, not lines in the file: "a", an empty line and
        // "b" give indexes 0 and 1. The bound also keeps the loop from clicking past the last
        // block, which would turn the page.
        while (reader->SLDIndex + 1 < c.blocks.size()) {
            reader->btnSLDForward->click();
            blocks << shown();
            indexes << reader->SLDIndex;
        }
        EXPECT_EQ(blocks, c.blocks) << c.text.constData();
        EXPECT_EQ(indexes.last(), c.blocks.size() - 1) << c.text.constData();
    }
    // The empty line is passed over, not taken out of the page's field.
    EXPECT_EQ(reader->FieldLines().mid(0, 3), (QStringList{"a", "", "b"}));
}

// The wait does not simply grow with SoundDelay. At Speed=4 a setting of 6000 gives 3000 ms, 4500
// gives 100 ms and 1000 gives 1100 ms, counted in ticks from the moment the line shows.
TEST_F(ViewerLineReaderTest, TheLineSoundFollowsTheLineAfterItsDelay)
{
    const struct
    {
        int soundDelay;
        int expectedMs;
    } cases[] = {{6000, 3000}, {4500, 100}, {1000, 1100}};
    for (const auto &c : cases) {
        player->played.clear();
        open(QStringLiteral("Speed=4\nSoundDelay=%1\n").arg(c.soundDelay));
        step(1000);
        ASSERT_EQ(reader->SLDIndex, 0) << c.soundDelay;
        int waited = 0;
        // The 4000 ms limit is one reading interval. It ends the loop if no sound comes, and the
        // check on waited then reports the failure.
        while (player->played.isEmpty() && waited < 4000) {
            step(100);
            waited += 100;
        }
        EXPECT_EQ(waited, c.expectedMs) << c.soundDelay;
        ASSERT_EQ(player->played.size(), 1) << c.soundDelay;
        EXPECT_TRUE(player->played.first().endsWith(QStringLiteral("lyd/1SLD0.wav"))) << player->played.first().toStdString();
        // Ends the sound before the next case, since one that is still playing holds the reader
        // back.
        player->playOut();
    }
}

TEST_F(ViewerLineReaderTest, SpeechReadsTheShownTextInsteadOfTheSound)
{
    open(QStringLiteral("Speed=4\nPlayTTT=1\nPlayS=0\n"));
    // One second until the line shows, then the 1100 ms after which its sound would have come. The
    // voice uses the same moment.
    step(1000 + 1100);
    EXPECT_TRUE(player->played.isEmpty());
    // The voice is stopped (an empty text) before it speaks.
    said.removeAll(QString());
    ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(said.first().contains(QStringLiteral("eins"), Qt::CaseInsensitive)) << said.first().toStdString();
}

TEST_F(ViewerLineReaderTest, APlayingLineSoundHoldsTheNextLineUntilHalfASecondAfterItsEnd)
{
    open(QStringLiteral("Speed=2\n"));
    step(1000 + 1100);
    ASSERT_EQ(player->played.size(), 1);
    EXPECT_FALSE(ViewerSoundFlags().MouseSoundFree);
    step(3000);
    EXPECT_EQ(reader->SLDIndex, 0);
    player->playOut();
    EXPECT_TRUE(ViewerSoundFlags().MouseSoundFree);
    // The next line is due 500 ms after the sound ends: not yet at 400 ms, but there at 600 ms.
    step(400);
    EXPECT_EQ(reader->SLDIndex, 0);
    step(200);
    EXPECT_EQ(reader->SLDIndex, 1);
    EXPECT_EQ(shown(), QStringLiteral("zwei"));
}

TEST_F(ViewerLineReaderTest, BackAndForwardStepThroughTheLines)
{
    open(QStringLiteral("Auto=0\n"));
    step(1000);
    reader->btnSLDForward->click();
    EXPECT_EQ(shown(), QStringLiteral("zwei"));
    EXPECT_FALSE(reader->btnSLDBack->isHidden());
    reader->btnSLDBack->click();
    EXPECT_EQ(shown(), QStringLiteral("eins"));
    EXPECT_TRUE(reader->btnSLDBack->isHidden());
    // Calls the handler directly, as the button is hidden on the first line. Going back from index
    // 0 must change nothing.
    reader->btnSLDBackClick();
    EXPECT_EQ(shown(), QStringLiteral("eins"));
    EXPECT_EQ(reader->SLDIndex, 0);
    // By hand, forward on the last line turns the page.
    reader->btnSLDForward->click();
    reader->btnSLDForward->click();
    EXPECT_EQ(shown(), QStringLiteral("drei"));
    EXPECT_EQ(viewerState().CurrentPage, 1);
    reader->btnSLDForward->click();
    step(100);
    EXPECT_EQ(viewerState().CurrentPage, 2);
}

TEST_F(ViewerLineReaderTest, AfterTheLastLineThePageTurnsOneIntervalLaterOrTheReaderStops)
{
    open(QStringLiteral("Speed=1\nPlayS=0\n"));
    // Lines come at 1000, 2000 and 3000 ms, so "drei" has just appeared. The page then turns one
    // interval later, after 3900 ms and by 4100 ms.
    step(1000 + 2000);
    EXPECT_EQ(shown(), QStringLiteral("drei"));
    EXPECT_EQ(viewerState().CurrentPage, 1);
    step(900);
    EXPECT_EQ(viewerState().CurrentPage, 1);
    step(200);
    EXPECT_EQ(viewerState().CurrentPage, 2);

    // PageC=0 keeps the page. The line timer stops at the last line, and three more seconds change
    // nothing.
    open(QStringLiteral("Speed=1\nPlayS=0\nPageC=0\n"));
    step(1000 + 2000);
    EXPECT_EQ(shown(), QStringLiteral("drei"));
    EXPECT_FALSE(timer("tiSLineD")->isActive());
    step(3000);
    EXPECT_EQ(viewerState().CurrentPage, 1);
    // Forward after the end starts again at the first line.
    reader->btnSLDPause->click();
    ASSERT_FALSE(reader->btnSLDForward->isHidden());
    reader->btnSLDForward->click();
    EXPECT_EQ(shown(), QStringLiteral("eins"));
    EXPECT_TRUE(timer("tiSLineD")->isActive());
}

// A field with no text lines used to count as one empty line: by hand the page turned
// away a second after it showed, and in automatic reading the line timer ran for ever.
TEST_F(ViewerLineReaderTest, AFieldWithoutLinesReadsNothingAndKeepsThePage)
{
    for (const quorelle::test::LineReaderFieldWithoutLines &c : quorelle::test::kLineReaderFieldsWithoutLines()) {
        open(QLatin1String(c.settings), c.text);
        // Time passes both before and after the click, so neither automatic reading nor a step by
        // hand can turn the page.
        step(3000);
        reader->btnSLDForward->click();
        step(3000);
        EXPECT_EQ(viewerState().CurrentPage, 1) << c.what;
        EXPECT_EQ(reader->SLDIndex, -1) << c.what;
        // With all three timers idle, nothing is left waiting that could show a line, play a sound
        // or turn the page later.
        for (const char *name : {"tiSLineD", "tiSLDNextPage", "tiSLDSoundDelay"})
            EXPECT_FALSE(timer(name)->isActive()) << c.what << ": " << name;
    }
}

// Repeated steps stop at the ends instead of wrapping round: from 10 up gives 15, 20 and 20 again,
// from 2 down gives 1 and 1 again.
TEST_F(ViewerLineReaderTest, TheIntervalLadderIsTheUsersChoice)
{
    const struct
    {
        int speed;
        bool up;
        QList<int> stored;
    } cases[] = {{10, true, {15, 20, 20}}, {2, false, {1, 1}}};
    for (const auto &c : cases) {
        // Without this the 20 stored by the first case would override Speed=2 in the second.
        forgetUserChoices();
        open(QStringLiteral("Speed=%1\nAuto=0\n").arg(c.speed));
        for (int expected : c.stored) {
            c.up ? reader->miSLDUpSpeedClick() : reader->miSLDDownSpeedClick();
            EXPECT_EQ(userSetting("SLineDSpeed"), expected) << c.speed;
            EXPECT_EQ(timer("tiSLineD")->interval(), expected * 1000) << c.speed;
        }
        // The project keeps its own interval.
        EXPECT_EQ(viewerState().ProjectIni.readInteger(QStringLiteral("SLineD"), QStringLiteral("Speed"), 0), c.speed);
    }
}

TEST_F(ViewerLineReaderTest, IntervalItemsTickTheIntervalAndRestartTheReading)
{
    // 11 seconds matches none of the menu's items, so none may be ticked. One step up and one down
    // must still come back to 11.
    open(QStringLiteral("Speed=11\nAuto=0\n"));
    reader->PopupMenuSLDPopup();
    for (QAction *n : reader->miSLDSpeed->actions())
        EXPECT_FALSE(n->isChecked()) << n->objectName().toStdString();
    reader->miSLDUpSpeedClick();
    reader->miSLDDownSpeedClick();
    EXPECT_EQ(timer("tiSLineD")->interval(), 11000);
    EXPECT_EQ(userSetting("SLineDSpeed"), 11);

    forgetUserChoices();
    open(QStringLiteral("Speed=1\nPlayS=0\n"));
    step(2000);
    ASSERT_EQ(reader->SLDIndex, 1);
    QAction *seven = nullptr;
    for (QAction *n : reader->miSLDSpeed->actions())
        if (n->objectName() == QLatin1String("N7"))
            seven = n;
    ASSERT_NE(seven, nullptr);
    // Choosing an interval starts the text over at once, without the one-second wait of a new
    // page. The next line then follows the new interval: not after 6900 ms, but at 7000.
    seven->trigger();
    EXPECT_EQ(reader->SLDIndex, 0);
    EXPECT_EQ(shown(), QStringLiteral("eins"));
    EXPECT_EQ(timer("tiSLineD")->interval(), 7000);
    EXPECT_EQ(userSetting("SLineDSpeed"), 7);
    step(6900);
    EXPECT_EQ(reader->SLDIndex, 0);
    step(100);
    EXPECT_EQ(reader->SLDIndex, 1);
    reader->PopupMenuSLDPopup();
    EXPECT_TRUE(seven->isChecked());
}

TEST_F(ViewerLineReaderTest, SoundAndSpeechExcludeEachOther)
{
    open(QStringLiteral("Auto=0\n"));
    // Turning one on stores both keys, the chosen one as 1 and the other as 0, so a project value
    // for the other cannot switch it back on.
    reader->miSLDPlayTTT->trigger();
    EXPECT_EQ(userSetting("SLineDPlayTTT"), 1);
    EXPECT_EQ(userSetting("SLineDPlayS"), 0);
    reader->PopupMenuSLDPopup();
    EXPECT_FALSE(reader->miSLDPlaySound->isChecked());
    EXPECT_TRUE(reader->miSLDPlayTTT->isChecked());
    reader->miSLDPlaySound->trigger();
    EXPECT_EQ(userSetting("SLineDPlayS"), 1);
    EXPECT_EQ(userSetting("SLineDPlayTTT"), 0);
    // The project's own choices stay as they were.
    EXPECT_FALSE(viewerState().ProjectIni.valueExists(QStringLiteral("SLineD"), QStringLiteral("PlayTTT")));
}

TEST_F(ViewerLineReaderTest, TheAutomaticChoiceSurvivesARestartOfTheViewer)
{
    open(QStringLiteral("Speed=1\n"));
    reader->miSLDAuto->trigger();
    EXPECT_EQ(userSetting("SLineDAuto"), 0);
    EXPECT_FALSE(timer("tiSLineD")->isActive());

    // A new Viewer on the same project: reading waits for the hand.
    ClearViewerPage();
    pageBehaviours() = PageBehaviours();
    form = std::make_unique<TMainform>();
    viewerWindows().Mainform = form.get();
    form->resize(800, 600);
    InstallViewerPageEngine();
    player = new quorelle::test::FakeEventSoundPlayer;
    form->setMediaPlayer1(player);
    InstallViewerSounds();
    withoutTransitions();
    goToPage(1);
    // The box has to be fetched again, since the pointer from open() dates from the earlier form.
    reader = &viewerLineReader()->box();
    step(1000);
    EXPECT_EQ(reader->SLDIndex, 0);
    EXPECT_FALSE(timer("tiSLineD")->isActive());
    reader->PopupMenuSLDPopup();
    EXPECT_FALSE(reader->miSLDAuto->isChecked());
    // The interval menu makes sense only for automatic reading, so it is hidden while lines are
    // turned by hand.
    EXPECT_TRUE(reader->miSLDSpeed->menuAction()->isVisible() == false);
}

TEST_F(ViewerLineReaderTest, PageButtonsFollowTheToolbarAndRunTheReader)
{
    // Twenty seconds a line leaves the reader on its first line for the whole test, so only the
    // clicks change the buttons.
    open(QStringLiteral("Speed=20\nPlayS=0\n"));
    QWidget *play = object("K1S1");
    QWidget *pause = object("K2S1");
    QWidget *up = object("K3S1");
    QWidget *back = object("K4S1");
    ASSERT_TRUE(play && pause && up && back);
    EXPECT_FALSE(play->isHidden());
    EXPECT_TRUE(pause->isHidden());
    step(1000);
    // Reading: the toolbar and the page show pause.
    EXPECT_TRUE(play->isHidden());
    EXPECT_FALSE(pause->isHidden());
    EXPECT_FALSE(reader->btnSLDPause->isHidden());
    EXPECT_TRUE(back->isHidden());
    // On screen the toolbar lays its buttons out again: the hidden ones stay hidden.
    ASSERT_NO_FATAL_FAILURE(showWindow());
    EXPECT_TRUE(reader->btnSLDForward->isHidden());
    EXPECT_TRUE(reader->btnSLDBack->isHidden());
    EXPECT_TRUE(reader->btnSLDPause->isVisible());
    reader->btnSLDPause->click();
    EXPECT_FALSE(play->isHidden());
    EXPECT_TRUE(pause->isHidden());
    EXPECT_TRUE(timer("tiSLDPause")->isActive());

    // "sld:su" through the click execution: 20 s is the top of the ladder.
    viewerSelection().Ctrl = up;
    StartViewerClickExecution(up);
    step(200);
    EXPECT_EQ(timer("tiSLineD")->interval(), 20000);
    // The interval was 20000 already and would read the same if the click did nothing. The stored
    // 20, which is -1 when missing, proves that the command ran.
    EXPECT_EQ(userSetting("SLineDSpeed"), 20);
}

TEST_F(ViewerLineReaderTest, LargeButtonsMakeTheToolbarHigherAndRegisterTheGazeTargets)
{
    open(QStringLiteral("Auto=0\n"));
    ASSERT_NE(reader->miSLD_LB, nullptr);
    // Opening the page may register targets too, so only the increase after this point counts.
    const int before = gazeRegistrations;
    reader->miSLD_LB->trigger();
    EXPECT_EQ(reader->pnlSLDToolbar->height(), 65);
    EXPECT_EQ(reader->ToolBar1->height(), 65);
    EXPECT_EQ(reader->btnSLDForward->height(), 60);
    EXPECT_GT(gazeRegistrations, before);
    EXPECT_EQ(userSetting("SLineDLB"), 1);
    reader->PopupMenuSLDPopup();
    EXPECT_TRUE(reader->miSLD_LB->isChecked());
    // The same item switches back: the toolbar goes from 65 to 32 and the forward button from 60
    // to 26.
    reader->miSLD_LB->trigger();
    EXPECT_EQ(reader->pnlSLDToolbar->height(), 32);
    EXPECT_EQ(reader->btnSLDForward->height(), 26);
}

// Builds its project from the shared texts instead of calling open(), because the expected
// schedule belongs to exactly that page. The trace covers 6000 ms in ticks of 100.
TEST_F(ViewerLineReaderTest, TheSharedPageIsReadOnTheSharedSchedule)
{
    project = std::make_unique<TestProject>(QString::fromLatin1(quorelle::test::kSharedLineReaderProject));
    project->writeDataFile(QStringLiteral("tekster/T1S1.txt"), quorelle::test::kSharedLineReaderText);
    project->writeDataFile(QStringLiteral("tekster/T2S1.txt"), quorelle::test::kSharedLineReaderOtherText);
    openWithPageList(*project, "Side1\r\nSide2\r\n", "1\r\n2\r\n");
    goToPage(1);
    reader = &viewerLineReader()->box();
    const QStringList trace = quorelle::test::traceLineReader(
        6000, [this] { tick(100); }, [this] { return reader->shownBlock(); });
    EXPECT_EQ(trace, quorelle::test::kSharedLineReaderSchedule());
}

TEST_F(ViewerLineReaderTest, BadSettingsAndTextsAreReadWithinBounds)
{
    const struct
    {
        const char *settings;
        int interval;
    } cases[] = {
        {"Speed=fast\nAuto=0\n", 4000},
        {"Speed=-3\nAuto=0\n", 1000},
        {"Speed=1000000000\nAuto=0\nSoundDelay=1000000000\nFontSize=1000000000\nleft=-1000000000\n", 3600000},
    };
    for (const auto &c : cases) {
        open(QLatin1String(c.settings));
        EXPECT_EQ(timer("tiSLineD")->interval(), c.interval) << c.settings;
        step(1000);
        EXPECT_EQ(shown(), QStringLiteral("eins")) << c.settings;
    }
    // Overrides of text fall back on the project's values.
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("SLineDSpeed"), QStringLiteral("slow"));
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("SLineDAuto"), QStringLiteral("maybe"));
    open(QStringLiteral("Speed=3\n"));
    EXPECT_EQ(timer("tiSLineD")->interval(), 3000);
    step(1000);
    // "maybe" is no valid choice and the project sets no Auto, so the running timer shows that
    // reading is automatic by default.
    EXPECT_TRUE(timer("tiSLineD")->isActive());

    // A field of many lines, one of them very long, and a line sound that is no sound.
    QByteArray many;
    for (int i = 0; i < 10000; ++i)
        many += "line " + QByteArray::number(i) + '\n';
    many += QByteArray(100000, 'x') + '\n';
    // The texts "slow" and "maybe" are still stored at this point and would carry over into the
    // next project.
    forgetUserChoices();
    open(QStringLiteral("Auto=0\nMLines=0\n"), many);
    project->writeDataFile(QStringLiteral("lyd/1SLD1.wav"), "not a sound");
    core::forgetMediaListing();
    EXPECT_LE(reader->pnlSLineD->width(), 32767);
    step(1000);
    reader->btnSLDForward->click();
    EXPECT_EQ(shown(), QStringLiteral("line 1"));
    step(2000);
    reader->btnSLDForward->click();
    EXPECT_EQ(shown(), QStringLiteral("line 2"));
}

} // namespace
