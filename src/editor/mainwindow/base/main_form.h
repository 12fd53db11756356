#pragma once

#include "core/pictures/rescale_image_file.h"
#include "core/project/ini_document.h"
#include "editor/common/main_window_services.h"
#include "editor/mainwindow/base/cut_frame_drag.h"
#include "editor/mainwindow/base/main_form_timers.h"

#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QColorDialog;
class QLabel;
class QMenu;

namespace quorelle::controls {
class TShape2;
}

namespace quorelle::editor {

class PageMouseHandlers;

/// How the main window is started; the program passes its command line, tests a folder of
/// their own and short waits.
struct MainFormOptions
{
    /// The program's parameters (without the program itself); together they name the
    /// project to open.
    QStringList parameters;
    /// The folder of installed program data ("share/quorelle"); empty: found beside the
    /// program (see ProgramDataFolder()).
    QString programDataFolder;
    /// The two pauses of the shutdown and the fade of the closing logo, in milliseconds.
    int shutdownPauseMs = 500;
    int logoFadeMs = 2000;
};

/// The editor's main window: it holds the open project, the page's object list, the
/// selection and the mode flags that every editor subsystem uses (through
/// MainWindowServices), its selection points and handles, its timers, and the start and
/// ordered end of the editor.
class TMainForm : public QWidget, public MainWindowServices
{
    Q_OBJECT

public:
    explicit TMainForm(const MainFormOptions &options = {}, QWidget *parent = nullptr);
    ~TMainForm() override;

    // ---- MainWindowServices ----
    core::IniDocument &ProjectIni() override { return m_projectIni; }
    bool Closing() const override { return m_closing; }
    bool EditMode() const override { return m_editMode; }
    int CurrentPage() const override { return m_currentPage; }
    QString ProjectFolder() const override { return m_projectFolder; }
    QString ProjectName() const override { return m_projectName; }
    QString ProjectExt() const override { return m_projectExt; }
    PMyObject FirstObject() const override;
    QStringList meObject() const override { return m_meObject; }
    TSelectObject &SelectObject() override { return m_selectObject; }
    QWidget *Siden() const override { return m_siden; }
    QWidget *Frem() const override { return m_frem; }
    QWidget *Tilbage() const override { return m_tilbage; }
    QList<QObject *> components() const override;
    QWidget *Form() const override { return const_cast<TMainForm *>(this); }
    void setEditMode(bool editMode) override { m_editMode = editMode; }
    void setProjectPath(const QString &folder, const QString &name, const QString &ext) override;
    void CloseMediaPlayer1() override;
    media::EventSoundPlayer *MediaPlayer1() const override { return m_mediaPlayer1; }
    void ShowAndCloseStartForm() override;
    void LoadProjectIntoEditor() override;
    void ShowPage() override;
    void FreeAllDragDropHandles() override;
    QWidget *PickedButton() const override { return m_pickedButton; }
    void setPickedButton(QWidget *button) override { m_pickedButton = button; }
    bool LinkSelected() const override { return m_linkSelected; }
    void setLinkSelected(bool selected) override { m_linkSelected = selected; }
    QStringList meSelectList() const override { return m_meSelectList; }
    void setMeSelectList(const QStringList &names) override { m_meSelectList = names; }
    QStringList PointEventList() const override { return m_pointEventList; }
    bool MultiPasteRunning() const override { return m_multiPasteRunning; }
    QWidget *btnBackspace() const override { return m_btnBackspace; }
    bool BackgroundSoundOn() const override { return m_backgroundSoundOn; }
    void setBackgroundSoundOn(bool on) override { m_backgroundSoundOn = on; }
    PMyObject AppendObject(const QString &name) override;
    // ---- Object factory and deletion ----
    void relinkObjects(const QList<PMyObject> &order) override;
    void DisposeObjectNode(PMyObject node) override;
    // ---- end of the object factory and deletion block ----
    void setMeObject(const QStringList &names) override { m_meObject = names; }
    core::IniDocument &UserTempIni() override { return m_userTempIni; }
    PageObjectHandlers &ObjectHandlers() override;
    QMenu *PopupMenuImage() const override { return m_menus[0]; }
    QMenu *PopupMenuGif() const override { return m_menus[1]; }
    QMenu *PopupMenuVideo() const override { return m_menus[2]; }
    QMenu *PopupMenuFlash() const override { return m_menus[3]; }
    QMenu *PopupMenuButton() const override { return m_menus[4]; }
    QMenu *PopupMenuText() const override { return m_menus[5]; }
    QMenu *PopupMenuHotSpot() const override { return m_menus[6]; }
    int CursorStyle() const override { return m_cursorStyle; }
    QCursor ObjectCursor() const override;
    bool UpperCaseKeys() const override { return m_upperCaseKeys; }
    void setUpperCaseKeys(bool upper) override { m_upperCaseKeys = upper; }
    QWidget *AnswerField() const override { return m_answerField; }
    void setAnswerField(QWidget *field) override { m_answerField = field; }
    QWidget *AnswerButtonsField() const override { return m_answerButtonsField; }
    void setAnswerButtonsField(QWidget *field) override { m_answerButtonsField = field; }
    QWidget *pnlSletTekst() const override { return m_pnlSletTekst; }
    QWidget *btnOkRightText() const override { return m_btnOkRightText; }
    QWidget *btnSletTekst() const override { return m_btnSletTekst; }
    QWidget *epTransition() const override { return m_epTransition; }
    QWidget *btnTools() const override { return m_btnTools; }
    platform::Timer *tiSpeekTextboxes() const override { return m_timers.tiSpeekTextboxes; }
    platform::Timer *tiAnimateGif() const override { return m_timers.tiAnimateGif; }
    QWidget *spellButton() const override { return m_spellButton; }
    void setSpellButton(QWidget *button) override { m_spellButton = button; }
    int PixelsPerInch() const override;
    QPixmap imgBopup() const override;
    QPixmap imgPicture() const override;
    QPixmap imgbookmark() const override;
    QPixmap fullscreenIcon() const override;

