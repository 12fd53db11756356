/*
 * Drives the action editor and the pickers it opens with simulated clicks against a fake main
 * window, then checks the keys in the project and the captions on the buttons. Tests select an
 * object or the page, script what the author will do, and click. The script must be in place
 * before the click, because a pick blocks until it ends: a zero timer feeds the object picker, a
 * modal runner stands in for the dialogs, and queued answers meet the questions. Editor state,
 * page lists, language and modal runner live outside the fixture, which therefore resets them
 * around each test.
 */
#include "editor/events/action_editor.h"
#include "editor/properties/effect_form.h"

#include "core/base/scripted_dialog_service.h"
#include "core/play/page_targets.h"
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/action_writers.h"
#include "editor/events/drag_drop_panel.h"
#include "editor/events/page_change_picks.h"
#include "editor/events/pages/page_change_picker.h"
#include "editor/events/select_form.h"
#include "editor/events/status_form.h"
#include "editor/events/timeline_picker.h"
#include "editor/fake_main_window.h"
#include "editor/project/page_lists.h"
#include "editor/project/start_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

/// Notes the calls of the neighbouring windows' stand-ins.
struct RecordingNeighbours : ActionEditorNeighbours
{
    // One string for each call, in order. Handles are noted as object, targets, chosen target and
    // a 0 or 1 for dragable, for example "handles:K1S1:T1S1,B1S1:B1S1:1". The list also holds the
    // calls made while a test was still selecting its object, so tests ask whether it contains a
    // call and not at which index.
    QStringList calls;
    void OfferRandomPageWindow() override { calls << QStringLiteral("random"); }
    void LoadMemorySettings() override { calls << QStringLiteral("memory"); }
    void LoadTextFieldPanel() override { calls << QStringLiteral("textfield"); }
    void PlaceDragDropHandles(const QString &object, const QStringList &targets, const QString &chosen,
                              bool dragable) override
    {
        calls << QStringLiteral("handles:%1:%2:%3:%4").arg(object, targets.join(QLatin1Char(',')), chosen).arg(dragable);
    }
};

/// A page 1 with a button K1S1, pictures B1S1 and B2S1, a text field T1S1, a video V1S1
/// and the action editor on its overview tab.
class ActionEditor : public ::testing::Test
{
protected:
    // The extra text is appended after the [B2S1] section, so it has to begin with its own section
    // header; a bare key would land in B2S1. B2S1 starts with VisObjekt=1 and B1S1 without the
    // key, which lets tests tell an existing start visibility from a new one.
    explicit ActionEditor(const QString &extra = QString())
        : main(QStringLiteral("[Side1]\nTimelineStr=Intro\n[B2S1]\nVisObjekt=1\n") + extra)
    {
        for (const char *name : {"K1S1", "B1S1", "B2S1", "T1S1", "V1S1"})
            main.addObject(QLatin1String(name));
        // The two lists run in parallel: the name at an index belongs to the number at the same
        // index, so "Midte" is page 2 and "Slut" is 1000000. Page captions and page codes are both
        // looked up through this pairing.
        pageList().lists.names = QStringList{"Forside", "Midte", "Slut"};
        pageList().lists.numbers = QStringList{"1", "2", "1000000"};
        status = fmStatus();
        // The tab decides which rows and icons show, and the state carries the edited section and
        // the drop target. Both are put back here so that a test does not start from what an
        // earlier one left.
        status->PageControl1->setCurrentIndex(0);
        actionEditorState() = ActionEditorState();
        setActionEditorNeighbours(&neighbours);
    }
    ~ActionEditor() override
    {
        // Runners set by the tests capture locals and the fixture itself by reference or pointer,
        // and the neighbours are a member of this fixture. Both must be detached here, before what
        // they point to is gone.
        setModalRunner({});
        setActionEditorNeighbours(nullptr);
        pageList() = EditorPageList();
        // Expected texts are Danish unless a test switches the language, so a test that chose
        // English must not pass it on.
        core::setUILanguage(core::Language::Danish);
        fmSelect()->hide();
    }

    // Selects an object the way the main window would leave it, then refreshes the editor. The
    // link flag and the link tag are cleared first, otherwise a text link chosen earlier could
    // still decide which section is read. The widget is found by its object name, so the name must
    // have been added in the constructor.
    void select(const char *name)
    {
        main.setLinkSelected(false);
        main.SelectObject().sTag.clear();
        main.SelectObject().Ctrl = main.widget().findChild<QWidget *>(QLatin1String(name));
        UpdateActionEditor(QLatin1String(name));
    }
    // The page goes to the editor under the name "Siden", while its keys are stored in the section
    // Side1. That is why tests select with this method but read from Side1.
    void selectPage()
    {
        main.SelectObject().Ctrl = main.Siden();
        main.SelectObject().sTag.clear();
        UpdateActionEditor(QStringLiteral("Siden"));
    }
    QString read(const QString &section, const char *key) const
    {
        return core::IniDocument(main.project().projectFile()).readString(section, QLatin1String(key), QStringLiteral("<none>"));
    }
    // Looks in the open document, so it also sees changes that have not reached the file.
    QString inMemory(const QString &section, const char *key)
    {
        return main.ProjectIni().readString(section, QLatin1String(key), QStringLiteral("<none>"));
    }
    ActionButton *button(const char *name) const { return status->button(QLatin1String(name)); }
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    /// Runs `step` once the picker's wait has begun.
    static void whilePicking(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

    // Declared first because the constructor's body adds objects to it, and destroyed last of the
    // four members, after the dialogs and the neighbours.
    test::FakeMainWindow main;
    core::ScopedScriptedDialogs dialogs;
    RecordingNeighbours neighbours;
    TfmStatus *status = nullptr;
};

// ---- Writers ---------------------------------------------------------------------------

struct WriteCase
{
    const char *actionId;
    const char *section; ///< where the list lands; "page" for Side1
    // For a drop action the key is built around the target: with T1S1 chosen, DragDropVis is
    // stored as DD_T1S1_Vis.
    const char *key;
    // True where storing the list also writes VisObjekt=0 for a target that lacks the key. It is
    // false for the hide lists, and also for the show lists of the score and of a drop.
    bool targetsStartHidden;
};
// GoogleTest finds this by argument type and uses it to name the case in its output.
void PrintTo(const WriteCase &c, std::ostream *os)
{
    *os << c.actionId;
}

class ShowHideWriters : public ActionEditor, public ::testing::WithParamInterface<WriteCase>
{
};

TEST_P(ShowHideWriters, StoreThePickAndStartNewShowTargetsHidden)
{
    const WriteCase c = GetParam();
    // Section, drop target and picked names are set by hand, since the writer takes them from this
    // shared state and no picker has to run. The drop target is set for every row, though it shows
    // up only in the keys of the two drop rows.
    actionEditorState().EditedSection = QStringLiteral("K1S1");
    actionEditorState().DTDropTarget = QStringLiteral("T1S1");
    fmSelect()->SelectString = QStringLiteral("B1S1 B2S1");
    WriteShowHideTargets(QLatin1String(c.actionId));
    const QString section = QLatin1String(c.section) == QLatin1String("page") ? QStringLiteral("Side1") : QLatin1String(c.section);
    EXPECT_EQ(read(section, c.key), QStringLiteral("B1S1 B2S1"));
    if (c.targetsStartHidden) {
        EXPECT_EQ(read(QStringLiteral("B1S1"), "VisObjekt"), QStringLiteral("0")) << "a new show target starts hidden";
        EXPECT_EQ(read(QStringLiteral("B2S1"), "VisObjekt"), QStringLiteral("1")) << "an existing one keeps its value";
    } else {
        EXPECT_EQ(read(QStringLiteral("B1S1"), "VisObjekt"), QStringLiteral("<none>"));
    }
    // Storing the pick also fills the window's target list, one line for each of the two names.
    EXPECT_EQ(status->clbVisible->count(), 2);
}

// The action id is not always the key: on the page, SideVisVis is stored as SideVisVisObjekt and
// SideVisSkjul as SideVisSkjulObjekt, while OnScoreVis keeps its name.
INSTANTIATE_TEST_SUITE_P(
    Actions, ShowHideWriters,
    ::testing::Values(WriteCase{"MusKlikVis", "K1S1", "MusKlikVis", true},
                      WriteCase{"MusUdSkjul", "K1S1", "MusUdSkjul", false},
                      WriteCase{"SideVisVis", "page", "SideVisVisObjekt", true},
                      WriteCase{"SideVisSkjul", "page", "SideVisSkjulObjekt", false},
                      WriteCase{"OnScoreVis", "page", "OnScoreVis", false},
                      WriteCase{"DragDropVis", "K1S1", "DD_T1S1_Vis", false},
                      WriteCase{"DragDropSkjul", "K1S1", "DD_T1S1_Skjul", false}));

TEST_F(ActionEditor, DropListsMakeTheObjectDraggable)
{
    actionEditorState().EditedSection = QStringLiteral("K1S1");
    actionEditorState().DTDropTarget = QStringLiteral("T1S1");
    fmSelect()->SelectString = QStringLiteral("B1S1");
    WriteShowHideTargets(QStringLiteral("DragDropVis"));
    // Storing a list for a drop switches dragging on for the object as well; nothing in this test
    // sets Dragable itself.
    EXPECT_EQ(read(QStringLiteral("K1S1"), "Dragable"), QStringLiteral("1"));
}

TEST_F(ActionEditor, WithoutAnEditedSectionOnlyTheListsFill)
{
    // EditedSection is left as the fixture reset it, so the writer has nowhere to store the list.
    // The window's list is still filled, but the target must not be given a start visibility for
    // an action that was not stored.
    fmSelect()->SelectString = QStringLiteral("B1S1");
    WriteShowHideTargets(QStringLiteral("MusKlikVis"));
    EXPECT_EQ(status->clbVisible->count(), 1);
    EXPECT_EQ(inMemory(QStringLiteral("B1S1"), "VisObjekt"), QStringLiteral("<none>"));
}

TEST_F(ActionEditor, RemovingAskedNoKeepsEveryKey)
{
    main.ProjectIni().writeString(QStringLiteral("K1S1"), QStringLiteral("DD_T1S1_Vis"), QStringLiteral("B1S1"));
    main.ProjectIni().writeString(QStringLiteral("K1S1"), QStringLiteral("MusKlikVis"), QStringLiteral("B1S1"));
    actionEditorState().EditedSection = QStringLiteral("K1S1");
    actionEditorState().DTDropTarget = QStringLiteral("T1S1");
    // The whole document is compared, so a change to a neighbouring key such as Dragable or
    // VisObjekt would show as well as the loss of the two lists.
    const QByteArray before = main.ProjectIni().toBytes();
    dialogs.answerQuestion(false);
    RemoveShowHideAction(QStringLiteral("DragDropVis"));
    RemoveShowHideAction(QStringLiteral("MusKlikVis"));
    EXPECT_EQ(main.ProjectIni().toBytes(), before);
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Question).value(0),
              QStringLiteral("Vil du fjerne \"Vis/Skjul-handlingen\""));
}

