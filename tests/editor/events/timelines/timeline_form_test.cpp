// The timeline window: naming and choosing timelines, moving events by drag, seconds field
// and keys, deleting and the test-mode start.

#include "editor/events/page_display_fixture.h"

#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/project/timeline_store.h"
#include "core/text/ui_language.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/pages/page_change_picker.h"
#include "editor/events/timeline_picker.h"
#include "editor/events/timelines/timeline_event_list.h"
#include "editor/events/timelines/timeline_form.h"
#include "editor/events/timelines/timelines.h"
#include "editor/project/pstyle_form.h"
#include "media/sound/event_sound_player.h"
#include "media/wav_file.h"
#include "platform/timer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

using namespace quorelle;
using namespace quorelle::editor;
using Kind = core::ScriptedDialogService::Kind;

namespace quorelle::test {
namespace {

// The window, its timers, the event list and the current timeline's name are all shared through
// free functions. TearDown therefore puts each of them back, so that the next test makes a new
// window with no timeline chosen, and does so before the base takes the project down.
class TimelineWindow : public PageDisplay
{
protected:
    void TearDown() override
    {
        FreeTimelineTimers();
        ClearTimelineEvents();
        delete fmTimelineIfMade();
        setCurrentTimeline(QString());
        PageDisplay::TearDown();
    }

    /// Opens the project with `extraIni`, makes the window and lists page 1's timelines.
    TfmTimeline *openWindow(const QString &extraIni)
    {
        // The project must be open before the window is made and its timelines are listed. No
        // timeline is chosen yet: most tests call ChooseTimeline(0) next, which takes an index
        // into this list.
        open(extraIni);
        TfmTimeline *f = fmTimeline();
        f->show();
        // Keys go to the window the author works in; the main window's own shortcuts
        // (Ctrl+arrows move objects) must not take them.
        QApplication::setActiveWindow(f);
        LoadPageTimelines();
        return f;
    }

    // Reads an event's Left from the project, not from its label on the axis. The default -99
    // shows a missing key, as no test expects that value.
    int storedLeft(const char *section) const
    {
        return form->ProjectIni().readInteger(QLatin1String(section), QStringLiteral("Left"), -99);
    }

