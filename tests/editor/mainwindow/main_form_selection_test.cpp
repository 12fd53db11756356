/*
 * Checks the marks that the main window puts around page objects, meaning name labels, corner
 * points, drag and speaker handles and resize grips, and what clicks on them write to the project.
 * The fixture builds a window on a small project and gives it three plain widgets, each tied to an
 * object node. The tests call the window's create, place and free methods directly and read the
 * outcome from the node's pointers, the widgets' names and geometry, and the project's ini data.
 * The node is the shared state: a mark exists while its pointer is set, and freeing has to set it
 * back to null. A widget has to be tied to its node before marks are made for it.
 */
#include "core/base/scripted_dialog_service.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/page_object_controls.h"
#include "support/test_project.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorelle;

namespace {

/// A main window with an open project and the page objects B0S1, T0S1 and K0S1.
class MainFormSelection : public ::testing::Test
{
protected:
    // The three sections differ on purpose: B0S1 is locked, T0S1 is hidden and K0S1 has no keys,
    // so it shows what the defaults are.
    MainFormSelection()
        : project(QStringLiteral("[B0S1]\nLocked=1\n[T0S1]\nVisObjekt=0\n[K0S1]\n"), QStringLiteral("Valg"))
    {
    }
    // The project file is handed over as a program parameter and then opened by ReopenProjectIni.
    // The objects are made by hand instead of by the page loader, so the tests know their exact
    // geometry: left edges at 100, 200 and 300, top 200, size 60 by 30.
    void SetUp() override
    {
        QFile::remove(core::SettingsIni().filePath());
        core::setUILanguage(core::Language::Danish);
        // The double click interval belongs to the whole application, so it is saved before the
        // window is made and put back in TearDown for the tests that follow.
        previousDoubleClick = QApplication::doubleClickInterval();
        editor::MainFormOptions options;
        options.programDataFolder = programData.path() + QLatin1Char('/');
        options.parameters = {project.projectFile()};
        form = std::make_unique<editor::TMainForm>(options);
        form->ReopenProjectIni();
        int left = 100;
        for (const char *name : {"B0S1", "T0S1", "K0S1"}) {
            editor::PMyObject node = form->AppendObject(QLatin1String(name));
            // A child of the window, which therefore deletes it when the window goes.
            node->AObject = new QWidget(form.get());
            node->AObject->setObjectName(QLatin1String(name));
            node->AObject->setGeometry(left, 200, 60, 30);
            // Ties the widget back to its node. Without this the node could reach its widget, but
            // node() below and the window could not get from the widget to the node.
            editor::setObjectNode(node->AObject, node);
            left += 100;
        }
    }
    void TearDown() override
    {
        form.reset();
        QApplication::setDoubleClickInterval(previousDoubleClick);
    }
    QWidget *control(const char *name) const { return form->findChild<QWidget *>(QLatin1String(name)); }
    // Goes from the name to the widget and on to its node, so it works for objects whose widget
    // exists and has been tied to a node.
    editor::PMyObject node(const char *name) const { return editor::ObjectNodeOf(control(name)); }

    test::TestProject project;
    QTemporaryDir programData;
    int previousDoubleClick = 0;
    core::ScopedScriptedDialogs dialogs;
    // Declared last and so destroyed first, while the project and the temporary folder it uses
    // still exist.
    std::unique_ptr<editor::TMainForm> form;
};

} // namespace