TEST_F(ActionEditor, RemovingAShowListKeepsTheObjectsOwnShowEffect)
{
    // Both the edited object and its target hold VisObjekt=0, which shows whose key the removal
    // takes. K1S1 loses its list and its own VisObjekt, but its ShowEffect stays and B1S1 is left
    // untouched.
    const char *keys = "[K1S1]\nMusKlikVis=B1S1\nVisObjekt=0\nShowEffect=4\n[B1S1]\nVisObjekt=0\n";
    main.ProjectIni().loadFromBytes(QByteArray(keys));
    select("K1S1");
    actionEditorState().EditedSection = QStringLiteral("K1S1");
    dialogs.answerQuestion(true);
    RemoveShowHideAction(QStringLiteral("MusKlikVis"));
    EXPECT_EQ(read(QStringLiteral("K1S1"), "MusKlikVis"), QStringLiteral("<none>"));
    EXPECT_EQ(read(QStringLiteral("K1S1"), "VisObjekt"), QStringLiteral("<none>")) << "the edited section's, as asked";
    EXPECT_EQ(read(QStringLiteral("K1S1"), "ShowEffect"), QStringLiteral("4"));
    EXPECT_EQ(read(QStringLiteral("B1S1"), "VisObjekt"), QStringLiteral("0")) << "the target keeps its own";
    EXPECT_TRUE(neighbours.calls.contains(QStringLiteral("textfield")));
    EXPECT_TRUE(neighbours.calls.contains(QStringLiteral("memory")));
}

TEST_F(ActionEditor, TargetListsSkipZerosAndTickByStartVisibility)
{
    // B2S1 gets explicit values and B1S1 has none, so one list shows both the stored settings and
    // the defaults.
    main.ProjectIni().writeBool(QStringLiteral("B2S1"), QStringLiteral("VisObjekt"), true);
    main.ProjectIni().writeInteger(QStringLiteral("B2S1"), QStringLiteral("HideEffect"), 0);
    ListShowHideTargets(QStringLiteral("0"), QStringLiteral("MusKlikVis"));
    EXPECT_EQ(status->clbVisible->count(), 0) << "\"0\" names nothing";
    ListShowHideTargets(QStringLiteral("00B1S1 B2S1"), QStringLiteral("MusKlikSkjul"));
    ASSERT_EQ(status->clbVisible->count(), 2);
    EXPECT_EQ(status->clbVisible->item(0)->text(), QStringLiteral("B1S1"));
    EXPECT_EQ(status->clbVisible->item(0)->checkState(), Qt::Checked) << "a hide target without the key shows";
    EXPECT_EQ(status->clbEffect->item(1)->text(), QStringLiteral("0"));
    // The same object without a VisObjekt key is now listed for a show action, and the default
    // tick turns round: a target that is to be shown is taken to start hidden, one that is to be
    // hidden to start visible.
    ListShowHideTargets(QStringLiteral("B1S1"), QStringLiteral("MusKlikVis"));
    EXPECT_EQ(status->clbVisible->item(0)->checkState(), Qt::Unchecked) << "a show target without the key is hidden";
}

// ---- The refresh -----------------------------------------------------------------------

struct CaptionCase
{
    const char *keys;     ///< project lines added to the fixture
    const char *button;   ///< the button read
    const char *caption;  ///< its caption
    const char *hint;     ///< its hint, or null when not checked
};
void PrintTo(const CaptionCase &c, std::ostream *os)
{
    *os << c.button;
    // Line breaks become semicolons so that the case stays on one line of output, for example
    // "btnShowMK[K1S1];MusIndSkjul=B1S1;".
    for (const char *k = c.keys; *k; ++k)
        *os << (*k == '\n' ? ';' : *k);
}

class RefreshCaptions : public ActionEditor, public ::testing::WithParamInterface<CaptionCase>
{
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so the row's keys can
    // already be part of the project that the base class builds.
    RefreshCaptions()
        : ActionEditor(QString::fromUtf8(GetParam().keys))
    {
    }
};

TEST_P(RefreshCaptions, ShowWhatEachTriggerDoes)
{
    const CaptionCase c = GetParam();
    select("K1S1");
    ActionButton *b = button(c.button);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text(), QString::fromUtf8(c.caption));
    // The caption "0" means that nothing is set and goes without a frame. An empty caption is
    // different: it belongs to a set action that has no name to show, such as AfslutMusUd=1, and
    // gets the box.
    EXPECT_EQ(b->frameShape(), QString::fromUtf8(c.caption) == QLatin1String("0") ? QFrame::NoFrame : QFrame::Box);
    if (c.hint)
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.hint));
}

// A page number is looked up in the page list, so SkiftTil=2 reads "Midte", while special codes
// have captions of their own: 999998 is "#Frem", 999996 "Til slutning" and 999994 "#Tilfældig".
// When a _2P key names another project, the part after the last backslash is shown instead of the
// page, so "Sub\Deep.qtb" reads "Deep.qtb". A number that is not in the list, such as 1234567, or
// text such as "Forside" counts as no page change and gives "0".
INSTANTIATE_TEST_SUITE_P(
    Triggers, RefreshCaptions,
    ::testing::Values(
        CaptionCase{"", "btnShowMK", "0", nullptr},
        CaptionCase{"[K1S1]\nMusKlikVis=B1S1 B2S1\n", "btnShowMK", "B1S1 B2S1", "Valgte objekter B1S1 B2S1"},
        CaptionCase{"[K1S1]\nMusIndSkjul=B1S1\n", "btnHideMI", "B1S1", nullptr},
        CaptionCase{"[K1S1]\nSkiftTil=2\n", "btnSideskiftMK", "Midte", "Midte"},
        CaptionCase{"[K1S1]\nSkiftTil=999998\n", "btnSideskiftMK", "#Frem", nullptr},
        CaptionCase{"[K1S1]\nMusUdSkiftTil=999996\n", "btnSideskiftMU", "Til slutning", nullptr},
        CaptionCase{"[K1S1]\nSkiftTil=3\nMK_2P=..\\Other\\Other.qtp\n", "btnSideskiftMK", "Other.qtp", nullptr},
        CaptionCase{"[K1S1]\nSkiftTil=1234567\n", "btnSideskiftMK", "0", nullptr},
        CaptionCase{"[K1S1]\nSkiftTil=Forside\n", "btnSideskiftMK", "0", nullptr},
        CaptionCase{"[Side1]\nOnScorePage=2\nOnScore_2P=Sub\\Deep.qtb\n", "btnSideskiftPO", "Deep.qtb", nullptr},
        CaptionCase{"[K1S1]\nStartTimelineMusKlik=Intro\n", "btnStartTimelineMK", "Intro", "Valgte tidslinier Intro"},
        CaptionCase{"[K1S1]\nStopTimelineMusInd=0\n", "btnStopTimelineMI", "0", nullptr},
        CaptionCase{"[K1S1]\nAfslutMusUd=1\n", "btnAfslutMU", "", nullptr},
        CaptionCase{"[K1S1]\nStartVideoMusKlik=V1S1\n", "btnStartVideoMK", "V1S1", "Valgte objekter V1S1"},
        CaptionCase{"[K1S1]\nExeFile=notes.pdf\n", "btnLinkMK", "", nullptr},
        CaptionCase{"[Project]\nPageVisitedPage=999994\n", "btnSideskiftPV", "#Tilfældig", nullptr}));

