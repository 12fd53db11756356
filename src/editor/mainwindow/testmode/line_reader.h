#pragma once

#include "media/play/line_reader_box.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>


class QAction;
class QColor;
class QFont;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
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
    virtual void ShowSpeechChoice(bool external);
};

LineReaderNeighbours &lineReaderNeighbours();

/// The project's reading choice (`Project` `AutoSpeak` "Default" or "External"), written at
/// once, and every window that shows it told.
void SetProjectAutoSpeak(bool external);
/// Installs the services (the caller keeps ownership); nullptr restores the stand-ins.
void setLineReaderNeighbours(LineReaderNeighbours *services);

/// The editor's line reader: the shared box (media/line_reader_box.h) on the main window,
/// hosted by the editor's test mode, with the edit-mode tools an author places, colours and
/// voices the reading text with. Its settings are section `SLineD` of the project; the
/// editor has no per-user overrides.
class LineReader : public media::LineReaderBox, public media::LineReaderHost
{
    Q_OBJECT

public:
    /// Makes the box's controls and the edit-mode tools on the form and connects the form's
    /// four reader timers.
    explicit LineReader(TMainForm &form);

    // The edit-mode tools and the editor's own menu items.
    QToolButton *ToolButton1 = nullptr;
    QWidget *pnlSLDSettings = nullptr;
    QSpinBox *UpDownSLD = nullptr;
    QPushButton *btnDefSLDButton = nullptr;
    QPushButton *btnSLDHentLyd = nullptr;
    QPushButton *btnSLDOptagLyd = nullptr;
    QPushButton *btnPlaySLDSound = nullptr;
    QPushButton *btnSLDColor = nullptr;
    QPushButton *btnPicSLDcolor = nullptr;
    QPushButton *btnSLDFont = nullptr;
    QAction *miSLDFont = nullptr;
    QMenu *miSoundDelay = nullptr;
    QAction *miSLDChangePage = nullptr;
    QAction *miSLDTools = nullptr;
    QAction *miSLDUpSpeed = nullptr;
    QAction *miSLDDownSpeed = nullptr;
    QAction *miSLDShowBorder = nullptr;
    QAction *miSLDCenterText = nullptr;
    QAction *miSLDMultiLine = nullptr;
    QMenu *PopupMenuSLDButton = nullptr;

    /// True when an object of the page has `SLD` in its section.
    bool PageHasLineReader() const { return PageHasReadingText(); }
    /// Rebuilds the box for the current page and, in test mode, starts reading after 1 s.
    void SetupLineReader() { SetupReader(); }

    /// A "Forsink lyden" item: `seconds` × 1000 as `SoundDelay`; 1 deletes the key.
    void D0Click(int seconds);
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

    // The editor as the box's host.
    QList<media::LineReaderPageObject> PageObjects() const override;
    core::IniDocument &Project() const override;
    QString DataFolder() const override;
    QList<int> ReaderPages() const override;
    QSize WindowSize() const override;
    void StoreChoice(const QString &key, int value) override;
    bool SoundFree() const override;
    void PlayLineSound() override;
    void SpeakLine(const QString &text) override;
    void PageForward() override;
    bool Closing() const override;
    bool EditMode() const override;
    void UseInternalSpeech() override { miUseInternTTTClick(); }
    void UseExternalSpeech() override { miUseExternTTTClick(); }
    void PrepareTools(bool editMode) override;
    void ReaderShown() override;
    void LineShown() override;
    void MenuOpening() override;

private:
    void createMenus();
    void createTools();
    void applyBorder(bool border);
    void setTextColor(const QColor &color);
    bool toggle(QAction *item, const char *key);
    void flush();
    bool eventFilter(QObject *watched, QEvent *event) override;

    TMainForm &m_form;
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