    // ---- Window routines, page-turn arrows, page run-time and undo restore ----
    bool BatchUpdate() const override { return m_batchUpdate; }
    void setBatchUpdate(bool on) { m_batchUpdate = on; }
    int CurrentPageIndex() const override { return m_currentPageIndex; }
    void setCurrentPageIndex(int index) override { m_currentPageIndex = index; }
    double ProjectScale() const override { return m_projectScale; }
    void setProjectScale(double scale) override { m_projectScale = scale; }
    void setObjectCursorNumber(int number) override { m_objectCursorNumber = number; }
    // ---- end of the window routines block ----

    // ---- Page deletion ----
    QStringList meSletList() const { return m_meSletList; }
    void setMeSletList(const QStringList &names) override { m_meSletList = names; }
    // ---- end of the page deletion block ----

    // ---- Page display and page change ----
    bool followLinkMode() const override { return FollowLinkMode; }
    void setFollowLinkMode(bool on) override { FollowLinkMode = on; }
    int lastSidetal() const override { return LastSidetal; }
    void setLastSidetal(int page) override { LastSidetal = page; }
    int cursorMode() const { return CursorMode; }
    void setCursorMode(int mode) override { CursorMode = mode; }
    void setSkipShowHideEffects(bool skip) override { skipShowHideEffects = skip; }
    void StartPagePoints(const QStringList &pointEvents) override;
    int pageVisitCounter() const override { return PageVisitCounter; }
    void AddToPageLog(const QString &pageName) override { PageLogFile << pageName; }
    void ClearPageTools() override;
    // ---- end of the page display and page change block ----

    // ---- State of the window (start values as the editor starts) ----
    /// Sets the page shown; page display and page change call it.
    void setCurrentPage(int page) override { m_currentPage = page; }
    /// True while the open project's document is held (a project is open).
    bool ProjectIniOpen() const { return m_projectIniOpen; }
    /// Side of the eight resize grips in pixels.
    int GripSize() const override { return m_gripSize; }
    /// Gives the eight grips a new side; the grips stay where they are.
    void setGripSize(int size) override;
    /// The folder the open dialogs start in.
    QString LastOpenFolder() const override { return m_lastOpenFolder; }
    void setLastOpenFolder(const QString &folder) override { m_lastOpenFolder = folder; }
    QString VersionText() const override { return m_versionText; }
    int VersionNumber() const override { return m_versionNumber; }
    // ---- Video objects ----
    /// Side of the video windows' big buttons, fixed for the screen at window creation.
    int EyeTrackerButtonSize() const { return m_eyeTrackerButtonSize; }
    // ---- end of the video objects block ----
    /// True when pictures are rescaled by plain stretching (never on this platform).
    // The flag lives with the picture code, which reads it; the main window only sets it.
    bool UseBitmapResize() const { return core::pictures::UseBitmapResize(); }
    void setUseBitmapResize(bool on) { core::pictures::setUseBitmapResize(on); }
    void setMultiPasteRunning(bool running) override { m_multiPasteRunning = running; }
    // ---- Copy, paste and delete ----
    QStringList meCopyList() const override { return m_meCopyList; }
    void setMeCopyList(const QStringList &names) override { m_meCopyList = names; }
    QStringList mePasteList() const override { return m_mePasteList; }
    void setMePasteList(const QStringList &names) { m_mePasteList = names; }
    bool PasteInProgress() const { return m_pasteInProgress; }
    void setPasteInProgress(bool running) override { m_pasteInProgress = running; }
    // ---- end of the copy, paste and delete block ----
    QStringList &selectList() { return m_meSelectList; }

