/*
 * Clicks objects, page links and function buttons in test mode and checks what the editor does in
 * response. ClickFixture builds a main window from project text, selects one object and registers
 * neighbours that write outward calls as lines of text, so a test reads the order of effects from
 * one list. Tests change keys through the project's ini document and read questions and messages
 * from scripted dialogs. The registered neighbours are shared state, so a fixture must exist
 * before a command runs and be gone before the next registers. The video window tests use no
 * recording neighbours: a modal runner drives the real dialogs and a local server answers the
 * search.
 */
#include "editor/events/click_neighbour_services.h"
#include "editor/events/function_buttons.h"
#include "editor/events/object_links.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "controls/services/modal_runner.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/folders.h"
#include "core/play/click_links.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/fake_main_window.h"
#include "editor/mainwindow/base/window_commands.h"
#include "media/sound/event_sound_rule.h"
#include "media/video/youtube_form.h"
#include "media/video/youtube_simple_form.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/status_check.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

/// The neighbours of a click, recording each call as one line in order.
class ClickActionsRecordingNeighbours : public editor::ClickNeighbourServices
{
public:
    // Registers itself on construction, so a test needs no further wiring. The clock may stay null
    // as long as no command waits, because WaitWithMessages uses it unchecked.
    explicit ClickActionsRecordingNeighbours(test::ManualClockScope *clock = nullptr) : m_clock(clock)
    {
        editor::setClickNeighbours(this);
    }
    // Clears the registration instead of restoring an earlier one. Two of these must therefore not
    // overlap: the first to go would also unregister the other.
    ~ClickActionsRecordingNeighbours() override { editor::setClickNeighbours(nullptr); }

    // The line names the section and key asked for, as in "show B1S1 MusKlikVis". It does not tell
    // which objects that list holds.
    void ShowObjectsFromKey(const QString &section, const QString &key) override
    {
        calls << QStringLiteral("show %1 %2").arg(section, key);
    }
    void HideObjectsFromKey(const QString &section, const QString &key) override
    {
        calls << QStringLiteral("hide %1 %2").arg(section, key);
    }
    void ChangePageOnEvent(const QString &trigger) override { calls << QStringLiteral("page ") + trigger; }
    void StartTimeline(const QString &name) override { calls << QStringLiteral("start ") + name; }
    void StopTimeline(const QString &name) override { calls << QStringLiteral("stop ") + name; }
    void EndTest() override { calls << QStringLiteral("end"); }
    // The bool passes through arg as a number, so a request with thumbnails ends in 1. The last
    // parameter is left out of the line.
    void OpenFolderViewer(const QString &folder, const QString &trigger, bool thumbs, int) override
    {
        calls << QStringLiteral("viewer %1 %2 %3").arg(folder, trigger).arg(thumbs);
    }
    // The request is kept whole beside its one-word line, because tests look at its search words,
    // address and grid separately.
    void ShowVideoServiceWindow(const editor::VideoServiceRequest &r) override
    {
        videoRequests << r;
        calls << QStringLiteral("video");
    }
    void LineReaderCommand(const QString &handler) override { calls << QStringLiteral("reader ") + handler; }
    // A local file is logged as a plain path and other addresses as text, so a test can compare
    // with the path it got from data().
    void OpenExternally(const QUrl &address) override
    {
        calls << QStringLiteral("open ") + (address.isLocalFile() ? address.toLocalFile() : address.toString());
    }
    // Reports success without starting anything, so the code that follows a successful launch
    // runs. The number behind the last pointer is not written, and a caller must not expect one.
    bool LaunchProgram(const QString &program, const QStringList &arguments, const QString &, qint64 *) override
    {
        // The program comes first and its arguments after it, so one list comparison covers both.
        launches << (QStringList{program} + arguments);
        calls << QStringLiteral("launch");
        return true;
    }
    // Moves the manual clock forward instead of sleeping and then fires the timers that have come
    // due. A wait takes no real time, yet timers that would have gone off during it still do.
    void WaitWithMessages(int ms) override
    {
        m_clock->clock.advance(quint64(ms));
        platform::fireDueTimers();
    }

    QStringList calls;
    QList<QStringList> launches;
    QList<editor::VideoServiceRequest> videoRequests;

private:
    // Not owned; the clock has to outlive this object.
    test::ManualClockScope *m_clock;
};

/// A main window in test mode on page 1 with one clicked object.
struct ClickFixture
{
    // Declared before the neighbours, which hold a pointer to it, so it is built earlier and
    // destroyed later. It starts at 1000 ms, which the tests count from.
    test::ManualClockScope clock{1000};
    core::ScopedScriptedDialogs dialogs;
    test::FakeMainWindow main;
    ClickActionsRecordingNeighbours neighbours{&clock};
    QWidget *button = nullptr;

    // P1S1 is added to the page in each fixture so that a list such as MusKlikVis=P1S1 names an
    // object that exists.
    explicit ClickFixture(const QString &projectText, const QString &clicked = QStringLiteral("B1S1"))
        : main(projectText)
    {
        main.setEditMode(false);
        main.setCurrentPage(1);
        main.addObject(QStringLiteral("P1S1"));
        button = main.addObject(clicked);
        // The link commands take no argument and work on the selection, so this assignment decides
        // which object counts as clicked.
        main.SelectObject().Ctrl = button;
        // The sound flags are reached through a free function and outlive the fixture. Without
        // this, a flag that one test sets to false would still be false in the next.
        editor::SoundFree().freeAll();
    }

