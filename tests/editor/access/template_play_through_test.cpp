// Every kind of task the task-template window makes, made through the real window on the real
// main window and then played to its end as a learner plays it: in the editor's test mode and
// in the Viewer started on the saved project, on the test clock.

#include "task_template_fixture.h"

#include "platform/timer.h"
#include "viewer/app/main_form.h"
#include "viewer/app/viewer_startup.h"
#include "viewer/app/viewer_state.h"
#include "viewer/app/viewer_windows.h"
#include "viewer/pages/page_behaviours.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/viewer_objects.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <ostream>

using namespace quorelle;

namespace quorelle::test {
namespace {

enum class Program { TestMode, Viewer };
enum class Input { Mouse };

/// What the learner does on the page and what the program shows, the same in both programs.
class Learner
{
public:
    virtual ~Learner() = default;
    virtual QWidget *object(const QString &name) const = 0;
    virtual int points() const = 0;
    virtual int page() const = 0;
    virtual void pass(int ms) = 0;

    /// A press where the learner presses on the object: it goes to whatever the window shows
    /// on top there, as Qt sends a real one; the move and the release follow it.
    void press(const QString &name, QPoint by)
    {
        QWidget *pressedOn = object(name);
        ASSERT_NE(pressedOn, nullptr) << name.toStdString();
        ASSERT_TRUE(pressedOn->isVisible()) << name.toStdString();
        QWidget *page = pressedOn->parentWidget();
        const QPoint onPage = pressedOn->mapToParent(QPoint(10, 10));
        QWidget *pressed = page->childAt(onPage);
        ASSERT_NE(pressed, nullptr);
        const QPoint start = pressed->mapFrom(page, onPage);
        QTest::mousePress(pressed, Qt::LeftButton, {}, start);
        if (!by.isNull()) {
            const QPoint at = start + by;
            QMouseEvent move(QEvent::MouseMove, at, pressed->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(pressed, &move);
        }
        QTest::mouseRelease(pressed, Qt::LeftButton, {}, start + by);
    }
    void click(const QString &name) { press(name, QPoint()); }
    /// Drags the object so that its top left lands on `to` of the page.
    void dragTo(const QString &name, QPoint to)
    {
        QWidget *dragged = object(name);
        ASSERT_NE(dragged, nullptr) << name.toStdString();
        press(name, to - dragged->pos());
    }
};

/// The editor's own test mode on the main window that made the page.
class TestModeLearner : public Learner
{
public:
    TestModeLearner(editor::TMainForm &form, std::function<void(int)> passTime)
        : m_form(form), m_passTime(std::move(passTime))
    {
    }
    QWidget *object(const QString &name) const override { return m_form.findChild<QWidget *>(name); }
    int points() const override { return m_form.pointCounter(); }
    int page() const override { return m_form.CurrentPage(); }
    void pass(int ms) override { m_passTime(ms); }

private:
    editor::TMainForm &m_form;
    std::function<void(int)> m_passTime;
};

/// The Viewer started on the saved project as its program starts, in this process.
class ViewerLearner : public Learner
{
public:
    explicit ViewerLearner(std::function<void(int)> passTime) : m_passTime(std::move(passTime)) {}
    ~ViewerLearner() override
    {
        viewer::FreeViewerWindows();
        viewer::pageBehaviours() = viewer::PageBehaviours();
        viewer::PageDisplayTiming() = {};
        viewer::resetViewerState();
    }

    /// Starts on the project file and waits on the test clock until page 1 is shown and ready.
    bool start(const QString &projectFile)
    {
        viewer::resetViewerState();
        viewer::PageDisplayTiming() = {0, 0, 0};
        if (!viewer::CreateViewerWindows(QStringLiteral("/usr/bin/viewer"), {projectFile}))
            return false;
        // The page transitions wait on the real clock; the rest runs on the test clock.
        viewer::pageBehaviours().PrepareTransition = nullptr;
        viewer::pageBehaviours().RunTransition = nullptr;
        m_window = viewer::viewerWindows().Mainform;
        if (!m_window)
            return false;
        m_window->show();
        m_window->activateWindow();
        return shownReady(1);
    }
    bool shownReady(int page)
    {
        const viewer::ViewerState &state = viewer::viewerState();
        for (int waited = 0; waited < 5000; waited += 20) {
            if (state.StartupDone && m_window->LastSidetal == page && !state.PageChanging
                && !m_window->timer(QStringLiteral("tiClickDelay"))->isActive())
                return true;
            pass(20);
        }
        return false;
    }

    QWidget *object(const QString &name) const override
    {
        viewer::TMyObject *node = viewer::FindViewerObject(name);
        return node ? node->AObject.data() : nullptr;
    }
    int points() const override { return m_window->PointCounter; }
    int page() const override { return viewer::viewerState().CurrentPage; }
    void pass(int ms) override { m_passTime(ms); }

private:
    std::function<void(int)> m_passTime;
    viewer::TMainform *m_window = nullptr;
};

/// One row: a kind made through the template window, played by one input in one program.
struct PlayThrough
{
    const char *kind;
    Program program;
    Input input;
};

std::ostream &operator<<(std::ostream &out, const PlayThrough &row)
{
    return out << row.kind << (row.program == Program::Viewer ? " in the Viewer" : " in test mode") << " by mouse";
}

class TemplatePlayThrough : public TaskTemplatePanels, public ::testing::WithParamInterface<PlayThrough>
{
protected:
    void TearDown() override
    {
        viewerLearner.reset();
        TaskTemplatePanels::TearDown();
    }