TEST_F(ActionEditor, SoundCaptionsFollowTheFiles)
{
    // A sound belongs to a row by its file name alone, with no key in the project. The click row
    // uses the bare object name, the mouse-out row adds MU, and the points row starts from the
    // page number, here 1PO. The extensions differ on purpose in the three files, as mp3, wma and
    // wav must each be found. The files have to exist before the selection, which is when the
    // captions are made.
    main.project().writeDataFile(QStringLiteral("lyd/K1S1.mp3"), "x");
    main.project().writeDataFile(QStringLiteral("lyd/K1S1MU.wma"), "x");
    main.project().writeDataFile(QStringLiteral("lyd/1PO.wav"), "x");
    select("K1S1");
    EXPECT_EQ(button("btnLydMK")->text(), QStringLiteral("♪"));
    EXPECT_EQ(button("btnLydMK")->toolTip(), QStringLiteral("K1S1.mp3"));
    EXPECT_EQ(button("btnLydMI")->text(), QStringLiteral("0"));
    EXPECT_EQ(button("btnLydMU")->text(), QStringLiteral("♪"));
    EXPECT_EQ(button("btnLydMU")->toolTip(), QStringLiteral("K1S1MU.wma"));
    EXPECT_EQ(button("btnLydPO")->text(), QStringLiteral("♪"));
    EXPECT_EQ(button("btnLydSV")->text(), QStringLiteral("0"));
    // isHidden reads the widget's own setting, so it works although the status window itself has
    // not been shown; isVisible would be false for both icons.
    EXPECT_FALSE(button("imgLydMK")->isHidden()) << "the speaker shows on the overview tab";
    EXPECT_TRUE(button("imgLydPO")->isHidden()) << "the points row's only on its tab";
}

TEST_F(ActionEditor, ARandomTargetShowsItsIconOnlyInTheGridRows)
{
    // Both rows get the random page code, 999994, so the difference between the two icons comes
    // from the row and not from the value.
    main.ProjectIni().writeInteger(QStringLiteral("K1S1"), QStringLiteral("MusIndSkiftTil"), 999994);
    main.ProjectIni().writeInteger(QStringLiteral("Side1"), QStringLiteral("OnScorePage"), 999994);
    select("K1S1");
    EXPECT_FALSE(button("btnRandomPagesMI")->isHidden());
    EXPECT_TRUE(button("btnRandomPagesPO")->isHidden());
}

TEST_F(ActionEditor, ASelectedTextLinkReadsItsOwnListsAndItsFieldsSettings)
{
    // A link's settings are split over two sections. The show list and the page change come from
    // the link's own section, LT1S1_2, while timeline, close and video come from the text field,
    // T1S1. The keys that occur in both hold different values, so reading from the wrong section
    // would show as "B2S1" or "Wrong".
    const char *keys = "[LT1S1_2]\nLinkKlikVis=B1S1\nLinkKlikSkiftTil=2\nStartTimelineLinkKlik=Wrong\n"
                       "[T1S1]\nLinkKlikVis=B2S1\nStartTimelineLinkKlik=Intro\nAfslutLinkKlik=1\nStartVideoLinkKlik=V1S1\n";
    main.ProjectIni().loadFromBytes(QByteArray(keys));
    // The selection is built by hand because select() clears the link flag and the tag. The
    // control is the text field that holds the link, the tag is the link's section, and the text
    // is what the window title quotes.
    main.SelectObject().Ctrl = main.widget().findChild<QWidget *>(QStringLiteral("T1S1"));
    main.SelectObject().sTag = QStringLiteral("LT1S1_2");
    main.setLinkSelected(true);
    main.selectedLinkText = QStringLiteral("her");
    UpdateActionEditor(QStringLiteral("LT1S1_2"));
    EXPECT_EQ(button("btnShowMK")->text(), QStringLiteral("B1S1"));
    EXPECT_EQ(button("btnSideskiftMK")->text(), QStringLiteral("Midte"));
    EXPECT_EQ(button("btnStartTimelineMK")->toolTip(), QStringLiteral("Valgte tidslinier Intro"));
    EXPECT_EQ(button("btnStartTimelineMK")->text(), QStringLiteral("Intro"));
    // Empty means set here; without AfslutLinkKlik the caption would be "0".
    EXPECT_EQ(button("btnAfslutMK")->text(), QString());
    EXPECT_EQ(button("btnStartVideoMK")->text(), QStringLiteral("V1S1"));
    EXPECT_EQ(status->windowTitle(), QStringLiteral("Programmering af link: \"her\""));
    EXPECT_FALSE(button("btnShowMK")->isHidden());
    EXPECT_TRUE(button("btnShowMI")->isHidden()) << "a link has no mouse-in row";
}

TEST_F(ActionEditor, TheSelectionDecidesRowsAndCaption)
{
    // The selection goes from a picture to the page and on to a button in one window, so rows
    // shown for one kind must be taken away again for the next. The mouse rows belong to objects
    // and the SV row to the page.
    select("B1S1");
    EXPECT_EQ(status->windowTitle(), QStringLiteral("Programmering af \"Billede\""));
    EXPECT_FALSE(button("btnShowMI")->isHidden());
    EXPECT_TRUE(button("btnShowSV")->isHidden());
    selectPage();
    EXPECT_EQ(status->windowTitle(), QStringLiteral("Programmering af \"Siden\""));
    EXPECT_TRUE(button("btnShowMK")->isHidden());
    EXPECT_FALSE(button("btnShowSV")->isHidden());
    EXPECT_FALSE(button("btnLinkSV")->isHidden());
    select("K1S1");
    EXPECT_EQ(status->windowTitle(), QStringLiteral("Programmering af \"Knap\""));
}

TEST_F(ActionEditor, TheLastDropTargetIsChosenAndTheHandlesPlaced)
{
    // Two targets and no choice made: the refresh takes the last one, B1S1, and hands it to the
    // neighbours along with the full target list. JumpBack is absent, so its box shows the default
    // that applies once there are targets.
    main.ProjectIni().loadFromBytes("[K1S1]\nDDTargets=T1S1 B1S1\nDragable=1\n");
    select("K1S1");
    EXPECT_EQ(actionEditorState().DTDropTarget, QStringLiteral("B1S1"));
    EXPECT_TRUE(neighbours.calls.contains(QStringLiteral("handles:K1S1:T1S1,B1S1:B1S1:1")));
    EXPECT_FALSE(status->findChild<QListWidget *>(QStringLiteral("ListBox1"))->isHidden()) << "two targets list";
    EXPECT_TRUE(status->findChild<QCheckBox *>(QStringLiteral("cbJumpBack"))->isChecked()) << "default with targets";
}

