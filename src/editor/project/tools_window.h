#pragma once

#include <QKeySequence>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QAction;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QMenuBar;
class QRadioButton;
class QToolButton;

namespace quorelle::core {
class UpdateCheck;
}

namespace quorelle::editor {

/// The main tool window: the page-name box and the groups of commands from which the author
/// inserts objects and tests the project. Its keys reach the main window through the main
/// window's key filter.
///
/// Extension points for the commands of later windows and groups:
/// - `addGroup` makes a group box on `Panel1` in the order groups are added;
/// - `addCommandButton` puts a tool button with its handler into a group (named, so the
///   caption routine and the edit-mode shortcuts find it);
/// - `addMenuCommand` puts a named menu entry into a top-level menu of `MainMenu1`, made on
///   first use, with an optional shortcut;
/// - `captionTexts` / `TranslateTools1Form`: later groups add their texts to the tables.
class TTools1 : public QWidget
{
    Q_OBJECT

public:
    explicit TTools1(QWidget *parent = nullptr);
    ~TTools1() override;

    QMenuBar *MainMenu1 = nullptr;
    QWidget *ToolBar2 = nullptr;
    QLineEdit *edSideNavn = nullptr;
    QWidget *Panel1 = nullptr;
    QGroupBox *GroupBox2 = nullptr; ///< "Objekter"
    QGroupBox *GroupBox6 = nullptr; ///< "Test projektet - F6"
    QToolButton *btnImage = nullptr, *btnGif = nullptr, *btnMemo = nullptr, *btnTekstLabel = nullptr,
                *btnHotspot = nullptr, *btnShape = nullptr, *btnButton = nullptr, *btnVideo = nullptr,
                *btnFlash = nullptr, *btnSideListe = nullptr;
    QToolButton *btnTest = nullptr, *btnTestFirst = nullptr;
    QCheckBox *cbTestInViewer = nullptr, *cbTilpas = nullptr, *cb100pc = nullptr, *cb75pc = nullptr;
    QRadioButton *rbWindow = nullptr, *rbInframe = nullptr;
    QAction *Sideliste1 = nullptr;

    /// The page the copy list was taken on; the hotspot and shape inserts set it too.
    int CopyPage = 0;
    /// Pixels the copies of a paste on the copy page lie right of and below their sources;
    /// 0 after a copy, 20 more with every paste.
    int PasteOffset = 0;
    /// The object whose copy is being made.
    QString PasteSource;
    QToolButton *btnCopy = nullptr, *btnPaste = nullptr, *btnSlet = nullptr;
    QAction *copy1 = nullptr, *MultiPaste1 = nullptr;

    // ---- Extension points ----
    QGroupBox *addGroup(const QString &objectName, const QString &title);
    QToolButton *addCommandButton(QGroupBox *group, const QString &objectName, const QString &text,
                                  std::function<void()> handler);
    QAction *addMenuCommand(const QString &menuName, const QString &menuTitle, const QString &objectName,
                            const QString &text, std::function<void()> handler,
                            const QKeySequence &shortcut = QKeySequence());

    // ---- Insert commands ("Objekter"); each refuses outside edit mode ----
    void btnImageClick();
    void btnGifClick();
    void btnMemoClick();
    void btnTekstLabelClick();
    void btnHotspotClick();
    void btnShapeClick();
    void btnButtonClick();
    /// With a file (the main window's file drop) no dialog is shown.
    void btnVideoClick(const std::optional<QString> &file = std::nullopt);
    void btnFlashClick();

    // ---- Copy, paste and delete ----
    /// Remembers the selected objects of the page (or, with the cut frame shown, copies
    /// the marked area of the picture).
    void btnCopyClick();
    /// Makes an object of the clipboard's picture or text, else copies of the copied
    /// objects with their links pointed at each other.
    void btnPasteClick();
    /// Deletes the selected objects, or the page when only the page is selected.
    /// `askFirst` is false for the windows that delete objects they made themselves (the
    /// grid, puzzle, crossword and memory windows and the text field's conversion).
    void btnSletClick(bool askFirst = true);
    /// The multi-paste window in its objects mode.
    void MultiPaste1Click();

