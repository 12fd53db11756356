// One table of play-throughs, each played as a learner plays it in the editor's test mode and in
// the Viewer, both started on their own copy of the same project on real windows: after every
// step the page, the points, the objects shown and their places must be the same, and at scale 1
// so must each object's picture.

#include "editor/access/task_template_fixture.h"

#include "core/base/random_source.h"
#include "core/project/ini_document.h"
#include "editor/access/pairs_cut_templates.h"
#include "editor/open_main_form.h"
#include "editor/viewer_beside_editor.h"
#include "platform/timer.h"
#include "viewer/app/viewer_startup.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace quorelle;

namespace quorelle::test {
namespace {

/// What the learner does in one step.
enum class Act {
    Look,    ///< nothing: the page as it came
    Click,   ///< a click on `object`
    Drag,    ///< `object` dragged so that its middle lands on the middle of `other`
    Type,    ///< `other` typed into the field `object`, then Enter
    Forward, ///< a click on the forward arrow
    Back,    ///< a click on the back arrow
};

struct Step
{
    Act act;
    const char *object = "";
    const char *other = "";
};

/// One play-through: a project of tests/data or examples/, its page list starting at
/// `firstPage` and running through the project's pages, and the learner's steps.
struct PlayRow
{
    const char *what;
    const char *folder;  ///< below the source tree
    const char *project; ///< the project file's name without .qtb
    int firstPage;
    int lastPage;
    std::vector<Step> steps;
};

const char *const kSample = "examples";
const char *const kGames = "tests/data/web_games";

const PlayRow kRows[] = {
    {"the sample: a hotspot shows the bubble, the buttons turn the pages", kSample, "Gaarden", 1, 2,
     {{Act::Look}, {Act::Click, "Q1S1"}, {Act::Click, "K0S1"}, {Act::Click, "K0S2"}, {Act::Forward}, {Act::Back}}},
    {"the games: memory, two right pairs", kGames, "Spil", 1, 9,
     {{Act::Look}, {Act::Click, "K1S1"}, {Act::Click, "K2S1"}, {Act::Click, "K3S1"}, {Act::Click, "K4S1"}, {Act::Look}}},
    {"the games: a wrong card, then a right pair", kGames, "Spil", 1, 9,
     {{Act::Look}, {Act::Click, "K1S1"}, {Act::Click, "K3S1"}, {Act::Click, "K1S1"}, {Act::Click, "K2S1"}}},
    {"the games: points on the hotspots show the score and turn the page", kGames, "Spil", 2, 9,
     {{Act::Look}, {Act::Click, "Q1S2"}, {Act::Click, "Q2S2"}}},
    {"the games: drags onto own targets, a wrong one jumping back", kGames, "Spil", 3, 9,
     {{Act::Look},
      {Act::Drag, "B2S3", "Q1S3"},
      {Act::Drag, "B1S3", "Q1S3"},
      {Act::Drag, "B2S3", "Q2S3"},
      {Act::Drag, "B3S3", "Q3S3"}}},
    {"the games: crossword letters dragged onto their cells", kGames, "Spil", 4, 9,
     {{Act::Look}, {Act::Drag, "K2S4", "Q1S4"}, {Act::Drag, "K1S4", "Q2S4"}}},
    {"the games: a puzzle's pieces dragged home", kGames, "Spil", 7, 9,
     {{Act::Look}, {Act::Drag, "B2S7", "Q1S7"}, {Act::Drag, "B3S7", "Q2S7"}}},
    {"the games: cut-outs dragged onto their places", kGames, "Spil", 8, 9,
     {{Act::Look}, {Act::Drag, "B1S8", "Q1S8"}, {Act::Drag, "B2S8", "Q2S8"}}},
    {"the games: a word placed by pressing it and then its cell", kGames, "Spil", 6, 9,
     {{Act::Look}, {Act::Click, "K2S6"}, {Act::Click, "Q1S6"}, {Act::Click, "K1S6"}, {Act::Click, "Q1S6"}}},
    {"spelling: a typed answer shows its reward", kGames, "Spil", 5, 9,
     {{Act::Look}, {Act::Type, "T1S5", "hus"}}},
    {"spelling: the letter buttons spell the word", kGames, "Spil", 9, 9,
     {{Act::Look}, {Act::Click, "K1S9"}, {Act::Click, "K3S9"}, {Act::Click, "K4S9"}, {Act::Click, "K5S9"}}},
};

std::string rowName(const ::testing::TestParamInfo<PlayRow> &info)
{
    std::string name;
    for (const char *c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return std::to_string(info.index) + "_" + name.substr(0, 60);
}

/// One object as the learner sees it.
struct ShownObject
{
    QRect place;
    QImage picture;
};

/// The page after a step.
struct Seen
{
    int page = 0;
    int points = 0;
    double scale = 1.0;
    std::map<QString, ShownObject> shown;
};

/// What differs between the two programs' pages, one line each; empty when nothing does.
std::string differences(const Seen &editor, const Seen &viewer)
{
    std::ostringstream out;
    if (editor.page != viewer.page)
        out << "page: test mode " << editor.page << ", Viewer " << viewer.page << "\n";
    if (editor.points != viewer.points)
        out << "points: test mode " << editor.points << ", Viewer " << viewer.points << "\n";
    const bool samePixels = editor.scale == 1.0 && viewer.scale == 1.0;
    for (const auto &[name, e] : editor.shown) {
        const auto v = viewer.shown.find(name);
        if (v == viewer.shown.end()) {
            out << name.toStdString() << ": shown in test mode only\n";
            continue;
        }
        if (e.place != v->second.place)
            out << name.toStdString() << ": at (" << e.place.x() << "," << e.place.y() << " " << e.place.width() << "x"
                << e.place.height() << ") in test mode, (" << v->second.place.x() << "," << v->second.place.y() << " "
                << v->second.place.width() << "x" << v->second.place.height() << ") in the Viewer\n";
        else if (samePixels && e.picture != v->second.picture)
            out << name.toStdString() << ": drawn differently\n";
    }
    for (const auto &[name, v] : viewer.shown)
        if (!editor.shown.count(name))
            out << name.toStdString() << ": shown in the Viewer only\n";
    return out.str();
}

/// A learner's press on the middle of a page object, moved by `by` and released there: the
/// press goes to whatever the window shows on top at that point, as Qt sends a real one. The
/// middle, as a picture's corner may be transparent and let the press through to the page.
void pressMiddle(QWidget *object, QPoint by)
{
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->isVisible()) << object->objectName().toStdString();
    QWidget *page = object->parentWidget();
    const QPoint onPage = object->geometry().center();
    QWidget *pressed = page->childAt(onPage);
    ASSERT_NE(pressed, nullptr) << object->objectName().toStdString() << " lies outside the window";
    const QPoint start = pressed->mapFrom(page, onPage);
    QTest::mousePress(pressed, Qt::LeftButton, {}, start);
    if (!by.isNull()) {
        const QPoint at = start + by;
        QMouseEvent move(QEvent::MouseMove, at, pressed->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pressed, &move);
    }
    QTest::mouseRelease(pressed, Qt::LeftButton, {}, start + by);
}

/// The program a row is played in: its window, its objects and what it shows.
class Player
{
public:
    virtual ~Player() = default;
    virtual QWidget *object(const QString &name) const = 0;
    virtual QWidget *arrow(bool forward) const = 0;
    virtual int page() const = 0;
    virtual int points() const = 0;
    virtual double scale() const = 0;
};

/// Where a play-through's project comes from and the pages its list runs through.
struct Source
{
    QString folder;  ///< the folder that holds the project file
    QString project; ///< the project file's name without .qtb
    int firstPage;
    int lastPage;
};

/// The machinery of a play-through in both programs, over the fixture that made the project.
template <typename Fixture>
class BothPrograms : public Fixture
{
protected:
    void TearDown() override
    {
        stopViewer();
        core::RandomSource::setGenerator({});
        if (m_flashTime >= 0)
            QApplication::setCursorFlashTime(m_flashTime);
        Fixture::TearDown();
    }

