// The objects' context menus opened by a right click on the page of the real main window,
// the selection commands, the answer OK button's menu, the page-name menu and the speaker
// handle.

#include "controls/page/scan_frame.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/object_selection.h"
#include "editor/common/scanning_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/status_form.h"
#include "editor/mainwindow/base/main_form_timers.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/mainwindow/editing/object_menus.h"
#include "editor/objects/fm_objects.h"
#include "editor/objects/page_object_controls.h"
#include "editor/project/page_lists.h"
#include "editor/properties/button_form.h"
#include "editor/properties/effect_form.h"
#include "editor/properties/picture_properties.h"
#include "editor/properties/shape_form.h"
#include "editor/properties/tekst_form.h"
#include "editor/recording_voice.h"
#include "media/play/page_scanner.h"
#include "platform/timer.h"
#include <QListWidget>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>

using namespace quorelle;

namespace {

// The tests below lean on these values. Locked=1 and ExVideoIV=1 on B1S1 decide its lock tick and
// video item, and its TTT text is what the speaker handle reads. The 200 by 100 of B1S1 is the
// size copied by the same-size command, and the left, top and width of K2S1 are the expected place
// of the progress bar. AShape=1 separates Q2S1 from Q1S1. A changed number here needs the matching
// expectation changed too.
const char *kObjectMenusPage = R"(Objstr=B1S1 T1S1 Q1S1 Q2S1 K1S1 K2S1
[B1S1]
left=100
top=100
width=200
height=100
fileext=.png
Locked=1
ExVideoIV=1
TTT=Et billede
[T1S1]
left=400
top=100
width=200
height=100
[Q1S1]
left=400
top=400
width=60
height=60
[Q2S1]
left=500
top=400
width=60
height=60
AShape=1
[K1S1]
left=100
top=400
width=120
height=40
Caption=Knap
[K2S1]
left=250
top=400
width=100
height=40
Caption=Anden
)";

