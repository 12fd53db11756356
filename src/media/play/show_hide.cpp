/*
 * Shows or hides the page objects named in a settings list, one after another, with the project
 * and page reached through the host. ShowObjectsFromKey and HideObjectsFromKey read the names and
 * hand each to showOne or hideOne, which look the object up, ask the host for its effect and take
 * either a direct path for effect 0 or the transition in runEffect. A shown text field also passes
 * through SetUpTextReceiver, which makes it the receiving field and places the answer panel.
 * Effects and waits let other events run, so a control found earlier may be gone afterwards and is
 * tested or looked up again.
 */
#include "media/play/show_hide.h"
#include "controls/page/transition_controller.h"

#include "controls/objects/gif.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/page/transition_effect.h"
#include "core/play/event_keys.h"
#include "core/play/object_effect_rules.h"
#include "core/play/transitions/transition_effects.h"
#include "core/project/ini_document.h"
#include "media/play/pop_up_list.h"
#include "platform/wait.h"

#include <QFrame>
#include <QSignalBlocker>
#include <QtGlobal>

#include <algorithm>
#include <exception>

namespace quorelle::media {

namespace {

void restartGif(QWidget *control)
{
    // Switching off first makes the second call a real change even when the GIF is already
    // running; a null control or one of another type is left alone.
    if (auto *gif = qobject_cast<controls::TGif *>(control)) {
        gif->setAnimate(false);
        gif->setAnimate(true);
    }
}

void stopGif(QWidget *control)
{
    if (auto *gif = qobject_cast<controls::TGif *>(control))
        gif->setAnimate(false);
}

controls::TWindowsMediaPlayer2 *videoOf(QWidget *control)
{
    return qobject_cast<controls::TWindowsMediaPlayer2 *>(control);
}

bool isTextField(QWidget *control)
{
    return qobject_cast<controls::TRichEditWithLinks *>(control) != nullptr;
}

void startVideoWhenAutostart(ShowHideHost &host, const QString &name, QWidget *control)
{
    if (auto *video = videoOf(control)) {
        if (VideoAutostart(host.projectIni(), name, host.currentPage()))
            video->play();
    }
}

/// Waits in short rounds that end as soon as the program's closing has begun.
void waitUnlessClosing(ShowHideHost &host, int milliseconds)
{
    // A wait of 250 ms runs as rounds of 100, 100 and 50, so closing is noticed after about one
    // round. The length must not be negative, since it is compared unsigned; the caller here
    // passes a delay above 0.
    constexpr int roundMs = 100;
    const quint32 start = platform::tickCount();
    for (quint32 passed = 0; passed < quint32(milliseconds) && !host.closing(); passed = platform::TicksSince(start))
        host.wait(int(qMin<quint32>(quint32(milliseconds) - passed, roundMs)));
}

void hideOne(ShowHideHost &host, const QString &section, const QString &key, const QString &name,
             const QString &selected)
{
    // Pop-up windows go first, even when the page has no object of that name.
    host.closePopUpsOf(name);
    const std::optional<ShowHideObject> found = host.findObject(name);
    if (found && found->control) {
        QWidget *control = found->control;
        const ShowHideEffect effect = host.effectFor(section, key, name, false);
        // The receiver is forgotten before the early returns below, so this holds for a field that
        // is already hidden too.
        if (host.textReceiver() == control)
            host.forgetTextReceiver();
        const bool popUpObject = host.projectIni().readBool(name, QStringLiteral("ShowPopUp"), false);
        // isHidden looks at the control's own state: one that is out of sight just because its
        // parent is hidden still goes through the steps.
        if (control->isHidden() && !popUpObject)
            return;
        if (host.skipEffects())
            return;
        if (host.answerPanelField() == control) {
            // A failure to hide the answer panel is swallowed here so that the field itself is
            // still hidden.
            try {
                host.hideAnswerPanel();
            } catch (const std::exception &) {
            }
        }
        controls::TWindowsMediaPlayer2 *video = videoOf(control);
        if (effect.number == 0) {
            if (popUpObject) {
                host.closePopUpsOf(name);
            } else {
                control->hide();
                if (video && host.videoOffMainWindow(control))
                    host.closeVideoWindow();
                if (found->multiFunctionPanel)
                    host.stopButtonAnimation(*found);
            }
            if (host.running()) {
                stopGif(control);
                if (video)
                    video->stop();
            }
            return;
        }
        // With an effect, the video's panel and its separate window go before the transition
        // starts; the button step below therefore leaves videos out.
        if (video) {
            if (found->multiFunctionPanel)
                found->multiFunctionPanel->hide();
            if (host.videoOffMainWindow(control))
                host.closeVideoWindow();
        }
        if (found->multiFunctionPanel && !video)
            host.stopButtonAnimation(*found);
        // GIF and video stop ahead of the transition, so neither keeps running while the effect
        // plays.
        if (host.running()) {
            stopGif(control);
            if (video)
                video->stop();
        }
        if (popUpObject)
            host.closePopUpsOf(name);
        else
            host.runEffect(effect, control, false);
    }
    if (!selected.isEmpty() && name == selected)
        host.selectedObjectHidden();
}

} // namespace

ShowHideHost::~ShowHideHost() = default;

void ShowHideHost::closePopUpsOf(const QString &name)
{
    ClosePopUpOf(name);
}

void ShowHideHost::animateButton(const ShowHideObject &object)
{
    if (object.buttonGif) {
        restartGif(object.buttonGif);
        object.buttonGif->show();
    }
    if (object.multiFunctionPanel) {
        object.multiFunctionPanel->show();
        object.multiFunctionPanel->raise();
    }
}

void ShowHideHost::stopButtonAnimation(const ShowHideObject &object)
{
    if (object.buttonGif)
        stopGif(object.buttonGif);
    if (object.multiFunctionPanel)
        object.multiFunctionPanel->hide();
}

void ShowHideHost::textReceiverEmptied(QWidget *)
{
}

void ShowHideHost::wait(int milliseconds)
{
    // A negative time is raised to 0 before the conversion, as -1 would otherwise become a wait of
    // 4,294,967,295 ms.
    platform::WaitWithMessages(quint32(std::max(0, milliseconds)));
}

void ShowHideHost::runEffect(const ShowHideEffect &effect, QWidget *control, bool visible)
{
    // The list's effect keeps the duration, so that a later page change with this effect and
    // no duration of its own runs as long; the run itself uses an effect of its own, since a
    // page change or another show may run while this one lets events through.
    controls::transitionList().effect(effect.number).setDuration(effect.duration);
    controls::TransitionEffect transition(effect.number);
    transition.setDuration(effect.duration);
    // The order matters: prepare runs while the control still has its old visibility, then the
    // visibility changes, then the effect plays. The geometry is in the parent's coordinates,
    // matching the widget passed with it.
    transition.prepare(control->parentWidget(), control->geometry());
    control->setVisible(visible);
    // The effect's destructor takes the preparation back even when the run fails.
    transition.execute();
}

ShowHideEffect checkedShowHideEffect(int number, int duration)
{
    return {core::checkedTransitionEffect(number), core::checkedTransitionDuration(duration)};
}

ShowHideEffect objectShowHideEffect(const core::IniDocument &ini, const QString &name, bool show)
{
    const QString effectKey = show ? core::keys::ShowEffect : core::keys::HideEffect;
    const QString timeKey = show ? core::keys::ShowEffectTime : core::keys::HideEffectTime;
    // The default of 1000 covers a missing time key; a stored 0 is a value of its own and ends up
    // as 1 ms.
    return checkedShowHideEffect(ini.readInteger(name, effectKey, 0), ini.readInteger(name, timeKey, 1000));
}

ShowHideEffect sectionShowHideEffect(const core::IniDocument &ini, const QString &section)
{
    return checkedShowHideEffect(ini.readInteger(section, QStringLiteral("Effect"), 0),
                                 ini.readInteger(section, QStringLiteral("EffectTime"), 1000));
}

bool VideoAutostart(const core::IniDocument &ini, const QString &name, int page)
{
    // The page's value is read first because it is the object's default: with false on the page,
    // an object without the key does not start, while one that stores true does.
    const bool pageDefault = ini.readBool(core::videoSection(page), QStringLiteral("Autostart"), true);
    return ini.readBool(name, QStringLiteral("Autostart"), pageDefault);
}

/// The receiving field's single border.
static void setReceiverBox(QWidget *field, bool box)
{
    // A field that is not a QFrame keeps its look.
    if (auto *frame = qobject_cast<QFrame *>(field)) {
        frame->setFrameShape(box ? QFrame::Box : QFrame::NoFrame);
        frame->setLineWidth(1);
    }
}

/// The steps for one object of a show list.
static void showOne(ShowHideHost &host, const QString &section, const QString &key, const QString &name)
{
    // Pop-up objects are finished here, before the lookup, and need no control on the page.
    if (host.showPopUp(name))
        return;
    const std::optional<ShowHideObject> found = host.findObject(name);
    if (!found || !found->control)
        return;
    // Held as a QPointer because the effect and the delay below run events that may destroy the
    // control.
    QPointer<QWidget> control = found->control;
    const ShowHideEffect effect = host.effectFor(section, key, name, true);

    // Effect 0 shows at once: skipEffects does not hold it back and ShowDelay is not read.
    if (effect.number == 0) {
        restartGif(control);
        startVideoWhenAutostart(host, name, control);
        control->show();
        if (found->buttonGif)
            host.animateButton(*found);
        SetUpTextReceiver(host, control);
        return;
    }
    if (host.skipEffects())
        return;
    host.runEffect(effect, control, true);
    if (!control)
        return;
    if (found->multiFunctionPanel)
        host.animateButton(*found);
    if (host.running())
        restartGif(control);
    const bool textField = isTextField(control);
    if (textField)
        SetUpTextReceiver(host, control);
    const int delay = core::ObjectDelayMilliseconds(host.projectIni().readInteger(name, QStringLiteral("ShowDelay"), 0));
    if (delay > 0) {
        waitUnlessClosing(host, delay);
        // Other events ran during the wait; one of them may have changed the page.
        const std::optional<ShowHideObject> still = host.findObject(name);
        // The same name may now belong to another control, for instance on a new page, so finding
        // the name is not enough; it must still be this control.
        if (!control || !still || still->control != control)
            return;
    }
    if (textField) {
        // Looked up afresh, since the speaker in the first result may be out of date after the
        // events in between. It appears after the delay, though the field became the receiver
        // before it.
        const std::optional<ShowHideObject> now = host.findObject(name);
        if (now && now->speaker)
            now->speaker->show();
    }
    // On this path a video starts last, once the transition and the delay are over.
    startVideoWhenAutostart(host, name, control);
}

void ShowObjectsFromKey(ShowHideHost &host, const QString &section, const QString &key)
{
    if (host.closing())
        return;
    const QStringList names = core::readObjectList(host.projectIni(), section, key);
    if (names.isEmpty())
        return;
    for (const QString &name : names) {
        // Closing may begin during the effect or wait of the name before. The rest of the list is
        // then dropped, but afterList still runs.
        if (host.closing())
            break;
        try {
            showOne(host, section, key, name);
        } catch (const std::exception &e) {
            qWarning("Showing %s failed: %s", qPrintable(name), e.what());
        }
    }
    host.afterList(true);
}

void HideObjectsFromKey(ShowHideHost &host, const QString &section, const QString &key)
{
    if (host.closing())
        return;
    // Read before the first hide, so every name is compared with the selection as it stood when
    // the list began.
    const QString selected = host.selectedName();
    const QStringList names = core::readObjectList(host.projectIni(), section, key);
    if (names.isEmpty())
        return;
    for (const QString &name : names) {
        if (host.closing())
            break;
        try {
            hideOne(host, section, key, name, selected);
        } catch (const std::exception &e) {
            qWarning("Hiding %s failed: %s", qPrintable(name), e.what());
            // A failure is logged either way; the host decides whether the remaining names are
            // still hidden.
            if (host.hideListStopsAtFailure())
                break;
        }
    }
    host.afterList(false);
}

controls::TRichEditWithLinks *FocusShownTextField(QWidget *field, const core::IniDocument &ini, int page)
{
    auto *text = qobject_cast<controls::TRichEditWithLinks *>(field);
    if (!text)
        return nullptr;
    const QString name = text->objectName();
    // A missing Readonly counts as true, so such a field gets neither focus nor caret.
    if (ini.readBool(name, QStringLiteral("Readonly"), true))
        return nullptr;
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    // Focus and caret are already set here, so a writable field keeps them even when nullptr is
    // returned. Either key is enough: false on the field does not override true on the page.
    if (!ini.readBool(name, QStringLiteral("ShowTextTarget"), false)
        && !ini.readBool(core::pageSection(page), QStringLiteral("ShowTextTarget"), false))
        return nullptr;
    return text;
}

void SetUpTextReceiver(ShowHideHost &host, QWidget *field)
{
    const core::IniDocument &ini = host.projectIni();
    controls::TRichEditWithLinks *text = FocusShownTextField(field, ini, host.currentPage());
    if (!text)
        return;
    const QString name = text->objectName();
    // When the same field is shown again its border is left for the ReceiverAddFrame step below.
    if (QWidget *previous = host.textReceiver(); previous && previous != text)
        setReceiverBox(previous, false);
    host.setTextReceiver(text);
    setReceiverBox(text, ini.readBool(name, QStringLiteral("ReceiverAddFrame"), true));
    text->setReadOnly(false);
    {
        // The emptying is the program's, not the learner's: it is no change of the text to
        // save over the field's file, nor an answer to judge.
        const QSignalBlocker quiet(text);
        text->clear();
        host.textReceiverEmptied(text);
    }
    // The focus is asked for again once the field is writable and empty, provided it is really on
    // screen.
    if (text->isVisible())
        text->setFocus();

    const bool ok = ini.readBool(name, QStringLiteral("ShowOkButton"), true);
    const bool backspace = ini.readBool(name, QStringLiteral("ShowBackSpace"), true);
    const bool erase = ini.readBool(name, QStringLiteral("ShowDeleteTextButton"), true);
    if (QWidget *panel = host.answerPanel()) {
        // The panel lies on the main window; the field may lie on a panel of the page.
        QWidget *window = panel->parentWidget();
        const QPoint below(0, text->height());
        // mapTo needs an ancestor, hence the test. A field 30 high at (10, 20) on a panel at (100,
        // 50) of the window puts the answer panel at (110, 100). Otherwise the field's position in
        // its own parent is used.
        panel->move(window && window->isAncestorOf(text) ? text->mapTo(window, below) : text->pos() + below);
        panel->setVisible(ok || backspace || erase);
        if (panel->isVisible())
            panel->raise();
    }
    // Recorded even without a panel; hideOne compares against it to decide whether hiding this
    // field also hides the panel.
    host.setAnswerPanelField(text);
    // The text xyzv marks a missing RightText: without a right answer the OK button stays hidden,
    // even when ShowOkButton is true and the panel shows.
    if (QWidget *okButton = host.answerOkButton())
        okButton->setVisible(ok && ini.readString(name, core::keys::RightText, QStringLiteral("xyzv")) != QLatin1String("xyzv"));
}

} // namespace quorelle::media