    /// Flags that tie the mouse handling, the sounds and the page run-time together.
    QPoint PressPoint;
    bool LinkClicked = false;
    bool FollowLinkMode = false;
    /// Shift alone held at this moment, in edit mode, outside the single-choice target picker.
    bool MultiSelectHeld() const override;
    bool ClickPending = false;
    bool RubberBandActive = false;
    bool HoldDelayPassed = true;
    int CursorMode = 0;
    bool ColorPickMode = false;
    bool CutAreaMode = false;
    bool CopyAreaMode = false;
    bool FloodFillMode = false;
    // ---- Page picks and the picture window ----
    bool colorPickMode() const override { return ColorPickMode; }
    void setColorPickMode(bool on) override { ColorPickMode = on; }
    void setCutAreaMode(bool on) override { CutAreaMode = on; }
    void setCopyAreaMode(bool on) override { CopyAreaMode = on; }
    bool floodFillMode() const override { return FloodFillMode; }
    void setFloodFillMode(bool on) override { FloodFillMode = on; }
    /// Made hidden at its first use, as a direct child of the window.
    QProgressBar *ProgressBar1() const override;
    // ---- end of the page picks block ----
    bool AreaFrameActive = false;
    /// The button pressed while the dotted cut frame shows: where its area goes.
    QPointer<QWidget> CopyToButtonTarget;
    /// Set at shutdown: shows with an effect and all hides are left out from then on.
    bool skipShowHideEffects = false;
    bool SkipShowHideEffects() const override { return skipShowHideEffects; }
    QWidget *HoveredControl = nullptr;
    QWidget *CrosswordCell = nullptr;
    QWidget *CrosswordTile = nullptr;

    // ---- Test-mode drag and drop ----
    /// The last drop target and dropped object, read by the drop's page change and sound.
    QPointer<QWidget> LastDropTarget;
    QPointer<QWidget> LastDroppedObject;
    QString DropTargetName() const override { return LastDropTarget ? LastDropTarget->objectName() : QString(); }
    // ---- end of the test-mode drag and drop block ----

    // ---- Object mouse road ----
    /// The page objects' and the page canvas's mouse handlers.
    PageMouseHandlers &mouseHandlers() { return *m_handlers; }
    /// Shows the record and delete-sound buttons under the control, or hides them.
    void SetRecButtons(QWidget *control, bool visible) override;
    bool RecButtonsShown() const;
    QWidget *btnRec1() const { return m_btnRec1; }
    QWidget *btnSletLyd() const { return m_btnSletLyd; }
    // ---- end of the object mouse road block ----

    // ---- Quick-record button ----
    /// The object whose click sound `btnRec1` records.
    QString RecSelectName;
    /// `btnRec1`: stops a recording that runs, else records the object's click sound.
    void btnRec1Click();
    // ---- end of the quick-record button block ----

    // ---- Text fields on the page ----
    /// True while the character under the pointer belongs to a link of the field, and
    /// that link's entry ("<start>_<length>"), kept by the text fields' mouse move.
    bool PointerOverLink = false;
    QString LinkUnderMouse;
    /// The text of the last clicked link of a text field.
    QString ClickedLinkText;
    QString SelectedLinkText() const override { return ClickedLinkText; }
    /// What a text field's key-down keeps for its key-up.
    core::LinkEditSnapshot &TextFieldEdit() { return m_textFieldEdit; }
    /// The field whose answer was checked last.
    QString AnsweredField;
    QString AnsweredFieldName() const override { return AnsweredField; }
    // ---- end of the text fields block ----

