/*
 * Works the action editor's drag-and-drop panel and points tab through their real buttons, boxes
 * and lists, then compares the project keys, the window's texts and the calls made to the main
 * window. The fixture fills a page, shows the status window and opens the panel; select() then
 * sets the selection and refreshes the editor, which has to happen before a command is pressed.
 * Answers to the object picker are queued before the press that opens it. Status window, picker,
 * editor state, page list and language are shared between tests, so the fixture resets them on its
 * way in or out.
 */
#include "editor/events/drag_drop_panel.h"

#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "editor/events/action_editor.h"
#include "editor/events/action_writers.h"
#include "editor/events/pages/show_page_neighbours.h"
#include "editor/events/select_form.h"
#include "editor/events/status_form.h"
#include "editor/fake_main_window.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/page_lists.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <tuple>

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

/// A page 1 with a button K1S1, pictures B1S1 and B2S1, a text field T1S1 and a video
/// V1S1, and the action editor showing its drag-and-drop panel.
class DragDropPanel : public ::testing::Test
{
protected:
    // The extra text follows the [Side1] header, so lines without a header of their own would
    // become keys of page 1.
    explicit DragDropPanel(const QString &extra = QString())
        : main(QStringLiteral("[Side1]\n") + extra)
    {
        for (const char *name : {"K1S1", "B1S1", "B2S1", "T1S1", "V1S1"})
            main.addObject(QLatin1String(name));
        // Names and numbers belong together by position: page number 2 is shown as "Midte".
        pageList().lists.names = QStringList{"Forside", "Midte", "Slut"};
        pageList().lists.numbers = QStringList{"1", "2", "1000000"};
        // A shared window that the fixture does not own; it is closed in the destructor, not
        // deleted.
        status = fmStatus();
        status->PageControl1->setCurrentIndex(0);
        // Gives the editor a fresh state before the window is shown, so no drop target from an
        // earlier test is left.
        actionEditorState() = ActionEditorState();
        status->show();
        btnDragDropClick();
    }
    ~DragDropPanel() override
    {
        status->close();
        pageList() = EditorPageList();
        // Some tests switch to English, and the Danish texts expected elsewhere depend on this
        // step.
        core::setUILanguage(core::Language::Danish);
        fmSelect()->hide();
    }

    /// Selects the objects in order; the last is the selected control.
    void select(const QStringList &names)
    {
        // A text link left selected would point the editor at the link instead of the object, so
        // the link flag and its section name are cleared first.
        main.setLinkSelected(false);
        main.SelectObject().sTag.clear();
        main.SelectObject().Ctrl = main.widget().findChild<QWidget *>(names.last());
        main.selectList = names;
        UpdateActionEditor(names.last());
    }
    /// Picks `names` in the object picker once the command opens it.
    static void pickWhenAsked(const QStringList &names)
    {
        // The command blocks in the picker, so the picks have to be queued beforehand. A zero
        // timer fires when the event loop next runs, which is inside the open picker. The flag is
        // true while more names follow: for two names the calls pass true, then false.
        QTimer::singleShot(0, [names] {
            for (qsizetype i = 0; i < names.size(); ++i)
                fmSelect()->ToggleName(names.at(i), i + 1 < names.size());
        });
    }
    QString onDisk(const QString &section, const char *key) const
    {
        return core::IniDocument(main.project().projectFile())
            .readString(section, QLatin1String(key), QStringLiteral("<none>"));
    }
    // Reads the open document, which may be ahead of the file. Comparing it with onDisk shows
    // whether a command has saved.
    QString inMemory(const QString &section, const char *key)
    {
        return main.ProjectIni().readString(section, QLatin1String(key), QStringLiteral("<none>"));
    }
    template <typename T>
    T *part(const char *name) const
    {
        return status->findChild<T *>(QLatin1String(name));
    }
    void press(const char *name) { QTest::mouseClick(part<QPushButton>(name), Qt::LeftButton); }
    // A check box reacts to clicks on its box and text but not on the empty space beside them. A
    // click in the middle of a wide one could miss, hence the point near the left edge.
    void tick(const char *name) { QTest::mouseClick(part<QCheckBox>(name), Qt::LeftButton, {}, QPoint(5, 5)); }
    // Builds the cell's name from its family: "Show" gives btnShowDD.
    QString dropCaption(const char *family) const
    {
        return status->button(QStringLiteral("btn") + QLatin1String(family) + QStringLiteral("DD"))->text();
    }
    QListWidget *targets() const { return part<QListWidget>("ListBox1"); }
    QString slipTitle() const { return part<QGroupBox>("gbSlip")->title(); }

