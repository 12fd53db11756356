#pragma once

// A learner at work, scripted: a seeded random run of what a person does on a played page
// (clicks anywhere, double clicks, drags, typed letters, the page keys, the switch keys and
// a resting pointer). The pointer's events and the letters go to the window, queued, so that
// Qt's own dispatch (enter and leave, the pressed widget, the widget under the mouse, the
// focus) runs as it does for a person, and a handler that runs an event loop of its own is
// caught. Shared by the Viewer's and the editor's session tests and the long-run benchmark.

#include "support/image_bytes.h"
#include "support/test_project.h"
#include "support/tiny_gif.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPointer>
#include <QRandomGenerator>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <array>
#include <functional>
#include <iterator>
#include <optional>

namespace quorelle::test {

/// One page of every object kind and of every task, with the sample's page turning between
/// them. Page 1: picture, a text field the learner writes in, shape, hotspot showing a
/// bubble, animated GIF, a button whose crossing shows and hides, a picture with a pop-up
/// and a button, a picture and a hotspot turning the page. Page 2: a memory game of 48 cards whose pop-up shows every pair,
/// and a picture leaving it. Page 3: a crossword
/// played by dragging, page 4 one played by matching. Page 5: drag and drop onto targets
/// and a text answer.
inline QString LearnerSessionProjectText()
{
    QString t = QStringLiteral(
        "[Project]\nTitel=Laering\nMemPopup=3\n"
        "[Projekt]\nNavn=Laering\nTotalScreen=0\nMainformHeight=600\nMainformWidth=800\nLockOnDrop=1\n"
        "[Siden]\nMaxSidetal=5\n1=Side1\n2=Side2\n3=Side3\n4=Side4\n5=Side5\n"
        "[SideskiftPile]\nShowAll=1\n"
        "[Side1]\nObjstr= B0S1 T0S1 B1S1 Q0S1 Q1S1 G0S1 K0S1 K1S1 B2S1 K2S1 B3S1 Q2S1\n"
        "[B0S1]\nleft=40\ntop=40\nwidth=200\nheight=150\nfileext=.png\nDragable=1\n"
        "[T0S1]\nleft=400\ntop=40\nwidth=300\nheight=120\nstFontName=Arial\nstFontSize=16\nReadonly=0\n"
        "[B1S1]\nleft=250\ntop=300\nwidth=120\nheight=60\nfileext=.png\nBubbelStyle=1\nVisObjekt=0\n"
        "[Q0S1]\nAShape=1\nSShape=3\nleft=600\ntop=240\nwidth=100\nheight=100\nBRColor=4259839\n"
        "[Q1S1]\nleft=110\ntop=220\nwidth=100\nheight=100\nMusKlikVis= B1S1\n"
        "[G0S1]\nleft=420\ntop=200\nwidth=60\nheight=60\n"
        "[K0S1]\nleft=500\ntop=470\nwidth=160\nheight=60\nCaption=Frem\nSkiftTil=999998\n"
        "[K1S1]\nleft=300\ntop=400\nwidth=120\nheight=40\nCaption=Over\nMusIndVis= B1S1\nMusUdSkjul= B1S1\n"
        "[B2S1]\nleft=40\ntop=400\nwidth=80\nheight=60\nfileext=.png\nShowPopUp=1\n"
        "[K2S1]\nleft=200\ntop=500\nwidth=120\nheight=40\nCaption=Lotteri\nSkiftTil=2\n"
        "[B3S1]\nleft=560\ntop=380\nwidth=100\nheight=70\nfileext=.png\nSkiftTil=4\n"
        "[Q2S1]\nleft=700\ntop=380\nwidth=80\nheight=80\nSkiftTil=5\n"
        "[Side2]\nMemoryDelay=800\nGoToMemoryPage=1\nObjstr=");
    QString cards;
    for (int k = 1; k <= 48; ++k) {
        t += QStringLiteral(" K%1S2").arg(k);
        cards += QStringLiteral("[K%1S2]\nleft=%2\ntop=%3\nwidth=80\nheight=60\nMemValue=%4\nMemAorB=%5\nCaption=Kort%1\n")
                     .arg(k)
                     .arg(10 + (k - 1) % 8 * 95)
                     .arg(10 + (k - 1) / 8 * 75)
                     .arg((k - 1) / 2 + 1)
                     .arg(QLatin1String(k % 2 ? "A" : "B"));
    }
    t += QStringLiteral(" K0S2 B9S2\n") + cards
         + QStringLiteral("[K0S2]\nleft=650\ntop=540\nwidth=120\nheight=40\nCaption=Videre\nSkiftTil=999998\n"
                          "[B9S2]\nleft=520\ntop=540\nwidth=100\nheight=50\nfileext=.png\nSkiftTil=1\n");
    // The crosswords as the builder leaves them: letter cells on the left, a white target
    // shape on each cell's place holding its letter.
    const auto crossword = [](int page, bool drag) {
        QString objects;
        QString sections;
        const char *letters = "KATHUND";
        for (int i = 0; i < 7; ++i) {
            const QString cell = QStringLiteral("K%1S%2").arg(i + 1).arg(page);
            const QString target = QStringLiteral("Q%1S%2").arg(i + 1).arg(page);
            objects += QLatin1Char(' ') + target + QLatin1Char(' ') + cell;
            sections += QStringLiteral("[%1]\nleft=%2\ntop=%3\nwidth=60\nheight=60\nCaption=%4\nCWO=1\n"
                                       "Color=16777215\nMouseOverColor=16777215\n%5")
                            .arg(cell)
                            .arg(40 + i % 3 * 73)
                            .arg(100 + i / 3 * 73)
                            .arg(QLatin1Char(letters[i]))
                            .arg(drag ? QStringLiteral("Dragable=1\n") : QString());
            sections += QStringLiteral("[%1]\nAShape=1\nCWV=%2\nLocked=1\nleft=%3\ntop=%4\nwidth=60\nheight=60\n")
                            .arg(target)
                            .arg(QLatin1Char(letters[i]))
                            .arg(350 + i * 62)
                            .arg(i < 3 ? 200 : 262);
        }
        return QStringLiteral("[Side%1]\n%2Objstr=%3 K9S%1\n").arg(page).arg(drag ? QString() : QStringLiteral("CWStyle=1\n"))
            .arg(objects)
            + sections
            + QStringLiteral("[K9S%1]\nleft=650\ntop=540\nwidth=120\nheight=40\nCaption=Videre\nSkiftTil=999998\n").arg(page);
    };
    t += crossword(3, true) + crossword(4, false);
    t += QStringLiteral(
        "[Side5]\nObjstr= B1S5 B2S5 Q1S5 T1S5 K1S5 K2S5 K3S5\n"
        "[B1S5]\nleft=40\ntop=40\nwidth=100\nheight=80\nfileext=.png\nDragable=1\nDDTargets=Q1S5\n"
        "[B2S5]\nleft=160\ntop=40\nwidth=100\nheight=80\nfileext=.png\nDragable=1\nDDTargets=Q1S5\n"
        "[Q1S5]\nAShape=1\nleft=400\ntop=300\nwidth=200\nheight=150\nDragDropVis= K3S5\n"
        "[T1S5]\nleft=40\ntop=300\nwidth=300\nheight=60\nRightText=hest\n"
        "[K1S5]\nleft=40\ntop=400\nwidth=100\nheight=40\nCaption=hest\n"
        "[K2S5]\nleft=160\ntop=400\nwidth=100\nheight=40\nCaption=ko\n"
        "[K3S5]\nleft=650\ntop=540\nwidth=120\nheight=40\nCaption=Forfra\nSkiftTil=1\nVisObjekt=0\n");
    return t;
}

/// Writes the learner project's pictures, texts and animation into its data folder.
inline void WriteLearnerSessionFiles(const TestProject &project)
{
    for (const char *name : {"B0S1", "B1S1", "B2S1", "B3S1", "B1S5", "B2S5", "B9S2"})
        project.writeDataFile(QStringLiteral("billeder/%1.png").arg(QLatin1String(name)), imageBytes(40, 30, Qt::red, "PNG"));
    project.writeDataFile(QStringLiteral("billeder/G0S1.gif"), OnePixelGif());
    project.writeDataFile(QStringLiteral("tekster/T0S1.txt"), "Hesten står i stalden.");
    project.writeDataFile(QStringLiteral("tekster/B1S1.txt"), "Muh!");
    project.writeDataFile(QStringLiteral("tekster/sn.qtt"), "Et\r\nTo\r\nTre\r\nFire\r\nFem\r\n");
    project.writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n3\r\n4\r\n5\r\n");
}

/// What the session needs of the program under it.
struct LearnerSessionRoad
{
    /// The window the learner works in (its client area takes the pointer).
    std::function<QWidget *()> window;
    /// Lets `ms` pass on the test clock, the program's timers firing on the way.
    std::function<void(int ms)> pass;
    /// The page's objects a learner may drag.
    std::function<QList<QWidget *>()> draggable;
    /// The pointer rests at this point of the window (the gaze source follows it); none: the
    /// learner looks away.
    std::function<void(std::optional<QPoint>)> rest;
    /// The controls whose click ends the program (its stop buttons): a learner who clicks
    /// them ends her session, so the script leaves them alone.
    std::function<QList<QWidget *>()> spared;
    /// How long a resting pointer stays to press by dwelling.
    int dwellMs = 1000;
    /// How many messages the program has been asked to show so far (its scripted dialog
    /// service's record): one shown inside an input event's handling is a nested loop.
    std::function<qsizetype()> messagesShown;
    /// The keys that turn the page, and those a switch user presses.
    QList<Qt::Key> pageKeys{Qt::Key_PageDown, Qt::Key_PageUp};
    QList<Qt::Key> switchKeys{Qt::Key_F7};
    /// True once the program has begun to end: the session names the step that ended it.
    std::function<bool()> ended;
};

/// The kinds of step, counted as the session goes, so a test can tell that each was taken.
enum class LearnerStep { Click, DoubleClick, Drag, Type, PageKey, SwitchKey, Rest, Count };

/// Finds an event loop run inside the handling of an input event the driver posted: a
/// handler that waits in a loop of its own (a modal message, processEvents()) lets the next
/// click, key or page change run in the middle of it, on objects it may free. The driver's
/// events mark their delivery: its start is seen by an application-wide filter, its end by
/// the event's deletion, which follows its delivery at once. Any pass of the event
/// dispatcher in between is a nested loop, and so is a message the dialog service was asked
/// to show (a test's scripted service answers without the loop the real one runs).
class InputNestingWatch : public QObject
{
public:
    explicit InputNestingWatch(std::function<qsizetype()> messagesShown = {})
        : m_messagesShown(std::move(messagesShown))
    {
        current() = this;
        QCoreApplication::instance()->installEventFilter(this);
        if (auto *dispatcher = QAbstractEventDispatcher::instance()) {
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { loopRan(); });
            connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { loopRan(); });
        }
    }
    ~InputNestingWatch() override
    {
        if (current() == this)
            current() = nullptr;
    }
    InputNestingWatch(const InputNestingWatch &) = delete;
    InputNestingWatch &operator=(const InputNestingWatch &) = delete;

    /// What ran nested, one line each: the loop or message and the event it ran inside.
    const QStringList &nested() const { return m_nested; }

    /// The driver's input event being handled now, described; empty between them.
    QString delivering() const { return m_depth > 0 ? m_delivering : QString(); }

    /// The event `event` of the driver's begins its delivery (once).
    void began(QEvent *event)
    {
        if (m_depth++ == 0) {
            m_delivering = describe(event);
            m_loopSeen = false;
            m_messagesAtStart = m_messagesShown ? m_messagesShown() : 0;
        }
    }
    /// Its delivery is over.
    void ended()
    {
        if (--m_depth > 0)
            return;
        if (m_messagesShown && m_messagesShown() > m_messagesAtStart)
            m_nested << QStringLiteral("a message opened inside the handling of ") + m_delivering;
    }

    static InputNestingWatch *&current()
    {
        static InputNestingWatch *watch = nullptr;
        return watch;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loopRan()
    {
        if (m_depth > 0 && !m_loopSeen) {
            m_loopSeen = true;
            m_nested << QStringLiteral("an event loop ran inside the handling of ") + m_delivering;
        }
    }

    static QString describe(QEvent *event)
    {
        QString what = QStringLiteral("event %1").arg(int(event->type()));
        if (const auto *key = dynamic_cast<QKeyEvent *>(event))
            what = QStringLiteral("the key %1 (%2)").arg(key->text()).arg(event->type() == QEvent::KeyPress ? "press" : "release");
        else if (const auto *mouse = dynamic_cast<QMouseEvent *>(event))
            what = QStringLiteral("a mouse event %1 at %2,%3").arg(int(event->type())).arg(mouse->position().x()).arg(mouse->position().y());
        return what;
    }

    std::function<qsizetype()> m_messagesShown;
    int m_depth = 0;
    bool m_loopSeen = false;
    qsizetype m_messagesAtStart = 0;
    QString m_delivering;
    QStringList m_nested;
};

