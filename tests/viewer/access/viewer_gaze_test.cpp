/*
 * Tests what lies beneath the page's target lists: loading and ending the gaze-control library,
 * the control lists sent to it, its callbacks, and the engine's host that posts gaze messages to
 * the window it is bound to. An event filter on the main window records those messages with their
 * thread, while the fake library writes each call it gets to a log file that the tests read back.
 * Results arrive as posted events, so a test calls deliver() before it looks at them. Timed steps
 * run on the test clock, and settings must be written before gaze control starts, as they are read
 * then.
 */
#include "viewer/viewer_windows_fixture.h"

#include "controls/objects/rich_edit_with_links.h"
#include "core/access/gaze/gaze_engine.h"
#include "core/project/settings_store.h"
#include "platform/crash_handler.h"
#include "platform/gaze_control_library.h"
#include "support/fake_gaze_libraries.h"
#include "viewer/access/viewer_gaze.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_state.h"
#include "viewer/interaction/viewer_links.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <optional>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// K4S1 starts hidden and is shown by a click on K3S1, so its visibility tells whether a press
// really ran the click actions.
const char *const kGazeProject = R"([Side1]
Objstr=K1S1 K2S1 K3S1 K4S1 T1S1
[K1S1]
left=10
top=10
width=80
height=30
Caption=En
[K2S1]
left=110
top=10
width=80
height=30
Caption=To
[K3S1]
left=210
top=10
width=80
height=30
Caption=Tre
MusKlikVis=K4S1
[K4S1]
left=310
top=10
width=80
height=30
VisObjekt=0
[T1S1]
Objtype=Text
left=10
top=200
width=200
height=60
)";

const QString kGazeSettingsSection = QStringLiteral("QTB");

/// The gaze messages a window received, with whether each came on the GUI thread.
class GazeMessageLog : public QObject
{
public:
    // For focus and activation messages wParam is the region's id; for the host's status message
    // it is 1 when a gaze source is connected and 0 when not.
    struct Entry
    {
        quint32 message;
        qint32 wParam;
        bool onGuiThread;
        bool operator==(const Entry &o) const
        {
            return message == o.message && wParam == o.wParam && onGuiThread == o.onGuiThread;
        }
    };
    std::vector<Entry> entries;

    std::vector<Entry> of(quint32 message) const
    {
        std::vector<Entry> found;
        for (const Entry &e : entries) {
            if (e.message == message)
                found.push_back(e);
        }
        return found;
    }

protected:
    // Returns false in every case, so the window still handles each message and the log only
    // listens.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == GazeMessage::eventType()) {
            // The cast is valid because the type check above lets only gaze messages through.
            const auto *m = static_cast<GazeMessage *>(event);
            // The dwell's progress comes with every sample; the dwell tests follow it.
            if (m->message() == kGazeDwellMessage)
                return false;
            entries.push_back({m->message(), m->wParam(), QThread::currentThread() == qApp->thread()});
        }
        return false;
    }
};

