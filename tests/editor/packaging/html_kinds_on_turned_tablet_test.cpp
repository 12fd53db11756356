// Task kinds made through the editor's own windows, packed with "Pak til Html" in the pack
// window and played to their end twice: by finger in a headless browser the size of an upright
// tablet, turned on its side midway and back, and by mouse in the Viewer started on the same
// project. What the learner sees at each step must be the same in both.

#include "html_browser_fixture.h"

#include "editor/access/template_learners.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "controls/services/modal_runner.h"
#include "editor/access/memory_form.h"
#include "editor/access/spell_template.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/object_selection.h"
#include "editor/events/page_change_picks.h"
#include "editor/events/timelines/timeline_event_list.h"
#include "editor/events/timelines/timeline_form.h"
#include "editor/events/timelines/timelines.h"
#include "editor/properties/tekst_form.h"
#include "editor/properties/tekst_label_form.h"
#include "editor/tools/tools_window.h"
#include "media/play/memory_popup.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QEnterEvent>
#include <QFileInfo>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>

using namespace quorelle;

namespace quorelle::test {
namespace {

/// What the learner does and sees on a task's page, in either program.
class TaskPlayer
{
public:
    virtual ~TaskPlayer() = default;
    /// A tap or a click on the object's middle; false when it is not there to be pressed.
    virtual bool press(const QString &name) = 0;
    virtual bool dragOnto(const QString &name, const QString &target) = 0;
    /// The erase button of the page's answer field.
    virtual bool pressErase() = 0;
    virtual bool eraseShown() = 0;
    virtual bool shown(const QString &name) = 0;
    /// The object's width as drawn, to compare with another object of the same page.
    virtual double width(const QString &name) = 0;
    /// The page shown and ready; 0 while none is.
    virtual int page() = 0;
    virtual int points() = 0;
    virtual QString answer(const QString &field) = 0;
    /// A memory pair's pop-up came since the last one was closed; `closePopUp` presses it.
    virtual bool popUpShown() = 0;
    virtual bool closePopUp() = 0;
    /// The tablet turned on its side, or back upright; the Viewer's window stays as it is.
    virtual bool turn() { return true; }
    /// Waits until the condition holds, however slow the machine: the browser on its own
    /// running clock, the Viewer on the test clock.
    virtual bool until(const std::function<bool()> &condition) = 0;

    /// What the learner saw at each step, in order.
    QStringList seen;
    void see(const QString &what) { seen << what; }
};

/// The packed page in a headless browser on an upright tablet, played by finger.
class TabletPlayer : public TaskPlayer
{
public:
    explicit TabletPlayer(HeadlessBrowser &browser) : m_browser(browser) {}

    bool open(const QString &file) { return m_browser.open(file) && until([this] { return page() != 0; }); }

