// Page change on events: the trigger's target, its gates and the timers that carry the
// change out once the trigger's sound is over.

#include "editor/events/page_display_fixture.h"

#include "controls/objects/many_shape.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/main_window_services.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/pages/show_page.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "support/page_run_timer.h"
#include "support/stranger_project.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace quorelle;
using namespace quorelle::editor;

namespace quorelle::test {
namespace {

core::IniDocument &ini(editor::TMainForm &form)
{
    return form.ProjectIni();
}

TEST_F(PageDisplay, PageShownChangeToItsOwnPageDoesNothing)
{
    open(QStringLiteral("[Side2]\nSideVisSkiftTil=2\n"));
    form->setEditMode(false);
    const quint64 start = clock->clock.milliseconds();
    show(2);
    // The page's transition may take its moment; the second a change waits is not taken.
    EXPECT_LT(clock->clock.milliseconds() - start, 1000u) << "no wait for a page that stays";
    EXPECT_FALSE(timerActive("tiSidelydSideskift"));
    pass(500);
    EXPECT_EQ(form->CurrentPage(), 2);
    EXPECT_EQ(form->LastSidetal, 2);
}

// The page shown stays in view for a second, then changes once its sound is over, or at
// the next tick when a change may cut the page sound short.
TEST_F(PageDisplay, PageShownChangeWaitsASecondThenForThePageSound)
{
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "AllowPConPS" : "waits for the sound");
        open(QStringLiteral("[Side1]\nSideVisSkiftTil=3\n[Projekt]\nAllowPConPS=%1\n").arg(int(allowed)));
        form->setEditMode(false);
        auto driver = std::make_unique<ClockDriver>(clock->clock, 50);
        const quint64 start = clock->clock.milliseconds();
        show(1);
        EXPECT_GE(clock->clock.milliseconds() - start, 1000u);
        EXPECT_EQ(form->LastSidetal, 1);
        EXPECT_EQ(form->CurrentPage(), 3);
        ASSERT_TRUE(timerActive("tiSidelydSideskift"));
        // The page sound plays.
        SoundFree().PageSoundFree = false;
        QCoreApplication::processEvents();
        pass(100);
        EXPECT_EQ(form->LastSidetal, allowed ? 3 : 1);
        if (!allowed) {
            pass(2000);
            EXPECT_EQ(form->LastSidetal, 1);
            SoundFree().PageSoundFree = true;
            pass(100);
            EXPECT_EQ(form->LastSidetal, 3);
        }
        EXPECT_FALSE(timerActive("tiSidelydSideskift"));
        driver.reset();
        form.reset();
        waits.reset();
        clock.reset();
    }
}

// Targets that name no page leave the page as it is.
TEST_F(PageDisplay, ObjectClickWithoutAPageTargetChangesNothing)
{
    open();
    form->setEditMode(false);
    show(1);
    for (const char *stored : {"1234567", "abc", "1e9", "-5", "-1", "99999999999", ""}) {
        SCOPED_TRACE(stored);
        ini(*form).writeString(QStringLiteral("K1S1"), QStringLiteral("SkiftTil"), QLatin1String(stored));
        selectObject("K1S1");
        ChangePageOnEvent(QStringLiteral("ObjektKlikSideskift"));
        EXPECT_EQ(form->CurrentPage(), 1);
        EXPECT_FALSE(timerActive("tiObjektLydSideskift"));
        pass(200);
        EXPECT_EQ(form->LastSidetal, 1);
    }
}

TEST_F(PageDisplay, ObjectClickChangesPageAtTheFirstTickAfterTheClickSound)
{
    open(QStringLiteral("[K1S1]\nSkiftTil=2\n"));
    form->setEditMode(false);
    show(1);
    selectObject("K1S1");
    SoundFree().MouseSoundFree = false;
    ChangePageOnEvent(QStringLiteral("ObjektKlikSideskift"));
    EXPECT_EQ(form->CurrentPage(), 2);
    pass(300);
    EXPECT_EQ(form->LastSidetal, 1) << "the click sound still plays";
    SoundFree().MouseSoundFree = true;
    pass(100);
    EXPECT_EQ(form->LastSidetal, 2);
    EXPECT_EQ(form->meObject(), QStringList{QStringLiteral("K1S2")});
    EXPECT_TRUE(SoundFree().PageSoundFree);
}

