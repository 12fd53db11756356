// The Viewer's user settings window on a played project: what it shows and never writes by
// itself, keys chosen through the key picker taking effect at once, click blocking and
// hold-to-click excluding each other, the page click as the scan select, the scan timing,
// scanning and gaze switched off per project, gaze on this machine, and the old gradient
// keys of a page.

#include "viewer/editor_saves_meanwhile.h"
#include "viewer/viewer_windows_fixture.h"

#include "controls/objects/many_shape.h"
#include "controls/page/scan_frame.h"
#include "controls/services/modal_runner.h"
#include "core/access/gaze/gaze_engine.h"
#include "core/access/scan_switch.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/folders.h"
#include "core/project/page_design.h"
#include "core/project/settings_store.h"
#include "media/play/page_scanner.h"
#include "media/windows/select_key_form.h"
#include "support/fake_gaze_libraries.h"
#include "viewer/access/viewer_gaze.h"
#include "viewer/access/viewer_scanning.h"
#include "viewer/access/viewer_user_settings.h"
#include "viewer/app/viewer_tools_window.h"
#include "viewer/interaction/viewer_mouse.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace quorelle::viewer::test {
namespace {

// Page 2 is the page that gets scanned: it lists two objects in SkanObjstr, and the first, K1S2,
// links to page 3 through SkiftTil. Page 3 holds no objects, so arriving there is read from
// CurrentPage alone.
const char *kSettingsProject = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=3
[Side1]
Objstr=K1S1
[K1S1]
left=100
top=100
width=100
height=100
[Side2]
Objstr=K1S2 K2S2
SkanObjstr=K1S2 K2S2
[K1S2]
left=100
top=100
width=100
height=100
SkiftTil=3
[K2S2]
left=300
top=100
width=100
height=100
[Side3]
Objstr=
)";

// A file that cannot be opened gives the same empty bytes as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ViewerUserSettings : public ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        // The scanner is told that the application is active, so the scan tests do not depend on
        // which window the desktop has put in front.
        media::PageScanner::overrideApplicationActive(true);
    }
    void TearDown() override
    {
        // The runner, the scanner override and the scan switch are shared by all tests in the
        // program. Each is put back to its starting state here, or a key picker script or a
        // switched-off scan would reach the next test.
        controls::setModalRunner({});
        clock.reset();
        media::PageScanner::overrideApplicationActive(std::nullopt);
        viewerScanSwitch() = ViewerScanSwitch();
        FreeViewerSettingsWindow();
        FreeViewerToolsWindow();
        ViewerWindowsTest::TearDown();
    }

    /// Page 1 of `text` shown, the settings window made and opened from the tools menu, and
    /// the test clock put in.
    void start(const char *text = kSettingsProject)
    {
        project = std::make_unique<quorelle::test::TestProject>(QString::fromUtf8(text));
        // Three pages are listed even when a test passes its own project text with fewer page
        // sections.
        writePageList(*project, "Et\r\nTo\r\nTre\r\n", "1\r\n2\r\n3\r\n");
        // A fatal failure only leaves the function it happens in. This one ends start(), and the
        // same macro around start() in each test then ends the test.
        ASSERT_NO_FATAL_FAILURE(showFirstPage(*project));
        pageList->LoadPageList();
        // The test clock comes after the first page is shown, so pass() may only be called once
        // start() has run.
        clock.emplace(1000);
        withoutTransitions();
        // The settings window is opened by an action of the tools window, so both must exist
        // before the trigger below.
        CreateViewerToolsWindow();
        CreateViewerSettingsWindow();
        // Read after the windows are made but before the settings window is opened, so a later
        // comparison shows anything written by opening or refilling it.
        before = fileBytes(project->projectFile());
        viewerWindows().Tools1->SideskiftLeftRight1->trigger();
        ASSERT_TRUE(settings()->isVisible());
    }
    TSideDesign *settings() const { return viewerWindows().SideDesign; }
    // Each call reads the project file anew. A check through it proves that a value was written,
    // where viewerState().ProjectIni could hold a change that is only in memory.
    const core::IniDocument onDisk() const { return core::IniDocument(project->projectFile()); }
    void pass(int ms) { clock->pass(quint64(ms)); }

    /// The key picker as the user works it: `key` pressed in it, then OK.
    static void pickKeyWith(Qt::Key key)
    {
        // The runner takes the place of the dialog's own event loop and works through the picker
        // before the click that opened it returns. It runs after this function has ended, so the
        // key is captured by value, and it stays in force until replaced or until TearDown.
        controls::setModalRunner([key](QDialog *dialog) {
            auto *picker = qobject_cast<media::TfmselectKey *>(dialog);
            EXPECT_NE(picker, nullptr);
            // The expectation above only reports a wrong dialog; without this return the null
            // picker would be used below.
            if (!picker)
                return 0;
            dialog->show();
            QTest::keyClick(picker->edKey, key);
            QTest::mouseClick(picker->btnOk, Qt::LeftButton);
            return dialog->result();
        });
    }

    std::unique_ptr<quorelle::test::TestProject> project;
    // The project file as it was before the settings window opened.
    QByteArray before;
};