    bool press(const QString &name) override
    {
        const QRectF box = m_browser.elementBox(name);
        if (box.isEmpty() || !shown(name))
            return false;
        const int before = m_browser
                               .evaluate(QStringLiteral("(function () { if (window.qrTestClicks === undefined) {"
                                                        " window.qrTestClicks = 0; document.addEventListener('click',"
                                                        " function () { window.qrTestClicks++; }, true); }"
                                                        " return window.qrTestClicks; })()"))
                               .toInt();
        if (!m_browser.tapAt(box.center()))
            return false;
        // The press is the page's once the tap's click came: what is read next follows it. A
        // press that turns the page may leave before the answer; the page's wait then ends it.
        m_browser.waitFor(QStringLiteral("window.qrTestClicks > %1").arg(before));
        return true;
    }
    bool dragOnto(const QString &name, const QString &target) override
    {
        const QRectF from = m_browser.elementBox(name), to = m_browser.elementBox(target);
        return !from.isEmpty() && !to.isEmpty() && m_browser.drag(from.center(), to.center(), true);
    }
    bool pressErase() override { return press(QStringLiteral("eraseText")); }
    bool eraseShown() override { return shown(QStringLiteral("eraseText")); }
    bool shown(const QString &name) override
    {
        return m_browser
            .evaluate(QStringLiteral("(function () { var e = document.getElementById('%1'); return !!e &&"
                                     " getComputedStyle(e).visibility === 'visible' && getComputedStyle(e).display !== 'none'; })()")
                          .arg(name))
            .toBool();
    }
    double width(const QString &name) override { return m_browser.elementBox(name).width(); }
    int page() override
    {
        const int shown = m_browser
                              .evaluate(QStringLiteral("document.readyState === 'complete' && typeof qrCurrentPage === 'string'"
                                                       " ? qrCurrentPage : ''"))
                              .toString()
                              .toInt();
        if (shown != 0 && shown != m_lastPage) {
            m_lastPage = shown;
            // As the browser reports it: from the page's request until its load has been handled.
            readyMs << m_browser.evaluate(QStringLiteral("performance.getEntriesByType('navigation')[0].loadEventEnd")).toDouble();
        }
        return shown;
    }
    int points() override { return m_browser.evaluate(QStringLiteral("typeof qrPoints === 'number' ? qrPoints : -1")).toInt(); }
    QString answer(const QString &field) override
    {
        return m_browser
            .evaluate(QStringLiteral("(function () { var f = document.getElementById('%1'); return f ? f.value : '-'; })()").arg(field))
            .toString();
    }
    bool popUpShown() override { return shown(QStringLiteral("qrMemoryPopup")); }
    bool closePopUp() override
    {
        return press(QStringLiteral("qrMemoryPopup")) &&
               until([this] { return m_browser.evaluate(QStringLiteral("document.getElementById('qrMemoryPopup') === null")).toBool(); });
    }
    bool turn() override
    {
        m_size.transpose();
        return m_browser.resizeWindow(m_size.width(), m_size.height());
    }
    bool until(const std::function<bool()> &condition) override
    {
        const QDeadlineTimer deadline(untilHangMs());
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            // One frame of the page between looks.
            m_browser.evaluate(QStringLiteral("new Promise(function (done) { requestAnimationFrame(function () { done(true); }); })"));
        }
        return true;
    }

    QSize size() const { return m_size; }
    /// Each page's ready time in milliseconds, in the order shown.
    QList<double> readyMs;

private:
    HeadlessBrowser &m_browser;
    QSize m_size{768, 1024};
    int m_lastPage = 0;
};

/// The Viewer started on the saved project, played by mouse on the test clock. A memory pair's
/// pop-up is pressed shut as it opens: it is modal, and the learner's press is all it waits for.
class ViewerPlayer : public TaskPlayer
{
public:
    explicit ViewerPlayer(ViewerLearner &learner) : m_learner(learner)
    {
        controls::setModalRunner([this](QDialog *dialog) {
            auto *popUp = qobject_cast<media::TfmMemoryPopUp *>(dialog);
            if (!popUp)
                return 0;
            popUp->show();
            m_popUp = true;
            QTest::mouseClick(popUp->btnMemory1, Qt::LeftButton);
            popUp->close();
            return 0;
        });
    }
    ~ViewerPlayer() override { controls::setModalRunner({}); }

    bool press(const QString &name) override
    {
        if (!takesPresses() || !shown(name))
            return false;
        // The pointer comes onto what lies on top at the press's point before it presses, as a
        // real mouse or finger does: it enters that widget and each of its parents on the page.
        QWidget *object = m_learner.object(name);
        QWidget *page = object->parentWidget();
        const QPoint onPage = object->mapToParent(QPoint(10, 10));
        for (QWidget *under = page->childAt(onPage); under && under != page; under = under->parentWidget()) {
            const QPoint at = under->mapFrom(page, onPage);
            QEnterEvent enter(at, at, under->mapToGlobal(at));
            QApplication::sendEvent(under, &enter);
        }
        m_learner.click(name);
        return true;
    }
    bool dragOnto(const QString &name, const QString &target) override
    {
        if (!takesPresses() || !shown(name))
            return false;
        m_learner.dragOnto(name, target);
        return true;
    }
    bool pressErase() override
    {
        QPushButton *erase = viewer::viewerWindows().Mainform->btnSletTekst();
        if (!erase || !erase->isVisible())
            return false;
        QTest::mouseClick(erase, Qt::LeftButton);
        return true;
    }
    bool eraseShown() override
    {
        const QPushButton *erase = viewer::viewerWindows().Mainform->btnSletTekst();
        return erase && erase->isVisible();
    }
    bool shown(const QString &name) override
    {
        const QWidget *object = m_learner.object(name);
        return object && object->isVisible();
    }
    double width(const QString &name) override
    {
        const QWidget *object = m_learner.object(name);
        return object ? object->width() : 0;
    }
    int page() override { return m_learner.page(); }
    int points() override { return m_learner.points(); }
    QString answer(const QString &field) override
    {
        const auto *text = qobject_cast<controls::TRichEditWithLinks *>(m_learner.object(field));
        return text ? text->toPlainText() : QStringLiteral("-");
    }
    bool popUpShown() override { return m_popUp; }
    bool closePopUp() override
    {
        m_popUp = false;
        return true;
    }
    bool until(const std::function<bool()> &condition) override
    {
        for (int waited = 0; waited < 20000; waited += 20) {
            if (condition())
                return true;
            m_learner.pass(20);
        }
        return condition();
    }

private:
    /// The learner presses once the Viewer takes a press again: the last one has been run and
    /// its click delay, which keeps a double press from acting twice, is over.
    bool takesPresses()
    {
        viewer::TMainform *window = viewer::viewerWindows().Mainform;
        return window && until([window] {
            for (const char *timer : {"tiExecuteAFile", "tiDblKlik", "tiAfterExecuteFile", "tiClickDelay"})
                if (window->timer(QLatin1String(timer))->isActive())
                    return false;
            return !viewer::viewerState().PageChanging;
        });
    }

