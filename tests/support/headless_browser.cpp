#include "support/headless_browser.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <set>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace quorelle::test {

namespace {

/// Wakes the program's event loop every 50 ms while a wait for the browser runs. A test
/// run once sat in one wait far past its deadline inside a single call of the event loop,
/// which returns only once something is delivered; a wake-up is delivered, so the wait
/// reads its clock again.
class EventLoopWaker
{
public:
    EventLoopWaker()
        : m_thread([this, dispatcher = QAbstractEventDispatcher::instance()] {
              std::unique_lock lock(m_mutex);
              while (!m_changed.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_done; }))
                  if (dispatcher)
                      dispatcher->wakeUp();
          })
    {
    }
    ~EventLoopWaker()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    EventLoopWaker(const EventLoopWaker &) = delete;
    EventLoopWaker &operator=(const EventLoopWaker &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    std::thread m_thread;
};

/// Runs the event loop until `done` holds or the time is up; woken by every event that
/// arrives (socket data, process output) and by the waker, and ended by the clock.
template <typename Done>
bool runUntilBrowser(Done done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    const QDeadlineTimer until(timeoutMs);
    const EventLoopWaker waker;
    while (!done() && deadline.isActive() && !until.hasExpired())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

QString remoteObjectText(const QJsonObject &result)
{
    const QJsonObject details = result.value(QStringLiteral("exceptionDetails")).toObject();
    const QString description =
        details.value(QStringLiteral("exception")).toObject().value(QStringLiteral("description")).toString();
    return description.isEmpty() ? details.value(QStringLiteral("text")).toString() : description;
}

// ---- Browsers that must not outlive the test program ----
//
// Each browser leads a process group of its own, with every process it forks (zygote, GPU,
// network, renderers), and its profile is named after this program's process id; so the group
// can be ended whole, and what a killed program left behind can be found by the next one.

std::mutex liveLock;
std::set<pid_t> liveGroups; // process groups of browsers still running

QString profilePrefix(qint64 pid)
{
    return QDir::tempPath() + QStringLiteral("/quorelle-browser-%1-").arg(pid);
}

/// A process as the system lists it: whether it runs, and its process group. One that ended
/// but is not reaped yet does not run: orphans are reaped by whoever inherits them, maybe late.
struct ListedProcess
{
    bool runs = false;
    qint64 group = 0;
};

ListedProcess listedProcess(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    // "pid (name) state ppid pgrp ...": the name may hold blanks, so read after its ")".
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 3)
        return {};
    return {fields.at(0) != "Z" && fields.at(0) != "X", fields.at(2).toLongLong()};
}

bool groupRuns(pid_t group)
{
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        const ListedProcess process = listedProcess(entry);
        if (process.runs && process.group == group)
            return true;
    }
    return false;
}

/// Ends a browser's process group and waits briefly for it to be gone.
void killGroup(pid_t group)
{
    if (group <= 0 || ::kill(-group, 0) != 0)
        return;
    ::kill(-group, SIGKILL);
    QDeadlineTimer gone(2000);
    while (groupRuns(group) && !gone.hasExpired())
        QThread::msleep(5);
}

/// The process ids of browsers whose command line names a profile below `prefix`.
QList<pid_t> browsersUsing(const QString &prefix)
{
    QList<pid_t> found;
    const QByteArray wanted = (QStringLiteral("--user-data-dir=") + prefix).toLocal8Bit();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const pid_t pid = pid_t(entry.toLong(&number));
        if (!number || pid == ::getpid())
            continue;
        QFile cmdline(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &argument : cmdline.readAll().split('\0')) {
            if (argument.startsWith(wanted)) {
                found << pid;
                break;
            }
        }
    }
    return found;
}

