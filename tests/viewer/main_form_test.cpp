/*
 * Drives the viewer's main window through its life: creation from a command line, first show, page
 * commands, and the closing sequence with or without its logo. The fixture builds the main form
 * and the page list and enters both in the shared viewerWindows() record, and create() then feeds
 * the form a project file with optional switches. The outcome is read from the shared
 * viewerState(), the settings store and the widgets. Hooks on the form stand in for the page
 * engine, so a test can count page turns without showing pages. Tests that start the form twice
 * call resetViewerState() in between, because that state outlives a single start.
 */
#include "viewer_fixture.h"

#include "core/scripted_dialog_service.h"
#include "core/settings_store.h"
#include "viewer/main_form.h"
#include "viewer/page_key_filter.h"
#include "viewer/page_list_form.h"
#include "viewer/viewer_translation.h"
#include "viewer/viewer_windows.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// Passed as the program path to each FormCreate() call here.
const QString kViewerProgram = QStringLiteral("/usr/bin/viewer");

class MainForm : public viewer::test::ViewerTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the forms are built on what it prepares. Zero timing
        // lets the closing logo finish without a wait.
        ViewerTest::SetUp();
        TMainform::closingLogoTiming() = {0, 0};
        form = std::make_unique<TMainform>();
        // The shared record gets a bare pointer and the fixture keeps ownership, so a test that
        // replaces the form must also enter the new one here.
        viewerWindows().Mainform = form.get();
        pageList = std::make_unique<TfmSideliste>();
        viewerWindows().fmSideliste = pageList.get();
    }

    void TearDown() override
    {
        // A closing test leaves this timer running, and it is the one that ends the program, so it
        // is stopped while the form still exists.
        form->timer(QStringLiteral("tiTerminate"))->stop();
        pageList.reset();
        form.reset();
        TMainform::closingLogoTiming() = {};
        // Language is state outside the form, and several tests leave it changed. Both settings go
        // back to Danish before the base fixture cleans up.
        setViewerUILanguage(Language::Danish);
        core::setUILanguage(Language::Danish);
        ViewerTest::TearDown();
    }

    bool create(const TestProject &project, const QString &options = QString())
    {
        // The switches are added only when there are any, so a plain start has exactly one
        // argument and not an empty second one.
        QStringList arguments{project.projectFile()};
        if (!options.isEmpty())
            arguments << options;
        return form->FormCreate(kViewerProgram, arguments);
    }

    std::unique_ptr<TMainform> form;
    std::unique_ptr<TfmSideliste> pageList;
};

TEST_F(MainForm, CreationOpensTheProjectAndSetsItsCaption)
{
    TestProject project(QStringLiteral("[Project]\nTitel=Eventyr\nVersion=2\n"), QStringLiteral("Bog"));
    // The number between the # signs is the page to start at, so "/#3#" gives StartPage 3.
    ASSERT_TRUE(create(project, QStringLiteral("/#3#")));
    EXPECT_EQ(viewerState().ProjectName, QStringLiteral("Bog"));
    EXPECT_EQ(viewerState().StartPage, 3);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Eventyr Ver. 2"));
    EXPECT_EQ(viewerState().BuildDateText, QStringLiteral("08-09-2022"));
    // The same build day is kept in two forms: day-month-year as text for the screen, and year,
    // month, day run together as one number in the settings.
    EXPECT_EQ(core::SettingsIni().readInteger(QStringLiteral("QTB"), QStringLiteral("FVProgramDate"), 0), 220908);
}

TEST_F(MainForm, UnsupportedFileEndsTheProgramWithItsMessage)
{
    // Scripted dialogs take the warning and record it, so no message box waits for a click.
    core::ScopedScriptedDialogs dialogs;
    EXPECT_FALSE(form->FormCreate(kViewerProgram, {QStringLiteral("/x/Bog.txt")}));
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Warning),
              QStringList{QStringLiteral(".txt is not a supported filetype")});
}