    ViewerLearner &m_learner;
    bool m_popUp = false;
};

class HtmlKindsOnTurnedTablet;

/// A kind of task: how the author makes it on page 1 through the editor's windows, and how the
/// learner plays it to its end in either program.
struct TabletKind
{
    const char *name;
    void (HtmlKindsOnTurnedTablet::*make)();
    void (HtmlKindsOnTurnedTablet::*play)(TaskPlayer &);
};

class HtmlKindsOnTurnedTablet : public TaskTemplatePanels, public ::testing::WithParamInterface<TabletKind>
{
public:
    // ---- The author's side ----

    void makeHideOnClick()
    {
        made << runTemplate("Skjul/Vis ved klik", {QStringLiteral("K3S1")}, hideShow->lbClickHideSelfWrong);
        made << runTemplate("Skjul/Vis ved klik", {QStringLiteral("K2S1")}, hideShow->lbClickHideSelfRight);
    }
    void makeShowInHotspots()
    {
        made = runTemplate("Skjul/Vis ved klik", {QStringLiteral("K2S1"), QStringLiteral("K3S1")}, hideShow->lbClickShowRightHotspot);
    }
    void makeSeries()
    {
        made = runTemplate("Skjul/Vis ved klik", {QStringLiteral("K2S1"), QStringLiteral("K3S1")}, hideShow->lbVisSerieHide);
    }

    /// A speech bubble from the tool window, turned a bubble in its window, then found in a
    /// hotspot the hide-and-show template lays over it.
    void makeBubble()
    {
        editor::TTools1 *tools = editor::Tools1();
        QTest::mouseClick(tools->btnTekstLabel, Qt::LeftButton);
        QWidget *label = form->SelectObject().Ctrl;
        ASSERT_TRUE(label);
        bubble = label->objectName();
        editor::TfmTekstLabel *labels = editor::fmTekstLabel();
        QTest::mouseClick(labels->rbBubbleStyle, Qt::LeftButton, {}, QPoint(8, labels->rbBubbleStyle->height() / 2));
        ASSERT_EQ(key(bubble, "BubbelStyle"), QStringLiteral("1"));
        labels->hide();
        tools->hide();
        made = runTemplate("Skjul/Vis ved klik", {bubble}, hideShow->lbClickShowRightHotspot);
    }

