#pragma once

#include <Qt>

#include <functional>

class QObject;
class QPoint;
class QString;
class QWidget;

namespace quorelle::controls {
class TZelbutton;
}

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

class PendingClick;

/// The timers of a page's click, the program's own (hosts may list them in this order).
enum class ClickTimer {
    Execute, ///< `tiExecuteAFile`: runs the pressed object's click
    DoubleClick, ///< `tiDblKlik`: a press while it runs is the second of a double click
    AfterExecute, ///< `tiAfterExecuteFile`: an outside file was just started
    ClickDelay, ///< `tiClickDelay`: no new click until it ends
};

/// The kinds of page object whose presses take the one road.
enum class PressKind { Picture, TextField, Shape, Gif, Button, Flash, Video };

/// What the mouse road of a playing page needs of the program that shows it: the editor's
/// test mode and the Viewer each answer for their own window. The editor's edit mode
/// (grips, selection, moving and sizing) stays above it.
class PageMouseHost
{
public:
    virtual ~PageMouseHost();

    virtual const core::IniDocument &project() const = 0;
    virtual int currentPage() const = 0;
    virtual PendingClick &pendingClick() = 0;
    virtual platform::Timer &clickTimer(ClickTimer which) = 0;
    /// Both scan frames are shown: a press then only warns.
    virtual bool bothScanFramesShown() const = 0;
    virtual void warn() = 0;
    /// `TestDragActive`: a press on an object is pending, so a move drags it.
    virtual void setDragActive(bool active) = 0;
    /// `PressPoint` (in the control) and `StartCenterPoint` (the control's centre on the page).
    virtual void setPress(const QPoint &pressPoint, const QPoint &startCentre) = 0;
    /// The page's own sound has ended (`PageSoundFree`).
    virtual bool pageSoundFree() const = 0;
    /// The cursor of an accepted press ("BigRed").
    virtual void showPressCursor() = 0;
    /// [Project] ExecuteOnMC: every release turns to the next page instead.
    virtual void nextPage() = 0;
    virtual void logClick(QWidget *control) = 0;
    /// The drop test of a dragged object.
    virtual void dropDragged(QWidget *control) = 0;
    /// A dragged picture's copy of the page behind its text label is drawn again.
    virtual void renderTextLabel(QWidget *picture) = 0;
    /// The text of a picture as its bubble shows it (`tekster/<name>.txt`); empty when none.
    virtual QString pictureText(const QString &name) const = 0;
    virtual void speak(const QString &text) = 0;
    /// The editor's picture choice takes the pressed picture while its window is open.
    virtual void pickPicture(QWidget *) {}
    /// The page is scanned, and a click on the page may be its switch (the Viewer's user
    /// settings write [Project] ExecuteOnMC=2 for that).
    virtual bool pageScanning() const { return false; }
    virtual void switchPressed() {}

    // ---- The press on a page object, before it is counted ----
    /// The press must pass the hold-mouse gate (play with scanning off).
    virtual bool holdGateOn() const { return false; }
    /// `tiHoldMouseDelay` and `HoldDelayPassed` (living as long as the page's controls).
    virtual platform::Timer *holdTimer() { return nullptr; }
    virtual bool *holdDelayPassed() { return nullptr; }
    virtual bool closing() const { return false; }
    /// The program's refusals and steps before the hold-mouse gate; false ends the press.
    virtual bool pressTaken(PressKind, QWidget *, Qt::MouseButton, const QPoint &) { return true; }
    /// The counted press's first steps: the recorder's refusal and the record buttons; false
    /// ends the press.
    virtual bool takeCountedPress(PressKind, QWidget *) { return true; }
    /// The selection is cleared and the control becomes it (`SelectObject.Ctrl`, `sTag` empty).
    virtual void selectControl(QWidget *) {}
    /// The kind's own preparation before the dispatcher; false ends the press.
    virtual bool preparePress(PressKind, QWidget *, Qt::MouseButton, const QPoint &) { return true; }
    /// The strip at a video's bottom whose presses belong to its player's controls.
    virtual int videoControlStrip(QWidget *) const { return 0; }
    /// The press dispatcher: `ObjectPressed` in play, the editor's own in edit mode too.
    virtual void dispatchPress(PressKind kind, int x, int y, Qt::MouseButton button, QWidget *control);
    /// A pressed button, once dispatched (the editor's button windows take its text).
    virtual void buttonPressed(QWidget *) {}
    /// The caption of a speaking button spelled letter by letter instead; false when the
    /// program does not spell it.
    virtual bool spellCaption(QWidget *) { return false; }
    /// The press's follow-ups that speak and wait for the click belong to play only.
    virtual bool playing() const { return true; }

    // ---- The press on the page itself ----
    /// The program's refusals of a press on the page; false ends the press.
    virtual bool pageTakesPress() { return true; }
    /// The sound recorder records: its message is shown and the press refused.
    virtual bool refusedWhileRecording() { return false; }
    virtual void hideRecordButtons() {}
    /// `PressPoint` of a press on the page.
    virtual void setPagePress(const QPoint &) {}
    /// The project document is written (a failure costs nothing).
    virtual void saveProject() {}
    /// What follows on the page: the selection goes, and the editor's edit mode begins its
    /// rubber band there.
    virtual void pagePressed(Qt::MouseButton, const QPoint &) {}
};

/// A press on a page object of the kind (x, y in the control): the program's refusals, the
/// hold-mouse gate, and then the counted press (`PressCounted`) at once or from the event
/// loop once the press was held long enough. The host must outlive the page's controls.
void PressPageObject(PageMouseHost &host, PressKind kind, QWidget *control, Qt::MouseButton button, const QPoint &at);

/// The counted press on a page object: selection, the kind's preparation, a video's
/// control strip, the dispatcher, then the kind's follow-up (a picture's after its click
/// has run, a speaking button's caption, a picture choice's GIF, a text field's focus).
void PressCounted(PageMouseHost &host, PressKind kind, QWidget *control, Qt::MouseButton button, const QPoint &at);

/// The press on the page itself (`SidenMouseDown`).
void PagePressed(PageMouseHost &host, Qt::MouseButton button, const QPoint &at);

/// A press on a page object while the page plays (x, y in the control): unless refused, the
/// press becomes the pending click and its execute timer starts.
void ObjectPressed(PageMouseHost &host, int x, int y, Qt::MouseButton button, QWidget *control);

/// The release on a page object while the page plays: the click delay starts, and the press
/// it ends is logged and its drop tested.
void ObjectReleased(PageMouseHost &host, QWidget *control);

/// A click on the page itself, not on an object, while the page plays.
void PageClicked(PageMouseHost &host);

/// A picture's press, once the click it started has run: a dragged picture's label is drawn
/// again, a speaking picture says its text, and the picture choice takes it.
void PictureAfterClick(PageMouseHost &host, QWidget *picture);

/// The word clicked in a text field spelled letter by letter (`SpeakWordUC`) on the page's
/// spell button, with `busy` (`tiSpell`) running as long as it spells: a click while a word
/// is spelled starts no second spelling. It ends once `stopped` says the page was left.
void SpellClickedWord(const QString &word, platform::Timer *busy, controls::TZelbutton *spellButton,
                      std::function<void(const QString &)> speak, std::function<bool()> stopped, QObject *owner);

} // namespace quorelle::media