// Works on its own copy, so callers can compare two name lists without caring in which order the
// window happened to collect them.
QStringList sorted(QStringList names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// A new main window is built for each test and starts in edit mode. Tests that need test mode
// switch it themselves, with setEditMode(false) or designmode1Click.
class ObjectMenus : public test::EditPageFixture
{
protected:
    void SetUp() override { openEditPage(test::PageOneProject(kObjectMenusPage), QStringLiteral("B1S1"), QSize(20, 10)); }
    void TearDown() override
    {
        // TearDown runs even when an ASSERT has left the test early, so a popup may still be open
        // here. The menus are children of the form and are closed before the form destroys them.
        for (QMenu *menu : form->findChildren<QMenu *>())
            menu->hide();
        form.reset();
    }

    // Finds any descendant by object name, so it also reaches the handles and panels the window
    // makes for itself, such as TTB1S1 or pnlSlut. An unknown name gives null.
    QWidget *control(const char *name) { return form->findChild<QWidget *>(QLatin1String(name)); }

    /// A right click as the window system delivers it: the press, then the context-menu
    /// event. Returns the menu that opened.
    QMenu *rightClick(QWidget *target)
    {
        // A text field gets the mouse in its viewport.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(target))
            target = area->viewport();
        // The centre is taken after the switch to the viewport, because the press, the release and
        // the global position must all be in the coordinates of the widget that receives them.
        const QPoint at = target->rect().center();
        QTest::mousePress(target, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(target, Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        // The first visible menu wins. A menu left open by an earlier click could therefore be
        // returned in place of the new one, which is why tests hide a menu before they right click
        // again.
        for (QMenu *menu : form->findChildren<QMenu *>())
            if (menu->isVisible())
                return menu;
        return nullptr;
    }

    // Builds a selection without the mouse: old points are removed, the name list is replaced and
    // each named control gets its points. It leaves SelectObject() to others, so a test that needs
    // the current object as well calls SelectObjectByName.
    void select(const QStringList &names)
    {
        form->DeselectAllObjects();
        form->setMeSelectList(names);
        for (const QString &name : names)
            form->CreateSelectionPoints(control(name.toLatin1().constData()));
    }

    /// The objects that carry selection points.
    QStringList marked()
    {
        // Reads the selection from the points on the controls and not from meSelectList, so a test
        // can check that the list and what the author sees agree.
        QStringList names;
        for (const QString &name : form->meObject())
            if (form->HasSelectionPoints(control(name.toLatin1().constData())))
                names << name;
        return sorted(names);
    }

    // Looks among the menu's own child objects. An action that was added to the menu but belongs
    // to another parent is not found this way; such an item has to be searched for in
    // menu->actions(). A null menu gives a null item.
    QAction *item(QMenu *menu, const char *name) { return menu ? menu->findChild<QAction *>(QLatin1String(name)) : nullptr; }

    // Reads the project file from disk each time it is called, so a check made with it proves that
    // a value was stored and not merely changed in the open document.
    core::IniDocument savedProject() const
    {
        core::IniDocument doc;
        QFile file(project->projectFile());
        file.open(QIODevice::ReadOnly);
        doc.loadFromBytes(file.readAll());
        return doc;
    }

    // Message boxes are answered and recorded by this script for as long as the fixture lives, so
    // no test stops at a modal window and the texts shown can be compared afterwards.
    core::ScopedScriptedDialogs dialogs;
};

// The inverse is the page's objects without the selected ones: B1S1 and K1S1 out of six leave
// T1S1, Q1S1, Q2S1 and K2S1, and a second inversion gives the first two back. Names and selection
// points are checked after both steps because they are kept separately.
TEST_F(ObjectMenus, InvertingTwiceGivesTheSameSelectionAndLeavesTheObjectListAlone)
{
    const QStringList objects = form->meObject();
    ASSERT_EQ(sorted(objects), sorted({"B1S1", "T1S1", "Q1S1", "Q2S1", "K1S1", "K2S1"}));
    select({QStringLiteral("B1S1"), QStringLiteral("K1S1")});
    QAction *invert = editor::MainMenuItem(form.get(), "InvertSelection1");
    ASSERT_NE(invert, nullptr);
    EXPECT_EQ(invert->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));

    invert->trigger();
    const QStringList others = sorted({"T1S1", "Q1S1", "Q2S1", "K2S1"});
    EXPECT_EQ(sorted(form->meSelectList()), others);
    EXPECT_EQ(marked(), others);

    invert->trigger();
    EXPECT_EQ(sorted(form->meSelectList()), sorted({"B1S1", "K1S1"}));
    EXPECT_EQ(marked(), sorted({"B1S1", "K1S1"}));
    // Compared unsorted on purpose: inverting must neither remove names from the object list nor
    // change their order.
    EXPECT_EQ(form->meObject(), objects);

    // Outside edit mode the command does nothing.
    form->setEditMode(false);
    invert->trigger();
    EXPECT_EQ(sorted(form->meSelectList()), sorted({"B1S1", "K1S1"}));
}

// The first click lands on a member of a selection of two, the second on a button outside it. That
// difference alone decides whether the selection survives.
TEST_F(ObjectMenus, ARightClickOnASelectedButtonKeepsTheWholeSelectionAnOtherButtonIsSelectedAlone)
{
    select({QStringLiteral("B1S1"), QStringLiteral("K1S1")});
    QMenu *menu = rightClick(control("K1S1"));
    ASSERT_EQ(menu, form->PopupMenuButton());
    EXPECT_EQ(sorted(form->meSelectList()), sorted({"B1S1", "K1S1"}));
    EXPECT_EQ(marked(), sorted({"B1S1", "K1S1"}));
    // Both buttons open the same menu object, so without this a menu still open from the first
    // click would pass the next check even if the second click opened nothing.
    menu->hide();

    menu = rightClick(control("K2S1"));
    ASSERT_EQ(menu, form->PopupMenuButton());
    EXPECT_EQ(form->meSelectList(), QStringList{QStringLiteral("K2S1")});
    EXPECT_EQ(marked(), QStringList{QStringLiteral("K2S1")});
    // The progress bar lies along the button's top edge.
    QWidget *bar = control("ProgressBar1");
    ASSERT_NE(bar, nullptr);
    // These are the left, top and width stored for K2S1 in the page text: 250, 400 and 100.
    EXPECT_EQ(bar->x(), 250);
    EXPECT_EQ(bar->y(), 400);
    EXPECT_EQ(bar->width(), 100);
}

// Qt gives the keyboard back to the text field when the menu closes, before the chosen
// command runs; that must not make the field the object the command works on.
TEST_F(ObjectMenus, AfterEditingATextFieldEachButtonMenuCommandActsOnTheRightClickedButton)
{
    // Both tool windows are asked for before the clicks begin, so the checks in the loop are about
    // the menu command showing the window.
    editor::fmButton();
    editor::fmStatus();
    form->activateWindow();
    // Qt reports a focus widget only while one of the application's windows is active; without the
    // wait the focus check in the loop could fail for reasons that have nothing to do with the
    // menu.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto *field = qobject_cast<QAbstractScrollArea *>(control("T1S1"));
    QWidget *button = control("K1S1");
    ASSERT_TRUE(field && button);
    // Pairs a menu item's object name with the name of the tool window that must be visible once
    // the item has been chosen.
    struct Case
    {
        const char *item;
        const char *window;
    };
    const Case cases[] = {{"TilfjHandling4", "TfmStatus"}, {"Egenskaberforknap1", "TfmButton"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        // Clicking and typing makes the field both the focus widget and the current object. The
        // two asserts after it prove that starting point, without which the later checks would
        // hold even if the focus return did harm.
        QTest::mouseClick(field->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QTest::keyClicks(field, QStringLiteral("ab"));
        ASSERT_EQ(QApplication::focusWidget(), field);
        ASSERT_EQ(form->SelectObject().Ctrl, field);

        QMenu *menu = rightClick(button);
        ASSERT_EQ(menu, form->PopupMenuButton());
        QAction *action = item(menu, c.item);
        ASSERT_NE(action, nullptr);
        // The item is clicked with the mouse, not triggered, because the trouble lies in the order
        // of menu closing, focus return and command. A call to trigger() would skip the first two.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(form->SelectObject().Ctrl, button);
        EXPECT_EQ(form->meSelectList(), QStringList{QStringLiteral("K1S1")});
        QWidget *window = editor::toolWindow(QLatin1String(c.window));
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        // Hidden again so the next round starts with the main window alone.
        window->hide();
    }
}

// The effect window once answered "Vælg et objekt" for a picture the author had just
// clicked: the text field typed in before took the selection back.
TEST_F(ObjectMenus, AfterEditingATextFieldTheEffectWindowTakesThePictureClickedOnThePage)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto *field = qobject_cast<QAbstractScrollArea *>(control("T1S1"));
    QWidget *picture = control("B1S1");
    ASSERT_TRUE(field && picture);
    QTest::mouseClick(field->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::keyClicks(field, QStringLiteral("ab"));
    ASSERT_EQ(QApplication::focusWidget(), field);

    // The left click must move the current object from the field to the picture at once; the right
    // click that follows has to keep it there.
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());
    EXPECT_EQ(form->SelectObject().Ctrl, picture);
    QMenu *menu = rightClick(picture);
    ASSERT_EQ(menu, form->PopupMenuImage());
    QAction *animate = item(menu, "Animerobjekt0");
    ASSERT_NE(animate, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(animate).center());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(form->SelectObject().Ctrl, picture);

    editor::TfmEffect *effect = editor::existingFmEffect();
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(effect->isVisible());
    EXPECT_TRUE(effect->RadioGroup1->isEnabled()) << "the window works on the picture";
    // The author picks "pulse" in the window; the main window is active again first, as
    // when she comes back from the page, which hands the field its focus once more.
    form->activateWindow();
    // Delivers the activation and focus events now. Left in the queue, they would arrive after the
    // radio button was chosen, and the test would miss the moment at which the field could take
    // the selection back.
    QCoreApplication::processEvents();
    QRadioButton *pulse = effect->rbEffect[1];
    // A radio button accepts clicks on its indicator and label, not on the empty space to the
    // right, so the click goes near the left edge at half height.
    QTest::mouseClick(pulse, Qt::LeftButton, Qt::NoModifier, QPoint(5, pulse->height() / 2));
    EXPECT_TRUE(dialogs.texts(core::ScriptedDialogService::Kind::Information).isEmpty())
        << dialogs.texts(core::ScriptedDialogService::Kind::Information).join(QLatin1Char('|')).toStdString();
    // The choice with index 1 must be stored as 1 on the picture. The text field is read with 0 as
    // default, so a missing key and a stored 0 both pass, while an effect written to the wrong
    // object fails.
    EXPECT_EQ(form->ProjectIni().readInteger(QStringLiteral("B1S1"), QStringLiteral("OEEffect"), 0), 1);
    EXPECT_EQ(form->ProjectIni().readInteger(QStringLiteral("T1S1"), QStringLiteral("OEEffect"), 0), 0);
    effect->hide();
}

TEST_F(ObjectMenus, TheOpenActionEditorFollowsAnObjectChosenInTheObjectList)
{
    // The window titles compared below are the Danish ones.
    core::setUILanguage(core::Language::Danish);
    QMenu *menu = rightClick(control("K1S1"));
    ASSERT_EQ(menu, form->PopupMenuButton());
    QAction *program = item(menu, "TilfjHandling4");
    ASSERT_NE(program, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(program).center());
    editor::TfmStatus *actions = editor::fmStatus();
    ASSERT_TRUE(actions->isVisible());
    EXPECT_EQ(actions->windowTitle(), QStringLiteral("Programmering af \"Knap\""));
    // isVisibleTo asks whether a cell would be seen if the window were shown, so a cell hidden on
    // its own does not count. The bool adds 0 or 1 to the sum.
    auto shownCells = [actions] {
        int shown = 0;
        for (QWidget *cell : actions->findChildren<editor::ActionButton *>())
            shown += cell->isVisibleTo(actions);
        return shown;
    };
    const int cells = shownCells();
    // Proves that the grid had cells to begin with, so the count after the change of object means
    // something.
    ASSERT_GT(cells, 0);

    editor::TfmObjects *objects = editor::fmObjects();
    objects->show();
    objects->RefreshObjectList();
    QListWidget *list = objects->lwObjects();
    // An exact match finds the row because a picture is listed by its bare name; buttons and texts
    // carry their caption after it.
    const QList<QListWidgetItem *> rows = list->findItems(QStringLiteral("B1S1"), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    // The row's rectangle is relative to the viewport. For a row scrolled out of view its centre
    // would lie outside, and the click would miss.
    list->scrollToItem(rows.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(rows.first()).center());
    EXPECT_EQ(form->SelectObject().Ctrl, control("B1S1"));
    // The editor is already open and follows the new choice: its title goes from the button's
    // caption, "Knap", to "Billede" for the picture.
    EXPECT_EQ(actions->windowTitle(), QStringLiteral("Programmering af \"Billede\""));
    EXPECT_GT(shownCells(), 0) << "the grid stays";
    actions->hide();
    // The window is made once per program; later cases make their own.
    delete objects;
}

TEST_F(ObjectMenus, TheObjectListShowsCaptionsAndTextsBesideTheNamesAndChoosesByName)
{
    core::setUILanguage(core::Language::Danish);
    auto *field = qobject_cast<QAbstractScrollArea *>(control("T1S1"));
    ASSERT_NE(field, nullptr);
    // The field's text as a loaded page gives it.
    auto *text = qobject_cast<QTextEdit *>(field);
    ASSERT_NE(text, nullptr);
    // Long enough to be shortened and with a second line, so both rules show in the list: the row
    // keeps "Hvad ser du på billedet", then an ellipsis, and nothing of "Anden linje".
    text->setPlainText(QStringLiteral("Hvad ser du på billedet og hvorfor\nAnden linje"));

    editor::TfmObjects *objects = editor::fmObjects();
    objects->show();
    objects->RefreshObjectList();
    QListWidget *list = objects->lwObjects();
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    // Rows come in the order of Objstr. The picture and the two hotspots have nothing to quote and
    // show their names alone.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("B1S1"), QString::fromUtf8("T1S1 \"Hvad ser du på billedet…\""),
                                 QStringLiteral("Q1S1"), QStringLiteral("Q2S1"), QStringLiteral("K1S1 \"Knap\""),
                                 QStringLiteral("K2S1 \"Anden\"")}));

    const QList<QListWidgetItem *> second = list->findItems(QStringLiteral("K2S1 \"Anden\""), Qt::MatchExactly);
    ASSERT_EQ(second.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(second.first()).center());
    EXPECT_EQ(form->SelectObject().Ctrl, control("K2S1")) << "the row still finds its object by name";
    // The width shown is that of K2S1 in the page text, which tells it apart from the 120 of K1S1.
    EXPECT_EQ(objects->lbWidth()->text(), QStringLiteral("B: 100"));

    // The caller passes the bare name although the row's text also holds the caption, so the
    // lookup cannot rest on the whole row text.
    editor::SelectObjectInList(QStringLiteral("K1S1"));
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("K1S1 \"Knap\""));
    EXPECT_EQ(form->SelectObject().Ctrl, control("K1S1"));
    // As in the test before, the window is removed so that later tests do not get one filled from
    // this test's page.
    delete objects;
}