    /// A timeline started with the page, made in the timeline window: K2S1 hidden at 1 s and
    /// shown again at 2 s, the page turned to "Midte" at 3 s.
    void makeTimeline()
    {
        editor::TfmTimeline *timeline = editor::fmTimeline();
        timeline->show();
        editor::LoadPageTimelines();
        messages.answerInput(QStringLiteral("Vis"));
        timeline->CreateTimeline();
        timeline->miStartAutomatisk->trigger();
        const auto pickedAt = [&](QToolButton *button, int seconds) {
            // The object picker waits for the author's click on the object.
            QTimer::singleShot(0, form.get(), [this] { QTest::mouseClick(control(QStringLiteral("K2S1")), Qt::LeftButton); });
            QTest::mouseClick(button, Qt::LeftButton);
            timeline->SpinEdit1->setValue(seconds);
        };
        pickedAt(timeline->tbSkjul, 1);
        pickedAt(timeline->tbVis, 2);
        controls::setModalRunner([](QDialog *dialog) {
            return PickPageChangeLine(static_cast<editor::TfmSideskift *>(dialog), QStringLiteral("Midte"));
        });
        QTest::mouseClick(timeline->tbPacechange, Qt::LeftButton);
        controls::setModalRunner({});
        timeline->SpinEdit1->setValue(3);
        ASSERT_EQ(editor::TimelineEvents().size(), 3);
        timeline->hide();
    }

    /// Forty-eight cards laid out by the memory window on the emptied page, with the pop-up
    /// asked for on every pair.
    void makeMemory()
    {
        form->ProjectIni().writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QString());
        show(1);
        editor::ClearSelection();
        editor::TfmMemory *memory = editor::fmMemory();
        memory->show();
        memory->seRows->setValue(6);
        memory->seCols->setValue(8);
        memory->seSpace->setValue(10);
        QTest::mouseClick(memory->btnAdjust, Qt::LeftButton);
        memory->Visaltid1->trigger();
        memory->hide();
        memory->Panel5->hide();
        QMap<QString, QStringList> byValue;
        for (const QString &name : form->meObject())
            if (form->ProjectIni().readInteger(name, QStringLiteral("MemValue"), 0) != 0)
                byValue[key(name, "MemValue")] << name;
        ASSERT_EQ(byValue.size(), 24);
        for (const QStringList &pair : byValue) {
            ASSERT_EQ(pair.size(), 2);
            tiles << pair;
        }
    }

    /// "kat" in "Klik og stav" with its help text (the window's own choice); then the author
    /// gives the answer field its erase button in the text window ("Vis sletteknap").
    void makeSpelling()
    {
        messages.answerQuestion(false); // the page keeps its name
        choose("Klik og stav");
        ASSERT_TRUE(window->ClickSpell->cbHelp->isChecked());
        window->meClickWrite->setFocus();
        QTest::keyClicks(window->meClickWrite, QStringLiteral("kat"));
        QTest::mouseClick(window->ClickSpell->btnClickWriteEx, Qt::LeftButton);
        const QString field = key(QStringLiteral("Side1"), "TextTarget");
        ASSERT_TRUE(has(field, "RightText"));
        window->hide();
        ASSERT_TRUE(editor::SelectObjectByName(field));
        editor::TFmTekst *text = editor::FmTekst();
        text->show();
        QCheckBox *erase = text->cbShowDeleteTextButton;
        QTest::mouseClick(erase, Qt::LeftButton, {}, QPoint(6, erase->height() / 2));
        ASSERT_EQ(key(field, "ShowDeleteTextButton"), QStringLiteral("1"));
        text->hide();
    }

    // ---- The learner's side, alike in both programs ----