    // Sends one left-button event straight to the widget and returns when it has been handled.
    // `at` is in the widget's own coordinates and may lie outside it, as in a drag to x = -500.
    static void mouse(QWidget *target, QEvent::Type type, QPoint at)
    {
        // Qt gives the buttons still held after the event: none for a release, the left one for a
        // press or a move. A move without it would not count as a drag.
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
};

// The window opened at the screen's foot, over what the page shows there (and, with the frame
// the desktop adds, partly below the screen): it opens whole on the screen, clear of the page's
// objects where the screen has room.
TEST_F(TimelineWindow, OpensWholeOnTheScreenOffThePagesObjects)
{
    open(QString());
    // The page's button lies across the foot of the page, where the window used to open.
    QWidget *object = form->findChild<QWidget *>(QStringLiteral("K1S1"));
    ASSERT_TRUE(object && object->isVisible());
    // The button spans the form's width and is 110 high, from 130 above the bottom edge, which
    // leaves a strip of 20 under it.
    object->setGeometry(0, form->height() - 130, form->width(), 110);
    TfmTimeline *f = fmTimeline();
    f->show();
    // Lets the pending show and move events run, so that the frame's geometry is the settled one.
    QCoreApplication::processEvents();
    const QRect frame = f->frameGeometry();
    EXPECT_TRUE(f->screen()->availableGeometry().contains(frame));
    EXPECT_FALSE(frame.intersects(QRect(object->mapToGlobal(QPoint(0, 0)), object->size())))
        << "the window lies over the page's button";
}

// E1 stands at 46, which is 1 + 1.5 * 30, a second and a half in. The text ends inside E1's
// section, so keys appended to it become keys of E1.
const char *kOneEvent = "[Side1]\nTimelineStr=Intro_1\n[Intro_1]\nEventstr=E1 \n"
                        "[Intro_1_E1]\nEType=etHide\nTimelineInfo=K1S1\nActivePage=1\nLeft=46\nTop=21\n";

// After a page change the axis shows the new page's timeline, not the events of the page left.
TEST_F(TimelineWindow, APageChangeShowsTheNewPagesEvents)
{
    TfmTimeline *f = openWindow(QString::fromLatin1(kOneEvent) +
                                QStringLiteral("[Side2]\nTimelineStr=Quiz_2\n[Quiz_2]\nEventstr=E7 \n"
                                               "[Quiz_2_E7]\nEType=etSound\nTimelineInfo=hej.wav - 2 sec.\nLeft=91\nWidth=60\nTop=42\n"
                                               "[Side2]\nObjstr=\n"));
    // Names the timeline to open on page 2. The settings are not part of the test's project, so
    // the key is deleted again at the end.
    core::SettingsIni().writeString(QStringLiteral("QTB\\temp"), QStringLiteral("LastEditedTl_S2"), QStringLiteral("Quiz_2"));
    f->ChooseTimeline(0);
    ASSERT_TRUE(f->axis->findChild<QLabel *>(QStringLiteral("E1")));
    show(2);
    EXPECT_EQ(CurrentTimeline(), QStringLiteral("Quiz_2"));
    EXPECT_FALSE(f->axis->findChild<QLabel *>(QStringLiteral("E1"))) << "the page left's event is still drawn";
    QLabel *sound = f->axis->findChild<QLabel *>(QStringLiteral("E7"));
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->isVisibleTo(f));
    // The sound event shows its picture before its text, not an empty box.
    const QImage drawn = sound->grab().toImage();
    // Counts strongly coloured pixels in the 16 by 16 square at the label's left end. Black, white
    // and grey have no saturation, so text or an empty frame in those colours adds nothing; more
    // than 20 of the 256 means a picture is there.
    int coloured = 0;
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 18; ++x)
            coloured += drawn.pixelColor(x, y).saturation() > 80 ? 1 : 0;
    EXPECT_GT(coloured, 20);
    core::SettingsIni().deleteKey(QStringLiteral("QTB\\temp"), QStringLiteral("LastEditedTl_S2"));
}

// The window speaks English after the switch, has a Close of its own, and opens whole on the
// screen.
TEST_F(TimelineWindow, InEnglishItsMenuIsEnglishAndItClosesFromItsFace)
{
    TfmTimeline *f = openWindow(QString());
    core::setUILanguage(core::Language::English);
    // The window takes its texts when it is shown, so it is hidden and shown again after the
    // language change.
    f->hide();
    f->show();
    const QStringList expected = {QStringLiteral("Create new timeline"), QStringLiteral("Delete timeline"),
                                  QStringLiteral("Settings"), QStringLiteral("Test"), QStringLiteral("Help")};
    QStringList menu;
    for (QAction *a : f->cbExecute->menu()->actions())
        if (!a->isSeparator())
            menu << a->text();
    EXPECT_EQ(menu, expected);
    EXPECT_EQ(f->Spilvklik1->text(), QStringLiteral("Play sound \"at cursor\"."));
    EXPECT_EQ(f->Viseventliste1->text(), QStringLiteral("Show event list"));
    EXPECT_EQ(f->miStartAutomatisk->text(), QStringLiteral("Start timeline automatically"));
    EXPECT_EQ(f->tbVis->toolTip(), QStringLiteral("Insert:  \"Show object\"  on the timeline"));
    for (QToolButton *b : f->findChildren<QToolButton *>())
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString() << " has no picture";
    EXPECT_TRUE(f->screen()->availableGeometry().contains(f->frameGeometry()));
    EXPECT_EQ(f->btnClose->text(), QStringLiteral("Close"));
    QTest::mouseClick(f->btnClose, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    // The language holds for the whole process, so Danish is put back for the tests that compare
    // Danish texts.
    core::setUILanguage(core::Language::Danish);
}

// Traces the making of a name: "3 små grise" gets an underscore before its leading digit, one for
// å and one for each space, and then the page number, which gives _3_sm__grise_7.
TEST_F(TimelineWindow, NamesAreCleanedGivenThePageAndAskedAgainWhenUnusable)
{
    TfmTimeline *f = openWindow(QString());
    form->setCurrentPage(7);
    messages.answerInput(QStringLiteral("3 små grise"));
    f->CreateTimeline();
    EXPECT_EQ(CurrentTimeline(), QStringLiteral("_3_sm__grise_7"));
    EXPECT_EQ(form->ProjectIni().readString(QStringLiteral("Side7"), QStringLiteral("TimelineStr"), QString()),
              QStringLiteral("_3_sm__grise_7"));

    // The answers are used up in order by one call: the empty name is refused as invalid, the
    // second cleans to a name that exists, and the third, no value, cancels. The question is thus
    // asked three times here and once above, four in all.
    messages.answerInput(QString());
    messages.answerInput(QStringLiteral("3 små grise"));
    messages.answerInput(std::nullopt);
    f->CreateTimeline();
    EXPECT_EQ(messages.texts(Kind::Information),
              (QStringList{QStringLiteral("Ugyldigt navn!"), QStringLiteral("Der eksisterer en tidslinie med dette navn!")}));
    EXPECT_EQ(messages.texts(Kind::Input).size(), 4);
    // The cancelled attempt adds nothing, so the first timeline is still the only one.
    EXPECT_EQ(f->lbTimelines->count(), 1);
}

// The pointer goes 505 pixels left from an event at 46, which would put it at -459. It stops at 1,
// the pixel of second 0, and the seconds field shows 0.
TEST_F(TimelineWindow, AnEventIsDraggedNoFurtherThanTheStart)
{
    TfmTimeline *f = openWindow(QString::fromLatin1(kOneEvent));
    f->ChooseTimeline(0);
    QLabel *image = f->axis->findChild<QLabel *>(QStringLiteral("E1"));
    ASSERT_TRUE(image);
    mouse(image, QEvent::MouseButtonPress, {5, 5});
    mouse(image, QEvent::MouseMove, {-500, 5});
    mouse(image, QEvent::MouseButtonRelease, {-500, 5});
    EXPECT_EQ(storedLeft("Intro_1_E1"), 1);
    EXPECT_EQ(f->SpinEdit1->value(), 0);
}

TEST_F(TimelineWindow, TheSecondsFieldShowsAndMovesTheSelectedEvent)
{
    TfmTimeline *f = openWindow(QString::fromLatin1(kOneEvent));
    f->ChooseTimeline(0);
    f->ShowEventList(true);
    ASSERT_EQ(f->lwEvents->count(), 1);
    const QRect row = f->lwEvents->visualItemRect(f->lwEvents->item(0));
    // The click goes to the list's viewport, the widget that takes a list's mouse events, at the
    // middle of the first row, and so selects E1.
    QTest::mouseClick(f->lwEvents->viewport(), Qt::LeftButton, {}, row.center());
    // From Left 46 the time is (46 - 1) / 30 = 1.5 seconds. The field cuts it down to 1, while the
    // panel rounds it up to 2.
    EXPECT_EQ(f->SpinEdit1->value(), 1);
    EXPECT_EQ(f->Panel2->text(), QStringLiteral("0 min 2 sec"));

    f->SpinEdit1->setValue(3);
    // Setting the field moves the event at once and stores it: 3 * 30 + 1 = 91.
    EXPECT_EQ(storedLeft("Intro_1_E1"), 91);
    // One Ctrl+Left takes the event from second 3 right to the start, so a step that reaches past
    // 0 must stop there.
    QTest::keyClick(f, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(f->SpinEdit1->value(), 0) << "the field does not go below 0";
    EXPECT_EQ(storedLeft("Intro_1_E1"), 1);

    // Moves the event off the start first; from 0 the next line would change nothing and so prove
    // nothing.
    f->SpinEdit1->setValue(2);
    f->SpinEdit1->setValue(-4);
    EXPECT_EQ(f->SpinEdit1->value(), 0);
    EXPECT_EQ(storedLeft("Intro_1_E1"), 1);
}

// A timeline made while the project file cannot be written is told, once, and is in the file
// with the next one made after the file can be written again.
TEST_F(TimelineWindow, AFailedWriteOfTheTimelinesIsToldAndWrittenWithTheNextChange)
{
    TfmTimeline *f = openWindow(QString());
    // Failures and messages from before are cleared, so that the counts below start at 0.
    core::ResetWriteFailures();
    messages.reset();
    const QString file = form->ProjectIni().filePath();
    // A folder where the project file belongs: the whole-file write cannot put it in place.
    ASSERT_TRUE(QFile::remove(file));
    // The folder has the project file's own path and holds another folder, so a finished file
    // cannot be moved over it.
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/i vejen")));
    messages.answerInput(QStringLiteral("Intro"));
    f->CreateTimeline();
    // Told once the command has returned.
    QCoreApplication::processEvents();
    // The command itself does not show the warning. It comes when the event loop runs, which is
    // why events are processed before the count.
    EXPECT_EQ(messages.texts(Kind::Warning).size(), 1) << "the failed write is told";

    // The path is free again, so the next change can be written.
    ASSERT_TRUE(QDir(file).removeRecursively());
    messages.answerInput(QStringLiteral("Slut"));
    f->CreateTimeline();
    QCoreApplication::processEvents();
    // The count is still 1: the second write succeeds and the first failure is not told again.
    EXPECT_EQ(messages.texts(Kind::Warning).size(), 1) << "once";
    // Reads the file afresh from disk. The form's own document holds both names in memory even if
    // nothing was written, so it would not show that Intro_1 was caught up with.
    const core::IniDocument onDisk(file);
    const QString stored = onDisk.readString(QStringLiteral("Side1"), QStringLiteral("TimelineStr"), QString());
    EXPECT_TRUE(stored.contains(QStringLiteral("Intro_1")) && stored.contains(QStringLiteral("Slut_1"))) << qPrintable(stored);
}

// Deleting takes the timeline, its events and its name in the page's list, but
// StartTimelineSideVis still names Intro_1 afterwards. Code that reads that key must therefore
// cope with a timeline that does not exist.
TEST_F(TimelineWindow, DeletingTheAutomaticTimelineLeavesItsStartKey)
{
    TfmTimeline *f = openWindow(QString::fromLatin1(kOneEvent) + QStringLiteral("[Side1]\nStartTimelineSideVis=Intro_1\n"));
    f->ChooseTimeline(0);
    EXPECT_TRUE(f->miStartAutomatisk->isChecked());
    // The answer to the confirming question is queued beforehand, since the call below asks it
    // before it returns.
    messages.answerQuestion(true);
    f->DeleteCurrentTimeline();
    const core::IniDocument &ini = form->ProjectIni();
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("Intro_1")));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("Intro_1_E1")));
    // The default "?" sets an emptied TimelineStr apart from a missing one: the key must be there
    // and be empty.
    EXPECT_TRUE(ini.readString(QStringLiteral("Side1"), QStringLiteral("TimelineStr"), QStringLiteral("?")).isEmpty());
    EXPECT_EQ(ini.readString(QStringLiteral("Side1"), QStringLiteral("StartTimelineSideVis"), QString()),
              QStringLiteral("Intro_1"));
    EXPECT_TRUE(CurrentTimeline().isEmpty());
}

