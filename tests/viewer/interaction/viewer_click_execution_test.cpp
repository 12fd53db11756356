/*
 * Sends mouse events to the objects of a viewer page and checks what a click sets off: link,
 * button codes, reading aloud, sound and point, and in which order. After the release a click
 * waits on the timer tiExecuteAFile, so its steps run only when a test advances the manual clock.
 * The recorders that SetUp installs append to events, and the fake player lists the files it was
 * given; the tests compare these two logs. Keys are set in the in-memory project just before the
 * click that reads them.
 */
#include "viewer/base/page_engine.h"
#include "viewer/editor_saves_meanwhile.h"
#include "viewer/viewer_windows_fixture.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "core/project/media_listing.h"
#include "media/fake_sound_players.h"
#include "media/sound/event_sound_player.h"
#include "media/sound/event_sound_rule.h"
#include "media/wav_file.h"
#include "media/windows/jukebox.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/interaction/viewer_click_execution.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/interaction/viewer_show_hide.h"
#include "viewer/interaction/viewer_sounds.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/window_layout.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>


using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// K1S1 is the button under test (its keys are set per test); K2S1 and K4S1 are letter
// buttons, K3S1 a plain one; T1S1 is what "ttt:speak" reads; K5S1 waits to be shown.
const char *const kViewerClickExecutionProject = R"([Side1]
Objstr=K1S1 K2S1 K3S1 K4S1 T1S1 K5S1
[K1S1]
left=20
top=20
width=90
height=40
Caption=Klik
[K2S1]
left=100
top=10
width=80
height=30
Caption=Abc
AKey=1
[K3S1]
left=200
top=10
width=80
height=30
Caption=Xy
[K4S1]
left=300
top=10
width=80
height=30
Caption=dEf
AKey=1
[T1S1]
left=10
top=100
width=200
height=60
[K5S1]
left=400
top=60
width=70
height=25
VisObjekt=0
)";

/// The Viewer on page 1 with its real mouse road and click execution; the parts that other
/// pieces build (the line reader, reading aloud, points) record what reaches them, and the
/// event sounds play on a silent player.
class ViewerClickExecution : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        installPageEngine();
        InstallViewerShowHide();
        // Handed to the form before the sounds are installed. The fixture keeps the pointer to
        // read what was played and does not delete it itself.
        player = new quorelle::test::FakeEventSoundPlayer;
        form->setMediaPlayer1(player);
        InstallViewerSounds();
        core::forgetMediaListing();
        openProject(project);
        // A click sound is found by the object's name. Without this file a click on K1S1 would
        // leave nothing in played.
        project.writeDataFile(QStringLiteral("lyd/K1S1.wav"), quorelle::test::wavBytes(50));
        // An ASSERT that fails inside the helper only leaves the helper; this wrapper ends SetUp
        // as well.
        ASSERT_NO_FATAL_FAILURE(showPageOneThenTestClock());
        // A page shown again by a click is built at once.
        withoutTransitions();
        PageBehaviours &b = pageBehaviours();
        b.LineReaderCommand = [this](const QString &command) { events << QStringLiteral("line reader ") + command; };
        b.SpeakText = [this](const QString &text) { events << QStringLiteral("speak ") + text; };
        b.ShowLogResults = [this] { events << QStringLiteral("log results"); };
        // The entry includes how many sounds were started before it, so its text alone proves that
        // the sound came before the point.
        viewerMouseHooks().ScoreViewerEvent = [this](const QString &id) {
            events << QStringLiteral("point ") + id + QStringLiteral(" after ") + QString::number(player->played.size())
                    + QStringLiteral(" sounds");
        };
        // A wait inside the viewer moves the test clock instead of blocking the test.
        viewerMouseHooks().wait = [this](int ms) { advance(ms); };
        timer("tiHoldMouseDelay")->setInterval(1);
    }

    void TearDown() override
    {
        player->close();
        // These lambdas capture the fixture and the hooks outlive it, so they are cleared here. It
        // has to happen before the clock goes, because the wait hook advances it.
        viewerMouseHooks() = ViewerMouseHooks();
        clock.reset();
        form->hide();
        ViewerWindowsTest::TearDown();
    }

    platform::Timer *timer(const char *name) { return form->timer(QLatin1String(name)); }

    // Only for names on the page whose control is a TZelbutton, as the cast is used directly.
    QString caption(const char *name) { return qobject_cast<controls::TZelbutton *>(object(name))->caption(); }

    /// A press and release on the object, then the time for its click to run and for the
    /// double-click guard and the click delay to pass.
    void click(const char *name)
    {
        QWidget *control = object(name);
        // Leaves only this helper when the object is missing; the calling test goes on with its
        // own checks.
        ASSERT_TRUE(control) << name;
        // A text field takes the mouse on its viewport.
        if (auto *field = qobject_cast<controls::TRichEditWithLinks *>(control))
            control = field->viewport();
        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(5, 5));
        advance(1000);
    }

    /// The click that the page surface or an arrow gets when it is activated.
    void activate(QWidget *control)
    {
        // The selection is set as well as the argument, because the link recorder reads the
        // object's name from viewerSelection().
        viewerSelection().Ctrl = control;
        StartViewerClickExecution(control);
        advance(200);
    }

    // Changes the project in memory and marks it as modified; the file stays as it is until the
    // viewer writes it.
    void setKey(const char *name, const char *key, const QString &value)
    {
        viewerState().ProjectIni.writeString(QLatin1String(name), QLatin1String(key), value);
    }

    TestProject project{QString::fromLatin1(kViewerClickExecutionProject)};
    quorelle::test::FakeEventSoundPlayer *player = nullptr;
    // Filled in the order the calls arrive. Entries are compared as whole strings, so a recorder's
    // wording is part of the expectations.
    QStringList events;
};

} // namespace