    /// A wrong choice hides and scores nothing; the right one hides, scores and turns the page.
    void playHideOnClick(TaskPlayer &p)
    {
        ASSERT_TRUE(p.press(QStringLiteral("K3S1")));
        ASSERT_TRUE(p.until([&] { return !p.shown(QStringLiteral("K3S1")); }));
        p.see(QStringLiteral("points %1").arg(p.points()));
        ASSERT_TRUE(p.turn());
        p.see(QStringLiteral("K3S1 %1, K2S1 %2").arg(p.shown(QStringLiteral("K3S1"))).arg(p.shown(QStringLiteral("K2S1"))));
        ASSERT_TRUE(p.press(QStringLiteral("K2S1")));
        ASSERT_TRUE(p.until([&] { return !p.shown(QStringLiteral("K2S1")); }));
        p.see(QStringLiteral("points %1").arg(p.points()));
        ASSERT_TRUE(p.turn());
        endsOnPage(p, 2);
    }
    /// Each hotspot pressed shows what it hides; both found turn the page.
    void playShowInHotspots(TaskPlayer &p)
    {
        ASSERT_EQ(made.size(), 2);
        const QStringList objects{key(made[0], "MusKlikVis"), key(made[1], "MusKlikVis")};
        p.see(QStringLiteral("hidden at the start %1 %2").arg(p.shown(objects[0])).arg(p.shown(objects[1])));
        ASSERT_TRUE(p.press(made[0]));
        ASSERT_TRUE(p.until([&] { return p.shown(objects[0]); }));
        p.see(QStringLiteral("points %1").arg(p.points()));
        ASSERT_TRUE(p.turn());
        p.see(QStringLiteral("after the turn %1 %2").arg(p.shown(objects[0])).arg(p.shown(objects[1])));
        ASSERT_TRUE(p.press(made[1]));
        ASSERT_TRUE(p.until([&] { return p.shown(objects[1]); }));
        p.see(QStringLiteral("points %1").arg(p.points()));
        ASSERT_TRUE(p.turn());
        endsOnPage(p, 2);
    }
    /// Only the series' first hotspot at the start; each shows its object and the next hotspot,
    /// the second hides the first object; the series done turns the page.
    void playSeries(TaskPlayer &p)
    {
        ASSERT_EQ(made.size(), 2);
        p.see(QStringLiteral("second hotspot %1").arg(p.shown(made[1])));
        ASSERT_TRUE(p.press(made[0]));
        ASSERT_TRUE(p.until([&] { return p.shown(QStringLiteral("K2S1")); }));
        ASSERT_TRUE(p.turn());
        p.see(QStringLiteral("after the turn K2S1 %1, second hotspot %2").arg(p.shown(QStringLiteral("K2S1"))).arg(p.shown(made[1])));
        ASSERT_TRUE(p.press(made[1]));
        ASSERT_TRUE(p.until([&] { return p.shown(QStringLiteral("K3S1")); }));
        p.see(QStringLiteral("K2S1 %1").arg(p.shown(QStringLiteral("K2S1"))));
        ASSERT_TRUE(p.turn());
        endsOnPage(p, 2);
    }
    /// The bubble waits in its hotspot; found, it stays on the turned tablet until the page turns.
    void playBubble(TaskPlayer &p)
    {
        ASSERT_EQ(made.size(), 1);
        p.see(QStringLiteral("bubble at the start %1").arg(p.shown(bubble)));
        ASSERT_TRUE(p.turn());
        ASSERT_TRUE(p.press(made[0]));
        ASSERT_TRUE(p.until([&] { return p.shown(bubble); }));
        p.see(QStringLiteral("points %1").arg(p.points()));
        ASSERT_TRUE(p.turn());
        p.see(QStringLiteral("bubble after the turn %1").arg(p.shown(bubble)));
        endsOnPage(p, 2);
    }
    /// The page's timeline runs through both turns: hidden, shown again, then the page turns.
    void playTimeline(TaskPlayer &p)
    {
        ASSERT_TRUE(p.until([&] { return !p.shown(QStringLiteral("K2S1")); }));
        ASSERT_TRUE(p.turn());
        ASSERT_TRUE(p.until([&] { return p.shown(QStringLiteral("K2S1")); }));
        p.see(QStringLiteral("shown again on page %1").arg(p.page()));
        ASSERT_TRUE(p.turn());
        endsOnPage(p, 2);
    }
    /// A wrong pair shows the pop-up and turns back once it is pressed; each right pair shows it
    /// and goes; the tablet turns while a third pair's pop-up is up, and back at two thirds.
    void playMemory(TaskPlayer &p)
    {
        ASSERT_EQ(tiles.size(), 48);
        int shownCards = 0;
        for (const QString &card : tiles)
            shownCards += p.shown(card);
        p.see(QStringLiteral("cards %1").arg(shownCards));
        ASSERT_TRUE(p.press(tiles[0]));
        ASSERT_TRUE(p.press(tiles[2]));
        ASSERT_TRUE(p.until([&] { return p.popUpShown(); })) << "a wrong pair's pop-up";
        ASSERT_TRUE(p.closePopUp());
        p.see(QStringLiteral("wrong pair stays %1 %2").arg(p.shown(tiles[0])).arg(p.shown(tiles[2])));
        for (int pair = 0; pair < 24; ++pair) {
            SCOPED_TRACE(pair);
            ASSERT_TRUE(p.press(tiles[2 * pair]));
            ASSERT_TRUE(p.press(tiles[2 * pair + 1]));
            ASSERT_TRUE(p.until([&] { return p.popUpShown(); }));
            if (pair == 8 || pair == 16)
                ASSERT_TRUE(p.turn());
            ASSERT_TRUE(p.closePopUp());
            ASSERT_TRUE(p.until([&] { return !p.shown(tiles[2 * pair]) && !p.shown(tiles[2 * pair + 1]); }));
        }
        shownCards = 0;
        for (const QString &card : tiles)
            shownCards += p.shown(card);
        p.see(QStringLiteral("cards %1 on page %2").arg(shownCards).arg(p.page()));
    }
    /// Two wrong letters mark the key expected; the picture's press shows the help text; the
    /// erase button empties the field; the word spelled turns the page.
    void playSpelling(TaskPlayer &p)
    {
        const QString field = key(QStringLiteral("Side1"), "TextTarget");
        const QString k = spellingKey(1, QStringLiteral("K")), a = spellingKey(1, QStringLiteral("A")),
                      t = spellingKey(1, QStringLiteral("T"));
        ASSERT_FALSE(k.isEmpty() || a.isEmpty() || t.isEmpty());
        QString picture, help;
        for (const QString &name : key(QStringLiteral("Side1"), "Objstr").split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (has(name, "MusKlikVis")) {
                picture = name;
                help = key(name, "MusKlikVis");
            }
        ASSERT_FALSE(picture.isEmpty()) << "the picture field shows the help text";
        const auto spelled = [&](const char *word) {
            return p.until([&] { return p.answer(field).toLower() == QLatin1String(word); });
        };
        p.see(QStringLiteral("help %1, answer '%2'").arg(p.shown(help)).arg(p.answer(field)));
        ASSERT_TRUE(p.press(a));
        ASSERT_TRUE(p.press(t));
        ASSERT_TRUE(p.until([&] { return p.width(k) > p.width(a); })) << "the second wrong letter marks the k";
        p.see(QStringLiteral("answer '%1'").arg(p.answer(field)));
        ASSERT_TRUE(p.press(k));
        ASSERT_TRUE(spelled("k"));
        ASSERT_TRUE(p.press(a));
        ASSERT_TRUE(spelled("ka"));
        p.see(QStringLiteral("answer '%1', k marked %2").arg(p.answer(field)).arg(p.width(k) > p.width(a)));
        ASSERT_TRUE(p.turn());
        ASSERT_TRUE(p.press(picture));
        ASSERT_TRUE(p.until([&] { return p.shown(help); })) << "the help text";
        ASSERT_TRUE(p.pressErase());
        ASSERT_TRUE(spelled(""));
        ASSERT_TRUE(p.turn());
        // A press on the field itself puts the erase button away: the field takes its answer
        // letter by letter from the keys.
        ASSERT_TRUE(p.press(field));
        p.see(QStringLiteral("erase button after a press on the field %1").arg(p.eraseShown()));
        for (const QString &letter : {k, a, t})
            ASSERT_TRUE(p.press(letter));
        ASSERT_TRUE(spelled("kat"));
        p.see(QStringLiteral("answer '%1'").arg(p.answer(field)));
        endsOnPage(p, 2);
    }

protected:
    /// The suite's tests open their pages in one browser, started here once.
    static void SetUpTestSuite() { (void)HeadlessBrowser::startShared(); }
    static void TearDownTestSuite() { HeadlessBrowser::endShared(); }

    void SetUp() override
    {
        if (HeadlessBrowser::findProgram().isEmpty())
            GTEST_SKIP() << "no headless Chromium (scripts/install-deps.sh installs chromium-headless-shell)";
        TaskTemplatePanels::SetUp();
        form->resize(800, 600);
    }
    void TearDown() override
    {
        controls::setModalRunner({});
        viewerLearner.reset();
        ForgetHtmlPacking();
        editor::ClearTimelineEvents();
        delete editor::fmTimelineIfMade();
        editor::setCurrentTimeline(QString());
        if (editor::TfmMemory *memory = editor::existingFmMemory())
            memory->hide();
        TaskTemplatePanels::TearDown();
    }

    void endsOnPage(TaskPlayer &p, int page)
    {
        ASSERT_TRUE(p.until([&] { return p.page() == page; })) << "on page " << p.page();
        p.see(QStringLiteral("page %1").arg(page));
    }

    /// The Viewer started on the saved project, as its program starts: no editor window lies
    /// over its page.
    ViewerLearner &startViewer()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible())
                top->hide();
        viewerLearner = std::make_unique<ViewerLearner>(Input::Mouse, [this](int ms) { PageDisplay::pass(ms); });
        EXPECT_TRUE(viewerLearner->start(project->projectFile())) << "the Viewer shows page 1";
        return *viewerLearner;
    }

    QStringList made;
    QStringList tiles;
    QString bubble;
    QTemporaryDir out;
    HeadlessBrowser browser;
    std::unique_ptr<ViewerLearner> viewerLearner;
};