    /// The page log of a test run and the page's executed events.
    QStringList PageLogFile;
    QStringList ExecutedEventList;
    // ---- Test mode, scoring and page visits ----
    void setPointEventList(const QStringList &events) override { m_pointEventList = events; }
    int pointCounter() const { return PointCounter; }
    void setPointCounter(int points) { PointCounter = points; }
    void designmode1Click() override;
    /// The test-mode page-key filter, made at the first test (`setPageChangeHook`).
    void setPageChangeHook();
    void removePageChangeHook();
    // ---- end of the test mode block ----
    int PointCounter = 0;
    int PageVisitCounter = 0;
    int LastSidetal = 0;
    QPoint StartCenterPoint;
    double fObjects = 0.0;

    /// The window's timers, made stopped with their intervals.
    const MainFormTimers &timers() const { return m_timers; }

    /// The colour dialog every colour button of the editor uses (`ColorDialog1`).
    QColorDialog *ColorDialog1() const { return m_colorDialog; }
    /// The closing panel, the logo on it and the version label.
    QWidget *epFinale() const { return m_epFinale; }
    QWidget *epLogo() const { return m_epLogo; }
    QLabel *lbVersion() const { return m_lbVersion; }

    // ---- Start and end ----
    /// The set-up of the window's creation: settings, per-user and data folders, program
    /// data, language, grips, the last open folder and the project named on the command
    /// line. Run once by the constructor.
    void FormCreate();
    /// First showing: grips hidden, the dialog's colour first among the recent colours,
    /// the speech voice, the captions.
    void FormShow();
    /// Ends the program, asking first when `ask` is true; does nothing once closing.
    void ConfirmQuit(bool ask);
    /// The ordered shutdown; run only by ConfirmQuit().
    void ShutdownEditor();

    // ---- Selection points and handles ----
    void CreateSelectionPoints(QWidget *control) override;
    void PlaceSelectionPoints(QWidget *control);
    void FreeSelectionPoints(QWidget *control) override;
    void DeselectAllObjects() override;
    bool IsObjectSelected(const QString &name) const;
    void RemoveFromSelectList(const QString &name);
    /// The click of an object's name label: flips its `VisObjekt`.
    void ToggleObjectVisibility(QWidget *panel);
    void CreateDragHandle(QWidget *control) override;
    void CreateDropTargetHandle(const QString &name) override;
    void PlaceDragHandle(const QString &name, bool visible) override;
    void HighlightDropTarget(const QString &name) override;
    void CreateTextToSpeechHandle(PMyObject node) override;
    void FreeAllTextToSpeechHandles() override;
    /// Ticks and shows the object context menus' items for the object.
    void UpdateObjectMenuChecks(const QString &name);
    /// The context menu an item belongs to (through its sub-menus), or none.
    static QMenu *GetOwningPopupMenu(QAction *item);
    /// Closes the media of every video on the page.
    void CloseAllPageVideos();
    /// Opens the project document anew on the project file and starts an empty undo history.
    void ReopenProjectIni();

    /// The page's nodes (owned here) in list order.
    QList<PMyObject> objectNodes() const;

    // ---- Moving and sizing ----
    /// Places the eight grips around the control's object and toggles the frame to its rectangle.
    void PlaceResizeGrips(QWidget *control) override;
    void FormKeyUp(QKeyEvent *event) override;
    /// The grips' shared press and release, and each grip's move (x, y inside the grip).
    void shaBMouseDown();
    void shaBMouseUp();
    void shaAMouseMove(int x, int y);
    void shaABMouseMove(int x, int y);
    void shaBMouseMove(int x, int y);
    void shaBDMouseMove(int x, int y);
    void shaDMouseMove(int x, int y);
    void shaCDMouseMove(int x, int y);
    void shaCMouseMove(int x, int y);
    void shaCAMouseMove(int x, int y);
    /// A mouse move over the page: the rubber band follows it.
    void SidenMouseMove(Qt::MouseButtons buttons, int x, int y);
    /// The hidden menu's move and size commands, run for every selected object.
    void op1Click();
    void ned1Click();
    void hjre1Click();
    void venstre1Click();
    void strre1Click();
    void mindre1Click();
    void memoShapeOP1Click();
    void MempShapeNed1Click();
    void centrer2Click();
    void CentrerVertikalt1Click();
    void CentrerHorisontalt1Click();
    // ---- end of the moving and sizing block ----