    /// The page after each of `steps`, played in the editor's test mode and in the Viewer.
    void playBoth(const Source &source, const std::vector<Step> &steps)
    {
        // A blinking caret would be on or off by the real time at which a field is grabbed.
        m_flashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
        m_source = source;
        m_steps = steps;
        const std::vector<Seen> editor = playInTestMode();
        const std::vector<Seen> viewer = playInTheViewer();
        ASSERT_EQ(editor.size(), steps.size()) << "test mode played every step";
        ASSERT_EQ(viewer.size(), steps.size()) << "the Viewer played every step";
        EXPECT_EQ(editor.front().page, source.firstPage) << "test mode starts on the list's first page";
        std::string differ;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const std::string d = differences(editor[k], viewer[k]);
            if (!d.empty())
                differ += "after step " + std::to_string(k) + ":\n" + d;
        }
        EXPECT_EQ(differ, "");
    }

    /// The name of a step's object; a fixture may stand names for objects it made.
    virtual QString objectName(const char *name) const { return QLatin1String(name); }

    /// A copy of the project in `into`, its page list running through the source's pages.
    QString copyProject(const QTemporaryDir &into)
    {
        const QString from = m_source.folder;
        const QString name = m_source.project;
        const QString to = into.path() + QLatin1Char('/');
        QDirIterator it(from, {name + QStringLiteral(".qtb"), QStringLiteral("*")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString relative = QDir(from).relativeFilePath(file);
            if (relative != name + QStringLiteral(".qtb") && !relative.startsWith(name + QLatin1Char('/')))
                continue;
            QDir().mkpath(QFileInfo(to + relative).absolutePath());
            EXPECT_TRUE(QFile::copy(file, to + relative)) << relative.toStdString();
        }
        QByteArray names;
        QByteArray numbers;
        for (int page = m_source.firstPage; page <= m_source.lastPage; ++page) {
            names += "Side" + QByteArray::number(page) + "\r\n";
            numbers += QByteArray::number(page) + "\r\n";
        }
        for (const auto &[file, text] : {std::pair{"sn.qtt", names + "Slut\r\n"}, std::pair{"st.qtt", numbers + "1000000\r\n"}}) {
            QFile list(to + name + QStringLiteral("/tekster/") + QLatin1String(file));
            EXPECT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
            list.write(text);
        }
        return to + name + QStringLiteral(".qtb");
    }

    /// The same foreseeable draws for each program: the cards and the shuffled objects fall alike.
    void seedDraws()
    {
        auto draw = std::make_shared<int>(0);
        core::RandomSource::setGenerator([draw](int bound) { return bound > 0 ? ((*draw)++ * 7 + 3) % bound : 0; });
    }

    /// The row played in the editor's test mode, entered through its menu item.
    std::vector<Seen> playInTestMode()
    {
        QTemporaryDir copy;
        const QString file = copyProject(copy);
        seedDraws();
        auto &form = this->form;
        auto &clock = this->clock;
        auto &waits = this->waits;
        form = StartMainFormOn(file);
        EXPECT_TRUE(form->ProjectIniOpen());
        clock = std::make_unique<ManualClockScope>(1000000);
        waits = std::make_unique<WaitingClockDriver>(10);
        auto *testMode = form->template findChild<QAction *>(QStringLiteral("designmode1"));
        EXPECT_NE(testMode, nullptr) << "the menu item of test mode";
        if (testMode)
            testMode->trigger();
        EXPECT_FALSE(form->EditMode()) << "test mode is on";
        // The learner's window is the active one, as the Viewer's is.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        settle(1500);
        struct Editor : Player
        {
            editor::TMainForm *form;
            QWidget *object(const QString &name) const override { return form->findChild<QWidget *>(name); }
            QWidget *arrow(bool forward) const override { return forward ? form->Frem() : form->Tilbage(); }
            int page() const override { return form->CurrentPage(); }
            int points() const override { return form->pointCounter(); }
            double scale() const override { return 1.0; }
        } player;
        player.form = form.get();
        std::vector<Seen> seen = play(player, file);
        form.reset();
        waits.reset();
        clock.reset();
        return seen;
    }

    /// The row played in the Viewer started on another copy, as its program starts.
    std::vector<Seen> playInTheViewer()
    {
        // The Viewer is a program of its own: none of the editor's windows lies over it.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible())
                top->hide();
        QTemporaryDir copy;
        const QString file = copyProject(copy);
        seedDraws();
        this->clock = std::make_unique<ManualClockScope>(1000000);
        this->waits = std::make_unique<WaitingClockDriver>(10);
        viewer::resetViewerState();
        viewer::PageDisplayTiming() = {0, 0, 0};
        viewerStarted = true;
        EXPECT_TRUE(viewer::CreateViewerWindows(QStringLiteral("/usr/bin/viewer"), {file}));
        viewer::TMainform *w = viewer::viewerWindows().Mainform;
        if (!w)
            return {};
        // The page transitions wait on the real clock; the rest runs on the test clock.
        viewer::pageBehaviours().PrepareTransition = nullptr;
        viewer::pageBehaviours().RunTransition = nullptr;
        viewer::viewerMouseHooks().wait = [this](int ms) { this->pass(ms); };
        w->timer(QStringLiteral("tiHoldMouseDelay"))->setInterval(1);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        const int first = m_source.firstPage;
        for (int waited = 0; waited < 5000 && !(viewer::viewerState().StartupDone && w->LastSidetal == first);
             waited += 20)
            this->pass(20);
        settle(1500);
        struct Viewer : Player
        {
            viewer::TMainform *w;
            QWidget *object(const QString &name) const override
            {
                viewer::TMyObject *node = viewer::FindViewerObject(name);
                return node ? node->AObject.data() : nullptr;
            }
            QWidget *arrow(bool forward) const override { return forward ? w->Frem() : w->Tilbage(); }
            int page() const override { return viewer::viewerState().CurrentPage; }
            int points() const override { return w->PointCounter; }
            double scale() const override { return viewer::viewerState().ProjectScale; }
        } player;
        player.w = w;
        std::vector<Seen> seen = play(player, file);
        stopViewer();
        return seen;
    }

    /// The row's steps, and the page after each.
    std::vector<Seen> play(const Player &player, const QString &projectFile)
    {
        std::vector<Seen> seen;
        for (const Step &step : m_steps) {
            act(player, step);
            settle(3000);
            seen.push_back(look(player, projectFile));
        }
        return seen;
    }

    void act(const Player &player, const Step &step)
    {
        const QString name = objectName(step.object);
        switch (step.act) {
        case Act::Look:
            return;
        case Act::Click:
            pressMiddle(player.object(name), QPoint());
            return;
        case Act::Drag: {
            QWidget *dragged = player.object(name);
            QWidget *onto = player.object(objectName(step.other));
            ASSERT_TRUE(dragged && onto) << step.object << " onto " << step.other;
            pressMiddle(dragged, onto->geometry().center() - dragged->geometry().center());
            return;
        }
        case Act::Type: {
            QWidget *field = player.object(name);
            ASSERT_TRUE(field && field->isVisible()) << step.object;
            auto *area = qobject_cast<QAbstractScrollArea *>(field);
            QTest::mouseClick(area ? area->viewport() : field, Qt::LeftButton, {}, QPoint(10, 10));
            QTest::keyClicks(field, QLatin1String(step.other));
            QTest::keyClick(field, Qt::Key_Return);
            // The Enter that ends an answer is its OK, not a line of the field.
            if (auto *edit = qobject_cast<QTextEdit *>(field))
                EXPECT_FALSE(edit->toPlainText().contains(QLatin1Char('\n'))) << "a line break in " << step.object;
            return;
        }
        case Act::Forward:
        case Act::Back: {
            QWidget *pressed = player.arrow(step.act == Act::Forward);
            ASSERT_TRUE(pressed && pressed->isVisible() && pressed->isEnabled()) << "the arrow takes a click";
            QTest::mouseClick(pressed, Qt::LeftButton, {}, QPoint(5, 5));
            return;
        }
        }
    }

    /// The page on screen: its number, the points, and each of its objects the learner sees.
    static Seen look(const Player &player, const QString &projectFile)
    {
        Seen seen;
        seen.page = player.page();
        seen.points = player.points();
        seen.scale = player.scale();
        const core::IniDocument project(projectFile);
        const QStringList names = project.readString(QStringLiteral("Side%1").arg(seen.page), QStringLiteral("Objstr"), QString())
                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &name : names) {
            QWidget *object = player.object(name);
            if (object && object->isVisible())
                seen.shown[name] = {object->geometry(), object->grab().toImage()};
        }
        return seen;
    }