TEST_P(HtmlKindsOnTurnedTablet, EndsAsInTheViewer)
{
    const TabletKind &kind = GetParam();
    ASSERT_NO_FATAL_FAILURE((this->*kind.make)());
    window->hide();
    ASSERT_TRUE(form->ProjectIni().updateFile().ok());
    const QString root = PackAsHtml(out.path(), project->name());
    const QString index = root + project->name() + QStringLiteral("/index.html");
    ASSERT_TRUE(QFileInfo::exists(index)) << filesBelow(out.path()).join(QLatin1Char('\n')).toStdString();

    ASSERT_TRUE(browser.start(768, 1024)) << browser.error().toStdString();
    ASSERT_TRUE(browser.enableTouch()) << browser.error().toStdString();
    TabletPlayer tablet(browser);
    ASSERT_TRUE(tablet.open(index)) << browser.error().toStdString();
    {
        SCOPED_TRACE("on the tablet");
        ASSERT_NO_FATAL_FAILURE((this->*kind.play)(tablet));
    }
    EXPECT_EQ(tablet.size(), QSize(768, 1024)) << "upright again";
    EXPECT_TRUE(browser.consoleErrors().isEmpty()) << browser.consoleErrors().join(QLatin1Char('\n')).toStdString();
    QStringList ready;
    for (const double ms : tablet.readyMs)
        ready << QString::number(qRound(ms));
    RecordProperty("ReadyMs", ready.join(QLatin1Char(' ')).toStdString());
    std::printf("%s: ready after %s ms (first page, then the rest); seen: %s\n", kind.name,
                qPrintable(ready.join(QStringLiteral(", "))), qPrintable(tablet.seen.join(QStringLiteral("; "))));

    ViewerLearner &learner = startViewer();
    ASSERT_FALSE(HasFatalFailure());
    ViewerPlayer viewer(learner);
    {
        SCOPED_TRACE("in the Viewer");
        ASSERT_NO_FATAL_FAILURE((this->*kind.play)(viewer));
    }
    EXPECT_EQ(tablet.seen.join(QStringLiteral("; ")).toStdString(), viewer.seen.join(QStringLiteral("; ")).toStdString())
        << "the tablet and the Viewer part";
}