/// Kills the browsers using profiles below `prefix` and removes those profiles; what was found.
QStringList endBrowsersBelow(const QString &prefix)
{
    QStringList left;
    for (pid_t pid : browsersUsing(prefix)) {
        left << QStringLiteral("process %1").arg(pid);
        // With it, the processes it forked: its group, when that is not this program's own.
        const qint64 group = listedProcess(QString::number(pid)).group;
        if (group > 1 && group != ::getpgrp())
            ::kill(-pid_t(group), SIGKILL);
        ::kill(pid, SIGKILL);
    }
    const QFileInfo base(prefix);
    QDirIterator folders(base.path(), {base.fileName() + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
    while (folders.hasNext()) {
        const QString folder = folders.next();
        left << folder;
        QDir(folder).removeRecursively();
    }
    return left;
}

/// For a program ended for hanging: its browsers go with it.
void endLiveBrowsers()
{
    std::set<pid_t> groups;
    {
        const std::lock_guard<std::mutex> hold(liveLock);
        groups.swap(liveGroups);
    }
    for (pid_t group : groups)
        ::kill(-group, SIGKILL);
    endBrowsersBelow(profilePrefix(::getpid()));
}

void endSharedBrowser();

/// Before the tests: the browsers and profiles of test programs that were killed (no longer
/// running) are ended. After them: none of this program's may be left, else the run fails.
class BrowserSweep : public ::testing::Environment
{
public:
    void SetUp() override
    {
        atHangEnd(&endLiveBrowsers);
        const QRegularExpression owned(QStringLiteral("^quorelle-browser-(\\d+)-"));
        const QStringList folders =
            QDir(QDir::tempPath()).entryList({QStringLiteral("quorelle-browser-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &folder : folders) {
            const QRegularExpressionMatch match = owned.match(folder);
            const qint64 owner = match.hasMatch() ? match.captured(1).toLongLong() : 0;
            if (owner > 0 && !listedProcess(QString::number(owner)).runs)
                endBrowsersBelow(profilePrefix(owner));
        }
    }
    void TearDown() override
    {
        // A suite that did not end the browser its pages shared leaves it to the end.
        endSharedBrowser();
        const QStringList left = endBrowsersBelow(profilePrefix(::getpid()));
        EXPECT_TRUE(left.isEmpty()) << "headless browsers or their profiles outlived their tests: "
                                    << left.join(QStringLiteral(", ")).toStdString();
    }
};

[[maybe_unused]] const ::testing::Environment *const browserSweep =
    ::testing::AddGlobalTestEnvironment(new BrowserSweep);

} // namespace

namespace {

bool isElfProgram(const QString &path)
{
    QFile file(path);
    return QFileInfo(path).isExecutable() && file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("\x7f" "ELF");
}

/// The browser's own program where `found` is a shell script that starts it: the script
/// starts it without exec, so a death signal set on the script would never reach the browser.
QString realProgram(const QString &found)
{
    QFile script(found);
    if (isElfProgram(found) || !script.open(QIODevice::ReadOnly) || script.peek(2) != "#!")
        return found;
    static const QRegularExpression path(QStringLiteral("(/[^\\s\"';|&]+)"));
    const QString text = QString::fromLocal8Bit(script.read(64 * 1024));
    for (auto it = path.globalMatch(text); it.hasNext();) {
        const QString candidate = it.next().captured(1);
        if (QFileInfo(candidate).fileName() == QFileInfo(found).fileName() && isElfProgram(candidate))
            return candidate;
    }
    return found;
}

} // namespace

QString HeadlessBrowser::findProgram()
{
    for (const char *name : {"chromium-headless-shell", "chromium"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty())
            return realProgram(found);
    }
    return QString();
}

/// The browser the pages of this program share, with its one debugging connection: answers go
/// by their ids, events by their page's session. A suite starts it once, so that its tests pay
/// for a page each, not for a browser's start (about a second, several on a loaded machine).
class SharedBrowser
{
public:
    static SharedBrowser &instance()
    {
        // Never destroyed: ended by endShared() while Qt still runs, not by the program's exit.
        static SharedBrowser *const shared = new SharedBrowser;
        return *shared;
    }

    bool running() const { return m_process && m_process->state() == QProcess::Running; }
    bool connected() const
    {
        return running() && m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
    }
    qint64 group() const { return m_group; }

    /// Starts the browser unless it runs; false with the reason in `error`.
    bool launch(int width, int height, QString *error)
    {
        if (running())
            return true;
        end();
        const QString program = HeadlessBrowser::findProgram();
        if (program.isEmpty()) {
            *error = QStringLiteral("no chromium-headless-shell or chromium on the PATH");
            return false;
        }
        m_profile = std::make_unique<QTemporaryDir>(profilePrefix(::getpid()) + QStringLiteral("XXXXXX"));
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        // The browser leads a process group that holds everything it forks, so that all of it
        // can be ended; the browser itself also goes when the test program dies.
        m_process->setChildProcessModifier([] {
            ::setpgid(0, 0);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        });
        QStringList arguments{QStringLiteral("--remote-debugging-port=0"),
                              QStringLiteral("--user-data-dir=") + m_profile->path(),
                              QStringLiteral("--window-size=%1,%2").arg(width).arg(height),
                              QStringLiteral("--no-first-run"),
                              QStringLiteral("--no-default-browser-check"),
                              QStringLiteral("--disable-gpu"),
                              QStringLiteral("--disable-extensions"),
                              QStringLiteral("--disable-background-networking"),
                              QStringLiteral("--hide-scrollbars"),
                              QStringLiteral("--mute-audio")};
        if (!program.endsWith(QLatin1String("headless-shell")))
            arguments.prepend(QStringLiteral("--headless"));
        if (::geteuid() == 0)
            arguments << QStringLiteral("--no-sandbox");
        arguments << QStringLiteral("about:blank");
        m_process->start(program, arguments);
        if (!m_process->waitForStarted(10000)) {
            *error = QStringLiteral("the browser did not start: ") + m_process->errorString();
            end();
            return false;
        }
        m_group = m_process->processId();
        const std::lock_guard<std::mutex> hold(liveLock);
        liveGroups.insert(pid_t(m_group));
        return true;
    }

    /// Starts the browser unless it runs and connects to it unless connected; false with the
    /// reason in `error`.
    bool connect(int width, int height, int timeoutMs, QString *error)
    {
        if (connected())
            return true;
        // A browser that lost its connection (or one only launched) starts afresh.
        if (running() && m_socket)
            end();
        if (!launch(width, height, error))
            return false;
        // The browser writes its port and address into the profile once it listens; its own
        // output (or its end) wakes the wait.
        const QString portFile = m_profile->filePath(QStringLiteral("DevToolsActivePort"));
        QStringList lines;
        const auto listening = [&] {
            QFile file(portFile);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            return lines.size() >= 2;
        };
        QDeadlineTimer deadline(timeoutMs);
        while (!listening() && !deadline.hasExpired() && m_process->state() == QProcess::Running)
            m_process->waitForReadyRead(int(qMin<qint64>(100, deadline.remainingTime())));
        if (!listening()) {
            *error = QStringLiteral("the browser did not open its debugging port: ") +
                     QString::fromUtf8(m_process->readAll()).left(2000);
            end();
            return false;
        }
        const QUrl address(QStringLiteral("ws://127.0.0.1:") + lines.at(0).trimmed() + lines.at(1).trimmed());
        m_socket = std::make_unique<QWebSocket>();
        m_socket->setMaxAllowedIncomingMessageSize(256 * 1024 * 1024);
        QObject::connect(m_socket.get(), &QWebSocket::textMessageReceived, [this](const QString &m) { received(m); });
        bool failed = false;
        QObject::connect(m_socket.get(), QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error),
                         [&failed](QAbstractSocket::SocketError) { failed = true; });
        m_socket->open(address);
        const bool opened =
            runUntilBrowser([&] { return failed || m_socket->state() == QAbstractSocket::ConnectedState; }, timeoutMs);
        QObject::disconnect(m_socket.get(), QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), nullptr, nullptr);
        if (!opened || failed) {
            *error = QStringLiteral("no connection to the browser: ") + m_socket->errorString();
            end();
            return false;
        }
        return true;
    }

    /// Sends a message with a fresh id, with the session when it is for a page; the id, or 0.
    int send(QJsonObject message, const QString &session)
    {
        if (!connected())
            return 0;
        const int id = m_nextId++;
        message.insert(QStringLiteral("id"), id);
        if (!session.isEmpty())
            message.insert(QStringLiteral("sessionId"), session);
        m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
        return id;
    }
    bool answered(int id) const { return m_answers.contains(id); }
    QJsonObject takeAnswer(int id) { return m_answers.take(id); }
    void forget(int id) { m_forgotten.insert(id); }

    void addPage(const QString &session, HeadlessBrowser *page) { m_pages.insert(session, page); }
    void removePage(const QString &session) { m_pages.remove(session); }

    /// Ends the browser: asked to close (it ends its own children and lets go of its profile),
    /// then whatever of its group is left is killed, then the profile is removed.
    void end()
    {
        m_pages.clear();
        m_answers.clear();
        m_forgotten.clear();
        if (m_socket) {
            if (connected()) {
                const QJsonObject close{{QStringLiteral("id"), m_nextId++}, {QStringLiteral("method"), QStringLiteral("Browser.close")}};
                m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(close).toJson(QJsonDocument::Compact)));
                m_socket->flush();
            }
            m_socket->abort();
            m_socket.reset();
        }
        if (m_process && m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(3000)) {
            m_process->terminate();
            m_process->waitForFinished(2000);
        }
        killGroup(pid_t(m_group));
        if (m_process) {
            m_process->kill();
            m_process->waitForFinished(2000);
        }
        if (m_group > 0) {
            const std::lock_guard<std::mutex> hold(liveLock);
            liveGroups.erase(pid_t(m_group));
            m_group = 0;
        }
        m_process.reset();
        if (m_profile && !m_profile->remove())
            QDir(m_profile->path()).removeRecursively();
        m_profile.reset();
    }

