#pragma once

#include "core/play/link_ranges.h"
#include "editor/common/my_object.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCursor;
class QImage;
class QProgressBar;
class QKeyEvent;
class QMenu;
class QObject;
class QPixmap;
class QWidget;

namespace quorelle::core {
class IniDocument;
}
namespace quorelle::media {
class EventSoundPlayer;
}

namespace quorelle::platform {
class Timer;
}

namespace quorelle::editor {

class PageObjectHandlers;

/// The pen of the main window's cut frame: solid to cut a picture down to an area, dashed to
/// copy the area as a new picture, dotted to copy it to a button.
enum class PictureAreaPen { Cut, CopyAsPicture, CopyToButton };

/// What the editor's subsystems use of the main window: the open project, the page's object
/// list and names, the selection, the mode flags and the main window's own controls.
/// The main window implements it; tests use a fake. Reached through mainWindow().
class MainWindowServices
{
public:
    virtual ~MainWindowServices();

    /// The project document of the open project file.
    virtual core::IniDocument &ProjectIni() = 0;

    /// Set once the program begins to shut down; long routines return at their next check.
    virtual bool Closing() const = 0;
    /// True in edit mode ("Redigeringstilstand"), false in test mode.
    virtual bool EditMode() const = 0;
    /// Number of the page shown.
    virtual int CurrentPage() const = 0;

    /// Folder of the project file, with a trailing "/".
    virtual QString ProjectFolder() const = 0;
    /// Project file name without extension.
    virtual QString ProjectName() const = 0;
    /// Extension of the project file with its dot (".qtb" while edited).
    virtual QString ProjectExt() const = 0;
    /// ProjectFolder + ProjectName + "/": holds billeder, lyd and tekster.
    QString DataFolder() const { return ProjectFolder() + ProjectName() + QLatin1Char('/'); }

    /// Head of the current page's object list (back-most first), or none.
    virtual PMyObject FirstObject() const = 0;
    /// The current page's object names in list order (the hidden memo `meObject`).
    virtual QStringList meObject() const = 0;
    /// Whether the name is one of the current page's objects (a line of `meObject`).
    bool IsInObjectNameList(const QString &name) const;
    /// The one selection record.
    virtual TSelectObject &SelectObject() = 0;

    /// The page background control.
    virtual QWidget *Siden() const = 0;
    /// The forward and back page-turn arrows.
    virtual QWidget *Frem() const = 0;
    virtual QWidget *Tilbage() const = 0;

    /// The components the main window owns, in the order they were made; look-ups by name
    /// take the first match.
    virtual QList<QObject *> components() const = 0;

    // The main window's own controls are components found by name (`lbSaveas`, the grips
    // `shaA`..., the timer `tiZuzerava`, `ColorDialog1`); what follows is state and routines.

    /// The main window's own widget: its caption, client size and frame, and the owner and
    /// parent of the page's object controls.
    virtual QWidget *Form() const = 0;
    /// Switches between edit mode and test mode (the flag only).
    virtual void setEditMode(bool editMode) = 0;
    /// Sets `ProjectFolder` (with a trailing "/"), `ProjectName` and `ProjectExt`.
    virtual void setProjectPath(const QString &folder, const QString &name, const QString &ext) = 0;
    /// True while a project is named (`ProjectName` not empty).
    bool ProjectOpen() const { return !ProjectName().isEmpty(); }

    /// Closes the event-sound player `MediaPlayer1`; a player with nothing open is no error.
    virtual void CloseMediaPlayer1() = 0;
    /// Shows the start window and closes it again at once.
    virtual void ShowAndCloseStartForm() = 0;
    /// First display of the opened project (`ProjectIni` already holds it); switches edit
    /// mode on, or shows the read-only message and the start window when it cannot be saved.
    virtual void LoadProjectIntoEditor() = 0;
    /// Hides the action editor's drag-and-drop buttons and frees every object's drag handle.
    virtual void FreeAllDragDropHandles() = 0;

