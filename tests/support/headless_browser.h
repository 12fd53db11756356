#pragma once

#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

namespace quorelle::test {

/// A page of a headless Chromium driven over its debugging protocol, for tests of the pages
/// the program writes for browsers. Debian's `chromium-headless-shell` is used, else
/// `chromium --headless`, found on the PATH. The pages of a program share one browser, which
/// a suite starts once in its set-up (startShared()) and ends in its tear-down (endShared()):
/// each page lies in a browser context of its own (its own storage, as a fresh profile's) and
/// goes with this object. The browser gets a profile of its own in a temporary folder and a
/// process group of its own, and is ended with all its processes and its profile (also when a
/// test fails). A program ended for hanging ends its browser too; one killed outright takes
/// its browser's processes with it (the browser's own program is started, not a script that
/// starts it) and leaves its profile to the next program. After the tests a check fails the
/// run if any browser or profile of the program is left. Every wait is for an answer or event
/// of the browser, or for a condition the browser checks itself, each with a time-out; nothing
/// sleeps a fixed time.
class HeadlessBrowser
{
public:
    HeadlessBrowser();
    ~HeadlessBrowser();
    HeadlessBrowser(const HeadlessBrowser &) = delete;
    HeadlessBrowser &operator=(const HeadlessBrowser &) = delete;

    /// The browser program found on the PATH, or empty.
    static QString findProgram();

    /// Starts the browser the pages share unless it runs: a suite's set-up, so that its tests
    /// open pages without each waiting for a browser to start. False when it could not be
    /// started or reached (start() then tries again and says why).
    static bool startShared();
    /// Ends the shared browser with all its processes and its profile: a suite's tear-down.
    static void endShared();

    /// Opens a fresh page of width × height pixels in the shared browser, which is started
    /// first when it does not run; false (and `error()` says why) when it could not be.
    bool start(int width = 800, int height = 600);
    /// Only the shared browser's start, without speaking to it: what start() does first.
    bool launch(int width = 800, int height = 600);
    QString error() const { return m_error; }
    /// The process group the shared browser leads, with every process it starts; 0 when none runs.
    qint64 processGroup() const;

    /// Opens a page (a local file path or an address) and waits for its load event.
    bool open(const QString &pathOrUrl, int timeoutMs = 15000);

    /// The value of a JavaScript expression of the page (promises are awaited); an
    /// undefined value on failure, with `error()` set.
    QJsonValue evaluate(const QString &expression, int timeoutMs = 10000);

    /// Waits until the expression is true in the page, checked by the page itself.
    bool waitFor(const QString &condition, int timeoutMs = 10000);

    /// The box of the element with that id in page pixels; empty when there is none.
    QRectF elementBox(const QString &id);

    /// A press of the left button at the centre of the element with that id, as a pointer
    /// would do it (moved there, pressed, released). False when the element has no box.
    bool click(const QString &id);
    /// A press at a point of the page.
    bool clickAt(const QPointF &point);

    /// Drags from one point of the page to another in `steps` moves, with the mouse's left
    /// button or with one finger. `midway`, when given, runs after the middle move with the
    /// button or finger still down (a tablet turned during the drag), and the drag goes on
    /// from there unless it returns false.
    bool drag(const QPointF &from, const QPointF &to, bool touch = false, int steps = 8,
              const std::function<bool()> &midway = {});
    /// Types text into the focused element, as a keyboard would, and presses a named key
    /// ("Enter", "Backspace", ...).
    bool typeText(const QString &text);
    bool pressKey(const QString &key);

    /// Gives the page's window a new size, as a turned tablet or a resized window does; the
    /// page hears its resize.
    bool resizeWindow(int width, int height);

    /// Makes the page a touch screen's: it hears touches as a tablet's page does.
    bool enableTouch();
    /// A tap of one finger at a point of the page.
    bool tapAt(const QPointF &point);

    /// Stops the page's clock: its timers wait until `advanceTime` lets time pass.
    bool pauseTime();
    /// Lets `ms` milliseconds of the page's time pass at once, running every timer due.
    bool advanceTime(int ms);
    /// Stops the page's clock and opens a page on it: what the page starts at its load
    /// starts at a known time of its clock.
    bool openWithTimePaused(const QString &path, int timeoutMs = 15000);
    /// Lets the page's time pass until a timer of the page opens another page, and waits
    /// for that page to load.
    bool advanceTimeUntilLoad(int ms, int timeoutMs = 15000);

    /// A mark of the browser's events so far, and a wait for a page loaded after that mark
    /// (for a page opened by something other than a press).
    qsizetype eventMark() const { return m_events.size(); }
    bool waitForLoadSince(qsizetype mark, int timeoutMs = 15000);

    /// Presses the element and waits for the page that it opens to have loaded.
    bool clickAndWaitForLoad(const QString &id, int timeoutMs = 15000);

    /// The page's current address.
    QString currentUrl();

    /// The page as the browser draws it.
    QImage screenshot();

    /// Errors the page reported: exceptions, console errors and failed loads, in order.
    QStringList consoleErrors() const { return m_consoleErrors; }

private:
    friend class SharedBrowser;

    QJsonObject command(const QString &method, const QJsonObject &params = {}, int timeoutMs = 10000);
    /// Sends a command without waiting: its id, or 0 (and `error()`) when it could not be sent.
    int send(const QString &method, const QJsonObject &params);
    /// Waits for the answer to a sent command.
    QJsonObject answer(int id, const QString &method, int timeoutMs);
    bool waitForEvent(const QString &method, qsizetype fromIndex, int timeoutMs);
    bool mouseEvent(const char *type, const QPointF &at, bool buttonHeld);
    /// An event of this page's session.
    void received(const QJsonObject &event);
    bool openPage(int width, int height, int timeoutMs);
    void closePage();

    QString m_context;  // the page's browser context
    QString m_target;
    QString m_session;
    QList<QJsonObject> m_events;
    QStringList m_consoleErrors;
    QString m_error;
    bool m_timePaused = false;
};

} // namespace quorelle::test