    // ---- Printing ----
    QToolButton *btnPrint = nullptr;
    QAction *Print21 = nullptr;
    /// Opens the print window on "Print denne side" with a white background.
    void btnPrintClick();

    // ---- Window commands ----
    QToolButton *btnSavedPages = nullptr;
    QAction *miGemteSider = nullptr;
    /// "Vis gemte sider" / "Gemte sider": the saved-pages window, made on first use.
    void btnSavedPagesClick();
    void miGemteSiderClick();
    void btnSideListeClick();
    /// The image browser, in edit mode.
    void btnBrowserClick();
    /// The image browser's photo-card import (hidden "Tøm fotochip", Ctrl+F).
    void Tmfotochip1Click();
    QToolButton *btnBrowser = nullptr;
    QAction *Tmfotochip1 = nullptr, *BilledBrowser1 = nullptr;
    void Sideliste1Click();
    /// The task-template window centred over the main window and shown.
    void btnAutomationClick();
    QToolButton *btnAutomation = nullptr;

    // ---- Object-making windows ----
    QToolButton *btnGrid = nullptr;
    QAction *Puzzle1 = nullptr;
    /// "Udfyld med felter": the button-grid window.
    void btnGridClick();
    /// "Puzzle": the puzzle window on the selected picture.
    void Puzzle1Click();

    // ---- Testing ("Test projektet - F6") ----
    /// Tests from the current page, or from the first page with `fromFirstPage`: in the
    /// editor (the mode switch) unless "Test i zereduvir" is checked, else in the Viewer.
    void btnTestClick(bool fromFirstPage = false);
    void btnTestFirstClick();
    void testmode1Click();
    void cbTestInViewerMouseUp();
    /// The three size boxes behave as one choice.
    void cbTilpasMouseUp(QCheckBox *clicked);
    void rbInframeMouseUp();
    /// "Stop lydoptageren" once per recording when the window is activated.
    void FormActivate();

    /// The project load's places: `rbInframe`/`rbWindow` from `FullScreenWithFrame`, and
    /// `ToolBar2` shown with the window placed above the main window.
    void PrimeClickDelays();
    void PrimeToolWindow();

    void TranslateTools1Form();

    // ---- Project and program commands ("Program og projekt", "Filer", "Indstil&linger",
    // "Hjælp") ----
    QToolButton *btnOpen = nullptr, *btnKopierDisk = nullptr, *btnUndo = nullptr, *btnStop = nullptr,
                *btnMiniMaxi = nullptr, *btnKeyboard = nullptr, *btnMouse = nullptr;
    QAction *benprojekt1 = nullptr, *Ny1 = nullptr, *Sidstredigerede1 = nullptr, *OpenMainProject = nullptr,
            *benunderprojekt1 = nullptr, *miBackupProject = nullptr, *GemSom1 = nullptr,
            *Pakprojekttilfremvisnig1 = nullptr, *Opdaterpakning1 = nullptr, *Gem1 = nullptr, *Afslut1 = nullptr,
            *fortryd1 = nullptr, *UbdoShow1 = nullptr;
    QAction *Skjulvrktjslinjenautomatisk1 = nullptr, *RecVol = nullptr, *PlayVol = nullptr, *TekstTilTale1 = nullptr,
            *miInternSpeech = nullptr, *miExternSpeech = nullptr, *benWindowsTTTsettings1 = nullptr,
            *VlgRedigeringsprogrammer1 = nullptr, *Tastatur1 = nullptr, *Mus1 = nullptr, *Flytvrdi1 = nullptr,
            *Dansk1 = nullptr, *Engelsk1 = nullptr, *miSizedrawPoints = nullptr, *Vislillevrktjslinje1 = nullptr;
    QAction *Om1 = nullptr, *Hjlp2 = nullptr, *Email1 = nullptr, *Quorellepinternettet1 = nullptr,
            *Downloadmanuel1 = nullptr, *CheckForUpdate1 = nullptr, *Dereropdateringer1 = nullptr;
    QAction *benprojektmappen1 = nullptr, *VisProjectfileniNotepad1 = nullptr, *benBrisvane1 = nullptr;