/// Marks an input event of the driver's, so that the watch sees its delivery begin and end.
class DriverInput
{
public:
    virtual ~DriverInput()
    {
        if (m_begun && InputNestingWatch::current())
            InputNestingWatch::current()->ended();
    }
    /// True the first time: the delivery begins.
    bool begin()
    {
        if (m_begun)
            return false;
        m_begun = true;
        return true;
    }

private:
    bool m_begun = false;
};

class DriverMouseEvent : public QMouseEvent, public DriverInput
{
public:
    using QMouseEvent::QMouseEvent;
};

class DriverKeyEvent : public QKeyEvent, public DriverInput
{
public:
    using QKeyEvent::QKeyEvent;
};

inline bool InputNestingWatch::eventFilter(QObject *, QEvent *event)
{
    if (auto *input = dynamic_cast<DriverInput *>(event); input && input->begin())
        began(event);
    return false;
}

/// The last event the application began to deliver, with its receiver: when a program ends
/// from inside Qt's dispatch, it names what it was handling.
class LastEventSeen : public QObject
{
public:
    LastEventSeen() { QCoreApplication::instance()->installEventFilter(this); }

    QString describe() const { return m_last.isEmpty() ? QStringLiteral("none") : m_last; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Polish:
        case QEvent::PolishRequest:
            break;
        default:
            m_last = QStringLiteral("event %1 to %2 %3")
                         .arg(int(event->type()))
                         .arg(QLatin1String(watched->metaObject()->className()), watched->objectName());
        }
        return false;
    }

