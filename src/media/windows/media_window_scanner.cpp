/*
 * Moves a frame over a window's list of controls so that a switch can choose one. start() takes
 * the scan keys from the main window and frames an element; after that the step timer or the move
 * key calls step(), and a switch press passes the framed element to onPress. handBack() ends this
 * and returns the keys. The methods share the index, the round count and the two timers, and a
 * running step timer is what marks automatic scanning as active. Only a pointer to the host is
 * kept, so the host must outlive the scanner.
 */
#include "media/windows/media_window_scanner.h"

#include "core/access/scan_runner.h"
#include "core/base/virtual_keys.h"
#include "core/project/ini_document.h"
#include "media/windows/media_window_host.h"
#include "platform/timer.h"

#include <QAction>
#include <QFrame>
#include <QKeySequence>
#include <QWidget>

namespace quorelle::media {

namespace {

QAction *scannerKeyAction(QWidget *window, const char *name)
{
    // The text is the name without its last character: "ScanClick1" gives "ScanClick".
    auto *action = new QAction(QLatin1String(name).mid(0, int(qstrlen(name)) - 1), window);
    action->setObjectName(QLatin1String(name));
    action->setShortcutContext(Qt::WidgetShortcut);
    window->addAction(action);
    return action;
}

} // namespace

MediaWindowScanner::MediaWindowScanner(QWidget *window, const MediaWindowHost *host)
    : QObject(window)
    , m_window(window)
    , m_host(host)
{
    m_frame = new QFrame(window);
    m_frame->setObjectName(QStringLiteral("pnlScan"));
    m_frame->setStyleSheet(QStringLiteral("QFrame#pnlScan { border: 6px solid red; background: transparent; }"));
    // Mouse clicks pass through, since the frame can lie in front of the element it surrounds.
    m_frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_frame->hide();
    m_tiScan = new platform::Timer(this);
    m_tiScan->setObjectName(QStringLiteral("tiScan"));
    m_tiBlink = new platform::Timer(this);
    m_tiBlink->setObjectName(QStringLiteral("tiBlink"));
    connect(m_tiScan, &platform::Timer::timeout, this, [this] { step(); });
    connect(m_tiBlink, &platform::Timer::timeout, this, [this] { blink(); });
    m_scanClick = scannerKeyAction(window, "ScanClick1");
    m_manualScan = scannerKeyAction(window, "ManuelScan1");
    connect(m_scanClick, &QAction::triggered, this, [this] { press(); });
    connect(m_manualScan, &QAction::triggered, this, [this] { manualStep(); });
}

MediaWindowScanner::~MediaWindowScanner() = default;

void MediaWindowScanner::setScanList(const QList<QWidget *> &elements)
{
    m_list.clear();
    // Guarded pointers turn null when a control is deleted, so the other elements keep their
    // indexes and scannable() skips the gap.
    for (QWidget *element : elements)
        m_list << QPointer<QWidget>(element);
}

void MediaWindowScanner::appendToScanList(QWidget *element)
{
    m_list << QPointer<QWidget>(element);
}

QList<QWidget *> MediaWindowScanner::scanList() const
{
    QList<QWidget *> list;
    for (const QPointer<QWidget> &element : m_list)
        list << element.data();
    return list;
}

void MediaWindowScanner::setRoundElements(const QList<QWidget *> &elements)
{
    m_roundElements.clear();
    for (QWidget *element : elements)
        m_roundElements.insert(element);
}

void MediaWindowScanner::setFrameRule(QWidget *element, int grow, FramePlace place)
{
    m_frameRules.insert(element, FrameRule{grow, place});
}

void MediaWindowScanner::setDefaultFrameRule(int grow, FramePlace place)
{
    m_defaultRule = FrameRule{grow, place};
}

bool MediaWindowScanner::scanningHere() const
{
    return askHost(m_host->scanningRuns) && !askHost(m_host->scanDisabled);
}

bool MediaWindowScanner::autoScan() const
{
    return askHost(m_host->autoScan);
}

int MediaWindowScanner::projectScanKey(const QString &key, int fallback) const
{
    // The project stores virtual key codes, so the value read, or the fallback when there is no
    // project, is converted to a Qt key.
    const core::IniDocument *doc = askHost(m_host->project);
    const int vk = doc ? doc->readInteger(QStringLiteral("Project"), key, fallback) : fallback;
    return core::QtKeyFromVirtualKey(vk);
}

void MediaWindowScanner::start(int startIndex, int startRounds)
{
    if (!scanningHere())
        return;
    // The walk begins after this index, so -1 makes element 0 the first candidate.
    m_index = startIndex;
    m_rounds = startRounds;
    askHost(m_host->pauseMainScanning);
    m_scanClick->setShortcut(QKeySequence(projectScanKey(QStringLiteral("ScanClick"), 40)));
    m_manualScan->setShortcut(QKeySequence(projectScanKey(QStringLiteral("ScanMoveKey"), 38)));
    // The main window gives up its keys while this window uses them; handBack() sets them again.
    if (m_host->setMainScanKeys)
        m_host->setMainScanKeys(0, 0);
    if (autoScan()) {
        m_tiScan->setInterval(askHost(m_host->scanStepInterval));
        m_tiBlink->setInterval(askHost(m_host->scanBlinkInterval));
        m_tiScan->start();
    }
    // Frames the first element at once instead of after a full interval. The step timer must
    // already run here, because step() starts the blinking only while it is active.
    step();
}

bool MediaWindowScanner::scannable(const QWidget *element) const
{
    // Visibility is judged relative to the window, so controls also count before the window itself
    // is shown.
    if (!element || !element->isVisibleTo(m_window))
        return false;
    // A "Tag" of -1 takes an element out of the walk; one without the property stays in.
    const QVariant tag = element->property("Tag");
    return !(tag.isValid() && tag.toInt() == -1);
}

void MediaWindowScanner::step()
{
    m_tiBlink->stop();
    const int count = int(m_list.size());
    if (count == 0)
        return;
    // The same walk as the page's scan list: from the element after the framed one, the
    // next that may be framed, one pass at most.
    const int next = core::NextVisibleScanIndex(m_index + 1, count, [this](int i) { return scannable(m_list.at(i)); });
    if (next < 0)
        return;
    m_index = next;
    QWidget *element = m_list.at(m_index);
    m_scObject = element;
    if (m_roundElements.contains(element)) {
        // Counts how often a round element is framed. With a limit of 5 and a start at 0, the
        // sixth time gives 6 > 5 and stops both timers. The element is still framed below, without
        // blinking, and the next press wakes the scanning.
        ++m_rounds;
        const core::IniDocument *doc = askHost(m_host->project);
        const bool stopOnNoAction =
            doc ? doc->readBool(QStringLiteral("Skanner"), QStringLiteral("StopOnNoAction"), true) : true;
        const int rounds = doc ? doc->readInteger(QStringLiteral("Skanner"), QStringLiteral("RoundsOfInactivity"), 5) : 5;
        if (stopOnNoAction && m_rounds > rounds && askHost(m_host->pageHasScanMode) && m_tiScan->isActive()) {
            m_tiScan->stop();
            m_tiBlink->stop();
            m_rounds = 1;
        }
    }
    placeFrame(element);
    if (autoScan() && m_tiScan->isActive())
        m_tiBlink->start();
}

void MediaWindowScanner::placeFrame(QWidget *element)
{
    const FrameRule rule = m_frameRules.value(element, m_defaultRule);
    QWidget *panel = rule.place == FramePlace::Window || !element->parentWidget() ? m_window : element->parentWidget();
    // Changing the parent hides a widget in Qt, so the show() at the end is needed even if the
    // frame was visible before.
    if (m_frame->parentWidget() != panel)
        m_frame->setParent(panel);
    QRect bounds = element->geometry();
    // The geometry is relative to the element's parent and must be mapped when the frame sits on
    // the window. An element at (10, 20) in a panel at (100, 0) gives (110, 20); a grow of 6 then
    // moves the corner to (104, 14) and adds 12 to width and height.
    if (panel != element->parentWidget() && element->parentWidget())
        bounds.moveTopLeft(element->parentWidget()->mapTo(panel, bounds.topLeft()));
    bounds.adjust(-rule.grow, -rule.grow, rule.grow, rule.grow);
    m_frame->setGeometry(bounds);
    // On its own panel the frame stands behind the element; on the window in front of the
    // panels, so a tile's larger frame shows around it.
    if (panel == element->parentWidget())
        m_frame->stackUnder(element);
    else
        m_frame->raise();
    m_frame->show();
}

void MediaWindowScanner::blink()
{
    if (m_tiScan->isActive()) {
        m_frame->setVisible(!m_frame->isVisible());
    } else {
        // Once stepping has stopped, the frame is left showing, so it cannot stay hidden in the
        // middle of a blink.
        m_tiBlink->stop();
        m_frame->show();
    }
}

void MediaWindowScanner::press()
{
    if (!askHost(m_host->scanningRuns) || askHost(m_host->scanClickWait))
        return;
    // When automatic scanning has stopped, a press only sets it going again; it takes another
    // press to choose the framed element.
    if (autoScan() && !m_tiScan->isActive()) {
        m_tiScan->start();
        m_tiBlink->start();
        return;
    }
    if (m_scObject && onPress)
        onPress(m_scObject);
}

void MediaWindowScanner::manualStep()
{
    // During automatic scanning the move key does nothing unless stepKeyAlwaysSteps is set.
    if (stepKeyAlwaysSteps || !autoScan())
        step();
}

void MediaWindowScanner::restart()
{
    // Stopping before starting gives the next step a full interval. Unlike start(), this does not
    // ask scanningHere() and leaves keys, intervals and round count as they are.
    m_tiScan->stop();
    m_tiBlink->stop();
    m_frame->hide();
    if (autoScan())
        m_tiScan->start();
    step();
}

void MediaWindowScanner::restart(int index)
{
    // The index counts as already framed: restart(2) tries element 3 first.
    m_index = index;
    restart();
}

void MediaWindowScanner::stop()
{
    m_tiScan->stop();
    m_tiBlink->stop();
    m_frame->hide();
}

void MediaWindowScanner::handBack()
{
    // When scanning does not run here, the keys stay untouched and only the timers and the frame
    // are stopped.
    if (scanningHere()) {
        if (m_host->setMainScanKeys)
            m_host->setMainScanKeys(projectScanKey(QStringLiteral("ScanClick"), 40),
                                    projectScanKey(QStringLiteral("ScanMoveKey"), 38));
        m_scanClick->setShortcut(QKeySequence());
        m_manualScan->setShortcut(QKeySequence());
        if (autoScan())
            askHost(m_host->resumeMainScanning);
    }
    stop();
}

bool MediaWindowScanner::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key)));
    // The empty check keeps keys from matching before start() or after handBack(). True means the
    // key was one of the two, even if press() or manualStep() then ignored it.
    if (!m_scanClick->shortcut().isEmpty() && m_scanClick->shortcut() == pressed) {
        press();
        return true;
    }
    if (!m_manualScan->shortcut().isEmpty() && m_manualScan->shortcut() == pressed) {
        manualStep();
        return true;
    }
    return false;
}

} // namespace quorelle::media