    // Returns the path of the written file, which tests compare with "open" lines, launches and
    // messages. The default content is one byte, enough where only the file's presence matters.
    QString data(const QString &relative, const QByteArray &bytes = "x") const
    {
        return main.project().writeDataFile(relative, bytes);
    }
    QStringList messages() const { return dialogs.texts(Kind::Information); }
};

// Shared by the click test and the page link test, since both must refuse an unpacked project with
// the same words.
QString qtbMessage()
{
    return QStringLiteral("Quorelleprojekter skal være pakkede for at kunne åbnes fra et projekt!!");
}

} // namespace

// The ExeFile value xyz leads to no file and no message, so the click goes on to its actions. The
// hide request is made although the section has no MusKlikSkjul key: an absent list is left to the
// neighbour. No timeline line appears because no timeline key is set.
TEST(ClickActions, AnObjectWithoutALinkShowsItsListThenChangesPage)
{
    ClickFixture f(QStringLiteral("[B1S1]\nExeFile=xyz\nMusKlikVis=P1S1\nSkiftTil=3\n"));
    // Set to false first, so that the true found afterwards must come from the click.
    editor::SoundFree().PageSoundFree = false;

    editor::ExecuteObjectLink();

    EXPECT_EQ(f.neighbours.calls,
              (QStringList{QStringLiteral("show B1S1 MusKlikVis"), QStringLiteral("hide B1S1 MusKlikSkjul"),
                           QStringLiteral("page ObjektKlikSideskift")}));
    // A click that acts does not wait for the page sound.
    EXPECT_TRUE(editor::SoundFree().PageSoundFree);
    EXPECT_TRUE(f.messages().isEmpty());
}

// Two sections take part. The show, hide and page steps use the link's own section LR1S1_1, while
// the timelines come from the object's section R1S1 under its LinkKlik keys.
// StartTimelineMusKlik=Forkert belongs to a plain object click and must not run, and a stop value
// of 0 means no timeline, so no "stop" line follows.
TEST(ClickActions, ATextLinkClickUsesTheLinkSectionsListsAndTheObjectsTimelines)
{
    ClickFixture f(QStringLiteral("[R1S1]\nStartTimelineLinkKlik=Tid_1\nStopTimelineLinkKlik=0\n"
                                  "StartTimelineMusKlik=Forkert\n[LR1S1_1]\nLinkKlikVis=P1S1\n"),
                   QStringLiteral("R1S1"));
    // The flag marks the click as one on a text link, and sTag carries the name of that link's
    // section.
    f.main.setLinkSelected(true);
    f.main.SelectObject().sTag = QStringLiteral("LR1S1_1");

    editor::FireClickEvents(f.button);

    EXPECT_EQ(f.neighbours.calls,
              (QStringList{QStringLiteral("show LR1S1_1 LinkKlikVis"), QStringLiteral("hide LR1S1_1 LinkKlikSkjul"),
                           QStringLiteral("page LinkKlikSideskift"), QStringLiteral("start Tid_1")}));
}

// Runs one project twice, with AfslutMusKlik 0 and then 1. The first five lines must be the same
// both times; the second run adds "end" and leaves the video alone.
TEST(ClickActions, EndingTheTestComesAfterTimelinesAndBeforeTheVideo)
{
    for (const bool end : {false, true}) {
        ClickFixture f(QStringLiteral("[B1S1]\nMusKlikVis=P1S1\nSkiftTil=2\nStartTimelineMusKlik=Tid_1\n"
                                      "StopTimelineMusKlik=Tid_2\nStartVideoMusKlik=V1S1\nAfslutMusKlik=%1\n")
                           .arg(end ? 1 : 0));
        // The video object has to be on the page, or the selection would stay on the button in
        // both runs and the last check could not tell them apart.
        QWidget *video = f.main.addObject(QStringLiteral("V1S1"));

        editor::ExecuteObjectLink();

        QStringList expected{QStringLiteral("show B1S1 MusKlikVis"), QStringLiteral("hide B1S1 MusKlikSkjul"),
                             QStringLiteral("page ObjektKlikSideskift"), QStringLiteral("start Tid_1"),
                             QStringLiteral("stop Tid_2")};
        if (end)
            expected << QStringLiteral("end");
        EXPECT_EQ(f.neighbours.calls, expected) << end;
        // The started video becomes the selection; an ended test starts none.
        EXPECT_EQ(f.main.SelectObject().Ctrl == video, !end) << end;
    }
}