    // ---- Page shortcuts and window services ----
    /// Page forward and back, unless a media window, the page-change guard, the memory
    /// game, the click delay, the picking page or a hidden arrow in test mode stops it.
    void frem1Click() override;
    void tilbage1Click() override;
    /// The first page of the page list, with the end panel and the back arrow hidden.
    void side11Click();
    /// A new hotspot in edit mode.
    void Hotspot1Click();
    /// The tool window's paste (not while the busy cursor shows) and copy.
    void PasteClick();
    void Copy1Click();
    /// Minimises a window that is not minimised, else maximises it; then the tool window shows.
    void maximini1Click();
    /// Locks the selected objects, or unlocks them when the clicked lock item was ticked
    /// (it shows the state of the object its menu was opened for).
    void lockToPage5Click(bool itemTicked);
    /// The selected video's height fitted to its picture (nothing while that is unknown).
    void Tilpashjde1Click();
    /// Hides the tool window above the screen, or brings it back, by the pointer's window y.
    void AutoHideToolWindow(int y);
    void AutoShowToolWindow(int windowY) { AutoHideToolWindow(windowY); }
    // ---- end of the page shortcuts and window services block ----
    // ---- Main window commands ----
    /// The hidden menu's window commands, the page menu's commands and the page's double click.
    void VisStatus1Click();
    void VisSideliste1Click();
    void VisSidedesign1Click();
    void SaveAs1Click();
    /// Ctrl+T: the timeline window of the page, in edit mode.
    void VisTidslinier1Click();
    void SletTekster1Click();
    void benProjekt1Click();
    void NytProjekt1Click();
    void PakProjekt1Click();
    void BilledBrowser1Click();
    void Print1Click();
    void flytvardi1Click();
    void fortryd1Click();
    void Fotochip1Click();
    void afslut1Click();
    void Hjlp1Click();
    void VlgAlt1Click();
    void slet3Click();
    void AfspilSideLyd1Click() override;
    void EgenskaberForSide1Click();
    void SkjulVisPile1Click();
    void SletSidelydpaktuelside1Click();
    void SletSidenClick();
    void SidenDblClick();
    void PopupMenuPilePopup();
    /// The end panel, the tool-window switch, the arrows, the notice and the answer panel.
    void btnForfraClick();
    void btnBackClick();
    void acBackExecute();
    void btnMaxiClick() override;
    void btnMiniClick() override;
    void FremMouseEnter(QWidget *arrow);
    void lbSaveasMouseMove();
    void btnSletTekstClick();
    void btnBackspaceMouseUp();
    /// A key pressed in the main window or in a window that passes its keys on to it; a
    /// forwarded event that the window's key filter has already handled is passed by.
    void FormKeyDown(QKeyEvent *event) override;
    void KeyDownOfWindows(QKeyEvent *event);
    /// True when `event` is the key press the key filter has handled. The next press may be
    /// built at the same address, so the press is told by its key and its time as well.
    bool keySeen(const QKeyEvent *event) const;
    /// Marks the press handled; none clears the mark (a key released).
    void setKeySeen(const QKeyEvent *event);
    // ---- end of the main window commands block ----

    // ---- Object animation ----
    platform::Timer *tiChangingPage() const override { return m_timers.tiChangingPage; }
    /// The timers' handlers and the GIF menu's start/stop item.
    void tiShowAniEffectTimer();
    void tiAnimateGifTimer();
    void StartStopAnimation1Click();
    // ---- end of the object animation block ----

    // ---- page-turn arrows and the scan switch ----
    /// Turn the page forward or back (arrows, page keys, the scan switch, the end panel).
    void acFremExecute() override;
    void acTilbageExecute();
    void FremMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void TilbageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    /// The mouse moving over either arrow; drags them while `canMoveArrow`.
    void TilbageMouseMove(QWidget *arrow);
    void FremMouseUp(Qt::MouseButton button);
    void TilbageMouseUp(Qt::MouseButton button);
    /// The arrows' menu: both items open the page design on its arrows tab.
    void EgenskaberClick() override;
    void SkjulVispile2Click();
    /// The switch press and the pause of switch scanning.
    void ScanClick1Click() override;
    void PauseSkanClick() override;
    /// An arrow drag is in progress; the last cursor place of the drag (screen coordinates).
    bool canMoveArrow = false;
    QPoint oldArrowPos;
    // ---- end of the arrows block ----