TEST_F(MainFormSelection, PointsMarkTheObjectOnceAndOnlyInEditMode)
{
    QWidget *picture = control("B0S1");
    form->CreateSelectionPoints(picture);
    editor::PMyObject n = node("B0S1");
    ASSERT_TRUE(n->SPointsCreated);
    ASSERT_TRUE(n->SPointUpLeft);
    EXPECT_EQ(n->SPointUpLeft->objectName(), QStringLiteral("SB0S1"));
    // The label is 15 high and sits on top of the object: 200-15 = 185. The three other points are
    // 4 by 4 and lie inside the corners, so the right ones start at 100+60-4 = 156 and the lower
    // ones at 200+30-4 = 226.
    EXPECT_EQ(n->SPointUpLeft->geometry(), QRect(100, 185, 80, 15));
    EXPECT_EQ(static_cast<QLabel *>(n->SPointUpLeft)->text(), QStringLiteral(" Synlig ")) << "VisObjekt defaults to true";
    EXPECT_TRUE(n->SPointUpLeft->findChild<QWidget *>(QStringLiteral("LB0S1")));
    EXPECT_FALSE(n->SPointUpLeft->findChild<QWidget *>(QStringLiteral("EB0S1"))) << "the edit picture is for text fields";
    EXPECT_EQ(n->SPointDownLeft->geometry(), QRect(100, 226, 4, 4));
    EXPECT_EQ(n->SPointUpRight->geometry(), QRect(156, 200, 4, 4));
    EXPECT_EQ(n->SPointDownRight->geometry(), QRect(156, 226, 4, 4));
    EXPECT_TRUE(form->HasSelectionPoints(picture));

    // Keeps the address, so the second call can be shown to leave the label alone and not to
    // replace it with an equal one.
    QWidget *label = n->SPointUpLeft;
    form->CreateSelectionPoints(picture);
    EXPECT_EQ(n->SPointUpLeft, label) << "an object that has its points gets no new ones";

    picture->move(300, 300);
    // Moving the object does not move its points by itself in this test; they follow at this call.
    // The lower right point goes to (300+60-4, 300+30-4) = (356,326).
    form->PlaceSelectionPoints(picture);
    EXPECT_EQ(label->pos(), QPoint(300, 285));
    EXPECT_EQ(n->SPointDownRight->pos(), QPoint(356, 326));

    // A text field's label has the edit picture and tells that the object is hidden.
    form->CreateSelectionPoints(control("T0S1"));
    editor::PMyObject text = node("T0S1");
    EXPECT_EQ(static_cast<QLabel *>(text->SPointUpLeft)->text(), QStringLiteral(" Usynlig "));
    EXPECT_TRUE(text->SPointUpLeft->findChild<QWidget *>(QStringLiteral("ET0S1")));

    // Both the flag and the pointer have to be cleared for every node. A pointer left set would
    // refer to a label that is gone.
    form->DeselectAllObjects();
    for (editor::PMyObject each : form->objectNodes()) {
        EXPECT_FALSE(each->SPointsCreated) << qPrintable(each->Navn);
        EXPECT_EQ(each->SPointUpLeft, nullptr) << qPrintable(each->Navn);
    }

    // Not in test mode, not during a multi-paste; placing points that do not exist does nothing.
    form->setEditMode(false);
    form->CreateSelectionPoints(picture);
    form->PlaceSelectionPoints(picture);
    EXPECT_FALSE(n->SPointsCreated);
    form->setEditMode(true);
    // Edit mode is on again at this point, so the running multi-paste is the one thing that can
    // keep the three calls below from making their marks.
    form->setMultiPasteRunning(true);
    form->CreateSelectionPoints(picture);
    form->CreateDragHandle(picture);
    form->CreateTextToSpeechHandle(n);
    EXPECT_FALSE(n->SPointsCreated);
    EXPECT_EQ(n->SPointDragDrop, nullptr);
    EXPECT_EQ(n->SPointTextToSpeech, nullptr);
}