    test::FakeMainWindow main;
    core::ScopedScriptedDialogs dialogs;
    TfmStatus *status = nullptr;
};

// K1S1 has no DDTargets key here, so there is no target to choose when the panel opens. The
// invented target and the drop row shown by hand must both be gone after the click.
TEST_F(DragDropPanel, OpeningThePanelForgetsTheTargetAndHidesTheDropRow)
{
    select({QStringLiteral("K1S1")});
    actionEditorState().DTDropTarget = QStringLiteral("B1S1");
    part<QWidget>("pnlDragDrop")->show();
    QTest::mouseClick(part<QPushButton>("btnDragDrop"), Qt::LeftButton);
    EXPECT_FALSE(part<QWidget>("gbDragDrop")->isHidden());
    EXPECT_TRUE(part<QWidget>("pnlDragDrop")->isHidden());
    EXPECT_EQ(actionEditorState().DTDropTarget, QString());
    EXPECT_EQ(slipTitle(), QString());
}

// One pick is written to both selected objects, together with Dragable=1 and an explicit
// JumpBack=0. Since there is just one target, it is chosen at once and its row of actions opens.
// The title names B2S1, the last of the selection.
TEST_F(DragDropPanel, TargetsAddedToTwoObjectsMakeBothDraggableWithoutJumpingBack)
{
    select({QStringLiteral("B1S1"), QStringLiteral("B2S1")});
    pickWhenAsked({QStringLiteral("T1S1")});
    press("btnAddDD");
    for (const char *object : {"B1S1", "B2S1"}) {
        EXPECT_EQ(onDisk(QLatin1String(object), "DDTargets"), QStringLiteral("T1S1")) << object;
        EXPECT_EQ(onDisk(QLatin1String(object), "Dragable"), QStringLiteral("1")) << object;
        EXPECT_EQ(onDisk(QLatin1String(object), "JumpBack"), QStringLiteral("0")) << object;
    }
    EXPECT_EQ(fmSelect()->findChild<QLabel *>(QStringLiteral("lbSelect2"))->text(),
              QStringLiteral("Klik NU på det Objekt der skal \"slippes på\""));
    EXPECT_EQ(actionEditorState().DTDropTarget, QStringLiteral("T1S1"));
    ASSERT_EQ(targets()->count(), 1);
    EXPECT_EQ(targets()->currentRow(), 0);
    // The list says which object the target is, not only its name.
    EXPECT_TRUE(targets()->item(0)->text().startsWith(QStringLiteral("T1S1 Tekstfelt"))) << targets()->item(0)->text().toStdString();
    EXPECT_EQ(slipTitle(), QStringLiteral("Når B2S1 slippes på: T1S1"));
    EXPECT_FALSE(part<QWidget>("pnlDragDrop")->isHidden());
    EXPECT_TRUE(part<QCheckBox>("cbDD")->isEnabled());
    EXPECT_TRUE(main.dragDropCalls.contains(QStringLiteral("highlight:T1S1")));
}

// Three objects get the picks T1S1 and B2S1. The video V1S1 is left out, T1S1 drops itself and
// keeps B2S1, and B1S1 takes both. An object left with no target is not made draggable either.
TEST_F(DragDropPanel, NoObjectIsItsOwnTargetAndVideosAreNeverMadeDraggable)
{
    select({QStringLiteral("V1S1"), QStringLiteral("T1S1"), QStringLiteral("B1S1")});
    pickWhenAsked({QStringLiteral("T1S1"), QStringLiteral("B2S1")});
    press("btnAddDD");
    EXPECT_EQ(onDisk(QStringLiteral("V1S1"), "Dragable"), QStringLiteral("<none>"));
    EXPECT_EQ(onDisk(QStringLiteral("V1S1"), "DDTargets"), QStringLiteral("<none>"));
    EXPECT_EQ(onDisk(QStringLiteral("T1S1"), "DDTargets"), QStringLiteral("B2S1"));
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "DDTargets"), QStringLiteral("T1S1 B2S1"));

    // A pick of the object alone leaves it as it was.
    select({QStringLiteral("B2S1")});
    pickWhenAsked({QStringLiteral("B2S1")});
    press("btnAddDD");
    EXPECT_EQ(onDisk(QStringLiteral("B2S1"), "Dragable"), QStringLiteral("<none>"));
}