// Its changes are stored as they are made, so Esc closes a property window as a user expects.
TEST_F(ObjectMenus, EscClosesEachPropertyWindowOpenedByADoubleClick)
{
    editor::fmButton();
    editor::fmEgenskBillede();
    editor::FmTekst();
    editor::fmShape();
    struct Case
    {
        const char *object;
        const char *window;
    };
    // Q2S1 stands for the shapes here and not Q1S1, since a hotspot without AShape offers no
    // properties in its menu.
    const Case cases[] = {{"B1S1", "TfmEgenskBillede"}, {"K1S1", "TfmButton"}, {"T1S1", "TFmTekst"},
                          {"Q2S1", "TfmShape"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.object);
        QWidget *target = control(c.object);
        ASSERT_NE(target, nullptr);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(target))
            target = area->viewport();
        // The single click comes first, as it does when a user double-clicks, so the object is
        // already the current one when its window opens.
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QWidget *window = editor::toolWindow(QLatin1String(c.window));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        // A key press goes to the child that has the focus, and one it does not use travels up to
        // the window. If no child has had the focus, the window itself gets the key.
        QWidget *focus = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(ObjectMenus, EveryObjectMenuOpensOnItsObjectWithItsItemsSetForThatObject)
{
    struct Case
    {
        const char *object;
        // A pointer to the getter, not a menu, lets the table be written without asking the form;
        // it is called on the form inside the loop.
        QMenu *(editor::TMainForm::*menu)() const;
        std::vector<std::pair<const char *, QString>> items; // name, Danish caption
        const char *lockItem;
        bool locked;
        const char *videoItem;
        bool videoShown;
    };
    // The picture is the one row that expects a ticked lock and a visible video item, because B1S1
    // alone has Locked=1 and ExVideoIV=1 in the page text. The other rows prove that neither state
    // leaks from the menu opened first.
    const Case cases[] = {
        {"B1S1", &editor::TMainForm::PopupMenuImage,
         {{"BringToFrontImage", "Sæt forrest"}, {"SendToBackImage", "Sæt bagest"}, {"Kopier1", "Kopier objekt"},
          {"lockToPage1", "Lås objekt"}},
         "lockToPage1", true, "OpenvideolinkImage", true},
        {"T1S1", &editor::TMainForm::PopupMenuText,
         {{"SendToBackText", "Sæt bagest"}, {"Kopier3", "Kopier objekt"}, {"lockToPage3", "Lås objekt"}},
         "lockToPage3", false, "OpenvideolinkText", false},
        {"Q1S1", &editor::TMainForm::PopupMenuHotSpot,
         {{"BringToFrontHotSpot", "Sæt forrest"}, {"SendToBackHotspot", "Sæt bagest"}, {"lockToPage4", "Lås objekt"}},
         "lockToPage4", false, "OpenvideolinkShape", false},
        {"K1S1", &editor::TMainForm::PopupMenuButton,
         {{"BringToFrontButton", "Sæt forrest"}, {"SendToBackButton", "Sæt bagest"}, {"Kopier6", "Kopier objekt"},
          {"lockToPage5", "Lås objekt"}},
         "lockToPage5", false, "OpenvideolinkButton", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.object);
        QMenu *menu = rightClick(control(c.object));
        ASSERT_EQ(menu, (form.get()->*c.menu)());
        for (const auto &[name, caption] : c.items) {
            QAction *entry = menu->findChild<QAction *>(QLatin1String(name));
            if (!entry) // the button menu's lock item is the hidden menu's own
                for (QAction *action : menu->actions())
                    if (action->objectName() == QLatin1String(name))
                        entry = action;
            ASSERT_NE(entry, nullptr) << name;
            EXPECT_EQ(entry->text(), caption) << name;
            // findChild also looks inside submenus, so this makes sure the item is offered at the
            // top level of the menu.
            EXPECT_TRUE(menu->actions().contains(entry)) << name;
        }
        QAction *lock = nullptr;
        // Searched for in the menu's list of actions because the lock item may belong to another
        // parent, where the child lookup would not see it.
        for (QAction *action : menu->actions())
            if (action->objectName() == QLatin1String(c.lockItem))
                lock = action;
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->isChecked(), c.locked);
        EXPECT_EQ(item(menu, c.videoItem)->isVisible(), c.videoShown);
        menu->hide();
    }
}