// The file exists, so the refusal is about its kind and not about a missing file. The show list
// and page change are set to prove that this refusal also stops the click's actions, unlike the
// refused paths in BadLinksOpenNothingOutsideTheDataFolder, where the page change still runs.
TEST(ClickActions, AnUnpackedProjectIsRefusedAndNothingElseRuns)
{
    ClickFixture f(QStringLiteral("[B1S1]\nExeFile=Sub.qtb\nExecuteFromDest=0\nMusKlikVis=P1S1\nSkiftTil=2\n"));
    f.data(QStringLiteral("Sub.qtb"));

    editor::ExecuteObjectLink();

    EXPECT_EQ(f.messages(), QStringList{qtbMessage()});
    EXPECT_TRUE(f.neighbours.calls.isEmpty()) << qPrintable(f.neighbours.calls.join(QLatin1Char('|')));
}

// Follows a packed project from launch to page change: the launch is the first line, the wait lets
// the named timer run out, and the click's page change is recorded as well. The [AB] values and
// KvibButton are there for the arrow settings checked at the end.
TEST(ClickActions, APackedProjectStartsTheViewerWaitsThenRunsTheClickActions)
{
    ClickFixture f(QStringLiteral("[B1S1]\nExeFile=Sub.qtp\nExecuteFromDest=0\nSkiftTil=2\n"
                                  "[Projekt]\nKvibButton=1\n[AB]\nsize=50\nLColor=255\nRColor=65280\n"));
    const QString path = f.data(QStringLiteral("Sub.qtp"));
    // Nothing passes this timer to the command, so its parent and its object name are what it can
    // be found by. Renaming it here would cut the link to the wait.
    auto *after = new platform::Timer(&f.main.widget());
    after->setObjectName(QStringLiteral("tiAfterExecuteFile"));
    after->setInterval(500);
    // The timer stops itself at its first timeout, so it runs for a single interval.
    QObject::connect(after, &platform::Timer::timeout, after, &platform::Timer::stop);

    editor::ExecuteObjectLink();

    ASSERT_EQ(f.neighbours.launches.size(), 1);
    // The viewer is expected beside the running program, with the full project path as its one
    // argument.
    EXPECT_EQ(f.neighbours.launches[0],
              (QStringList{QCoreApplication::applicationDirPath() + QStringLiteral("/viewer"), path}));
    // The clock began at 1000 and the timer's interval is 500, so 1500 is the earliest time at
    // which the wait can have covered it.
    EXPECT_GE(f.clock.clock.milliseconds(), 1500u);
    EXPECT_EQ(f.neighbours.calls.first(), QStringLiteral("launch"));
    EXPECT_TRUE(f.neighbours.calls.contains(QStringLiteral("page ObjektKlikSideskift")));
    EXPECT_GE(f.main.closeMediaPlayerCalls, 1);
    // The key ends in the base name of the linked file: Sub.qtp gives SFPSub. The default of false
    // means that a missing key fails the check.
    EXPECT_TRUE(core::SettingsIni().readBool(QStringLiteral("QTB"), QStringLiteral("SFPSub"), false));
    // `KvibButton` hands the project's arrows to the Viewer.
    const core::IniDocument mp(core::GetAppDataFolder() + QStringLiteral("mp.ini"));
    EXPECT_EQ(mp.readInteger(QStringLiteral("AB"), QStringLiteral("size"), 0), 50);
    EXPECT_EQ(mp.readInteger(QStringLiteral("AB"), QStringLiteral("LColor"), 0), 255);
    EXPECT_EQ(mp.readInteger(QStringLiteral("AB"), QStringLiteral("RColor"), 0), 65280);
}

// Sends three kinds of file through the same button: a PDF opens without a question, a script asks
// and is declined, and a Windows program gives a message in place of a question. The dialogs are
// not reset in between, so the later counts include the earlier steps.
TEST(ClickActions, ADocumentOpensAtOnceAndAProgramAsksFirst)
{
    ClickFixture f(QStringLiteral("[B1S1]\nExeFile=brev.pdf\nExecuteFromDest=0\n"));
    const QString document = f.data(QStringLiteral("brev.pdf"));
    editor::ExecuteObjectLink();
    EXPECT_EQ(f.neighbours.calls.first(), QStringLiteral("open ") + document);
    EXPECT_TRUE(f.dialogs.texts(Kind::Question).isEmpty());

    // A script in the data folder: the user is asked, says No, and nothing opens.
    const QString script = f.data(QStringLiteral("hent $HOME \"x\".sh"), "#!/bin/sh\necho hi\n");
    // Adds the owner's execute permission to the bits already there. The name holds a space, a
    // dollar sign and quotes, and the question must show the path with them unchanged.
    QFile(script).setPermissions(QFile::permissions(script) | QFileDevice::ExeOwner);
    f.main.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("ExeFile"),
                                    QStringLiteral("hent $HOME \"x\".sh"));
    f.neighbours.calls.clear();
    // The answer has to be scripted before the click, because the question comes up inside the
    // command.
    f.dialogs.answerQuestion(false);
    editor::ExecuteObjectLink();
    ASSERT_EQ(f.dialogs.texts(Kind::Question).size(), 1);
    EXPECT_TRUE(f.dialogs.texts(Kind::Question).first().contains(script));
    // The click's other actions still add lines after a No, so the check looks for "open " instead
    // of an empty list.
    EXPECT_FALSE(f.neighbours.calls.join(QLatin1Char('|')).contains(QStringLiteral("open ")));

    // A Windows program cannot run here: a message, and no question.
    f.data(QStringLiteral("spil.exe"), "MZ");
    f.main.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("ExeFile"), QStringLiteral("spil.exe"));
    editor::ExecuteObjectLink();
    // Still one, the script's question from before; the Windows program added none.
    EXPECT_EQ(f.dialogs.texts(Kind::Question).size(), 1);
    ASSERT_EQ(f.messages().size(), 1);
    EXPECT_TRUE(f.messages().first().startsWith(QStringLiteral("Programmet kan ikke startes på denne computer: ")));
}