// While editing, a click follows its link only in follow-link mode, and a link that points
// nowhere yet offers a new page named after the object.
TEST_F(PageDisplay, ObjectClickInEditModeFollowsOnlyInFollowLinkMode)
{
    open(QStringLiteral("[K1S1]\nSkiftTil=2\n"));
    show(1);
    selectObject("K1S1");
    ChangePageOnEvent(QStringLiteral("ObjektKlikSideskift"));
    EXPECT_EQ(form->CurrentPage(), 1);
    EXPECT_FALSE(timerActive("tiObjektLydSideskift"));

    form->FollowLinkMode = true;
    ChangePageOnEvent(QStringLiteral("ObjektKlikSideskift"));
    EXPECT_EQ(form->CurrentPage(), 2);
    EXPECT_FALSE(form->FollowLinkMode);
    pass(100);
    EXPECT_EQ(form->LastSidetal, 2);
    EXPECT_TRUE(neighbours.proposedName.isEmpty());
}

TEST_F(PageDisplay, FollowingALinkThatPointsNowhereInsertsAPageAndFollowsIt)
{
    open();
    show(1);
    selectObject("K1S1");
    form->FollowLinkMode = true;
    neighbours.insertedPage = 3;
    ChangePageOnEvent(QStringLiteral("ObjektKlikSideskift"));
    EXPECT_EQ(neighbours.proposedName, QStringLiteral("Side_K1S1"));
    EXPECT_EQ(ini(*form).readInteger(QStringLiteral("K1S1"), QStringLiteral("SkiftTil"), 0), 3);
    EXPECT_FALSE(form->FollowLinkMode);
    pass(100);
    EXPECT_EQ(form->LastSidetal, 3);
}

TEST_F(PageDisplay, LinkClickReadsTheLinksOwnSection)
{
    open(QStringLiteral("[K1S1]\nSkiftTil=2\n[LK1S1_1]\nLinkKlikSkiftTil=3\n"));
    form->setEditMode(false);
    show(1);
    selectObject("K1S1");
    form->SelectObject().sTag = QStringLiteral("LK1S1_1");
    ChangePageOnEvent(QStringLiteral("LinkKlikSideskift"));
    EXPECT_EQ(form->CurrentPage(), 3);
    pass(100);
    EXPECT_EQ(form->LastSidetal, 3);
}

// A link click waits for nothing while the page sound plays: it is dropped.
TEST_F(PageDisplay, LinkClickDuringThePageSoundIsDroppedUnlessAllowed)
{
    open(QStringLiteral("[LK1S1_1]\nLinkKlikSkiftTil=3\n"));
    form->setEditMode(false);
    show(1);
    selectObject("K1S1");
    form->SelectObject().sTag = QStringLiteral("LK1S1_1");
    SoundFree().PageSoundFree = false;
    ChangePageOnEvent(QStringLiteral("LinkKlikSideskift"));
    EXPECT_EQ(form->CurrentPage(), 1);
    ini(*form).writeBool(QStringLiteral("Projekt"), QStringLiteral("AllowPConPS"), true);
    ChangePageOnEvent(QStringLiteral("LinkKlikSideskift"));
    EXPECT_EQ(form->CurrentPage(), 3);
}

TEST_F(PageDisplay, TargetMissingFromThePageListIsShownAndKeepsTheListLine)
{
    open(QStringLiteral("[K1S1]\nSkiftTil=77\n"));
    form->setEditMode(false);
    show(2);
    ASSERT_EQ(form->CurrentPageIndex(), 1);
    show(1);
    selectObject("K1S1");
    ChangePageOnEvent(QStringLiteral("ObjektKlikSideskift"));
    pass(100);
    EXPECT_EQ(form->LastSidetal, 77);
    EXPECT_EQ(form->CurrentPageIndex(), 0);
    EXPECT_TRUE(form->meObject().isEmpty());
}

TEST_F(PageDisplay, AMissingLinkedProjectLeavesThePageOnScreenTheCurrentOne)
{
    open(QStringLiteral("[K1S1]\nSkiftTil=2\nMK_2P=Findes_ikke.qtb\n"));
    form->setEditMode(false);
    show(1);
    selectObject("K1S1");
    messages.reset();
    ChangePageOnEvent(QStringLiteral("ObjektKlikSideskift"));
    pass(100);
    EXPECT_EQ(messages.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("Kan ikke finde projektet der linkes til.")});
    EXPECT_EQ(form->CurrentPage(), 1);
    EXPECT_EQ(form->LastSidetal, 1);
}

