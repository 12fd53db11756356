/*
 * Runs the Viewer's timers against small projects written as ini text and checks what each one
 * does when it comes due: page turns after a sound, links to other projects, object animation, the
 * program's end, the speech lock and window focus. Most tests open a project, go to page 1, put
 * the state a timer reads into place, start it and let time pass with tick(). That state is global
 * (viewerState(), ViewerSoundFlags(), RemoteProject()), so it has to be set before the tick that
 * acts on it. Which page is on screen is told by the objects that exist, not by CurrentPage, which
 * the tests change ahead of the turn.
 */
#include "media/sound/event_sound_rule.h"
#include "viewer/base/page_engine.h"
#include "viewer/viewer_windows_fixture.h"

#include "core/base/scripted_dialog_service.h"
#include "core/files/folders.h"
#include "core/project/settings_store.h"
#include "platform/timer.h"
#include "support/page_run_timer.h"
#include "support/stranger_project.h"
#include "viewer/base/page_key_filter.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_change.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/page_loader.h"
#include "viewer/pages/viewer_page_player.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// A page turn by one of these must leave none of them active, as a timer left running could turn
// the page a second time.
const char *const kSoundTimers[] = {"tiSidelydSideskift", "tiObjektLydSideskift", "tiSuccesLydSideskift",
                                    "tiSoundUndSideskift"};

// The design size of the window the tests give.
const QString kWindow = QStringLiteral("[Projekt]\nTotalScreen=1\n[ScreenRes]\nHeight=600\nWidth=800\n");

// Each page has one object with a name of its own, so finding K1S1 or K1S2 tells which page is
// shown.
const char *kViewerTimersProject = R"([Side1]
Objstr=K1S1
[K1S1]
Caption=Et
[Side2]
Objstr=K1S2
[K1S2]
Caption=To
)";

class ViewerTimers : public viewer::test::ViewerPageEngineTest
{
protected:
    void TearDown() override
    {
        // The link is global and would otherwise be followed by a page change in a later test.
        RemoteProject().clear();
        ViewerPageEngineTest::TearDown();
    }
    // Can be called repeatedly within a test: the new project replaces the former one, whose
    // object is destroyed before the new page list is opened. The two lists pair the titles Et and
    // To with pages 1 and 2.
    void open(const QString &ini)
    {
        project = std::make_unique<TestProject>(ini);
        openWithPageList(*project, "Et\r\nTo\r\n", "1\r\n2\r\n");
    }
    // Looks among the page player's timers first and falls back to the form's, so a test can name
    // a timer without knowing which of the two owns it.
    platform::Timer *timer(const char *name)
    {
        platform::Timer *run = quorelle::test::pageRunTimer(ViewerPagePlayer(), name);
        return run ? run : form->timer(QLatin1String(name));
    }
    // A false flag means that its sound is still playing; a test sets one to true to let that
    // sound end.
    void setSoundsPlaying()
    {
        media::SoundFreeFlags &flags = ViewerSoundFlags();
        flags.PageSoundFree = flags.MouseSoundFree = flags.AnswerSoundFree = false;
    }

    std::unique_ptr<TestProject> project;
};

TEST_F(ViewerTimers, EachSoundTimerTurnsThePageOnceItsSoundEndsAndStopsAllFour)
{
    struct Case
    {
        const char *timer;
        // A member pointer lets the loop end just the sound this case waits for while the other
        // two keep playing.
        bool media::SoundFreeFlags::*awaited; // none: the page turns at the first tick
        const char *other;          // a page change waiting for another sound meanwhile
    };
    const Case cases[] = {
        {"tiSidelydSideskift", &media::SoundFreeFlags::PageSoundFree, "tiObjektLydSideskift"},
        {"tiObjektLydSideskift", &media::SoundFreeFlags::MouseSoundFree, "tiSuccesLydSideskift"},
        {"tiSuccesLydSideskift", &media::SoundFreeFlags::AnswerSoundFree, "tiObjektLydSideskift"},
        {"tiSoundUndSideskift", nullptr, "tiObjektLydSideskift"},
    };
    open(kWindow + QString::fromUtf8(kViewerTimersProject));
    for (const Case &c : cases) {
        goToPage(1);
        ASSERT_NE(control("K1S1"), nullptr) << c.timer;
        setSoundsPlaying();
        // The timer turns to whatever CurrentPage holds, so the target is set first while page 1's
        // objects are still on screen.
        viewerState().CurrentPage = 2;
        timer(c.timer)->start();
        if (c.awaited) {
            // Two ticks, because the timer has to keep asking: having found the sound playing
            // once, it must still be active afterwards.
            tick(10);
            tick(10);
            EXPECT_NE(control("K1S1"), nullptr) << c.timer << ": the page stays while its sound plays";
            EXPECT_TRUE(timer(c.timer)->isActive()) << c.timer;
            ViewerSoundFlags().*c.awaited = true;
        }
        // Started only now, with its own sound still marked as playing, so it cannot turn the page
        // itself. It has to be stopped by the turn that the timer under test makes.
        timer(c.other)->start();
        tick(10);
        EXPECT_EQ(control("K1S1"), nullptr) << c.timer;
        EXPECT_NE(control("K1S2"), nullptr) << c.timer << ": page 2 shown";
        for (const char *name : kSoundTimers)
            EXPECT_FALSE(timer(name)->isActive()) << c.timer << " left " << name << " running";
        // The test freed one flag at most, so the rest can only have been set by the page turn.
        const media::SoundFreeFlags &flags = ViewerSoundFlags();
        EXPECT_TRUE(flags.PageSoundFree && flags.MouseSoundFree && flags.AnswerSoundFree) << c.timer;
    }
}

