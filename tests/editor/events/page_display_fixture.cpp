/*
 * Runs a main window on a small project written to disk, with time moved by hand. SetUp clears the
 * state that outlives a single test, and open() then builds project, window, clock and wait driver
 * in that order. The other helpers use the window and clock without checking them, so a test calls
 * open() first. Time moves when pass() steps it, or when a driver moves it while the code under
 * test runs an event loop.
 */
#include "page_display_fixture.h"

#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/object_selection.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "editor/open_main_form.h"
#include "editor/project/open_project.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "support/page_run_timer.h"

#include <QCoreApplication>
#include <QFile>

namespace quorelle::test {

namespace {

// open() appends its extra keys straight after this text, so they must begin with a section
// header; otherwise they would land in [Side3]. Tests may name a section again to add keys to it.
const char *kPages = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=3
[Side1]
Objstr=K1S1
ForeColor=255
[K1S1]
left=100
top=100
width=120
height=40
Caption=Videre
[Side2]
Objstr=K1S2
ForeColor=65280
[K1S2]
Caption=To
[Side3]
Objstr=
)";

} // namespace

ClockDriver::ClockDriver(platform::ManualClock &clock, int step, int intervalMs)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    // The clock is held by reference, so it must outlive the driver.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, &clock, step] {
        clock.advance(quint64(step));
        if (onTime)
            onTime(clock.milliseconds());
    });
    m_timer.start();
}

void PageDisplay::SetUp()
{
    QFile::remove(core::SettingsIni().filePath());
    core::setUILanguage(core::Language::Danish);
    editor::SoundFree().freeAll();
    editor::RemoteProject().clear();
    // Only the address is handed over, so TearDown withdraws it before the fixture is destroyed.
    editor::setShowPageNeighbours(&neighbours);
}

void PageDisplay::TearDown()
{
    // The window goes first, while the clock, the neighbours and its project files still exist.
    form.reset();
    waits.reset();
    clock.reset();
    editor::setShowPageNeighbours(nullptr);
    editor::FreeStartForm();
    editor::RemoteProject().clear();
    editor::SoundFree().freeAll();
}

void PageDisplay::open(const QString &extraIni)
{
    project = std::make_unique<TestProject>(QString::fromUtf8(kPages) + extraIni);
    project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "Forside\r\nMidte\r\nSidst\r\nSlut\r\n");
    project->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n3\r\n1000000\r\n");
    form = test::StartMainFormOn(project->projectFile());
    ASSERT_TRUE(form->ProjectIniOpen());
    clock = std::make_unique<ManualClockScope>(1000000);
    waits = std::make_unique<WaitingClockDriver>(10);
}

void PageDisplay::show(int page)
{
    editor::projectNeighbours().ShowPage(page);
}

void PageDisplay::pass(int ms)
{
    // Time is rounded up to whole steps: pass(25) moves 30 ms. Timers are fired after each step,
    // but posted events are handled only once, after the loop.
    for (int passed = 0; passed < ms; passed += 10) {
        clock->clock.advance(10);
        platform::fireDueTimers();
    }
    QCoreApplication::processEvents();
}

bool PageDisplay::timerActive(const char *name) const
{
    // The page's own timers are its run's; the window keeps the others.
    const platform::Timer *timer = pageRunTimer(editor::EditorPagePlayer(), name);
    // The window is asked only when the run has no timer of that name; a name neither knows counts
    // as inactive.
    if (!timer)
        timer = editor::MainFormTimer(QLatin1String(name));
    return timer && timer->isActive();
}

void PageDisplay::selectObject(const char *name)
{
    ASSERT_TRUE(editor::SelectObjectByName(QLatin1String(name)));
}

void PageDisplay::expectEndPanelOverEmptyPage(const QStringList &leftObjects, int lastPage)
{
    QWidget *panel = form->findChild<QWidget *>(QStringLiteral("pnlSlut"));
    ASSERT_TRUE(panel && panel->isVisible()) << "the end panel shows";
    for (const char *name : {"btnBack", "btnForfra", "btnStop2"}) {
        auto *button = panel->findChild<QWidget *>(QLatin1String(name));
        ASSERT_TRUE(button && button->isVisible()) << name;
        // childAt() takes window coordinates and gives the topmost visible child, so a control
        // covering the button fails the check.
        const QPoint centre = button->mapTo(form.get(), button->rect().center());
        EXPECT_EQ(form->childAt(centre), button) << name << " lies on top, where a click reaches it";
    }
    for (const QString &object : leftObjects) {
        // An object already deleted passes just as a hidden one does.
        const QWidget *control = form->findChild<QWidget *>(object);
        EXPECT_FALSE(control && control->isVisible()) << object.toStdString() << " of the page left still shows";
    }
    QTest::mouseClick(panel->findChild<QWidget *>(QStringLiteral("btnBack")), Qt::LeftButton);
    pass(3000);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(form->CurrentPage(), lastPage) << "the panel's back button returns to the last page";
}

} // namespace quorelle::test