// Only the exact lower-case words switch the language. "ENG" appears with both starting languages
// to show that it leaves each one alone instead of choosing a default.
TEST_F(MainForm, LanguageFollowsTheProjectPlayed)
{
    const struct
    {
        const char *sprog;
        Language before;
        Language after;
    } cases[] = {
        {"eng", Language::Danish, Language::English},
        {"dan", Language::English, Language::Danish},
        {"ENG", Language::Danish, Language::Danish},
        {"ENG", Language::English, Language::English},
        {"fransk", Language::English, Language::English},
    };
    for (const auto &c : cases) {
        TestProject project(QStringLiteral("[Projekt]\nSprog=") + QLatin1String(c.sprog) + QLatin1Char('\n'));
        setViewerUILanguage(c.before);
        ASSERT_TRUE(create(project));
        EXPECT_EQ(UILanguage(), c.after) << c.sprog;
        // The button reads the same in both languages, so this holds for every row.
        EXPECT_EQ(form->btnTools()->text(), QStringLiteral("Menu"));
    }
    setViewerUILanguage(Language::English);
    TranslateViewerMainForm(form.get());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Viewer 2.0"));
}

TEST_F(MainForm, TimersWaitStoppedWithTheirIntervals)
{
    const struct
    {
        const char *name;
        int interval;
    } cases[] = {{"tiLaesInd", 500}, {"tiAutoskift", 5000}, {"tiTerminate", 1000}, {"tiTobii20Wait", 1200},
                 {"tiSLDSoundDelay", 0}, {"tiChangingPage", 4000}};
    for (const auto &c : cases) {
        // Timers are looked up by name, so a renamed timer gives null here and the ASSERT stops
        // before it is used.
        QTimer *timer = form->timer(QLatin1String(c.name));
        ASSERT_TRUE(timer) << c.name;
        EXPECT_EQ(timer->interval(), c.interval) << c.name;
        EXPECT_FALSE(timer->isActive()) << c.name;
    }
    EXPECT_EQ(form->menuAction(QStringLiteral("frem1"))->shortcut(), QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(form->menuAction(QStringLiteral("visProjektfil1"))->shortcut(),
              QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_F10));
}

// The list holds pages 6 and 8, numbers that cannot be mistaken for positions 0 and 1. Without a
// switch the first entry wins, and "/#8#" overrides it.
TEST_F(MainForm, FirstShowStartsAtTheCommandLinePageOrTheListsFirst)
{
    TestProject project(QStringLiteral("[Project]\n"));
    writePageList(project, "A\r\nB\r\n", "6\r\n8\r\n");
    ASSERT_TRUE(create(project));
    form->show();
    EXPECT_EQ(viewerState().CurrentPage, 6);
    EXPECT_TRUE(form->timer(QStringLiteral("tiLaesInd"))->isActive());
    EXPECT_FALSE(form->pnlTools()->isVisible());
    form->hide();

    // Clears what the first start left behind, so that the second create() and show() choose their
    // start page afresh on the same form.
    resetViewerState();
    ASSERT_TRUE(create(project, QStringLiteral("/#8#")));
    form->show();
    EXPECT_EQ(viewerState().CurrentPage, 8);
}

TEST_F(MainForm, StartAgainGoesToTheFirstPage)
{
    TestProject project(QStringLiteral("[Project]\n"));
    writePageList(project, "A\r\nB\r\n", "6\r\n8\r\n");
    ASSERT_TRUE(create(project));
    pageList->LoadPageList();
    // Page number and list position are separate values and have to agree: page 8 stands at index
    // 1.
    viewerState().CurrentPage = 8;
    viewerState().PageListIndex = 1;
    int shown = 0;
    form->hooks().Sideskift = [&shown] { ++shown; };
    form->show();
    form->pnlSlut()->show();
    form->findChild<QPushButton *>(QStringLiteral("btnForfra"))->click();
    EXPECT_EQ(viewerState().CurrentPage, 6);
    EXPECT_EQ(viewerState().PageListIndex, 0);
    EXPECT_FALSE(form->pnlSlut()->isVisible());
    EXPECT_FALSE(form->Tilbage()->isVisible());
    // The hook was set before show(), so the count covers the show and the click together: only
    // one of them may ask for a page change.
    EXPECT_EQ(shown, 1);
}

TEST_F(MainForm, StopTestButtonOnlyForATestRun)
{
    TestProject project(QStringLiteral("[Project]\n"));
    ASSERT_TRUE(create(project, QStringLiteral("/#2#")));
    form->show();
    form->PlaceMenuButton();
    EXPECT_TRUE(form->btnStopTest()->isVisible());
    EXPECT_TRUE(form->pnlTools()->isVisible());
    EXPECT_EQ(form->pnlTools()->x(), form->width() - form->pnlTools()->width() - 20);
    // QRect::right() is the last pixel inside the button, hence the + 1 to reach its edge; the 5
    // is the gap. If the panel starts at x = 720, the button's right() is 714.
    EXPECT_EQ(form->btnStopTest()->geometry().right() + 1 + 5, form->pnlTools()->x());

    // Started without a page and with HideTools=1, so neither the stop button nor the menu panel
    // may appear.
    TestProject hidden(QStringLiteral("[Project]\nHideTools=1\n"));
    resetViewerState();
    ASSERT_TRUE(create(hidden));
    form->PlaceMenuButton();
    EXPECT_FALSE(form->btnStopTest()->isVisible());
    EXPECT_FALSE(form->pnlTools()->isVisible());
}