TEST_F(ActionEditor, SelectedObjectsThatDisagreeGreyTheirBox)
{
    // B1S1 has JumpBack on and B2S1 has no such key, so the shared box can show neither value and
    // goes grey. Dragable is missing in both, they agree, and its box is plainly unchecked.
    main.ProjectIni().writeBool(QStringLiteral("B1S1"), QStringLiteral("JumpBack"), true);
    main.setMeSelectList({QStringLiteral("B1S1"), QStringLiteral("B2S1")});
    select("B1S1");
    EXPECT_EQ(status->findChild<QCheckBox *>(QStringLiteral("cbJumpBack"))->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(status->findChild<QCheckBox *>(QStringLiteral("cbDragable"))->checkState(), Qt::Unchecked);
}

TEST_F(ActionEditor, HugeSectionsAndListsAreShownWhole)
{
    QString keys = QStringLiteral("[K1S1]\n");
    for (int i = 0; i < 5000; ++i)
        keys += QStringLiteral("Key%1=%1\n").arg(i);
    QStringList names;
    // Apart from B1S1 and B2S1 these names have no object on the page, and they must be listed all
    // the same. The caption is compared by length, so one lost name or separator would be noticed.
    for (int i = 0; i < 10000; ++i)
        names << QStringLiteral("B%1S1").arg(i);
    keys += QStringLiteral("MusKlikVis=") + names.join(QLatin1Char(' ')) + QStringLiteral("\nSkiftTil=Forside\n");
    main.ProjectIni().loadFromBytes(keys.toUtf8());
    select("K1S1");
    EXPECT_EQ(button("btnShowMK")->text().size(), names.join(QLatin1Char(' ')).size());
    EXPECT_EQ(button("btnSideskiftMK")->text(), QStringLiteral("0")) << "a page target holding text changes nothing";
    ListShowHideTargets(names.join(QLatin1Char(' ')), QStringLiteral("MusKlikVis"));
    EXPECT_EQ(status->clbVisible->count(), 10000);
    EXPECT_EQ(status->clbEffect->count(), 10000);
}

TEST_F(ActionEditor, TheEffectWindowShowsTheSelectedObjectsSettings)
{
    TfmEffect *effect = fmEffect();
    // B1S1 has an effect but no OESpeed, so the speed box falls back to 60, while B2S1 brings its
    // own 90. MusKlikVis is there because the highlight box is enabled only for an object with a
    // click action, which B2S1 lacks.
    main.ProjectIni().loadFromBytes("[B1S1]\nOEEffect=1\nHighlightStyle=3\nMusKlikVis=B2S1\n[B2S1]\nOESpeed=90\n");
    const QByteArray loaded = main.ProjectIni().toBytes();
    select("B1S1");
    EXPECT_TRUE(effect->rbEffect[1]->isChecked());
    EXPECT_EQ(effect->SpinEdit2->value(), 60) << "the first effect's own speed";
    EXPECT_EQ(effect->SpinEdit1->value(), -1);
    EXPECT_TRUE(effect->egbHighlight->isEnabled()) << "the object has a click action";
    EXPECT_FALSE(effect->cbAnimate->isChecked());
    EXPECT_TRUE(effect->cbFrame->isChecked());
    EXPECT_FALSE(effect->updating);
    select("B2S1");
    EXPECT_EQ(effect->SpinEdit2->value(), 90);
    EXPECT_FALSE(effect->egbHighlight->isEnabled());
    selectPage();
    EXPECT_FALSE(effect->SpinEdit1->isEnabled());
    // Setting a Qt control in code can emit the same change signals as the author's hand.
    // Comparing the whole document after three selections shows that none of those changes was
    // written back as an edit.
    EXPECT_EQ(main.ProjectIni().toBytes(), loaded) << "the refresh writes nothing";
    effect->hide();
}

// ---- The picker ------------------------------------------------------------------------

TEST_F(ActionEditor, PickerCollectsWithShiftAndEndsOnKeyRelease)
{
    main.widget().show();
    whilePicking([this] {
        QWidget &page = main.widget();
        // With Shift held a click toggles a name and the pick goes on. B1S1 is clicked twice and
        // drops out again, which leaves B2S1 and K1S1 in the order they were clicked.
        for (const char *name : {"B1S1", "B2S1", "B1S1", "K1S1"})
            QTest::mouseClick(page.findChild<QWidget *>(QLatin1String(name)), Qt::LeftButton, Qt::ShiftModifier);
        // Releasing Shift is what ends the pick; without it ExecuteSelectbox would go on waiting.
        // The release goes to the picker, which has the focus of the keyboard in the author's
        // place, and is passed on to the main window as "up:".
        QTest::keyRelease(fmSelect(), Qt::Key_Shift);
    });
    ASSERT_TRUE(fmSelect()->ExecuteSelectbox(false, 0));
    EXPECT_EQ(fmSelect()->SelectString, QStringLiteral("B2S1 K1S1")) << "a second click removes a name";
    EXPECT_FALSE(fmSelect()->isVisible());
    EXPECT_TRUE(main.keysReceived.contains(QStringLiteral("up:%1").arg(int(Qt::Key_Shift))));
}

TEST_F(ActionEditor, APlainClickEndsThePickAndAPageChangeCancelsIt)
{
    main.widget().show();
    QWidget *picked = main.widget().findChild<QWidget *>(QStringLiteral("B2S1"));
    // The object's own mouse road must see neither half of the click the picker took.
    struct MouseCounter : QObject
    {
        // Counts press and release on the object itself. The filter returns false, so it watches
        // the events without stopping them.
        int seen = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)
                ++seen;
            return false;
        }
    } counter;
    picked->installEventFilter(&counter);
    whilePicking([picked] { QTest::mouseClick(picked, Qt::LeftButton); });
    ASSERT_TRUE(fmSelect()->ExecuteSelectbox(false, 0));
    EXPECT_EQ(fmSelect()->SelectString, QStringLiteral("B2S1"));
    // Zero means that the picker took both halves before they reached the object. A lone release
    // getting through would also be counted.
    EXPECT_EQ(counter.seen, 0);
    picked->removeEventFilter(&counter);

    whilePicking([this] {
        QTest::mouseClick(main.widget().findChild<QWidget *>(QStringLiteral("B1S1")), Qt::LeftButton, Qt::ShiftModifier);
        // The page changes while one name is already collected. That cancels the pick, so the
        // click on B2S1 afterwards must not be added, and both the result and the collected names
        // come back empty.
        main.setCurrentPage(2);
        QTest::mouseClick(main.widget().findChild<QWidget *>(QStringLiteral("B2S1")), Qt::LeftButton, Qt::ShiftModifier);
    });
    EXPECT_FALSE(fmSelect()->ExecuteSelectbox(false, 0));
    EXPECT_EQ(fmSelect()->SelectString, QString());
}

TEST_F(ActionEditor, PickerCancelReturnsFalseEvenWithNames)
{
    whilePicking([] {
        // With true the name is added and the pick stays open, as after a Shift click. With false
        // the pick would end here, and the cancel button would not be what decides the result.
        fmSelect()->ToggleName(QStringLiteral("B1S1"), true);
        QTest::mouseClick(fmSelect()->findChild<QPushButton *>(QStringLiteral("btnAnnuller2")), Qt::LeftButton);
    });
    EXPECT_FALSE(fmSelect()->ExecuteSelectbox(false, 0));
    EXPECT_EQ(fmSelect()->SelectString, QString());
}

TEST_F(ActionEditor, PickerRefusesASecondPickAndPassesKeysOn)
{
    // Starts as true, so the check below fails unless the nested call has run and returned false.
    // The step may capture by reference because the outer call does not return until the pick has
    // ended.
    bool second = true;
    whilePicking([&] {
        second = fmSelect()->ExecuteSelectbox(false, 0);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        QApplication::sendEvent(fmSelect(), &press);
        // Ends the outer pick, which must still work after the refused second one.
        fmSelect()->ToggleName(QStringLiteral("B1S1"), false);
    });
    EXPECT_TRUE(fmSelect()->ExecuteSelectbox(false, 0));
    EXPECT_FALSE(second);
    EXPECT_TRUE(main.keysReceived.contains(QStringLiteral("down:%1").arg(int(Qt::Key_Shift))));
}

TEST_F(ActionEditor, VideoPickRefusesOtherObjects)
{
    // An object that is not a video is answered with a message, and the pick ends with false
    // instead of waiting for a better click. The second attempt therefore needs a step of its own.
    whilePicking([] { fmSelect()->ToggleName(QStringLiteral("B1S1"), false); });
    EXPECT_FALSE(fmSelect()->ExecuteSelectbox(true, 4));
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information).value(0), QStringLiteral("Vælg en video"));
    whilePicking([] { fmSelect()->ToggleName(QStringLiteral("V1S1"), false); });
    EXPECT_TRUE(fmSelect()->ExecuteSelectbox(true, 4));
    EXPECT_EQ(fmSelect()->findChild<QLabel *>(QStringLiteral("lbSelect2"))->text(), QStringLiteral("Vælg en video"));
}

// ---- Page changes ----------------------------------------------------------------------

struct CodeCase
{
    const char *name;
    const char *code;
    bool english;
};
void PrintTo(const CodeCase &c, std::ostream *os)
{
    *os << c.name;
}

class PageChangeCodes : public ActionEditor, public ::testing::WithParamInterface<CodeCase>
{
};

TEST_P(PageChangeCodes, PickedNamesBecomeStoredCodes)
{
    const CodeCase c = GetParam();
    // The special lines are matched by their text in the current language, so "#Random Page" needs
    // English where "#Tilfældig" needs Danish. The fixture's destructor sets Danish again.
    if (c.english)
        core::setUILanguage(core::Language::English);
    EXPECT_EQ(PageChangeTargetCode(QString::fromUtf8(c.name), pageList().lists.names, pageList().lists.numbers),
              QLatin1String(c.code));
}

// An ordinary page gives its number from the list, so "Midte" becomes 2. The end page is an
// exception: "Slut" becomes the special code 999996 and not its listed number 1000000. A name that
// is not listed gives an empty code, which the caller has to treat as no page.
INSTANTIATE_TEST_SUITE_P(Names, PageChangeCodes,
                         ::testing::Values(CodeCase{"Midte", "2", false}, CodeCase{"#Frem", "999998", false},
                                           CodeCase{"Slut", "999996", false}, CodeCase{"#Tilfældig", "999994", false},
                                           CodeCase{"#Random Page", "999994", true},
                                           CodeCase{"#Sidst besøgte", "999999", false},
                                           CodeCase{"Ingen", "", false}));

/// Runs the page-change picker: clicks `line` of the local list, then OK.
void pickLocal(const QString &line)
{
    // The runner is called later, when the click opens the dialog, so the line is captured by
    // value. The cast relies on the next dialog being the page-change picker; a test that opens
    // another kind must set its own runner first.
    setModalRunner(
        [line](QDialog *dialog) { return test::PickPageChangeLine(static_cast<TfmSideskift *>(dialog), line); });
}