    /// The button picked while the dotted cut frame is shown, or none.
    virtual QWidget *PickedButton() const = 0;
    virtual void setPickedButton(QWidget *button) = 0;
    /// True when a link inside a text field is the selection.
    virtual bool LinkSelected() const = 0;
    virtual void setLinkSelected(bool selected) = 0;
    /// Names of the selected objects in selection order (`meSelectList`).
    virtual QStringList meSelectList() const = 0;
    /// The current page's point events (from the page key `PEvents`).
    virtual QStringList PointEventList() const = 0;
    /// True while the multi-paste window pastes objects onto pages (`MultiPasteRunning`).
    virtual bool MultiPasteRunning() const = 0;
    /// The backspace button of the text-answer panel (beside `btnOkRightText` and `btnSletTekst`).
    virtual QWidget *btnBackspace() const = 0;

    // ---- Undo store, object builders and page loader ----------------------------------

    /// True while the history window holds a live background-sound player
    /// (`BackgroundPlayerCreated`).
    virtual bool BackgroundSoundOn() const = 0;
    virtual void setBackgroundSoundOn(bool on) = 0;

    /// Makes a node with the name, appends it to the page's object list (it becomes
    /// `LastObject`) and returns it. The main window owns the node.
    virtual PMyObject AppendObject(const QString &name) = 0;
    /// Replaces the page's name list (`meObject`).
    virtual void setMeObject(const QStringList &names) = 0;
    /// The scratch document of run-time places of animated objects (`UserTempIni`).
    virtual core::IniDocument &UserTempIni() = 0;
    /// The main window's handlers of page object events.
    virtual PageObjectHandlers &ObjectHandlers() = 0;
    /// The context menus of the object kinds.
    virtual QMenu *PopupMenuImage() const = 0;
    virtual QMenu *PopupMenuGif() const = 0;
    virtual QMenu *PopupMenuVideo() const = 0;
    virtual QMenu *PopupMenuFlash() const = 0;
    virtual QMenu *PopupMenuButton() const = 0;
    virtual QMenu *PopupMenuText() const = 0;
    virtual QMenu *PopupMenuHotSpot() const = 0;
    /// 0 the hand-point cursor over clickable objects, 1 the project's own cursor
    /// (`ObjectCursor`), other values the ordinary cursor; set by the page design per page.
    virtual int CursorStyle() const = 0;
    virtual QCursor ObjectCursor() const = 0;
    /// Letter-key buttons show upper-case captions while this is set.
    virtual bool UpperCaseKeys() const = 0;
    /// The page's current answer field, and the one whose answer buttons show in test mode.
    virtual QWidget *AnswerField() const = 0;
    virtual void setAnswerField(QWidget *field) = 0;
    virtual QWidget *AnswerButtonsField() const = 0;
    virtual void setAnswerButtonsField(QWidget *field) = 0;
    /// The text-answer panel and its OK and delete-text buttons.
    virtual QWidget *pnlSletTekst() const = 0;
    virtual QWidget *btnOkRightText() const = 0;
    virtual QWidget *btnSletTekst() const = 0;
    /// The transition panel and the tools button.
    virtual QWidget *epTransition() const = 0;
    virtual QWidget *btnTools() const = 0;
    /// The timers that read the page's text fields aloud and animate its GIFs.
    virtual platform::Timer *tiSpeekTextboxes() const = 0;
    virtual platform::Timer *tiAnimateGif() const = 0;
    /// The page's spelling button, or none.
    virtual QWidget *spellButton() const = 0;
    virtual void setSpellButton(QWidget *button) = 0;
    /// The screen's pixels per inch as the main window sees it.
    virtual int PixelsPerInch() const = 0;
    /// The pictures of the small command icons on video objects (`imgBopup`, `imgPicture`,
    /// `imgbookmark`, and picture 113 of `ToolbarImages` for full screen).
    virtual QPixmap imgBopup() const = 0;
    virtual QPixmap imgPicture() const = 0;
    virtual QPixmap imgbookmark() const = 0;
    virtual QPixmap fullscreenIcon() const = 0;

    // ---- end of the undo store, object builders and page loader block -----------------

    // ---- Window routines, page-turn arrows, page run-time and undo restore ------------