// The forward command passes two gates, a visible Frem arrow and an idle tiClickDelay timer. The
// count stays at 0, rises to 1, stays at 1 while the timer runs, and reaches 2 once the project
// lifts the arrow rule.
TEST_F(MainForm, ArrowCommandsNeedAShownArrow)
{
    TestProject project(QStringLiteral("[Project]\n"));
    ASSERT_TRUE(create(project));
    form->show();
    int forward = 0;
    form->hooks().acFremExecute = [&forward] { ++forward; };
    form->Frem()->hide();
    form->frem1Click();
    EXPECT_EQ(forward, 0);
    form->Frem()->show();
    form->frem1Click();
    EXPECT_EQ(forward, 1);
    // A minute is far longer than the test takes, so the timer is certain to be active during the
    // click.
    form->timer(QStringLiteral("tiClickDelay"))->start(60000);
    form->frem1Click();
    EXPECT_EQ(forward, 1);
    form->timer(QStringLiteral("tiClickDelay"))->stop();

    TestProject ignoring(QStringLiteral("[Siden]\nIgnoreHiddenArrows=1\n"));
    ASSERT_TRUE(create(ignoring));
    form->Frem()->hide();
    form->frem1Click();
    EXPECT_EQ(forward, 2);
}

TEST_F(MainForm, ClosingShowsTheLogoAndRemovesTemporaryKeys)
{
    TestProject project(QStringLiteral("[Project]\n"), QStringLiteral("Logo"));
    ASSERT_TRUE(create(project));
    form->show();
    core::SettingsStore &settings = core::SettingsIni();
    settings.writeString(QStringLiteral("QTB/Temp"), QStringLiteral("B1S1"), QStringLiteral("B2S1"));
    settings.writeString(QStringLiteral("QTB/Temp"), QStringLiteral("Other"), QStringLiteral("x"));
    // Lists the temporary keys that closing has to remove. "Other" lies in the same section but is
    // not listed, so it must survive.
    form->meObject = QStringList{QStringLiteral("B1S1")};
    pageList->show();
    bool cleared = false;
    form->hooks().ClearViewerPage = [&cleared] { cleared = true; };

    form->QuitViewer(false, false);
    EXPECT_TRUE(viewerState().Closing);
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(form->epFinale()->isVisible());
    EXPECT_EQ(form->epFinale()->geometry(), form->rect());
    EXPECT_FALSE(form->epLogo()->isVisible()); // dissolved
    EXPECT_EQ(form->lbVersion()->text(), QStringLiteral("08-09-2022"));
    EXPECT_FALSE(pageList->isVisible());
    EXPECT_FALSE(settings.valueExists(QStringLiteral("QTB/Temp"), QStringLiteral("B1S1")));
    EXPECT_TRUE(settings.valueExists(QStringLiteral("QTB/Temp"), QStringLiteral("Other")));
    EXPECT_TRUE(form->timer(QStringLiteral("tiTerminate"))->isActive());
    // Closing rightly leaves this key alone, and the settings store is shared, so the test removes
    // it itself.
    settings.deleteKey(QStringLiteral("QTB/Temp"), QStringLiteral("Other"));
}

// Three separate reasons suppress the logo: the caller's argument, the "/pl30" switch, and a
// stored setting named SFP followed by the project name, here SFPStille.
TEST_F(MainForm, ClosingWithoutLogo)
{
    const struct
    {
        const char *label;
        const char *options;
        bool sfp;
        bool noLogo;
    } cases[] = {
        {"asked for none", "", false, true},
        {"docked", "/pl30", false, false},
        {"SFP of the project set", "", true, false},
    };
    for (const auto &c : cases) {
        resetViewerState();
        // Each case closes its form, so the next one needs a new form, entered again in the shared
        // record.
        form = std::make_unique<TMainform>();
        viewerWindows().Mainform = form.get();
        TestProject project(QStringLiteral("[Project]\n"), QStringLiteral("Stille"));
        ASSERT_TRUE(create(project, QLatin1String(c.options)));
        if (c.sfp)
            core::SettingsIni().writeBool(QStringLiteral("QTB"), QStringLiteral("SFPStille"), true);
        form->show();
        form->ShutdownViewer(c.noLogo);
        EXPECT_FALSE(form->epFinale()->isVisible()) << c.label;
        // The third case wrote this key itself, so its absence shows that closing uses the setting
        // up.
        EXPECT_FALSE(core::SettingsIni().valueExists(QStringLiteral("QTB"), QStringLiteral("SFPStille"))) << c.label;
        EXPECT_TRUE(form->timer(QStringLiteral("tiTerminate"))->isActive()) << c.label;
        form->timer(QStringLiteral("tiTerminate"))->stop();
    }
}