TEST_F(ViewerClickExecution, AClickRunsLinkButtonsSoundAndPointInOrder)
{
    // Each step leaves a trace the next ones can see: the link, the line reader (before the
    // crossword and the key case change), reading aloud (after both), then sound and point.
    pageBehaviours().RunObjectLink = [this] {
        events << QStringLiteral("link ") + viewerSelection().Ctrl->objectName();
    };
    const QString page = QStringLiteral("Side1");
    // The crossword style and the key case serve as markers. The swap codes set on the button turn
    // the style from 0 to 1 and upper from 1 to 0, so each record shows which of these steps had
    // already run.
    pageBehaviours().LineReaderCommand = [this, page](const QString &command) {
        events << QStringLiteral("line reader %1 style %2 upper %3")
                      .arg(command)
                      .arg(viewerState().ProjectIni.readInteger(page, QStringLiteral("CWStyle"), 0))
                      .arg(viewerState().KeyCaseUpper);
    };
    pageBehaviours().SpeakText = [this, page](const QString &text) {
        events << QStringLiteral("speak %1 style %2 upper %3 caption %4")
                      .arg(text)
                      .arg(viewerState().ProjectIni.readInteger(page, QStringLiteral("CWStyle"), 0))
                      .arg(viewerState().KeyCaseUpper)
                      .arg(caption("K1S1"));
    };
    setKey("K1S1", "SLDButton", QStringLiteral("sld:play"));
    setKey("K1S1", "CRWButton", QStringLiteral("crw:swap"));
    setKey("K1S1", "KB_Button", QStringLiteral("key:swap"));
    setKey("K1S1", "Function", QStringLiteral("ttt:speak"));
    setKey("K1S1", "ttt_target", QStringLiteral("T1S1"));
    qobject_cast<controls::TRichEditWithLinks *>(object("T1S1"))->setPlainText(QStringLiteral("Hej"));

    click("K1S1");

    // The line reader still sees style 0 and upper 1, so it ran before both swaps. Reading aloud
    // sees style 1, upper 0 and the caption Match, so it ran after them, and the point already
    // counts one sound.
    EXPECT_EQ(events, (QStringList{QStringLiteral("link K1S1"), QStringLiteral("line reader btnSLDForwardClick style 0 upper 1"),
                                   QStringLiteral("speak Hej style 1 upper 0 caption Match"),
                                   QStringLiteral("point K1S1_MK after 1 sounds")}));
    ASSERT_EQ(player->played.size(), 1);
    EXPECT_TRUE(player->played.first().endsWith(QLatin1String("lyd/K1S1.wav"))) << player->played.first().toStdString();
    EXPECT_FALSE(timer("tiExecuteAFile")->isActive()) << "each press runs its steps once";
}