    /// Set while a command creates many objects in a row (`BatchUpdate`).
    virtual bool BatchUpdate() const = 0;
    /// Position of the current page in the page list, 0 for the first (`CurrentPageIndex`).
    virtual int CurrentPageIndex() const = 0;
    /// The factor from the 1024 x 768 page layout to the window (`ProjectScale`).
    virtual double ProjectScale() const = 0;
    virtual void setProjectScale(double scale) = 0;
    /// Sets the number of the cursor shown over page objects (`ObjectCursor`); 1 is the
    /// custom cursor that LoadNamedCursor loads.
    virtual void setObjectCursorNumber(int number) = 0;
    /// Frees the selection points of every object and hides the resize grips.
    virtual void DeselectAllObjects() = 0;
    /// In edit mode gives an object its selection points (with the " Synlig " / " Usynlig "
    /// label), and frees them again.
    virtual void CreateSelectionPoints(QWidget *control) = 0;
    virtual void FreeSelectionPoints(QWidget *control) = 0;
    /// Whether the object of the control's name has its selection points (the last node of
    /// that name; false when there is none).
    bool HasSelectionPoints(QWidget *control) const;

    // ---- end of the window routines, arrows, page run-time and undo restore block ------

    // ---- Object factory and deletion -------------------------------------------------

    /// Relinks the page's object list to exactly these nodes in this order: `PNext` of each
    /// to the next, the first as `FirstObject`, the last as `LastObject` (an empty list
    /// empties the page). Nodes left out are off the list but stay alive until
    /// DisposeObjectNode().
    virtual void relinkObjects(const QList<PMyObject> &order) = 0;
    /// Disposes of a node that is no longer on the page's object list.
    virtual void DisposeObjectNode(PMyObject node) = 0;

    // ---- end of the object factory and deletion block ---------------------------------

    // ---- Objects window, templates window and picture optimisation -------------------
    // The main window overrides these; the defaults leave the main window as it is, so a
    // main window that has not taken them over yet still builds and runs.

    /// Replaces the names of the selected objects (`meSelectList`).
    virtual void setMeSelectList(const QStringList &names) { Q_UNUSED(names); }
    /// Places the eight resize grips around the control (they are shown separately).
    virtual void PlaceResizeGrips(QWidget *control) { Q_UNUSED(control); }
    /// The main window's key handlers; tool windows pass their keys on to them unchanged.
    virtual void FormKeyDown(QKeyEvent *event) { Q_UNUSED(event); }
    virtual void FormKeyUp(QKeyEvent *event) { Q_UNUSED(event); }
    /// Shows the current page again with all its objects (`ShowPage`).
    virtual void ShowPage() {}
    /// Gives a page object its speaker handle, which reads the object aloud in test mode.
    virtual void CreateTextToSpeechHandle(PMyObject node) { Q_UNUSED(node); }

    // ---- end of the objects, templates and optimisation block -------------------------

    // ---- Action editor --------------------------------------------------------------
    /// The text of the text link selected in a text field (shown in the action editor's
    /// caption); empty while none is.
    virtual QString SelectedLinkText() const { return {}; }
    // ---- end of the action editor block ---------------------------------------------

    // ---- Text answers -------------------------------------------------------------------
    /// The name of the text field whose answer was checked last; the answer page changes
    /// read their targets from it.
    virtual QString AnsweredFieldName() const { return {}; }
    // ---- end of the text answers block --------------------------------------------------

    // ---- Text-field keys and link ranges ----------------------------------------------
    /// The link list (one text field's links at a time) and the link found last under the
    /// pointer.
    virtual core::TextFieldLinkList &TextFieldLinks() { return m_textFieldLinks; }

private:
    core::TextFieldLinkList m_textFieldLinks;

public:
    // ---- end of the text-field keys block ---------------------------------------------

    // ---- Opening, creating and loading projects -----------------------------------------

    /// Sets the page shown (`CurrentPage`); the project loads and page display set it.
    virtual void setCurrentPage(int page) = 0;
    /// Sets the line of the page shown in the page list (`CurrentPageIndex`).
    virtual void setCurrentPageIndex(int index) = 0;

    // ---- end of the opening, creating and loading block ---------------------------------

    // ---- Page deletion ------------------------------------------------------------------

    /// Names of the objects a delete command is removing (`meSletList`).
    virtual void setMeSletList(const QStringList &names) { Q_UNUSED(names); }

    // ---- end of the page deletion block ---------------------------------------------------

    // ---- Event sounds -------------------------------------------------------------------

    /// The event-sound player `MediaPlayer1`, or none.
    virtual media::EventSoundPlayer *MediaPlayer1() const { return nullptr; }
    /// The object a test-mode drop landed on, for the drop's sound; none until drops are built.
    virtual QString DropTargetName() const { return QString(); }
    /// The line reader's current block (`SLDIndex`); 0 until the line reader is built.
    virtual int SLDIndex() const { return 0; }