// Test mode's linked project whose data folder leads out (to a home folder, to "/", by
// "../../home") is refused with the reason before the open project is left: the page on
// screen stays, no start window comes, and nothing is made where the link leads.
TEST_F(PageDisplay, ALinkedProjectWhoseDataFolderLeadsOutIsRefusedAndThePageStays)
{
    QTemporaryDir root;
    for (const LinkedDataFolder &how : linkedDataFolders(root.path())) {
        SCOPED_TRACE(how.what);
        const QString file = writeProjectBesideLink(root.path(), QStringLiteral("Gaarden"),
                                                    "[Side2]\r\nObjstr=K9S2\r\n[K9S2]\r\nCaption=Ude\r\n", how);
        open(QStringLiteral("[K1S1]\nSkiftTil=2\nMK_2P=") + file + QStringLiteral("\n"));
        const QMap<QString, QByteArray> before = watchedPlace(how);
        form->setEditMode(false);
        show(1);
        selectObject("K1S1");
        messages.reset();
        ChangePageOnEvent(QStringLiteral("ObjektKlikSideskift"));
        pass(100);
        const QStringList told = messages.texts(core::ScriptedDialogService::Kind::Information);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.first().startsWith(misplacedProjectRefusal(file))) << told.first().toStdString();
        EXPECT_TRUE(messages.texts(core::ScriptedDialogService::Kind::Warning).isEmpty());
        EXPECT_EQ(form->ProjectName(), project->name());
        EXPECT_EQ(form->CurrentPage(), 1);
        EXPECT_EQ(form->LastSidetal, 1);
        EXPECT_EQ(watchedPlace(how), before);
        form.reset();
        waits.reset();
        clock.reset();
    }
}

