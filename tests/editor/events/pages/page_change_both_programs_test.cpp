// One table of page targets played through both programs: each row stores a trigger's target
// on the three-page project, walks to its page with clicks, fires the trigger as a learner
// does and checks the page the editor's test mode and the Viewer (started on the saved
// project in this process) land on.

#include "editor/access/task_template_fixture.h"

#include "core/base/windows_color.h"
#include "core/play/page_targets.h"
#include "core/project/ini_document.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/viewer_beside_editor.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "viewer/app/viewer_startup.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_change.h"
#include "viewer/pages/page_display.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QTest>

#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

using namespace quorelle;

namespace quorelle::test {
namespace {

/// How the learner fires the trigger of the page walked to (n): on its button K1S<n>.
enum class Fire {
    Click,     ///< a click on the button
    MouseIn,   ///< the pointer enters the button
    Drop,      ///< the button dragged onto the target Q1S<n>
    PageShown, ///< nothing: the page's own page-shown target
    Forward,   ///< a click on the forward arrow
    Back,      ///< a click on the back arrow
};

/// Where a row lands: a page of this project or of "Andet", with or without the end panel.
struct Landing
{
    int page = 0;
    QString project;
    bool endPanel = false;
    bool operator==(const Landing &o) const
    {
        return page == o.page && project == o.project && endPanel == o.endPanel;
    }
};

std::ostream &operator<<(std::ostream &out, const Landing &l)
{
    return out << "page " << l.page << " of " << l.project.toStdString() << (l.endPanel ? " under the end panel" : "");
}

struct TriggerRow
{
    const char *what;
    /// The pages walked through by clicks from page 1; the trigger fires on the last.
    std::vector<int> walk;
    Fire fire;
    /// The target's keys, "%1" standing for the page walked to.
    const char *keys;
    int page;
    bool otherProject = false;
    bool endPanel = false;
};

// The page list: 1 "Forside", 2 "Midte", 3 "Sidst", then the closing page 1000000.
const TriggerRow kRows[] = {
    {"a page of this project", {1}, Fire::Click, "[K1S%1]\nSkiftTil=3\n", 3},
    {"no target", {1}, Fire::Click, "[K1S%1]\nSkiftTil=1234567\n", 1},
    {"the page on screen", {1}, Fire::Click, "[K1S%1]\nSkiftTil=1\n", 1},
    {"a negative page", {1}, Fire::Click, "[K1S%1]\nSkiftTil=-5\n", 1},
    {"the closing page's own number", {1}, Fire::Click, "[K1S%1]\nSkiftTil=1000000\n", 1},
    {"#Frem: the next page of the list", {1}, Fire::Click, "[K1S%1]\nSkiftTil=999998\n", 2},
    {"#Frem from the last page: the closing page", {1, 3}, Fire::Click, "[K1S%1]\nSkiftTil=999998\n", 1000000, false, true},
    {"#Tilbage: the previous page of the list", {1, 3}, Fire::Click, "[K1S%1]\nSkiftTil=999997\n", 2},
    {"#Tilbage on the first page", {1}, Fire::Click, "[K1S%1]\nSkiftTil=999997\n", 1},
    {"Slut: the closing page", {1}, Fire::Click, "[K1S%1]\nSkiftTil=999996\n", 1000000, false, true},
    {"#Sidst besøgte: the page visited before", {1, 3, 2}, Fire::Click, "[K1S%1]\nSkiftTil=999999\n", 3},
    {"#Sidst besøgte right after the start", {1}, Fire::Click, "[K1S%1]\nSkiftTil=999999\n", 1},
    {"#Sidste + 1: the page after the one visited before", {1, 3}, Fire::Click, "[K1S%1]\nSkiftTil=999995\n", 2},
    {"#Sidste + 1 after the last page: the closing page", {1, 3, 1}, Fire::Click, "[K1S%1]\nSkiftTil=999995\n", 1000000, false, true},
    {"#Tilfældig: the one random page", {1}, Fire::Click, "[K1S%1]\nSkiftTil=999994\n[Side3]\nInRandomList=1\n", 3},
    {"#Tilfældig with no random page", {1}, Fire::Click, "[K1S%1]\nSkiftTil=999994\n", 1},
    {"another project", {1}, Fire::Click, "[K1S%1]\nSkiftTil=2\nMK_2P=Andet.qtb\n", 2, true},
    {"the page on screen in another project", {1}, Fire::Click, "[K1S%1]\nSkiftTil=1\nMK_2P=Andet.qtb\n", 1, true},
    {"no target beside another project", {1}, Fire::Click, "[K1S%1]\nSkiftTil=1234567\nMK_2P=Andet.qtb\n", 1},
    {"#Frem in another project", {1}, Fire::Click, "[K1S%1]\nSkiftTil=999998\nMK_2P=Andet.qtb\n", 2, true},
    {"a project that cannot be found", {1}, Fire::Click, "[K1S%1]\nSkiftTil=2\nMK_2P=Mangler.qtb\n", 1},
    {"the pointer entering", {1}, Fire::MouseIn, "[K1S%1]\nMusIndSkiftTil=3\n", 3},
    {"the pointer entering, #Frem", {1, 2}, Fire::MouseIn, "[K1S%1]\nMusIndSkiftTil=999998\n", 3},
    {"a drop on the target", {1}, Fire::Drop, "[K1S%1]\nDD_Q1S%1_Sideskift=3\n", 3},
    {"a drop on the target, #Sidst besøgte", {1, 3, 2}, Fire::Drop, "[K1S%1]\nDD_Q1S%1_Sideskift=999999\n", 3},
    {"the page shown", {1, 2}, Fire::PageShown, "[Side%1]\nSideVisSkiftTil=3\n", 3},
    {"the page shown, #Tilbage", {1, 3}, Fire::PageShown, "[Side%1]\nSideVisSkiftTil=999997\n", 2},
    {"the automatic turn, page by page to the closing page", {1}, Fire::PageShown, "[Projekt]\nAutoskift=1\n[Lyd]\nDelay=400\n", 1000000, false, true},
    {"the forward arrow", {1}, Fire::Forward, "", 2},
    {"the forward arrow on the last page", {1, 3}, Fire::Forward, "", 1000000, false, true},
    {"the forward arrow on the last page with Replay", {1, 3}, Fire::Forward, "[Projekt]\nReplay=1\n", 1},
    {"the back arrow", {1, 2, 3}, Fire::Back, "", 2},
    {"the back arrow on a page reached by a link from the first", {1, 3}, Fire::Back, "", 2},
};

std::string rowName(const ::testing::TestParamInfo<TriggerRow> &info)
{
    std::string name;
    for (const char *c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return std::to_string(info.index) + "_" + name;
}

class TriggerTable : public PageDisplay, public ::testing::WithParamInterface<TriggerRow>
{
protected:
    void TearDown() override
    {
        stopViewer();
        PageDisplay::TearDown();
    }

    /// The row's project, saved: on each page n a walking button K2S<n>, the trigger's
    /// button K1S<n> (draggable onto the target Q1S<n>) and the row's keys on the last page
    /// walked to; beside it the project "Andet" with the same three pages.
    void makeProject()
    {
        open();
        const TriggerRow &row = GetParam();
        core::IniDocument &ini = form->ProjectIni();
        for (int page = 1; page <= 3; ++page) {
            const QString n = QString::number(page);
            ini.writeString(core::pageSection(page), QStringLiteral("Objstr"),
                            QStringLiteral("K2S%1 K1S%1 Q1S%1").arg(n));
            const struct
            {
                const char *name;
                int left;
                int top;
            } objects[] = {{"K2S", 100, 100}, {"K1S", 300, 100}, {"Q1S", 500, 300}};
            for (const auto &o : objects) {
                const QString name = QLatin1String(o.name) + n;
                ini.writeInteger(name, QStringLiteral("left"), o.left);
                ini.writeInteger(name, QStringLiteral("top"), o.top);
                ini.writeInteger(name, QStringLiteral("width"), 120);
                ini.writeInteger(name, QStringLiteral("height"), 40);
                ini.writeString(name, QStringLiteral("Caption"), name);
            }
            ini.writeBool(QStringLiteral("K1S") + n, QStringLiteral("Dragable"), true);
            ini.writeString(QStringLiteral("K1S") + n, QStringLiteral("DDTargets"), QStringLiteral("Q1S") + n);
        }
        for (std::size_t k = 0; k + 1 < row.walk.size(); ++k)
            ini.writeInteger(QStringLiteral("K2S%1").arg(row.walk[k]), QStringLiteral("SkiftTil"), row.walk[k + 1]);
        core::IniDocument keys;
        keys.loadFromBytes(QString::fromUtf8(row.keys).replace(QStringLiteral("%1"), QString::number(row.walk.back())).toUtf8());
        for (const QString &section : keys.readSections())
            for (const QString &key : keys.readSection(section))
                ini.writeString(section, key, keys.readString(section, key, QString()));
        ASSERT_TRUE(ini.updateFile().ok());
        QFile other(project->folder() + QStringLiteral("Andet.qtb"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("[Side1]\r\nObjstr=K9S1\r\n[K9S1]\r\nCaption=Andet1\r\n"
                    "[Side2]\r\nObjstr=K9S2\r\n[K9S2]\r\nCaption=Andet2\r\n");
    }

    /// The learner's walk and trigger in the editor's test mode; where it lands.
    Landing playInTestMode()
    {
        const TriggerRow &row = GetParam();
        form->setEditMode(false);
        editor::ClearVisitedPages();
        show(1);
        pass(1500);
        const auto object = [this](const QString &name) { return form->findChild<QWidget *>(name); };
        const auto shown = [this] { return form->LastSidetal; };
        const auto arrow = [this](bool forward) { return forward ? form->Frem() : form->Tilbage(); };
        walkAndFire(object, shown, arrow);
        auto *panel = form->findChild<QWidget *>(QStringLiteral("pnlSlut"));
        return {form->LastSidetal, form->ProjectName(), panel && panel->isVisible()};
    }

    /// The same in the Viewer started on the saved project.
    Landing playInTheViewer()
    {
        // The Viewer is a program of its own: none of the editor's windows lies over it.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible())
                top->hide();
        viewer::resetViewerState();
        viewer::PageDisplayTiming() = {0, 0, 0};
        EXPECT_TRUE(viewer::CreateViewerWindows(QStringLiteral("/usr/bin/viewer"), {project->projectFile()}));
        viewer::TMainform *w = viewer::viewerWindows().Mainform;
        if (!w)
            return {};
        viewerStarted = true;
        // The page transitions wait on the real clock; the rest runs on the test clock.
        viewer::pageBehaviours().PrepareTransition = nullptr;
        viewer::pageBehaviours().RunTransition = nullptr;
        viewer::viewerMouseHooks().wait = [this](int ms) { pass(ms); };
        w->timer(QStringLiteral("tiHoldMouseDelay"))->setInterval(1);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        for (int waited = 0; waited < 5000 && !(viewer::viewerState().StartupDone && w->LastSidetal == 1); waited += 20)
            pass(20);
        settle(1500);
        const auto object = [](const QString &name) -> QWidget * {
            viewer::TMyObject *node = viewer::FindViewerObject(name);
            return node ? node->AObject.data() : nullptr;
        };
        const auto shown = [w] { return w->LastSidetal; };
        const auto arrow = [w](bool forward) -> QWidget * { return forward ? w->Frem() : w->Tilbage(); };
        walkAndFire(object, shown, arrow);
        return {w->LastSidetal, viewer::viewerState().ProjectName, w->pnlSlut()->isVisible()};
    }

    template <typename Object, typename Shown, typename Arrow>
    void walkAndFire(const Object &object, const Shown &shown, const Arrow &arrow)
    {
        const TriggerRow &row = GetParam();
        for (std::size_t k = 0; k + 1 < row.walk.size(); ++k) {
            QWidget *walker = object(QStringLiteral("K2S%1").arg(row.walk[k]));
            EXPECT_TRUE(walker) << "the walk reaches page " << row.walk[k];
            if (!walker)
                return;
            pressPageObject(walker, QPoint());
            for (int waited = 0; waited < 3000 && shown() != row.walk[k + 1]; waited += 100)
                pass(100);
            // The page settles before the learner acts again: a press right after a click
            // counts as nothing.
            if (k + 2 < row.walk.size() || row.fire != Fire::PageShown)
                settle(1500);
        }
        const int page = row.walk.back();
        // A page-shown target turns the page by itself.
        if (row.fire != Fire::PageShown)
            EXPECT_EQ(shown(), page) << "walked to page " << page;
        QWidget *button = object(QStringLiteral("K1S%1").arg(page));
        switch (row.fire) {
        case Fire::Click:
            pressPageObject(button, QPoint());
            break;
        case Fire::MouseIn: {
            QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(button->mapToGlobal(QPoint(10, 10))));
            QApplication::sendEvent(button, &enter);
            break;
        }
        case Fire::Drop: {
            QWidget *target = object(QStringLiteral("Q1S%1").arg(page));
            pressPageObject(button, target->geometry().center() - button->geometry().center());
            break;
        }
        case Fire::PageShown:
            break;
        case Fire::Forward:
        case Fire::Back: {
            QWidget *pressed = arrow(row.fire == Fire::Forward);
            EXPECT_TRUE(pressed && pressed->isVisible() && pressed->isEnabled()) << "the arrow takes a click";
            if (pressed)
                QTest::mouseClick(pressed, Qt::LeftButton, {}, QPoint(5, 5));
            break;
        }
        }
        settle(3000);
    }

    /// Time passing while the learner waits, the events the programs post handled on the way.
    void settle(int ms)
    {
        for (int passed = 0; passed < ms; passed += 100)
            pass(100);
    }

    void stopViewer()
    {
        if (!viewerStarted)
            return;
        viewerStarted = false;
        test::EndViewerBesideEditor();
    }

    bool viewerStarted = false;
};

TEST_P(TriggerTable, BothProgramsLandOnTheSamePage)
{
    ASSERT_NO_FATAL_FAILURE(makeProject());
    const TriggerRow &row = GetParam();
    const Landing expected{row.page, row.otherProject ? QStringLiteral("Andet") : project->name(), row.endPanel};
    const Landing editor = playInTestMode();
    EXPECT_EQ(editor, expected) << "in the editor's test mode";
    const Landing viewer = playInTheViewer();
    EXPECT_EQ(viewer, expected) << "in the Viewer";
}

INSTANTIATE_TEST_SUITE_P(EachRow, TriggerTable, ::testing::ValuesIn(kRows), rowName);

/// What the learner sees of the page reached from the closing page.
struct Reached
{
    int page = 0;
    bool endPanel = false;
    bool forwardArrow = false;
    bool backArrow = false;
    bool closingColour = false;
    bool operator==(const Reached &o) const
    {
        return page == o.page && endPanel == o.endPanel && forwardArrow == o.forwardArrow && backArrow == o.backArrow
            && closingColour == o.closingColour;
    }
};

std::ostream &operator<<(std::ostream &out, const Reached &r)
{
    return out << "page " << r.page << (r.endPanel ? ", end panel" : "") << (r.forwardArrow ? ", forward arrow" : "")
               << (r.backArrow ? ", back arrow" : "") << (r.closingColour ? ", in the closing colour" : "");
}

Reached seen(QWidget *window, int page, QWidget *panel, QWidget *forward, QWidget *back)
{
    const QColor closing = core::colorFromWindows(core::kEndPanelColor);
    return {page, panel && panel->isVisible(), forward && forward->isVisible(), back && back->isVisible(),
            window->palette().color(QPalette::Window) == closing};
}

/// The learner turns past the last page to the closing page, under the end panel, and a page
/// change of the closing page leads on to the middle page: by a click on the closing page's
/// button (the rows with `endPanel`, which first check the closing page was reached) or by its
/// own page-shown target. The middle page is no closing page: the panel is gone, and the page
/// shows its own colour and both its arrows.
class LeavingTheClosingPage : public TriggerTable
{
protected:
    /// On the closing page the row's button is clicked, when it has one.
    template <typename Object>
    void leaveClosingPage(const Landing &landed, const Object &object)
    {
        if (!GetParam().endPanel)
            return;
        EXPECT_EQ(landed, (Landing{1000000, project->name(), true})) << "the closing page reached first";
        QWidget *button = object(QStringLiteral("K1S1000000"));
        ASSERT_TRUE(button) << "the closing page's button";
        pressPageObject(button, QPoint());
        settle(3000);
    }
};

const TriggerRow kClosingPageRows[] = {
    {"a click on the closing page's button", {1, 3}, Fire::Forward,
     "[Side1000000]\nObjstr=K1S1000000\n[K1S1000000]\nleft=100\ntop=300\nwidth=120\nheight=40\nCaption=Igen\n"
     "SkiftTil=2\n",
     2, false, true},
    {"the closing page's page-shown target", {1, 3}, Fire::Forward, "[Side1000000]\nSideVisSkiftTil=2\n", 2},
};

TEST_P(LeavingTheClosingPage, ThePageReachedShowsItsArrowsAndColourInBothPrograms)
{
    ASSERT_NO_FATAL_FAILURE(makeProject());
    const Reached expected{2, false, true, true, false};

    const Landing inTestMode = playInTestMode();
    ASSERT_NO_FATAL_FAILURE(leaveClosingPage(inTestMode, [this](const QString &name) { return form->findChild<QWidget *>(name); }));
    EXPECT_EQ(seen(form.get(), form->LastSidetal, form->findChild<QWidget *>(QStringLiteral("pnlSlut")), form->Frem(),
                   form->Tilbage()),
              expected)
        << "in the editor's test mode";

    const Landing inTheViewer = playInTheViewer();
    viewer::TMainform *w = viewer::viewerWindows().Mainform;
    ASSERT_TRUE(w);
    ASSERT_NO_FATAL_FAILURE(leaveClosingPage(inTheViewer, [](const QString &name) -> QWidget * {
        viewer::TMyObject *node = viewer::FindViewerObject(name);
        return node ? node->AObject.data() : nullptr;
    }));
    EXPECT_EQ(seen(w, w->LastSidetal, w->pnlSlut(), w->Frem(), w->Tilbage()), expected) << "in the Viewer";
}

INSTANTIATE_TEST_SUITE_P(EachRoad, LeavingTheClosingPage, ::testing::ValuesIn(kClosingPageRows), rowName);

} // namespace
} // namespace quorelle::test
