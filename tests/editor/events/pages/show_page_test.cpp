// The page display: the look of a page, what a shown page starts, and the timers that wait
// for the page's sound.

#include "editor/events/page_display_fixture.h"

#include "controls/objects/control_types.h"
#include "controls/objects/many_shape.h"
#include "core/base/windows_color.h"
#include "core/files/shell_files.h"
#include "core/play/page_change.h"
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/pages/page_design.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/pages/page_transitions.h"
#include "editor/events/pages/show_page.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/fake_main_window.h"
#include "editor/mainwindow/base/main_form_timers.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "editor/png_bytes.h"
#include "editor/project/open_project.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "media/page/page_player.h"
#include "media/page/page_run.h"
#include "media/page/show_page_sequence.h"
#include "media/sound/event_sound_rule.h"
#include "media/wav_file.h"
#include "media/windows/backdrop_frame.h"
#include "platform/timer.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace quorelle;
using namespace quorelle::editor;

namespace quorelle::test {
namespace {

controls::TManyShape *surface(TMainForm &form)
{
    return qobject_cast<controls::TManyShape *>(form.Siden());
}

TEST_F(PageDisplay, PickedPicturesPageIsPaintedAndNamedAsSuch)
{
    open(QStringLiteral("[Side10000]\nForeColor=255\n"));
    QWidget tools;
    auto *nameBox = new QLineEdit(&tools);
    nameBox->setObjectName(QStringLiteral("edSideNavn"));
    registerToolWindow(QStringLiteral("TTools1"), &tools);
    show(10000);
    EXPECT_EQ(surface(*form)->foreColor(), 0xDBE1E3);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0xE3, 0xE1, 0xDB));
    EXPECT_EQ(nameBox->text(), QStringLiteral("Valgside"));
    show(2);
    EXPECT_EQ(nameBox->text(), QStringLiteral("Midte"));
    EXPECT_EQ(form->CurrentPageIndex(), 1);
}

TEST_F(PageDisplay, BackdropTakesThePageColourWhenTheProjectAsksForIt)
{
    open(QStringLiteral("[Projekt]\nFrameColorAsPage=1\n"));
    show(2);
    ASSERT_TRUE(fmFrame());
    EXPECT_EQ(fmFrame()->color(), QColor(0, 255, 0));
    show(1);
    EXPECT_EQ(fmFrame()->color(), QColor(255, 0, 0));
}

TEST_F(PageDisplay, MultiPasteKeepsThePreviousLookAndRunsNoPageShownActions)
{
    open();
    form->setEditMode(false);
    show(1);
    EXPECT_EQ(surface(*form)->foreColor(), 255);
    EXPECT_TRUE(neighbours.calls.contains(QStringLiteral("shown:1")));
    neighbours.calls.clear();
    form->setMultiPasteRunning(true);
    show(2);
    EXPECT_EQ(form->LastSidetal, 2);
    EXPECT_EQ(form->meObject(), QStringList{QStringLiteral("K1S2")});
    EXPECT_EQ(surface(*form)->foreColor(), 255) << "page 2 is green";
    EXPECT_FALSE(neighbours.calls.contains(QStringLiteral("shown:2")));
    form->setMultiPasteRunning(false);
    show(2);
    EXPECT_EQ(surface(*form)->foreColor(), 0x00FF00);
}

// The closing page keeps the end panel's colours whatever the page's design says.
// Page 3 is the last before the closing page, so the panel stays over it.
TEST_F(PageDisplay, PageDesignLeavesTheColoursAloneWhileTheEndPanelShows)
{
    open(QStringLiteral("[Side3]\nForeColor=65280\n"));
    show(1);
    QWidget *panel = form->findChild<QWidget *>(QStringLiteral("pnlSlut"));
    if (!panel) {
        panel = new QWidget(form.get());
        panel->setObjectName(QStringLiteral("pnlSlut"));
    }
    panel->show();
    show(3);
    EXPECT_EQ(surface(*form)->foreColor(), 255);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(255, 0, 0));
    panel->hide();
    show(3);
    EXPECT_EQ(surface(*form)->foreColor(), 0x00FF00);
}

// A page that is no closing page is built without the end panel, even when it showed over
// the page left: the page takes its own colour and its arrows.
TEST_F(PageDisplay, APageReachedFromUnderTheEndPanelShowsItsColourAndArrows)
{
    open();
    form->setEditMode(false);
    show(1);
    editor::ShowEndPanel();
    QWidget *panel = form->findChild<QWidget *>(QStringLiteral("pnlSlut"));
    ASSERT_TRUE(panel && !panel->isHidden());
    ASSERT_TRUE(form->Frem()->isHidden());
    show(2);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(surface(*form)->foreColor(), 0x00FF00);
    EXPECT_FALSE(form->Frem()->isHidden());
    EXPECT_FALSE(form->Tilbage()->isHidden());
}

