/*
 * Tests the window of saved object templates with a fake main window, scripted dialogs and a
 * temporary folder for the template store. A test puts a selection on the fake, queues the answers
 * the name box will give, calls the window's buttons or handlers, and then reads the rows, the
 * store and the recorded dialogs. Answers must be queued before the call, because the box is
 * answered inside it and the answers are used up in order. The last test moves on to the objects
 * window and the shared template window, and deletes both itself.
 */
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "editor/fake_main_window.h"
#include "editor/objects/fm_objects.h"
#include "editor/objects/fm_template_object.h"

#include <QAction>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::core::ScopedScriptedDialogs;
using quorelle::core::ScriptedDialogService;
using quorelle::test::FakeMainWindow;

namespace {

class TemplatesWindow : public testing::Test
{
protected:
    TemplatesWindow()
        : window(QStringLiteral("[K1S1]\nleft=5\n[Q1S1]\nAShape=0\n"))
    {
        core::setUILanguage(core::Language::Danish);
        button = window.addObject(QStringLiteral("K1S1"));
        hotspot = window.addObject(QStringLiteral("Q1S1"));
        // Given its own folder, so each test starts with no templates and leaves none behind.
        templates = new TfmTemplateObject(folder.path());
        templates->show();
    }
    // The pointer may be null here, since the last test clears it once the window has released
    // itself; deleting null does nothing.
    ~TemplatesWindow() override { delete templates; }

    // Sets the selected control alone, without going through the main window's way of selecting an
    // object.
    void select(QWidget *control) { window.SelectObject().Ctrl = control; }
    QStringList rows() const
    {
        QStringList list;
        for (int i = 0; i < templates->lwSavedObj()->count(); ++i)
            list << templates->lwSavedObj()->item(i)->text();
        return list;
    }

    // Declared first and so destroyed last: the folder is there for as long as the other members
    // are.
    QTemporaryDir folder;
    FakeMainWindow window;
    QWidget *button = nullptr;
    QWidget *hotspot = nullptr;
    TfmTemplateObject *templates = nullptr;
    // As a member it is in place before the constructor's body makes the window, and stays until
    // the destructor has deleted it.
    ScopedScriptedDialogs dialogs;
};

TEST_F(TemplatesWindow, SavingAsksForANameAndListsTheTemplate)
{
    select(button);
    dialogs.answerInput(QStringLiteral("Næste side"));
    QTest::mouseClick(templates->btnSaveTemplate(), Qt::LeftButton);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Gem objekt som skabelon."));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Navngiv skabelonen"));
    EXPECT_EQ(dialogs.shown()[0].detail, QStringLiteral("K1S1"));
    EXPECT_EQ(rows(), QStringList({"Næste side"}));
    // The first template is stored in section 1, with the place copied from the project: K1S1 has
    // left=5.
    EXPECT_EQ(templates->store().ini().readString(QStringLiteral("1"), QStringLiteral("left"), QString()),
              QStringLiteral("5"));
}

// Cancelling the name box is the author's "no": nothing is saved.
TEST_F(TemplatesWindow, CancellingTheNameBoxSavesNothing)
{
    select(button);
    // No value stands for Cancel in the name box.
    dialogs.answerInput(std::nullopt);
    templates->btnSaveTemplateClick();
    EXPECT_TRUE(rows().isEmpty());
    // The first template saved would take number 1, so 0 shows that no number was used.
    EXPECT_EQ(templates->store().MaxObjID(), 0);
}

TEST_F(TemplatesWindow, ANameInUseIsRefusedButOneDifferingInCaseIsNot)
{
    select(hotspot);
    dialogs.answerInput(QStringLiteral("Felt"));
    dialogs.answerInput(QStringLiteral("Felt"));
    dialogs.answerInput(QStringLiteral("felt"));
    // The three saves use the answers in turn: "Felt" is stored, the second "Felt" is refused with
    // a message, and "felt" is stored because names are compared with case.
    for (int i = 0; i < 3; ++i)
        templates->btnSaveTemplateClick();
    EXPECT_EQ(rows(), QStringList({"Felt", "felt"}));
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Information),
              QStringList({"Der eksisterer allerede en skabelon med dette navn."}));
}

