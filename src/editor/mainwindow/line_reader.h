#pragma once

#include "core/line_reader_rules.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QFont;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QToolBar;
class QToolButton;
class QWidget;

namespace quorelle::platform {
class Timer;
}

namespace quorelle::editor {

class TMainForm;

/// What the line reader's menu changes in windows built elsewhere: the tool window's speech
/// items and the text property window's speech choices. The defaults do nothing.
class LineReaderNeighbours
{
public:
    virtual ~LineReaderNeighbours();
    /// The tool window's `miInternSpeech`/`miExternSpeech` and the text window's
    /// `rbDefault`/`rbExtern` follow the project's reading choice; `cbStartVital` and
    /// `cbStartCDOrd` are enabled for external speech only.
    virtual void ShowSpeechChoice(bool external) { Q_UNUSED(external); }
};

LineReaderNeighbours &lineReaderNeighbours();
/// Installs the services (the caller keeps ownership); nullptr restores the stand-ins.
void setLineReaderNeighbours(LineReaderNeighbours *services);

/// The line reader on the main window: a floating box that shows the text of the page's
/// line-reader field (`SLD` in its section) one line or block at a time, stepped by hand,
/// by the page's line-reader buttons or by `tiSLineD`, with the line's sound or speech and
/// a page turn after the last line. Its settings are section `SLineD` of the project.
class LineReader : public QObject
{
    Q_OBJECT

public:
    /// Makes the box's controls on the form and connects the form's four reader timers.
    explicit LineReader(TMainForm &form);

    // The box's controls.
    QWidget *pnlSLineD = nullptr;
    QTextEdit *meSLineD = nullptr;
    QWidget *pnlSLDToolbar = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QToolButton *ToolButton1 = nullptr;
    QToolButton *btnSLDForward = nullptr;
    QToolButton *btnSLDPause = nullptr;
    QToolButton *btnSLDBack = nullptr;
    QWidget *pnlSLDSettings = nullptr;
    QSpinBox *UpDownSLD = nullptr;
    QPushButton *btnDefSLDButton = nullptr;
    QPushButton *btnSLDHentLyd = nullptr;
    QPushButton *btnSLDOptagLyd = nullptr;
    QPushButton *btnPlaySLDSound = nullptr;
    QPushButton *btnSLDColor = nullptr;
    QPushButton *btnPicSLDcolor = nullptr;
    QPushButton *btnSLDFont = nullptr;
    QLabel *lbTextWidth = nullptr;
    QMenu *PopupMenuSLD = nullptr;
    QAction *miSLDFont = nullptr;
    QAction *miSLDAuto = nullptr;
    QMenu *miSLDSpeed = nullptr;
    QMenu *miPlaySLDSound = nullptr;
    QAction *miSLDPlaySound = nullptr;
    QAction *miSLDPlayTTT = nullptr;
    QAction *miUseInternTTT = nullptr;
    QAction *miUseExternTTT = nullptr;
    QMenu *miSoundDelay = nullptr;
    QAction *miSLDChangePage = nullptr;
    QAction *miSLDTools = nullptr;
    QAction *miSLDUpSpeed = nullptr;
    QAction *miSLDDownSpeed = nullptr;
    QAction *miSLDShowBorder = nullptr;
    QAction *miSLDCenterText = nullptr;
    QAction *miSLDMultiLine = nullptr;
    QMenu *PopupMenuSLDButton = nullptr;

    /// The field that feeds the reader, or none.
    QPointer<QTextEdit> SLDfelt;
    /// The text line shown; -1 before the first.
    int SLDIndex = -1;

    /// True when an object of the page has `SLD` in its section.
    bool PageHasLineReader() const;
    /// Rebuilds the box for the current page and, in test mode, starts reading after 1 s.
    void SetupLineReader();
    /// Shows the next line (or block) of the field.
    void ShowLineReaderLine();
    /// The field is gone: the reader forgets it and hides its box.
    void ForgetField();