// The QWERTY page "Klik og stav" makes on an 800 x 600 project put Z under the back arrow as
// the Viewer and the browser show it on a 1280 x 1024 screen: a press on Z turned the page back
// and what the learner had typed was gone. Pressed with the mouse where the key shows, in the
// browser at 1280 x 1024 and in the Viewer on the screen the tests run on (again on a
// 1280 x 1024 and a 1920 x 1080 screen, tests/CMakeLists.txt), Z types z and the page stays.
class QwertyOnLargeScreens : public HtmlKindsOnTurnedTablet
{
};

TEST_F(QwertyOnLargeScreens, ZTypesZInTheBrowserAndTheViewer)
{
    form->setProjectScale(800 / 1024.0);
    messages.answerQuestion(false); // the page keeps its name
    choose("Klik og stav");
    QCheckBox *qwerty = window->ClickSpell->cbQWERTY;
    if (!qwerty->isChecked())
        QTest::mouseClick(qwerty, Qt::LeftButton, {}, QPoint(6, qwerty->height() / 2));
    ASSERT_TRUE(qwerty->isChecked());
    window->meClickWrite->setFocus();
    QTest::keyClicks(window->meClickWrite, QStringLiteral("zebra"));
    QTest::mouseClick(window->ClickSpell->btnClickWriteEx, Qt::LeftButton);
    window->hide();
    const QString field = key(QStringLiteral("Side1"), "TextTarget");
    const QString z = spellingKey(1, QStringLiteral("Z"));
    ASSERT_FALSE(field.isEmpty() || z.isEmpty());
    // Packed and played full screen, as a package plays.
    form->ProjectIni().writeBool(QStringLiteral("Project"), QStringLiteral("SetScale"), true);
    ASSERT_TRUE(form->ProjectIni().updateFile().ok());
    const QString root = PackAsHtml(out.path(), project->name());
    const QString index = root + project->name() + QStringLiteral("/index.html");
    ASSERT_TRUE(QFileInfo::exists(index)) << filesBelow(out.path()).join(QLatin1Char('\n')).toStdString();

    ASSERT_TRUE(browser.start(1280, 1024)) << browser.error().toStdString();
    ASSERT_TRUE(browser.open(index)) << browser.error().toStdString();
    ASSERT_TRUE(browser.waitFor(QStringLiteral("document.readyState === 'complete' && qrCurrentPage === '1'")));
    ASSERT_TRUE(browser.click(z)) << browser.error().toStdString();
    EXPECT_TRUE(browser.waitFor(
        QStringLiteral("(function () { var f = document.getElementById('%1'); return !!f && f.value.toLowerCase() === 'z'; })()").arg(field)))
        << "typed: " << browser.evaluate(QStringLiteral("(document.getElementById('%1') || {}).value").arg(field)).toString().toStdString();
    EXPECT_EQ(browser.evaluate(QStringLiteral("qrCurrentPage")).toString(), QStringLiteral("1")) << "the page stays";
    EXPECT_TRUE(browser.consoleErrors().isEmpty()) << browser.consoleErrors().join(QLatin1Char('\n')).toStdString();

    ViewerLearner &learner = startViewer();
    ASSERT_FALSE(HasFatalFailure());
    QWidget *key = learner.object(z);
    ASSERT_TRUE(key && key->isVisible());
    QWidget *top = key->window();
    const QPoint at = key->mapTo(top, key->rect().center());
    SCOPED_TRACE(QStringLiteral("Z at %1,%2 of a window %3 x %4").arg(at.x()).arg(at.y()).arg(top->width()).arg(top->height()).toStdString());
    QTest::mouseMove(top->windowHandle(), at);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
    const auto typed = [&] {
        const auto *text = qobject_cast<controls::TRichEditWithLinks *>(learner.object(field));
        return text ? text->toPlainText().toLower() : QStringLiteral("-");
    };
    for (int waited = 0; waited < 3000 && typed() != QLatin1String("z"); waited += 20)
        learner.pass(20);
    EXPECT_EQ(typed(), QStringLiteral("z"));
    EXPECT_EQ(learner.page(), 1) << "the page stays";
}