    // ---- Line reader ----
    int SLDIndex() const override;
    // ---- end of the line reader block ----

    // ---- Picture cut frame ----
    controls::TShape2 *shCut() const { return m_shCut; }
    void StartPictureAreaMode(PictureAreaPen pen) override;
    void shCutMouseDown(Qt::MouseButton button, int x, int y);
    void shCutMouseMove(int x, int y);
    void shCutMouseUp();
    void shCutMouseEnter();
    void shCutDblClick();
    void Kopieromrdetilklipbordet1Click();
    CutFrameDrag CutDrag;
    // ---- end of the picture cut frame block ----

signals:
    /// The shutdown has finished and asked the application to end.
    void shutdownFinished();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void createComponents();
    void createPageChangeComponents();
    void createMoveSizeComponents();
    void gripMouseMove(int grip, int x, int y);
    void runForSelection(const QString &command);

    void createMouseComponents();
    void createMainCommandComponents();
    struct SeenKeyPress
    {
        const QKeyEvent *event = nullptr;
        int key = 0;
        quint64 timestamp = 0;
    };
    SeenKeyPress m_keySeen;
    core::LinkEditSnapshot m_textFieldEdit;
    void registerProjectPrimings();
    PMyObject nodeOf(QWidget *control) const;
    /// Frees every object of the page: controls, nodes and names.
    QWidget *makeHandle(PMyObject node, const QString &name, const QRect &geometry);

    MainFormOptions m_options;
    core::IniDocument m_projectIni;
    bool m_projectIniOpen = false;
    core::IniDocument m_userTempIni;
    bool m_closing = false;
    bool m_editMode = true;
    bool m_shownOnce = false;
    int m_currentPage = 1;
    QString m_projectFolder;
    QString m_projectName;
    QString m_projectExt = QStringLiteral(".qtb");
    std::vector<std::unique_ptr<TMyObject>> m_objects;
    /// Nodes taken off the list by the delete commands, until they are disposed of.
    std::vector<std::unique_ptr<TMyObject>> m_detachedObjects;
    QStringList m_meObject;
    QStringList m_meSelectList;
    QStringList m_meSletList;
    QStringList m_meCopyList;
    QStringList m_mePasteList;
    bool m_pasteInProgress = false;
    QStringList m_pointEventList;
    TSelectObject m_selectObject;
    int m_gripSize = 6;
    QString m_lastOpenFolder;
    QString m_versionText;
    int m_versionNumber = 0;
    int m_eyeTrackerButtonSize = 0; // video objects
    bool m_multiPasteRunning = false;
    bool m_linkSelected = false;
    bool m_backgroundSoundOn = false;
    bool m_upperCaseKeys = true;
    int m_cursorStyle = 0;
    bool m_batchUpdate = false;
    int m_currentPageIndex = 0;
    double m_projectScale = 1.0;
    int m_objectCursorNumber = 0;

    std::unique_ptr<PageMouseHandlers> m_handlers;
    QWidget *m_btnRec1 = nullptr;
    QWidget *m_btnSletLyd = nullptr;
    MainFormTimers m_timers;
    QWidget *m_siden = nullptr;
    QWidget *m_frem = nullptr;
    QWidget *m_tilbage = nullptr;
    QWidget *m_pickedButton = nullptr;
    media::EventSoundPlayer *m_mediaPlayer1 = nullptr;
    QWidget *m_answerField = nullptr;
    QWidget *m_answerButtonsField = nullptr;
    QWidget *m_pnlSletTekst = nullptr;
    QWidget *m_btnOkRightText = nullptr;
    QWidget *m_btnSletTekst = nullptr;
    QWidget *m_btnBackspace = nullptr;
    QWidget *m_epTransition = nullptr;
    QWidget *m_btnTools = nullptr;
    QWidget *m_spellButton = nullptr;
    QWidget *m_epFinale = nullptr;
    QWidget *m_epLogo = nullptr;
    QLabel *m_lbVersion = nullptr;
    controls::TShape2 *m_shCut = nullptr;
    QColorDialog *m_colorDialog = nullptr;
    QMenu *m_menus[7] = {};
    QMenu *m_popupMenuSPoints = nullptr;
};

/// The editor's main window while it exists, or none.
TMainForm *MainForm();

} // namespace quorelle::editor