TEST_F(ActionEditor, ForwardStoresItsCodeAndDropsTheOtherProject)
{
    // A page change into another project was set before. If this key stayed behind, the new local
    // target would still be shown and followed as a page of the old project.
    main.ProjectIni().writeString(QStringLiteral("K1S1"), QStringLiteral("MK_2P"), QStringLiteral("..\\Old\\Old.qtb"));
    select("K1S1");
    pickLocal(QStringLiteral("#Frem"));
    click("btnSideskiftMK");
    EXPECT_EQ(read(QStringLiteral("K1S1"), "SkiftTil"), QStringLiteral("999998"));
    EXPECT_EQ(read(QStringLiteral("K1S1"), "MK_2P"), QStringLiteral("<none>"));
    EXPECT_EQ(button("btnSideskiftMK")->text(), QStringLiteral("#Frem"));
}

TEST_F(ActionEditor, EnglishRandomPageOffersTheRandomPageWindow)
{
    // Set before the selection and the pick, since the picker's special lines are offered in the
    // current language. The stored code is the same 999994 as for the Danish line.
    core::setUILanguage(core::Language::English);
    selectPage();
    pickLocal(QStringLiteral("#Random Page"));
    click("btnSideskiftSV");
    EXPECT_EQ(read(QStringLiteral("Side1"), "SideVisSkiftTil"), QStringLiteral("999994"));
    EXPECT_TRUE(neighbours.calls.contains(QStringLiteral("random")));
}

TEST_F(ActionEditor, UnlistedNameKeepsThePickerOpen)
{
    select("K1S1");
    setModalRunner([](QDialog *dialog) {
        // OK is pressed with no page chosen, so the message ends in an empty name. The runner then
        // returns Rejected, as if the author had closed the picker, and nothing may have been
        // stored.
        static_cast<TfmSideskift *>(dialog)->btnOK->click();
        return int(QDialog::Rejected);
    });
    click("btnSideskiftMK");
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information).value(0),
              QStringLiteral("Der er ingen side med navnet: "));
    EXPECT_EQ(inMemory(QStringLiteral("K1S1"), "SkiftTil"), QStringLiteral("<none>"));
}

TEST_F(ActionEditor, OutsideEditModeNothingIsPicked)
{
    select("K1S1");
    main.setEditMode(false);
    bool shown = false;
    // Records whether a dialog was opened at all; outside edit mode the click must stop at the
    // message, before the picker.
    setModalRunner([&](QDialog *) {
        shown = true;
        return 0;
    });
    click("btnSideskiftMK");
    EXPECT_FALSE(shown);
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information).value(0),
              QStringLiteral("Projektet er ikke i \"Redigeringstilstand\""));
}

TEST_F(ActionEditor, ADropPageChangeGoesToTheChosenTarget)
{
    main.ProjectIni().writeString(QStringLiteral("K1S1"), QStringLiteral("DDTargets"), QStringLiteral("T1S1 B1S1"));
    select("K1S1");
    // Set after the selection, because the refresh chooses the last target, B1S1. The page change
    // must follow the target chosen now, so it lands in DD_T1S1_Sideskift, and B1S1 gets no key.
    actionEditorState().DTDropTarget = QStringLiteral("T1S1");
    pickLocal(QStringLiteral("Midte"));
    click("btnSideskiftDD");
    EXPECT_EQ(inMemory(QStringLiteral("K1S1"), "DD_T1S1_Sideskift"), QStringLiteral("2"));
    EXPECT_EQ(inMemory(QStringLiteral("K1S1"), "DD_B1S1_Sideskift"), QStringLiteral("<none>"));
    EXPECT_EQ(inMemory(QStringLiteral("K1S1"), "Dragable"), QStringLiteral("1"));
}

TEST_F(ActionEditor, RemovingADropPageChangeTouchesTheCurrentTargetOnly)
{
    const char *keys = "[K1S1]\nDDTargets=T1S1 B1S1\nDD_T1S1_Sideskift=2\nDD_T1S1_2P=a.qtb\n"
                       "DD_B1S1_Sideskift=2\nDD_B1S1_2P=b.qtb\n";
    main.ProjectIni().loadFromBytes(QByteArray(keys));
    // The control is set directly instead of through select(), whose refresh would move the choice
    // to the last target, B1S1.
    main.SelectObject().Ctrl = main.widget().findChild<QWidget *>(QStringLiteral("K1S1"));
    actionEditorState().DTDropTarget = QStringLiteral("T1S1");
    dialogs.answerQuestion(true);
    RemovePageChangeAction(QStringLiteral("DragDrop"));
    // The page and its project path are removed as a pair for T1S1, while the pair of B1S1 keeps
    // both halves.
    EXPECT_EQ(read(QStringLiteral("K1S1"), "DD_T1S1_Sideskift"), QStringLiteral("<none>"));
    EXPECT_EQ(read(QStringLiteral("K1S1"), "DD_T1S1_2P"), QStringLiteral("<none>"));
    EXPECT_EQ(read(QStringLiteral("K1S1"), "DD_B1S1_Sideskift"), QStringLiteral("2"));
    EXPECT_EQ(read(QStringLiteral("K1S1"), "DD_B1S1_2P"), QStringLiteral("b.qtb"));
}

/// Two projects side by side: Main (the open one) and Other.
class OtherProject : public ActionEditor
{
protected:
    OtherProject()
    {
        // A project is a file with a folder of the same name beside it: Other/Other.qtp has its
        // data in Other/Other. The page lists are looked for in the tekster folder in there.
        QDir(root.path()).mkpath(QStringLiteral("Main/Main"));
        QDir(root.path()).mkpath(QStringLiteral("Other/Other/tekster"));
        main.setProjectPath(root.path() + QStringLiteral("/Main/"), QStringLiteral("Main"), QStringLiteral(".qtb"));
        other = root.path() + QStringLiteral("/Other/Other.qtp");
        // An empty file is enough, as the project only has to exist; the unnamed QFile closes it
        // at the end of the statement.
        QFile(other).open(QIODevice::WriteOnly);
    }
    // Writes the other project's page list as two files, names in sn.qtt and page numbers in
    // st.qtt. They are matched line by line, so "Quiz" on the second line belongs to the number on
    // the second line.
    void writeLists(const QByteArray &names, const QByteArray &numbers)
    {
        for (const auto &[file, bytes] : {std::pair{"sn.qtt", names}, std::pair{"st.qtt", numbers}}) {
            QFile f(root.path() + QStringLiteral("/Other/Other/tekster/") + QLatin1String(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
    }
    void pickInOther(const QString &line)
    {
        setModalRunner([this, line](QDialog *dialog) {
            auto *picker = static_cast<TfmSideskift *>(dialog);
            // Index 1 is the other project and index 0 the open one. The change handler is called
            // directly after it, and it must run before the project is chosen, as going back to
            // index 0 empties the remote project.
            picker->ComboBox1->setCurrentIndex(1);
            picker->ComboBox1Change();
            // Invoked by name through Qt's meta-object system, so renaming the slot would not
            // break the build here, only the tests that use this helper.
            QMetaObject::invokeMethod(picker, "Findprojekt1Click", Q_ARG(QString, other));
            const QList<QListWidgetItem *> found = picker->olSideskiftRemote->findItems(line, Qt::MatchExactly);
            // Without a match nothing is clicked and OK is pressed with no page chosen, which is
            // the road the tests without usable page lists take.
            if (!found.isEmpty())
                emit picker->olSideskiftRemote->itemClicked(found.first());
            picker->btnOK->click();
            return dialog->result();
        });
    }
    QTemporaryDir root;
    QString other;
};

TEST_F(OtherProject, APageThereStoresItsNumberAndTheRelativePath)
{
    // "Quiz" is on the second line, so its number is 7. The path is stored relative to the folder
    // of the open project: up from Main and into Other, with backslashes as separators.
    writeLists("Start\r\nQuiz\r\n", "1\r\n7\r\n");
    select("K1S1");
    pickInOther(QStringLiteral("Quiz"));
    click("btnSideskiftMK");
    EXPECT_EQ(inMemory(QStringLiteral("K1S1"), "SkiftTil"), QStringLiteral("7"));
    EXPECT_EQ(inMemory(QStringLiteral("K1S1"), "MK_2P"), QStringLiteral("..\\Other\\Other.qtp"));
    EXPECT_EQ(button("btnSideskiftMK")->text(), QStringLiteral("Other.qtp"));
    EXPECT_EQ(fmSideskift()->RemoteProject(), QString()) << "emptied after the pick";
    // Follows the stored path the way back. The backslashes and the step up must lead to the same
    // file that was chosen, on this platform too.
    EXPECT_EQ(QFileInfo(core::ResolveLinkedProject(main.ProjectFolder(), inMemory(QStringLiteral("K1S1"), "MK_2P"))),
              QFileInfo(other))
        << "the page change finds the project the picker stored";
}

TEST_F(OtherProject, TheStartDialogsRecentMenuChoosesTheProjectWhileThePickerShows)
{
    writeLists("Start\r\n", "4\r\n");
    TfmSideskift *picker = fmSideskift();
    // The recent menu belongs to the start dialog, but its click goes to the page-change picker
    // while that is showing. The first page of the project, "Start" with number 4, is then chosen
    // at once, without a click in the list.
    picker->show();
    StartForm()->PopUp1Click(other);
    EXPECT_EQ(picker->RemoteProject(), QStringLiteral("..\\Other\\Other.qtp"));
    EXPECT_EQ(picker->edSideskift->text(), QStringLiteral("Start"));
    EXPECT_EQ(picker->Label1->text(), QStringLiteral("i projektet: \"Other.qtp\""));
    EXPECT_EQ(picker->PageChangeTargetCode(), QStringLiteral("4"));
    picker->ComboBox1->setCurrentIndex(0);
    picker->ComboBox1Change();
    EXPECT_EQ(picker->RemoteProject(), QString()) << "back to this project";
    picker->hide();
}

TEST_F(OtherProject, WithoutPageListsNothingIsOfferedAndTheAuthorIsTold)
{
    select("K1S1");
    // The other project exists, and so does its tekster folder, but writeLists is not called, so
    // neither list file is there.
    pickInOther(QStringLiteral("Quiz"));
    click("btnSideskiftMK");
    EXPECT_EQ(inMemory(QStringLiteral("K1S1"), "SkiftTil"), QStringLiteral("<none>"));
    EXPECT_TRUE(dialogs.texts(core::ScriptedDialogService::Kind::Information).contains(QStringLiteral("Projektet har ingen sideliste.")));
}

TEST_F(OtherProject, JunkPageListsStoreNoWrongPage)
{
    QByteArray junk;
    // Stepping by 131, an odd number, runs through all 256 byte values before it repeats, so the
    // 4096 bytes hold each value 16 times, with line breaks, zero bytes and invalid UTF-8 among
    // them.
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 131) & 0xff));
    writeLists(junk, junk);
    select("K1S1");
    pickInOther(QStringLiteral("Quiz"));
    click("btnSideskiftMK");
    const QString stored = inMemory(QStringLiteral("K1S1"), "SkiftTil");
    bool number = false;
    stored.toInt(&number);
    // Either outcome is accepted, nothing stored or a whole number; what must not reach the
    // project is text from the junk.
    EXPECT_TRUE(stored == QLatin1String("<none>") || number) << stored.toStdString();
}