// Three kinds of odd value are covered: words where a number belongs (abc), numbers out of range
// (-1, 300, 1000000000) and unknown words (Huge, Vital). SoundKey=39 is valid among them and must
// still show its own key name.
TEST_F(ViewerUserSettings, OpeningWritesNothingAndOddStoredValuesShowAsDefaults)
{
    ASSERT_NO_FATAL_FAILURE(start(R"([Projekt]
ClickDelay=abc
HoldMouseDelay=1000000000
ActiveCursor=Huge
[Project]
AutoSpeak=Vital
ScanClick=-1
ScanMoveKey=300
[Siden]
SideskiftFremTast=abc
SoundKey=39
[Side1]
Objstr=
)"));
    TSideDesign *s = settings();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Mus & tastatur"));
    EXPECT_EQ(s->edForward->text(), QStringLiteral("Page Down")) << "text reads as the default key";
    EXPECT_EQ(s->edPageSound->text(), core::KeyCodeToName(39, core::KeyNameTable::Viewer));
    EXPECT_TRUE(s->edScanClick->text().isEmpty());
    EXPECT_TRUE(s->edScanMove->text().isEmpty());
    // "abc" is no number, so the box falls back to 300, while the far too large hold delay is cut
    // to the box's maximum.
    EXPECT_EQ(s->seClickDelay->value(), 300);
    EXPECT_EQ(s->seHoldMouseDelay->value(), s->seHoldMouseDelay->maximum());
    // "Huge" matches neither cursor, so both boxes stay clear.
    EXPECT_FALSE(s->cbBigRedCursor->isChecked());
    EXPECT_FALSE(s->cbHandPoint->isChecked());
    EXPECT_TRUE(s->rbDefault->isChecked()) << "another word reads as Default";
    // This box is enabled with the External choice, and the odd word has left Default chosen.
    EXPECT_FALSE(s->cbStartVital->isEnabled());
    // A page display fills the window again; still nothing is written.
    goToPage(1);
    EXPECT_EQ(fileBytes(project->projectFile()), before);
}

TEST_F(ViewerUserSettings, ANewForwardKeyIsStoredAndTurnsThePageAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // The runner must be in place before the button is clicked, since the picker opens and closes
    // inside that click.
    pickKeyWith(Qt::Key_Right);
    // Another program saves the project file between the Viewer's reading and its writing. The
    // Viewer must then add its one key to the file as it now stands; writing back its own older
    // copy would lose that save.
    quorelle::test::editorSavesMeanwhile(project->projectFile());
    QTest::mouseClick(settings()->btnForward, Qt::LeftButton);
    // The stored number is 39 for the right arrow, not Qt's own key value, and the same 39 gives
    // the name shown in the window.
    EXPECT_EQ(onDisk().readInteger(QStringLiteral("Siden"), QStringLiteral("SideskiftFremTast"), 0), 39);
    EXPECT_TRUE(quorelle::test::editorsSaveKept(project->projectFile())) << "only the Viewer's own change is written";
    EXPECT_EQ(settings()->edForward->text(), core::KeyCodeToName(39, core::KeyNameTable::Viewer));

    pass(1000);
    ASSERT_TRUE(form->Frem()->isEnabled());
    // A running click delay refuses page turns, so it is stopped to leave the new key as the only
    // thing tested.
    form->timer(QStringLiteral("tiClickDelay"))->stop();
    // Qt delivers shortcuts only in the active window, and the settings window was the last one
    // used.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_Right);
    EXPECT_EQ(viewerState().CurrentPage, 2);
}

TEST_F(ViewerUserSettings, ANewSelectKeyWorksAtOnceWhileThePageIsScanned)
{
    ASSERT_NO_FATAL_FAILURE(start());
    goToPage(2);
    // Two seconds are enough for scanning to begin on page 2; the assertion makes sure of it
    // before the key is changed.
    pass(2000);
    ASSERT_TRUE(viewerScanSwitch().state.pageScanningActive);
    pickKeyWith(Qt::Key_S);
    QTest::mouseClick(settings()->btnScanClick, Qt::LeftButton);
    EXPECT_EQ(onDisk().readInteger(QStringLiteral("Project"), QStringLiteral("ScanClick"), 0), int('S'));
    // The new key has to reach three places: the file, the shortcut of the menu action and the
    // caption on the scan frame. The page is not shown again in between, so all three change while
    // the scan is running.
    EXPECT_EQ(form->menuAction(QStringLiteral("scanClick1"))->shortcut(), QKeySequence(Qt::Key_S));
    EXPECT_EQ(controls::ScanFrame::find(form.get()).topCaption(), QStringLiteral("Klik med: S"));

    // The framed first object is chosen with the new key: its page link is followed.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_S);
    // The link is followed only after some time on the test clock, so the page number is read
    // after a further second.
    pass(1000);
    EXPECT_EQ(viewerState().CurrentPage, 3);
}

TEST_F(ViewerUserSettings, ClickBlockingAndHoldToClickExcludeEachOther)
{
    ASSERT_NO_FATAL_FAILURE(start());
    TSideDesign *s = settings();
    platform::Timer *clickDelay = form->timer(QStringLiteral("tiClickDelay"));
    platform::Timer *holdDelay = form->timer(QStringLiteral("tiHoldMouseDelay"));

    // Setting one delay clears the other box, but a cleared box does not store 0. With
    // hold-to-click at 500 the click delay box shows 0 while the file keeps ClickDelay=300.
    s->seHoldMouseDelay->setValue(500);
    EXPECT_EQ(onDisk().readInteger(QStringLiteral("Projekt"), QStringLiteral("HoldMouseDelay"), 0), 500);
    EXPECT_EQ(holdDelay->interval(), 500);
    EXPECT_EQ(s->seClickDelay->value(), 0) << "the click delay is cleared";
    EXPECT_EQ(onDisk().readInteger(QStringLiteral("Projekt"), QStringLiteral("ClickDelay"), 0), 300);
    // Clearing a box is itself a value change. If that change were treated like the user's own, it
    // would clear the hold delay that had just been set.
    EXPECT_EQ(s->seHoldMouseDelay->value(), 500) << "clearing the other box does not undo this one";

    // The 200 does not stay. Starting from a hold delay of 500, both boxes end at 0, the click
    // delay remains 300 in the file and in its timer, and the hold delay falls to 1 ms in both
    // places.
    s->seClickDelay->setValue(200);
    EXPECT_EQ(s->seClickDelay->value(), 0);
    EXPECT_EQ(onDisk().readInteger(QStringLiteral("Projekt"), QStringLiteral("ClickDelay"), 0), 300);
    EXPECT_EQ(clickDelay->interval(), 300);
    EXPECT_EQ(s->seHoldMouseDelay->value(), 0);
    EXPECT_EQ(onDisk().readInteger(QStringLiteral("Projekt"), QStringLiteral("HoldMouseDelay"), 0), 1);
    EXPECT_EQ(holdDelay->interval(), 1);

    // Clicks are blocked for the 300 ms: a second page turn within them is refused.
    form->Frem()->show();
    // The button is made visible and enabled by hand, so that only the running click delay can be
    // the reason the first turn is refused.
    form->Frem()->setEnabled(true);
    clickDelay->start();
    form->frem1Click();
    EXPECT_EQ(viewerState().CurrentPage, 1);
    // One millisecond more than the interval, so the 300 ms timer has run out when the second turn
    // is tried.
    pass(301);
    form->frem1Click();
    EXPECT_EQ(viewerState().CurrentPage, 2);
}

TEST_F(ViewerUserSettings, APageClickSelectsTheFramedObjectWhenChosen)
{
    ASSERT_NO_FATAL_FAILURE(start());
    TSideDesign *s = settings();
    // Both boxes share the key ExecuteOnMC: 1 for the page change, 2 for the scan select. Choosing
    // one therefore has to untick the other.
    s->cbPagechangeOnClick->click();
    EXPECT_EQ(onDisk().readInteger(QStringLiteral("Project"), QStringLiteral("ExecuteOnMC"), 0), 1);
    s->cbScanSelOnMouseCl->click();
    EXPECT_FALSE(s->cbPagechangeOnClick->isChecked());
    EXPECT_EQ(onDisk().readInteger(QStringLiteral("Project"), QStringLiteral("ExecuteOnMC"), 0), 2);

    goToPage(2);
    pass(2000);
    ASSERT_TRUE(viewerScanSwitch().state.pageScanningActive);
    // The point (700, 500) lies outside both objects, which end at x 400 and y 200, so the click
    // lands on the page itself. Page 3 can then only be reached through the framed object.
    QTest::mouseClick(form->Siden(), Qt::LeftButton, {}, QPoint(700, 500));
    pass(1000);
    EXPECT_EQ(viewerState().CurrentPage, 3) << "the framed first object's link ran";

    // With neither box ticked the key is removed from the file, not written as 0.
    s->cbScanSelOnMouseCl->click();
    EXPECT_FALSE(onDisk().valueExists(QStringLiteral("Project"), QStringLiteral("ExecuteOnMC")));
}

TEST_F(ViewerUserSettings, ScanTimingAndColourTakeEffectAndAreStored)
{
    ASSERT_NO_FATAL_FAILURE(start());
    TSideDesign *s = settings();
    media::PageScanner *scanner = viewerPageScanner();
    // The time on one object follows from the blink count and the blink interval: 3 blinks of two
    // 800 ms phases make 4800, less one phase is 4000, plus 100 is 4100.
    s->seBlink->setValue(3);
    EXPECT_EQ(scanner->tiSkanTilObjekt()->interval(), 4100) << "2 x 3 x 800 - 800 + 100";
    EXPECT_EQ(onDisk().readInteger(QStringLiteral("Skanner"), QStringLiteral("SkanObjAntalBlink"), 0), 3);
    // The 100 is raised to 200 both in the file and in the blink timer. The time per object
    // follows at once: 1200 - 200 + 100 = 1100.
    s->seScanspeed->setValue(100);
    EXPECT_EQ(onDisk().readInteger(QStringLiteral("Skanner"), QStringLiteral("ScanSpeed"), 0), 200) << "at least 200";
    EXPECT_EQ(scanner->tiBlink()->interval(), 200);
    EXPECT_EQ(scanner->tiSkanTilObjekt()->interval(), 2 * 3 * 200 - 200 + 100);

    core::ScopedScriptedDialogs dialogs;
    // The answer is queued before the click, because the colour dialog opens and is answered
    // inside it. An answer of nullopt stands for a cancelled dialog.
    dialogs.answerColor(QColor(0, 255, 0));
    QTest::mouseClick(s->btnBlinkColor, Qt::LeftButton);
    EXPECT_EQ(onDisk().readInteger(QStringLiteral("Skanner"), QStringLiteral("BlinkColor"), 0), 0x00FF00);
    dialogs.answerColor(std::nullopt);
    QTest::mouseClick(s->btnBlinkColor, Qt::LeftButton);
    EXPECT_EQ(onDisk().readInteger(QStringLiteral("Skanner"), QStringLiteral("BlinkColor"), 0), 0x00FF00)
        << "a cancelled choice keeps the colour";

    s->cbAutoScan->click();
    EXPECT_FALSE(viewerScanSwitch().state.autoScan);
    // The fallback is true, so this passes only if a false value was really written; a missing key
    // would fail it.
    EXPECT_FALSE(onDisk().readBool(QStringLiteral("Project"), QStringLiteral("AutoScan"), true));
}

TEST_F(ViewerUserSettings, ScanningOffShowsThePageWithoutFrameAndLastsForTheProjectName)
{
    ASSERT_NO_FATAL_FAILURE(start());
    goToPage(2);
    pass(2000);
    ASSERT_TRUE(controls::ScanFrame::find(form.get()).isVisible());
    settings()->cbDisableScanning->click();
    // The same two seconds that brought the frame up before. If scanning were still on, the frame
    // would be back by now.
    pass(2000);
    EXPECT_FALSE(controls::ScanFrame::find(form.get()).isVisible());
    EXPECT_EQ(viewerScanSwitch().state.phase, core::ScanNone);
    EXPECT_EQ(viewerState().CurrentPage, 2);

    // A new start reads the switch from a store of its own, and fills the window from it.
    const core::SettingsStore reread(core::SettingsIni().filePath());
    // The switch is kept in the Viewer's own settings, in a section named after the project, and
    // not in the project file. A second store on the same path shows that it has reached the disk.
    EXPECT_TRUE(reread.readBool(viewerState().ProjectName, QStringLiteral("disableScan"), false));
    settings()->LoadSettingsFormValues();
    EXPECT_TRUE(settings()->cbDisableScanning->isChecked());
    // These settings outlive the test project, so the section is erased by hand.
    core::SettingsIni().eraseSection(viewerState().ProjectName);
}

TEST_F(ViewerUserSettings, TheSwitchesLiveInASectionNamedLikeAnyProject)
{
    // A project's name may hold the section's own closing bracket.
    ASSERT_NO_FATAL_FAILURE(start());
    // The name ends in a bracket, so a reader that ends a section at its first closing bracket
    // would file the switch under "Ugens ord [2". The last expectation checks that nothing is
    // found there.
    viewerState().ProjectName = QStringLiteral("Ugens ord [2]");
    settings()->cbDisableTobii->click();
    const core::SettingsStore reread(core::SettingsIni().filePath());
    EXPECT_TRUE(reread.readBool(QStringLiteral("Ugens ord [2]"), QStringLiteral("disableTobii"), false));
    EXPECT_FALSE(reread.readBool(QStringLiteral("Ugens ord [2"), QStringLiteral("disableTobii"), false));
    core::SettingsIni().eraseSection(QStringLiteral("Ugens ord [2]"));
}

/// The activations the gaze engine posts to the main window.
class GazeActivationCount : public QObject
{
public:
    int count = 0;
    // The id of the region activated last, taken from the message's wParam.
    qint32 last = 0;

protected:
    // Only looks on: it returns false each time, so every event still reaches the main window.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == GazeMessage::eventType()) {
            const auto *m = static_cast<GazeMessage *>(event);
            // The event type is shared by other gaze messages, so the message number must be
            // tested as well before counting.
            if (m->message() == kGazeActivationMessage) {
                ++count;
                last = m->wParam();
            }
        }
        return false;
    }
};