class ViewerGazeTest : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        TMainform::closingLogoTiming() = {0, 0};
        installPageEngine();
        InstallViewerShowHide();
        openProject(project);
        // A fatal failure inside the helper would only leave the helper; the macro ends the set-up
        // as well, so that no test runs without its page.
        ASSERT_NO_FATAL_FAILURE(showPageOneThenTestClock());
        // Set before any test starts gaze control, because the fake library finds its log file
        // through this variable.
        qputenv("FAKE_MPACI_LOG", logPath().toLocal8Bit());
    }

    void TearDown() override
    {
        // Comes first, while the window still exists and before the pointer function that the
        // source asks is cleared.
        ReleaseViewerGazeControl();
        viewerGaze().pointerPosition = nullptr;
        // The settings store outlives the test, so keys left behind would decide the next test's
        // gaze source or dwell.
        for (const char *key : {"GazeSource", "GazeSourceLibrary", "GazeDwellMs", "GazeControlLibrary"})
            core::SettingsIni().deleteKey(kGazeSettingsSection, QLatin1String(key));
        qunsetenv("FAKE_MPACI_LOG");
        qunsetenv("FAKE_MPACI_INIT");
        // Starting with a ready library turns this on for the whole process, so it has to be
        // turned off again by hand.
        platform::setCrashReportsClosing(false);
        clock.reset();
        form->hide();
        ViewerWindowsTest::TearDown();
    }

    static void setting(const char *key, const QString &value) { core::SettingsIni().writeString(kGazeSettingsSection, QLatin1String(key), value); }

    /// The main window made with gaze control as the settings say; its messages are logged.
    void startGaze()
    {
        StartViewerGazeControl(*form);
        // Messages posted during the start are still logged, as they reach the window only when
        // events are sent. Calling this repeatedly is harmless to the counts: Qt keeps a filter
        // installed once per object.
        form->installEventFilter(&messages);
    }

    /// What the engine and the library's threads posted, handled on the GUI thread.
    static void deliver()
    {
        // Waits until the engine has worked through its samples, so that all its messages are
        // posted before they are sent.
        if (TEyeXHost *host = viewerGaze().EyeXHost.get())
            host->engine().waitIdle();
        // Handling a message can post another one, so a single pass could leave some behind.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents();
    }

    QString logPath() const { return QDir(folder.path()).filePath(QStringLiteral("calls.log")); }
    QStringList calls() const
    {
        QFile file(logPath());
        // No log file means that no call has been made yet, which reads as an empty list.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString install(const QString &library, const QString &name = QStringLiteral("mpaci.so"))
    {
        // Every copy lies in the test's own folder, so a test can change its permissions and ask
        // for it by path without touching the built library.
        return quorelle::test::copyLibrary(library, folder.path(), name);
    }
    void startWithLibrary(const QString &path)
    {
        setting("GazeControlLibrary", path);
        startGaze();
    }
    static void callBack(const QString &library, qint32 code, qint32 param)
    {
        // Calls the fake's exported function in the copy that is already loaded, and so fails when
        // the library is not loaded.
        ASSERT_TRUE(quorelle::test::callInLoadedLibrary(library, "fake_mpaci_call_back", [code, param](void *f) {
            reinterpret_cast<void (*)(qint32, qint32)>(f)(code, param);
        }));
    }
    /// The page's objects listed to the library, in this order.
    static void listObjects(std::initializer_list<const char *> names)
    {
        // The order of the names is the index the library later uses: the first name is control 0.
        for (const char *name : names)
            AddControlToTobiiRecord(object(name), viewerGaze().RecOfTobiiControls);
    }

    TestProject project{QString::fromLatin1(kGazeProject)};
    QTemporaryDir folder;
    GazeMessageLog messages;
};

} // namespace

// ---- The gaze-control library ----

TEST_F(ViewerGazeTest, ALibraryIsUsedOnlyFromATrustedPathWithAllFourEntryPoints)
{
    QTemporaryDir open;
    QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                           | QFile::WriteOther | QFile::ExeOther);
    const struct
    {
        QString path;
        const char *why;
    } cases[] = {
        {QStringLiteral("mpaci.so"), "a bare name"},
        {install(quorelle::test::fakeMpaciLibrary(), QStringLiteral("group.so")), "a group-writable file"},
        {quorelle::test::copyLibrary(quorelle::test::fakeMpaciLibrary(), open.path(), QStringLiteral("open.so")),
         "a file in a world-writable folder"},
        {install(quorelle::test::fakeMpaciLibraryWithoutTerminate(), QStringLiteral("incomplete.so")),
         "an entry point missing"},
    };
    // The write bit for the group is added after copying, so this case differs from an accepted
    // library by its permissions alone.
    QFile::setPermissions(cases[1].path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    for (const auto &c : cases) {
        startWithLibrary(c.path);
        EXPECT_FALSE(viewerState().MpaciReady) << c.why;
        EXPECT_FALSE(quorelle::test::libraryLoaded(c.path)) << c.why;
        // Asked by absolute path as well, because the bare name "mpaci.so" could have been loaded
        // under its full path.
        EXPECT_FALSE(quorelle::test::libraryLoaded(QFileInfo(c.path).absoluteFilePath())) << c.why;
    }
    // Only the incomplete library got as far as being loaded: it was dropped again when the entry
    // point was not found, without Initialize being called. The other three left no line, so none
    // of their code ran.
    EXPECT_EQ(calls(), QStringList{QStringLiteral("unloaded")}) << "nothing was called in the incomplete library";
}