// After two picks the state holds the whole text "B1S1 B2S1", which matches no single entry. No
// row is chosen and the drop row stays hidden until a click on the list settles on one target.
TEST_F(DragDropPanel, TwoPickedNamesChooseNoRowUntilAnEntryIsClicked)
{
    select({QStringLiteral("K1S1")});
    pickWhenAsked({QStringLiteral("B1S1"), QStringLiteral("B2S1")});
    press("btnAddDD");
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "DDTargets"), QStringLiteral("B1S1 B2S1"));
    EXPECT_EQ(actionEditorState().DTDropTarget, QStringLiteral("B1S1 B2S1"));
    EXPECT_EQ(targets()->currentRow(), -1);
    EXPECT_TRUE(part<QWidget>("pnlDragDrop")->isHidden()) << "no drop row for a target that is no entry";
    EXPECT_FALSE(part<QCheckBox>("cbDD")->isEnabled());
    EXPECT_EQ(slipTitle(), QString());

    // Cleared so that the later comparison sees just the calls caused by the click on the list.
    main.dragDropCalls.clear();
    // The rectangle is in the viewport's coordinates, so the click goes to the viewport and not to
    // the list widget itself.
    const QRect first = targets()->visualItemRect(targets()->item(0));
    QTest::mouseClick(targets()->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(actionEditorState().DTDropTarget, QStringLiteral("B1S1"));
    EXPECT_EQ(slipTitle(), QStringLiteral("Når K1S1 slippes på: B1S1"));
    EXPECT_EQ(main.dragDropCalls, QStringList{QStringLiteral("highlight:B1S1")});
    EXPECT_FALSE(part<QWidget>("pnlDragDrop")->isHidden());
    EXPECT_TRUE(part<QCheckBox>("cbDD")->isEnabled());
}

TEST_F(DragDropPanel, TargetCommandsWithoutASelectionAskForOne)
{
    main.SelectObject().Ctrl = main.widget().findChild<QWidget *>(QStringLiteral("K1S1"));
    // The selected control stays set while the list is emptied, which shows that these commands go
    // by the list.
    main.selectList.clear();
    press("btnAddDD");
    press("btnDeleteDD");
    tick("cbDragable");
    // One message for each of the three commands, with the same text.
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList(3, QStringLiteral("Vælg mindst et objekt")));
    EXPECT_FALSE(fmSelect()->isVisible());
}

// Gives K1S1 three targets whose actions are stored as DD_<target>_<action>. T1S1 and B1S1 have
// some, while B2S1 has none and serves as the empty case.
class DropTargets : public DragDropPanel
{
protected:
    DropTargets()
        : DragDropPanel(QStringLiteral("[K1S1]\nDDTargets=B1S1 B2S1 T1S1\nDragable=1\n"
                                       "DD_T1S1_Sideskift=999996\nDD_T1S1_Afslut=1\nDD_T1S1_Vis=B2S1\n"
                                       "DD_B1S1_StartVideo=V1S1\nDD_B1S1_Sideskift=2\n"))
    {
    }
};

TEST_F(DropTargets, RemovingOneOfSeveralTargetsStillDeletesDragable)
{
    // K1S1 starts with B1S1, B2S1 and T1S1; taking out the first must leave the other two in their
    // order.
    select({QStringLiteral("K1S1")});
    pickWhenAsked({QStringLiteral("B1S1")});
    press("btnDeleteDD");
    EXPECT_EQ(fmSelect()->findChild<QLabel *>(QStringLiteral("lbSelect2"))->text(),
              QStringLiteral("Klik NU på det Objekt der skal fravælges som \"målobjekt\""));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "DDTargets"), QStringLiteral("B2S1 T1S1"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "Dragable"), QStringLiteral("<none>"));
}

TEST_F(DropTargets, TheSummaryMarksEveryTargetAndChoosesTheLast)
{
    setActionEditorNeighbours(nullptr);
    main.dragDropCalls.clear();
    select({QStringLiteral("K1S1")});
    // The first three calls mark the targets in the order of the DDTargets list, before any of
    // them is highlighted.
    EXPECT_EQ(main.dragDropCalls.mid(0, 3), (QStringList{QStringLiteral("target:B1S1"), QStringLiteral("target:B2S1"),
                                                        QStringLiteral("target:T1S1")}));
    EXPECT_TRUE(main.dragDropCalls.contains(QStringLiteral("highlight:T1S1")));
    EXPECT_EQ(main.dragDropCalls.last(), QStringLiteral("place:K1S1:1"));
    // Rows count from 0, so 2 is T1S1, the last of the three.
    EXPECT_EQ(targets()->currentRow(), 2);
    EXPECT_EQ(slipTitle(), QStringLiteral("Når K1S1 slippes på: T1S1"));
    EXPECT_EQ(dropCaption("Sideskift"), QStringLiteral("Til slutning"));
}

struct DropRowCase
{
    const char *target;
    const char *family;
    const char *caption;
    const char *mark; ///< the mark that shows, or nullptr
};