TEST_F(ViewerUserSettings, GazeOffRegistersNoTargetsAndThePointerSourcePressesAfterItsDwell)
{
    ASSERT_NO_FATAL_FAILURE(start());
    StartViewerGazeControl(*form);
    int registrations = 0;
    // The page's registration call is replaced by a counter, so the test sees when the page would
    // register its targets without any being registered by it.
    pageBehaviours().RegisterGazeRegions = [&registrations] { ++registrations; };
    TSideDesign *s = settings();
    TEyeXHost &host = *viewerGaze().EyeXHost;
    // The engine is first allowed to finish its work, and then the messages it posted are
    // delivered. Reading the count without both steps could miss an activation.
    const auto deliverGaze = [&host] {
        host.engine().waitIdle();
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents();
    };
    QWidget *button = object("K1S1");
    // Gaze regions and the pointer are both given in screen coordinates, so the object's place is
    // converted. QRect's right and bottom are the last pixels inside: an object 100 wide starting
    // at 100 ends at 199.
    const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
    const core::gaze::TActivatableRegions regions{
        {1001, {onScreen.left(), onScreen.top(), onScreen.right(), onScreen.bottom()}}};

    // Gaze on this machine: the pointer with a dwell of 600 ms, resting on the object.
    std::optional<QPointF> pointer = QPointF(onScreen.center());
    // The engine reads this position instead of the real mouse pointer. The function refers to a
    // local variable, which is why it is cleared at the end of the test.
    viewerGaze().pointerPosition = [&pointer] { return pointer; };
    // The entry is found by its stored data, so neither the order nor the wording of the list
    // matters.
    s->cbGazeSource->setCurrentIndex(s->cbGazeSource->findData(QStringLiteral("pointer")));
    s->seGazeDwell->setValue(600);
    // The source and the dwell belong to the machine: they go into the QTB section of the Viewer's
    // settings, not into the project file.
    EXPECT_EQ(core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("GazeSource"), QString()),
              QStringLiteral("pointer"));
    EXPECT_EQ(core::SettingsIni().readInteger(QStringLiteral("QTB"), QStringLiteral("GazeDwellMs"), 0), 600);
    GazeActivationCount activations;
    form->installEventFilter(&activations);
    host.Init(form.get(), kGazeStatusMessage, kGazeFocusMessage, kGazeActivationMessage);
    host.SetActivatableRegions(regions);
    // Time moves in single milliseconds so that the pointer is sampled as it rests. 560 ms is
    // still short of the 600 ms dwell; the 200 more further down bring it to 760, past the dwell,
    // and must give exactly one activation.
    for (int ms = 0; ms < 560; ++ms)
        advance(1);
    deliverGaze();
    EXPECT_EQ(activations.count, 0) << "not before the dwell";
    for (int ms = 0; ms < 200; ++ms)
        advance(1);
    deliverGaze();
    EXPECT_EQ(activations.count, 1);
    EXPECT_EQ(activations.last, 1001);

    // Gaze off for the project: the targets go and the page shown again registers none.
    s->cbDisableTobii->click();
    EXPECT_TRUE(s->disableTobii);
    EXPECT_EQ(registrations, 0);
    EXPECT_TRUE(host.RegionQuery(form.get(), {onScreen.left(), onScreen.top(), onScreen.right(), onScreen.bottom()})
                    .empty());
    s->cbDisableTobii->click();
    EXPECT_EQ(registrations, 1) << "on again: the page registers its targets";

    form->removeEventFilter(&activations);
    core::SettingsIni().eraseSection(viewerState().ProjectName);
    // The two keys are deleted one by one because the QTB section also holds other settings.
    for (const char *key : {"GazeSource", "GazeDwellMs"})
        core::SettingsIni().deleteKey(QStringLiteral("QTB"), QLatin1String(key));
    ReleaseViewerGazeControl();
    viewerGaze().pointerPosition = nullptr;
}

