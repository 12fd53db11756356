#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QPushButton;

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {
class EventSoundPlayer;
}

namespace quorelle::viewer {

/// What other parts of the Viewer plug into the main window as they are built (the page
/// display, page steps, the start of a session, ...). An empty hook does nothing.
struct MainformHooks
{
    /// Shows CurrentPage (the page display).
    std::function<void()> Sideskift;
    /// Clears the page shown (the closing sequence calls it).
    std::function<void()> ClearViewerPage;
    /// Paints the page background for CurrentPage.
    std::function<void()> PaintViewerPageBackground;
    /// Forward and back arrows' actions.
    std::function<void()> acFremExecute;
    std::function<void()> acTilbageExecute;
    /// The next page of the page list (the automatic page change).
    std::function<void()> StepForward;
    /// The first start after the window was shown (logs, counters, first page).
    std::function<void()> StartViewerSession;
    /// True while a media window covers the page.
    std::function<bool()> MediaWindowShown;
    /// Size and place the window and its backdrop.
    std::function<void()> SizeViewerWindow;
    std::function<void()> PlaceBackdropFrame;
    /// Brings the background sound's volume back up after an event sound.
    std::function<void()> FadeInBackgroundVol;
    /// The control whose own sound scanning waits for (empty: none), and scanning going on
    /// after that sound.
    std::function<QString()> ScanWaitsForSoundOf;
    std::function<void()> ResumeScanningAfterSound;
};

/// Durations of the closing logo: the wait while it shows and its dissolve. Tests shorten them.
struct ClosingLogoTiming
{
    int showMs = 2000;
    int transitionMs = 2000;
};

/// The Viewer's main window: the page surface, the page-turn arrows, the end panel, the
/// menu button, the closing logo, the highlight bars and scan frames, the hidden keyboard
/// commands and the timers of the page engine. The project and the flags it holds for the
/// whole program are in viewerState().
class TMainform : public QWidget
{
    Q_OBJECT
public:
    explicit TMainform(QWidget *parent = nullptr);
    ~TMainform() override;

    /// The window's creation: the per-user folder and files, the project (from the command
    /// line or the program's own name), the scale, the language, the cursor and the caption.
    /// `programFile` is the program's own path, `arguments` the command line without it.
    /// False when the program must end (a message was shown).
    bool FormCreate(const QString &programFile, const QStringList &arguments);

    /// Asks first when `ask`, then runs the closing sequence.
    void QuitViewer(bool ask, bool noLogo);
    /// The closing sequence: page cleared, closing logo, temporary keys removed, the
    /// program ends through tiTerminate. While the drive still refuses work made in the
    /// Viewer, the sequence waits for the learner's answer whether to try again or to end
    /// without it, asked once the event that began the end has returned.
    void ShutdownViewer(bool noLogo);
    /// The desktop's request to end (a termination signal, the session's end): the closing
    /// sequence without waiting for any answer; what cannot be written is logged as lost.
    void EndOnRequest();
    void PlaceMenuButton();
    /// Language byte of the Viewer and the main window's captions.
    void SetViewerLanguage(quint8 language);
    bool IsObjectOnPage(const QString &name) const;
    bool DisablePageChange() const;

    // Commands of the hidden menu and the end panel.
    void frem1Click();
    void tilbage1Click();
    void side11Click();
    void maximini1Click();
    void visProjektfil1Click();
    void btnForfraClick();
    /// The menu button: the tools window beside the window's top left corner, in front.
    void btnToolsClick();
    /// End of a sound of the main player, however it ended: the sound-done flags, scanning
    /// that waited for the sound, the background volume.
    void MediaPlayer1Notify(const QString &file);

    // The event-sound player: made at its first use, owned by the window.
    media::EventSoundPlayer *MediaPlayer1();

    // ---- event sounds ----
    /// True once the event-sound player is made (stopping needs none made).
    bool hasMediaPlayer1() const { return m_mediaPlayer1 != nullptr; }
    /// Takes `player` (a test's silent one) as the event-sound player, wired as the made one.
    void setMediaPlayer1(media::EventSoundPlayer *player);
    /// F12: plays the page's sound again.
    void AfspilSideLyd1Click();
    // ---- end of event sounds ----

    // ---- click execution ----
    /// OnTimer of `tiExecuteAFile`: the selected object's link, click actions, special
    /// buttons, click sound and point, in that order (viewer_click_execution.cpp).
    void tiExecuteAFileTimer();
    // ---- end of click execution ----