    /// Time passing while the learner waits, the events the programs post handled on the way.
    void settle(int ms)
    {
        for (int passed = 0; passed < ms; passed += 100)
            this->pass(100);
    }

    void stopViewer()
    {
        if (!viewerStarted)
            return;
        viewerStarted = false;
        test::EndViewerBesideEditor();
        this->waits.reset();
        this->clock.reset();
    }

    bool viewerStarted = false;
    int m_flashTime = -1;
    Source m_source;
    std::vector<Step> m_steps;
};

class PlayTable : public BothPrograms<PageDisplay>, public ::testing::WithParamInterface<PlayRow>
{
};

TEST_P(PlayTable, BothProgramsShowTheSamePageAfterEachStep)
{
    const PlayRow &row = GetParam();
    playBoth({QStringLiteral(QUORELLE_SOURCE_DIR "/") + QLatin1String(row.folder), QLatin1String(row.project),
              row.firstPage, row.lastPage},
             row.steps);
}

INSTANTIATE_TEST_SUITE_P(EachRow, PlayTable, ::testing::ValuesIn(kRows), rowName);

class TemplateTable;

/// A task made through the task-template window on page 1 of the three-page project, as the
/// author makes it, then played; in the steps "@0" and "@1" stand for the objects it made.
struct TemplateRow
{
    const char *what;
    void (TemplateTable::*make)();
    std::vector<Step> steps;
};

class TemplateTable : public BothPrograms<TaskTemplatePanels>, public ::testing::WithParamInterface<TemplateRow>
{
public:
    void makeHideOnClick() { run("Skjul/Vis ved klik", {"K2S1"}, hideShow->lbClickHideSelfRight); }
    void makeShowInHotspots() { run("Skjul/Vis ved klik", {"K2S1", "K3S1"}, hideShow->lbClickShowRightHotspot); }
    void makeOwnTargets()
    {
        run("Træk og slip objekter", {"K2S1", "K3S1"}, dragDrop->lbDropOnCertainObject);
        // The author moves the objects down, away from their targets.
        for (const char *name : {"K2S1", "K3S1"})
            form->ProjectIni().writeInteger(QLatin1String(name), QStringLiteral("top"), 400);
    }
    void makeMemoryPairs()
    {
        addButtons(4, 5, 250);
        show(1);
        window->MemoryPairs->TemplateWaitMs = 0;
        run("Memoryspil", {"K2S1", "K3S1", "K4S1", "K5S1"}, window->MemoryPairs->lbAssignMemoryValues);
    }

protected:
    QString objectName(const char *name) const override
    {
        if (name[0] == '@')
            return made.value(name[1] - '0');
        return QLatin1String(name);
    }