TEST_F(ViewerUserSettings, AGazeLibraryMustBeWholeAndReadable)
{
    ASSERT_NO_FATAL_FAILURE(start());
    TSideDesign *s = settings();
    core::ScopedScriptedDialogs dialogs;
    // One path is relative and the other names a file that does not exist. Both must leave the
    // stored library empty and the source at "none", with a message that names the refused path.
    for (const QString &bad : {QStringLiteral("drivers/gaze.so"), project->dataFolder() + QStringLiteral("missing.so")}) {
        SCOPED_TRACE(bad.toStdString());
        dialogs.answerOpenFile(bad);
        QTest::mouseClick(s->btnGazeLibrary, Qt::LeftButton);
        EXPECT_TRUE(core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("GazeSourceLibrary"), QString())
                        .isEmpty());
        EXPECT_EQ(s->cbGazeSource->currentData().toString(), QStringLiteral("none")) << "the old choice is kept";
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_TRUE(dialogs.shown().last().text.contains(bad));
    }
}

TEST_F(ViewerUserSettings, TheGazeControlLibraryIsChosenBesideTheSourceAndTakesOverAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(start());
    StartViewerGazeControl(*form);
    // The gaze control library must not be in use yet, or its taking over below would prove
    // nothing.
    ASSERT_FALSE(viewerState().MpaciReady);
    QTemporaryDir folder;
    // The copy gives the library a full path, the form the window accepts; the bare file name is
    // tried first and refused.
    const QString library = quorelle::test::copyLibrary(quorelle::test::fakeMpaciLibrary(), folder.path(),
                                                        QStringLiteral("mpaci.so"));
    const auto stored = [] {
        return core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("GazeControlLibrary"), QString());
    };
    TSideDesign *s = settings();
    EXPECT_EQ(s->btnGazeControl->parentWidget(), s->cbGazeSource->parentWidget()) << "in the gaze group";
    core::ScopedScriptedDialogs dialogs;

    // A name without its folder is refused, and nothing changes.
    dialogs.answerOpenFile(QStringLiteral("mpaci.so"));
    QTest::mouseClick(s->btnGazeControl, Qt::LeftButton);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE(viewerState().MpaciReady);
    ASSERT_FALSE(dialogs.shown().isEmpty());

    // The same file name with its folder is accepted. The setting, the text field and the ready
    // flag all change within the click.
    dialogs.answerOpenFile(library);
    QTest::mouseClick(s->btnGazeControl, Qt::LeftButton);
    EXPECT_EQ(stored(), library);
    EXPECT_EQ(s->edGazeControl->text(), library);
    EXPECT_TRUE(viewerState().MpaciReady) << "the library serves from now on, without a restart";

    // Shown again, the window shows the library in force.
    s->hide();
    s->show();
    EXPECT_EQ(s->edGazeControl->text(), library);

    // Choosing no library empties the setting and the field and takes the library out of use at
    // once, just as choosing one put it in.
    QTest::mouseClick(s->btnGazeControlNone, Qt::LeftButton);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(s->edGazeControl->text().isEmpty());
    EXPECT_FALSE(viewerState().MpaciReady) << "the engine serves again";
    ReleaseViewerGazeControl();
}

