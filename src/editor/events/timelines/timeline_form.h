#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QScrollArea;
class QSpinBox;
class QPushButton;
class QToolButton;

namespace quorelle::platform {
class Timer;
}

namespace quorelle::editor {

struct TMyEvent;

/// The author's editor of the current page's timelines: their names, their events on a
/// time axis of 30 pixels a second, and a test run with a play line.
class TfmTimeline : public QWidget
{
    Q_OBJECT
public:
    explicit TfmTimeline(QWidget *parent = nullptr);

    QComboBox *cbTimelines;
    QListWidget *lbTimelines; ///< never shown: the page's timeline names
    QScrollArea *ScrollBox1;
    QWidget *axis;            ///< the ruler picture the event images lie on
    QListWidget *lwEvents;
    QSpinBox *SpinEdit1;
    QLabel *Panel2;
    QWidget *shMoveLine;
    QLabel *imgNB;
    QToolButton *tbVis, *tbSkjul, *tbPacechange, *btnVideo, *tbRecord, *tbGetSoundfile, *tbClose, *tbTimeline,
        *tbStopTimeline, *tbDeleteEvent, *btnEffect, *cbExecute;
    QPushButton *btnClose;
    QAction *Opretnytidslinie1, *Slettidslinie1, *Spilvklik1, *Viseventliste1, *miStartAutomatisk, *Test1, *Hjlp1;
    platform::Timer *tiMoveLine;

    bool TimelineTestRunning = false;
    /// The lowest height the window keeps.
    static constexpr int kMinimumHeight = 160;

    /// Commands of the menu and the toolbar.
    void CreateTimeline();
    void DeleteCurrentTimeline();
    void ToggleAutomaticStart();
    void TestTimeline();
    /// What showing the window does: the page's last edited timeline, captions in the language.
    void ShowCurrentPageTimeline();
    /// After a page change: the new page's events in place of the old page's.
    void PageShown();
    /// The window's first place: whole on its screen, covering least of the page's objects and
    /// the tool windows.
    void PlaceOffThePage();
    /// `otherProject`: a page-change target's other project (empty: this project).
    void AddEvent(const QString &eventType, const QString &info, const QString &otherProject = QString());
    void DeleteSelectedEvent();
    void ChooseTimeline(int index);
    /// The selected event (the name of its image); empty for none.
    QString selectedEvent() const { return m_selected; }
    void selectEvent(const QString &event);
    /// The axis and the images again after the list changed.
    void DrawTimeRuler();
    void ShowEventList(bool visible);
    bool EventsBelowView() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void secondsChanged(int value);
    void moveLineTick();
    void pressImage(QLabel *image, const QPoint &at);
    void dragImage(QLabel *image, const QPoint &at);
    void releaseImage(QLabel *image, const QPoint &at);
    /// Plays a sound event from the point `x` of its picture, the play line following it.
    void playSoundFrom(const TMyEvent &event, int x, int imageWidth);
    void redrawLabels();
    void setSeconds(int value);
    bool editModeOrSay() const;
    bool timelineOrSay() const;

    bool m_loading = false;
    bool m_programChange = false;
    bool m_dragging = false;
    QPoint m_press;
    QString m_selected;
    bool m_placed = false;
    quint64 m_lastShown = 0;
    std::optional<quint64> m_soundStart; ///< time 0 of the play line following a sound
};

/// The window, made (and registered) at its first call, at program start.
TfmTimeline *fmTimeline();
/// The window when it has been made.
TfmTimeline *fmTimelineIfMade();

/// Fills the window's timeline lists from the current page's `TimelineStr` and forgets the
/// current timeline.
void LoadPageTimelines();
/// Opens the timeline in the window: its events on the axis, the automatic-start mark.
void EditTimeline(const QString &name);
/// "Aktuel tidslinie:   " + name, or without one "Opret eller rediger tidslinie".
void TranslateTimelineForm();
/// "<s div 60> min <s mod 60> sec".
QString ShowEventTime(int seconds);
/// True for an event of the list that shows or hides objects.
bool IsShowHideEvent(const QString &event);

} // namespace quorelle::editor