using K = HtmlKindsOnTurnedTablet;
const TabletKind kShowAndHide[] = {
    {"hide on click", &K::makeHideOnClick, &K::playHideOnClick},
    {"show in hotspots", &K::makeShowInHotspots, &K::playShowInHotspots},
    {"series", &K::makeSeries, &K::playSeries},
    {"bubbles", &K::makeBubble, &K::playBubble},
};
const TabletKind kTimed[] = {
    {"timelines", &K::makeTimeline, &K::playTimeline},
    {"click and spell", &K::makeSpelling, &K::playSpelling},
};
const TabletKind kMemory[] = {
    {"memory of 48 with the pop up", &K::makeMemory, &K::playMemory},
};

std::string kindName(const ::testing::TestParamInfo<TabletKind> &info)
{
    std::string name = info.param.name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Suites by what they wait for, each well inside a suite's time limit on a loaded machine.
INSTANTIATE_TEST_SUITE_P(ShowAndHide, HtmlKindsOnTurnedTablet, ::testing::ValuesIn(std::begin(kShowAndHide), std::end(kShowAndHide)), kindName);
INSTANTIATE_TEST_SUITE_P(TimedAndSpelled, HtmlKindsOnTurnedTablet, ::testing::ValuesIn(std::begin(kTimed), std::end(kTimed)), kindName);
INSTANTIATE_TEST_SUITE_P(Memory, HtmlKindsOnTurnedTablet, ::testing::ValuesIn(std::begin(kMemory), std::end(kMemory)), kindName);

} // namespace
} // namespace quorelle::test