// ---- Timelines -------------------------------------------------------------------------

TEST_F(ActionEditor, OneTimelineIsChosenWithoutAClick)
{
    select("K1S1");
    setModalRunner([](QDialog *dialog) {
        // The page has the single timeline "Intro", so OK works without a line being clicked.
        static_cast<TfmChooseTimeline *>(dialog)->btnOK->click();
        return dialog->result();
    });
    click("btnStartTimelineMK");
    EXPECT_EQ(read(QStringLiteral("K1S1"), "StartTimelineMusKlik"), QStringLiteral("Intro"));
    // A second click on a set cell removes the timeline straight away, with neither picker nor
    // question. Had the dialog been opened, this runner would report the failure.
    setModalRunner([](QDialog *) -> int { ADD_FAILURE() << "a set timeline is removed without the picker"; return 0; });
    click("btnStartTimelineMK");
    EXPECT_EQ(read(QStringLiteral("K1S1"), "StartTimelineMusKlik"), QStringLiteral("<none>"));
}

TEST_F(ActionEditor, SeveralTimelinesClosedWithoutChoosingChangeNothing)
{
    main.ProjectIni().writeString(QStringLiteral("Side1"), QStringLiteral("TimelineStr"), QStringLiteral("Intro Outro"));
    select("K1S1");
    // The two start values cannot come from the dialog, so the checks also prove that the runner
    // was called.
    QString chosen = QStringLiteral("unread");
    int result = -1;
    setModalRunner([&](QDialog *dialog) {
        dialog->show();
        dialog->close();
        chosen = static_cast<TfmChooseTimeline *>(dialog)->chosen();
        result = dialog->result();
        return result;
    });
    click("btnStopTimelineMK");
    EXPECT_EQ(chosen, QString());
    EXPECT_EQ(result, int(QDialog::Rejected));
    EXPECT_EQ(inMemory(QStringLiteral("K1S1"), "StopTimelineMusKlik"), QStringLiteral("<none>"));

    setModalRunner([](QDialog *dialog) {
        auto *picker = static_cast<TfmChooseTimeline *>(dialog);
        picker->show();
        const QRect second = picker->lbTimelines->visualItemRect(picker->lbTimelines->item(1));
        QTest::mouseClick(picker->lbTimelines->viewport(), Qt::LeftButton, {}, second.center());
        picker->btnOK->click();
        return dialog->result();
    });
    click("btnStopTimelineMK");
    EXPECT_EQ(inMemory(QStringLiteral("K1S1"), "StopTimelineMusKlik"), QStringLiteral("Outro"));
}

TEST_F(ActionEditor, ADropTimelineMakesTheObjectDraggable)
{
    // With one target the refresh chooses T1S1, and the key is built from it as
    // DD_T1S1_StopTimeline.
    main.ProjectIni().writeString(QStringLiteral("K1S1"), QStringLiteral("DDTargets"), QStringLiteral("T1S1"));
    select("K1S1");
    setModalRunner([](QDialog *dialog) {
        static_cast<TfmChooseTimeline *>(dialog)->btnOK->click();
        return dialog->result();
    });
    click("btnStopTimelineDD");
    EXPECT_EQ(inMemory(QStringLiteral("K1S1"), "DD_T1S1_StopTimeline"), QStringLiteral("Intro"));
    EXPECT_EQ(inMemory(QStringLiteral("K1S1"), "Dragable"), QStringLiteral("1"));
    click("btnStopTimelineDD");
    EXPECT_EQ(inMemory(QStringLiteral("K1S1"), "DD_T1S1_StopTimeline"), QStringLiteral("<none>"));
}

// ---- Selection rules and the other families ----------------------------------------------

TEST_F(ActionEditor, PointsRowShowPassesWithoutSelectionHideDoesNot)
{
    // In the points row the two buttons follow different rules without a selection: hide stops
    // with the message, show goes on to pick.
    main.SelectObject().Ctrl = nullptr;
    click("btnHidePO");
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information).value(0),
              QStringLiteral("Select the page or an object"));
    // Cancels the pick that show starts; without it the click below would not return. The number
    // of messages staying at 1 is what tells the two buttons apart.
    whilePicking([] { fmSelect()->btnAnnullerClick(); });
    click("btnShowPO");
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information).size(), 1) << "show went on to the picker";
}

TEST_F(ActionEditor, CloseTogglesAndStartVideoWithoutAVideoClearsTheKeys)
{
    select("K1S1");
    click("btnAfslutMI");
    EXPECT_EQ(read(QStringLiteral("K1S1"), "AfslutMusInd"), QStringLiteral("1"));
    EXPECT_EQ(button("btnAfslutMI")->text(), QString());
    click("btnAfslutMI");
    // Switching off stores "0" and leaves the key in place, unlike the lists and timelines, whose
    // keys are removed.
    EXPECT_EQ(read(QStringLiteral("K1S1"), "AfslutMusInd"), QStringLiteral("0"));

    // With the video gone from the page its leftovers are stale. The click is on the MK cell, yet
    // the key of the MU row goes too, as does Autostart in the section Video1.
    main.removeObject(QStringLiteral("V1S1"));
    main.ProjectIni().writeString(QStringLiteral("K1S1"), QStringLiteral("StartVideoMusUd"), QStringLiteral("V1S1"));
    main.ProjectIni().writeBool(QStringLiteral("Video1"), QStringLiteral("Autostart"), true);
    click("btnStartVideoMK");
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information).value(0),
              QStringLiteral("Der er ikke indsat en video på siden endnu"));
    EXPECT_EQ(read(QStringLiteral("K1S1"), "StartVideoMusUd"), QStringLiteral("<none>"));
    EXPECT_EQ(read(QStringLiteral("Video1"), "Autostart"), QStringLiteral("<none>"));
}

TEST_F(ActionEditor, ALinksPageChangeIsRemovedFromTheLinkSection)
{
    // The link and its text field hold the same page number in different sections, so the removal
    // has to be judged by section and not by value.
    main.ProjectIni().loadFromBytes("[LT1S1_2]\nLinkKlikSkiftTil=2\n[T1S1]\nSkiftTil=2\n");
    main.SelectObject().Ctrl = main.widget().findChild<QWidget *>(QStringLiteral("T1S1"));
    main.SelectObject().sTag = QStringLiteral("LT1S1_2");
    main.setLinkSelected(true);
    UpdateActionEditor(QStringLiteral("LT1S1_2"));
    dialogs.answerQuestion(true);
    click("btnSideskiftMK");
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Question).value(0),
              QStringLiteral("Vil du fjerne eksisterende \"Sideskift\""));
    EXPECT_EQ(inMemory(QStringLiteral("LT1S1_2"), "LinkKlikSkiftTil"), QStringLiteral("<none>"));
    EXPECT_EQ(inMemory(QStringLiteral("T1S1"), "SkiftTil"), QStringLiteral("2")) << "the field's own click keeps its";
}