    QString kind() const { return QLatin1String(GetParam().kind); }

    /// The author's side: the page made through the template window, saved as it is left.
    void make()
    {
        const QString k = kind();
        if (k == QLatin1String("hide on click")) {
            choose("Skjul/Vis ved klik");
            select({QStringLiteral("K2S1")});
            clickLine(hideShow->lbClickHideSelfRight);
        } else if (k == QLatin1String("drag to own target") || k == QLatin1String("drag to any target")) {
            choose("Træk og slip objekter");
            select({QStringLiteral("K2S1"), QStringLiteral("K3S1")});
            clickLine(k == QLatin1String("drag to own target") ? dragDrop->lbDropOnCertainObject
                                                              : dragDrop->lbDropOnArbitrary);
            targets = shapes();
            ASSERT_EQ(targets.size(), 2);
            // The author moves the objects down, away from their targets.
            for (const char *name : {"K2S1", "K3S1"})
                form->ProjectIni().writeInteger(QLatin1String(name), QStringLiteral("top"), 400);
        } else {
            FAIL() << "no such kind: " << GetParam().kind;
        }
        window->hide();
        ASSERT_TRUE(form->ProjectIni().updateFile().ok());
    }

    /// The learner's side in the row's program.
    Learner &startPlaying()
    {
        if (GetParam().program == Program::TestMode) {
            form->setEditMode(false);
            editor::ClearVisitedPages();
            show(1);
            testModeLearner = std::make_unique<TestModeLearner>(*form, [this](int ms) { PageDisplay::pass(ms); });
            return *testModeLearner;
        }
        viewerLearner = std::make_unique<ViewerLearner>([this](int ms) { PageDisplay::pass(ms); });
        EXPECT_TRUE(viewerLearner->start(project->projectFile())) << "the Viewer shows page 1";
        return *viewerLearner;
    }

    /// The place of a target as the author left it in the project.
    QPoint placeOf(const QString &name) const
    {
        return {form->ProjectIni().readInteger(name, QStringLiteral("left"), 0),
                form->ProjectIni().readInteger(name, QStringLiteral("top"), 0)};
    }

    QStringList targets;
    std::unique_ptr<TestModeLearner> testModeLearner;
    std::unique_ptr<ViewerLearner> viewerLearner;
};

TEST_P(TemplatePlayThrough, IsPlayedToItsEndReaction)
{
    ASSERT_NO_FATAL_FAILURE(make());
    Learner &learner = startPlaying();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(learner.page(), 1);
    const QString k = kind();
    if (k == QLatin1String("hide on click")) {
        learner.click(QStringLiteral("K2S1"));
        learner.pass(200);
        EXPECT_FALSE(learner.object(QStringLiteral("K2S1"))->isVisible()) << "the clicked object hides";
        EXPECT_EQ(learner.points(), 1);
    } else if (k == QLatin1String("drag to own target")) {
        // On the other's target first: no point, and it goes back.
        learner.dragTo(QStringLiteral("K2S1"), placeOf(targets[1]));
        learner.pass(1000);
        EXPECT_EQ(learner.points(), 0) << "the other's target scores nothing";
        for (int k = 0; k < 2; ++k) {
            const QString name = QStringLiteral("K%1S1").arg(k + 2);
            learner.dragTo(name, placeOf(targets[k]));
            learner.pass(100);
            EXPECT_EQ(learner.object(name)->geometry().center(), learner.object(targets[k])->geometry().center())
                << name.toStdString() << " lies centred on its target";
            EXPECT_EQ(learner.points(), k + 1);
            learner.pass(1000);
        }
    } else if (k == QLatin1String("drag to any target")) {
        learner.dragTo(QStringLiteral("K2S1"), placeOf(targets[1]));
        learner.pass(1100);
        learner.dragTo(QStringLiteral("K3S1"), placeOf(targets[0]));
        learner.pass(100);
        EXPECT_EQ(learner.points(), 2) << "each object on a target scores";
    }
    EXPECT_EQ(learner.page(), 1) << "the right answer's feedback holds the page a moment";
    learner.pass(1500);
    EXPECT_EQ(learner.page(), 2) << "the full score turns the page";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, TemplatePlayThrough,
                         ::testing::Values(PlayThrough{"hide on click", Program::TestMode, Input::Mouse},
                                           PlayThrough{"hide on click", Program::Viewer, Input::Mouse},
                                           PlayThrough{"drag to own target", Program::TestMode, Input::Mouse},
                                           PlayThrough{"drag to own target", Program::Viewer, Input::Mouse},
                                           PlayThrough{"drag to any target", Program::TestMode, Input::Mouse},
                                           PlayThrough{"drag to any target", Program::Viewer, Input::Mouse}));

} // namespace
} // namespace quorelle::test