TEST_F(ViewerUserSettings, SpeechCursorAndOtherBoxesWriteTheirKeys)
{
    ASSERT_NO_FATAL_FAILURE(start());
    TSideDesign *s = settings();
    // External stores its own word and enables the start box. Going back to Default writes the
    // word "Default"; the key is not removed.
    s->rbExtern->click();
    EXPECT_EQ(onDisk().readString(QStringLiteral("Project"), QStringLiteral("AutoSpeak"), QString()),
              QStringLiteral("External"));
    EXPECT_TRUE(s->cbStartVital->isEnabled());
    s->rbDefault->click();
    EXPECT_EQ(onDisk().readString(QStringLiteral("Project"), QStringLiteral("AutoSpeak"), QString()),
              QStringLiteral("Default"));

    s->cbBigRedCursor->click();
    EXPECT_EQ(viewerState().CursorMode, 1);
    EXPECT_FALSE(s->cbHandPoint->isChecked());
    // Read from the project held in memory, unlike the other checks here, which read the file.
    EXPECT_EQ(viewerState().ProjectIni.readString(QStringLiteral("Projekt"), QStringLiteral("ActiveCursor"), QString()),
              QStringLiteral("BigRed"));

    s->CheckBox1->click();
    EXPECT_TRUE(form->ActivateSoundButtons);
    s->cbTilladSideskiftVedSidelyd->click();
    EXPECT_TRUE(onDisk().readBool(QStringLiteral("Projekt"), QStringLiteral("AllowPConPS"), false));

    // The speech menu of the main window ticks the window's choice.
    pageBehaviours().SpeechEngineChosen(true);
    EXPECT_TRUE(s->rbExtern->isChecked());

    // "Indstillinger" again closes the window.
    viewerWindows().Tools1->SideskiftLeftRight1->trigger();
    EXPECT_FALSE(s->isVisible());
}

