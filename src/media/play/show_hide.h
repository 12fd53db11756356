#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace quorelle::controls {
class TRichEditWithLinks;
}

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::media {

/// An effect of the transition list with the time it runs, as a show or hide uses it.
struct ShowHideEffect
{
    int number = 0;
    int duration = 1000;
};

/// A stored effect made runnable: a number outside the list acts as 0 (with a warning), a
/// duration of 0 or less runs 1 ms and one above a minute is cut to 60,000 ms.
ShowHideEffect checkedShowHideEffect(int number, int duration);

/// The object's own effect: `ShowEffect`/`ShowEffectTime` or `HideEffect`/`HideEffectTime`
/// of its section (0 and 1000 when missing).
ShowHideEffect objectShowHideEffect(const core::IniDocument &ini, const QString &name, bool show);

/// The effect of the section that holds the list (a timeline event's, in the editor):
/// `Effect`/`EffectTime` (0 and 1000 when missing).
ShowHideEffect sectionShowHideEffect(const core::IniDocument &ini, const QString &section);

/// One page object as the show and hide steps see it.
struct ShowHideObject
{
    QPointer<QWidget> control;
    /// A button's animation panel and the GIF control in it.
    QPointer<QWidget> multiFunctionPanel;
    QPointer<QWidget> buttonGif;
    /// A text field's speaker handle.
    QPointer<QWidget> speaker;
};

/// What the show and hide steps need of the program that runs them. The editor and the
/// Viewer each give one; they differ in where an effect comes from, in what stops effects
/// and in whether a failing name ends a hide list.
class ShowHideHost
{
public:
    virtual ~ShowHideHost();

    virtual const core::IniDocument &projectIni() const = 0;
    /// Nothing is shown or hidden while the program closes.
    virtual bool closing() const = 0;
    /// The page runs (test mode in the editor; always in the Viewer).
    virtual bool running() const = 0;
    virtual int currentPage() const = 0;
    /// The object of that name on the page shown now; nothing when it is not there.
    virtual std::optional<ShowHideObject> findObject(const QString &name) = 0;

    /// The effect for showing or hiding `name` by the list in [section] key.
    virtual ShowHideEffect effectFor(const QString &section, const QString &key, const QString &name,
                                     bool show) = 0;
    /// Set while shows with an effect and all hides are to be left out.
    virtual bool skipEffects() const = 0;
    /// True when a name that fails ends the rest of a hide list.
    virtual bool hideListStopsAtFailure() const = 0;

    /// Shows the object in its pop-up window when it is a pop-up object; true when done.
    virtual bool showPopUp(const QString &name) = 0;
    /// Closes the pop-up windows that show the object.
    virtual void closePopUpsOf(const QString &name);
    /// The receiving text field, and the field whose answer panel shows.
    virtual QWidget *textReceiver() const = 0;
    virtual void setTextReceiver(QWidget *field) = 0;
    virtual void forgetTextReceiver() = 0;
    virtual QWidget *answerPanelField() const = 0;
    virtual void setAnswerPanelField(QWidget *field) = 0;
    /// The text-answer panel `pnlSletTekst` and its OK button `btnOkRightText`; null where the
    /// window has none.
    virtual QWidget *answerPanel() const = 0;
    virtual QWidget *answerOkButton() const = 0;
    virtual void hideAnswerPanel() = 0;
    /// A receiving field was just emptied: the editor gives it its stored font again for what
    /// is typed; the Viewer's keeps the one its builder gave it at the page's scale.
    virtual void textReceiverEmptied(QWidget *field);
    /// Starts a button's animation (its GIF, animated) in its panel, which shows.
    virtual void animateButton(const ShowHideObject &object);
    /// Stops a button's animation and hides its panel.
    virtual void stopButtonAnimation(const ShowHideObject &object);
    /// True when the video control has been moved off the main window into the video
    /// window; closeVideoWindow() then closes that window.
    virtual bool videoOffMainWindow(QWidget *video) const = 0;
    virtual void closeVideoWindow() = 0;
    /// Waits, with other events running meanwhile.
    virtual void wait(int milliseconds);
    /// Plays the effect over the control's rectangle on its parent while the control is
    /// made visible or invisible; a fresh effect each time, so the page transition keeps
    /// its own.
    virtual void runEffect(const ShowHideEffect &effect, QWidget *control, bool visible);
    /// After a list that named objects: the editor draws its background-copying labels
    /// again, the Viewer its gaze regions and bubbles.
    virtual void afterList(bool show) { Q_UNUSED(show); }
    /// The name of the selected object (its tag when it has one) and what follows when a
    /// hide list hid it: the scanning frame stops.
    virtual QString selectedName() const { return QString(); }
    virtual void selectedObjectHidden() {}
};

/// Shows every object named in [section] key, a blank-separated list; a failure of one
/// name is ignored and the next is shown. Nothing while the program closes.
void ShowObjectsFromKey(ShowHideHost &host, const QString &section, const QString &key);

/// Hides every object named in [section] key; whether a failing name ends the list is the
/// host's choice. Nothing while the program closes.
void HideObjectsFromKey(ShowHideHost &host, const QString &section, const QString &key);

/// A video object's `Autostart`, whose default is the page's [Video<n>] `Autostart`
/// (itself true when missing).
bool VideoAutostart(const core::IniDocument &ini, const QString &name, int page);

/// The first step of a writable text field becoming the receiver when shown: it takes the
/// focus and the caret itself (no click is made up for it). Returns the field when it asks
/// to be the receiver (`ShowTextTarget` of the field or of the page), else nullptr.
controls::TRichEditWithLinks *FocusShownTextField(QWidget *field, const core::IniDocument &ini, int page);

/// A writable text field just shown becomes the page's receiving text field when it asks to
/// (`FocusShownTextField`): the one before loses its border, this one is bordered by
/// `ReceiverAddFrame`, emptied and focused; the answer panel moves under it and shows by its
/// `ShowOkButton`, `ShowBackSpace` and `ShowDeleteTextButton`, the OK button when it also has a
/// `RightText`.
void SetUpTextReceiver(ShowHideHost &host, QWidget *field);

} // namespace quorelle::media
