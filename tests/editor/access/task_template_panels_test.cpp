// The hide-and-show and drag-and-drop panels of the task-template window on the real main
// window: commands run by clicks on their lines, the keys the project file gets, and the
// tasks played in test mode on the test clock.

#include "task_template_fixture.h"

#include "controls/objects/zel_button.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/access/automation_form.h"
#include "editor/access/task_template_panels.h"
#include "editor/common/object_selection.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/timelines/timelines.h"
#include "editor/objects/object_factory.h"
#include "media/wav_file.h"
#include "support/file_modes.h"
#include "support/file_opener.h"
#include "support/play_screens.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace quorelle::test {
namespace {

// The captions are read in Danish first. The language then changes while the window is hidden, and
// the English captions are read only after the next show, so the test covers a window built in one
// language and reopened in another.
TEST_F(TaskTemplatePanels, BothPanelsShowTheirCaptionsInEitherLanguage)
{
    choose("Skjul/Vis ved klik");
    EXPECT_TRUE(window->pnlHideShow->isVisible());
    EXPECT_EQ(hideShow->lbClickShowRightHotspot->text(), QStringLiteral("Klik på hotspot = \"Rigtigt\" - Tildel point"));
    EXPECT_EQ(hideShow->GroupBox2->title(), QStringLiteral("Klik og vis i serie - Marker objekterne i rækkefølge"));
    // The response is on by default. Tests that need hotspots without a feedback timeline of their
    // own must clear this box before they click a command line.
    EXPECT_TRUE(hideShow->cbResponse->isChecked());
    EXPECT_GE(window->height(), window->pnlHideShow->geometry().bottom()) << "the window grows with the panel";
    choose("Træk og slip objekter");
    EXPECT_TRUE(window->pnlDragDrop->isVisible());
    EXPECT_EQ(dragDrop->Label10->text(), QStringLiteral("Bland valgte objekter"));
    EXPECT_EQ(dragDrop->Label28->text(), QStringLiteral("Indlæs knap"));
    EXPECT_EQ(dragDrop->Panel1->title(), QStringLiteral("Indsæt træk/slip-serie med knapper og hotspots"));
    // TheSeriesTakesTheSampleReadFromARedButton depends on this default: it never sets seCount
    // before its first series and expects four targets and four buttons.
    EXPECT_EQ(dragDrop->seCount->value(), 4);
    EXPECT_EQ(dragDrop->seCount->maximum(), 1000);
    EXPECT_EQ(dragDrop->seTop->value(), 200);

    window->hide();
    core::setUILanguage(core::Language::English);
    window->show();
    EXPECT_EQ(hideShow->lbVisSerieKeep->text(), QStringLiteral("View in sequence - Keep previous"));
    EXPECT_EQ(hideShow->cbResponse->text(),
              QStringLiteral("Activate response, points and page change to the next page (default)"));
    EXPECT_EQ(dragDrop->Label29->text(), QStringLiteral("Accept only own target"));
    EXPECT_EQ(dragDrop->SpeedButton3->text(), QStringLiteral("Add"));
    EXPECT_EQ(dragDrop->Label28->text(), QStringLiteral("Read button"));
}

// In English the series panel's title lost the "&" of "Drag&Drop" to a keyboard accelerator,
// and the sample button's command was cut to "Read buttc".
TEST_F(TaskTemplatePanels, TheDragAndDropPanelShowsItsEnglishCaptionsWhole)
{
    // The language must change before the choice. chooseTemplate shows the window and then looks
    // for an entry whose text matches exactly, so the English name is found only if the list is
    // already in English.
    core::setUILanguage(core::Language::English);
    choose("Drag and drop objects");
    ASSERT_TRUE(window->pnlDragDrop->isVisible());
    const QString title = dragDrop->Panel1->title();
    EXPECT_TRUE(QKeySequence::mnemonic(title).isEmpty()) << "no letter of the title is taken for a key";
    // Qt writes a literal ampersand in a title as two. The pair is folded into one on a copy of
    // the title, so "Drag&&Drop" compares equal to "Drag&Drop".
    EXPECT_EQ(QString(title).replace(QStringLiteral("&&"), QStringLiteral("&")),
              QStringLiteral("Add Drag&Drop series of buttons and hotspots"));
    // A label narrower than the advance of its text would cut the text off. The loop covers every
    // label in the panel, so a caption that grows later is caught here too.
    for (QLabel *label : dragDrop->Panel1->findChildren<QLabel *>()) {
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->objectName().toStdString() << ": " << label->text().toStdString();
    }
    // geometry() is relative to the parent widget, so these rectangles can be compared directly
    // only as long as the sample, the label and the button share one parent.
    const QRect sample = dragDrop->ZelButton1->geometry();
    for (QWidget *beside : {static_cast<QWidget *>(dragDrop->Label28), static_cast<QWidget *>(dragDrop->SpeedButton3)})
        EXPECT_FALSE(beside->geometry().intersects(sample)) << beside->objectName().toStdString() << " lies over the sample";
}

// Runs the frame command on two objects with the response off, then checks the result twice: in
// the open project and in a fresh read of the project file, which shows that the command also
// saved its keys.
TEST_F(TaskTemplatePanels, ShowOnRightClickInFramesPutsEachFrameBehindItsObject)
{
    choose("Skjul/Vis ved klik");
    // With the box cleared the frames get no StartTimelineMusKlik. The page still gets its points
    // and its three timelines, and Point_1 is what StartTimelineOnScore names.
    hideShow->cbResponse->setChecked(false);
    select({QStringLiteral("K2S1"), QStringLiteral("K3S1")});
    clickLine(hideShow->lbClickShowRightShape);

    const QStringList frames = shapes();
    ASSERT_EQ(frames.size(), 2);
    const QStringList objstr = key(QStringLiteral("Side1"), "Objstr").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_TRUE(frames.contains(objstr.first())) << "a frame lies first: " << objstr.join(' ').toStdString();
    for (const QString &frame : frames)
        EXPECT_EQ(key(frame, "AShape"), QStringLiteral("1"));
    // Sent to the back one after the other, the frames lie in the page in the other order.
    EXPECT_EQ(key(QStringLiteral("Side1"), "PEvents"), frames[1] + QStringLiteral("_MK ") + frames[0] + "_MK");
    // One point for each selected object: two frames, two click events in PEvents, MaxPoint 2.
    EXPECT_EQ(key(QStringLiteral("Side1"), "MaxPoint"), QStringLiteral("2"));
    EXPECT_EQ(key(QStringLiteral("Side1"), "StartTimelineOnScore"), QStringLiteral("Point_1"));
    EXPECT_FALSE(has(frames[0], "StartTimelineMusKlik"));
    EXPECT_EQ(key(QStringLiteral("Side1"), "TimelineStr"), QStringLiteral("Right_1 Wrong_1 Point_1"));

    // The frame takes its object's stored place; the file on disk has the keys.
    const core::IniDocument onDisk(project->projectFile());
    // The frame is found by the object it shows and not by its position in the list, because the
    // page order of the frames is the reverse of the order in which they were made.
    const QString frameOfK3 = onDisk.readString(frames[1], QStringLiteral("MusKlikVis"), QString()) == "K3S1"
                                  ? frames[1]
                                  : frames[0];
    // addButtons puts K3S1 at 300 + 200 * (3 - 2) = 500 with a width of 120, and its frame must
    // carry the same numbers.
    EXPECT_EQ(onDisk.readString(frameOfK3, QStringLiteral("left"), QString()), QStringLiteral("500"));
    EXPECT_EQ(onDisk.readString(frameOfK3, QStringLiteral("width"), QString()), QStringLiteral("120"));
    // The object starts hidden, since a click on its frame is what brings it on screen through
    // MusKlikVis.
    EXPECT_EQ(onDisk.readString(QStringLiteral("K3S1"), QStringLiteral("VisObjekt"), QString()), QStringLiteral("0"));
    EXPECT_EQ(onDisk.readString(QStringLiteral("K3S1"), QStringLiteral("Locked"), QString()), QStringLiteral("1"));
    EXPECT_TRUE(messages.texts(Kind::Warning).isEmpty()) << messages.texts(Kind::Warning).join('\n').toStdString();
}

TEST_F(TaskTemplatePanels, ASeriesWithoutResponseGivesEveryHotspotTheRightSound)
{
    // Declared before the first click because a file gets its mode from the umask in force when it
    // is created. The mode check at the end covers the sound files this command writes.
    const DefaultUmaskScope umask;
    choose("Skjul/Vis ved klik");
    hideShow->cbResponse->setChecked(false);
    select({QStringLiteral("K1S1"), QStringLiteral("K2S1"), QStringLiteral("K3S1")});
    clickLine(hideShow->lbVisSerieHide);

    const QStringList hotspots = shapes();
    ASSERT_EQ(hotspots.size(), 3);
    // Each step of the series clears away the one before: the second hotspot hides itself and
    // K1S1, the object shown by the first step, and the third then shows K3S1.
    EXPECT_EQ(key(hotspots[1], "MusKlikSkjul"), hotspots[1] + QStringLiteral(" K1S1"));
    EXPECT_EQ(key(hotspots[2], "MusKlikVis"), QStringLiteral("K3S1"));
    EXPECT_FALSE(has(hotspots[2], "StartTimelineMusKlik"));
    EXPECT_FALSE(has(QStringLiteral("Side1"), "TimelineStr")) << "no feedback timelines without response";
    // Without the response no timeline runs on the click, so each hotspot gets a sound file of its
    // own, named after it in the lyd folder. The bytes must equal those of the file chosen as the
    // right sound.
    for (const QString &hotspot : hotspots) {
        const QString sound = project->dataFolder() + QStringLiteral("lyd/") + hotspot + QStringLiteral(".wav");
        EXPECT_EQ(fileBytes(sound), fileBytes(window->edRightSound->text())) << hotspot.toStdString();
    }
    EXPECT_EQ(filesBelowMode0644(project->dataFolder()), QStringList()) << "other accounts play the project too";
}

TEST_F(TaskTemplatePanels, SoundEffectsLineOpensTheSoundPanelWithAnEmptyInfoBox)
{
    choose("Skjul/Vis ved klik");
    // The info box must hold text at this point, or the check for an empty box after the click
    // would prove nothing.
    ASSERT_FALSE(window->meInfo->toPlainText().isEmpty());
    // The click has to move three things together: the visible panel, the current line of the
    // template list and the info text.
    clickLine(hideShow->Label9);
    EXPECT_TRUE(window->pnlTimelines->isVisible());
    EXPECT_FALSE(window->pnlHideShow->isVisible());
    EXPECT_EQ(window->ListBox1->currentItem()->text(), QStringLiteral("Lyde"));
    EXPECT_TRUE(window->meInfo->toPlainText().isEmpty());
}

TEST_F(TaskTemplatePanels, BadSelectionsArePassedByAndTheFileStaysWhole)
{
    choose("Skjul/Vis ved klik");
    QStringList names;
    // Ten thousand names that are not on the page show that the warning stays short and that the
    // command still finds the single valid name among them.
    for (int k = 0; k < 10000; ++k)
        names << QStringLiteral("X%1S1").arg(k);
    // The valid object sits in the middle of the bad names, so a command that stopped at the first
    // unknown name would leave it without its event.
    names.insert(5, QStringLiteral("K2S1"));
    names << QStringLiteral("../K1S1");
    // The stored left is text instead of a number. The command must still give K2S1 its click
    // event and its point.
    form->ProjectIni().writeString(QStringLiteral("K2S1"), QStringLiteral("left"), QStringLiteral("far"));
    select(names);
    clickLine(hideShow->lbClickHideSelfRight);

    const QStringList warnings = messages.texts(Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().startsWith(
        QStringLiteral("Disse navne i markeringen er ikke objekter på siden og springes over: X0S1, X1S1")));
    // The selection holds 10000 X names and "../K1S1", which makes 10001 bad names. The warning
    // spells out the first ten and counts the rest: 10001 - 10 = 9991.
    EXPECT_TRUE(warnings.first().endsWith(QStringLiteral("(+9991)")));
    const core::IniDocument onDisk(project->projectFile());
    EXPECT_EQ(onDisk.readString(QStringLiteral("Side1"), QStringLiteral("PEvents"), QString()), QStringLiteral("K2S1_MK"));
    EXPECT_EQ(onDisk.readString(QStringLiteral("Side1"), QStringLiteral("MaxPoint"), QString()), QStringLiteral("1"));
    // Skipped names must leave no trace: no section is created for them, and the button on page 2
    // keeps its caption.
    EXPECT_FALSE(onDisk.sectionExists(QStringLiteral("X0S1")));
    EXPECT_EQ(onDisk.readString(QStringLiteral("K1S2"), QStringLiteral("Caption"), QString()), QStringLiteral("To"));
}

// Adds nothing to the fixture. It gives the tests that play the finished page a suite name of
// their own, so they can be selected separately.
class TaskTemplatesInTestMode : public TaskTemplatePanels
{
};

TEST_F(TaskTemplatesInTestMode, HideOnClickSolvesThePageWithOneClickAndTurnsIt)
{
    choose("Skjul/Vis ved klik");
    select({QStringLiteral("K2S1")});
    // The object is marked as hidden at the start before the command runs. The command has to
    // remove that key, because the learner could never click a button that is not on screen.
    form->ProjectIni().writeBool(QStringLiteral("K2S1"), QStringLiteral("VisObjekt"), false);
    clickLine(hideShow->lbClickHideSelfRight);
    EXPECT_FALSE(has(QStringLiteral("K2S1"), "VisObjekt"));
    EXPECT_EQ(key(QStringLiteral("K2S1"), "StartTimelineMusKlik"), QStringLiteral("Right_1"));
    window->hide();

    startTestMode();
    ASSERT_TRUE(visible(QStringLiteral("K2S1")));
    QTest::mouseClick(control(QStringLiteral("K2S1")), Qt::LeftButton, {}, QPoint(5, 5));
    pass(200);
    EXPECT_FALSE(visible(QStringLiteral("K2S1")));
    EXPECT_EQ(form->pointCounter(), 1);
    // The test clock now stands at 200 + 1000 = 1200 ms after the click, just short of the page
    // turn. The next 400 ms bring it to 1600, past 1333, so the two checks enclose the moment.
    pass(1000);
    EXPECT_EQ(form->CurrentPage(), 1);
    pass(400);
    EXPECT_EQ(form->CurrentPage(), 2) << "the point timeline turns the page at 1333 ms";
}

TEST_F(TaskTemplatesInTestMode, OwnTargetsScoreEachDropAndTheLastTurnsThePage)
{
    choose("Træk og slip objekter");
    select({QStringLiteral("K2S1"), QStringLiteral("K3S1")});
    clickLine(dragDrop->lbDropOnCertainObject);
    const QStringList hotspots = shapes();
    ASSERT_EQ(hotspots.size(), 2);
    // Each object lists only its own target. The targets were made on the objects' places at that
    // time, the first at left 300 where K2S1 stood.
    EXPECT_EQ(key(QStringLiteral("K2S1"), "DDTargets"), hotspots[0]);
    EXPECT_EQ(key(hotspots[0], "left"), QStringLiteral("300"));
    EXPECT_EQ(key(hotspots[0], "AShape"), QStringLiteral("0"));
    EXPECT_EQ(key(QStringLiteral("Project"), "DDCenter"), QStringLiteral("1"));
    EXPECT_EQ(key(QStringLiteral("Project"), "LockOnDrop"), QStringLiteral("1"));
    EXPECT_EQ(key(QStringLiteral("Side1"), "TimelineStr"), QStringLiteral("Right_1 Point_1"));
    window->hide();

    // The author moves the objects down, away from their places.
    for (const char *name : {"K2S1", "K3S1"})
        form->ProjectIni().writeInteger(QLatin1String(name), QStringLiteral("top"), 400);
    startTestMode();
    // The object was moved from top 100 to top 400 while its target stayed behind, so a drag of
    // 300 up brings it back exactly onto the target.
    drag(QStringLiteral("K2S1"), QPoint(0, -300));
    pass(100);
    EXPECT_EQ(form->pointCounter(), 1);
    EXPECT_EQ(control(QStringLiteral("K2S1"))->geometry().center(), control(hotspots[0])->geometry().center())
        << "centred on its target";
    // Dropped on the other's target it scores nothing and jumps back.
    drag(QStringLiteral("K3S1"), QPoint(-200, -300));
    // Leaves the object time to get back to its start at (500, 400) before its place is read. The
    // wrong drop had taken it to (300, 100), the place of the other object's target.
    pass(1000);
    EXPECT_EQ(form->pointCounter(), 1);
    EXPECT_EQ(control(QStringLiteral("K3S1"))->pos(), QPoint(500, 400));
    drag(QStringLiteral("K3S1"), QPoint(0, -300));
    pass(100);
    EXPECT_EQ(control(QStringLiteral("K3S1"))->pos(), QPoint(500, 100));
    EXPECT_EQ(form->pointCounter(), 2);
    // Together with the 100 ms above this makes 1500 ms after the last drop, enough for the point
    // timeline to turn the page.
    pass(1400);
    EXPECT_EQ(form->CurrentPage(), 2);
}

// The templates put a drop target on the place of each object to be dragged, and hotspots lie
// above every object in test mode: the learner's press must still reach the object under a
// target, or nothing can be dragged. Here the author puts the first object on the second's
// place, under its target, and the second lower down.
TEST_F(TaskTemplatesInTestMode, ObjectsLyingUnderTargetsCanBeDraggedToTheirOwn)
{
    choose("Træk og slip objekter");
    select({QStringLiteral("K2S1"), QStringLiteral("K3S1")});
    clickLine(dragDrop->lbDropOnCertainObject);
    const QStringList hotspots = shapes();
    ASSERT_EQ(hotspots.size(), 2);
    window->hide();
    // The places are read from the project so that the offsets below follow the fixture. With its
    // numbers k2 is 300 and k3 is 500.
    const int k2 = form->ProjectIni().readInteger(QStringLiteral("K2S1"), QStringLiteral("left"), 0);
    const int k3 = form->ProjectIni().readInteger(QStringLiteral("K3S1"), QStringLiteral("left"), 0);
    const int top = form->ProjectIni().readInteger(QStringLiteral("K3S1"), QStringLiteral("top"), 0);
    form->ProjectIni().writeInteger(QStringLiteral("K2S1"), QStringLiteral("left"), k3);
    form->ProjectIni().writeInteger(QStringLiteral("K3S1"), QStringLiteral("top"), top + 300);

    startTestMode();
    // K2S1 now starts at k3, under the other object's target, and its own target is at k2. The
    // offset is 300 - 500 = -200, a drag to the left.
    drag(QStringLiteral("K2S1"), QPoint(k2 - k3, 0));
    pass(100);
    EXPECT_EQ(form->pointCounter(), 1);
    // The right answer's feedback holds the page for a moment.
    pass(1000);
    drag(QStringLiteral("K3S1"), QPoint(0, -300));
    pass(100);
    EXPECT_EQ(control(QStringLiteral("K3S1"))->pos(), QPoint(k3, top));
    EXPECT_EQ(form->pointCounter(), 2);
    pass(1400);
    EXPECT_EQ(form->CurrentPage(), 2);

    // The author still picks a target up in edit mode.
    form->setEditMode(true);
    show(1);
    // The target is looked up again after the page is shown, because showing a page can build its
    // widgets anew and an earlier pointer would be stale.
    QWidget *target = control(hotspots[0]);
    ASSERT_TRUE(target);
    // With this attribute set, a press would pass through the target to whatever lies beneath it,
    // and the author could not select or move the target.
    EXPECT_FALSE(target->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Any target: both objects start under the targets made on their places; each is dragged onto
// the other's.
TEST_F(TaskTemplatesInTestMode, ObjectsLyingUnderTargetsCanBeDraggedToAnyTarget)
{
    choose("Træk og slip objekter");
    select({QStringLiteral("K2S1"), QStringLiteral("K3S1")});
    clickLine(dragDrop->lbDropOnArbitrary);
    ASSERT_EQ(shapes().size(), 2);
    window->hide();
    const int k2 = form->ProjectIni().readInteger(QStringLiteral("K2S1"), QStringLiteral("left"), 0);
    const int k3 = form->ProjectIni().readInteger(QStringLiteral("K3S1"), QStringLiteral("left"), 0);

    startTestMode();
    // A drag of 500 - 300 = 200 to the right takes K2S1 off the target it started under and onto
    // the one made for K3S1, which must accept it as well.
    drag(QStringLiteral("K2S1"), QPoint(k3 - k2, 0));
    pass(100);
    EXPECT_EQ(control(QStringLiteral("K2S1"))->x(), k3) << "dragged onto the other target";
    EXPECT_GE(form->pointCounter(), 1);
}

TEST_F(TaskTemplatePanels, SameTargetAddsToThePagesPointsAndAgainChangesNothing)
{
    form->ProjectIni().writeString(QStringLiteral("Side1"), QStringLiteral("PEvents"), QStringLiteral("old_MK"));
    // The old maximum of 2 differs on purpose from the single old event. A result of 4 therefore
    // shows that the command adds its two new points to the stored number and does not recount the
    // events.
    form->ProjectIni().writeInteger(QStringLiteral("Side1"), QStringLiteral("MaxPoint"), 2);
    choose("Træk og slip objekter");
    select({QStringLiteral("K1S1"), QStringLiteral("K2S1"), QStringLiteral("K3S1")});
    clickLine(dragDrop->Label14);
    // The last object selected is the target and the others are dragged to it, which gives one
    // event for each dragged object, named object_target.
    EXPECT_EQ(key(QStringLiteral("Side1"), "PEvents"), QStringLiteral("old_MK K1S1_K3S1 K2S1_K3S1"));
    EXPECT_EQ(key(QStringLiteral("Side1"), "MaxPoint"), QStringLiteral("4"));
    EXPECT_EQ(key(QStringLiteral("K1S1"), "DD_K3S1_Skjul"), QStringLiteral("K1S1"));
    EXPECT_EQ(key(QStringLiteral("K2S1"), "DDTargets"), QStringLiteral("K3S1"));
    // The selection is unchanged, so the same two pairs are asked for again. Neither the events
    // nor the points may be counted twice.
    clickLine(dragDrop->Label14);
    EXPECT_EQ(key(QStringLiteral("Side1"), "PEvents"), QStringLiteral("old_MK K1S1_K3S1 K2S1_K3S1"));
    EXPECT_EQ(key(QStringLiteral("Side1"), "MaxPoint"), QStringLiteral("4"));
    // The target is an existing button here, so this command makes no hotspots.
    EXPECT_TRUE(shapes().isEmpty());

    // One object alone: nothing, and no message.
    select({QStringLiteral("K1S1")});
    clickLine(dragDrop->Label14);
    EXPECT_EQ(key(QStringLiteral("Side1"), "MaxPoint"), QStringLiteral("4"));
    EXPECT_TRUE(messages.texts(Kind::Warning).isEmpty());
    EXPECT_TRUE(messages.texts(Kind::Information).isEmpty());
}

TEST_F(TaskTemplatePanels, TheSeriesTakesTheSampleReadFromARedButton)
{
    // The series is centred on the page, so the expected places below hold only for a width of
    // 1024.
    form->resize(1024, 768);
    ASSERT_EQ(form->width(), 1024);
    choose("Træk og slip objekter");
    const core::TemplateButtonLook before = dragDrop->sampleLook();

    // A hotspot selected: the sample stays.
    QWidget *spot = editor::CreateShapeObject(false);
    ASSERT_NE(spot, nullptr);
    ASSERT_EQ(form->SelectObject().Ctrl, spot);
    // The series shows the page again, which builds the hotspot anew: only its name stays.
    const QString spotName = spot->objectName();
    QTest::mouseClick(dragDrop->Label28, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(dragDrop->sampleLook(), before);

    auto *red = qobject_cast<controls::TZelbutton *>(control(QStringLiteral("K2S1")));
    ASSERT_NE(red, nullptr);
    red->setColor(255);
    red->setColorOver(65535);
    red->setCaption(QStringLiteral("Rød"));
    red->setShowBorder(false);
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("K2S1")));
    // A click on the sample itself reads the selected button, just as a click on Label28 does. It
    // takes over the look and also the width, height and top, here 120, 40 and 100 from K2S1.
    QTest::mouseClick(dragDrop->ZelButton1, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dragDrop->ZelButton1->color(), 255);
    EXPECT_EQ(dragDrop->seWidth->value(), 120);
    EXPECT_EQ(dragDrop->seHeight->value(), 40);
    EXPECT_EQ(dragDrop->seTop->value(), 100);
    const QString look = QStringLiteral("QTB/AutButton");
    EXPECT_EQ(core::SettingsIni().readString(look, QStringLiteral("Color"), QString()), QStringLiteral("255"));
    EXPECT_EQ(core::SettingsIni().readString(look, QStringLiteral("MouseOverColor"), QString()), QStringLiteral("65535"));
    EXPECT_EQ(core::SettingsIni().readString(look, QStringLiteral("Caption"), QString()), QStringLiteral("Rød"));
    EXPECT_EQ(core::SettingsIni().readString(look, QStringLiteral("ShowBorder"), QString()), QStringLiteral("0"));

    // Reading the button overwrote these fields, so the sizes for the series have to be set after
    // it.
    dragDrop->seWidth->setValue(100);
    dragDrop->seHeight->setValue(100);
    dragDrop->seTop->setValue(200);
    QTest::mouseClick(dragDrop->SpeedButton3, Qt::LeftButton);
    QStringList hotspots = shapes();
    // The hotspot selected earlier is still on the page and would be counted as a fifth target.
    hotspots.removeAll(spotName);
    ASSERT_EQ(hotspots.size(), 4);
    QStringList buttons;
    for (const QString &name : form->meObject())
        if (name.startsWith(QLatin1Char('K')) && !QStringList{"K1S1", "K2S1", "K3S1"}.contains(name))
            buttons << name;
    ASSERT_EQ(buttons.size(), 4);
    // Four buttons of 100 with gaps of 10 take 430, and (1024 - 430) / 2 = 297 is the first left;
    // each next one is 110 further on. The targets lie 20 above the buttons, so their top is 200 -
    // 20 - 100 = 80.
    const int lefts[] = {297, 407, 517, 627};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(control(hotspots[k])->geometry(), QRect(lefts[k], 80, 100, 100));
        EXPECT_EQ(control(buttons[k])->geometry(), QRect(lefts[k], 200, 100, 100));
        EXPECT_EQ(key(buttons[k], "Color"), QStringLiteral("255"));
        EXPECT_EQ(key(buttons[k], "Caption"), QStringLiteral("Rød"));
        EXPECT_EQ(key(buttons[k], "Dragable"), QStringLiteral("1"));
        auto *made = qobject_cast<controls::TZelbutton *>(control(buttons[k]));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->color(), 255);
        EXPECT_EQ(made->caption(), QStringLiteral("Rød"));
    }
    EXPECT_EQ(key(buttons[0], "DDTargets"), hotspots.join(QLatin1Char(' ')));
    EXPECT_EQ(key(QStringLiteral("Side1"), "MaxPoint"), QStringLiteral("4"));
    // Every button may go to every target, which gives 4 * 4 = 16 possible events, but each button
    // scores once, so the maximum stays at 4.
    EXPECT_EQ(core::SplitPointEvents(key(QStringLiteral("Side1"), "PEvents")).size(), 16);
    EXPECT_EQ(key(QStringLiteral("Side1"), "TimelineStr"), QStringLiteral("Right_1 Point_1"));