TEST_F(ActionEditor, StartVideoPicksAVideoAndASecondClickRemovesIt)
{
    main.widget().show();
    select("K1S1");
    // A plain click without Shift both picks the video and ends the pick.
    whilePicking([this] { QTest::mouseClick(main.widget().findChild<QWidget *>(QStringLiteral("V1S1")), Qt::LeftButton); });
    click("btnStartVideoMI");
    EXPECT_EQ(inMemory(QStringLiteral("K1S1"), "StartVideoMusInd"), QStringLiteral("V1S1"));
    EXPECT_EQ(button("btnStartVideoMI")->text(), QStringLiteral("V1S1"));
    click("btnStartVideoMI");
    EXPECT_EQ(inMemory(QStringLiteral("K1S1"), "StartVideoMusInd"), QStringLiteral("<none>"));
}

TEST_F(ActionEditor, ClosingTheDropRowsSoundPanelBringsTheDropPanelBack)
{
    select("K1S1");
    QWidget *dropPanel = status->findChild<QWidget *>(QStringLiteral("gbDragDrop"));
    status->show();
    dropPanel->show();
    click("btnLydDD");
    EXPECT_FALSE(status->pnlLyd->isHidden());
    // Hidden by hand so that the next check can tell that closing the sound panel brought it back.
    dropPanel->hide();
    QTest::mouseClick(status->findChild<QPushButton *>(QStringLiteral("btnLukLyd")), Qt::LeftButton);
    EXPECT_TRUE(status->pnlLyd->isHidden());
    EXPECT_FALSE(dropPanel->isHidden());

    // The same close button with the panel opened from the click row: the drop panel is still
    // showing from before, and it must be gone afterwards.
    click("btnLydMK");
    EXPECT_FALSE(status->pnlLyd->isHidden());
    QTest::mouseClick(status->findChild<QPushButton *>(QStringLiteral("btnLukLyd")), Qt::LeftButton);
    EXPECT_TRUE(dropPanel->isHidden()) << "only the drop row's panel brings it back";
    status->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(status->windowTitle(), QStringLiteral("Point"));
    click("btnLydPV");
    // There is one sound panel for the whole window, and it is moved to the tab whose row opened
    // it. Closing the window moves it back to the first tab, which the parent check further down
    // confirms.
    EXPECT_EQ(status->pnlLyd->parentWidget(), status->PageControl1->widget(2)) << "on the points tab";
    status->close();
    EXPECT_TRUE(status->pnlLyd->isHidden()) << "closing the window closes the panel";
    EXPECT_EQ(status->pnlLyd->parentWidget(), status->PageControl1->widget(0));
    status->PageControl1->setCurrentIndex(0);
}

// A click programmed from the action editor with a show list, a page change and a
// timeline, each removed again by a second click.
TEST_F(ActionEditor, AClickIsProgrammedAndUnprogrammed)
{
    select("K1S1");
    main.widget().show();
    // The Shift click adds B1S1 and keeps the pick open; the plain click adds T1S1 and ends it, so
    // no key release is needed.
    whilePicking([this] {
        QTest::mouseClick(main.widget().findChild<QWidget *>(QStringLiteral("B1S1")), Qt::LeftButton, Qt::ShiftModifier);
        QTest::mouseClick(main.widget().findChild<QWidget *>(QStringLiteral("T1S1")), Qt::LeftButton);
    });
    click("btnShowMK");
    pickLocal(QStringLiteral("Midte"));
    click("btnSideskiftMK");
    setModalRunner([](QDialog *dialog) {
        static_cast<TfmChooseTimeline *>(dialog)->btnOK->click();
        return dialog->result();
    });
    click("btnStartTimelineMK");

    EXPECT_EQ(read(QStringLiteral("K1S1"), "MusKlikVis"), QStringLiteral("B1S1 T1S1"));
    // B1S1 had no start visibility, so storing the show list gave it 0.
    EXPECT_EQ(read(QStringLiteral("B1S1"), "VisObjekt"), QStringLiteral("0"));
    EXPECT_EQ(read(QStringLiteral("K1S1"), "SkiftTil"), QStringLiteral("2"));
    EXPECT_EQ(read(QStringLiteral("K1S1"), "StartTimelineMusKlik"), QStringLiteral("Intro"));
    EXPECT_EQ(button("btnShowMK")->text(), QStringLiteral("B1S1 T1S1"));

    // Two answers for three removals: the show list and the page change ask first, the timeline
    // does not.
    dialogs.answerQuestion(true);
    dialogs.answerQuestion(true);
    click("btnShowMK");
    click("btnSideskiftMK");
    click("btnStartTimelineMK");
    for (const char *key : {"MusKlikVis", "SkiftTil", "MK_2P", "StartTimelineMusKlik"})
        EXPECT_EQ(read(QStringLiteral("K1S1"), key), QStringLiteral("<none>")) << key;
    EXPECT_EQ(button("btnShowMK")->text(), QStringLiteral("0"));
}

// ---- Small windows ---------------------------------------------------------------------

TEST_F(ActionEditor, CancelledTransmitPromptKeepsUnassigned)
{
    // Set beforehand, so that cancelling must leave the target exactly as it was.
    TransmitTarget() = QStringLiteral("Unassigned");
    fmTransmitEvent()->show();
    QTest::mouseClick(fmTransmitEvent()->btnAnnuller, Qt::LeftButton);
    EXPECT_EQ(TransmitTarget(), QStringLiteral("Unassigned"));
    EXPECT_FALSE(fmTransmitEvent()->isVisible());
}

TEST_F(ActionEditor, TimeEventsRunOnlyWhileShown)
{
    TfmTimeEvents *window = fmTimeEvents();
    EXPECT_FALSE(window->Timer1->isActive());
    window->show();
    EXPECT_TRUE(window->Timer1->isActive());
    // Called directly to fill the list without waiting for the timer's interval.
    window->Timer1Timer();
    EXPECT_EQ(window->ListBox1->count(), 7);
    EXPECT_TRUE(window->ListBox1->item(0)->text().startsWith(QLatin1String("Hour     = ")));
    window->hide();
    EXPECT_FALSE(window->Timer1->isActive());
}

// The main window finds the action editor by the name it registers under: clearing the
// selection empties the shown editor, so no trigger of the object left is offered.
TEST_F(ActionEditor, ClearingTheSelectionEmptiesTheShownEditor)
{
    select("K1S1");
    status->show();
    ASSERT_TRUE(button("btnSideskiftMK")->isVisible());
    // Enabled by hand, so that finding them disabled afterwards is the work of ClearSelection and
    // not how they happened to start. The status window must be shown for this test, as isVisible
    // also depends on the parents.
    for (const char *name : {"cbMI", "cbMu", "cbRT"})
        status->findChild<QWidget *>(QLatin1String(name))->setEnabled(true);
    ClearSelection();
    EXPECT_FALSE(button("btnSideskiftMK")->isVisible());
    EXPECT_FALSE(button("btnLydMK")->isVisible());
    for (const char *name : {"cbMI", "cbMu", "cbRT"})
        EXPECT_FALSE(status->findChild<QWidget *>(QLatin1String(name))->isEnabled()) << name;
    status->hide();
}

} // namespace

// ---- Removing one list of a page or a drop ------------------------------------------------

struct OwnListCase
{
    // The two letters at the end of a button's name give its row: SV for the page, DD for the drop
    // target.
    const char *button;  ///< the set button that is clicked
    const char *section; ///< "page" for Side1
    const char *removed;
    const char *kept;
};
void PrintTo(const OwnListCase &c, std::ostream *os)
{
    *os << c.button;
}

class RemovingOneList : public ActionEditor, public ::testing::WithParamInterface<OwnListCase>
{
};

TEST_P(RemovingOneList, TakesOnlyTheClickedListsKey)
{
    // The show list and the hide list are two actions: removing one once took both.
    const OwnListCase c = GetParam();
    core::IniDocument &ini = main.ProjectIni();
    // Both lists of the page and both lists of the drop are set in every case. Show lists hold
    // B1S1 and hide lists B2S1, so the value that is left also tells which list it came from.
    ini.writeString(QStringLiteral("Side1"), QStringLiteral("SideVisVisObjekt"), QStringLiteral("B1S1"));
    ini.writeString(QStringLiteral("Side1"), QStringLiteral("SideVisSkjulObjekt"), QStringLiteral("B2S1"));
    ini.writeString(QStringLiteral("K1S1"), QStringLiteral("DDTargets"), QStringLiteral("T1S1"));
    ini.writeString(QStringLiteral("K1S1"), QStringLiteral("DD_T1S1_Vis"), QStringLiteral("B1S1"));
    ini.writeString(QStringLiteral("K1S1"), QStringLiteral("DD_T1S1_Skjul"), QStringLiteral("B2S1"));
    const bool page = QLatin1String(c.section) == QLatin1String("page");
    const QString section = page ? QStringLiteral("Side1") : QStringLiteral("K1S1");
    actionEditorState().DTDropTarget = QStringLiteral("T1S1");
    if (page)
        selectPage();
    else
        select("K1S1");
    // The click means removal only when the cell counts as set; on an empty cell it would start a
    // pick and wait.
    ASSERT_TRUE(button(c.button)->isSet()) << c.button;
    dialogs.answerQuestion(true);
    click(c.button);
    EXPECT_EQ(read(section, c.removed), QStringLiteral("<none>"));
    // The kept key is recognised as a hide list by "Skjul" in its name: for btnShowDD,
    // DD_T1S1_Skjul must still hold B2S1.
    const bool keptIsHideList = QLatin1String(c.kept).contains(QLatin1String("Skjul"));
    EXPECT_EQ(read(section, c.kept), keptIsHideList ? QStringLiteral("B2S1") : QStringLiteral("B1S1"));
    // The one queued answer must have been used, which proves that the removal asked first.
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RemovingOneList,
    ::testing::Values(OwnListCase{"btnShowSV", "page", "SideVisVisObjekt", "SideVisSkjulObjekt"},
                      OwnListCase{"btnHideSV", "page", "SideVisSkjulObjekt", "SideVisVisObjekt"},
                      OwnListCase{"btnShowDD", "K1S1", "DD_T1S1_Vis", "DD_T1S1_Skjul"},
                      OwnListCase{"btnHideDD", "K1S1", "DD_T1S1_Skjul", "DD_T1S1_Vis"}));

