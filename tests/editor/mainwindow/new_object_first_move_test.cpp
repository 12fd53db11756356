// An object just made and dragged at once: the drag must reach the project file, as it does
// for an object made earlier. The objects come from the text-field window's function buttons
// and the tool window, as the author makes them.

#include "controls/zel_button.h"
#include "core/ini_document.h"
#include "core/scripted_dialog_service.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/tools_window.h"
#include "editor/properties/tekst_form.h"

#include <QLabel>
#include <QLayout>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <QCheckBox>

using namespace quorelle;

namespace {

// The page starts with two objects set well apart: T1S1 spans x 40 to 340 and y 160 to 280, while
// K1S1 starts at 500, 300. Objstr names them both, so whatever else turns up in the page's object
// list was made by the test.
const char *kMovePage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=T1S1 K1S1
[T1S1]
left=40
top=160
width=300
height=120
[K1S1]
left=500
top=300
width=50
height=50
)";

// Each test notes form->meObject(), makes an object by a real click, finds its name with
// madeSince() and drags it with no other step between. The page and the text-field window are
// opened anew for each test.
class FirstMoveOfANewObject : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        openDanishEditPage(QString::fromUtf8(kMovePage), QStringLiteral("K1S1"), {50, 50});
        // A failed ASSERT inside openDanishEditPage() leaves only that function, so SetUp has to
        // check for it before it goes on to use the window.
        if (HasFatalFailure())
            return;
        window = editor::FmTekst();
        ASSERT_TRUE(window);
        window->cbAsImage->setChecked(false);
    }
    void TearDown() override { closeEditPage(window); }

    // The field is selected both as the current object and in the form's selection list. The loop
    // calls this before each case, because the case before it has made and dragged another object.
    void selectField()
    {
        ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("T1S1")));
        form->setMeSelectList({QStringLiteral("T1S1")});
    }
    // The label must lie on the shown tab with its geometry settled before the click, since QTest
    // clicks the middle of the widget. Hence the window is shown, the tab chosen and the layout
    // activated first.
    void clickLabel(const char *name, int tab)
    {
        window->show();
        window->PageControl1->setCurrentIndex(tab);
        window->layout()->activate();
        auto *label = window->findChild<QLabel *>(QLatin1String(name));
        ASSERT_TRUE(label) << name;
        QTest::mouseClick(label, Qt::LeftButton);
    }
    // Compares the page's object list with an earlier copy. None or several new names fail the
    // test, but a function that returns a value can't use ASSERT, so it goes on: value(0) gives an
    // empty string when nothing was added, and callers check for that.
    QString madeSince(const QStringList &before)
    {
        QStringList added;
        for (const QString &name : form->meObject())
            if (!before.contains(name))
                added << name;
        EXPECT_EQ(added.size(), 1) << added.join(QLatin1Char(' ')).toStdString();
        return added.value(0);
    }
    /// Drags the object by 60, 40 with the mouse, as the author does right after making it.
    void drag(const QString &name)
    {
        QWidget *control = form->findChild<QWidget *>(name);
        ASSERT_TRUE(control) << name.toStdString();
        const QPoint from(10, 10);
        QTest::mousePress(control, Qt::LeftButton, {}, from);
        // Positions are local to the control and are mapped to the screen at each call, so a
        // control that already follows the mouse shifts the next point too. The tests therefore
        // read the final place from pos() and don't work it out from 60, 40.
        QTest::mouseMove(control, from + QPoint(30, 20));
        QTest::mouseMove(control, from + QPoint(60, 40));
        QTest::mouseRelease(control, Qt::LeftButton, {}, from + QPoint(60, 40));
    }

    editor::TFmTekst *window = nullptr;
    core::ScopedScriptedDialogs messages;
};

} // namespace