TEST_F(TimelineWindow, ChoosingATimelineInTestModeStartsIt)
{
    // Left=3 is 2 / 30, about 0.07 seconds in, so the event falls due almost at once and a short
    // wait is enough.
    TfmTimeline *f = openWindow(
        "[Side1]\nTimelineStr=Intro_1\n[Intro_1]\nEventstr=E1 \n"
        "[Intro_1_E1]\nEType=etHide\nTimelineInfo=K1S1\nActivePage=1\nLeft=3\n");
    form->setEditMode(false);
    show(1);
    ASSERT_EQ(f->cbTimelines->count(), 1) << "the page display lists the page's timelines";
    QWidget *object = form->findChild<QWidget *>(QStringLiteral("K1S1"));
    // The object must be visible before the start; otherwise its being hidden at the end would not
    // show that the event ran.
    ASSERT_TRUE(object && object->isVisible());
    f->ChooseTimeline(0);
    EXPECT_TRUE(f->tiMoveLine->isActive());
    pass(200);
    EXPECT_FALSE(object->isVisible());
}

TEST_F(TimelineWindow, TestSwitchesToTestModeAndRunsTheTimeline)
{
    // The page's automatic timeline is Other_1, while Intro_1 is the chosen one. Only Intro_1
    // hides K1S1, so the object's vanishing shows that the test ran the chosen timeline.
    TfmTimeline *f = openWindow(
        "[Side1]\nTimelineStr=Intro_1\nStartTimelineSideVis=Other_1\n[Intro_1]\nEventstr=E1 \n"
        "[Intro_1_E1]\nEType=etHide\nTimelineInfo=K1S1\nActivePage=1\nLeft=3\n");
    show(1);
    f->ChooseTimeline(0);
    f->TestTimeline();
    // The form begins in edit mode and TestTimeline itself leaves it; the test does not switch the
    // mode.
    EXPECT_FALSE(form->EditMode());
    pass(200);
    QWidget *object = form->findChild<QWidget *>(QStringLiteral("K1S1"));
    ASSERT_TRUE(object);
    EXPECT_FALSE(object->isVisible());
}