TEST_F(ObjectMenus, TheHotspotMenuNeverShowsPropertiesAndTheShapeMenuNeverHidesHotspots)
{
    struct Case
    {
        const char *object;
        bool properties;
        bool hideHotspots;
    };
    // Both objects share one popup menu, so an item hidden for one must be shown again for the
    // other. Going from Q1S1 to Q2S1 and back proves that visibility is set at each opening and in
    // both directions.
    for (const Case &c : {Case{"Q1S1", false, true}, Case{"Q2S1", true, false}, Case{"Q1S1", false, true}}) {
        SCOPED_TRACE(c.object);
        QMenu *menu = rightClick(control(c.object));
        ASSERT_EQ(menu, form->PopupMenuHotSpot());
        ASSERT_NE(item(menu, "miProperties"), nullptr);
        ASSERT_NE(item(menu, "Sthotspotsbagerst1"), nullptr);
        EXPECT_EQ(item(menu, "miProperties")->text(), QStringLiteral("Egenskaber"));
        EXPECT_EQ(item(menu, "Sthotspotsbagerst1")->text(), QStringLiteral("Skjul hotspots midlertidig"));
        EXPECT_EQ(item(menu, "miProperties")->isVisible(), c.properties);
        EXPECT_EQ(item(menu, "Sthotspotsbagerst1")->isVisible(), c.hideHotspots);
        menu->hide();
    }
}