TEST_F(ViewerTimers, AllowPConPSLetsThePageChangeAndTheArrowsProceedDuringThePageSound)
{
    // The project is opened anew for each value; without the key the page sound holds back both
    // the arrows and the page change.
    for (const bool allow : {false, true}) {
        open(kWindow + QString::fromUtf8(kViewerTimersProject) + (allow ? QStringLiteral("[Projekt]\nAllowPConPS=1\n") : QString()));
        goToPage(1);
        QLabel *forward = form->Frem();
        QLabel *back = form->Tilbage();
        ASSERT_TRUE(timer("tiArrows")->isActive()) << "every page change starts the arrows' wait";
        ASSERT_FALSE(forward->isEnabled());
        setSoundsPlaying();
        // One period of the arrows' wait. With the key the arrows come on despite the playing
        // sound; without it the timer stays active and succeeds at the next period, once
        // PageSoundFree is true.
        tick(500);
        EXPECT_EQ(forward->isEnabled(), allow) << allow;
        EXPECT_EQ(back->isEnabled(), allow) << allow;
        EXPECT_EQ(timer("tiArrows")->isActive(), !allow) << allow;
        if (!allow) {
            ViewerSoundFlags().PageSoundFree = true;
            tick(500);
            EXPECT_TRUE(forward->isEnabled() && back->isEnabled()) << "enabled once the page sound ended";
            EXPECT_FALSE(timer("tiArrows")->isActive());
        }

        // The same project key lets the page change after the page sound go on.
        setSoundsPlaying();
        viewerState().CurrentPage = 2;
        timer("tiSidelydSideskift")->start();
        tick(10);
        EXPECT_EQ(control("K1S2") != nullptr, allow) << allow;
        EXPECT_EQ(timer("tiSidelydSideskift")->isActive(), !allow) << allow;
        // Without the key this timer is still waiting and could turn the page during the next
        // part.
        timer("tiSidelydSideskift")->stop();
        // Another sound is not covered by the key.
        goToPage(1);
        setSoundsPlaying();
        viewerState().CurrentPage = 2;
        timer("tiObjektLydSideskift")->start();
        tick(10);
        EXPECT_NE(control("K1S1"), nullptr) << allow << ": an object sound is still awaited";
        timer("tiObjektLydSideskift")->stop();
    }
}