// The test mode meets a stranger's project too: a shortcut, a registry file, a script for
// another system or a launcher is a program, never the desktop's opener's, by click or page.
TEST(ClickActions, FilesTheDesktopWouldRunAreNeverHandedToIt)
{
    // With ExecuteFromDest=0 in both sections, the same file name is looked up in the data folder
    // for the click and for the page link.
    ClickFixture f(QStringLiteral("[B1S1]\nExecuteFromDest=0\n[Side1]\nExecuteFromDest=0\n"));
    // The five files get the same bytes, so what varies from one to the next is the name's ending.
    for (const char *name : {"evil.lnk", "evil.reg", "evil.ps1", "evil.desktop", "evil.url"}) {
        const QString file = f.data(QLatin1String(name), "[Desktop Entry]\nType=Application\nExec=sh\n");
        for (const char *section : {"B1S1", "Side1"}) {
            // The reset for each section lets the message check below compare with a list of
            // exactly one.
            f.dialogs.reset();
            f.neighbours.calls.clear();
            f.main.ProjectIni().writeString(QLatin1String(section), QStringLiteral("ExeFile"), QLatin1String(name));
            // The section's first letter picks the command: B1S1 is run as an object click, Side1
            // as a page link.
            if (section[0] == 'B')
                editor::ExecuteObjectLink();
            else
                editor::ExecutePageLink();
            EXPECT_FALSE(f.neighbours.calls.join(QLatin1Char('|')).contains(QStringLiteral("open "))) << name << section;
            EXPECT_EQ(f.messages(), QStringList{QStringLiteral("Programmet kan ikke startes på denne computer: ") + file})
                << name << section;
        }
    }
}

TEST(ClickActions, BadLinksOpenNothingOutsideTheDataFolder)
{
    const struct {
        const char *exeFile;
        // False looks the name up below the data folder; true takes the path as it stands.
        bool fromDest;
        const char *expect; // "refused", "missing" (click actions only), "ask"
    } cases[] = {
        {"..\\Andet\\brev.pdf", false, "refused"},
        {"../../../../etc/passwd", false, "refused"},
        {"/etc/passwd", false, "refused"},
        {"findes ikke.pdf", false, "missing"},
        {"$(rm -rf ~) `x` \"q\".pdf", false, "missing"},
        {"/bin/sh", true, "ask"},
        // Used where it lies, yet gone: it used to go to the desktop all the same.
        {"/findes/ikke/brev.pdf", true, "missing"},
        {"C:\\Dokumenter\\brev.pdf", true, "missing"},
    };
    for (const auto &c : cases) {
        // A new fixture for each case starts the calls, questions and messages at zero. SkiftTil=2
        // gives the click an action that must run whatever becomes of the link.
        ClickFixture f(QStringLiteral("[B1S1]\nExecuteFromDest=%1\nSkiftTil=2\n").arg(c.fromDest ? 1 : 0));
        // Written through the document and not placed in the project text, so backslashes, quotes
        // and dollar signs do not pass through the fixture's text first.
        f.main.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("ExeFile"), QString::fromUtf8(c.exeFile));
        // The /bin/sh case is the one that asks. Answering No keeps it at the question, so the
        // same checks fit all the rows.
        f.dialogs.answerQuestion(false);

        editor::ExecuteObjectLink();

        const QString calls = f.neighbours.calls.join(QLatin1Char('|'));
        EXPECT_FALSE(calls.contains(QStringLiteral("open "))) << c.exeFile;
        EXPECT_TRUE(calls.contains(QStringLiteral("page ObjektKlikSideskift"))) << c.exeFile;
        const QString expect = QLatin1String(c.expect);
        // The three outcomes differ in their dialogs: "ask" gives one question and no message,
        // "refused" one message and no question, and "missing" neither.
        EXPECT_EQ(f.dialogs.texts(Kind::Question).size(), expect == QLatin1String("ask") ? 1 : 0) << c.exeFile;
        EXPECT_EQ(f.messages().size(), expect == QLatin1String("refused") ? 1 : 0) << c.exeFile;
    }
    // A 10 KB link is a missing file, not a failure.
    ClickFixture f(QStringLiteral("[B1S1]\nExecuteFromDest=0\n"));
    // The name is 10244 characters, while common file systems stop at about 255 for one name, so
    // the lookup itself can fail. That has to count as missing, with the page change still coming
    // last.
    f.main.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("ExeFile"),
                                    QString(10240, QLatin1Char('a')) + QStringLiteral(".pdf"));
    editor::ExecuteObjectLink();
    EXPECT_EQ(f.neighbours.calls.last(), QStringLiteral("page ObjektKlikSideskift"));
}