TEST_F(ObjectMenus, ZOrderWorksOnTheObjectTheMenuWasOpenedOnAndIsRefusedInTestMode)
{
    QWidget *picture = control("B1S1");
    QMenu *menu = rightClick(picture);
    ASSERT_NE(menu, nullptr);
    item(menu, "SendToBackImage")->trigger();
    menu->hide();
    // Qt keeps sibling widgets in stacking order in children(): a lower index lies further back.
    // Sent to the back, the picture must have a smaller index than the others; brought to the
    // front, a larger one.
    const QObjectList stack = form->children();
    for (const char *other : {"T1S1", "Q1S1", "K1S1"})
        EXPECT_LT(stack.indexOf(picture), stack.indexOf(control(other))) << other;

    menu = rightClick(picture);
    item(menu, "BringToFrontImage")->trigger();
    menu->hide();
    const QObjectList raised = form->children();
    for (const char *other : {"T1S1", "Q1S1", "K1S1"})
        EXPECT_GT(raised.indexOf(picture), raised.indexOf(control(other))) << other;
    // In edit mode both commands run without a message, so the one text found below can come only
    // from the refusal in test mode.
    EXPECT_TRUE(dialogs.shown().isEmpty());

    form->setEditMode(false);
    // Called directly, without the menu, to show that the command itself refuses and does not
    // count on the menu being closed in test mode.
    editor::BringToFrontImageClick(*form, picture);
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")});
}