// A target that names no page starts nothing, and the other project beside it is not left
// pending for the next page turn to carry the learner away into.
TEST_F(PageDisplay, ATargetThatNamesNoPageLeavesNoOtherProjectPending)
{
    open(QStringLiteral("[K1S1]\nMK_2P=Sub.qtb\n"));
    {
        QFile other(project->folder() + QStringLiteral("Sub.qtb"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("[Side2]\r\nObjstr=K9S2\r\n[K9S2]\r\nCaption=Under\r\n");
    }
    form->setEditMode(false);
    ClearVisitedPages();
    show(1);
    const struct
    {
        const char *what;
        int target;
    } cases[] = {
        {"no target", core::kNoTarget},
        {"the closing page's own number", core::kClosingListPage},
        {"previous on the first page", core::kPagePreviousInList},
        {"back with one visit", core::kPageBack},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ini(*form).writeInteger(QStringLiteral("K1S1"), QStringLiteral("SkiftTil"), c.target);
        selectObject("K1S1");
        ChangePageOnEvent(QStringLiteral("ObjektKlikSideskift"));
        EXPECT_FALSE(timerActive("tiObjektLydSideskift"));
        EXPECT_EQ(form->CurrentPage(), 1);
        EXPECT_TRUE(RemoteProject().isEmpty());
    }
    // The forward arrow, once it takes clicks again.
    pass(1000);
    ASSERT_TRUE(form->Frem()->isEnabled());
    QTest::mouseClick(form->Frem(), Qt::LeftButton, {}, QPoint(5, 5));
    pass(500);
    EXPECT_EQ(form->ProjectName(), project->name());
    EXPECT_EQ(form->LastSidetal, 2);
}

/// The other project beside the open one: which of its files exist.
struct RemoteCase
{
    const char *name;
    bool qtb;
    bool qtp;
    const char *opened; ///< the file opened, or none
};

// The stored extension does not decide: the edited project before the packed one; a
// project that is not there is reported and the editor stays where it is.
TEST_F(PageDisplay, RemoteKeyOpensTheOtherProjectEvenAtTheSamePageNumber)
{
    const RemoteCase cases[] = {
        {"both", true, true, "Sub.qtb"},
        {"only the packed one", false, true, "Sub.qtp"},
        {"neither", false, false, nullptr},
    };
    QTemporaryDir elsewhere;
    for (const RemoteCase &c : cases) {
        SCOPED_TRACE(c.name);
        open(QStringLiteral("[K1S1]\nSkiftTil=1\nMK_2P=Sub.qtb\n"));
        const QString pages = QStringLiteral("[Side1]\nObjstr=K1S1\n[K1S1]\nCaption=Under\n");
        for (const char *ext : {".qtb", ".qtp"}) {
            if ((QLatin1String(ext) == QLatin1String(".qtb") ? c.qtb : c.qtp)) {
                QFile file(project->folder() + QStringLiteral("Sub") + QLatin1String(ext));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(withCrLf(pages));
            }
        }
        // The process's folder is elsewhere and stays there.
        ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
        form->setEditMode(false);
        show(1);
        selectObject("K1S1");
        messages.reset();
        ChangePageOnEvent(QStringLiteral("ObjektKlikSideskift"));
        pass(100);
        EXPECT_EQ(QDir::currentPath(), QDir(elsewhere.path()).canonicalPath());
        EXPECT_TRUE(RemoteProject().isEmpty());
        if (c.opened) {
            EXPECT_EQ(form->ProjectName() + form->ProjectExt(), QLatin1String(c.opened));
            EXPECT_TRUE(messages.shown().isEmpty());
        } else {
            EXPECT_EQ(form->ProjectName(), project->name());
            EXPECT_EQ(messages.texts(core::ScriptedDialogService::Kind::Information),
                      QStringList{QStringLiteral("Kan ikke finde projektet der linkes til.")});
            EXPECT_EQ(form->LastSidetal, 1);
            EXPECT_EQ(form->CurrentPage(), 1) << "the page never shown is not the current one";
        }
        form.reset();
        waits.reset();
        clock.reset();
    }
}

TEST_F(PageDisplay, MissingLinkedProjectIsReportedInTheInterfaceLanguage)
{
    open(QStringLiteral("[K1S1]\nMK_2P=Findes/ikke.qtb\n"));
    core::setUILanguage(core::Language::English);
    form->setEditMode(false);
    show(1);
    selectObject("K1S1");
    ChangePageOnEvent(QStringLiteral("ObjektKlikSideskift"));
    pass(100);
    const QStringList told = messages.texts(core::ScriptedDialogService::Kind::Information);
    ASSERT_EQ(told.size(), 1);
    EXPECT_NE(told.first(), QStringLiteral("Kan ikke finde projektet der linkes til."));
}

// Each jump back drops the page it leaves, so two jumps from C after A, B, C show B, then
// A; the entries name the project file, which is opened again at the page.
TEST_F(PageDisplay, GoingBackTwiceRetracesTheVisits)
{
    open();
    form->setEditMode(false);
    ClearVisitedPages();
    for (const int page : {1, 2, 3})
        show(page);
    ASSERT_EQ(VisitedPageEntries().size(), 3);
    for (const int expected : {2, 1}) {
        SCOPED_TRACE(expected);
        ChangePageOnEvent(QStringLiteral("GoBackPage"));
        EXPECT_TRUE(timerActive("tiSoundUndSideskift"));
        pass(100);
        EXPECT_EQ(form->LastSidetal, expected);
        EXPECT_EQ(form->ProjectName(), project->name());
    }
    EXPECT_EQ(VisitedPageEntries().size(), 1);
    // One visit left: nothing to go back to.
    ChangePageOnEvent(QStringLiteral("GoBackPage"));
    EXPECT_FALSE(timerActive("tiSoundUndSideskift"));
    EXPECT_EQ(form->CurrentPage(), 1);
}

// A page change that falls due while a page is being built waits for its next tick; a
// second build inside the first would tear down a half-built page.
TEST_F(PageDisplay, PageChangeDueDuringAPageBuildWaitsForTheBuildToEnd)
{
    open(QStringLiteral("[Side1]\nSideVisSkiftTil=2\n[Projekt]\nAllowPConPS=1\n"));
    form->setEditMode(false);
    ClockDriver driver(clock->clock, 10);
    bool armed = false;
    driver.onTime = [&](quint64) {
        // The page-shown change has set its target and waits.
        if (!armed && ShowPageRunning() && form->CurrentPage() == 2) {
            armed = true;
            form->setCurrentPage(3);
            pageRunTimer(EditorPagePlayer(), "tiSoundUndSideskift")->start();
        }
        // The timer falls due while the page build waits.
        if (armed)
            platform::fireDueTimers();
    };
    neighbours.calls.clear();
    show(1);
    ASSERT_TRUE(armed);
    driver.onTime = nullptr;
    pass(200);
    QStringList builds = neighbours.calls.filter(QRegularExpression(QStringLiteral("^buil(d|t)$")));
    // Each build ends before the next begins.
    for (int i = 0; i + 1 < builds.size(); i += 2) {
        EXPECT_EQ(builds[i], QStringLiteral("build"));
        EXPECT_EQ(builds[i + 1], QStringLiteral("built"));
    }
    EXPECT_GE(builds.size(), 4) << qPrintable(neighbours.calls.join(QLatin1Char(',')));
}

// Leaving a page while the sound recorder records is refused before anything of the page
// is torn down.
TEST_F(PageDisplay, RecorderIsAskedBeforeThePageIsTornDown)
{
    open();
    form->setEditMode(false);
    show(1);
    core::SettingsIni().writeBool(QStringLiteral("QTB/Dropped"), QStringLiteral("K1S1"), true);
    neighbours.calls.clear();
    neighbours.recording = true;
    show(2);
    EXPECT_EQ(messages.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("Stop lydoptageren")});
    EXPECT_TRUE(neighbours.calls.isEmpty()) << qPrintable(neighbours.calls.join(QLatin1Char(',')));
    EXPECT_TRUE(core::SettingsIni().readBool(QStringLiteral("QTB/Dropped"), QStringLiteral("K1S1"), false));
    EXPECT_EQ(form->meObject(), QStringList{QStringLiteral("K1S1")});
    EXPECT_EQ(form->LastSidetal, 1);
}

} // namespace
} // namespace quorelle::test