TEST_F(ViewerGazeTest, AnInitialisationNotAnsweringOneLeavesTheLibraryLoadedAndUnused)
{
    // Makes the fake's Initialize answer 0. It must be set before the start, when that call is
    // made.
    qputenv("FAKE_MPACI_INIT", "0");
    const QString path = install(quorelle::test::fakeMpaciLibrary());
    startWithLibrary(path);
    EXPECT_FALSE(viewerState().MpaciReady);
    EXPECT_TRUE(quorelle::test::libraryLoaded(path));

    RemoveAllTobiiControls();
    listObjects({"K1S1"});
    // 0 is the answer when nothing is sent; a library in use gives the fake's 7, as the next test
    // shows.
    EXPECT_EQ(SendTobiiControls(viewerGaze().RecOfTobiiControls), 0);
    callBack(path, 1, 0);
    deliver();
    pageBehaviours().ReleaseGazeControl();
    // Neither a list nor the callback ever reached the library, and the release skips Terminate
    // because the initialisation had not succeeded. It is still unloaded.
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("Initialize"), QStringLiteral("unloaded")}));
}

TEST_F(ViewerGazeTest, ListsGoToTheLibraryAndTheEndTerminatesAndUnloadsIt)
{
    const QString path = install(quorelle::test::fakeMpaciLibrary());
    startWithLibrary(path);
    ASSERT_TRUE(viewerState().MpaciReady);
    EXPECT_TRUE(platform::crashReportsClosing()) << "no crash report asks a gaze user anything";
    TTobiiControlRecord &record = viewerGaze().RecOfTobiiControls;
    EXPECT_EQ(record.Handle, GazeWindowHandle(form.get()));

    // Clears the arrays and sends the empty list at once, which accounts for the second and third
    // lines of the log.
    RemoveAllTobiiControls();
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("Initialize"), QStringLiteral("SetControls 0 null 0"),
                                    QStringLiteral("SetMessageCallback")}))
        << "an empty list goes without a pointer";

    // A text field is never listed, so both arrays stay in step.
    AddControlToTobiiRecord(object("T1S1"), record);
    EXPECT_TRUE(record.ControlData.empty());
    EXPECT_TRUE(record.ControlObj.empty());

    QWidget *endPanel = form->pnlSlut();
    for (const char *name : {"btnForfra", "btnBack", "btnStop2"})
        AddControlToTobiiRecord(endPanel->findChild<QWidget *>(QLatin1String(name)), record);
    AddControlToTobiiRecord(form->Frem(), record);
    ASSERT_EQ(record.ControlData.size(), 4u);
    ASSERT_EQ(record.ControlObj.size(), 4u);
    // A control's position belongs to the window named by its Handle: the end panel for its
    // buttons, the main window for the arrow.
    const quint32 panel = GazeWindowHandle(endPanel);
    EXPECT_NE(panel, record.Handle);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(quint32(record.ControlData[size_t(i)].Handle), panel) << i;
    EXPECT_EQ(quint32(record.ControlData[3].Handle), record.Handle);
    EXPECT_EQ(qint32(record.ControlData[3].X), form->Frem()->x()) << "the main window has no frame";

    EXPECT_EQ(SendTobiiControls(record), 7) << "the library's answer";
    const QStringList sent = calls();
    ASSERT_GE(sent.size(), 8);
    EXPECT_EQ(sent[3], QStringLiteral("SetControls 1 list 4"));
    EXPECT_EQ(sent[7], QStringLiteral("  %1 %2 %3 %4 %5")
                           .arg(form->Frem()->x())
                           .arg(form->Frem()->y())
                           .arg(form->Frem()->width())
                           .arg(form->Frem()->height())
                           .arg(record.Handle));

    pageBehaviours().ReleaseGazeControl();
    EXPECT_FALSE(viewerState().MpaciReady);
    // Terminate must come before the unloading, since after it the library's code is gone.
    EXPECT_EQ(calls().mid(calls().size() - 2), (QStringList{QStringLiteral("Terminate"), QStringLiteral("unloaded")}));
}

TEST_F(ViewerGazeTest, TheLibrarysCallbackFromItsOwnThreadPressesTheListedControl)
{
    InstallViewerLinks();
    const QString path = install(quorelle::test::fakeMpaciLibrary());
    startWithLibrary(path);
    ASSERT_TRUE(viewerState().MpaciReady);
    RemoveAllTobiiControls();
    listObjects({"K1S1", "K2S1", "K3S1"});
    QWidget *shown = object("K4S1");
    // The target must be hidden at the start, or the final check would pass without a press.
    ASSERT_TRUE(shown && shown->isHidden());

    // Codes and indexes that press nothing.
    for (const auto &[code, param] : std::vector<std::pair<qint32, qint32>>{{7, 2}, {-1, 2}, {0, 2}, {1, 3}, {1, -1}}) {
        // Three controls are listed, so 0 to 2 are the valid indexes. The first three cases pair a
        // valid index with another code, and the last two pair code 1 with an index just past the
        // end and one below zero.
        callBack(path, code, param);
        deliver();
        // Gives click actions time to run, so a wrong press would show up here instead of going
        // unnoticed.
        advance(400);
        EXPECT_TRUE(shown->isHidden()) << code << " " << param;
        EXPECT_FALSE(viewerState().Closing);
    }

    // Index 2 is K3S1, whose click shows K4S1.
    callBack(path, 1, 2);
    deliver();
    // Three is the number of callbacks made with code 1: the indexes 3, -1 and 2. The index is
    // checked when the message is handled, not before it is posted.
    ASSERT_EQ(messages.of(kGazeStatusMessage).size(), 3u);
    EXPECT_TRUE(messages.of(kGazeStatusMessage).back().onGuiThread);
    advance(400);
    EXPECT_FALSE(shown->isHidden()) << "the third listed control's click actions ran";
}

