// Objects inserted one after another from the tool window: each new one steps off the one
// inserted just before, so none hides the last, and the steps start again at the usual
// place before they would leave the page.

#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/project/project_neighbours.h"
#include "editor/tools/tools_window.h"

#include <QToolButton>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

const char *kEmptyPage = R"(Objstr=K1S1
[K1S1]
left=700
top=20
width=50
height=50
)";

class NewObjectPlace : public test::EditPageFixture
{
protected:
    void SetUp() override { openDanishEditPage(test::PageOneProject(kEmptyPage), QStringLiteral("K1S1"), {50, 50}); }
    void TearDown() override { closeEditPage(); }

    /// Clicks a button of the tool window and gives back the object it made.
    QWidget *insert(const char *button)
    {
        const QStringList before = form->meObject();
        auto *command = editor::Tools1()->findChild<QToolButton *>(QLatin1String(button));
        EXPECT_TRUE(command) << button;
        if (!command)
            return nullptr;
        command->click();
        for (const QString &name : form->meObject())
            if (!before.contains(name))
                return form->findChild<QWidget *>(name);
        ADD_FAILURE() << button << " made nothing";
        return nullptr;
    }
};

} // namespace

TEST_F(NewObjectPlace, EachNewObjectStepsOffTheOneBefore)
{
    QWidget *first = insert("btnButton");
    ASSERT_TRUE(first);
    const QPoint usual = first->pos();
    QWidget *previous = first;
    for (const char *button : {"btnButton", "btnMemo", "btnShape", "btnHotspot", "btnButton"}) {
        SCOPED_TRACE(button);
        QWidget *made = insert(button);
        ASSERT_TRUE(made);
        EXPECT_GE(made->x() - previous->x(), 10) << "a visible step to the right";
        EXPECT_GE(made->y() - previous->y(), 10) << "and down";
        previous = made;
    }

    // A step that would leave the page starts again at the usual place.
    previous->move(form->width() - previous->width() - 5, form->height() - previous->height() - 5);
    QWidget *wrapped = insert("btnButton");
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->pos(), usual);
    EXPECT_LE(wrapped->x() + wrapped->width(), form->width());
}

// An object made and left alone must be where it was made when the page is shown again: a
// text field whose place was never stored came back at the loader's default place.
TEST_F(NewObjectPlace, EachNewObjectLeftAloneIsWhereItWasMadeWhenThePageIsShownAgain)
{
    for (const char *button : {"btnButton", "btnMemo", "btnShape", "btnHotspot", "btnTekstLabel"}) {
        SCOPED_TRACE(button);
        QWidget *made = insert(button);
        ASSERT_TRUE(made);
        const QString name = made->objectName();
        const QRect place = made->geometry();
        editor::projectNeighbours().ShowPage(1);
        QWidget *again = form->findChild<QWidget *>(name);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->geometry(), place);
    }
}