// Clicks at (60,7), to the right of the small pictures on the 80 by 15 label, so the label itself
// gets the click. The second change calls the handler directly and has to bring back both the
// value and the text.
TEST_F(MainFormSelection, NameLabelClickTogglesVisibility)
{
    form->CreateSelectionPoints(control("K0S1"));
    QWidget *label = node("K0S1")->SPointUpLeft;
    ASSERT_TRUE(label);
    form->show();
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(60, 7));
    // No VisObjekt key counts as visible, so the first click hides.
    EXPECT_EQ(form->ProjectIni().readString(QStringLiteral("K0S1"), QStringLiteral("VisObjekt"), QString()),
              QStringLiteral("0"));
    EXPECT_EQ(static_cast<QLabel *>(label)->text(), QStringLiteral(" Usynlig "));
    // A new document is read from disk, so this sees what was really saved and not what the window
    // holds in memory.
    EXPECT_EQ(core::IniDocument(project.projectFile()).readString(QStringLiteral("K0S1"), QStringLiteral("VisObjekt"),
                                                                  QString()),
              QStringLiteral("0"))
        << "written to the project file";
    form->ToggleObjectVisibility(label);
    // The default is false here, so the check passes just when the key has been written as true.
    EXPECT_TRUE(form->ProjectIni().readBool(QStringLiteral("K0S1"), QStringLiteral("VisObjekt"), false));
    EXPECT_EQ(static_cast<QLabel *>(label)->text(), QStringLiteral(" Synlig "));
}

// A click on the lock or the edit picture used to fall through to the name label under it,
// which hid the object and wrote the project file.
TEST_F(MainFormSelection, LockAndEditPicturesKeepTheirClicksFromTheNameLabel)
{
    form->show();
    // In the object names of the pictures, L stands before the lock's object and E before the edit
    // picture's. The label text in each row is the one before the click, and it has to stay the
    // same after it.
    const struct
    {
        const char *object;
        const char *picture;
        const char *labelText;
    } cases[] = {{"B0S1", "LB0S1", " Synlig "}, {"T0S1", "LT0S1", " Usynlig "}, {"T0S1", "ET0S1", " Usynlig "}};
    for (const auto &c : cases) {
        form->CreateSelectionPoints(control(c.object));
        auto *label = static_cast<QLabel *>(node(c.object)->SPointUpLeft);
        ASSERT_TRUE(label) << c.object;
        auto *picture = label->findChild<QWidget *>(QLatin1String(c.picture));
        ASSERT_TRUE(picture) << c.picture;
        const QByteArray before = project.projectFileBytes();
        // Read before the click, because the expected value is its opposite: B0S1 goes from locked
        // to unlocked, while T0S1 has no such key, counts as unlocked and becomes locked.
        const bool locked = form->ProjectIni().readBool(QLatin1String(c.object), QStringLiteral("Locked"), false);
        // The default is a text the project never holds, so a key that was missing before and
        // written by the click shows up as a difference.
        const QString visible = form->ProjectIni().readString(QLatin1String(c.object), QStringLiteral("VisObjekt"), QStringLiteral("<none>"));
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(label->text(), QLatin1String(c.labelText)) << c.picture;
        EXPECT_EQ(form->ProjectIni().readString(QLatin1String(c.object), QStringLiteral("VisObjekt"), QStringLiteral("<none>")),
                  visible)
            << c.picture;
        // The lock's own click toggles the object's lock; the pen changes nothing yet.
        if (c.picture[0] == 'L')
            EXPECT_EQ(form->ProjectIni().readBool(QLatin1String(c.object), QStringLiteral("Locked"), false), !locked) << c.picture;
        else
            EXPECT_EQ(project.projectFileBytes(), before) << c.picture;
    }
    // Beside the pictures the label keeps its own click.
    QWidget *label = node("B0S1")->SPointUpLeft;
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(60, 7));
    EXPECT_EQ(static_cast<QLabel *>(label)->text(), QStringLiteral(" Usynlig "));
}