TEST_F(TimelineWindow, EventsAfterAPageChangeAreCrossedOutAndEventsBelowTheViewNoted)
{
    TfmTimeline *f = openWindow("[Side1]\nTimelineStr=Go_1\n[Go_1]\nEventstr=E1 E2 E3 \n"
                                "[Go_1_E1]\nEType=etPageChange\nTimelineInfo=2\nLeft=40\nTop=63\n"
                                "[Go_1_E2]\nEType=etClose\nTimelineInfo=close\nLeft=40\nTop=63\n"
                                "[Go_1_E3]\nEType=etClose\nTimelineInfo=close\nLeft=90\nTop=900\n");
    f->ChooseTimeline(0);
    // Looks at one pixel, (9, 9), which the blue cross covers when it is drawn. A label that is
    // not there gives false, so the EXPECT_TRUE lines also check that the label exists.
    const auto blueAtCross = [f](const char *event) {
        QWidget *image = f->axis->findChild<QLabel *>(QLatin1String(event));
        return image && image->grab().toImage().pixelColor(9, 9) == QColor(Qt::blue);
    };
    EXPECT_FALSE(blueAtCross("E1"));
    EXPECT_TRUE(blueAtCross("E2")) << "at the same time, but later in the list";
    EXPECT_TRUE(blueAtCross("E3"));
    // E3 has Top=900, far under the window's foot, and that brings up the note.
    EXPECT_TRUE(f->EventsBelowView());
    EXPECT_TRUE(f->imgNB->isVisibleTo(f));
    EXPECT_EQ(f->imgNB->text(), QStringLiteral("NB!! Events længere nede"));
}