// Takes the project from DropTargets and the values from the parameter, so each case runs on a
// freshly built page.
class DropRow : public DropTargets, public ::testing::WithParamInterface<DropRowCase>
{
};

TEST_P(DropRow, CaptionsAndMarksFollowTheChosenTargetsKeys)
{
    const DropRowCase c = GetParam();
    select({QStringLiteral("K1S1")});
    // select() has already chosen T1S1, the last target. The case's own target replaces it here.
    SelectDropTarget(QLatin1String(c.target));
    EXPECT_EQ(dropCaption(c.family), QString::fromUtf8(c.caption));
    // Cases without a mark check the caption only; they do not require a mark to be hidden.
    if (c.mark)
        EXPECT_FALSE(status->findChild<QWidget *>(QLatin1String(c.mark))->isHidden());
}

// Each action is tried with a target that has it, and mostly with one that lacks it, where the
// caption is "0". Page 2 is shown by its name "Midte", an end flag of 1 as a tick, and an object
// list by its names. Lyd has no key: its caption depends on a sound file, tested separately below.
INSTANTIATE_TEST_SUITE_P(
    Keys, DropRow,
    ::testing::Values(DropRowCase{"T1S1", "Sideskift", "Til slutning", nullptr},
                      DropRowCase{"B2S1", "Sideskift", "0", nullptr}, DropRowCase{"B1S1", "Sideskift", "Midte", nullptr},
                      DropRowCase{"T1S1", "Afslut", "\u2713", "imgAfslutDD"}, DropRowCase{"B2S1", "Afslut", "0", nullptr},
                      DropRowCase{"T1S1", "Show", "B2S1", nullptr}, DropRowCase{"B2S1", "Hide", "0", nullptr},
                      DropRowCase{"B1S1", "StartVideo", "V1S1", "imgStartVideoDD"},
                      DropRowCase{"T1S1", "StartVideo", "0", nullptr}, DropRowCase{"T1S1", "Lyd", "0", nullptr}));

TEST_F(DropTargets, ADropSoundOfAnyOfTheFourKindsShowsTheSoundMark)
{
    const QString lyd = main.DataFolder() + QStringLiteral("lyd/");
    QDir().mkpath(lyd);
    // The name is made of the dragged object, _DD_ and the target. The file stays empty, since its
    // presence is enough for the mark.
    QFile sound(lyd + QStringLiteral("K1S1_DD_B2S1.mid"));
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    sound.close();
    select({QStringLiteral("K1S1")});
    SelectDropTarget(QStringLiteral("B2S1"));
    // The cell used to turn blank: it shows the note, and its hint names the file.
    ActionButton *cell = status->button(QStringLiteral("btnLydDD"));
    EXPECT_EQ(cell->text(), QStringLiteral("\u266A"));
    EXPECT_EQ(cell->toolTip(), QStringLiteral("Indtal eller hent lydfil!: K1S1_DD_B2S1.mid"));
    EXPECT_FALSE(part<QWidget>("imgLydDD")->isHidden());
    // B1S1 has no sound file, so the caption, hint and mark of the previous target must all go
    // back to their empty form.
    SelectDropTarget(QStringLiteral("B1S1"));
    EXPECT_EQ(dropCaption("Lyd"), QStringLiteral("0"));
    EXPECT_EQ(cell->toolTip(), QStringLiteral("Indtal eller hent lydfil!"));
    EXPECT_TRUE(part<QWidget>("imgLydDD")->isHidden());
}

