#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

class QAction;
class QFrame;
class QWidget;

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

struct MediaWindowHost;

/// Switch scanning inside a media window, while the page behind it is scanned: the window's
/// own scan list is stepped through with a red frame, on the clock (automatic scanning) or
/// by the step key, and the click key presses the framed element. The window takes the two
/// switch keys from the main window and pauses its scanning while it runs, and hands both
/// back on close.
///
/// A window makes one scanner, gives it its list (setScanList, with nullptr for an empty
/// slot), the elements at which a round is counted (setRoundElements), the frame of special
/// elements (setFrameRule) and what a press does (onPress), then calls start() when it is
/// shown, restart() where it starts over and handBack() when it closes. Its key handling
/// passes keys to handleKey(). The host's scanning entries decide whether scanning runs.
class MediaWindowScanner : public QObject
{
    Q_OBJECT
public:
    /// Where the frame of an element stands.
    enum class FramePlace {
        /// On the element's own panel (its parent widget), behind it.
        OwnPanel,
        /// On the window itself, in front of the panels, behind nothing else.
        Window,
    };

    /// `host` must outlive the scanner (the window's own copy of the host).
    MediaWindowScanner(QWidget *window, const MediaWindowHost *host);
    ~MediaWindowScanner() override;

    /// The scan list; nullptr entries are empty slots, which a step passes over.
    void setScanList(const QList<QWidget *> &elements);
    /// Appends to the scan list (a window building its tiles page by page).
    void appendToScanList(QWidget *element);
    QList<QWidget *> scanList() const;
    /// A round without a press is counted each time the frame reaches one of these.
    void setRoundElements(const QList<QWidget *> &elements);
    /// The frame of `element`: grown by `grow` pixels on every side (negative: shrunk) and
    /// placed as told. Elements without a rule get their exact bounds on their own panel.
    void setFrameRule(QWidget *element, int grow, FramePlace place = FramePlace::OwnPanel);
    /// The frame of every element not given its own rule.
    void setDefaultFrameRule(int grow, FramePlace place);
    /// What a switch press on the framed element does.
    std::function<void(QWidget *element)> onPress;
    /// When true the step key always steps; when false (the video window) only while
    /// scanning is not automatic.
    bool stepKeyAlwaysSteps = true;

    /// True while the page is scanned and the project does not switch scanning off here.
    bool scanningHere() const;
    bool autoScan() const;

    /// Scan step 1: nothing unless scanning runs here; index `startIndex`, `startRounds`
    /// rounds counted; the main window's scanning paused and its keys taken; the window's
    /// keys from [Project] `ScanClick` (default 40) and `ScanMoveKey` (default 38); with
    /// automatic scanning the scan form's intervals copied and the step timer started; then
    /// one step. The step first advances, so -1 starts on the list's first element.
    void start(int startIndex = 0, int startRounds = 0);
    /// One step: to the next element that exists, is visible, is on no hidden panel and has
    /// no Tag of -1 (wrapping; one round at most, so nothing to frame leaves no frame). A
    /// round element counts a round; after [Skanner] `RoundsOfInactivity` (default 5) rounds
    /// with [Skanner] `StopOnNoAction` (default true), on a page with a scan mode, automatic
    /// scanning stops with the frame shown still and the rounds set to 1.
    void step();
    /// The blink timer: the frame toggles while the step timer runs, else stays shown.
    void blink();
    /// The switch press: ignored while the page is not scanned or the debounce holds it;
    /// with automatic scanning stopped it only starts scanning again; otherwise the framed
    /// element is pressed.
    void press();
    /// The step key.
    void manualStep();
    /// Both timers stopped, the frame hidden, the step timer started with automatic
    /// scanning, then one step from `index` (-1: from the first element; none: from where
    /// scanning stands).
    void restart();
    void restart(int index);
    /// Closing (scan step 6): while scanning runs here the main window gets its keys back,
    /// the window's own are cleared and with automatic scanning the main window's switch is
    /// pressed; the timers stop and the frame hides in every case.
    void handBack();
    /// Stops both timers and hides the frame (a video starts playing).
    void stop();

    /// The window's keys: true when `key` with `modifiers` is one of its two switch keys and
    /// has been handled (a focused player reports the keys it takes).
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);

    QWidget *scObject() const { return m_scObject; }
    int scanArrayIndex() const { return m_index; }
    void setScanArrayIndex(int index) { m_index = index; }
    int scRounds() const { return m_rounds; }
    void setScRounds(int rounds) { m_rounds = rounds; }
    QFrame *pnlScan() const { return m_frame; }
    platform::Timer *tiScan() const { return m_tiScan; }
    platform::Timer *tiBlink() const { return m_tiBlink; }
    /// The hidden menu items carrying the two switch keys.
    QAction *ScanClick1() const { return m_scanClick; }
    QAction *ManuelScan1() const { return m_manualScan; }

    /// True when a step may frame `element` (the skip rule).
    bool scannable(const QWidget *element) const;
    /// The Qt key of a [Project] switch key, as the windows' shortcuts take it.
    int projectScanKey(const QString &key, int fallback) const;

private:
    void placeFrame(QWidget *element);

    QWidget *m_window;
    const MediaWindowHost *m_host;
    QList<QPointer<QWidget>> m_list;
    QSet<const QWidget *> m_roundElements;
    struct FrameRule
    {
        int grow = 0;
        FramePlace place = FramePlace::OwnPanel;
    };
    QHash<const QWidget *, FrameRule> m_frameRules;
    FrameRule m_defaultRule;
    QPointer<QWidget> m_scObject;
    int m_index = 0;
    int m_rounds = 0;
    QFrame *m_frame = nullptr;
    platform::Timer *m_tiScan = nullptr;
    platform::Timer *m_tiBlink = nullptr;
    QAction *m_scanClick = nullptr;
    QAction *m_manualScan = nullptr;
};

} // namespace quorelle::media