TEST_F(ViewerGazeTest, AControlThatLeftThePageIsNotPressed)
{
    const QString path = install(quorelle::test::fakeMpaciLibrary());
    startWithLibrary(path);
    // Made by the test instead of the page, so that it can be deleted while it is still listed.
    auto *gone = new QPushButton(form.get());
    int clicks = 0;
    QObject::connect(gone, &QPushButton::clicked, [&clicks] { ++clicks; });
    RemoveAllTobiiControls();
    AddControlToTobiiRecord(gone, viewerGaze().RecOfTobiiControls);
    MpaciActivationMessage(0);
    EXPECT_EQ(clicks, 1);
    // The list holds a QPointer, which turns null when the button is deleted. The entry stays in
    // its place, so the indexes of other controls would not shift.
    delete gone;
    MpaciActivationMessage(0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ViewerGazeTest, CallbackCodeTwoEndsThroughTheClosingSequence)
{
    const QString path = install(quorelle::test::fakeMpaciLibrary());
    startWithLibrary(path);
    // Every list sent passes the callback.
    RemoveAllTobiiControls();
    // No closing logo: its dissolve runs on the real clock.
    core::SettingsIni().writeBool(kGazeSettingsSection, QStringLiteral("SFP") + viewerState().ProjectName, true);
    callBack(path, 2, 0);
    // Checked before deliver(): the callback has returned, but its message is still waiting in the
    // queue.
    EXPECT_FALSE(viewerState().Closing) << "carried out on the GUI thread, not the library's";
    deliver();
    EXPECT_TRUE(viewerState().Closing);
}

// ---- The engine's host ----

TEST_F(ViewerGazeTest, TheHostPostsToTheWindowItIsBoundToOnTheGuiThread)
{
    startGaze();
    TEyeXHost &host = *viewerGaze().EyeXHost;
    host.Init(form.get(), kGazeStatusMessage, kGazeFocusMessage, kGazeActivationMessage);
    deliver();
    EXPECT_EQ(messages.entries, (std::vector<GazeMessageLog::Entry>{{kGazeStatusMessage, 0, true}}))
        << "no gaze source: the status says not connected";

    auto owned = std::make_unique<core::gaze::ScriptedGazeSource>();
    // The engine takes ownership of the source. The plain pointer is kept only to push samples and
    // is good only as long as the engine holds that source.
    core::gaze::ScriptedGazeSource *source = owned.get();
    host.engine().start(std::move(owned));
    host.Init(form.get(), kGazeStatusMessage, kGazeFocusMessage, kGazeActivationMessage);
    host.SetActivatableRegions({{7, {0, 0, 100, 100}}});
    deliver();
    // Drops the status messages of the new binding, so that only the look's messages are compared.
    messages.entries.clear();
    // The samples run from 0 to 1000 ms inside the region, just enough for the default dwell of
    // 1000 ms. That gives one focus message and then one activation.
    for (int t = 0; t <= 1000; t += 10)
        source->push(core::gaze::GazeSample{t, 50, 50, true});
    deliver();
    EXPECT_EQ(messages.entries, (std::vector<GazeMessageLog::Entry>{{kGazeFocusMessage, 7, true}, {kGazeActivationMessage, 7, true}}));

    // Bound to another window, the engine serves that one alone.
    QWidget other;
    GazeMessageLog otherMessages;
    other.installEventFilter(&otherMessages);
    host.Init(&other, kGazeStatusMessage, kGazeFocusMessage, kGazeActivationMessage);
    host.SetActivatableRegions({{9, {0, 0, 100, 100}}});
    // The rectangle covers region 9 completely, yet the answer is empty because the host is no
    // longer bound to this window.
    EXPECT_TRUE(host.RegionQuery(form.get(), {0, 0, 1000, 1000}).empty());
    // The asked rectangle meets the region only at the corner 100, 100, and that already counts as
    // a hit.
    ASSERT_EQ(host.RegionQuery(&other, {100, 100, 200, 200}).size(), 1u);
    messages.entries.clear();
    // The look leaves the pressed place first: a look still resting there stays held.
    source->push(core::gaze::GazeSample{1990, 500, 500, true});
    // The times go on from the earlier samples, and 2000 to 3000 ms is again one full dwell.
    for (int t = 2000; t <= 3000; t += 10)
        source->push(core::gaze::GazeSample{t, 50, 50, true});
    deliver();
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(otherMessages.of(kGazeActivationMessage).size(), 1u);
    EXPECT_EQ(otherMessages.of(kGazeStatusMessage).front().wParam, 1) << "connected";
}

TEST_F(ViewerGazeTest, GazeSettingsOfAnyOtherFormAreReadSafely)
{
    const struct
    {
        const char *source;
        const char *dwell;
        bool hasSource;
        int dwellMs;
    } cases[] = {
        {"none", "1000", false, 1000},   {"Pointer", "text", false, 1000}, {"eyes", "0", false, 200},
        {"pointer", "1000000000", true, 5000}, {"pointer", "350", true, 350},
        {"library", "1000", false, 1000}, // no driver named
    };
    // A dwell that is no number falls back to 1000 ms, and a number is kept within 200 to 5000:
    // "0" gives 200, "1000000000" gives 5000 and "350" stays. Source names are matched exactly, so
    // "Pointer" with a capital letter selects nothing.
    for (const auto &c : cases) {
        setting("GazeSource", QLatin1String(c.source));
        setting("GazeDwellMs", QLatin1String(c.dwell));
        startGaze();
        EXPECT_EQ(viewerGaze().EyeXHost->engine().hasSource(), c.hasSource) << c.source;
        EXPECT_EQ(GazeDwellSetting(), c.dwellMs) << c.dwell;
    }
}

TEST_F(ViewerGazeTest, ApplyingTheSettingsAgainRestartsTheSource)
{
    startGaze();
    EXPECT_FALSE(viewerGaze().EyeXHost->engine().hasSource());
    setting("GazeSource", QStringLiteral("pointer"));
    // The changed setting takes effect on the running host; writing it alone does not start a
    // source.
    ApplyGazeSettings();
    EXPECT_TRUE(viewerGaze().EyeXHost->engine().hasSource());
}

TEST_F(ViewerGazeTest, APointerRestingOnAButtonForTheDwellActivatesItOnce)
{
    const struct
    {
        // Leaving at 990 ms is 10 ms short of the dwell and must press nothing. Staying for the
        // whole 3000 ms covers several dwells and must still press only once.
        int leaveAtMs; // -1: stays
        size_t activations;
    } cases[] = {{-1, 1}, {990, 0}};
    for (const auto &c : cases) {
        QWidget *button = object("K2S1");
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        std::optional<QPointF> pointer = QPointF(onScreen.center());
        // The function refers to the local variable, so gaze control has to be released before
        // this round of the loop ends.
        viewerGaze().pointerPosition = [&pointer] { return pointer; };
        setting("GazeSource", QStringLiteral("pointer"));
        setting("GazeDwellMs", QStringLiteral("1000"));
        messages.entries.clear();
        startGaze();
        TEyeXHost &host = *viewerGaze().EyeXHost;
        host.Init(form.get(), kGazeStatusMessage, kGazeFocusMessage, kGazeActivationMessage);
        // The region is set by hand in screen coordinates, the same in which the pointer reports
        // its place.
        host.SetActivatableRegions({{1001, {onScreen.left(), onScreen.top(), onScreen.right(), onScreen.bottom()}}});
        for (int ms = 0; ms < 3000; ++ms) {
            // With -1 this never matches, since ms starts at 0, and the pointer stays on the
            // button.
            if (ms == c.leaveAtMs)
                pointer = QPointF(onScreen.right() + 50, onScreen.bottom() + 50);
            advance(1);
        }
        deliver();
        const auto activations = messages.of(kGazeActivationMessage);
        ASSERT_EQ(activations.size(), c.activations) << c.leaveAtMs;
        if (!activations.empty())
            EXPECT_EQ(activations.front().wParam, 1001);
        // Stops the source that asks for the pointer's place before the variable goes, and lets
        // the next case begin with a new dwell.
        ReleaseViewerGazeControl();
    }
}