// Covers two link forms. Text after "searchYoutube:" becomes the search words, and an embed
// address is cut down to the video's ID. KIS=1 from the project text still holds for the second
// click, which asks for the simple window, and KISLayout 4x3 gives 4 columns and 3 rows.
TEST(ClickActions, VideoServiceLinksOpenTheirWindow)
{
    ClickFixture f(QStringLiteral("[B1S1]\nExeFile=searchYoutube:heste køer\nKIS=1\n"));
    editor::ExecuteObjectLink();
    ASSERT_EQ(f.neighbours.videoRequests.size(), 1);
    EXPECT_TRUE(f.neighbours.videoRequests[0].startSearch);
    EXPECT_EQ(f.neighbours.videoRequests[0].searchWords, QStringLiteral("heste køer"));
    // A link is all the click does.
    EXPECT_EQ(f.neighbours.calls, QStringList{QStringLiteral("video")});

    f.main.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("ExeFile"),
                                    QStringLiteral("http://www.youtube.com/embed/dQw4w9WgXcQ"));
    f.main.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("KISLayout"), QStringLiteral("4x3"));
    editor::ExecuteObjectLink();
    ASSERT_EQ(f.neighbours.videoRequests.size(), 2);
    // Refers to an element inside the list, so no click may come between here and its last use:
    // another request could move the elements.
    const editor::VideoServiceRequest &simple = f.neighbours.videoRequests[1];
    EXPECT_TRUE(simple.simple);
    EXPECT_EQ(simple.address, QStringLiteral("dQw4w9WgXcQ"));
    EXPECT_EQ(simple.grid.columns, 4);
    EXPECT_EQ(simple.grid.rows, 3);
}

// Takes one folder link through three states. "shif:Ferie" means billeder/Ferie below the data
// folder: while it is missing a message says so, when it is empty a message comes and the folder
// itself is opened, and with one picture in it the viewer opens with thumbnails.
TEST(ClickActions, PictureFolderLinksOpenTheViewerOrSayWhy)
{
    ClickFixture f(QStringLiteral("[B1S1]\nExeFile=shif:Ferie\nShowThumbs=1\nDisplayOrder=2\n"));
    editor::ExecuteObjectLink();
    EXPECT_EQ(f.messages(), QStringList{QStringLiteral("Mappen, der linkes til, eksisterer ikke.")});

    QDir().mkpath(f.main.DataFolder() + QStringLiteral("billeder/Ferie"));
    editor::ExecuteObjectLink();
    EXPECT_EQ(f.messages().last(), QStringLiteral("Mappen, der linkes til, indeholder ingen billeder. Mappen åbnes!"));
    EXPECT_EQ(f.neighbours.calls.last(), QStringLiteral("open ") + f.main.DataFolder() + QStringLiteral("billeder/Ferie"));

    f.data(QStringLiteral("billeder/Ferie/strand.jpg"));
    editor::ExecuteObjectLink();
    EXPECT_EQ(f.neighbours.calls.last(),
              QStringLiteral("viewer %1 B1S1 1").arg(f.main.DataFolder() + QStringLiteral("billeder/Ferie")));
    // The object's DisplayOrder=2 must end up in the program settings. The default of 0 makes a
    // missing key fail.
    EXPECT_EQ(core::SettingsIni().readInteger(QStringLiteral("QTB"), QStringLiteral("DisplayOrder"), 0), 2);
}

// MusKlikVis is placed in the page's own section as bait: if a page link ran the click actions,
// its name would appear among the calls, which the last check rules out.
TEST(ClickActions, APageLinkRunsWithoutClickActions)
{
    ClickFixture f(QStringLiteral("[Side1]\nExeFile=Sub.qtb\nExecuteFromDest=0\nMusKlikVis=P1S1\n"));
    f.data(QStringLiteral("Sub.qtb"));
    editor::ExecutePageLink();
    EXPECT_EQ(f.messages(), QStringList{qtbMessage()});

    const QString document = f.data(QStringLiteral("side.pdf"));
    f.main.ProjectIni().writeString(QStringLiteral("Side1"), QStringLiteral("ExeFile"), QStringLiteral("side.pdf"));
    editor::ExecutePageLink();
    // Compares the whole list, so the document opens and no show, hide or page line comes with it.
    EXPECT_EQ(f.neighbours.calls, QStringList{QStringLiteral("open ") + document});

    // A web address opens as one, also when stored below the data folder.
    f.main.ProjectIni().writeString(QStringLiteral("Side1"), QStringLiteral("ExeFile"), QStringLiteral("www.dr.dk/x y"));
    editor::ExecutePageLink();
    EXPECT_EQ(f.neighbours.calls.last(), QStringLiteral("open http://www.dr.dk/x y"));

    // A page's program asks first too, although no click started it.
    f.main.ProjectIni().writeString(QStringLiteral("Side1"), QStringLiteral("ExeFile"), QStringLiteral("/bin/sh"));
    // The path is absolute, so it has to be used as it stands and not looked up in the data
    // folder.
    f.main.ProjectIni().writeBool(QStringLiteral("Side1"), QStringLiteral("ExecuteFromDest"), true);
    f.dialogs.answerQuestion(false);
    editor::ExecutePageLink();
    EXPECT_EQ(f.dialogs.texts(Kind::Question).size(), 1);
    EXPECT_FALSE(f.neighbours.calls.join(QLatin1Char('|')).contains(QStringLiteral("MusKlikVis")));
}