private:
    QString m_last;
};

/// Runs `steps` steps seeded by `seed`; returns the count of each kind taken. A step whose
/// window is gone (the program closed it) ends the session early.
class LearnerSession
{
public:
    LearnerSession(LearnerSessionRoad road, quint32 seed)
        : m_road(std::move(road))
        , m_random(seed)
        , m_watch(m_road.messagesShown)
    {
    }

    /// Every event loop and message that ran inside the handling of one of the session's
    /// posted input events: none, in a program whose input handlers queue what waits.
    const QStringList &nested() const { return m_watch.nested(); }

    /// The step during which the program began to end (the road's `ended`), described with
    /// its number, kind and place; empty while it plays on.
    const QString &endingStep() const { return m_endingStep; }

    /// The pointer moved to `at` in the window, as a hand moves it.
    void pointTo(const QPoint &at)
    {
        if (QWidget *window = m_road.window())
            moveTo(window->windowHandle(), at);
    }

    /// A click at `at` in the window, as a hand makes it: queued, watched as the session's own.
    void clickAt(const QPoint &at)
    {
        QWidget *window = m_road.window();
        if (!window)
            return;
        moveTo(window->windowHandle(), at);
        post(window->windowHandle(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        pass(80);
        post(window->windowHandle(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        pass(80);
    }

    /// A key typed as the keyboard's reach the window: queued, to the control with the focus.
    void type(Qt::Key key, const QString &text)
    {
        if (QWidget *window = m_road.window())
            typeInto(window->windowHandle(), key, text);
    }

    std::array<int, int(LearnerStep::Count)> run(int steps)
    {
        std::array<int, int(LearnerStep::Count)> taken{};
        for (int i = 0; i < steps; ++i) {
            QWidget *window = m_road.window();
            if (!window || !window->windowHandle() || !window->isVisible())
                break;
            const auto step = pick();
            ++taken[int(step)];
            m_step = QStringLiteral("step %1 (%2)").arg(i + 1).arg(QLatin1String(kStepNames[int(step)]));
            take(step, window->windowHandle(), window->size());
            noteEnding();
            pass(int(m_random.bounded(20, 400)));
        }
        return taken;
    }

private:
    static constexpr const char *kStepNames[] = {"click", "double click", "drag", "letter", "page key", "switch key", "rest"};
    static_assert(std::size(kStepNames) == std::size_t(LearnerStep::Count));

    /// The test clock moves on; the first time the program is seen ending, the step is kept.
    void pass(int ms)
    {
        m_road.pass(ms);
        noteEnding();
    }

    void noteEnding()
    {
        if (m_endingStep.isEmpty() && m_road.ended && m_road.ended())
            m_endingStep = m_step;
    }

    /// The step's place and what the window shows there, for the description of a step.
    void noteAt(const QString &what, const QPoint &at)
    {
        QString under = QStringLiteral("nothing");
        if (QWidget *window = m_road.window()) {
            for (QWidget *w = window->childAt(at); w; w = w->parentWidget()) {
                if (!w->objectName().isEmpty()) {
                    under = w->objectName();
                    break;
                }
            }
        }
        m_step += QStringLiteral(", %1 at %2,%3 on %4").arg(what).arg(at.x()).arg(at.y()).arg(under);
    }

    LearnerStep pick()
    {
        // Mostly clicks, as a learner's hand mostly clicks.
        const int roll = int(m_random.bounded(100));
        if (roll < 50)
            return LearnerStep::Click;
        if (roll < 58)
            return LearnerStep::DoubleClick;
        if (roll < 70)
            return LearnerStep::Drag;
        if (roll < 75)
            return LearnerStep::Type;
        if (roll < 85)
            return LearnerStep::PageKey;
        if (roll < 92)
            return LearnerStep::SwitchKey;
        return LearnerStep::Rest;
    }

    QPoint anywhere(const QSize &size)
    {
        for (;;) {
            const QPoint at(int(m_random.bounded(qMax(1, size.width()))), int(m_random.bounded(qMax(1, size.height()))));
            if (!onSpared(at))
                return at;
        }
    }

    bool onSpared(const QPoint &at) const
    {
        if (!m_road.spared)
            return false;
        for (QWidget *control : m_road.spared()) {
            if (control && control->isVisible() && QRect(control->mapTo(control->window(), QPoint()), control->size()).contains(at))
                return true;
        }
        return false;
    }

    /// The pointer's events are queued as the window system queues them, not handed over one
    /// by one: a handler that runs the event loop meets the next ones, as with a real hand.
    void post(const QPointer<QWindow> &window, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held)
    {
        if (!window)
            return;
        const QPointF at(m_pointer);
        QCoreApplication::postEvent(window, new DriverMouseEvent(type, at, at, QPointF(window->mapToGlobal(m_pointer)), button, held, Qt::NoModifier));
    }

    void typeInto(const QPointer<QWindow> &window, Qt::Key key, const QString &text)
    {
        if (!window)
            return;
        QCoreApplication::postEvent(window, new DriverKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(window, new DriverKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    }

    void clickKey(const QPointer<QWindow> &window, Qt::Key key)
    {
        m_step += QStringLiteral(", the key ") + QKeySequence(key).toString();
        if (window)
            QTest::keyClick(window, key);
    }

    /// The pointer moved in a few steps, as a hand moves it, so that enter and leave come.
    void moveTo(const QPointer<QWindow> &window, const QPoint &to, Qt::MouseButtons held = Qt::NoButton)
    {
        const QPoint from = m_pointer;
        for (int s = 1; s <= 3; ++s) {
            m_pointer = from + (to - from) * s / 3;
            post(window, QEvent::MouseMove, Qt::NoButton, held);
        }
    }

    void take(LearnerStep step, QPointer<QWindow> window, const QSize &size)
    {
        switch (step) {
        case LearnerStep::Click:
            moveTo(window, anywhere(size));
            noteAt(QStringLiteral("pressed"), m_pointer);
            post(window, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
            pass(int(m_random.bounded(30, 150)));
            post(window, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
            break;
        case LearnerStep::DoubleClick:
            moveTo(window, anywhere(size));
            noteAt(QStringLiteral("pressed"), m_pointer);
            post(window, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
            post(window, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
            post(window, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
            post(window, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
            post(window, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
            break;
        case LearnerStep::Drag: {
            const QList<QWidget *> objects = m_road.draggable();
            QPoint start = anywhere(size);
            if (!objects.isEmpty()) {
                QWidget *object = objects.at(int(m_random.bounded(qsizetype(objects.size()))));
                start = object->mapTo(object->window(), object->rect().center());
            }
            moveTo(window, start);
            noteAt(QStringLiteral("pressed"), start);
            post(window, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
            const QPoint end = anywhere(size);
            noteAt(QStringLiteral("dropped"), end);
            for (int s = 1; s <= 6; ++s) {
                m_pointer = start + (end - start) * s / 6;
                post(window, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
                pass(20);
            }
            post(window, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
            break;
        }
        // A letter goes to whatever has the focus: a text field the pointer entered, an
        // answer field, or a control that ignores it.
        case LearnerStep::Type: {
            static const char letters[] = "qkat";
            const char letter = letters[m_random.bounded(4)];
            m_step += QStringLiteral(", the letter ") + QLatin1Char(letter);
            typeInto(window, Qt::Key(Qt::Key_A + (letter - 'a')), QString(QLatin1Char(letter)));
            break;
        }
        // Keys go through the shortcut map, as the keyboard's do.
        case LearnerStep::PageKey:
            clickKey(window, m_road.pageKeys.at(int(m_random.bounded(qsizetype(m_road.pageKeys.size())))));
            break;
        case LearnerStep::SwitchKey:
            clickKey(window, m_road.switchKeys.at(int(m_random.bounded(qsizetype(m_road.switchKeys.size())))));
            break;
        case LearnerStep::Rest: {
            moveTo(window, anywhere(size));
            noteAt(QStringLiteral("looked"), m_pointer);
            if (m_road.rest)
                m_road.rest(m_pointer);
            // The place was free of stop buttons when the look began; a closing panel that
            // shows under it meanwhile (a page turned by a timer, a game won) would be pressed
            // by the dwell, and how soon it shows depends on how the machine keeps up. The
            // learner looks away from it at once, so the session's end does not hang on that.
            bool looking = true;
            for (int rested = 0; rested < m_road.dwellMs + 200; rested += 10) {
                pass(10);
                if (looking && onSpared(m_pointer)) {
                    looking = false;
                    if (m_road.rest)
                        m_road.rest(std::nullopt);
                }
            }
            // A look that stayed would press whatever the page shows there next.
            if (looking && m_road.rest)
                m_road.rest(std::nullopt);
            break;
        }
        case LearnerStep::Count:
            break;
        }
    }

    LearnerSessionRoad m_road;
    QRandomGenerator m_random;
    InputNestingWatch m_watch;
    QPoint m_pointer{1, 1};
    QString m_step;
    QString m_endingStep;
};

} // namespace quorelle::test
