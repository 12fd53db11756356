// The last page of a project solved by the learner: the page turn goes past it to the end
// panel, which stands on top of an empty page where each of its buttons takes a click.

#include "viewer/viewer_windows_fixture.h"

#include "core/project/settings_store.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/interaction/viewer_points.h"
#include "viewer/interaction/viewer_show_hide.h"
#include "viewer/objects/viewer_objects.h"

#include <QPushButton>
#include <QTest>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// Page 1 spells "kat" with three letter keys, its field keyed as the click-and-spell
// template keys it; page 2 places the word "kat" on its shape,
// the crossword's click-to-place style, for its one point.
const char *const kLastPagesProject = R"([Project]
[Side1]
Objstr=T1S1 K1S1 K2S1 K3S1
TextTarget=T1S1
[T1S1]
left=10
top=10
width=300
height=60
RightText=kat
Readonly=0
ExecuteOnlyRightOnOkButton=0
AcceptOR=1
AddSpace=0
GoToRigthTextPage=999998
[K1S1]
left=10
top=400
width=80
height=60
Caption=K
SendText=1
[K2S1]
left=110
top=400
width=80
height=60
Caption=A
SendText=1
[K3S1]
left=210
top=400
width=80
height=60
Caption=T
SendText=1
[Side2]
Objstr=K1S2 Q1S2
CWStyle=1
PEvents=K1S2CWO
MaxPoint=1
OnScorePage=999998
[K1S2]
left=10
top=400
width=80
height=60
Caption=kat
[Q1S2]
AShape=1
CWV=kat
left=300
top=100
width=80
height=60
)";

class ViewerEndPanel : public viewer::test::ViewerWindowsTest
{
protected:
    void TearDown() override
    {
        viewerMouseHooks() = ViewerMouseHooks();
        core::SettingsIni().eraseSection(QStringLiteral("QTB/Dropped"));
        core::SettingsIni().deleteKey(QStringLiteral("QTB/Temp"), QStringLiteral("countWrong"));
        clock.reset();
        form->hide();
        ViewerWindowsTest::TearDown();
    }

    /// The project with a page list of `page` and the closing page only, that page shown.
    void openAsLastPage(int page)
    {
        installPageEngine();
        InstallViewerShowHide();
        InstallViewerPoints();
        const QByteArray number = QByteArray::number(page);
        openWithPageList(project, "Sidst\r\nSlut\r\n", number + "\r\n1000000\r\n");
        ASSERT_NO_FATAL_FAILURE(showWindow());
        goToPage(page);
        clock.emplace(1000);
        withoutTransitions();
        form->timer(QStringLiteral("tiHoldMouseDelay"))->setInterval(1);
        // The answer's waits pass on the test clock.
        viewerMouseHooks().wait = [this](int ms) { advance(ms); };
        advance(1000);
    }

    void click(const char *name)
    {
        QWidget *control = object(name);
        ASSERT_NE(control, nullptr) << name;
        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(5, 5));
        if (object(name))
            QTest::mouseRelease(object(name), Qt::LeftButton, {}, QPoint(5, 5));
        advance(1000);
    }

    void expectEndPanelOverEmptyPage(const QStringList &leftObjects, int lastPage)
    {
        QWidget *panel = form->pnlSlut();
        ASSERT_TRUE(panel->isVisible()) << "the end panel shows";
        for (const char *name : {"btnBack", "btnForfra", "btnStop2"}) {
            auto *button = panel->findChild<QPushButton *>(QLatin1String(name));
            ASSERT_TRUE(button && button->isVisible()) << name;
            const QPoint centre = button->mapTo(form.get(), button->rect().center());
            EXPECT_EQ(form->childAt(centre), button) << name << " lies on top, where a click reaches it";
        }
        for (const QString &name : leftObjects) {
            const QWidget *control = object(name.toLatin1().constData());
            EXPECT_FALSE(control && control->isVisible()) << name.toStdString() << " of the page left still shows";
        }
        QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("btnBack")), Qt::LeftButton);
        // The button acts from the event loop, once its release has been handled.
        QCoreApplication::processEvents();
        advance(3000);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(viewerState().CurrentPage, lastPage) << "the panel's back button returns to the last page";
    }

    TestProject project{QString::fromLatin1(kLastPagesProject)};
};

} // namespace

TEST_F(ViewerEndPanel, ASpellingPageSolvedLastEndsOnTheUsablePanelOverAnEmptyPage)
{
    ASSERT_NO_FATAL_FAILURE(openAsLastPage(1));
    for (const char *key : {"K1S1", "K2S1", "K3S1"})
        click(key);
    advance(3000);
    expectEndPanelOverEmptyPage({QStringLiteral("T1S1"), QStringLiteral("K1S1"), QStringLiteral("K2S1"),
                                 QStringLiteral("K3S1")},
                                1);
}

TEST_F(ViewerEndPanel, ACrosswordSolvedLastEndsOnTheUsablePanelOverAnEmptyPage)
{
    ASSERT_NO_FATAL_FAILURE(openAsLastPage(2));
    click("K1S2");
    click("Q1S2");
    advance(3000);
    expectEndPanelOverEmptyPage({QStringLiteral("K1S2"), QStringLiteral("Q1S2")}, 2);
}