TEST_F(ObjectMenus, SameSizeGivesEverySelectedObjectTheStoredSizeOfTheFirst)
{
    // The order matters. B1S1 comes first and sets the size, so K1S1 goes from 120 by 40 and Q1S1
    // from 60 by 60 to 200 by 100, while K2S1, not selected, stays at 100 by 40. The last name,
    // Q1S1, ends as the current object.
    select({QStringLiteral("B1S1"), QStringLiteral("K1S1"), QStringLiteral("Q1S1")});
    QAction *sameSize = editor::MainMenuItem(form.get(), "SameSize1");
    EXPECT_EQ(sameSize->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    sameSize->trigger();
    const core::IniDocument saved = savedProject();
    for (const char *name : {"B1S1", "K1S1", "Q1S1"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(control(name)->size(), QSize(200, 100));
        EXPECT_EQ(saved.readInteger(QLatin1String(name), QStringLiteral("width"), 0), 200);
        EXPECT_EQ(saved.readInteger(QLatin1String(name), QStringLiteral("height"), 0), 100);
    }
    EXPECT_EQ(control("K2S1")->size(), QSize(100, 40));
    EXPECT_EQ(form->SelectObject().Ctrl, control("Q1S1"));
}

TEST_F(ObjectMenus, TheOkButtonMenuScalesTheButtonAndStoresItsLookInTheProject)
{
    // Gives the OK button the width of 40 from which the steps below are counted.
    editor::LayoutTextAnswerButtons();
    QWidget *ok = form->btnOkRightText();
    ASSERT_EQ(ok->width(), 40);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), ok->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(ok, &event);
    auto *menu = form->findChild<QMenu *>(QStringLiteral("PopupMenuOkButton"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    QStringList captions;
    for (QAction *action : menu->actions())
        captions << action->text();
    EXPECT_EQ(captions, QStringList({QStringLiteral("Større"), QStringLiteral("Mindre"), QStringLiteral("Farve")}));

    item(menu, "Strre2")->trigger();
    EXPECT_EQ(savedProject().readInteger(QStringLiteral("Project"), QStringLiteral("btnOkRightText.Width"), 0), 48);
    EXPECT_EQ(ok->width(), 48);
    // The delete button starts where the OK button ends, so it has to move along when the OK
    // button grows to 48.
    EXPECT_EQ(form->btnSletTekst()->x(), 48);
    item(menu, "Mindre2")->trigger();
    // A step up and a step down do not cancel out: 40 becomes 48, and 48 becomes 38.
    EXPECT_EQ(savedProject().readInteger(QStringLiteral("Project"), QStringLiteral("btnOkRightText.Width"), 0), 38);
    EXPECT_EQ(ok->width(), 38);
    // No colour was chosen here; the colour is stored along with the size.
    EXPECT_TRUE(savedProject().valueExists(QStringLiteral("Project"), QStringLiteral("btnOkRightText.Color")));
}

TEST_F(ObjectMenus, ThePageNameItemOffersTheNamesWithoutTheClosingPage)
{
    // Four names, of which the last is the closing page "Slut". That one is not counted, so the
    // caption offers Side1 to Side3 and not Side4.
    editor::pageList().lists.names = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("Slut")};
    QMenu *menu = editor::PopupMenuSidenavn(*form);
    menu->popup(QPoint(10, 10));
    QAction *renumber = item(menu, "Navngivsiderinummerorden1");
    ASSERT_NE(renumber, nullptr);
    EXPECT_EQ(renumber->text(), QStringLiteral("Navngiv siderne som: 'Side1...Side3'"));
    menu->hide();
    // The answer must be ready before the item is triggered, because the question is asked while
    // trigger() is still running.
    dialogs.answerQuestion(true);
    renumber->trigger();
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Question),
              QStringList{QStringLiteral("Skal alle siderne omdøbes?")});
}