TEST_F(ViewerClickExecution, ThePageSurfaceAndTheArrowsRunTheLinkButGetNoSoundOrPoint)
{
    pageBehaviours().RunObjectLink = [this] { events << QStringLiteral("link ") + viewerSelection().Ctrl->objectName(); };
    for (const char *name : {"Siden", "Frem", "Tilbage"}) {
        SCOPED_TRACE(name);
        events.clear();
        // The special buttons only serve page objects: the surface's and arrows' keys stay put.
        setKey(name, "Function", QStringLiteral("blend:no"));
        setKey(name, "SLDButton", QStringLiteral("sld:play"));
        // The sound file exists for each name, so the silence checked below cannot come from a
        // missing file.
        project.writeDataFile(QStringLiteral("lyd/") + QLatin1String(name) + QStringLiteral(".wav"),
                              quorelle::test::wavBytes(50));
        // These three belong to the form, not to the page's object list, and are therefore found
        // as its children.
        activate(form->findChild<QWidget *>(QLatin1String(name)));
        EXPECT_EQ(events, QStringList{QStringLiteral("link ") + QLatin1String(name)});
        EXPECT_TRUE(player->played.isEmpty());
        // "blend:no" on a page object writes DoBlend, so the missing key shows that the code was
        // not run.
        EXPECT_FALSE(viewerState().ProjectIni.valueExists(QStringLiteral("Project"), QStringLiteral("DoBlend")));
    }
}