// "3. Bestem hvad der skal ske ved:" showed eight bare "0" cells, and the points tab its
// rows likewise: every cell now stands under its column's caption and has a hint.
TEST_F(DropTargets, EveryActionCellHasItsCaptionAboveItAndAHint)
{
    select({QStringLiteral("K1S1")});
    // B2S1 has no actions, so its cells start out unset.
    SelectDropTarget(QStringLiteral("B2S1"));
    const struct
    {
        const char *family, *head, *hint, *englishHead, *englishHint;
    } columns[] = {
        {"Show", "Vis", "Vis objekt", "Show", "Show object"},
        {"Hide", "Skjul", "Skjul objekt", "Hide", "Hide object"},
        {"Sideskift", "Sideskift", "Skift til anden side", "Page change", "Change to another page"},
        {"Lyd", "Lyd", "Indtal eller hent lydfil!", "Sound", "Record or get a sound file!"},
        {"Afslut", "Luk", "Stop projektet", "Close", "Stop the project"},
        {"StartTimeline", "Start", "Start tidslinie", "Start", "Start timeline"},
        {"StopTimeline", "Stop", "Stop tidslinie", "Stop", "Stop timeline"},
        {"StartVideo", "Start video", "Start video", "Start video", "Start video"},
    };
    // The suffix completes the names of cells and captions: btnShow with DD is btnShowDD, and its
    // caption is lbHeadDDShow.
    const QStringList rows{QStringLiteral("DD"), QStringLiteral("PO"), QStringLiteral("PV")};
    for (const bool english : {false, true}) {
        core::setUILanguage(english ? core::Language::English : core::Language::Danish);
        // The texts are set anew by this call; changing the language alone does not redo an open
        // window here.
        status->TranslateStatusForm();
        for (const QString &row : rows) {
            // The drop row is on the first tab, the other two rows on the third. The tab must be
            // in front, because the checks below ask for visible widgets.
            status->PageControl1->setCurrentIndex(row == QLatin1String("DD") ? 0 : 2);
            if (row == QLatin1String("DD"))
                QTest::mouseClick(part<QPushButton>("btnDragDrop"), Qt::LeftButton);
            int cells = 0;
            for (const auto &c : columns) {
                ActionButton *cell = status->button(QStringLiteral("btn") + QLatin1String(c.family) + row);
                if (!cell)
                    continue; // the visit row has three actions only
                ++cells;
                SCOPED_TRACE((row + QLatin1Char(' ') + QLatin1String(c.family)).toStdString());
                auto *head = status->findChild<QLabel *>(QStringLiteral("lbHead") + row + QLatin1String(c.family));
                ASSERT_NE(head, nullptr);
                EXPECT_EQ(head->text(), QString::fromUtf8(english ? c.englishHead : c.head));
                EXPECT_TRUE(head->isVisible());
                EXPECT_TRUE(cell->isVisible());
                // Both rectangles are mapped to the window's coordinates, since positions relative
                // to different parents could not be compared.
                const QRect headPlace(head->mapTo(status, QPoint(0, 0)), head->size());
                const QRect cellPlace(cell->mapTo(status, QPoint(0, 0)), cell->size());
                EXPECT_LE(headPlace.bottom(), cellPlace.top()) << "above its cell";
                // Two pixels of slack allow for centres that are rounded when widths differ.
                EXPECT_LE(std::abs(headPlace.center().x() - cellPlace.center().x()), 2) << "in its column";
                // A set cell adds its value to the hint, so the plain text is expected of unset
                // cells only.
                if (!cell->isSet())
                    EXPECT_EQ(cell->toolTip(), QString::fromUtf8(english ? c.englishHint : c.hint));
            }
            // The count keeps the skip above from hiding a cell that cannot be found: 3 are
            // expected in the visit row and 8 in the others.
            EXPECT_EQ(cells, row == QLatin1String("PV") ? 3 : 8);
        }
    }
    // A set drop cell's hint also names what it holds.
    core::setUILanguage(core::Language::Danish);
    status->TranslateStatusForm();
    status->PageControl1->setCurrentIndex(0);
    QTest::mouseClick(part<QPushButton>("btnDragDrop"), Qt::LeftButton);
    SelectDropTarget(QStringLiteral("T1S1"));
    // T1S1's show list holds B2S1, which follows the hint after a colon. The stop action has
    // nothing to name, so its hint stays plain.
    EXPECT_EQ(status->button(QStringLiteral("btnShowDD"))->toolTip(), QStringLiteral("Vis objekt: B2S1"));
    EXPECT_EQ(status->button(QStringLiteral("btnAfslutDD"))->toolTip(), QStringLiteral("Stop projektet"));
}

// The targets' list was shown only for two or more targets, and reopening the panel hid
// the actions until the target was picked again.
TEST_F(DropTargets, ReopenedThePanelShowsTheChosenTargetAndItsActions)
{
    // Gives B1S1 a single target with the same show list, so that reopening is tried with one
    // entry as well as with three.
    main.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("DDTargets"), QStringLiteral("T1S1"));
    main.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("DD_T1S1_Vis"), QStringLiteral("B2S1"));
    for (const auto &[object, target, entries] :
         {std::tuple{"K1S1", "T1S1", 3}, std::tuple{"B1S1", "T1S1", 1}}) {
        SCOPED_TRACE(object);
        select({QLatin1String(object)});
        EXPECT_TRUE(targets()->isVisible());
        EXPECT_EQ(targets()->count(), entries);
        // Closes the panel by its own button, so the click after it is a true reopening.
        press("btnLukDD");
        EXPECT_FALSE(part<QWidget>("gbDragDrop")->isVisible());
        QTest::mouseClick(part<QPushButton>("btnDragDrop"), Qt::LeftButton);
        EXPECT_TRUE(part<QWidget>("gbDragDrop")->isVisible());
        EXPECT_TRUE(part<QWidget>("pnlDragDrop")->isVisible()) << "the actions show without a new pick";
        EXPECT_EQ(actionEditorState().DTDropTarget, QString::fromLatin1(target));
        EXPECT_EQ(slipTitle(), QStringLiteral("Når %1 slippes på: %2").arg(QLatin1String(object), QLatin1String(target)));
        EXPECT_EQ(dropCaption("Show"), QStringLiteral("B2S1"));
    }
}