TEST_F(MainForm, CloseRequestRunsTheClosingSequenceWithoutAsking)
{
    core::ScopedScriptedDialogs dialogs;
    TestProject project(QStringLiteral("[Project]\n"));
    ASSERT_TRUE(create(project, QStringLiteral("/#1#")));
    form->show();
    // A false result means the close event was refused. The window hands over to the closing
    // sequence and leaves the ending to its timer.
    EXPECT_FALSE(form->close()); // the window stays until the program ends
    EXPECT_TRUE(viewerState().Closing);
    EXPECT_FALSE(form->epFinale()->isVisible()); // started with a page: no logo
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(MainForm, QuitAsksFirst)
{
    core::ScopedScriptedDialogs dialogs;
    TestProject project(QStringLiteral("[Project]\n"));
    ASSERT_TRUE(create(project));
    // The answer is queued before the call because QuitViewer() asks and reads the reply within
    // the same call.
    dialogs.answerQuestion(false);
    form->QuitViewer(true, true);
    EXPECT_FALSE(viewerState().Closing);
    ASSERT_EQ(dialogs.shown().size(), 1);
    // Decoded from UTF-8 because the title holds a letter outside ASCII.
    EXPECT_EQ(dialogs.shown().at(0).title, QString::fromUtf8("Bekræft Lukning!!"));
    EXPECT_EQ(dialogs.shown().at(0).text, QStringLiteral("Vil du lukke programmet?"));
    dialogs.answerQuestion(true);
    form->QuitViewer(true, true);
    EXPECT_TRUE(viewerState().Closing);
}

// Three of the six events get through: the first Return, the repeated Page Down and the repeated
// A. The two Return repeats are held back, and so is the repeated Page Up, although no first press
// came before it.
TEST_F(MainForm, HeldPageKeyChangesThePageOnce)
{
    setPageChangeHook();
    TestProject project(QStringLiteral("[Project]\nSideskiftFremTast=13\n"));
    ASSERT_TRUE(create(project));
    struct Counter : QWidget
    {
        int presses = 0;
        void keyPressEvent(QKeyEvent *) override { ++presses; }
    } target;
    auto send = [&target](int key, bool repeat) {
        // The last argument marks the event as an auto-repeat, the only thing that tells a held
        // key from a new press.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(&target, &event);
    };
    send(Qt::Key_Return, false);
    send(Qt::Key_Return, true);
    send(Qt::Key_Return, true);
    send(Qt::Key_PageUp, true); // the back key keeps its default
    send(Qt::Key_PageDown, true); // no longer a page key in this project
    send(Qt::Key_A, true);
    EXPECT_EQ(target.presses, 3);
}

// The whole road of a key: the menu short-cut Page Down turns the page, its repeats do not.
TEST_F(MainForm, HeldPageDownTurnsOnePageThroughTheShortcut)
{
    setPageChangeHook();
    TestProject project(QStringLiteral("[Project]\n"));
    ASSERT_TRUE(create(project));
    form->show();
    form->activateWindow();
    // Qt matches a window's short-cuts only while that window is active, so without this wait the
    // key could find no action.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Frem()->show();
    int forward = 0;
    form->hooks().acFremExecute = [&forward] { ++forward; };
    // Sends the key through Qt's short-cut map instead of straight to a widget. True means that a
    // short-cut took it.
    EXPECT_TRUE(qt_sendShortcutOverrideEvent(form.get(), 0, Qt::Key_PageDown, Qt::NoModifier, QString(), false));
    for (int i = 0; i < 3; ++i)
        qt_sendShortcutOverrideEvent(form.get(), 0, Qt::Key_PageDown, Qt::NoModifier, QString(), true);
    EXPECT_EQ(forward, 1);
}

} // namespace