    MainformHooks &hooks() { return m_hooks; }
    static ClosingLogoTiming &closingLogoTiming();

    // Parts of the window that other parts of the Viewer place and show.
    QWidget *Siden() const { return m_siden; }
    QLabel *Frem() const { return m_frem; }
    QLabel *Tilbage() const { return m_tilbage; }
    QWidget *pnlSlut() const { return m_pnlSlut; }
    QWidget *pnlTools() const { return m_pnlTools; }
    QPushButton *btnTools() const { return m_btnTools; }
    QPushButton *btnStopTest() const { return m_btnStopTest; }
    QWidget *epFinale() const { return m_epFinale; }
    QWidget *epLogo() const { return m_epLogo; }
    QLabel *lbVersion() const { return m_lbVersion; }
    QWidget *epHighlightTop() const { return m_highlight[0]; }
    QWidget *epHighlightBottom() const { return m_highlight[1]; }
    QWidget *epHighlightLeft() const { return m_highlight[2]; }
    QWidget *epHighlightRight() const { return m_highlight[3]; }
    // The text-answer panel and its buttons.
    QWidget *pnlSletTekst() const { return m_pnlSletTekst; }
    QPushButton *btnOkRightText() const { return m_btnOkRightText; }
    QPushButton *btnSletTekst() const { return m_btnSletTekst; }
    QPushButton *btnBackspace() const { return m_btnBackspace; }
    // ---- speaker and recording buttons ----
    /// The speaker buttons' picture (hidden).
    QLabel *imgSpeak() const { return m_imgSpeak; }
    /// Record and delete-sound buttons under an object.
    QPushButton *btnRec1() const { return m_btnRec1; }
    QPushButton *btnSletLyd() const { return m_btnSletLyd; }
    // ---- end of speaker and recording buttons ----
    platform::Timer *timer(const QString &name) const;
    QAction *menuAction(const QString &name) const;

    // Fields of the window.
    QStringList meObject;
    QStringList ExecutedEventList;
    QStringList PointEventList;
    QPoint StartCenterPoint;
    int PointCounter = 0;
    int PageVisitCounter = 0;
    int LastSidetal = 0;
    bool MemButClicked = false;
    bool ActivateSoundButtons = false;
    /// The line reader's line shown (it keeps this in step with its own).
    int SLDIndex = 0;
    int ScreenStartResHeight = 0;
    int ScreenStartResWidth = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createComponents();
    void createTimers();
    void createMenu();
    void FormShow();
    void tiLaesIndTimer();
    /// The last step of the closing: lists and documents freed, the per-user "QRTemp"
    /// removed, the maker's site opened when asked for, the program ended.
    void tiTerminateTimer();
    /// What the window's end releases: the key hooks and the gaze control.
    void FormDestroy();
    bool closingLogoWanted(bool noLogo) const;
    void showClosingLogo();
    /// The question about work the drive refused, asked until it is written or given up;
    /// then the closing sequence.
    void askAboutUnsavedWork(bool noLogo);
    void runClosingSequence(bool noLogo);

    MainformHooks m_hooks;
    bool m_endRequested = false;
    bool m_unsavedQuestion = false;    // asked for, until answered
    bool m_askingAboutUnsaved = false; // its box is open
    QWidget *m_siden = nullptr;
    QLabel *m_frem = nullptr;
    QLabel *m_tilbage = nullptr;
    QWidget *m_pnlSlut = nullptr;
    QWidget *m_pnlTools = nullptr;
    QPushButton *m_btnTools = nullptr;
    QPushButton *m_btnStopTest = nullptr;
    QWidget *m_epFinale = nullptr;
    QWidget *m_epLogo = nullptr;
    QLabel *m_lbVersion = nullptr;
    QWidget *m_epTransition = nullptr;
    QWidget *m_highlight[4] = {};
    QPushButton *m_btnSetFocus = nullptr;
    media::EventSoundPlayer *m_mediaPlayer1 = nullptr;
    // The text-answer panel.
    QWidget *m_pnlSletTekst = nullptr;
    QPushButton *m_btnOkRightText = nullptr;
    QPushButton *m_btnSletTekst = nullptr;
    QPushButton *m_btnBackspace = nullptr;
    // Speaker and recording buttons.
    QLabel *m_imgSpeak = nullptr;
    QPushButton *m_btnRec1 = nullptr;
    QPushButton *m_btnSletLyd = nullptr;
};

} // namespace quorelle::viewer