TEST_F(ViewerTimers, ALinkedProjectOpensAfterTheSoundPreferringQtbOrTheMessageShows)
{
    open(kWindow + QString::fromUtf8(kViewerTimersProject));
    const QString other = QDir(project->folder()).absoluteFilePath(QStringLiteral("Andet"));
    ASSERT_TRUE(QDir().mkpath(other));
    // Both files hold the same object, so K7S2 shows only that the linked project opened; the
    // extension in viewerState() tells which of the two it was.
    for (const char *file : {"/Bog.qtp", "/Bog.qtb"}) {
        QFile f(other + QLatin1String(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[Side2]\r\nObjstr=K7S2\r\n[K7S2]\r\nCaption=") + QByteArray(file + 1) + "\r\n");
    }
    const QString currentFolder = QDir::currentPath();
    core::ScopedScriptedDialogs dialogs;

    goToPage(1);
    // The link is relative to the open project's folder and uses a backslash. The timer chosen
    // below waits for no sound, so the link is tried at the first tick.
    RemoteProject() = QStringLiteral("Andet\\Gone.qtp");
    viewerState().CurrentPage = 2;
    timer("tiSoundUndSideskift")->start();
    tick(10);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).text, QStringLiteral("Kan ikke finde projektet der linkes til."));
    // A failed link is dropped too, or the next page change would try it again.
    EXPECT_TRUE(RemoteProject().isEmpty());
    EXPECT_NE(control("K1S1"), nullptr) << "the page stays";
    EXPECT_EQ(viewerState().CurrentPage, 1) << "the page never shown is not the current one";

    RemoteProject() = QStringLiteral("Andet\\Bog.qtp");
    viewerState().CurrentPage = 2;
    timer("tiSoundUndSideskift")->start();
    tick(10);
    EXPECT_EQ(viewerState().ProjectName, QStringLiteral("Bog"));
    // The link names Bog.qtp, yet the .qtb beside it is the one opened.
    EXPECT_EQ(viewerState().ProjectExt, QStringLiteral(".qtb"));
    EXPECT_NE(control("K7S2"), nullptr);
    EXPECT_TRUE(RemoteProject().isEmpty());
    EXPECT_EQ(QDir::currentPath(), currentFolder) << "the current folder never changes";
    // Still the one message from the missing project: the successful link added none.
    EXPECT_EQ(dialogs.shown().size(), 1);
}

// A linked project whose data folder leads out is refused with the reason before the open
// project is left: the page on screen stays, and nothing is made where the link leads.
TEST_F(ViewerTimers, ALinkedProjectWhoseDataFolderLeadsOutIsRefusedAndThePageStays)
{
    open(kWindow + QString::fromUtf8(kViewerTimersProject));
    QTemporaryDir root;
    core::ScopedScriptedDialogs dialogs;
    for (const quorelle::test::LinkedDataFolder &how : quorelle::test::linkedDataFolders(root.path())) {
        SCOPED_TRACE(how.what);
        const QString file = quorelle::test::writeProjectBesideLink(
            root.path(), QStringLiteral("Gaarden"), "[Side2]\r\nObjstr=K7S2\r\n[K7S2]\r\nCaption=ude\r\n", how);
        // A record of the place the link leads to, compared after the refusal to show that nothing
        // was created or altered there.
        const QMap<QString, QByteArray> before = quorelle::test::watchedPlace(how);
        // Forgets the messages of the round before, so that the count of one below belongs to this
        // kind of link.
        dialogs.reset();
        goToPage(1);
        RemoteProject() = file;
        viewerState().CurrentPage = 2;
        timer("tiSoundUndSideskift")->start();
        tick(10);
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_TRUE(dialogs.shown().at(0).text.startsWith(quorelle::test::misplacedProjectRefusal(file)))
            << dialogs.shown().at(0).text.toStdString();
        EXPECT_NE(viewerState().ProjectName, QStringLiteral("Gaarden"));
        EXPECT_NE(control("K1S1"), nullptr) << "the page stays";
        EXPECT_EQ(viewerState().CurrentPage, 1);
        EXPECT_EQ(quorelle::test::watchedPlace(how), before);
    }
}

// Ends inside the [K1S1] section, so the effect keys a test appends belong to that object.
const char *kAnimated = R"([Side1]
Objstr=K1S1
[K1S1]
left=100
top=200
width=40
height=20
)";

TEST_F(ViewerTimers, AnObjectStepsWhenTheElapsedTimeIsAMultipleOfItsSpeed)
{
    struct Case
    {
        const char *speed;
        std::vector<bool> moves; // at each of the first seven ticks
    };
    // With ticks 100 ms apart, the rows fit an elapsed time of 0 at the first tick and 600 at the
    // seventh. Speed 150 divides 0, 300 and 600, hence moves at ticks 1, 4 and 7; speed 0 never
    // moves the object, though its timer keeps running.
    const Case cases[] = {
        {"200", {true, false, true, false, true, false, true}},
        {"150", {true, false, false, true, false, false, true}},
        {"0", {false, false, false, false, false, false, false}},
    };
    for (const Case &c : cases) {
        open(kWindow + QString::fromUtf8(kAnimated) + QStringLiteral("OEEffect=3\nOESpeed=") + QLatin1String(c.speed)
             + QStringLiteral("\nOEDuration=-1\n"));
        goToPage(1);
        QWidget *object = control("K1S1");
        ASSERT_NE(object, nullptr);
        object->move(100, 200);
        // Starts the count of elapsed time afresh, since the expected rows depend on which tick is
        // the first.
        RestartObjectAnimation();
        std::vector<bool> moves;
        for (int i = 0; i < 7; ++i) {
            const QPoint before = object->pos();
            tick(100);
            moves.push_back(object->pos() != before);
        }
        EXPECT_EQ(moves, c.moves) << "OESpeed " << c.speed;
        EXPECT_TRUE(timer("tiShowAniEffect")->isActive()) << "OESpeed " << c.speed << ": endless";
    }
}