private:
    SharedBrowser() = default;

    void received(const QString &message)
    {
        const QJsonObject object = QJsonDocument::fromJson(message.toUtf8()).object();
        if (object.contains(QStringLiteral("id"))) {
            const int id = object.value(QStringLiteral("id")).toInt();
            if (!m_forgotten.remove(id))
                m_answers.insert(id, object);
            return;
        }
        // Events of the browser itself (a page closed, say) concern no page.
        if (HeadlessBrowser *page = m_pages.value(object.value(QStringLiteral("sessionId")).toString()))
            page->received(object);
    }

    std::unique_ptr<QTemporaryDir> m_profile;
    std::unique_ptr<QProcess> m_process;
    qint64 m_group = 0; // the browser's process group
    std::unique_ptr<QWebSocket> m_socket;
    int m_nextId = 1;
    QHash<int, QJsonObject> m_answers;
    QSet<int> m_forgotten; // answers nobody waits for
    QHash<QString, HeadlessBrowser *> m_pages; // by session
};

namespace {

void endSharedBrowser()
{
    SharedBrowser::instance().end();
}

} // namespace

HeadlessBrowser::HeadlessBrowser() = default;

HeadlessBrowser::~HeadlessBrowser()
{
    closePage();
}

bool HeadlessBrowser::startShared()
{
    QString error;
    return SharedBrowser::instance().connect(800, 600, 20000, &error);
}