// Step 1 asks for a click on the object to be dragged: the window no longer lies over it.
TEST_F(DropTargets, ThePanelOpensBesideTheObjectItAsksTheAuthorToClick)
{
    // The page is given a size and shown because the test compares real screen positions of the
    // object and the window.
    QWidget &page = main.widget();
    page.setGeometry(0, 0, 800, 600);
    page.show();
    QWidget *object = page.findChild<QWidget *>(QStringLiteral("K1S1"));
    select({QStringLiteral("K1S1")});
    const QRect screen = object->screen()->availableGeometry();
    // One place lies near the left edge of the 800-wide page and one near the right, so no fixed
    // window position suits both by itself.
    for (const QPoint at : {QPoint(20, 40), QPoint(700, 40)}) {
        object->setGeometry(QRect(at, QSize(60, 40)));
        const QRect onScreen(object->mapToGlobal(QPoint(0, 0)), object->size());
        // Lays the window over the object on purpose. The assertion after it makes sure they
        // overlap; otherwise the final check could pass without the window having moved.
        status->move(onScreen.topLeft() - QPoint(10, 10));
        ASSERT_TRUE(status->frameGeometry().intersects(onScreen));
        QTest::mouseClick(part<QPushButton>("btnDragDrop"), Qt::LeftButton);
        // The test screen is smaller than the window; the object's middle, where the author
        // clicks, stays free, and the window starts on the screen.
        EXPECT_FALSE(status->frameGeometry().contains(onScreen.center())) << at.x() << "," << at.y();
        EXPECT_TRUE(screen.contains(status->frameGeometry().topLeft())) << at.x() << "," << at.y();
    }
    page.hide();
}

// An unknown name leaves the stored target at T1S1, but the list loses its current row and the
// drop row is hidden. Names are compared with case, so b2s1 is not in the list.
TEST_F(DropTargets, ANameThatIsNoEntryChangesNothing)
{
    select({QStringLiteral("K1S1")});
    ASSERT_EQ(actionEditorState().DTDropTarget, QStringLiteral("T1S1"));
    EXPECT_TRUE(IsInDropTargetList(QStringLiteral("B2S1")));
    EXPECT_FALSE(IsInDropTargetList(QStringLiteral("b2s1")));
    SelectDropTarget(QStringLiteral("X9S1"));
    EXPECT_EQ(actionEditorState().DTDropTarget, QStringLiteral("T1S1"));
    EXPECT_EQ(targets()->currentRow(), -1);
    EXPECT_TRUE(part<QWidget>("pnlDragDrop")->isHidden());
    EXPECT_FALSE(part<QCheckBox>("cbDD")->isEnabled());
}

TEST_F(DropTargets, DragOptionsWriteEveryObjectOfTheSelection)
{
    select({QStringLiteral("B1S1"), QStringLiteral("K1S1")});
    // K1S1 is draggable and B1S1 is not, so the box starts in its middle state. The first click
    // turns both on and the second removes the key from both.
    ASSERT_EQ(part<QCheckBox>("cbDragable")->checkState(), Qt::PartiallyChecked);
    main.dragDropCalls.clear();
    tick("cbDragable");
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "Dragable"), QStringLiteral("1"));
    EXPECT_EQ(main.dragDropCalls, (QStringList{QStringLiteral("drag:B1S1"), QStringLiteral("drag:K1S1")}));
    // Neither object has a JumpBack key in the project, so the two agree and this box needs no
    // middle state.
    EXPECT_FALSE(part<QCheckBox>("cbJumpBack")->isTristate());
    tick("cbDragable");
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "Dragable"), QStringLiteral("<none>"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "Dragable"), QStringLiteral("<none>"));

    tick("cbJumpBack");
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "JumpBack"), QStringLiteral("1"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "JumpBack"), QStringLiteral("1"));
    tick("cbLockOnDrop");
    // This option is stored once for the project, not per object as the two before it.
    EXPECT_EQ(onDisk(QStringLiteral("Project"), "LockOnDrop"), QStringLiteral("1"));
}