TEST_F(ViewerTimers, APulseGrowsToSixShrinksToMinusSixAndGrowsAgainAroundItsCentre)
{
    open(kWindow + QString::fromUtf8(kAnimated) + QStringLiteral("OEEffect=1\nOESpeed=100\nOEDuration=-1\n"));
    goToPage(1);
    QWidget *object = control("K1S1");
    ASSERT_NE(object, nullptr);
    object->setGeometry(100, 200, 40, 20);
    // The direction of the pulse is kept under the object's name in the temporary ini; without the
    // key the pulse begins by growing.
    viewerState().UserTempIni.deleteKey(QStringLiteral("K1S1"), QStringLiteral("Increasing"));
    RestartObjectAnimation();
    const QPoint centre = QRect(100, 200, 40, 20).center();
    // Change in size after each tick, in steps of 2. At 6 the object is 46 by 26 at (97, 197), at
    // -6 it is 34 by 14 at (103, 203). Every value is even, so half of it moves the corner by
    // whole pixels and the centre stays put.
    const int expected[] = {2, 4, 6, 4, 2, 0, -2, -4, -6, -4, -2, 0, 2};
    for (const int d : expected) {
        tick(100);
        EXPECT_EQ(object->geometry(), QRect(100 - d / 2, 200 - d / 2, 40 + d, 20 + d)) << d;
        EXPECT_EQ(object->geometry().center(), centre) << d;
    }
}

/// Takes the place of the desktop's browser.
class SiteOpener : public QObject
{
    Q_OBJECT
public:
    // Qt calls the handler by its name through the meta-object, so open() has to be a slot of a
    // Q_OBJECT class. Only https addresses come here.
    SiteOpener() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // Qt keeps a pointer to the handler, which must not outlive this object.
    ~SiteOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

TEST_F(ViewerTimers, TheTerminateTimerEndsTheProgramAndRemovesOnlyThePerUserQRTemp)
{
    open(kWindow + QString::fromUtf8(kViewerTimersProject));
    goToPage(1);
    const QString perUser = core::GetAppDataFolder();
    ASSERT_TRUE(QDir().mkpath(perUser + QStringLiteral("QRTemp/under")));
    // Lies one folder down, so the removal has to take the whole tree and not just an empty
    // folder.
    QFile(perUser + QStringLiteral("QRTemp/under/a.txt")).open(QIODevice::WriteOnly);
    // A "QRTemp" of the current folder is no business of the Viewer's.
    const QString elsewhere = project->folder() + QStringLiteral("/QRTemp");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    QFile(elsewhere + QStringLiteral("/b.txt")).open(QIODevice::WriteOnly);
    const QString currentFolder = QDir::currentPath();
    // From here a relative "QRTemp" would mean the project's folder, so a removal that relied on
    // the current folder would delete b.txt.
    ASSERT_TRUE(QDir::setCurrent(project->folder()));

    SiteOpener browser;
    // The editor's setting names the maker's site for both programs.
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"),
                                    QStringLiteral("https://maker.invalid"));

    viewerState().OpenWebOnExit = true;
    // Both lists are filled so that finding them empty at the end proves they were cleared.
    form->PointEventList = {QStringLiteral("p")};
    form->ExecutedEventList = {QStringLiteral("e")};
    form->ShutdownViewer(true);
    EXPECT_FALSE(viewerState().OpenWebOnExit) << "the closing starts without the site";
    // A click on the closing logo asks for the site.
    viewerState().OpenWebOnExit = true;
    ASSERT_TRUE(timer("tiTerminate")->isActive());

    // The program's loop runs; the timer's second comes inside it. A program that does not
    // end would leave the loop only by the fallback.
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    // Runs once exec() has started, because a request to quit made before the loop runs has no
    // effect. The tick brings the terminate timer due, and the fallback ends the loop with 1 if
    // the program has not.
    QTimer::singleShot(0, [this, &fallback] {
        tick(1000);
        fallback.start(5000);
    });
    const int result = QApplication::exec();
    // Put back before the checks, so that it is restored whatever they find.
    QDir::setCurrent(currentFolder);