void HeadlessBrowser::endShared()
{
    endSharedBrowser();
}

qint64 HeadlessBrowser::processGroup() const
{
    return SharedBrowser::instance().group();
}

bool HeadlessBrowser::start(int width, int height)
{
    m_error.clear();
    closePage();
    if (!SharedBrowser::instance().connect(width, height, 20000, &m_error) || !openPage(width, height, 20000))
        return false;
    command(QStringLiteral("Emulation.setDeviceMetricsOverride"),
            QJsonObject{{QStringLiteral("width"), width},
                        {QStringLiteral("height"), height},
                        {QStringLiteral("deviceScaleFactor"), 1},
                        {QStringLiteral("mobile"), false}});
    return m_error.isEmpty();
}

bool HeadlessBrowser::launch(int width, int height)
{
    m_error.clear();
    return SharedBrowser::instance().launch(width, height, &m_error);
}

bool HeadlessBrowser::openPage(int width, int height, int timeoutMs)
{
    // A browser context of its own: the page starts with no storage, cache or cookies of
    // another test's pages, as it would in a browser of its own.
    m_context = command(QStringLiteral("Target.createBrowserContext"), {}, timeoutMs)
                    .value(QStringLiteral("browserContextId"))
                    .toString();
    if (m_context.isEmpty()) {
        m_error = QStringLiteral("no browser context: ") + m_error;
        return false;
    }
    m_target = command(QStringLiteral("Target.createTarget"),
                       {{QStringLiteral("url"), QStringLiteral("about:blank")},
                        {QStringLiteral("browserContextId"), m_context},
                        {QStringLiteral("width"), width},
                        {QStringLiteral("height"), height}},
                       timeoutMs)
                   .value(QStringLiteral("targetId"))
                   .toString();
    const QJsonObject attached =
        m_target.isEmpty() ? QJsonObject()
                           : command(QStringLiteral("Target.attachToTarget"),
                                     {{QStringLiteral("targetId"), m_target}, {QStringLiteral("flatten"), true}}, timeoutMs);
    m_session = attached.value(QStringLiteral("sessionId")).toString();
    if (m_session.isEmpty()) {
        m_error = QStringLiteral("no page in the browser: ") + m_error;
        return false;
    }
    SharedBrowser::instance().addPage(m_session, this);
    for (const char *domain : {"Page.enable", "Runtime.enable", "Log.enable"})
        command(QLatin1String(domain));
    return m_error.isEmpty();
}