    // Twelve of them do not fit; a top too high up leaves no room for the targets.
    const int objects = int(form->meObject().size());
    const struct
    {
        int count;
        int top;
        const char *message;
    } refused[] = {
        {12, 200, "Serien er for bred til siden. Vælg færre eller smallere knapper."},
        {4, 50, "Serien kan ikke være på siden med den top. Målfelterne ligger over knapperne."},
        {4, 5000, "Serien kan ikke være på siden med den top. Målfelterne ligger over knapperne."},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.count);
        // Clears the previous case's warning, since each case expects exactly one.
        messages.reset();
        dragDrop->seCount->setValue(c.count);
        dragDrop->seTop->setValue(c.top);
        QTest::mouseClick(dragDrop->SpeedButton3, Qt::LeftButton);
        EXPECT_EQ(messages.texts(Kind::Warning), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(form->meObject().size(), objects);
    }
}

// A series set low on the page put its outer buttons under the page-turn arrows as the Viewer
// and the browser show them on larger screens: a drag started there turned the page. The
// series rises, as it stands, until no button and no target lies under an arrow of any screen.
TEST_F(TaskTemplatePanels, ASeriesSetLowRisesClearOfTheArrowsOfEveryScreen)
{
    form->resize(1024, 768);
    choose("Træk og slip objekter");
    const QStringList before = form->meObject();
    // Eight buttons take 8 * 100 + 7 * 10 = 870 and fit the width. At top 650 they would end at
    // 750, inside the page, so the arrows are the only reason to move them.
    dragDrop->seCount->setValue(8);
    dragDrop->seWidth->setValue(100);
    dragDrop->seHeight->setValue(100);
    dragDrop->seTop->setValue(650);
    QTest::mouseClick(dragDrop->SpeedButton3, Qt::LeftButton);
    EXPECT_TRUE(messages.texts(Kind::Warning).isEmpty()) << messages.texts(Kind::Warning).join('|').toStdString();
    // The series' buttons and targets, each 100 x 100.
    QStringList made;
    for (const QString &name : form->meObject())
        if (!before.contains(name) && control(name) && control(name)->size() == QSize(100, 100))
            made << name;
    // Eight buttons and eight targets. The filter on size keeps out anything else the command may
    // have added to the page.
    ASSERT_EQ(made.size(), 16);
    const QList<QRect> arrows = ArrowsOnScreensALearnerMeets(form->ProjectIni(), QSize(1024, 768));
    int lowest = 0;
    for (const QString &name : made) {
        const QRect place = control(name)->geometry();
        EXPECT_GE(place.top(), 0) << name.toStdString();
        lowest = std::max(lowest, place.bottom());
        for (const QRect &arrow : arrows)
            EXPECT_FALSE(place.intersects(arrow)) << name.toStdString() << " lies under the arrow at " << arrow.x() << ","
                                                  << arrow.y();
    }
    // A lower bound on the result: without it, a series pushed to the very top of the page would
    // pass the checks above.
    EXPECT_GT(lowest, 500) << "risen no further than the arrows ask";
}