// BLEND:NO stores DoBlend=0 and Blend:Yes removes the key, and each of the two shows the page once
// more. The last part uses a code that means nothing, to see that such a click leaves the project
// file untouched.
TEST(FunctionButtons, CodesCompareWithoutCaseAndAnUnchangedProjectIsNotWritten)
{
    ClickFixture f(QStringLiteral("[B1S1]\nFunction=BLEND:NO\n"));
    editor::ExecuteFunctionButton();
    EXPECT_EQ(f.main.pagesShown, 1);
    EXPECT_TRUE(f.main.project().projectFileBytes().contains("DoBlend=0"));

    f.main.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("Function"), QStringLiteral("Blend:Yes"));
    editor::ExecuteFunctionButton();
    EXPECT_EQ(f.main.pagesShown, 2);
    EXPECT_FALSE(f.main.project().projectFileBytes().contains("DoBlend"));

    // Another program saves the project; a click that changes nothing leaves its save alone.
    f.main.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("Function"), QStringLiteral("nonsense"));
    // Saves first so that the document holds no pending change. Otherwise a write during the click
    // could be due to the key set just above.
    ASSERT_TRUE(test::Succeeded(f.main.ProjectIni().updateFile()));
    QFile file(f.main.project().projectFile());
    ASSERT_TRUE(file.open(QIODevice::Append));
    // Added behind the open document's back. A save from memory would not contain this section, so
    // its survival shows that nothing was written.
    file.write("[Andet]\r\nGemt=1\r\n");
    file.close();
    editor::ExecuteFunctionButton();
    EXPECT_TRUE(f.main.project().projectFileBytes().contains("Gemt=1"));
}

// The clipboard text replaces what the field held and is also stored as tekster/R1S1.txt, named
// after the field.
TEST(FunctionButtons, PastesFillTheNamedTextFieldAndKeepItsText)
{
    ClickFixture f(QStringLiteral("[B1S1]\nFunction=clipboard:paste\nftarget=R1S1\n"));
    auto *field = new controls::TRichEditWithLinks;
    f.main.addObject(QStringLiteral("R1S1"), field);
    field->setPlainText(QStringLiteral("gammel"));
    QGuiApplication::clipboard()->setText(QStringLiteral("ny tekst"));

    editor::ExecuteFunctionButton();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("ny tekst"));
    EXPECT_TRUE(QFile::exists(f.main.DataFolder() + QStringLiteral("tekster/R1S1.txt")));

    // No field of that name: nothing.
    f.main.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("ftarget"), QStringLiteral("R9S1"));
    // The clipboard gets a new text, so a paste into R1S1 by mistake would show; with the old text
    // it would go unnoticed.
    QGuiApplication::clipboard()->setText(QStringLiteral("andet"));
    editor::ExecuteFunctionButton();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("ny tekst"));
}

// Goes through three states of the Dropbox folder: no installation, a file name that leads out of
// the folder, and the default file inside it. The field keeps its text in the first two and is
// filled and saved in the third.
TEST(FunctionButtons, DropboxPasteReadsOneFileInsideTheDropboxFolder)
{
    ClickFixture f(QStringLiteral("[B1S1]\nFunction=dropbox:paste\nftarget=R1S1\n"));
    auto *field = new controls::TRichEditWithLinks;
    f.main.addObject(QStringLiteral("R1S1"), field);
    field->setPlainText(QStringLiteral("uændret"));

    // Without a Dropbox installation nothing happens.
    ASSERT_EQ(core::GetDropboxFolder(), QStringLiteral("notfound"));
    editor::ExecuteFunctionButton();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("uændret"));

    const QString dropbox = test::testHome() + QStringLiteral("/Dropbox");
    QDir().mkpath(dropbox);
    QDir().mkpath(test::testHome() + QStringLiteral("/.dropbox"));
    QFile info(test::testHome() + QStringLiteral("/.dropbox/info.json"));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    // The folder is found through the "path" entry under "personal" in this JSON file.
    info.write(QStringLiteral("{\"personal\": {\"path\": \"%1\"}}").arg(dropbox).toUtf8());
    info.close();
    // The file outside exists and can be read, so an unchanged field means that the name was
    // refused and not that there was nothing to read.
    QFile outside(test::testHome() + QStringLiteral("/hemmelig.txt"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("hemmelig");
    outside.close();

    // The paste file is one name inside the folder.
    f.main.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("dropbox"), QStringLiteral("../hemmelig.txt"));
    editor::ExecuteFunctionButton();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("uændret"));

    QFile paste(dropbox + QStringLiteral("/dbtoqr.txt"));
    ASSERT_TRUE(paste.open(QIODevice::WriteOnly));
    paste.write("fra dropbox");
    paste.close();
    // Without a dropbox key the paste reads dbtoqr.txt, the file just written.
    f.main.ProjectIni().deleteKey(QStringLiteral("B1S1"), QStringLiteral("dropbox"));
    editor::ExecuteFunctionButton();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("fra dropbox"));
    EXPECT_TRUE(QFile::exists(f.main.DataFolder() + QStringLiteral("tekster/R1S1.txt")));
    // Takes the installation away again, so that GetDropboxFolder can answer "notfound" in tests
    // that run later in the same home folder.
    QDir(test::testHome() + QStringLiteral("/.dropbox")).removeRecursively();
}