void HeadlessBrowser::closePage()
{
    SharedBrowser &shared = SharedBrowser::instance();
    if (!m_session.isEmpty())
        shared.removePage(m_session);
    const QString error = m_error;
    // Closing the context closes its page with it; a browser that does not answer is ended,
    // so that no page of this test lives on into the next.
    if (!m_context.isEmpty() && shared.connected()) {
        command(QStringLiteral("Target.disposeBrowserContext"), {{QStringLiteral("browserContextId"), m_context}});
        if (!m_error.isEmpty())
            shared.end();
    }
    m_error = error;
    m_context.clear();
    m_target.clear();
    m_session.clear();
    m_events.clear();
    m_timePaused = false;
}

void HeadlessBrowser::received(const QJsonObject &object)
{
    const QString method = object.value(QStringLiteral("method")).toString();
    const QJsonObject params = object.value(QStringLiteral("params")).toObject();
    if (method == QLatin1String("Runtime.exceptionThrown")) {
        const QJsonObject details = params.value(QStringLiteral("exceptionDetails")).toObject();
        m_consoleErrors << QStringLiteral("exception: ") + remoteObjectText(QJsonObject{{QStringLiteral("exceptionDetails"), details}});
    } else if (method == QLatin1String("Runtime.consoleAPICalled") &&
               params.value(QStringLiteral("type")).toString() == QLatin1String("error")) {
        QStringList parts;
        for (const QJsonValue &arg : params.value(QStringLiteral("args")).toArray())
            parts << arg.toObject().value(QStringLiteral("value")).toVariant().toString();
        m_consoleErrors << QStringLiteral("console.error: ") + parts.join(QLatin1Char(' '));
    } else if (method == QLatin1String("Log.entryAdded")) {
        const QJsonObject entry = params.value(QStringLiteral("entry")).toObject();
        if (entry.value(QStringLiteral("level")).toString() == QLatin1String("error"))
            m_consoleErrors << entry.value(QStringLiteral("text")).toString() + QLatin1Char(' ') +
                                   entry.value(QStringLiteral("url")).toString();
    }
    m_events << object;
}

QJsonObject HeadlessBrowser::command(const QString &method, const QJsonObject &params, int timeoutMs)
{
    const int id = send(method, params);
    return id ? answer(id, method, timeoutMs) : QJsonObject();
}

int HeadlessBrowser::send(const QString &method, const QJsonObject &params)
{
    m_error.clear();
    // The commands of the browser's targets go to the browser itself, the rest to this page.
    const bool toPage = !method.startsWith(QLatin1String("Target."));
    if (toPage && m_session.isEmpty()) {
        m_error = QStringLiteral("no page open in the browser");
        return 0;
    }
    const int id = SharedBrowser::instance().send(
        QJsonObject{{QStringLiteral("method"), method}, {QStringLiteral("params"), params}}, toPage ? m_session : QString());
    if (!id)
        m_error = QStringLiteral("not connected to the browser");
    return id;
}

/// The page's milliseconds an input event may take on a stopped clock before each further
/// one waits for real time: some three frames.
constexpr int kQuickInputSteps = 50;