    /// Asks for a project file and opens it, after telling where the open project is kept;
    /// the stack of sub-projects is forgotten.
    void btnOpenClick();
    void benprojekt1Click();
    void Ny1Click();
    /// The start window's recent-projects menu below the tool window.
    void Sidstredigerede1Click();
    /// Back one level of sub-projects; the entry shows while a level is left.
    void OpenMainProjectClick();
    /// The linked sub-project of the selected object or page, one level deeper.
    void benunderprojekt1Click();
    /// A dated copy of the project in a chosen folder.
    void miBackupProjectClick();
    /// In edit mode the save-as; outside it the page's sound.
    void GemSom1Click();
    void btnKopierDiskClick();
    void Opdaterpakning1Click();
    void Gem1Click();
    void Afslut1Click();
    void btnStopClick();
    void btnUndoClick();
    void fortryd1Click();
    void UbdoShow1Click();
    void btnMiniMaxiClick();
    void Skjulvrktjslinjenautomatisk1Click();
    void RecVolClick();
    void PlayVolClick();
    /// The speech entries checked from the project's `AutoSpeak`.
    void TekstTilTale1Click();
    void miInternSpeechClick();
    void miExternSpeechClick();
    /// Checks `miInternSpeech` or `miExternSpeech`.
    void ShowSpeechChecks(bool external);
    void benWindowsTTTsettings1Click();
    void VlgRedigeringsprogrammer1Click();
    void Tastatur1Click();
    void Mus1Click();
    void btnKeyboardClick();
    /// The arrow keys' move step 1 → 10 → 30 → 1.
    void Flytvrdi1Click();
    /// `Dansk1` or `Engelsk1`: the interface language.
    void Dansk1Click(QAction *clicked);
    void miSizedrawPointsClick();
    void Vislillevrktjslinje1Click();
    /// The folder new projects are made in.
    void Placeringafprojekter1Click();
    void Om1Click();
    void Hjlp2Click();
    void Email1Click();
    void Quorellepinternettet1Click();
    void Downloadmanuel1Click();
    void benprojektmappen1Click();
    void VisProjectfileniNotepad1Click();
    void benBrisvane1Click();
    /// Starts the update check (the main window's first showing); returns at once.
    void CheckForUpdate1Click();
    /// Offers the downloaded setup: its folder is opened for the user to install it.
    void Dereropdateringer1Click();
    /// The running update check, made on first use.
    core::UpdateCheck &updateCheck();
    /// The wait before the check's first request.
    int UpdateStartDelayMs = 2000;

    /// The load places: `OpenMainProject` from the sub-project level, `benunderprojekt1` hidden.
    void PrimeMainToolWindowLevel();
    void PrimeSubProjectItem();
    void FormShow();

protected:
    bool event(QEvent *event) override;

private:
    QGroupBox *makeObjectsGroup();
    QGroupBox *makeTestGroup();
    bool refusedOutsideEditMode() const;
    void placeShape(QWidget *control);
    void makeClipboardCommands();
    void makePrintCommands();
    void makeSavedPagesCommands();
    void makeBrowserCommands();
    void makeAutomationCommands();
    void makeGridAndPuzzleCommands();
    void pasteClipboardPicture();
    void pasteClipboardText(const QString &text);
    void pasteCopyList();
    QWidget *pasteOneObject(const QString &source);
    void makeProjectCommands();
    void makeSettingsCommands();
    void makeHelpCommands();
    void translateProjectCommands();
    void closeEvent(QCloseEvent *event) override;

    core::UpdateCheck *m_updateCheck = nullptr;

    bool m_recordingWarned = false;
};

/// The main tool window, made (hidden) and registered as "TTools1" when none exists.
TTools1 *Tools1();
/// The main tool window when it exists, else none.
TTools1 *existingTools1();
/// The main tool window shown and brought to the front.
void ShowMainToolWindow();

/// Gives (edit mode) or clears (test mode) the editing commands' shortcuts in the main
/// window, the tool windows, the action editor and the page list; entries of windows not
/// made yet are passed by.
void SetDesignShortcuts(bool on);

/// The Flash dialog's folder when none is stored: the Documents folder + "flash".
QString DefaultFlashFolder();

} // namespace quorelle::editor