// The end panel stays over the last two pages of the list only, asked of the page shown: a
// page that is not in the list is no closing page, wherever the list's position stood.
TEST_F(PageDisplay, EndPanelStaysOnlyOnTheLastTwoPagesOfTheList)
{
    open(QStringLiteral("[Side7]\nObjstr=\n"));
    form->setEditMode(false);
    show(1);
    const struct
    {
        const char *what;
        int page;
        bool panelStays;
    } cases[] = {
        {"the last page before the closing page", 3, true},
        {"the closing page", 1000000, true},
        {"a page early in the list", 2, false},
        {"a page that is not in the list", 7, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        editor::ShowEndPanel();
        QWidget *panel = form->findChild<QWidget *>(QStringLiteral("pnlSlut"));
        ASSERT_TRUE(panel && !panel->isHidden());
        show(c.page);
        EXPECT_EQ(!panel->isHidden(), c.panelStays);
    }
}

struct DesignCase
{
    const char *name;
    const char *keys;
    controls::TSurfaceType surface;
    bool picture;
};

// The later surface kind wins; a page without keys of its own follows the standard page.
TEST_F(PageDisplay, PageDesignGivesPlainGradientOrTiledBackgrounds)
{
    const DesignCase cases[] = {
        {"plain by default", "", controls::stBrushTransparent, false},
        {"gradient", "TwoColor=1\n", controls::stGradientFill, false},
        {"tiled over gradient", "TwoColor=1\nBricks=1\n", controls::stBrushImage, true},
        {"tiled with the standard picture", "Bricks=1\n", controls::stBrushImage, true},
    };
    open();
    project->writeDataFile(QStringLiteral("billeder/StandardbackImage.png"), pngBytes(8, 8, Qt::blue));
    for (const DesignCase &c : cases) {
        SCOPED_TRACE(c.name);
        StandardImageLoaded() = false;
        core::IniDocument &ini = form->ProjectIni();
        ini.eraseSection(QStringLiteral("StandardSiden"));
        ini.eraseSection(QStringLiteral("Side3"));
        ini.loadFromBytes(ini.toBytes() + withCrLf(QStringLiteral("[StandardSiden]\nGradientColor=16711680\n")
                                                   + QLatin1String(c.keys)));
        show(3);
        EXPECT_EQ(surface(*form)->surfaceType(), c.surface);
        EXPECT_EQ(!surface(*form)->image().isNull(), c.picture);
        EXPECT_EQ(surface(*form)->gradientToColor(), 0xFF0000);
        EXPECT_EQ(surface(*form)->foreColor(), 0xC08000) << "the editor's own page colour";
        EXPECT_EQ(surface(*form)->outlineStyle(), controls::psSolid) << "edit mode";
    }
    form->setEditMode(false);
    show(3);
    EXPECT_EQ(surface(*form)->outlineStyle(), controls::psClear);
}

// Made the standard by the page design window, the standard picture is already on the
// page and is not read again; the page's own picture always is.
TEST_F(PageDisplay, StandardPictureOnThePageIsNotReadAgain)
{
    open(QStringLiteral("[StandardSiden]\nOneColor=0\nBricks=1\n"));
    project->writeDataFile(QStringLiteral("billeder/StandardbackImage.png"), pngBytes(8, 8, Qt::blue));
    project->writeDataFile(QStringLiteral("billeder/backImage2.png"), pngBytes(4, 4, Qt::red));
    StandardImageLoaded() = true;
    surface(*form)->setImage(QImage());
    show(3);
    EXPECT_TRUE(surface(*form)->image().isNull());
    show(2);
    EXPECT_EQ(surface(*form)->image().size(), QSize(4, 4));
    EXPECT_FALSE(StandardImageLoaded());
    show(3);
    EXPECT_EQ(surface(*form)->image().size(), QSize(8, 8));
}

TEST_F(PageDisplay, EditModeShowsThePageSelectedAndTestModeHoldsTheArrowsForThePageSound)
{
    open();
    show(2);
    EXPECT_EQ(form->SelectObject().Ctrl, form->Siden());
    EXPECT_TRUE(neighbours.calls.contains(QStringLiteral("Vælg \"Siden\" eller et \"Objekt\"")));
    core::setUILanguage(core::Language::English);
    neighbours.calls.clear();
    show(2);
    EXPECT_FALSE(neighbours.calls.contains(QStringLiteral("Vælg \"Siden\" eller et \"Objekt\"")));
    core::setUILanguage(core::Language::Danish);

    form->setEditMode(false);
    show(1);
    EXPECT_EQ(form->SelectObject().Ctrl, nullptr);
    EXPECT_FALSE(form->Frem()->isEnabled());
    SoundFree().PageSoundFree = false;
    pass(1000);
    EXPECT_FALSE(form->Frem()->isEnabled());
    SoundFree().PageSoundFree = true;
    pass(500);
    EXPECT_TRUE(form->Frem()->isEnabled());
    EXPECT_FALSE(timerActive("tiArrows"));
}

// When the counted visits reach the project's maximum as a page is left and their page change
// names another page, that page is the one built, whole: its objects, its number, its
// page-list line and its page-shown actions. The page asked for is not half shown.
TEST_F(PageDisplay, VisitMaximumReachedOnLeavingBuildsThePageItsChangeNames)
{
    open(QStringLiteral("[Project]\nPageVisitMax=1\nPageVisitedPage=3\n[Side1]\nPEvents=1_SV\n"));
    form->setEditMode(false);
    show(1);
    neighbours.calls.clear();
    show(2);
    EXPECT_EQ(form->CurrentPage(), 3);
    EXPECT_EQ(form->LastSidetal, 3);
    EXPECT_TRUE(form->meObject().isEmpty()) << "page 3 has no objects";
    EXPECT_EQ(surface(*form)->foreColor(), 0xC08000) << "page 3 has no colour of its own";
    EXPECT_EQ(form->CurrentPageIndex(), 2);
    auto *number = form->findChild<QLabel *>(QStringLiteral("lbSidetal"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), QStringLiteral("3"));
    EXPECT_TRUE(neighbours.calls.contains(QStringLiteral("shown:3")));
    EXPECT_FALSE(neighbours.calls.contains(QStringLiteral("shown:2")));
}

// Leaving a page whose visits reach the maximum waits for the visits' sound with the page
// left still on screen. A press on that page meanwhile runs no click: its page change would
// take over the page being built. Once the next page is built, a press clicks again.
TEST_F(PageDisplay, APressOnThePageBeingLeftRunsNoClick)
{
    open(QStringLiteral("[Project]\nPageVisitMax=1\n[Side1]\nPEvents=1_SV\n[K1S1]\nSkiftTil=3\n[K1S2]\nSkiftTil=3\n"));
    form->setEditMode(false);
    show(1);
    pass(1500);
    QPointer<QWidget> left = form->findChild<QWidget *>(QStringLiteral("K1S1"));
    ASSERT_TRUE(left);
    const auto press = [](QWidget *object) {
        QTest::mousePress(object, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(object, Qt::LeftButton, {}, QPoint(5, 5));
    };
    // The learner acts inside the page change's own wait, from its event loop: once the arrow's
    // click delay (300 ms) is over, a press on the left page's button; the visits' sound, which
    // starts as the change counts the visit, ends 300 ms after it.
    project->writeDataFile(QStringLiteral("lyd/PV.wav"), test::wavBytes(20000));
    std::optional<quint64> changeBegan;
    std::optional<quint64> pressedAt;
    QTimer learner;
    QObject::connect(&learner, &QTimer::timeout, [&] {
        if (!media::PageBuildRunning())
            return;
        const quint64 now = clock->clock.milliseconds();
        if (!changeBegan)
            changeBegan = now;
        if (!pressedAt && left && now >= *changeBegan + 500) {
            pressedAt = now;
            press(left);
        } else if (pressedAt && now >= *pressedAt + 300) {
            SoundFree().VisitSoundFree = true;
        }
    });
    learner.start(0);
    QTest::mouseClick(form->Frem(), Qt::LeftButton, {}, QPoint(5, 5));
    pass(3000);
    learner.stop();
    ASSERT_TRUE(pressedAt) << "the button of the page being left was pressed";
    EXPECT_EQ(form->CurrentPage(), 2);
    EXPECT_EQ(form->LastSidetal, 2);

    QWidget *shown = form->findChild<QWidget *>(QStringLiteral("K1S2"));
    ASSERT_TRUE(shown);
    press(shown);
    pass(3000);
    EXPECT_EQ(form->LastSidetal, 3) << "a press on the page shown clicks";
}

// The automatic page turn waits for the page's delay, then in whole seconds for the page
// sound, and never turns while the sound plays.
TEST_F(PageDisplay, AutomaticPageTurnAfterTheDelayAndThePageSound)
{
    open(QStringLiteral("[Lyd]\nDelay=3000\n[Projekt]\nAutoskift=1\n"));
    form->setEditMode(false);
    show(1);
    ASSERT_TRUE(timerActive("tiAutoskift"));
    EXPECT_EQ(EditorPagePlayer()->run()->autoTurnTimer()->interval(), 3000);
    const quint64 shown = clock->clock.milliseconds();
    pass(2900);
    EXPECT_EQ(form->LastSidetal, 1);
    SoundFree().PageSoundFree = false;
    quint64 soundEnded = 0;
    ClockDriver driver(clock->clock, 100);
    driver.onTime = [&](quint64 now) {
        if (now - shown >= 4500 && !soundEnded) {
            soundEnded = now;
            SoundFree().PageSoundFree = true;
        }
        if (!soundEnded)
            EXPECT_EQ(form->LastSidetal, 1) << "turned while the sound played";
    };
    pass(200);
    while (form->LastSidetal == 1 && clock->clock.milliseconds() - shown < 20000)
        QCoreApplication::processEvents();
    EXPECT_EQ(form->LastSidetal, 2);
    EXPECT_GE(clock->clock.milliseconds() - shown, 5000u);
}

// Leaving test mode during the wait for the page sound ends the turn: on the last page it
// would have added a page to the author's project.
TEST_F(PageDisplay, LeavingTestModeDuringTheAutomaticTurnsWaitTurnsNothing)
{
    open(QStringLiteral("[Lyd]\nDelay=100\n[Projekt]\nAutoskift=1\n"));
    form->setEditMode(false);
    show(3);
    const QStringList sections = form->ProjectIni().readSections();
    const quint64 shown = clock->clock.milliseconds();
    SoundFree().PageSoundFree = false;
    bool left = false;
    ClockDriver driver(clock->clock, 100);
    driver.onTime = [&](quint64 now) {
        if (now - shown >= 500 && !left) {
            left = true;
            form->setEditMode(true);
        }
        if (now - shown >= 1000)
            SoundFree().PageSoundFree = true;
    };
    pass(200);
    while (clock->clock.milliseconds() - shown < 3000)
        QCoreApplication::processEvents();
    EXPECT_TRUE(left);
    EXPECT_EQ(form->CurrentPage(), 3);
    EXPECT_EQ(form->LastSidetal, 3);
    EXPECT_EQ(form->ProjectIni().readSections(), sections) << "no page was added";
}

// A page turned while another is being built (its transition lets events run) used to be
// built inside it: the outer build went on with its own page, so the page on screen, the
// page-list line and `CurrentPage` named different pages.
TEST_F(PageDisplay, APageTurnAskedDuringAPageBuildWaitsForIt)
{
    open();
    show(1);
    ASSERT_TRUE(form->EditMode());
    neighbours.calls.clear();
    // Due as soon as the first build lets events run.
    bool askedDuringBuild = false;
    QTimer::singleShot(0, form.get(), [&] {
        askedDuringBuild = ShowPageRunning();
        GoToNextPage();
    });
    QTest::mouseClick(form->Frem(), Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    ASSERT_TRUE(askedDuringBuild);

    EXPECT_EQ(form->CurrentPage(), 3) << "both turns were taken, one after the other";
    EXPECT_EQ(form->LastSidetal, form->CurrentPage());
    EXPECT_TRUE(form->meObject().isEmpty()) << "page 3 has no objects; page 2's must be gone";
    EXPECT_EQ(form->CurrentPageIndex(), 2);
    auto *number = form->findChild<QLabel *>(QStringLiteral("lbSidetal"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), QStringLiteral("3"));
    EXPECT_EQ(neighbours.calls.filter(QStringLiteral("built")).size(), 2) << "pages 2 and 3, each once";
}

// Without it the program could not close while a page sound never ends.
TEST(PageChangeTimers, AutomaticTurnStopsWaitingWhenTheProgramCloses)
{
    ManualClockScope clock;
    FakeMainWindow window;
    media::PagePlayer *player = EditorPagePlayer();
    ASSERT_NE(player, nullptr);
    platform::Timer *autoTurn = player->run()->autoTurnTimer();
    const int pageBefore = window.CurrentPage();
    // Runs after the handler, once it has left its wait.
    bool left = false;
    bool soundEndedWhenLeft = false;
    QObject listening;
    QObject::connect(autoTurn, &platform::Timer::timeout, &listening, [&] {
        left = true;
        soundEndedWhenLeft = SoundFree().PageSoundFree;
    });
    SoundFree().PageSoundFree = false;
    autoTurn->setInterval(100);
    autoTurn->start();
    // The clock runs about ten times as fast as real time, so that the waits see it move.
    ClockDriver driver(clock.clock, 10, 1);
    quint64 waitingSince = 0;
    quint64 closedAt = 0;
    driver.onTime = [&](quint64 now) {
        // The handler stops its timer, then waits for the sound.
        if (!autoTurn->isActive() && !waitingSince)
            waitingSince = now;
        if (waitingSince && now >= waitingSince + 3000 && !closedAt) {
            closedAt = now;
            window.setClosing(true);
        }
        // Long after: a wait that ignored the closing ends only now.
        if (closedAt && now >= closedAt + 20000)
            SoundFree().PageSoundFree = true;
    };
    while (!left)
        QCoreApplication::processEvents();
    EXPECT_FALSE(soundEndedWhenLeft) << "the wait went on after the closing";
    EXPECT_EQ(window.CurrentPage(), pageBefore);
    EXPECT_FALSE(player->run()->timer(core::PageChangeTimer::PageSound)->isActive()) << "no turn was asked";
    SoundFree().freeAll();
}

TEST_F(PageDisplay, OpeningDeletesTheTextsMarkedToBeClearedAndSetsThePageKeys)
{
    project = std::make_unique<TestProject>(QStringLiteral("[Side1]\nObjstr=\n[T1S1]\nSletTekst=1\n[T2S1]\n"));
    project->writeDataFile(QStringLiteral("tekster/T1S1.txt"), "svar");
    project->writeDataFile(QStringLiteral("tekster/T2S1.txt"), "bliver");
    MainFormOptions options;
    options.programDataFolder = QStringLiteral(QUORELLE_SOURCE_DIR "/share/quorelle/");
    options.parameters = {project->projectFile()};
    form = std::make_unique<TMainForm>(options);
    form->show();
    ContinueStartup();
    ASSERT_TRUE(form->ProjectIniOpen());
    EXPECT_FALSE(QFile::exists(project->dataFolder() + QStringLiteral("tekster/T1S1.txt")));
    EXPECT_TRUE(QFile::exists(project->dataFolder() + QStringLiteral("tekster/T2S1.txt")));
    auto *forward = form->findChild<QAction *>(QStringLiteral("frem1"));
    auto *back = form->findChild<QAction *>(QStringLiteral("tilbage1"));
    ASSERT_TRUE(forward && back);
    EXPECT_EQ(forward->shortcut(), QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(back->shortcut(), QKeySequence(Qt::Key_PageUp));
}

// The sample project through the page display, editing and testing.
TEST(SampleProjectPages, EveryPageShowsInBothModes)
{
    core::ScopedScriptedDialogs messages;
    QTemporaryDir folder;
    const QString copy = folder.path() + QLatin1Char('/');
    ASSERT_EQ(core::ShellCopyFiles(QStringLiteral(QUORELLE_SOURCE_DIR "/examples/*.*"), copy, true), 0);
    MainFormOptions options;
    options.programDataFolder = QStringLiteral(QUORELLE_SOURCE_DIR "/share/quorelle/");
    options.shutdownPauseMs = 0;
    options.parameters = {copy + QStringLiteral("Gaarden.qtb")};
    {
        TMainForm form(options);
        form.show();
        ContinueStartup();
        ASSERT_TRUE(form.ProjectIniOpen());
        const core::IniDocument &ini = form.ProjectIni();
        for (const bool editing : {true, false}) {
            form.setEditMode(editing);
            for (const int page : {2, 1}) {
                SCOPED_TRACE(page);
                projectNeighbours().ShowPage(page);
                EXPECT_EQ(form.LastSidetal, page);
                const QStringList listed = ini.readString(QStringLiteral("Side%1").arg(page), QStringLiteral("Objstr"), QString())
                                               .split(QLatin1Char(' '), Qt::SkipEmptyParts);
                EXPECT_EQ(form.meObject(), listed);
                EXPECT_EQ(qobject_cast<controls::TManyShape *>(form.Siden())->foreColor(),
                          ini.readInteger(QStringLiteral("Side%1").arg(page), QStringLiteral("ForeColor"), 0));
            }
        }
        EditorPagePlayer()->stopSoundWaits();
    }
    FreeStartForm();
    EXPECT_TRUE(messages.texts(core::ScriptedDialogService::Kind::Warning).isEmpty());
    SoundFree().freeAll();
}

} // namespace
} // namespace quorelle::test