TEST_F(ViewerUserSettings, AnOldPageGradientIsDrawnBottomToTopAndItsKeyLeavesTheDocumentOnly)
{
    ASSERT_NO_FATAL_FAILURE(start(R"([Side1]
Objstr=
TwoColor=1
OneColor=0
Oven=1
[Side2]
Objstr=
)"));
    // Showing the page converts its old keys in memory: Oven=1 becomes GDFillDirection=2, which
    // the page draws as gdUp, and Oven is dropped. Nothing is saved, so the file still holds the
    // old key.
    goToPage(1);
    auto *page = qobject_cast<controls::TManyShape *>(form->Siden());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->fillDirection(), controls::gdUp);
    EXPECT_EQ(viewerState().ProjectIni.readInteger(QStringLiteral("Side1"), QStringLiteral("GDFillDirection"), 0), 2);
    EXPECT_FALSE(viewerState().ProjectIni.valueExists(QStringLiteral("Side1"), QStringLiteral("Oven")));
    EXPECT_TRUE(onDisk().valueExists(QStringLiteral("Side1"), QStringLiteral("Oven"))) << "the file is untouched";
}

TEST(ConvertOldFillDirectionKeys, LaterKeysWinAndTheStandardPageIsConvertedToo)
{
    core::IniDocument ini;
    // The bytes are Latin-1, where \xf8 is the ø in "Højre". The escape ends there because j is
    // not a hexadecimal digit.
    ini.loadFromBytes("[Side1]\nNeden=1\nH\xf8jre=1\n[StandardSiden]\nVenstre=1\n[Side2]\nOven=0\n");
    // Side1 sets both Neden and Højre, and Højre decides with 4. The same call also converts the
    // standard page, where Venstre gives 3.
    EXPECT_EQ(core::ConvertOldFillDirectionKeys(ini, 1), 4);
    EXPECT_EQ(ini.readInteger(QStringLiteral("StandardSiden"), QStringLiteral("GDFillDirection"), 0), 3);
    EXPECT_FALSE(ini.valueExists(QStringLiteral("StandardSiden"), QStringLiteral("Venstre")));
    // Oven=0 is removed like a true key but gives no direction, so page 2 takes the 3 that the
    // first call stored for the standard page.
    EXPECT_EQ(core::ConvertOldFillDirectionKeys(ini, 2), 3) << "a false key sets nothing: the standard page's";
    EXPECT_FALSE(ini.valueExists(QStringLiteral("Side2"), QStringLiteral("Oven")));
}

} // namespace
} // namespace quorelle::viewer::test