TEST_F(TimelineWindow, AStartTimelineEventIsChosenInTheTimelinePicker)
{
    TfmTimeline *f = openWindow(QStringLiteral("[Side1]\nTimelineStr=Intro_1 Slut_1\n[Intro_1]\nEventstr=\n[Slut_1]\nEventstr=\n"));
    f->ChooseTimeline(0);
    QStringList offered;
    // The runner stands in for the dialog's own event loop: the click on tbTimeline calls it with
    // the ready dialog, and its return value is the dialog's result. The names are copied out
    // here, as the dialog is at hand only during this call.
    setModalRunner([&offered](QDialog *dialog) {
        auto *picker = static_cast<TfmChooseTimeline *>(dialog);
        for (int i = 0; i < picker->lbTimelines->count(); ++i)
            offered << picker->lbTimelines->item(i)->text();
        // The author clicks the second name, then OK.
        picker->lbTimelines->setCurrentRow(1);
        // Only a release is sent, at the top of the list. It does not select a row, so the second
        // row set above stays the chosen one.
        mouse(picker->lbTimelines->viewport(), QEvent::MouseButtonRelease, {5, 5});
        picker->btnOK->click();
        return dialog->result();
    });
    f->tbTimeline->click();
    // Takes the runner away again; it holds a reference to a local variable and must not outlive
    // this test.
    setModalRunner({});
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Intro_1"), QStringLiteral("Slut_1")}));
    const QList<TMyEvent> &events = TimelineEvents();
    ASSERT_EQ(events.size(), 1);
    const core::IniDocument &ini = form->ProjectIni();
    // The new event is stored under the timeline being edited, Intro_1, and the picked one,
    // Slut_1, is only its target.
    const QString section = core::TimelineEventSection(QStringLiteral("Intro_1"), events.first().Name);
    EXPECT_EQ(ini.readString(section, QStringLiteral("EType"), QString()), QStringLiteral("etTimeline"));
    EXPECT_EQ(ini.readString(section, QStringLiteral("TimelineInfo"), QString()), QStringLiteral("Slut_1"));
}