// Ticking the centring box changes the open document but does not save. The value reaches the file
// when another option, here the lock, writes the project.
TEST_F(DragDropPanel, CentringChangesTheDocumentAndTheNextWriteCarriesIt)
{
    select({QStringLiteral("K1S1")});
    tick("cbCentrer");
    EXPECT_EQ(inMemory(QStringLiteral("Project"), "DDCenter"), QStringLiteral("1"));
    EXPECT_EQ(onDisk(QStringLiteral("Project"), "DDCenter"), QStringLiteral("<none>"));
    tick("cbLockOnDrop");
    EXPECT_EQ(onDisk(QStringLiteral("Project"), "DDCenter"), QStringLiteral("1"));
    tick("cbCentrer");
    EXPECT_EQ(inMemory(QStringLiteral("Project"), "DDCenter"), QStringLiteral("<none>"));
}

// ---- Points ----------------------------------------------------------------------------

TEST_F(DragDropPanel, AMaxPointAboveThePointEventsIsStoredAndNoted)
{
    select({QStringLiteral("K1S1")});
    status->PageControl1->setCurrentIndex(2);
    // With one point event on the page, a maximum of 3 is too high and shows the note, while 1
    // just fits and hides it.
    main.pointEvents = QStringList{QStringLiteral("K1S1_MK")};
    auto *maxPoint = part<QSpinBox>("seMaxPoint");
    QLabel *note = part<QLabel>("lbNB");
    EXPECT_EQ(note->text(), QStringLiteral("Maxpoint er for stort"));
    EXPECT_TRUE(note->isHidden());
    maxPoint->setValue(3);
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "MaxPoint"), QStringLiteral("3"));
    EXPECT_FALSE(note->isHidden());
    maxPoint->setValue(1);
    EXPECT_TRUE(note->isHidden());
    maxPoint->setValue(0);
    // Zero is stored as no key at all.
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "MaxPoint"), QStringLiteral("<none>"));

    main.ProjectIni().writeInteger(QStringLiteral("Side1"), QStringLiteral("MaxPoint"), 7);
    // The key was changed behind the editor's back, so the selection is made again to have the
    // spin box read it.
    select({QStringLiteral("K1S1")});
    EXPECT_EQ(maxPoint->value(), 7);

    core::setUILanguage(core::Language::English);
    status->TranslateStatusForm();
    // Checks only that the text has changed and is not empty, which leaves the English wording
    // free to change.
    EXPECT_NE(note->text(), QStringLiteral("Maxpoint er for stort"));
    EXPECT_FALSE(note->text().isEmpty());
}

// The page display reaches the label through its neighbours interface, without any selection or
// change to the spin box.
TEST_F(DragDropPanel, ThePageShownSetsTheMaxPointNote)
{
    showPageNeighbours().SetPointNoteVisible(true);
    EXPECT_FALSE(part<QLabel>("lbNB")->isHidden());
    showPageNeighbours().SetPointNoteVisible(false);
    EXPECT_TRUE(part<QLabel>("lbNB")->isHidden());
}

TEST_F(DragDropPanel, PointEventsAreAddedOnceAndTheLastOccurrenceRemoved)
{
    select({QStringLiteral("B1S1"), QStringLiteral("K1S1")});
    status->PageControl1->setCurrentIndex(2);
    // K1S1_MK is listed twice on purpose, to show which of the two is taken away.
    main.pointEvents = QStringList{QStringLiteral("K1S1_MK"), QStringLiteral("1_SV"), QStringLiteral("K1S1_MK")};
    // Sets the box by hand so that the click after it is certain to untick it. That removes the
    // later K1S1_MK and keeps the first; B1S1 has no entry to remove.
    part<QCheckBox>("cbMK")->setChecked(true);
    tick("cbMK"); // unticks
    EXPECT_EQ(main.pointEvents, (QStringList{QStringLiteral("K1S1_MK"), QStringLiteral("1_SV")}));
    tick("cbMK");
    // K1S1_MK is already in the list, so ticking adds an entry for B1S1 alone.
    EXPECT_EQ(main.pointEvents,
              (QStringList{QStringLiteral("K1S1_MK"), QStringLiteral("1_SV"), QStringLiteral("B1S1_MK")}));
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "PEvents"), QStringLiteral("K1S1_MK 1_SV B1S1_MK"));

    part<QCheckBox>("cbSV")->setChecked(true);
    tick("cbSV");
    // 1_SV is the entry for page 1, so one removal is enough however many objects are selected.
    EXPECT_EQ(main.pointEvents, (QStringList{QStringLiteral("K1S1_MK"), QStringLiteral("B1S1_MK")}));

    // Sets the drop target directly and shows the drop controls, without which the cbDD box could
    // not be ticked. The entry joins the object and its target: K1S1_T1S1.
    actionEditorState().DTDropTarget = QStringLiteral("T1S1");
    status->DragDropButtonsShowHide(true);
    tick("cbDD");
    EXPECT_EQ(main.pointEvents.last(), QStringLiteral("K1S1_T1S1"));

    // Empties the list but leaves a PEvents key in the document. The box is then ticked and
    // unticked, and the removal of the last entries has to delete the key.
    main.pointEvents.clear();
    main.ProjectIni().writeString(QStringLiteral("Side1"), QStringLiteral("PEvents"), QStringLiteral("K1S1_MK"));
    part<QCheckBox>("cbMK")->setChecked(false);
    tick("cbMK");
    part<QCheckBox>("cbMK")->setChecked(true);
    tick("cbMK");
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "PEvents"), QStringLiteral("<none>")) << "an empty list deletes the key";
}