// Three commands read three separate keys of the same button. SLD:Play becomes the handler name
// btnSLDForwardClick, key:swap changes the case of letter buttons, and crw:swap switches the
// crossword style.
TEST(FunctionButtons, LineReaderAndKeyCaseAndCrosswordButtons)
{
    ClickFixture f(QStringLiteral("[B1S1]\nSLDButton=SLD:Play\nKB_Button=key:swap\nCRWButton=crw:swap\n"
                                  "[B2S1]\nAKey=1\nCaption=Ab\n[B3S1]\nCaption=Cd\n[B4S1]\nCWO=1\nCaption=HEST\n"));
    // Of these two, B2S1 is the one with AKey=1, so its caption changes while B3S1 keeps "Cd".
    auto *letter = new controls::TZelbutton;
    auto *plain = new controls::TZelbutton;
    plain->setCaption(QStringLiteral("Cd"));
    f.main.addObject(QStringLiteral("B2S1"), letter);
    f.main.addObject(QStringLiteral("B3S1"), plain);
    f.main.addObject(QStringLiteral("B4S1"));

    editor::ExecuteLineReaderButton();
    EXPECT_EQ(f.neighbours.calls, QStringList{QStringLiteral("reader btnSLDForwardClick")});

    // The first use gives lower case, the next upper case.
    editor::ToggleKeyButtonCase();
    EXPECT_EQ(letter->caption(), QStringLiteral("ab"));
    EXPECT_EQ(plain->caption(), QStringLiteral("Cd"));
    editor::ToggleKeyButtonCase();
    EXPECT_EQ(letter->caption(), QStringLiteral("AB"));

    editor::SwapCrosswordStyle();
    // Read after the first swap, which must have saved CWStyle=1. The second swap is checked on
    // Dragable=1 in the same file.
    const QByteArray saved = f.main.project().projectFileBytes();
    EXPECT_TRUE(saved.contains("CWStyle=1")) << saved.constData();
    editor::SwapCrosswordStyle();
    EXPECT_TRUE(f.main.project().projectFileBytes().contains("Dragable=1"));
}

// The button has a function, a page change and a line reader code, so any command that got past
// its check would leave a trace. The checks at the end cover both halves: the closing window and
// the missing selection.
TEST(FunctionButtons, NothingRunsWhileClosingOrWithoutASelection)
{
    ClickFixture f(QStringLiteral("[B1S1]\nFunction=blend:no\nSkiftTil=2\nSLDButton=sld:play\n"));
    f.main.setClosing(true);
    editor::ExecuteFunctionButton();
    editor::ExecuteObjectLink();
    editor::ExecuteLineReaderButton();
    f.main.setClosing(false);
    f.main.SelectObject().Ctrl = nullptr;
    editor::ExecuteFunctionButton();
    editor::ExecuteObjectLink();
    EXPECT_EQ(f.main.pagesShown, 0);
    EXPECT_TRUE(f.neighbours.calls.isEmpty());
    // A name with no text field behind it gives a null pointer, which callers have to expect.
    EXPECT_EQ(editor::FindTextFieldByName(QStringLiteral("Siden")), nullptr);
}

// Does without ClickFixture and its recording neighbours, so the result is read from the widgets
// themselves.
TEST(ClickActions, AClickShowsAndHidesItsListedObjectsOnThePage)
{
    test::ManualClockScope clock{1000};
    test::FakeMainWindow main(QStringLiteral("[B1S1]\nMusKlikVis=P1S1\nMusKlikSkjul=P2S1\n"));
    main.setEditMode(false);
    main.setCurrentPage(1);
    QWidget *shown = main.addObject(QStringLiteral("P1S1"));
    QWidget *hidden = main.addObject(QStringLiteral("P2S1"));
    QWidget *button = main.addObject(QStringLiteral("B1S1"));
    // P1S1 starts hidden and P2S1 does not, so both have to change for the test to pass.
    shown->hide();
    main.SelectObject().Ctrl = button;
    editor::SoundFree().freeAll();

    editor::FireClickEvents(button);

    // isHidden reads the widget's own state, while isVisible would also depend on whether its
    // parents are on the screen.
    EXPECT_FALSE(shown->isHidden());
    EXPECT_TRUE(hidden->isHidden());
}

// ---- video-service links reaching the real windows ----

namespace {

/// Test mode on a page whose button links to the video service, with the data interface at
/// the local server and the real windows behind the stand-in neighbours.
struct EditorVideoServiceLinkFixture
{
    core::ScopedScriptedDialogs dialogs;
    test::FakeMainWindow main;
    test::TestHttpServer server;