// A video event needs a video object on the page; a page of buttons only is told so.
TEST_F(TimelineWindow, AVideoEventOnAPageWithoutAVideoAsksForOneFirst)
{
    TfmTimeline *f = openWindow(QString::fromLatin1(kOneEvent));
    f->ChooseTimeline(0);
    // kOneEvent already gives the timeline an event, so the count is compared with the one before
    // the click and not with 0.
    const qsizetype events = TimelineEvents().size();
    QTest::mouseClick(f->btnVideo, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Indsæt først en video på siden!!")});
    EXPECT_EQ(TimelineEvents().size(), events);
}

TEST_F(TimelineWindow, PressingAShowOrHideEventPutsTheGripsOnItsObject)
{
    TfmTimeline *f = openWindow(QString::fromLatin1(kOneEvent));
    show(1);
    f->ChooseTimeline(0);
    QWidget *object = form->findChild<QWidget *>(QStringLiteral("K1S1"));
    QWidget *grip = form->findChild<QWidget *>(QStringLiteral("shaA"));
    ASSERT_TRUE(object && grip);
    // Hides the grips first, so that finding one shown afterwards can only come from the press.
    ShowResizeGrips(false);
    QLabel *image = f->axis->findChild<QLabel *>(QStringLiteral("E1"));
    ASSERT_TRUE(image);
    mouse(image, QEvent::MouseButtonPress, {5, 5});
    mouse(image, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_FALSE(grip->isHidden());
    // The grips may stick out over the object's edge, so its rectangle is widened by one grip size
    // on each side before the check.
    const int reach = form->GripSize();
    EXPECT_TRUE(object->geometry().adjusted(-reach, -reach, reach, reach).contains(grip->geometry()))
        << "the grips stand around the object the event hides";
}

// Two page changes are added in turn, the first to another project and the second within this one.
// The second must not take over the first one's project.
TEST_F(TimelineWindow, APageChangeEventKeepsThePickedOtherProject)
{
    TfmTimeline *f = openWindow("[Side1]\nTimelineStr=Go_1\n[Go_1]\nEventstr=\n");
    f->ChooseTimeline(0);
    // The author picks a page of another project, then one of this project.
    for (const QString &other : {QStringLiteral("Andet\\spil.qtp"), QString()}) {
        setModalRunner([&other](QDialog *dialog) {
            // The dialog hands out its project field by reference, so assigning to the call sets
            // it before the dialog is accepted.
            static_cast<TfmSideskift *>(dialog)->RemoteProject() = other;
            dialog->accept();
            return dialog->result();
        });
        f->tbPacechange->click();
        setModalRunner({});
    }
    // The free function's value is shared by the whole editor, so it is emptied for the tests that
    // follow.
    RemoteProject().clear();
    const QList<TMyEvent> &events = TimelineEvents();
    ASSERT_EQ(events.size(), 2);
    const core::IniDocument &ini = form->ProjectIni();
    QStringList stored;
    for (const TMyEvent &e : events) {
        const QString section = core::TimelineEventSection(QStringLiteral("Go_1"), e.Name);
        EXPECT_EQ(ini.readString(section, QStringLiteral("EType"), QString()), QStringLiteral("etPageChange"));
        stored << ini.readString(section, QStringLiteral("TimelineInfo_2P"), QStringLiteral("<none>"));
    }
    stored.sort();
    EXPECT_EQ(stored, (QStringList{QStringLiteral("<none>"), QStringLiteral("Andet\\spil.qtp")}));
}

TEST_F(TimelineWindow, ReleasingASoundEventPlaysItFromThePointWhenAskedTo)
{
    // A three-second sound at second 13 1/3, its picture 90 pixels wide: 30 a second. A show
    // event a minute on makes the axis longer than the window, so that it scrolls.
    TfmTimeline *f = openWindow("[Side1]\nTimelineStr=Lyd_1\n[Lyd_1]\nEventstr=E1 E2 \n"
                                "[Lyd_1_E1]\nEType=etSound\nTimelineInfo=tre.wav - 3 sec.\nLeft=400\nWidth=90\nTop=42\n"
                                "[Lyd_1_E2]\nEType=etShow\nTimelineInfo=B1S1\nLeft=1800\nTop=21\n");
    const QString sound = form->DataFolder() + QStringLiteral("lyd/Lyd_1_E1.wav");
    ASSERT_TRUE(QDir().mkpath(form->DataFolder() + QStringLiteral("lyd")));
    ASSERT_TRUE(writeBytes(sound, wavBytes(3000)));
    f->ChooseTimeline(0);
    // The cast to the concrete player is needed for positionChanged, which is used below to see
    // where playing began.
    auto *player = qobject_cast<media::MpvSoundPlayer *>(form->MediaPlayer1());
    ASSERT_TRUE(player);
    // Closes whatever the player has open, so that a file name after the press can only come from
    // the press.
    player->close();
    QLabel *image = f->axis->findChild<QLabel *>(QStringLiteral("E1"));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 90);
    // A press and a release at the same point, 75 pixels into the picture. With Spilvklik1
    // unticked this must not open the sound.
    mouse(image, QEvent::MouseButtonPress, {75, 5});
    mouse(image, QEvent::MouseButtonRelease, {75, 5});
    EXPECT_TRUE(player->fileName().isEmpty()) << "unticked, releasing only moves the event";

    // Scrolled along, in test mode so that the play line runs.
    f->resize(300, f->height());
    f->ScrollBox1->horizontalScrollBar()->setValue(150);
    ASSERT_EQ(f->ScrollBox1->horizontalScrollBar()->value(), 150);
    form->setEditMode(false);
    f->Spilvklik1->setChecked(true);
    QList<qint64> positions;
    QObject::connect(player, &media::MpvSoundPlayer::positionChanged, f, [&](qint64 p) { positions << p; });
    // Both listeners are set up before the press, so that neither an early position nor the end is
    // missed.
    QSignalSpy ended(player, &media::EventSoundPlayer::ended);
    // The label is looked up again by name, so nothing rests on the pointer from before the
    // changes above.
    image = f->axis->findChild<QLabel *>(QStringLiteral("E1"));
    mouse(image, QEvent::MouseButtonPress, {75, 5});
    mouse(image, QEvent::MouseButtonRelease, {75, 5});
    EXPECT_EQ(player->fileName(), sound);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("tre.wav - 3 sec."));
    EXPECT_EQ(storedLeft("Lyd_1_E1"), 400) << "a release without a drag leaves the event in place";

    // The line stands at the pressed point of the sound on the axis: 400 + 75 pixels.
    EXPECT_TRUE(f->tiMoveLine->isActive());
    pass(20);
    // The line's x counts along the axis, not the view: with the axis scrolled by 150 it is still
    // about 475, not 325. The 2 pixels allow for the line moving while the test waits.
    EXPECT_NEAR(f->shMoveLine->x(), 475, 2);

    // The sound plays from 75/90 of its three seconds, 2.5 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.size() > 0; }, 20000));
    if (positions.isEmpty())
        GTEST_SKIP() << "this machine reports no play positions (no audio output)";
    // The start is at 2500 ms; 2400 leaves a margin of 100 ms for how exactly the player finds the
    // place.
    EXPECT_GE(*std::max_element(positions.begin(), positions.end()), 2400);
    // Up to two earlier positions are allowed. A position of 0 is not counted, since it does not
    // show that the beginning was played.
    const auto early = std::count_if(positions.begin(), positions.end(), [](qint64 p) { return p > 0 && p < 2400; });
    EXPECT_LE(early, 2) << "played from the start of the sound";
}