TEST_F(TaskTemplatePanels, TheSampleLookComesBackFromTheSettingsAndTextReadsAsItsDefault)
{
    core::SettingsIni().writeString(QStringLiteral("QTB/AutButton"), QStringLiteral("Color"), QStringLiteral("255"));
    core::SettingsIni().writeString(QStringLiteral("QTB/AutButton"), QStringLiteral("FontSize"), QStringLiteral("big"));
    // The window from SetUp was built before these settings were written, so a new one is made to
    // read them. The fixture's hideShow and dragDrop belong to the deleted window; from here on
    // the panel must be reached through window.
    delete editor::existingFmAutomation();
    window = editor::fmAutomation();
    EXPECT_EQ(window->DragDrop->ZelButton1->color(), 255);
    // "big" is not a number, so the font size falls back to its default of 14, while the valid
    // colour beside it is still taken.
    EXPECT_EQ(window->DragDrop->sampleLook().fontSize, 14);
}

TEST_F(TaskTemplatePanels, ShuffleAndExampleLinesRunTheirCommands)
{
    choose("Træk og slip objekter");
    int shuffled = 0;
    // The command holds a reference to a local counter and must not stay registered after this
    // test; TearDown resets it.
    editor::setAutomationShuffleSetCommand([&shuffled] { ++shuffled; });
    clickLine(dragDrop->Label10);
    EXPECT_EQ(shuffled, 1);

    FileOpener files;
    // Set before the click because the example's address begins with this setting. It is removed
    // at the end of the test, as TearDown erases only the section with the button look.
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"),
                                    QStringLiteral("file:///maker/"));
    clickLine(dragDrop->Label12);
    ASSERT_EQ(files.opened.size(), 1);
    EXPECT_EQ(files.opened.first().toString(), editor::DragDropExampleAddress());
    EXPECT_TRUE(files.opened.first().toString().startsWith(QStringLiteral("file:///maker/")));
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"));
}

} // namespace
} // namespace quorelle::test