    // Points the data and thumbnail addresses at the local server before any link runs, and gives
    // the search two fixed results, abc1 and abc2. The settings outlive the fixture, which is why
    // the destructor deletes these keys.
    explicit EditorVideoServiceLinkFixture(const QString &projectText) : main(projectText)
    {
        main.setEditMode(false);
        main.setCurrentPage(1);
        main.SelectObject().Ctrl = main.addObject(QStringLiteral("B1S1"));
        core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"), server.url("/"));
        core::SettingsIni().writeString(QStringLiteral("Links"), QStringLiteral("VideoDataAddress"), server.url());
        core::SettingsIni().writeString(QStringLiteral("Links"), QStringLiteral("VideoDataKey"), QStringLiteral("K"));
        core::SettingsIni().writeString(QStringLiteral("Links"), QStringLiteral("VideoThumbnailAddress"), server.url());
        server.route(QStringLiteral("/youtube/v3/search"),
                     QByteArray(R"({"items":[{"id":{"videoId":"abc1"}},{"id":{"videoId":"abc2"}}]})"));
        // An answer left in the search cache could be used in place of the server's, and the test
        // would then see old results.
        QFile::remove(core::GetAppDataFolder() + QStringLiteral("YTSearchCache.ini"));
    }
    ~EditorVideoServiceLinkFixture()
    {
        // The tests' runners capture local variables by reference, so a runner must not stay
        // installed after its test has returned.
        controls::setModalRunner({});
        core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"));
        for (const char *key : {"VideoDataAddress", "VideoDataKey", "VideoThumbnailAddress"})
            core::SettingsIni().deleteKey(QStringLiteral("Links"), QLatin1String(key));
    }
};

// The spaces around the search word are trimmed before it reaches the keyword field. The two IDs
// come from the local server's answer, in its order.
TEST(EditorVideoServiceLink, ASearchLinkOpensTheFullWindowOnItsSearch)
{
    EditorVideoServiceLinkFixture f(QStringLiteral("[B1S1]\nExeFile=searchYoutube:  heste \n"));
    QStringList seen;
    // Called in place of the dialog's own modal loop, while ExecuteObjectLink is still running.
    // The checks on the open window have to be made here, as it is no longer registered once the
    // command returns.
    controls::setModalRunner([&](QDialog *dialog) {
        dialog->show();
        auto *window = qobject_cast<media::TfmYoutube *>(dialog);
        EXPECT_NE(window, nullptr);
        if (window) {
            EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmYoutube")), window);
            EXPECT_TRUE(editor::IsMediaWindowOpen());
            // Copied out now, because the window is not there to be asked after the command.
            seen = window->youtubeIDList;
            EXPECT_EQ(window->edKeywords()->text(), QStringLiteral("heste"));
            QTest::keyClick(window, Qt::Key_Escape);
            EXPECT_FALSE(window->isVisible());
        }
        return 0;
    });
    editor::ExecuteObjectLink();
    EXPECT_EQ(seen, QStringList({QStringLiteral("abc1"), QStringLiteral("abc2")}));
    EXPECT_FALSE(editor::IsMediaWindowOpen());
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmYoutube")), nullptr) << "made for one opening";
}

// KISLayout 3x2 must give 3 * 2 = 6 tiles although there is a single favourite: the grid follows
// the layout and not the number of videos.
TEST(EditorVideoServiceLink, ASimpleFavouritesLinkOpensTheSimpleWindowWithItsGrid)
{
    EditorVideoServiceLinkFixture f(QStringLiteral("[B1S1]\nExeFile=YTFavorite\nKIS=1\nKISFav=1\nKISLayout=3x2\n"));
    QDir().mkpath(core::GetAppDataFolder());
    // The project's name is part of the file name, so the list belongs to one project. The file
    // lies in the application's data folder, outside the project, and is therefore removed at the
    // end.
    QFile favourites(core::GetAppDataFolder() + QStringLiteral("YTFavorite") + f.main.ProjectName() + QStringLiteral(".txt"));
    ASSERT_TRUE(favourites.open(QIODevice::WriteOnly));
    // The line ends in CR LF, and neither character may end up in the ID that is compared below.
    favourites.write("fav1\r\n");
    favourites.close();
    int tiles = 0;
    QStringList ids;
    controls::setModalRunner([&](QDialog *dialog) {
        dialog->show();
        auto *window = qobject_cast<media::TfmYoutubeSimple *>(dialog);
        EXPECT_NE(window, nullptr);
        if (window) {
            EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmYoutubeSimple")), window);
            tiles = int(window->tiles().size());
            ids = window->youtubeIDList;
            EXPECT_TRUE(window->imgFavorites()->isVisible());
            // Closes the window through its own close picture, so that path is tested too.
            QTest::mouseClick(window->imgClose2(), Qt::LeftButton);
            EXPECT_FALSE(window->isVisible());
        }
        return 0;
    });
    editor::ExecuteObjectLink();
    EXPECT_EQ(tiles, 6);
    EXPECT_EQ(ids, QStringList{QStringLiteral("fav1")});
    favourites.remove();
}

} // namespace