TEST_F(ViewerClickExecution, ClickSoundOnlyWhenNoAnswerSoundPlaysAndNotForMemoryCards)
{
    struct Case
    {
        const char *what;
        bool answerSoundPlaying;
        int memValue;
        bool sound;
    } cases[] = {
        {"a plain click", false, 0, true},
        {"during an answer sound", true, 0, false},
        {"a memory card", false, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with a closed player and empty logs, since the counts below are taken
        // from zero.
        player->close();
        player->played.clear();
        events.clear();
        setKey("K1S1", "MemValue", QString::number(c.memValue));
        ViewerSoundFlags().AnswerSoundFree = !c.answerSoundPlaying;
        // A memory card sounds from its own click handler, run from the event loop after the
        // release; the click's execution adds no sound of its own.
        QTest::mousePress(object("K1S1"), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(object("K1S1"), Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
        // The clock has not moved yet, so the click's execution is still waiting and what has
        // sounded by now is the card's own. The difference taken after the advance is then the
        // execution's share alone.
        const qsizetype cardSounds = player->played.size();
        EXPECT_EQ(cardSounds > 0, c.memValue != 0);
        advance(1000);
        EXPECT_EQ(player->played.size() - cardSounds, c.sound ? 1 : 0);
        // The number is the total: 1 after a plain click, 0 during an answer sound, and just the
        // card's own sounds for a memory card.
        EXPECT_EQ(events, QStringList{QStringLiteral("point K1S1_MK after %1 sounds").arg(player->played.size())})
            << "the click's point comes all the same";
    }
}

TEST_F(ViewerClickExecution, AJukeboxLinkRunsNoneOfTheClickActions)
{
    // K5S1 starts hidden and this key makes a click show it, so its visibility tells whether the
    // click actions ran.
    setKey("K1S1", "MusKlikVis", QStringLiteral("K5S1"));
    // This test writes no such folder: the link holds the click actions back even so.
    setKey("K1S1", "ExeFile", QStringLiteral("play:musik"));
    click("K1S1");
    EXPECT_FALSE(object("K5S1")->isVisible());

    // Without the link the same click shows the object.
    setKey("K1S1", "ExeFile", QStringLiteral("xyz"));
    click("K1S1");
    EXPECT_TRUE(object("K5S1")->isVisible());
}

TEST_F(ViewerClickExecution, APlayLinkOpensTheJukeboxOnItsFolderAndAPageChangeFreesIt)
{
    project.writeDataFile(QStringLiteral("lyd/Musik/Blaa.wav"), quorelle::test::wavBytes(50));
    project.writeDataFile(QStringLiteral("lyd/Musik/Gul.wav"), quorelle::test::wavBytes(50));
    setKey("K1S1", "MusKlikVis", QStringLiteral("K5S1"));
    // The folder is Musik below lyd; the ending "/s" is not part of its name.
    setKey("K1S1", "ExeFile", QStringLiteral("play:Musik/s"));
    click("K1S1");
    media::TfmJukebox *jukebox = media::fmJukebox();
    ASSERT_TRUE(jukebox);
    EXPECT_EQ(viewerWindows().fmJukebox, jukebox);
    EXPECT_TRUE(jukebox->isVisible());
    ASSERT_EQ(jukebox->tiles().size(), 2);
    // The tiles are in name order and carry the file name without its extension, so Gul follows
    // Blaa. The player below holds the first of them.
    EXPECT_EQ(jukebox->tiles().at(1)->text(), QStringLiteral("Gul"));
    EXPECT_TRUE(jukebox->MediaPlayer1()->fileName().endsWith(QStringLiteral("lyd/Musik/Blaa.wav")));
    EXPECT_FALSE(object("K5S1")->isVisible()) << "the jukebox took the click";

    // The jukebox is known both to the media code and to viewerWindows(), and both pointers must
    // be cleared together. The local pointer is not to be used from here on.
    goToPage(1);
    EXPECT_EQ(media::fmJukebox(), nullptr) << "the page change frees the jukebox";
    EXPECT_EQ(viewerWindows().fmJukebox, nullptr);
}

TEST_F(ViewerClickExecution, ButtonCodesMatchAsTheViewerReadsThem)
{
    // "crw:swap" counts only in lower case, while the sld and log codes are also found in other
    // cases. A code with an empty event must leave both recorders untouched.
    struct Case
    {
        const char *key;
        const char *code;
        const char *event; ///< what reaches the line reader or the log; empty: nothing
        int cwStyle;       ///< the page's crossword style afterwards
    } cases[] = {
        {"CRWButton", "CRW:SWAP", "", 0},
        {"CRWButton", "crw:swap", "", 1},
        {"SLDButton", "SLD:PLAY", "line reader btnSLDForwardClick", 0},
        {"SLDButton", "sld:back", "line reader btnSLDBackClick", 0},
        {"SLDButton", "sld:settings", "line reader PopupMenuSLD", 0},
        {"SLDButton", "sld:font", "", 0},
        {"Function", "Log:Show Results", "log results", 0},
        {"Function", "clipboard:paste", "", 0},
        {"Function", "dropbox:paste", "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.code);
        // A swap in an earlier case leaves style 1 behind, and each case needs style 0 and its own
        // code alone on the button.
        viewerState().ProjectIni.deleteKey(QStringLiteral("Side1"), QStringLiteral("CWStyle"));
        for (const char *key : {"CRWButton", "SLDButton", "Function"})
            viewerState().ProjectIni.deleteKey(QStringLiteral("K1S1"), QLatin1String(key));
        setKey("K1S1", c.key, QLatin1String(c.code));
        events.clear();
        // Changes the file on disk just before the click. If the viewer then wrote its whole
        // in-memory copy, this change would be lost and the editorsSaveKept check below would
        // fail.
        quorelle::test::editorSavesMeanwhile(project.projectFile());
        click("K1S1");
        // A click also scores a point, which is not the subject here.
        events.removeIf([](const QString &e) { return e.startsWith(QLatin1String("point")); });
        EXPECT_EQ(events, *c.event ? QStringList{QLatin1String(c.event)} : QStringList());
        EXPECT_EQ(viewerState().ProjectIni.readInteger(QStringLiteral("Side1"), QStringLiteral("CWStyle"), 0), c.cwStyle);
        // Read anew from disk: the swapped style must have reached the file, not just the project
        // in memory.
        EXPECT_EQ(core::IniDocument(project.projectFile()).readInteger(QStringLiteral("Side1"), QStringLiteral("CWStyle"), 0),
                  c.cwStyle);
        EXPECT_TRUE(quorelle::test::editorsSaveKept(project.projectFile())) << "only the Viewer's own change is written";
        // The swap also turns the button's own caption, from Klik at style 0 to Match at style 1.
        if (QLatin1String(c.key) == QLatin1String("CRWButton"))
            EXPECT_EQ(caption("K1S1"), c.cwStyle == 1 ? QStringLiteral("Match") : QStringLiteral("Klik"));
    }
}

TEST_F(ViewerClickExecution, KeySwapTurnsTheLetterButtonsAndTheLoaderFollows)
{
    // The letter buttons start in upper case; a plain button keeps its caption.
    EXPECT_EQ(caption("K2S1"), QStringLiteral("ABC"));
    EXPECT_EQ(caption("K4S1"), QStringLiteral("DEF"));
    EXPECT_EQ(caption("K3S1"), QStringLiteral("Xy"));

    setKey("K1S1", "KB_Button", QStringLiteral("key:swap"));
    click("K1S1");
    // The whole caption is turned, not just its first letter: the stored Abc and dEf become abc
    // and def. K3S1 has no AKey and is left alone.
    EXPECT_EQ(caption("K2S1"), QStringLiteral("abc"));
    EXPECT_EQ(caption("K4S1"), QStringLiteral("def"));
    EXPECT_EQ(caption("K3S1"), QStringLiteral("Xy"));

    // The case outlives the page: shown again, the letter buttons keep it.
    goToPage(1);
    // The page is built again from the stored Abc, so the lower case here comes from the loader
    // applying the current key case.
    EXPECT_EQ(caption("K2S1"), QStringLiteral("abc"));

    click("K1S1");
    EXPECT_EQ(caption("K2S1"), QStringLiteral("ABC"));
    EXPECT_EQ(caption("K4S1"), QStringLiteral("DEF"));

    // Only the exact code swaps.
    setKey("K1S1", "KB_Button", QStringLiteral("Key:Swap"));
    click("K1S1");
    // The buttons were in upper case before this click, so a code accepted by mistake would show
    // as abc.
    EXPECT_EQ(caption("K2S1"), QStringLiteral("ABC"));
}

TEST_F(ViewerClickExecution, AClickWhoseControlLeftThePageRunsNothing)
{
    pageBehaviours().RunObjectLink = [this] { events << QStringLiteral("link"); };
    QWidget *button = object("K1S1");
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    // Makes sure the click is still waiting; otherwise removing the object would prove nothing.
    ASSERT_TRUE(timer("tiExecuteAFile")->isActive());
    // The local pointer to the button is not used after this, as its object has left the page.
    RemoveViewerObject(QStringLiteral("K1S1"));
    // Whatever the mouse reaches next is no reason to run the click.
    viewerSelection().Ctrl = object("K3S1");
    advance(1000);
    EXPECT_TRUE(events.isEmpty()) << events.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(player->played.isEmpty());
    EXPECT_FALSE(timer("tiExecuteAFile")->isActive()) << "the dead click does not keep firing";
}

TEST_F(ViewerClickExecution, TheProjectFileIsWrittenOnlyWhenTheClickChangedIt)
{
    // Meanwhile the editor saved the project: an unchanged click must not put the old copy back.
    QByteArray editorCopy = project.projectFileBytes() + "[Side9]\nObjstr=\n";
    {
        QFile file(project.projectFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(editorCopy);
    }
    setKey("K1S1", "Function", QStringLiteral("ttt:speakall"));
    // Setting the key marked the project as modified. Cleared, the mark can only come back through
    // the click itself.
    viewerState().ProjectIni.setModified(false);
    qobject_cast<controls::TRichEditWithLinks *>(object("T1S1"))->setPlainText(QStringLiteral("Alle"));
    click("K1S1");
    // Proves that the click did run, so the unchanged file below is not the result of a click that
    // did nothing.
    EXPECT_TRUE(events.contains(QStringLiteral("speak Alle")));
    EXPECT_EQ(project.projectFileBytes(), editorCopy);

    // "blend:no" changes the project: the page is shown again and the file written.
    setKey("K1S1", "Function", QStringLiteral("blend:no"));
    quorelle::test::editorSavesMeanwhile(project.projectFile());
    // Kept for comparing addresses only: once the page is built again, the old button must not be
    // touched.
    QWidget *before = object("K1S1");
    click("K1S1");
    EXPECT_NE(object("K1S1"), before) << "the page was built again";
    EXPECT_TRUE(project.projectFileBytes().contains("DoBlend=0"));
    EXPECT_TRUE(quorelle::test::editorsSaveKept(project.projectFile())) << "only the Viewer's own change is written";
    // With the mark cleared after writing, a later click that changes nothing does not write the
    // file again.
    EXPECT_FALSE(viewerState().ProjectIni.isModified());

    setKey("K1S1", "Function", QStringLiteral("blend:yes"));
    click("K1S1");
    // "blend:yes" removes the key rather than storing another value, so blending is what a project
    // without the key gets.
    EXPECT_FALSE(project.projectFileBytes().contains("DoBlend"));
}

TEST_F(ViewerClickExecution, SpeakReadsTheNamedTextFieldOnly)
{
    qobject_cast<controls::TRichEditWithLinks *>(object("T1S1"))->setPlainText(QStringLiteral("Hej"));
    setKey("K1S1", "Function", QStringLiteral("ttt:speak"));
    // Only the first is accepted: "t1s1" differs in case, K3S1 is a button and not a text field,
    // and T9S1 does not exist.
    for (const char *target : {"T1S1", "t1s1", "K3S1", "T9S1"}) {
        SCOPED_TRACE(target);
        events.clear();
        setKey("K1S1", "ttt_target", QLatin1String(target));
        click("K1S1");
        events.removeIf([](const QString &e) { return e.startsWith(QLatin1String("point")); });
        EXPECT_EQ(events, QLatin1String(target) == QLatin1String("T1S1") ? QStringList{QStringLiteral("speak Hej")}
                                                                          : QStringList());
    }
    EXPECT_EQ(FindTextFieldByName(QStringLiteral("T1S1")), object("T1S1"));
    // While the viewer is closing, the lookup finds nothing even for a field that is still there.
    // The flag is shared state and is put back for the teardown.
    viewerState().Closing = true;
    EXPECT_EQ(FindTextFieldByName(QStringLiteral("T1S1")), nullptr);
    viewerState().Closing = false;
}

TEST_F(ViewerClickExecution, ALinkOfATextFieldPlaysTheLinkSoundInsteadOfTheFieldsOwn)
{
    project.writeDataFile(QStringLiteral("lyd/T1S1.wav"), quorelle::test::wavBytes(50));
    // The link's sound is named L, the field, an underscore and the link: LT1S1_7.wav for link 7.
    // The field's own file exists too, so a single sound proves that one replaces the other.
    project.writeDataFile(QStringLiteral("lyd/LT1S1_7.wav"), quorelle::test::wavBytes(50));
    // Set by hand, in place of moving the pointer over a real link in the text.
    viewerState().MouseOverLink = true;
    viewerState().LinkUnderMouse = QStringLiteral("7");
    click("T1S1");
    ASSERT_EQ(player->played.size(), 1);
    EXPECT_TRUE(player->played.first().endsWith(QLatin1String("lyd/LT1S1_7.wav"))) << player->played.first().toStdString();
    EXPECT_EQ(events, QStringList{QStringLiteral("point T1S1_MK after 1 sounds")});
}

TEST_F(ViewerClickExecution, AClickRunsForThePressedObjectEvenWhenThePointerEntersAnother)
{
    pageBehaviours().RunObjectLink = [this] { events << QStringLiteral("link ") + viewerSelection().Ctrl->objectName(); };
    QWidget *button = object("K1S1");
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    // Short enough for the click to be still waiting when the pointer enters the other button.
    advance(30);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(object("K3S1"), &enter);
    ASSERT_EQ(viewerSelection().Ctrl, object("K3S1")) << "entering selects";
    events.clear(); // the entry's own point
    advance(200);
    // The link recorder reads the selection while the click runs and sees K1S1. The execution
    // therefore selects the pressed object for its own duration and afterwards gives the selection
    // back to K3S1.
    EXPECT_EQ(events, (QStringList{QStringLiteral("link K1S1"), QStringLiteral("point K1S1_MK after 1 sounds")}));
    ASSERT_EQ(player->played.size(), 1);
    EXPECT_TRUE(player->played.first().endsWith(QLatin1String("lyd/K1S1.wav")));
    EXPECT_EQ(viewerSelection().Ctrl, object("K3S1")) << "the object under the pointer is selected again";
}

TEST_F(ViewerClickExecution, AClickDelayOfZeroBlocksNoLaterClick)
{
    // With no delay at all, the second click must run like the first, and the timer must not be
    // left active.
    timer("tiClickDelay")->setInterval(0);
    click("K1S1");
    // Ends the first sound, so that it cannot influence whether the second click sounds.
    player->playOut();
    click("K1S1");
    EXPECT_EQ(events, (QStringList{QStringLiteral("point K1S1_MK after 1 sounds"), QStringLiteral("point K1S1_MK after 2 sounds")}));
    EXPECT_FALSE(timer("tiClickDelay")->isActive());
}

TEST_F(ViewerClickExecution, AClickWhoseSelectionWasClearedStopsItsTimer)
{
    QWidget *button = object("K1S1");
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    advance(50);
    QWidget *page = form->findChild<QWidget *>(QStringLiteral("Siden"));
    ASSERT_TRUE(page);
    // The point lies clear of all the objects in the project, so the press reaches the bare page
    // and takes the selection away while the click is pending.
    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(600, 400));
    advance(1000);
    // The timer has to stop even though there is no object left to run the click for; otherwise it
    // would go on firing.
    EXPECT_FALSE(timer("tiExecuteAFile")->isActive());
}
