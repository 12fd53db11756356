#pragma once

#include "core/access/line_reader_rules.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QFont;
class QLabel;
class QMenu;
class QSize;
class QTextEdit;
class QToolBar;
class QToolButton;
class QWidget;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

/// One object of the page shown, as the reader walks them: in list order.
struct LineReaderPageObject
{
    QString name;
    QWidget *control = nullptr;
};

/// The four timers of the main window the reader runs on.
struct LineReaderTimers
{
    platform::Timer *tiSLineD = nullptr;
    platform::Timer *tiSLDPause = nullptr;
    platform::Timer *tiSLDNextPage = nullptr;
    platform::Timer *tiSLDSoundDelay = nullptr;
};

/// What a program gives the line reader: its page, project, sounds, page turn and the
/// choices it stores. The editor's test mode and the Viewer each have one.
class LineReaderHost
{
public:
    virtual ~LineReaderHost();

    /// The objects of the page shown, in list order.
    virtual QList<LineReaderPageObject> PageObjects() const = 0;
    /// The open project (section `SLineD`, the objects' `SLD` and `SLDButton`).
    virtual core::IniDocument &Project() const = 0;
    virtual QString DataFolder() const = 0;
    /// The pages of the page list, whose reading texts the width fitting measures.
    virtual QList<int> ReaderPages() const = 0;
    /// The main window's size, from which the box's default width and place come.
    virtual QSize WindowSize() const = 0;
    /// The factor from the project's design to the window (`left`, `top`, `FontSize`).
    virtual double Scale() const { return 1.0; }
    /// Puts the user's own choices over the project's.
    virtual void ApplyOverrides(core::LineReaderSettings &settings) const { Q_UNUSED(settings); }
    /// Stores a choice made in the menu or by a page button: "Speed" (seconds), "Auto",
    /// "PlayS", "PlayTTT", "LB".
    virtual void StoreChoice(const QString &key, int value) = 0;
    /// True when no object sound plays that the reader must wait for.
    virtual bool SoundFree() const = 0;
    /// The shown line's sound (event "SLineD").
    virtual void PlayLineSound() = 0;
    virtual void SpeakLine(const QString &text) = 0;
    virtual void PageForward() = 0;
    virtual bool Closing() const = 0;
    /// The editor's edit mode: the reader steps by hand only and plays nothing.
    virtual bool EditMode() const { return false; }
    /// The window's gaze targets registered again after the reader's buttons changed.
    virtual void RegisterGazeRegions() {}
    /// The speech engine items of the menu.
    virtual void UseInternalSpeech() = 0;
    virtual void UseExternalSpeech() = 0;

    // Where a program adds to the box's steps.
    /// A page with a reading text is being set up (`editMode` as the host says).
    virtual void PrepareTools(bool editMode) { Q_UNUSED(editMode); }
    /// The box is shown for the page.
    virtual void ReaderShown() {}
    /// `SLDIndex` changed.
    virtual void IndexChanged(int index) { Q_UNUSED(index); }
    /// A line was shown.
    virtual void LineShown() {}
    /// The menu is about to open (after the box ticked its own items).
    virtual void MenuOpening() {}
};

/// Which parts the box has beyond those of both programs.
struct LineReaderBoxOptions
{
    /// The menu item for large toolbar buttons (`miSLD_LB`).
    bool largeButtonsItem = false;
};

/// The line reader: a box on the main window that shows the text of the page's reading
/// field (`SLD` in its section) one line or block at a time, stepped by hand, by the
/// page's line-reader buttons or by `tiSLineD`, with each line's sound or speech and a page
/// turn after the last line. Its settings are section `SLineD` of the project, over which
/// a host may put the user's own.
class LineReaderBox : public QObject
{
    Q_OBJECT

public:
    /// Makes the box's controls (hidden) on `window` and connects the reader's timers. The
    /// host is asked nothing until the first set-up.
    LineReaderBox(QWidget &window, LineReaderHost &host, const LineReaderTimers &timers,
                  const LineReaderBoxOptions &options = {});
    ~LineReaderBox() override;