TEST_F(ObjectMenus, TheSpeakerHandleReadsALabelPicturesTextElseItsSpeechText)
{
    // Collects what would be spoken, so the test can compare words without any sound.
    test::RecordingVoice voice;
    QWidget *picture = control("B1S1");
    form->CreateTextToSpeechHandle(editor::ObjectNodeOf(picture));
    // The handle's name is TT followed by the name of its object.
    QWidget *speaker = control("TTB1S1");
    ASSERT_NE(speaker, nullptr);
    speaker->show();
    QTest::mouseClick(speaker, Qt::LeftButton, Qt::NoModifier, speaker->rect().center());
    ASSERT_EQ(voice.texts().size(), 1);
    // With no text file yet, the picture's TTT value from the page text is read. Once
    // tekster/B1S1.txt exists, as it does further down, its content is read in its place.
    EXPECT_EQ(voice.texts().first().toLower(), QStringLiteral("et billede"));

    project->writeDataFile(QStringLiteral("tekster/B1S1.txt"), "Hej med dig");
    form->timers().tiZuzerava->stop();
    QTest::mouseClick(speaker, Qt::LeftButton, Qt::NoModifier, speaker->rect().center());
    ASSERT_EQ(voice.texts().size(), 2);
    EXPECT_EQ(voice.texts().last().trimmed().toLower(), QStringLiteral("hej med dig"));
}

} // namespace

namespace {

// The move key and Shift+Escape on the window's own scanning run-time, in test mode on a
// page whose scan list is two buttons.
TEST_F(ObjectMenus, TheMoveKeyStepsTheFrameOnlyWithoutAutomaticScanningAndStopScanDisarmsTheSwitch)
{
    media::PageScanner::overrideApplicationActive(true);
    // The destructor lifts the override even when a failed ASSERT leaves the test early, so later
    // tests see the application's own state again.
    struct ActiveAgain
    {
        ~ActiveAgain() { media::PageScanner::overrideApplicationActive(std::nullopt); }
    } activeAgain;
    core::IniDocument &ini = form->ProjectIni();
    ini.writeString(QStringLiteral("Side1"), QStringLiteral("SkanObjstr"), QStringLiteral("K1S1 K2S1"));
    // A control can still be known to the scanner while the frame is hidden, so the name counts
    // only when the frame is visible too; otherwise the result is "-".
    auto framed = [this] {
        const controls::ScanFrame frame = controls::ScanFrame::find(form.get());
        QWidget *control = editor::scanning()->ScannedControl();
        return frame.isVisible() && control ? control->objectName() : QStringLiteral("-");
    };

    struct Case
    {
        int autoScan; ///< -1: not stored, which means automatic scanning
        const char *framedAfterMove;
    };
    // With AutoScan 0 the frame stands on K1S1 at once and the move key takes it to K2S1. With 1,
    // or with no key stored, the move key has no effect and no frame has appeared yet.
    for (const Case c : {Case{0, "K2S1"}, Case{1, "-"}, Case{-1, "-"}}) {
        SCOPED_TRACE(c.autoScan);
        if (c.autoScan < 0)
            ini.deleteKey(QStringLiteral("Project"), QStringLiteral("AutoScan"));
        else
            ini.writeBool(QStringLiteral("Project"), QStringLiteral("AutoScan"), c.autoScan == 1);
        // The setting is changed before test mode is entered, and the round ends by going back to
        // edit mode, so the next round starts scanning under its own setting.
        form->designmode1Click();
        ASSERT_FALSE(form->EditMode());
        // Manual scanning frames the first target at once; automatic waits for its start.
        EXPECT_EQ(framed(), QLatin1String(c.autoScan == 0 ? "K1S1" : "-"));
        editor::MainMenuItem(form.get(), "ManuelScan1")->trigger();
        EXPECT_EQ(framed(), QLatin1String(c.framedAfterMove));
        form->designmode1Click();
        ASSERT_TRUE(form->EditMode());
    }

    // Automatic scanning under way; Shift+Escape stops the frame, and the switch then
    // activates nothing.
    form->designmode1Click();
    // The last round of the loop removed AutoScan, so automatic scanning applies here, and after a
    // second the frame has reached the first button.
    clock->pass(1000);
    ASSERT_EQ(framed(), QStringLiteral("K1S1"));
    ASSERT_TRUE(editor::scanning()->tiSkanTilObjekt()->isActive());
    QAction *stop = editor::MainMenuItem(form.get(), "StopScan");
    EXPECT_EQ(stop->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Escape));
    stop->trigger();
    EXPECT_FALSE(editor::scanning()->tiSkanTilObjekt()->isActive());
    EXPECT_FALSE(editor::scanning()->ScanStarted());
    editor::MainMenuItem(form.get(), "ScanClick1")->trigger();
    EXPECT_FALSE(form->timers().tiExecuteAFile->isActive());
    // Several seconds pass on the test clock. A scan timer left running would have moved the frame
    // on to K2S1 by then.
    clock->pass(5700);
    EXPECT_EQ(editor::scanning()->ScannedControl(), control("K1S1")) << "the frame does not move on";
}