TEST_F(MainFormSelection, DragDropAndSpeakerHandles)
{
    QWidget *button = control("K0S1");
    // The selected object is set first, because highlighting treats the selected object's own
    // handle differently from the other objects' handles.
    form->SelectObject().Ctrl = button;
    form->CreateDragHandle(button);
    editor::PMyObject k = node("K0S1");
    ASSERT_TRUE(k->SPointDragDrop);
    EXPECT_EQ(k->SPointDragDrop->objectName(), QStringLiteral("DDK0S1"));
    // The handle hangs directly under the object: same left edge, 200+30 = 230 for the top.
    EXPECT_EQ(k->SPointDragDrop->geometry(), QRect(300, 230, 42, 34));
    EXPECT_TRUE(k->SPointsCreated) << "a drag handle comes with the selection points";

    form->CreateDropTargetHandle(QStringLiteral("B0S1"));
    // No object has this name, and the call has to pass without making anything.
    form->CreateDropTargetHandle(QStringLiteral("X9S1"));
    ASSERT_TRUE(node("B0S1")->SPointDragDrop);
    EXPECT_EQ(node("T0S1")->SPointDragDrop, nullptr);

    form->HighlightDropTarget(QStringLiteral("B0S1"));
    EXPECT_EQ(node("B0S1")->SPointDragDrop->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_EQ(k->SPointDragDrop->palette().color(QPalette::Window), form->palette().color(QPalette::Button))
        << "the selected object's own handle";

    // The false hides the handle but still places it, 3 pixels below the object: 200+30+3 = 233.
    form->PlaceDragHandle(QStringLiteral("B0S1"), false);
    // The window itself is not shown in this test, so isVisible() would be false in any case.
    // isVisibleTo() tells whether the handle would show along with the window.
    EXPECT_FALSE(node("B0S1")->SPointDragDrop->isVisibleTo(form.get()));
    EXPECT_EQ(node("B0S1")->SPointDragDrop->pos(), QPoint(100, 233));

    form->FreeAllDragDropHandles();
    for (editor::PMyObject each : form->objectNodes())
        EXPECT_EQ(each->SPointDragDrop, nullptr) << qPrintable(each->Navn);

    form->CreateTextToSpeechHandle(node("T0S1"));
    form->CreateTextToSpeechHandle(node("B0S1"));
    ASSERT_TRUE(node("T0S1")->SPointTextToSpeech);
    // The speaker is 90 by 90, to the left of the object with the bottoms level: 200-90 = 110 for
    // the left edge and 230-90 = 140 for the top.
    EXPECT_EQ(node("T0S1")->SPointTextToSpeech->geometry(), QRect(110, 140, 90, 90));
    EXPECT_FALSE(node("T0S1")->SPointTextToSpeech->isVisibleTo(form.get())) << "a hidden object's speaker is hidden";
    EXPECT_TRUE(node("B0S1")->SPointTextToSpeech->isVisibleTo(form.get()));
    form->FreeAllTextToSpeechHandles();
    EXPECT_EQ(node("T0S1")->SPointTextToSpeech, nullptr);
}

// A text field that reads itself aloud gets its speaker handle from this window when the
// page is built in test mode.
TEST_F(MainFormSelection, ATextFieldBuiltInTestModeGetsItsSpeaker)
{
    form->ProjectIni().writeBool(QStringLiteral("T1S1"), QStringLiteral("ZuzeRavaShowHide"), true);
    form->ProjectIni().writeBool(QStringLiteral("T2S1"), QStringLiteral("ZuzeRavaShowHide"), false);
    // The mode has to be set before the fields are loaded, since the speaker is made while they
    // are built.
    form->setEditMode(false);
    editor::LoadTextFieldObject(QStringLiteral("T1S1"));
    editor::LoadTextFieldObject(QStringLiteral("T2S1"));
    // Both fields have to exist, so that the missing speaker on T2S1 is due to its setting and not
    // to a missing object.
    ASSERT_TRUE(node("T1S1") && node("T2S1"));
    EXPECT_TRUE(node("T1S1")->SPointTextToSpeech);
    EXPECT_EQ(node("T2S1")->SPointTextToSpeech, nullptr);
}

TEST_F(MainFormSelection, NameListsMenusAndTheReopenedProject)
{
    form->setMeObject({QStringLiteral("B0S1"), QStringLiteral("K0S1")});
    // B0S1 is in the list twice. Removing it has to take out both, which leaves K0S1 alone; upper
    // and lower case also count when names are looked up.
    form->selectList() = {QStringLiteral("B0S1"), QStringLiteral("K0S1"), QStringLiteral("B0S1")};
    EXPECT_TRUE(form->IsInObjectNameList(QStringLiteral("K0S1")));
    EXPECT_FALSE(form->IsInObjectNameList(QStringLiteral("k0s1")));
    EXPECT_TRUE(form->IsObjectSelected(QStringLiteral("B0S1")));
    form->RemoveFromSelectList(QStringLiteral("B0S1"));
    EXPECT_EQ(form->meSelectList(), QStringList{QStringLiteral("K0S1")});

    QMenu *menu = form->PopupMenuImage();
    // The action lies one menu deeper, so finding its owner means going up past the submenu to the
    // popup menu. An action that belongs to the window and to no menu gives null.
    auto *sub = new QMenu(menu);
    auto *item = new QAction(sub);
    sub->addAction(item);
    EXPECT_EQ(editor::TMainForm::GetOwningPopupMenu(item), menu);
    EXPECT_EQ(editor::TMainForm::GetOwningPopupMenu(new QAction(form.get())), nullptr);

    // The items may already be made by the commands they run.
    const auto menuItem = [this, menu](const QString &name) {
        auto *found = form->findChild<QAction *>(name);
        if (!found) {
            found = new QAction(menu);
            found->setObjectName(name);
        }
        return found;
    };
    QAction *resize = menuItem(QStringLiteral("Resizebilledet2"));
    QAction *rec = menuItem(QStringLiteral("ShowRecAtImage"));
    form->ProjectIni().writeBool(QStringLiteral("B0S1"), QStringLiteral("showRecButtonsImg"), true);
    form->UpdateObjectMenuChecks(QStringLiteral("B0S1"));
    EXPECT_TRUE(rec->isChecked());
    EXPECT_FALSE(resize->isVisible()) << "no picture file";
    // The content is no real picture, so it is the file being there that makes the item visible.
    // The menu is brought up to date by the next call, not by the file appearing.
    project.writeDataFile(QStringLiteral("billeder/B0S1.png"), "png");
    form->UpdateObjectMenuChecks(QStringLiteral("B0S1"));
    EXPECT_TRUE(resize->isVisible());

    // Reopening keeps the project's content and marks it as edited again.
    form->ProjectIni().writeString(QStringLiteral("B0S1"), QStringLiteral("top"), QStringLiteral("9"));
    form->ReopenProjectIni();
    EXPECT_EQ(form->ProjectIni().readString(QStringLiteral("B0S1"), QStringLiteral("top"), QString()),
              QStringLiteral("9"));
    EXPECT_TRUE(form->ProjectIni().readBool(QStringLiteral("Project"), QStringLiteral("open_editing"), false));
    // The button keeps 20 pixels from the window's right edge; in a window 800 wide, a button 100
    // wide would start at 680.
    EXPECT_EQ(form->btnTools()->x(), form->width() - form->btnTools()->width() - 20);
}

// A video object's grips are grey, every other object's black: a lower-case "v" is no video.
TEST_F(MainFormSelection, AVideoObjectGetsGreyGrips)
{
    // Two further objects, made and tied to their nodes as in SetUp, whose names differ in the
    // case of the first letter.
    for (const char *name : {"V0S1", "v1S1"}) {
        editor::PMyObject n = form->AppendObject(QLatin1String(name));
        n->AObject = new QWidget(form.get());
        n->AObject->setObjectName(QLatin1String(name));
        n->AObject->setGeometry(400, 300, 60, 30);
        editor::setObjectNode(n->AObject, n);
    }
    QWidget *grip = control("shaA");
    ASSERT_TRUE(grip);
    // The order matters, because the same grip serves every object: black after the grey of V0S1
    // shows that the colour is set anew at each placing and does not stay from the last object.
    const struct { const char *name; QColor colour; } cases[] = {
        {"V0S1", QColor(0x80, 0x80, 0x80)}, {"B0S1", Qt::black}, {"v1S1", Qt::black}};
    for (const auto &c : cases) {
        form->PlaceResizeGrips(control(c.name));
        EXPECT_EQ(grip->palette().color(QPalette::Window), c.colour) << c.name;
    }
}