    EXPECT_EQ(result, 0) << "the program ended";
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"));
    // The setting has no path, but the address opened ends in a slash.
    EXPECT_EQ(browser.opened, (QList<QUrl>{QUrl(QStringLiteral("https://maker.invalid/"))}));
    EXPECT_FALSE(QFileInfo::exists(perUser + QStringLiteral("QRTemp")));
    EXPECT_TRUE(QFileInfo::exists(elsewhere + QStringLiteral("/b.txt")));
    EXPECT_TRUE(QFileInfo::exists(perUser)) << "the per-user folder itself stays";
    EXPECT_TRUE(form->PointEventList.isEmpty());
    EXPECT_TRUE(form->ExecutedEventList.isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(timer("tiTerminate")->isActive());
}

/// Counts the key events the application delivers anywhere.
struct KeyCounter : QObject
{
    int keys = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            ++keys;
        // Only counts: each event goes on to its receiver.
        return false;
    }
};

TEST_F(ViewerTimers, TheOutsideReadersLockEndsWithoutAKeyBeingSent)
{
    open(kWindow + QString::fromUtf8(kViewerTimersProject) + QStringLiteral("[Project]\nAutoSpeak=External\n"));
    goToPage(1);
    KeyCounter counter;
    // A filter on the application sees the events of every object in its thread, so a key sent to
    // any window would be counted.
    qApp->installEventFilter(&counter);
    SpeakText(QStringLiteral("Et"));
    ASSERT_TRUE(timer("tiZuzerava")->isActive());
    // Comes while the lock of the first text holds, so it is dropped and not kept for later: the
    // clipboard still has "Et", and "To" must be spoken again after the lock ends.
    SpeakText(QStringLiteral("To"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Et")) << "nothing is read while locked";
    tick(100);
    EXPECT_FALSE(timer("tiZuzerava")->isActive());
    SpeakText(QStringLiteral("To"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("To"));
    qApp->removeEventFilter(&counter);
    EXPECT_EQ(counter.keys, 0);
    timer("tiZuzerava")->stop();
}

TEST_F(ViewerTimers, TheFirstStartEndsWithTheMainWindowInFrontAndFocused)
{
    open(kWindow + QString::fromUtf8(kViewerTimersProject));
    form->show();
    tick(500); // the end of the start
    ASSERT_TRUE(viewerState().StartupDone);
    ASSERT_TRUE(timer("tiBringToFront")->isActive());
    // Takes the focus away first, since otherwise the main window could be active without the
    // timer having done anything.
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &other);
    tick(500);
    QApplication::processEvents();
    EXPECT_FALSE(timer("tiBringToFront")->isActive());
    EXPECT_EQ(QApplication::activeWindow(), form.get());
}

TEST_F(ViewerTimers, TheWindowsEndTakesItsKeyHooksAway)
{
    int scanHookRemoved = 0;
    int gazeReleased = 0;
    // Counters stand in for the real releases, so that each can be shown to run exactly once when
    // the window is destroyed.
    pageBehaviours().RemoveScanKeyHook = [&scanHookRemoved] { ++scanHookRemoved; };
    pageBehaviours().ReleaseGazeControl = [&gazeReleased] { ++gazeReleased; };
    setPageChangeHook();
    int presses = 0;
    struct Counter : QWidget
    {
        int *presses;
        explicit Counter(int *p) : presses(p) {}
        void keyPressEvent(QKeyEvent *) override { ++*presses; }
    } receiver(&presses);
    auto heldPageDown = [&receiver] {
        // The last argument marks the press as an auto-repeat, which is how a held key arrives.
        QKeyEvent event(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&receiver, &event);
    };
    heldPageDown();
    EXPECT_EQ(presses, 0) << "a held page key is dropped while the window lives";
    form.reset();
    // The global pointer does not follow form.reset() and would be left pointing at the destroyed
    // window.
    viewerWindows().Mainform = nullptr;
    heldPageDown();
    EXPECT_EQ(presses, 1) << "the page-key hook went with the window";
    EXPECT_EQ(scanHookRemoved, 1);
    EXPECT_EQ(gazeReleased, 1);
    // A new window takes the destroyed one's place and the global pointer is set to it, so both
    // name a live window again when the teardown begins.
    form = std::make_unique<TMainform>();
    viewerWindows().Mainform = form.get();
}

} // namespace

#include "viewer_timers_test.moc"