QJsonObject HeadlessBrowser::answer(int id, const QString &method, int timeoutMs)
{
    m_error.clear();
    SharedBrowser &shared = SharedBrowser::instance();
    // With the page's clock stopped, the browser answers an input event once the page has
    // drawn it, which takes a little of the page's time and, on a loaded machine, a while of
    // real time. The clock moves on a millisecond at a time, so that a slow machine neither
    // stops it before the page drew (the answer would never come) nor, once the page had its
    // frames, runs the page's timers on while it waits.
    if (m_timePaused && method.startsWith(QLatin1String("Input."))) {
        QDeadlineTimer deadline(timeoutMs);
        for (int step = 0; !shared.answered(id) && !deadline.hasExpired(); ++step) {
            if (!advanceTime(1))
                break;
            // A few frames' time goes at once, as the page draws an event within them; beyond
            // that the machine is slow, and the clock waits a moment of real time per step.
            if (step >= kQuickInputSteps)
                runUntilBrowser([&] { return shared.answered(id); }, 20);
        }
        m_error.clear();
    }
    if (!runUntilBrowser([&] { return shared.answered(id); }, timeoutMs)) {
        shared.forget(id);
        m_error = method + QStringLiteral(": no answer from the browser");
        return {};
    }
    const QJsonObject result = shared.takeAnswer(id);
    if (result.contains(QStringLiteral("error"))) {
        m_error = method + QStringLiteral(": ") +
                  result.value(QStringLiteral("error")).toObject().value(QStringLiteral("message")).toString();
        return {};
    }
    return result.value(QStringLiteral("result")).toObject();
}

bool HeadlessBrowser::waitForEvent(const QString &method, qsizetype fromIndex, int timeoutMs)
{
    return runUntilBrowser(
        [&] {
            for (qsizetype i = fromIndex; i < m_events.size(); ++i)
                if (m_events.at(i).value(QStringLiteral("method")).toString() == method)
                    return true;
            return false;
        },
        timeoutMs);
}

bool HeadlessBrowser::open(const QString &pathOrUrl, int timeoutMs)
{
    const QString url = QFileInfo(pathOrUrl).isAbsolute() && !pathOrUrl.contains(QLatin1String("://"))
                            ? QUrl::fromLocalFile(pathOrUrl).toString()
                            : pathOrUrl;
    const qsizetype from = m_events.size();
    const QJsonObject result = command(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), url}}, timeoutMs);
    if (result.contains(QStringLiteral("errorText"))) {
        m_error = QStringLiteral("Page.navigate: ") + result.value(QStringLiteral("errorText")).toString();
        return false;
    }
    if (!waitForEvent(QStringLiteral("Page.loadEventFired"), from, timeoutMs)) {
        m_error = QStringLiteral("the page did not load: ") + url;
        return false;
    }
    return true;
}

QJsonValue HeadlessBrowser::evaluate(const QString &expression, int timeoutMs)
{
    const QJsonObject result = command(QStringLiteral("Runtime.evaluate"),
                                       {{QStringLiteral("expression"), expression},
                                        {QStringLiteral("returnByValue"), true},
                                        {QStringLiteral("awaitPromise"), true}},
                                       timeoutMs);
    if (result.contains(QStringLiteral("exceptionDetails"))) {
        m_error = QStringLiteral("evaluate: ") + remoteObjectText(result);
        return QJsonValue(QJsonValue::Undefined);
    }
    return result.value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
}

bool HeadlessBrowser::waitFor(const QString &condition, int timeoutMs)
{
    // The page checks the condition on every frame and answers once it holds or the time is up.
    const QString script = QStringLiteral(
        "new Promise(function (done) {"
        "  var until = performance.now() + %1;"
        "  (function check() {"
        "    var ok = false;"
        "    try { ok = !!(%2); } catch (e) { ok = false; }"
        "    if (ok) done(true); else if (performance.now() > until) done(false);"
        "    else requestAnimationFrame(check);"
        "  })();"
        "})")
                               .arg(timeoutMs)
                               .arg(condition);
    return evaluate(script, timeoutMs + 5000).toBool();
}

QRectF HeadlessBrowser::elementBox(const QString &id)
{
    const QJsonValue box = evaluate(
        QStringLiteral("(function () { var e = document.getElementById(%1); if (!e) return null;"
                       " var r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")
            .arg(QString::fromUtf8(QJsonDocument(QJsonArray{id}).toJson(QJsonDocument::Compact)).mid(1).chopped(1)));
    const QJsonArray values = box.toArray();
    if (values.size() != 4)
        return QRectF();
    return QRectF(values.at(0).toDouble(), values.at(1).toDouble(), values.at(2).toDouble(), values.at(3).toDouble());
}

bool HeadlessBrowser::mouseEvent(const char *type, const QPointF &at, bool buttonHeld)
{
    QJsonObject params{{QStringLiteral("type"), QLatin1String(type)},
                       {QStringLiteral("x"), at.x()},
                       {QStringLiteral("y"), at.y()},
                       {QStringLiteral("button"), QStringLiteral("left")}};
    if (QLatin1String(type) != QLatin1String("mouseMoved"))
        params.insert(QStringLiteral("clickCount"), 1);
    else if (buttonHeld)
        params.insert(QStringLiteral("buttons"), 1);
    command(QStringLiteral("Input.dispatchMouseEvent"), params);
    return m_error.isEmpty();
}