    // ---- end of the event sounds block --------------------------------------------------

    // ---- Page display and page change -------------------------------------------------

    /// In edit mode a press follows the object's page link (`FollowLinkMode`).
    virtual bool followLinkMode() const { return false; }
    virtual void setFollowLinkMode(bool on) { Q_UNUSED(on); }
    /// The number of the page shown last (`LastSidetal`).
    virtual int lastSidetal() const { return 0; }
    virtual void setLastSidetal(int page) { Q_UNUSED(page); }
    /// The page's cursor mode (`CursorMode`): 0 the hand, 1 the big red cursor, 2 the page's.
    virtual void setCursorMode(int mode) { Q_UNUSED(mode); }
    virtual void setSkipShowHideEffects(bool skip) { Q_UNUSED(skip); }
    /// Frees the speaker handle of every object of the page.
    virtual void FreeAllTextToSpeechHandles() {}
    /// A shown page's points start over: no points, no executed events, the page's point
    /// events (`PEvents`).
    virtual void StartPagePoints(const QStringList &pointEvents) { Q_UNUSED(pointEvents); }
    virtual int pageVisitCounter() const { return 0; }
    /// Adds a page name to the test run's page log (`PageLogFile`).
    virtual void AddToPageLog(const QString &pageName) { Q_UNUSED(pageName); }
    /// The page tools of the page being left are switched off: the crossword cell and tile,
    /// the cut-area and copy-area modes.
    virtual void ClearPageTools() {}

    // ---- end of the page display and page change block ----------------------------------

    // ---- Show and hide -------------------------------------------------------------------

    /// Set while shows with an effect and all hides are to be left out (from shutdown on).
    virtual bool SkipShowHideEffects() const { return false; }

    // ---- end of the show and hide block ---------------------------------------------------

    // ---- Special page targets and page turning ------------------------------------------

    /// The switch between edit mode and test mode (`designmode1Click`). Until the main
    /// window takes it over: the mode flag only, and a test starts with an empty visit history.
    virtual void designmode1Click();

    // ---- end of the special page targets block -------------------------------------------

    // ---- Click actions and special buttons ----------------------------------------------

    /// Sets the case of the letter-key buttons' captions (`UpperCaseKeys`).
    virtual void setUpperCaseKeys(bool upper) { Q_UNUSED(upper); }

    // ---- end of the click actions block -------------------------------------------------

    // ---- Test mode, scoring and page visits ---------------------------------------------

    /// The page's point events (`PointEventList`).
    virtual void setPointEventList(const QStringList &events) { Q_UNUSED(events); }

    // ---- end of the test mode block -----------------------------------------------------

    // ---- Object mouse road ---------------------------------------------------------------

    /// Shows the record and delete-sound buttons under the control, or hides them (with no
    /// control or false) (`TMainForm.SetRecButtons`).
    virtual void SetRecButtons(QWidget *control, bool visible)
    {
        Q_UNUSED(control);
        Q_UNUSED(visible);
    }

    // ---- end of the object mouse road block ----------------------------------------------

    // ---- Drag-and-drop panel of the action editor -----------------------------------------

    /// The drag handle of an object, then its selection points (`CreateDragHandle`).
    virtual void CreateDragHandle(QWidget *control) { Q_UNUSED(control); }
    /// The drop-target handle of the first object of that name (`CreateDropTargetHandle`).
    virtual void CreateDropTargetHandle(const QString &name) { Q_UNUSED(name); }
    /// Shows or hides an object's drag handle and puts it under the object (`PlaceDragHandle`).
    virtual void PlaceDragHandle(const QString &name, bool visible)
    {
        Q_UNUSED(name);
        Q_UNUSED(visible);
    }
    /// Marks the drop target on the page and chooses its row in the action editor.
    virtual void HighlightDropTarget(const QString &name) { Q_UNUSED(name); }

    // ---- end of the drag-and-drop panel block ---------------------------------------------

    // ---- Page list window ----
    /// The page-change timer (`tiChangingPage`): while it runs a press on a page tile is
    /// passed by.
    virtual platform::Timer *tiChangingPage() const { return nullptr; }
    // ---- end of the page list window block ----

    // ---- Main tool window ----
    /// The folder the open dialogs of the insert commands start in (`LastOpenFolder`).
    virtual QString LastOpenFolder() const { return QString(); }
    virtual void setLastOpenFolder(const QString &folder) { Q_UNUSED(folder); }
    // ---- end of the main tool window block ----