// ---- Feedback on the programmed show ------------------------------------------------------

TEST_F(ActionEditor, ProgrammingShowSaysTheTargetStartsHidden)
{
    main.widget().show();
    status->show();
    select("K1S1");
    auto *note = status->findChild<QLabel *>(QStringLiteral("lbStartsHidden"));
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isHidden()) << "nothing is programmed yet";
    // B1S1 is new to the show list and starts hidden; B2S1 was already set visible.
    whilePicking([this] {
        QTest::mouseClick(main.widget().findChild<QWidget *>(QStringLiteral("B1S1")), Qt::LeftButton, Qt::ShiftModifier);
        QTest::mouseClick(main.widget().findChild<QWidget *>(QStringLiteral("B2S1")), Qt::LeftButton, Qt::ShiftModifier);
        QTest::keyRelease(fmSelect(), Qt::Key_Shift);
    });
    click("btnShowMK");
    ASSERT_EQ(inMemory(QStringLiteral("K1S1"), "MusKlikVis"), QStringLiteral("B1S1 B2S1"));
    ASSERT_EQ(inMemory(QStringLiteral("B1S1"), "VisObjekt"), QStringLiteral("0"));
    EXPECT_TRUE(note->isVisible());
    // Both objects are in the show list, but B2S1 has VisObjekt=1 from the fixture, so the note
    // names B1S1 alone.
    EXPECT_EQ(note->text(), QStringLiteral("Starter skjult på siden: B1S1"));

    core::setUILanguage(core::Language::English);
    // Selected again because the note's text is made during the refresh; changing the language
    // alone is not expected to rewrite it.
    select("K1S1");
    EXPECT_EQ(note->text(), QStringLiteral("Starts hidden on the page: B1S1"));

    select("B2S1");
    EXPECT_TRUE(note->isHidden()) << "another object's actions hide nothing";
    status->hide();
}

TEST_F(ActionEditor, ShowAndHideCellsNameTheTargetsCaptions)
{
    main.widget().show();
    status->show();
    main.ProjectIni().writeString(QStringLiteral("B2S1"), QStringLiteral("Caption"), QStringLiteral("Videre"));
    // This is the prompt text a new button carries, not something the author wrote, so B1S1 is
    // listed by its bare name. B2S1 has a real caption, which is added in quotes after the name.
    main.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("Caption"),
                                  QStringLiteral("Dobbeltklik for at ændre tekst og farve"));
    select("K1S1");
    whilePicking([this] {
        for (const char *name : {"B1S1", "B2S1"})
            QTest::mouseClick(main.widget().findChild<QWidget *>(QLatin1String(name)), Qt::LeftButton, Qt::ShiftModifier);
        QTest::keyRelease(fmSelect(), Qt::Key_Shift);
    });
    click("btnHideMI");
    EXPECT_EQ(inMemory(QStringLiteral("K1S1"), "MusIndSkjul"), QStringLiteral("B1S1 B2S1")) << "names are stored";
    EXPECT_EQ(button("btnHideMI")->text(), QStringLiteral("B1S1 B2S1 \"Videre\"")) << "a new button's prompt is no caption";
    EXPECT_EQ(button("btnHideMI")->toolTip(), QStringLiteral("Valgte objekter B1S1 B2S1 \"Videre\""));
    status->hide();
}

// An emptied cell with a bare frame, or a bare "K0S1", left the author guessing what a
// start, stop, video or drop cell was set to.
TEST_F(ActionEditor, TimelineVideoAndDropCellsNameWhatTheyStartAndTheObjectsCaptions)
{
    main.widget().show();
    status->show();
    core::IniDocument &ini = main.ProjectIni();
    ini.writeString(QStringLiteral("V1S1"), QStringLiteral("Caption"), QStringLiteral("Film om dyr"));
    ini.writeString(QStringLiteral("B2S1"), QStringLiteral("Caption"), QStringLiteral("Kurven"));
    ini.writeString(QStringLiteral("K1S1"), QStringLiteral("Caption"), QStringLiteral("Æblet"));
    ini.writeString(QStringLiteral("K1S1"), QStringLiteral("StartTimelineMusKlik"), QStringLiteral("Intro"));
    ini.writeString(QStringLiteral("K1S1"), QStringLiteral("StopTimelineMusUd"), QStringLiteral("Intro"));
    ini.writeString(QStringLiteral("K1S1"), QStringLiteral("DDTargets"), QStringLiteral("B2S1"));
    // The target B2S1 is also in its own show list, so its caption has to appear in the cell as
    // well as in the target list.
    ini.writeString(QStringLiteral("K1S1"), QStringLiteral("DD_B2S1_Vis"), QStringLiteral("B1S1 B2S1"));
    ini.writeString(QStringLiteral("K1S1"), QStringLiteral("DD_B2S1_StartVideo"), QStringLiteral("V1S1"));
    ini.writeString(QStringLiteral("K1S1"), QStringLiteral("DD_B2S1_StopTimeline"), QStringLiteral("Intro"));
    select("K1S1");
    // The video is picked by a real click on it, as the author does.
    whilePicking([this] { QTest::mouseClick(main.widget().findChild<QWidget *>(QStringLiteral("V1S1")), Qt::LeftButton); });
    click("btnStartVideoMK");
    ASSERT_EQ(inMemory(QStringLiteral("K1S1"), "StartVideoMusKlik"), QStringLiteral("V1S1")) << "the name is stored";

    // Videos are shown with their captions and timelines by name alone. The last row is a cell
    // with nothing set, where "0" has to remain.
    const struct
    {
        const char *cell, *text, *hint;
    } cells[] = {
        {"btnStartVideoMK", "V1S1 \"Film om dyr\"", "Valgte objekter V1S1 \"Film om dyr\""},
        {"btnStartTimelineMK", "Intro", "Valgte tidslinier Intro"},
        {"btnStopTimelineMU", "Intro", "Valgte tidslinier Intro"},
        {"btnStartTimelineMI", "0", nullptr},
    };
    for (const auto &c : cells) {
        // Adds the cell's name to a failure inside the loop, where the line number would be the
        // same for all four.
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(button(c.cell)->text(), QString::fromUtf8(c.text));
        if (c.hint)
            EXPECT_EQ(button(c.cell)->toolTip(), QString::fromUtf8(c.hint));
    }

    // The drop row of the chosen target.
    status->OpdaterDragDropPanel(QStringLiteral("K1S1"));
    EXPECT_EQ(button("btnShowDD")->text(), QStringLiteral("B1S1 B2S1 \"Kurven\""));
    EXPECT_EQ(button("btnHideDD")->text(), QStringLiteral("0"));
    EXPECT_EQ(button("btnStartVideoDD")->text(), QStringLiteral("V1S1 \"Film om dyr\""));
    EXPECT_EQ(button("btnStopTimelineDD")->text(), QStringLiteral("Intro"));
    EXPECT_EQ(button("btnStartTimelineDD")->text(), QStringLiteral("0"));
    // The target list shows the kinds and captions and still chooses by name.
    auto *list = status->findChild<QListWidget *>(QStringLiteral("ListBox1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("B2S1 Billede \"Kurven\""));
    // The line's text and the target's name are no longer the same string, so the lookup must go
    // by the stored name. The full line as a search text finds nothing.
    EXPECT_TRUE(IsInDropTargetList(QStringLiteral("B2S1")));
    EXPECT_FALSE(IsInDropTargetList(QStringLiteral("B2S1 Billede \"Kurven\"")));
    SelectDropTarget(QStringLiteral("B2S1"));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(actionEditorState().DTDropTarget, QStringLiteral("B2S1"));
    auto *slip = status->findChild<QGroupBox *>(QStringLiteral("gbSlip"));
    ASSERT_NE(slip, nullptr);
    // The title names both sides of the drop, the dragged object first and then the chosen target,
    // each with its caption.
    EXPECT_EQ(slip->title(), QStringLiteral("Når K1S1 \"Æblet\" slippes på: B2S1 \"Kurven\""));
    status->hide();
}