bool HeadlessBrowser::clickAt(const QPointF &point)
{
    for (const char *type : {"mouseMoved", "mousePressed", "mouseReleased"})
        if (!mouseEvent(type, point, false))
            return false;
    return true;
}

bool HeadlessBrowser::drag(const QPointF &from, const QPointF &to, bool touch, int steps,
                           const std::function<bool()> &midway)
{
    const auto point = [](const QPointF &p) { return QJsonObject{{QStringLiteral("x"), p.x()}, {QStringLiteral("y"), p.y()}}; };
    const auto send = [&](const char *type, const QPointF &at) {
        if (touch) {
            const bool end = QLatin1String(type) == QLatin1String("touchEnd");
            command(QStringLiteral("Input.dispatchTouchEvent"),
                    {{QStringLiteral("type"), QLatin1String(type)},
                     {QStringLiteral("touchPoints"), end ? QJsonArray() : QJsonArray{point(at)}}});
            return m_error.isEmpty();
        }
        return mouseEvent(type, at, true);
    };
    if (!touch && !mouseEvent("mouseMoved", from, false))
        return false;
    if (!send(touch ? "touchStart" : "mousePressed", from))
        return false;
    for (int i = 1; i <= steps; ++i) {
        if (!send(touch ? "touchMove" : "mouseMoved", from + (to - from) * (double(i) / steps)))
            return false;
        if (midway && i == steps / 2 && !midway())
            return false;
    }
    return send(touch ? "touchEnd" : "mouseReleased", to);
}

bool HeadlessBrowser::typeText(const QString &text)
{
    command(QStringLiteral("Input.insertText"), {{QStringLiteral("text"), text}});
    return m_error.isEmpty();
}

bool HeadlessBrowser::pressKey(const QString &key)
{
    // The key codes of the named keys the tests press.
    static const QHash<QString, int> codes = {{QStringLiteral("Enter"), 13}, {QStringLiteral("Backspace"), 8}};
    for (const char *type : {"rawKeyDown", "keyUp"}) {
        QJsonObject params{{QStringLiteral("type"), QLatin1String(type)},
                           {QStringLiteral("key"), key},
                           {QStringLiteral("code"), key},
                           {QStringLiteral("windowsVirtualKeyCode"), codes.value(key)}};
        command(QStringLiteral("Input.dispatchKeyEvent"), params);
        if (!m_error.isEmpty())
            return false;
    }
    return true;
}

bool HeadlessBrowser::resizeWindow(int width, int height)
{
    // A listener of our own, added after the page's, hears the resize once the page has
    // answered it.
    evaluate(QStringLiteral("window.qrTestResized = new Promise(function (done) {"
                            " window.addEventListener('resize', function () { done(true); }, {once: true}); }), true"));
    if (!m_error.isEmpty())
        return false;
    command(QStringLiteral("Emulation.setDeviceMetricsOverride"),
            QJsonObject{{QStringLiteral("width"), width},
                        {QStringLiteral("height"), height},
                        {QStringLiteral("deviceScaleFactor"), 1},
                        {QStringLiteral("mobile"), false}});
    if (!m_error.isEmpty())
        return false;
    return evaluate(QStringLiteral("window.qrTestResized")).toBool() &&
           evaluate(QStringLiteral("window.innerWidth === %1 && window.innerHeight === %2").arg(width).arg(height)).toBool();
}

bool HeadlessBrowser::enableTouch()
{
    command(QStringLiteral("Emulation.setTouchEmulationEnabled"),
            {{QStringLiteral("enabled"), true}, {QStringLiteral("maxTouchPoints"), 1}});
    return m_error.isEmpty();
}

