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
};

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