// The two settings differ in how they are stored. ScoreOnlyOnce belongs to the page and is written
// as 0 or 1, since a missing key already means once; PageVisitMax belongs to the project and is
// deleted at 0.
TEST_F(DragDropPanel, OncePerEventAndPageVisitsAreStored)
{
    select({QStringLiteral("K1S1")});
    status->PageControl1->setCurrentIndex(2);
    ASSERT_TRUE(part<QCheckBox>("cbScoreOnlyOnce")->isChecked()) << "a missing key scores once";
    tick("cbScoreOnlyOnce");
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "ScoreOnlyOnce"), QStringLiteral("0"));
    tick("cbScoreOnlyOnce");
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "ScoreOnlyOnce"), QStringLiteral("1"));
    part<QSpinBox>("sePageVisit")->setValue(4);
    EXPECT_EQ(onDisk(QStringLiteral("Project"), "PageVisitMax"), QStringLiteral("4"));
    part<QSpinBox>("sePageVisit")->setValue(0);
    EXPECT_EQ(onDisk(QStringLiteral("Project"), "PageVisitMax"), QStringLiteral("<none>"));
}

// Pairs a button of the points tab with the key that the new counter must carry.
struct CounterCase
{
    const char *button;
    const char *key;
};

class Counters : public DragDropPanel, public ::testing::WithParamInterface<CounterCase>
{
};

TEST_P(Counters, ANewButtonShowsTheCountInPlaceOfTheHash)
{
    // The undo store is shared between tests, so it is emptied before a new object is made.
    undoStore().reset();
    select({QStringLiteral("K1S1")});
    status->PageControl1->setCurrentIndex(2);
    press(GetParam().button);
    // The command leaves the new button selected, which is how the test gets hold of it. The cast
    // also checks its type before the button is used.
    auto *counter = qobject_cast<controls::TZelbutton *>(main.SelectObject().Ctrl);
    ASSERT_TRUE(counter);
    const QString name = counter->objectName();
    EXPECT_NE(name, QStringLiteral("K1S1"));
    EXPECT_EQ(counter->caption(), QStringLiteral("#"));
    EXPECT_EQ(onDisk(name, "Caption"), QStringLiteral("#"));
    EXPECT_EQ(onDisk(name, GetParam().key), QStringLiteral("1"));
    EXPECT_EQ(onDisk(name, "Color"), QStringLiteral("-16777201"));
    EXPECT_EQ(onDisk(name, "MouseOverColor"), QStringLiteral("-16777201"));
    EXPECT_EQ(onDisk(name, "FontSize"), QStringLiteral("20"));
    EXPECT_EQ(counter->size(), QSize(50, 50));
}

// Both buttons go through the same checks and differ only in the key they set.
INSTANTIATE_TEST_SUITE_P(Buttons, Counters,
                         ::testing::Values(CounterCase{"btnAddCounter", "PDisplay"},
                                           CounterCase{"btnAddCounter2", "PgDisplay"}));

} // namespace

// Two objects with different target lists: K1S1 drops on B1S1 and B2S1, T1S1 on V1S1.
class TwoDraggedObjects : public DragDropPanel
{
protected:
    TwoDraggedObjects() : DragDropPanel(QStringLiteral("[K1S1]\nDDTargets=B1S1 B2S1\nDragable=1\n[T1S1]\nDDTargets=V1S1\n")) {}
};

TEST_F(TwoDraggedObjects, RemovingATargetTakesItFromEachSelectedObjectsOwnList)
{
    // The list shown is the shown object's only; it must not become every object's list.
    select({QStringLiteral("T1S1"), QStringLiteral("K1S1")});
    pickWhenAsked({QStringLiteral("B1S1")});
    press("btnDeleteDD");
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "DDTargets"), QStringLiteral("B2S1"));
    EXPECT_EQ(onDisk(QStringLiteral("T1S1"), "DDTargets"), QStringLiteral("V1S1"));
}