TEST_F(TemplatesWindow, NoObjectSelectedAsksForOne)
{
    // Nothing is selected yet. No answer is queued in this test, as the refusal comes before the
    // name box.
    templates->btnSaveTemplateClick();
    // Selecting what Siden() returns counts as having no object, and gives the same message.
    select(window.Siden());
    templates->btnSaveTemplateClick();
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Information),
              QStringList({"Klik først på et objekt", "Klik først på et objekt"}));
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(TemplatesWindow, DeletingTheSelectedRowRemovesItsTemplateAndReopeningListsTheRest)
{
    select(button);
    dialogs.answerInput(QStringLiteral("a"));
    dialogs.answerInput(QStringLiteral("b"));
    templates->btnSaveTemplateClick();
    templates->btnSaveTemplateClick();
    templates->lwSavedObj()->setCurrentRow(0);
    templates->btnDeleteTemplateClick();
    EXPECT_EQ(rows(), QStringList({"b"}));
    // A new window on the same folder can only get its rows from the store, so this shows that the
    // deletion was saved and not just taken out of the list. The fixture's destructor deletes the
    // new window.
    delete templates;
    templates = new TfmTemplateObject(folder.path());
    templates->show();
    EXPECT_EQ(rows(), QStringList({"b"}));
}

TEST_F(TemplatesWindow, InsertingOutsideEditModeSaysSo)
{
    select(button);
    dialogs.answerInput(QStringLiteral("a"));
    templates->btnSaveTemplateClick();
    // Switched off only after the save, so that there is a row to double-click.
    window.setEditMode(false);
    templates->lbSavedObjDblClick(templates->lwSavedObj()->item(0));
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Information),
              QStringList({"Projektet er ikke i \"Redigeringstilstand\""}));
}

TEST_F(TemplatesWindow, MenuSwitchesBetweenTheListAndTheFunctionButtons)
{
    templates->Funktionsknapper1()->trigger();
    // The two menu items take turns: the one shown leads to the view that is not open.
    EXPECT_TRUE(templates->pnlActionButton()->isVisible());
    EXPECT_EQ(templates->windowTitle(), QStringLiteral("Funktionsknapper"));
    EXPECT_TRUE(templates->Gemteobjekter1()->isVisible());
    EXPECT_FALSE(templates->Funktionsknapper1()->isVisible());
    templates->Gemteobjekter1()->trigger();
    EXPECT_FALSE(templates->pnlActionButton()->isVisible());
    EXPECT_EQ(templates->windowTitle(), QStringLiteral("Objekt skabeloner"));
    for (const char *name : {"imgPrevious", "imgNext", "imgBack", "imgStop", "imgWPlay", "imgWPause", "imgWStop"})
        EXPECT_FALSE(templates->functionButton(QString::fromLatin1(name))->icon().isNull()) << name;
}

TEST_F(TemplatesWindow, ObjectsWindowAndTemplatesWindowOpenEachOther)
{
    templates->move(40, 50);
    // Becomes null when the window is deleted, which a plain pointer could not tell.
    QPointer<TfmTemplateObject> closing(templates);
    templates->Visobjekterpsiden1()->trigger();
    // A deferred deletion waits for the event loop, which does not run here, so it is carried out
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull()) << "released when closed";
    // The window is already gone; without this the fixture's destructor would delete it a second
    // time.
    templates = nullptr;
    TfmObjects *objects = fmObjects();
    EXPECT_TRUE(objects->isVisible());
    // The objects window opens where the templates window stood.
    EXPECT_EQ(objects->pos(), QPoint(40, 50));
    objects->Visfunktionsknapper1()->trigger();
    EXPECT_FALSE(objects->isVisible());
    ASSERT_TRUE(fmTemplateObject());
    EXPECT_TRUE(fmTemplateObject()->pnlActionButton()->isVisible());
    // Neither window belongs to the fixture, so both are deleted here and cannot carry over into a
    // later test.
    delete fmTemplateObject();
    delete objects;
}

} // namespace