    /// The template chosen, the objects selected and its line clicked, as the author does it.
    void run(const char *entry, std::initializer_list<const char *> objects, QWidget *line)
    {
        choose(entry);
        const QStringList before = shapes();
        QStringList names;
        for (const char *name : objects)
            names << QLatin1String(name);
        select(names);
        clickLine(line);
        for (const QString &shape : shapes())
            if (!before.contains(shape))
                made << shape;
    }

    QStringList made;
};

TEST_P(TemplateTable, BothProgramsShowTheSamePageAfterEachStep)
{
    ASSERT_NO_FATAL_FAILURE((this->*GetParam().make)());
    ASSERT_TRUE(form->ProjectIni().updateFile().ok());
    // The author's editor closes; each program then starts on its own copy of the saved project.
    delete editor::existingFmAutomation();
    editor::FreeTimelineTimers();
    form.reset();
    waits.reset();
    clock.reset();
    playBoth({project->folder(), project->name(), 1, 3}, GetParam().steps);
}

using T = TemplateTable;
const TemplateRow kTemplateRows[] = {
    {"hide on click", &T::makeHideOnClick, {{Act::Look}, {Act::Click, "K2S1"}}},
    {"show in hotspots", &T::makeShowInHotspots, {{Act::Look}, {Act::Click, "@0"}, {Act::Click, "@1"}}},
    {"drag to own targets, first onto the other's", &T::makeOwnTargets,
     {{Act::Look}, {Act::Drag, "K2S1", "@1"}, {Act::Drag, "K2S1", "@0"}, {Act::Drag, "K3S1", "@1"}}},
    {"memory pairs", &T::makeMemoryPairs,
     {{Act::Look}, {Act::Click, "K2S1"}, {Act::Click, "K4S1"}, {Act::Click, "K2S1"}, {Act::Click, "K3S1"},
      {Act::Click, "K4S1"}, {Act::Click, "K5S1"}}},
};

std::string templateRowName(const ::testing::TestParamInfo<TemplateRow> &info)
{
    std::string name;
    for (const char *c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EachTask, TemplateTable, ::testing::ValuesIn(kTemplateRows), templateRowName);

} // namespace
} // namespace quorelle::test