bool HeadlessBrowser::tapAt(const QPointF &point)
{
    // The finger's touch and lift go to the browser together: waiting for the first answer
    // on a loaded machine can hold the finger down long enough for the browser to take the
    // tap for a long press, which clicks nothing.
    const QJsonObject touched{{QStringLiteral("x"), point.x()}, {QStringLiteral("y"), point.y()}};
    const int down = send(QStringLiteral("Input.dispatchTouchEvent"),
                          {{QStringLiteral("type"), QStringLiteral("touchStart")}, {QStringLiteral("touchPoints"), QJsonArray{touched}}});
    if (!down)
        return false;
    const int up = send(QStringLiteral("Input.dispatchTouchEvent"),
                        {{QStringLiteral("type"), QStringLiteral("touchEnd")}, {QStringLiteral("touchPoints"), QJsonArray()}});
    if (!up)
        return false;
    answer(down, QStringLiteral("Input.dispatchTouchEvent"), 10000);
    if (!m_error.isEmpty())
        return false;
    answer(up, QStringLiteral("Input.dispatchTouchEvent"), 10000);
    return m_error.isEmpty();
}

bool HeadlessBrowser::pauseTime()
{
    command(QStringLiteral("Emulation.setVirtualTimePolicy"), {{QStringLiteral("policy"), QStringLiteral("pause")}});
    m_timePaused = m_error.isEmpty();
    return m_timePaused;
}

bool HeadlessBrowser::openWithTimePaused(const QString &path, int timeoutMs)
{
    if (!pauseTime())
        return false;
    const QString url = QUrl::fromLocalFile(path).toString();
    // The answer to the navigation comes once the page's clock moves; nobody waits for it.
    const int id = send(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), url}});
    if (!id)
        return false;
    SharedBrowser::instance().forget(id);
    return advanceTimeUntilLoad(0, timeoutMs);
}

bool HeadlessBrowser::advanceTime(int ms)
{
    const qsizetype from = m_events.size();
    command(QStringLiteral("Emulation.setVirtualTimePolicy"),
            {{QStringLiteral("policy"), QStringLiteral("advance")}, {QStringLiteral("budget"), ms}});
    if (!m_error.isEmpty())
        return false;
    if (!waitForEvent(QStringLiteral("Emulation.virtualTimeBudgetExpired"), from, 10000)) {
        m_error = QStringLiteral("the page's clock did not advance");
        return false;
    }
    return true;
}

bool HeadlessBrowser::advanceTimeUntilLoad(int ms, int timeoutMs)
{
    const qsizetype from = m_events.size();
    const auto loaded = [&] {
        for (qsizetype i = from; i < m_events.size(); ++i)
            if (m_events.at(i).value(QStringLiteral("method")).toString() == QLatin1String("Page.loadEventFired"))
                return true;
        return false;
    };
    // The time asked for passes first; then the new page loads on the page's clock, a
    // millisecond at a time, so that what it starts at its load starts at a known time.
    if (ms > 0 && !advanceTime(ms))
        return false;
    QDeadlineTimer deadline(timeoutMs);
    while (!loaded() && !deadline.hasExpired())
        if (!advanceTime(1))
            return false;
    if (!loaded()) {
        m_error = QStringLiteral("no page loaded while the page's time passed");
        return false;
    }
    return true;
}

bool HeadlessBrowser::click(const QString &id)
{
    const QRectF box = elementBox(id);
    if (box.isEmpty()) {
        m_error = QStringLiteral("no element to press: ") + id;
        return false;
    }
    return clickAt(box.center());
}

bool HeadlessBrowser::waitForLoadSince(qsizetype mark, int timeoutMs)
{
    if (!waitForEvent(QStringLiteral("Page.loadEventFired"), mark, timeoutMs)) {
        m_error = QStringLiteral("no page loaded");
        return false;
    }
    return true;
}

bool HeadlessBrowser::clickAndWaitForLoad(const QString &id, int timeoutMs)
{
    const qsizetype from = m_events.size();
    if (!click(id))
        return false;
    if (!waitForEvent(QStringLiteral("Page.loadEventFired"), from, timeoutMs)) {
        m_error = QStringLiteral("no page loaded after pressing ") + id;
        return false;
    }
    return true;
}

QString HeadlessBrowser::currentUrl()
{
    return evaluate(QStringLiteral("window.location.href")).toString();
}

QImage HeadlessBrowser::screenshot()
{
    const QJsonObject result = command(QStringLiteral("Page.captureScreenshot"), {{QStringLiteral("format"), QStringLiteral("png")}});
    return QImage::fromData(QByteArray::fromBase64(result.value(QStringLiteral("data")).toString().toLatin1()), "PNG");
}

} // namespace quorelle::test