    // The box's controls.
    QWidget *pnlSLineD = nullptr;
    QTextEdit *meSLineD = nullptr;
    QLabel *lbTextWidth = nullptr;
    QWidget *pnlSLDToolbar = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QToolButton *btnSLDSettings = nullptr;
    QToolButton *btnSLDForward = nullptr;
    QToolButton *btnSLDPause = nullptr;
    QToolButton *btnSLDBack = nullptr;
    QWidget *pnlMenu = nullptr;
    QMenu *PopupMenuSLD = nullptr;
    QAction *miSLDAuto = nullptr;
    QMenu *miSLDSpeed = nullptr;
    QMenu *miPlaySLDSound = nullptr;
    QAction *miSLDPlaySound = nullptr;
    QAction *miSLDPlayTTT = nullptr;
    QAction *miUseInternTTT = nullptr;
    QAction *miUseExternTTT = nullptr;
    /// Only with the option.
    QAction *miSLD_LB = nullptr;

    /// The field that feeds the reader, or none.
    QPointer<QTextEdit> SLDfelt;
    /// The same field as an object only: a field being destroyed is no text box any more, and
    /// is judged without a cast.
    QPointer<QObject> m_feedingField;
    /// The text line shown, counted among the field's lines that are not empty; -1 before
    /// the first.
    int SLDIndex = -1;

    /// True when an object of the page has `SLD` in its section.
    bool PageHasReadingText() const;
    /// Rebuilds the box for the page shown and, outside edit mode, starts reading after 1 s.
    void SetupReader();
    /// Shows the line (or block) after `SLDIndex`.
    void ShowNextReaderLine();
    /// The field is gone: the reader forgets it and hides its box.
    void ForgetField();

    void btnSLDForwardClick();
    void btnSLDBackClick();
    void btnSLDPauseClick();
    void miSLDUpSpeedClick();
    void miSLDDownSpeedClick();
    void miSLDAutoClick();
    void miSLDPlaySoundClick();
    void miSLDPlayTTTClick();
    void miSLD_LBClick();
    /// An interval item: `seconds` as the reading interval, then the reading starts again.
    void N1Click(int seconds);
    /// Opens `PopupMenuSLD` at the mouse.
    void btnSLDSettingsClick();
    void ToolButton1Click();
    void PopupMenuSLDPopup();
    /// Runs the handler of that name, as a page's `SLDButton` names it
    /// ("btnSLDForwardClick", …; "PopupMenuSLD" opens the menu); false for another name.
    bool RunCommand(const QString &handler);

    void tiSLineDTimer();
    void tiSLDNextPageTimer();
    void tiSLDSoundDelayTimer();

    /// Shows or hides (outside edit mode) the page's line-reader buttons of a kind ("play",
    /// "back", "pause", "speed"), then the gaze targets are registered again.
    void ShowReaderPageButtons(const QString &kind, bool visible);
    /// Fits the box's width to every reading text of the project.
    void MeasureReaderWidth(bool grow);
    void FitReaderHeight(const QFont &font);
    /// The height of one text line in that font.
    static int ListItemHeight(const QFont &font);
    /// Fits the box's height to its toolbar and text.
    void FitPanel();

    /// The project's settings with the host's overrides and scale.
    core::LineReaderSettings Settings() const;
    /// The lines of the field as it holds them.
    QStringList FieldLines() const;
    /// The display lines of the block shown.
    QStringList shownBlock() const { return m_block; }
    LineReaderHost &host() const { return m_host; }
    const LineReaderTimers &timers() const { return m_timers; }

private:
    void createControls(QWidget &window);
    void createMenu(QWidget &window, const LineReaderBoxOptions &options);
    void setIndex(int index);
    void showButton(QToolButton *button, bool visible);
    void showPlay(bool playing);
    void setBackVisible(bool visible);
    /// Runs `then` once the host's sounds are done and `extraMs` more have passed, while
    /// the reader still shows the same page and field and the program is not closing.
    void afterSound(int extraMs, std::function<void()> then);
    void waitStep();

    LineReaderHost &m_host;
    LineReaderTimers m_timers;
    platform::Timer *m_startTimer = nullptr;
    platform::Timer *m_waitTimer = nullptr;
    std::function<void()> m_afterWait;
    int m_waitExtraMs = 0;
    int m_generation = 0;
    int m_waitGeneration = 0;
    QStringList m_block;
};

} // namespace quorelle::media