// The event's name gives lyd/Lyd_1_E1.wav, but the file on disk is LYD_1_E1.WAV. The player must
// be given the spelling found on disk, because a file system that tells cases apart would not open
// the other.
TEST_F(TimelineWindow, ASoundEventPlaysItsFileWhateverTheLetterCaseOnDisk)
{
    // A project made on Windows: its files may be spelt in any case.
    TfmTimeline *f = openWindow("[Side1]\nTimelineStr=Lyd_1\n[Lyd_1]\nEventstr=E1 \n"
                                "[Lyd_1_E1]\nEType=etSound\nTimelineInfo=tre.wav - 3 sec.\nLeft=400\nWidth=90\nTop=42\n");
    ASSERT_TRUE(QDir().mkpath(form->DataFolder() + QStringLiteral("lyd")));
    const QString sound = form->DataFolder() + QStringLiteral("lyd/LYD_1_E1.WAV");
    ASSERT_TRUE(writeBytes(sound, wavBytes(300)));
    f->ChooseTimeline(0);
    media::EventSoundPlayer *player = form->MediaPlayer1();
    ASSERT_TRUE(player);
    player->close();
    f->Spilvklik1->setChecked(true);
    QLabel *image = f->axis->findChild<QLabel *>(QStringLiteral("E1"));
    ASSERT_TRUE(image);
    mouse(image, QEvent::MouseButtonPress, {30, 5});
    mouse(image, QEvent::MouseButtonRelease, {30, 5});
    EXPECT_EQ(player->fileName(), sound);
    EXPECT_TRUE(player->isActive());
    // The sound is stopped here, so that it does not play on into the teardown.
    player->close();
}

TEST_F(TimelineWindow, TheWindowKeepsItsHeightAndTheWheelScrollsTheEventList)
{
    TfmTimeline *f = openWindow(QString());
    // A height of 60 is asked for, and the window must come out at exactly its minimum height
    // instead.
    f->resize(800, 60);
    EXPECT_EQ(f->height(), TfmTimeline::kMinimumHeight);

    f->ShowEventList(true);
    // The rows are put in by hand, without events behind them, just to make the list far longer
    // than its view.
    for (int i = 0; i < 300; ++i)
        f->lwEvents->addItem(QStringLiteral("E%1").arg(i));
    // Scrolling by pixels makes the bar's value a number of pixels, which can be compared with the
    // wheel's 120. By rows, 120 would mean 120 events.
    f->lwEvents->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QScrollBar *bar = f->lwEvents->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 120);
    QWidget *viewport = f->lwEvents->viewport();
    // One notch of an ordinary wheel: the angle delta is -120, towards the user, and the pixel
    // delta is empty. The list must move on by those 120 pixels.
    QWheelEvent wheel({5, 5}, viewport->mapToGlobal(QPoint(5, 5)), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
    EXPECT_EQ(bar->value(), 120);
    EXPECT_EQ(f->ScrollBox1->horizontalScrollBar()->value(), 0) << "the axis stays where it was";
}