TEST_F(FirstMoveOfANewObject, TheDragOfAJustMadeObjectIsInTheFile)
{
    // A row sets either label or toolButton and leaves the other null; tab counts only with a
    // label. All rows run on the same page, so the objects pile up and the list is copied afresh
    // in each round.
    const struct
    {
        const char *label; // a function button of the text-field window, or empty
        int tab;
        const char *toolButton; // otherwise a button of the tool window
    } cases[] = {
        {"btnDropboxPaste", 4, nullptr},
        {"btnTextPaste", 4, nullptr},
        {"lbAddSpeakBtn", 3, nullptr},
        {"lbAddSpeakAll", 3, nullptr},
        {"lbAddSpellButtonClick", 3, nullptr},
        {nullptr, 0, "btnButton"},
        {nullptr, 0, "btnHotspot"},
        {nullptr, 0, "btnShape"},
        {nullptr, 0, "btnTekstLabel"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label ? c.label : c.toolButton);
        selectField();
        const QStringList before = form->meObject();
        if (c.label) {
            clickLabel(c.label, c.tab);
        } else {
            auto *command = editor::Tools1()->findChild<QToolButton *>(QLatin1String(c.toolButton));
            ASSERT_TRUE(command) << c.toolButton;
            command->click();
        }
        const QString name = madeSince(before);
        ASSERT_FALSE(name.isEmpty());
        QWidget *control = form->findChild<QWidget *>(name);
        ASSERT_TRUE(control);
        const QPoint made = control->pos();
        drag(name);
        // Without this check, an object that stayed put would match its stored place and the
        // comparisons below would prove nothing.
        ASSERT_NE(control->pos(), made) << "the drag moved the object on the screen";
        const QPoint moved = control->pos();
        // Read afresh from the project file, so the values are those on disk. A missing key reads
        // as -1.
        const core::IniDocument stored(project->projectFile());
        EXPECT_EQ(stored.readInteger(name, QStringLiteral("left"), -1), moved.x());
        EXPECT_EQ(stored.readInteger(name, QStringLiteral("top"), -1), moved.y());
        // The page shown again puts the object where it was dragged to.
        editor::projectNeighbours().ShowPage(1);
        // Looked up by name again, because showing the page may replace the widget; moved was
        // copied before that.
        QWidget *again = form->findChild<QWidget *>(name);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->pos(), moved);
    }
}

TEST_F(FirstMoveOfANewObject, ADropboxButtonOverAFieldJustMadeKeepsItsMove)
{
    // As the author works: a text field from the tool window, then its Dropbox button, which
    // is dragged off the field at once.
    auto *memo = editor::Tools1()->findChild<QToolButton *>(QStringLiteral("btnMemo"));
    ASSERT_TRUE(memo);
    QStringList before = form->meObject();
    memo->click();
    const QString field = madeSince(before);
    ASSERT_TRUE(editor::SelectObjectByName(field));
    form->setMeSelectList({field});
    // The list is copied again once the field exists; with the first copy, madeSince() would count
    // both the field and the button.
    before = form->meObject();
    clickLabel("btnDropboxPaste", 4);
    const QString button = madeSince(before);
    ASSERT_FALSE(button.isEmpty());
    QWidget *control = form->findChild<QWidget *>(button);
    ASSERT_TRUE(control);
    const QPoint made = control->pos();
    const QPoint centre = control->rect().center();
    QTest::mousePress(control, Qt::LeftButton, {}, centre);
    QTest::mouseMove(control, centre + QPoint(100, 60));
    // The button is let go 200, 120 from the press point, though the last move reported only 100,
    // 60, so the release itself brings a new position.
    QTest::mouseRelease(control, Qt::LeftButton, {}, centre + QPoint(200, 120));
    ASSERT_NE(control->pos(), made);
    const QPoint moved = control->pos();
    editor::projectNeighbours().ShowPage(1);
    QWidget *again = form->findChild<QWidget *>(button);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pos(), moved);
    EXPECT_EQ(core::IniDocument(project->projectFile()).readInteger(button, QStringLiteral("left"), -1), moved.x());
}