TEST_F(ObjectMenus, ReleasingTheDragHandleOpensTheDragGroupAndADropHandleMarksItsObject)
{
    select({QStringLiteral("K1S1")});
    // select() sets the names and points but not the current object, which has to be K1S1 as well.
    editor::SelectObjectByName(QStringLiteral("K1S1"));
    form->CreateDragHandle(control("K1S1"));
    QWidget *drag = control("DDK1S1");
    ASSERT_NE(drag, nullptr);
    QTest::mouseClick(drag, Qt::LeftButton, Qt::NoModifier, drag->rect().center());
    // The variable has the same name as the namespace. That works because the lookup of a name
    // before "::" ignores variables.
    editor::TfmStatus *editor = editor::fmStatus();
    EXPECT_TRUE(editor->isVisible());
    QWidget *group = editor->findChild<QWidget *>(QStringLiteral("gbDragDrop"));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isVisible());

    // Drag and drop handles are both named DD plus the object's name; here the object tells them
    // apart.
    form->CreateDropTargetHandle(QStringLiteral("Q1S1"));
    QWidget *drop = control("DDQ1S1");
    ASSERT_NE(drop, nullptr);
    QTest::mouseClick(drop, Qt::LeftButton, Qt::NoModifier, drop->rect().center());
    EXPECT_EQ(drop->palette().color(QPalette::Window), QColor(Qt::yellow));
    editor->hide();
}

TEST_F(ObjectMenus, OpeningAMenuOnlyTicksItsItemsAndRunsNoneOfTheirCommands)
{
    // The stored key makes the item ticked when the menu opens. Setting the tick must not count as
    // choosing the item, so the record buttons have to stay hidden.
    form->ProjectIni().writeBool(QStringLiteral("K1S1"), QStringLiteral("showRecButtons"), true);
    select({QStringLiteral("K1S1")});
    editor::SelectObjectByName(QStringLiteral("K1S1"));
    QMenu *menu = rightClick(control("K1S1"));
    ASSERT_EQ(menu, form->PopupMenuButton());
    EXPECT_TRUE(item(menu, "ShowRecAtButton")->isChecked());
    EXPECT_FALSE(form->RecButtonsShown());
    menu->hide();
}

TEST_F(ObjectMenus, TheEndPanelsStopGoesBackToEditModeAndHidesThePanel)
{
    form->designmode1Click();
    ASSERT_FALSE(form->EditMode());
    QWidget *endPanel = control("pnlSlut");
    // The panel is shown by hand, which saves running the project to its end.
    endPanel->show();
    auto *stop = form->findChild<QPushButton *>(QStringLiteral("btnStop2"));
    ASSERT_NE(stop, nullptr);
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_TRUE(form->EditMode());
    EXPECT_FALSE(endPanel->isVisible());
}

} // namespace