TEST_F(TimelineWindow, TheEffectButtonOpensTheChooserAndNoEffectDeletesTheTime)
{
    // The two extra keys land in E1's own section, since kOneEvent ends there, and give the event
    // an effect for the chooser to load.
    TfmTimeline *f = openWindow(QString::fromLatin1(kOneEvent) + QStringLiteral("Effect=4\nEffectTime=700\n"));
    show(1);
    f->ChooseTimeline(0);
    QLabel *image = f->axis->findChild<QLabel *>(QStringLiteral("E1"));
    ASSERT_TRUE(image);
    // The press selects E1; the effect button acts on the selected event.
    mouse(image, QEvent::MouseButtonPress, {5, 5});
    mouse(image, QEvent::MouseButtonRelease, {5, 5});
    int loaded = -1;
    QString caption;
    setModalRunner([&](QDialog *shown) {
        auto *chooser = qobject_cast<TfmPStyle *>(shown);
        // Any other dialog is turned down, so the test fails on `loaded` still being -1 and does
        // not read from a wrong type.
        if (!chooser)
            return int(QDialog::Rejected);
        // Row and caption are read before the choice is changed, so they show what the chooser was
        // opened with: Effect=4 gives row 4.
        loaded = chooser->lbPStyle->currentRow();
        caption = chooser->windowTitle();
        chooser->CheckBox1->setChecked(false);
        // Row 0 is the choice of no effect. The dialog is not closed by its own buttons; the value
        // returned below is what accepts it.
        chooser->lbPStyleClick(0);
        return int(QDialog::Accepted);
    });
    f->btnEffect->click();
    setModalRunner({});
    EXPECT_EQ(loaded, 4);
    EXPECT_EQ(caption, QStringLiteral("Vælg effekt når objektet vises"));
    // Effect stays in the project as 0, while EffectTime must be gone altogether and not just be
    // set to 0.
    EXPECT_EQ(form->ProjectIni().readString(QStringLiteral("Intro_1_E1"), QStringLiteral("Effect"), QString()),
              QStringLiteral("0"));
    EXPECT_FALSE(form->ProjectIni().valueExists(QStringLiteral("Intro_1_E1"), QStringLiteral("EffectTime")));
}

// Back in edit mode from a test that ended on another page, the open timeline window shows
// that page's last edited timeline, as showing the window would.
TEST_F(TimelineWindow, LeavingTestModeOnAnotherPageShowsThatPagesTimeline)
{
    // Both pages have a timeline with an event named E1, so the label's name cannot tell them
    // apart and the check goes by CurrentTimeline().
    TfmTimeline *f = openWindow(
        "[Side1]\nTimelineStr=Intro_1\n[Intro_1]\nEventstr=E1 \n"
        "[Intro_1_E1]\nEType=etHide\nTimelineInfo=K1S1\nActivePage=1\nLeft=3\n"
        "[Side2]\nTimelineStr=Other_2\n[Other_2]\nEventstr=E1 \n"
        "[Other_2_E1]\nEType=etHide\nTimelineInfo=K1S2\nActivePage=2\nLeft=3\n");
    show(1);
    f->ChooseTimeline(0);
    ASSERT_EQ(CurrentTimeline(), QStringLiteral("Intro_1"));
    // This key is what picks Other_2 when the window turns to page 2.
    core::SettingsIni().writeString(QStringLiteral("QTB\\temp"), QStringLiteral("LastEditedTl_S2"),
                                    QStringLiteral("Other_2"));

    // The same command switches both ways: the first call leaves edit mode and the second returns
    // to it. The page is changed between them, so the return happens on page 2.
    form->designmode1Click();
    ASSERT_FALSE(form->EditMode());
    show(2);
    form->designmode1Click();
    ASSERT_TRUE(form->EditMode());

    // The window is not shown again by the test, so it must have turned to the new page by itself.
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(CurrentTimeline(), QStringLiteral("Other_2"));
    core::SettingsIni().deleteKey(QStringLiteral("QTB\\temp"), QStringLiteral("LastEditedTl_S2"));
}

} // namespace
} // namespace quorelle::test
