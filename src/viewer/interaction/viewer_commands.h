#pragma once

#include <Qt>

#include <memory>

class QWidget;

namespace quorelle::media {
class PageTurnArrowsHost;
}

namespace quorelle::viewer {

class TMainform;

/// Connects the page-turn arrows, the end panel's buttons, the page surface's click, the
/// closing logo and the hidden menu commands of the window to their handlers below. The
/// window makes it once.
void InstallViewerCommands(TMainform &form);
/// Takes the handlers back before the window's widgets go: a child widget's end still sends
/// events, which must not reach a window half destroyed.
void RemoveViewerCommands(TMainform &form);

/// The window as the page player's arrows and page turns see it: scaled places, stretched
/// project pictures, the colours a starting project passed on, and home showing the current
/// page again. The Viewer's page player holds the one it answers with.
std::unique_ptr<media::PageTurnArrowsHost> MakeViewerPageTurns();

/// The arrows' actions (also the page-forward and page-back commands): nothing while
/// tiClickDelay runs; else tiClickDelay starts and the page turns.
void acFremExecute();
void acTilbageExecute();
/// A press on an arrow: it turns the page only when held past the hold-mouse delay (a delay
/// of 10 ms or less lets every press count). Waits while the memory game's cards turn.
void FremMouseDown();
void TilbageMouseDown();
/// Releasing an arrow ends the hold delay early: the press then turns no page.
void FremMouseUp();
void TilbageMouseUp();
/// With [Project] CMouse the pointer goes onto the arrow it entered: a third of the width
/// in for the forward arrow, two thirds for the back arrow, at half height.
void FremMouseEnter(QWidget *arrow);

// The end panel.
void btnBackClick();
/// Clears the selection and closes without a question, with the closing logo.
void btnStop2Click();
/// Entering the stop or start-again button switches the warning beep off.
void EndPanelButtonMouseEnter();

/// A click on the page surface: the default cursor; with [Project] ExecuteOnMC 1 the page
/// turns forward.
void SidenClick();

// The hidden menu commands.
/// F6: only while the editor's test run shows its stop button, which it then acts as.
void QuickExitClick();
/// Closes without a question and without the closing logo.
void btnStopTestClick();
/// F9: shows the page list, or closes it when shown.
void Sideliste1Click();
/// F10: the user settings.
void MusTast1Click();
/// Esc: pauses page scanning.
void PauseSkanClick();
/// One scan step by hand while automatic scanning is off.
void ManuelScan1Click();

/// A click on the closing logo or its version label: the maker's site opens at the end.
void imgLogoClick();

/// Gives a page object what the window attaches to its kind: a button, GIF or picture its
/// recording-button pop-up menu. The page loader calls it for every
/// object it built.
void AttachViewerObjectCommands(QWidget *control);

/// The recording-button menus: before the menu pops up over `object`, its item is ticked
/// from the object's key (showRecButtons for buttons, showRecButtonsImg for GIFs and
/// pictures) and shown only when ticked or while the window's ActivateSoundButtons is set;
/// false when it stays hidden (the menu then does not open).
bool PopupMenuButtonPopup(QWidget *object);
bool PopupMenuGifPopup(QWidget *object);
bool PopupMenuImagePopup(QWidget *object);
/// The items' clicks: the tick inverted and stored in the key of the object under the
/// menu, the project file written, and the object's recording buttons shown or hidden.
void ShowRecAtButtonClick();
void ShowRecAtGifClick();
void ShowRecordingbuttons1Click();

/// The speech menu (PopUpMenuTextToSpeech, whose engine items the line reader's menu
/// shares): the speech tool window, and the choice of the internal engine or an outside
/// reader, written to [Project] AutoSpeak ("Default" / "External") and the project file.
void miTextToSpeechClick();
void miUseInternTTTClick();
void miUseExternTTTClick();

} // namespace quorelle::viewer
