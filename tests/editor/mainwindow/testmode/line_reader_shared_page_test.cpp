/*
 * Plays one shared page of text in test mode and compares the blocks shown with a schedule held in
 * the support code. The project is written to disk, the main form opens it, and only then does a
 * hand-driven clock take over, so the reading follows test time. Each trace step moves that clock,
 * fires the timers that fell due and lets the shown block be read back.
 */
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/testmode/line_reader.h"
#include "editor/open_main_form.h"
#include "editor/project/project_neighbours.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "support/line_reader_page.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QTextEdit>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

// The Viewer's tests read the same page against the same schedule: both programs show the
// same blocks at the same times.
TEST(LineReaderSharedPage, TestModeReadsThePageOnTheSharedSchedule)
{
    test::TestProject project{QString::fromLatin1(test::kSharedLineReaderProject)};
    project.writeDataFile(QStringLiteral("tekster/T1S1.txt"), test::kSharedLineReaderText);
    project.writeDataFile(QStringLiteral("tekster/T2S1.txt"), test::kSharedLineReaderOtherText);
    project.writeDataFile(QStringLiteral("tekster/sn.qtt"), "Side1\r\nSide2\r\n");
    project.writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n");
    std::unique_ptr<editor::TMainForm> form = test::StartMainFormOn(project.projectFile());
    test::ManualClockScope clock(1000000);
    test::WaitingClockDriver waits(10);
    form->setEditMode(false);
    // The sound flags are reached without the form, so one left taken would hold the reader at a
    // line and shift the schedule.
    editor::SoundFree().freeAll();
    editor::projectNeighbours().ShowPage(1);
    editor::LineReader *reader = editor::lineReader();
    ASSERT_NE(reader, nullptr);

    const QStringList trace = test::traceLineReader(
        6000,
        [&clock] {
            // The clock moves first; the other way round a timer due at the new time would fire a
            // step late.
            clock.clock.advance(100);
            platform::fireDueTimers();
        },
        [reader] { return reader->shownBlock(); });
    EXPECT_EQ(trace, test::kSharedLineReaderSchedule());
    // The empty line is passed over, not taken out of the field.
    EXPECT_EQ(reader->FieldLines().mid(0, 4), (QStringList{"Hej * med * dig", "", "to", "tre*fire"}));
}

} // namespace