    // ---- Scan switch ----------------------------------------------------------------------

    /// The switch press and the pause of switch scanning, for windows that hand the switch
    /// back to the page or take it from it.
    virtual void ScanClick1Click() {}
    virtual void PauseSkanClick() {}

    // ---- end of the scan switch block -----------------------------------------------------

    // ---- Main window commands of the tool windows -------------------------------------------

    /// Shift alone held at this moment, in edit mode, outside the single-choice target picker.
    virtual bool MultiSelectHeld() const { return false; }
    /// Page forward and back (the arrows' clicks and the page keys).
    virtual void frem1Click() {}
    virtual void tilbage1Click() {}
    /// The arrows' menu: opens the page design on its arrows tab.
    virtual void EgenskaberClick() {}
    /// Shows the big tool window in place of the small one, and the small in place of the big.
    virtual void btnMaxiClick() {}
    virtual void btnMiniClick() {}
    /// Turns the page forward as the forward arrow does.
    virtual void acFremExecute() {}
    /// Plays the page's own sound (the test-mode item of the save command).
    virtual void AfspilSideLyd1Click() {}
    /// Side of the eight resize grips in pixels (0 without a main window), and a new side.
    virtual int GripSize() const { return 0; }
    virtual void setGripSize(int size) { Q_UNUSED(size); }
    /// The program's version as shown in the about box and its number, the build date.
    virtual QString VersionText() const { return {}; }
    virtual int VersionNumber() const { return 0; }

    // ---- end of the main window commands block ----------------------------------------------

    // ---- Copy, paste and delete ------------------------------------------------------------

    /// The copied objects' names in page order (`meCopyList`) and the names of the copies
    /// the running paste made, index for index (`mePasteList`).
    virtual QStringList meCopyList() const { return {}; }
    virtual void setMeCopyList(const QStringList &names) { Q_UNUSED(names); }
    virtual QStringList mePasteList() const { return {}; }
    /// Set while objects of the copy list are being pasted (`PasteInProgress`).
    virtual void setPasteInProgress(bool running) { Q_UNUSED(running); }
    /// Set for the whole of a multi-paste run (`MultiPasteRunning`).
    virtual void setMultiPasteRunning(bool running) { Q_UNUSED(running); }

    // ---- end of the copy, paste and delete block -------------------------------------------

    // ---- Picture cut frame ----------------------------------------------------------------

    /// The picture window's area buttons: the next drag on a picture lays the cut frame with
    /// the pen of `pen` (`BeginPictureAreaMode`).
    virtual void StartPictureAreaMode(PictureAreaPen pen) { Q_UNUSED(pen); }

    // ---- end of the picture cut frame block -----------------------------------------------

    // ---- Page picks and the picture window ------------------------------------------------

    /// The main window's mode flags that the picture and colour commands set and the page's
    /// mouse-up reads: a colour pick waits (`ColorPickMode`), the cut frame crops
    /// (`CutAreaMode`) or copies (`CopyAreaMode`), a click on a picture flood-fills it
    /// (`FloodFillMode`).
    virtual bool colorPickMode() const { return false; }
    virtual void setColorPickMode(bool on) { Q_UNUSED(on); }
    virtual void setCutAreaMode(bool on) { Q_UNUSED(on); }
    virtual void setCopyAreaMode(bool on) { Q_UNUSED(on); }
    virtual bool floodFillMode() const { return false; }
    virtual void setFloodFillMode(bool on) { Q_UNUSED(on); }
    /// The main window's progress bar (`ProgressBar1`), or none.
    virtual QProgressBar *ProgressBar1() const { return nullptr; }
    /// The main window's client as it shows now, rendered to a picture (the page picks read
    /// their colour from it). By default a grab of Form().
    virtual QImage PagePicture() const;

    // ---- end of the page picks block ------------------------------------------------------
};

/// The object name of the main window's layer that shows the outline frame of a drag or a
/// click in edit mode: lines over the page, which a picture of the page leaves out.
inline constexpr char kOutlineFrameLayerName[] = "OutlineFrameOverlay";

/// The editor's one main window; none before it is made and after it is gone.
MainWindowServices *mainWindow();
/// Called by the main window when it is made (with itself) and when it goes (with none).
void setMainWindow(MainWindowServices *window);

} // namespace quorelle::editor
