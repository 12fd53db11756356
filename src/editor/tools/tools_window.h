#pragma once

#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QAction;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenuBar;
class QRadioButton;
class QScrollArea;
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
/// The shuffle set as the page key `BLObjects` holds it: a blank before every name.
QString ShuffleSetValue(const QStringList &names);

/// A page name as the page-name box keeps it: "&", "+", "-", "_", digits, the letters A-Z and
/// a-z and "ÆØÅæøå"; a blank unless it is first or follows another blank.
QString CleanPageName(const QString &typed);

/// What "Rediger objekt" does for a kind of object: a message (untranslated), or the
/// property windows to open by their registered names.
struct ObjectPropertiesChoice
{
    QString message;
    QStringList windows;
};
ObjectPropertiesChoice ObjectPropertiesFor(const QString &kind, bool labelPicture);

/// The sound of a video clip goes to the desktop under the clip's name with ".mp3".
QString ExtractedSoundPath(const QString &clip, const QString &desktopFolder);

/// Set by the task templates while the task-template window must not open.
bool &TaskTemplateWindowBlocked();


struct ObjectLinkButtons;

/// Button property of the tool window's bar: a button's place among its group's, in the
/// order made; the bar lays such buttons out in rows by it.
inline constexpr char kToolsButtonOrder[] = "quorelleButtonOrder";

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
    /// The task templates' second opener (`ToolButton2Click`), beside `btnAutomation`.
    QToolButton *ToolButton2 = nullptr;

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
    /// Hints on the test choices that stay grey until the Viewer box is ticked.
    void explainViewerChoices();
    /// The three size boxes behave as one choice.
    void cbTilpasMouseUp(QCheckBox *clicked);
    void rbInframeMouseUp();
    /// "Stop lydoptageren" once per recording when the window is activated.
    void FormActivate();

    /// The project load's places: `rbInframe`/`rbWindow` from `FullScreenWithFrame`, and
    /// `ToolBar2` shown with the window placed above the main window.
    void PrimeClickDelays();
    void PrimeToolWindow();
    /// Moves the page below the window where the window covers the page's top.
    void KeepPageBelow();

    void TranslateTools1Form();

    // ---- Quick interactions ("Diverse": "Automatisering", "Funktioner" -> "Bland objekter") ----
    QAction *Visobjektvedhotspot1 = nullptr, *Indstprogrammermlfelt1 = nullptr, *Oprethotspotvedbilleder1 = nullptr,
            *Opretmlrammervedbilleder1 = nullptr, *Rigthtextshowobject1 = nullptr, *Vlgobjekter1 = nullptr,
            *Fravlgalleobjekter1 = nullptr, *DefinerknapBland1 = nullptr, *DefinerknapBlandikke1 = nullptr,
            *SthotspotsBagerst1 = nullptr;
    /// Per selected object a hotspot over it that shows it; the object starts hidden.
    void Visobjektvedhotspot1Click();
    /// The same with a shape sent to the back.
    void Indstprogrammermlfelt1Click();
    /// Per selected object a hotspot with its place and size.
    void Oprethotspotvedbilleder1Click();
    /// Per selected object a shape with its place and size; the new shapes become the selection.
    void Opretmlrammervedbilleder1Click();
    /// Per selected object an answer field under it that shows it when the right text is typed.
    void Rigthtextshowobject1Click();
    /// In edit mode: the selection (at least two names) becomes the page's shuffle set.
    void Vlgobjekter1Click();
    /// Removes the page's shuffle set.
    void Fravlgalleobjekter1Click();
    /// The selected object becomes a shuffle-on (true) or shuffle-off button.
    void DefinerknapBland1Click(bool shuffleOn);
    void SthotspotsBagerst1Click();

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

    // ---- "Interaktivt": event sounds and links; media utilities of "Diverse" ----
    QLabel *Label1 = nullptr, *lbObjectSoundEvent = nullptr, *lbPageSoundEvent = nullptr;
    QToolButton *btnRecObjectSound = nullptr, *btnGetObjectSound = nullptr, *btnDeleteObjectSound = nullptr,
                *btnRecPageSound = nullptr, *btnGetPageSound = nullptr, *btnDeletePageSound = nullptr,
                *btnOptagLyd = nullptr, *btnAddNewPage = nullptr, *btnFollowLink = nullptr,
                *btnGoToSubProject = nullptr, *btnGoBack = nullptr, *btnAddSubProject = nullptr,
                *btnDeleteLink = nullptr, *btnVideoLink = nullptr, *btnYouTubeLink = nullptr,
                *btnImagefolder = nullptr, *btnMusicFolder = nullptr, *btnConvertVideo = nullptr;
    QAction *ConvertVideoes1 = nullptr, *KonvertervideoerivalgtmappetilMP4 = nullptr, *Konvertervideotilmp31 = nullptr,
            *Kombinerobjektlyde1 = nullptr, *KombinerobjektlydeDesktop1 = nullptr, *SendfejllogtilTessarin1 = nullptr;
    void btnRecObjectSoundClick();
    void btnGetObjectSoundClick();
    void btnDeleteObjectSoundClick();
    void btnRecPageSoundClick();
    void btnGetPageSoundClick();
    void btnDeletePageSoundClick();
    /// The small toolbar's record-page-sound command, in edit mode.
    void btnOptagLydClick();
    /// Follows (or makes) the selected object's page link while editing.
    void btnAddNewPageClick();
    void btnGoToSubProjectClick();
    void btnGoBackClick();
    /// A new sub-project linked to the selected object.
    void btnADDSubProjectClick();
    /// Removes the selected object's page change after a Yes.
    void btnDeleteLinkClick();
    void btnVideoLinkClick();
    void btnYouTubeLinkClick();
    void btnImagefolderClick();
    void btnMusicFolderClick();
    /// The sound of a chosen video clip as an MP3 on the desktop.
    void Konvertervideotilmp31Click();
    /// The crash reporter's log copied to the desktop for the author to send.
    void SenfFejlMail();
    /// The link and sound buttons follow the selected object, or the page.
    void SetObjectLinkButtons(const ObjectLinkButtons &buttons);
    void SetPageLinkButtons();

    // ---- Layout, keys and window commands ----
    QToolButton *btnOpenTools = nullptr, *btnHelp = nullptr, *btnInsertPage = nullptr, *btnPageProperties = nullptr,
                *btnPageChangeArrows = nullptr, *btnSavedObjects = nullptr, *btnObjectProperties = nullptr,
                *btnObjects = nullptr, *btnAlign = nullptr, *btnEvents = nullptr, *btnTimeline = nullptr,
                *btnTalkMc = nullptr, *btnSkanner = nullptr, *btnMemory = nullptr, *btnResize = nullptr;
    QAction *Egenskaber1 = nullptr, *miPageProperties = nullptr, *Gemteobjekter1 = nullptr, *Objektliste1 = nullptr,
            *Justerobjekter1 = nullptr, *Internlydoptager1 = nullptr, *Tidslinier = nullptr, *BilledValg1 = nullptr,
            *VisStatuspanel1 = nullptr, *Talemask1 = nullptr, *FriskanningIndstskannepunkter1 = nullptr,
            *OpretHuskespil1 = nullptr, *Crossword1 = nullptr, *VisTestform1 = nullptr, *Log1 = nullptr,
            *imeEvents1 = nullptr, *VisSideliste1 = nullptr, *Tilbage1 = nullptr, *Frem = nullptr,
            *SletAlleTekster1 = nullptr, *benvrktjslinjenhelt1 = nullptr;
    /// The small layout (true, the start) or the full one, at the screen's pixels per inch.
    void SetToolsLayout(bool small);
    bool SmallLayout() const;
    /// Switches between the two layouts.
    void btnOpenToolsClick();
    /// "+" shows and "-" hides `ToolBar2`.
    void FormKeyPress(const QString &typed);
    /// The help pointer: the next button pressed shows its help.
    void btnHelpClick();
    void VisSideliste1Click();
    void btnInsertPageClick();
    void btnPagePropertiesClick();
    void Egenskaber1Click();
    /// The property window of the selected object's kind.
    void btnObjectPropertiesClick();
    void btnPageChangeArrowsClick();
    /// Renames the current page after each key in the page-name box (edit mode).
    void edSideNavnKeyUp();
    void btnSavedObjectsClick();
    void Gemteobjekter1Click();
    void Objektliste1Click();
    void btnAlignClick();
    void btnResizeClick();
    void Internlydoptager1Click();
    /// The action editor on its overview.
    void VisStatuspanel1Click();
    void btnTimelineClick();
    void btnTalkMcClick();
    void Talemask1Click();
    void btnSkannerClick();
    void btnMemoryClick();
    void OpretHuskespil1Click();
    void Crossword1Click();
    void BilledValg1Click();
    void SletAlleTekster1Click();
    void VisTestform1Click();
    void Log1Click();
    void imeEvents1Click();
    /// The task-template window, unless `TaskTemplateWindowBlocked` is set.
    void ToolButton2Click();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeToolsFrame();
    void makePageNameBox();
    QGroupBox *makeObjectsGroup();
    /// Lays each group's command buttons out anew in the given number of rows.
    void reflowCommandButtons(int rows);
    /// Sizes the window to its groups, but no wider than the screen: the groups then take
    /// more rows, and scroll only where one group alone is wider than the screen.
    void fitBarToScreen();
    QScrollArea *m_groupsScroll = nullptr;
    /// The height of one row of groups in the current layout.
    int m_groupRowHeight = 87;
    int m_commandButtonCount = 0;
    QGroupBox *makeTestGroup();
    bool refusedOutsideEditMode() const;
    void placeShape(QWidget *control);
    void makeClipboardCommands();
    void makePrintCommands();
    void makeSavedPagesCommands();
    void makeBrowserCommands();
    void makeAutomationCommands();
    void makeShuffleCommands();
    void makeInteractiveCommands();
    void makeWindowCommands();
    enum class ShuffleMaker { HotspotShowing, ShapeShowing, Hotspot, Shape, AnswerField };
    void makeObjectsAtSelection(ShuffleMaker maker);
    void makeAnswerFieldUnder(const QString &source, int left, int top, int width, const QString &answer);
    void makeGridAndPuzzleCommands();
    void pasteClipboardPicture();
    void pasteClipboardText(const QString &text);
    void pasteCopyList();
    QWidget *pasteOneObject(const QString &source);
    void makeProjectCommands();
    void makeSettingsCommands();
    void makeHelpCommands();
    void translateProjectCommands();
    void translateWindowCommands();
    void closeEvent(QCloseEvent *event) override;

    core::UpdateCheck *m_updateCheck = nullptr;

    bool m_recordingWarned = false;
    bool m_smallLayout = false;
};

/// The main tool window, made (hidden) and registered as "TTools1" when none exists.
TTools1 *Tools1();
/// The main tool window when it exists, else none.
TTools1 *existingTools1();
/// The main tool window shown and brought to the front.
void ShowMainToolWindow();
/// Fills `toolWindowRoutines()` with the tool window's commands.
void InstallToolWindowRoutines();

/// Gives (edit mode) or clears (test mode) the editing commands' shortcuts in the main
/// window, the tool windows, the action editor and the page list; entries of windows not
/// made yet are passed by.
void SetDesignShortcuts(bool on);

/// The Flash dialog's folder when none is stored: the Documents folder + "flash".
QString DefaultFlashFolder();

} // namespace quorelle::editor