    void btnSLDForwardClick();
    void btnSLDBackClick();
    void btnSLDPauseClick();
    void miSLDUpSpeedClick();
    void miSLDDownSpeedClick();
    void miSLDAutoClick();
    void miSLDPlaySoundClick();
    /// Opens `PopupMenuSLD` at the mouse.
    void ToolButton1Click();

    // The box's menu and its edit-mode tools.
    void PopupMenuSLDPopup();
    /// A "Hastighed" item: `seconds` as the reading interval, then the reading goes on.
    void N1Click(int seconds);
    /// A "Forsink lyden" item: `seconds` × 1000 as `SoundDelay`; 1 deletes the key.
    void D0Click(int seconds);
    void miSLDPlayTTTClick();
    void miUseInternTTTClick();
    void miUseExternTTTClick();
    void miSLDChangePageClick();
    void miSLDToolsClick();
    void miSLDShowBorderClick();
    void miSLDCenterTextClick();
    void miSLDMultiLineClick();
    void UpDownSLDDownClick();
    void UpDownSLDUpClick();
    void btnSLDFontClick();
    void btnSLDColorClick();
    /// Waits (without blocking) for a click on the page to pick a colour into the colour
    /// dialog, then gives it to the text and the box; Esc cancels the wait.
    void btnPicSLDcolorMouseUp();
    void btnSLDHentLydClick();
    void btnSLDOptagLydClick();
    void btnPlaySLDSoundClick();
    void btnDefSLDButtonClick();
    void PopupMenuSLDButtonPopup();
    /// An item of `PopupMenuSLDButton`: its command into the selected object's
    /// `SLDButton`; an empty command deletes the key.
    void miDefSLDPlayButton1Click(const QString &command);
    /// Runs the handler of that name ("btnSLDForwardClick", …, "PopupMenuSLD").
    void RunCommand(const QString &handler);

    void tiSLineDTimer();
    void tiSLDNextPageTimer();
    void tiSLDSoundDelayTimer();

    /// Shows or hides (test mode only) the page's line-reader buttons of a group.
    void ShowLineReaderPageButtons(const QString &group, bool visible);
    /// Fits the box's width to every line-reader text of the project.
    void FitLineReaderWidth(bool shrink);
    void FitLineReaderHeight(const QFont &font);
    static int LineHeightOfFont(const QFont &font);
    void StepLineReaderIntervalUp();
    void StepLineReaderIntervalDown();

    /// The lines of the field the reader steps through.
    QStringList textLines() const;
    /// The display lines of the block shown.
    QStringList shownBlock() const { return m_block; }

private:
    void createMenus();
    void createTools();
    void applyBorder(bool border);
    void setTextColor(const QColor &color);
    bool toggle(QAction *item, const char *key);
    void flush();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void shrinkWrap();
    void showPlay(bool playing);
    void setBackVisible(bool visible);
    core::LineReaderSettings settings() const;
    /// Runs `then` once `MouseSoundFree` holds and `extraMs` more have passed, while the
    /// reader still shows the same page and field and the program is not closing.
    void afterMouseSound(int extraMs, std::function<void()> then);
    void speakOrPlay();

    TMainForm &m_form;
    platform::Timer *m_startTimer = nullptr;
    platform::Timer *m_waitTimer = nullptr;
    std::function<void()> m_afterWait;
    int m_waitExtraMs = 0;
    int m_generation = 0;
    int m_waitGeneration = 0;
    QStringList m_block;
    platform::Timer *m_pickTimer = nullptr;
    bool m_escTaken = false;
    QPoint m_dragStart;
    QPoint m_pressedAt; ///< the box's place at the press
    bool m_dragging = false;
};

/// The main window's line reader, or none without a main window.
LineReader *lineReader();

/// The routines the rest of the editor calls.
bool PageHasLineReader();
void SetupLineReader();

} // namespace quorelle::editor
