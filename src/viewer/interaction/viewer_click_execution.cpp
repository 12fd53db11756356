/*
 * Carries out a click on a page object some time after the press. StartViewerClickExecution notes
 * the pressed control and starts tiExecuteAFile, which InstallViewerClickExecution must have
 * connected; the handler then fills a set of callbacks and hands them to the shared click rules,
 * which reach links, special buttons, sound and score through them. The special buttons take no
 * argument but read the current selection, so the handler binds the pressed control to it for the
 * run. Keys are read from the one project document in the viewer state.
 */
#include "viewer/interaction/viewer_click_execution.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "controls/page/page_video_commands.h"
#include "core/play/click_execution.h"
#include "core/project/ini_document.h"
#include "media/page/function_buttons.h"
#include "media/page/page_player.h"
#include "media/page/pending_click.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_links.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/interaction/viewer_sounds.h"
#include "viewer/objects/viewer_objects.h"

#include <QLabel>

#include <optional>

namespace quorelle::viewer {

namespace {

namespace clickkeys = core::clickkeys;

core::IniDocument &viewerClickExecutionIni()
{
    return viewerState().ProjectIni;
}

/// True when a page object is selected: not the page surface, not an arrow
/// (`IsAnyObjectSelected`).
bool anyObjectSelected()
{
    const QWidget *selected = viewerSelection().Ctrl;
    const TMainform *w = viewerWindows().Mainform;
    if (viewerState().Closing || !selected)
        return false;
    // Without a main window there is no surface or arrow to rule out, so any selection counts.
    return !w || (selected != w->Siden() && selected != w->Frem() && selected != w->Tilbage());
}

/// A button object is selected, told by its name (`IsButtonSelected`).
bool buttonSelected()
{
    // The left test must stay first: it rules out a null selection before the name is read.
    return anyObjectSelected() && GetViewerObjectType(viewerSelection().Ctrl->objectName()) == QLatin1String("knap");
}

/// The selected object's name, or nothing while closing or without a page object.
std::optional<QString> guardedName()
{
    if (!anyObjectSelected())
        return std::nullopt;
    return viewerSelection().Ctrl->objectName();
}

QString readKey(const QString &name, QLatin1String key)
{
    // A missing key reads as empty text, so callers cannot tell it from an empty one.
    return viewerClickExecutionIni().readString(name, key, QString());
}

/// "crw:swap": the swap, then the button names the style it switched to.
void swapCrosswordButton()
{
    SwapViewerCrosswordStyle();
    auto *button = qobject_cast<controls::TZelbutton *>(viewerSelection().Ctrl.data());
    // The swap is already done here; a selected object that is not a button merely gets no new
    // caption.
    if (!button)
        return;
    // Read after the swap, so it is the new style: 1 gives "Match", any other value or a missing
    // key the translated word.
    const bool match = viewerClickExecutionIni().readInteger(PageSection(viewerState().CurrentPage), clickkeys::CWStyle, 0) == 1;
    button->setCaption(match ? QStringLiteral("Match") : TranslateViewerText(QStringLiteral("Træk")));
}

void playClickSound(const QString &name)
{
    const ViewerSelection &selection = viewerSelection();
    // A clicked link plays its sound under the selection's sTag instead of the object's name,
    // whatever MemValue says. Otherwise a missing MemValue counts as 0 and plays, while a value of
    // 2 keeps the click silent.
    if (selection.LinkClicked)
        PlayViewerEventSound(QStringLiteral("LinkKlik"), selection.sTag);
    else if (viewerClickExecutionIni().readInteger(name, QStringLiteral("MemValue"), 0) == 0)
        PlayViewerEventSound(QStringLiteral("MusKlik"), name);
}

/// The Viewer's copy of the project may be one the editor has open: only what the click
/// changed goes into the file as it is on disk.
class ViewerFunctionButtons : public media::FunctionButtonHost
{
public:
    core::IniDocument &projectIni() override { return viewerClickExecutionIni(); }
    core::ClickProgram program() const override { return core::ClickProgram::Viewer; }
    controls::TRichEditWithLinks *textField(const QString &name) override { return FindTextFieldByName(name); }
    void showPageAgain() override { Sideskift(); }
    void speak(const QString &text) override
    {
        // The behaviour is a slot filled from elsewhere and may be empty; calling an empty
        // std::function would throw.
        if (pageBehaviours().SpeakText)
            pageBehaviours().SpeakText(text);
    }
    void speakAllTextFields() override { SpeakTextFields(false); }
    void showLogResults() override
    {
        if (pageBehaviours().ShowLogResults)
            pageBehaviours().ShowLogResults();
    }
    core::Status writeProject() override { return viewerClickExecutionIni().updateFileWithOwnChanges(); }
};

} // namespace

void InstallViewerClickExecution(TMainform &form)
{
    platform::Timer *execute = form.timer(QStringLiteral("tiExecuteAFile"));
    // The form is captured by reference and is also the connection's context, so the handler
    // cannot run after the form is destroyed.
    QObject::connect(execute, &platform::Timer::timeout, &form, [&form] { form.tiExecuteAFileTimer(); });
}

void StartViewerClickExecution(QWidget *control)
{
    // The control is noted before the timer starts, since the handler finds it only through the
    // pending click. Without a player the timer still starts, and the handler then works with a
    // fresh pending click.
    if (media::PagePlayer *player = ViewerPagePlayer())
        player->pendingClick().setControl(control);
    if (TMainform *w = viewerWindows().Mainform)
        w->timer(QStringLiteral("tiExecuteAFile"))->start();
}

void TMainform::tiExecuteAFileTimer()
{
    ViewerState &state = viewerState();
    // The click belongs to the control that was pressed, not to whatever the pointer entered
    // since (entering selects); once that control has left the page, the click is dropped.
    media::PagePlayer *player = ViewerPagePlayer();
    // Held through the click's waits, in which the page may be left and its run deleted.
    const std::shared_ptr<media::PendingClick> click =
        player ? player->pendingClickHandle() : std::make_shared<media::PendingClick>();
    const QPointer<QWidget> &pressed = click->pressed();
    // Copied now, so that the key reads, the sound and the score still have the name if an earlier
    // step deletes the control. It is empty when no control is left.
    const QString name = pressed ? pressed->objectName() : QString();
    core::ClickExecutionSteps steps;
    steps.program = core::ClickProgram::Viewer;
    // Asked anew at each call, because a step may wait or change the page and the control can
    // vanish in between. The captured handle keeps the pending click itself alive.
    steps.pressedControlAlive = [click] { return !click->pressed().isNull(); };
    // A local that must stay in scope until RunClickExecution returns, because the steps are bound
    // to it.
    core::PressedControlSelection pressedSelection(viewerSelection(), pressed);
    pressedSelection.bind(steps);
    steps.closing = [&state] { return state.Closing; };
    steps.controlSelected = [] { return !viewerSelection().Ctrl.isNull(); };
    steps.stopTimer = [this] { timer(QStringLiteral("tiExecuteAFile"))->stop(); };
    steps.runLink = [] {
        if (pageBehaviours().RunObjectLink)
            pageBehaviours().RunObjectLink();
    };
    steps.videoButton = [] { ExecuteViewerVideoButton(); };
    steps.lineReaderButton = [] { ExecuteViewerSlideshowButton(); };
    steps.stopWhenClosingBeforeButtons = true;
    steps.buttonSelected = [] { return buttonSelected(); };
    steps.selectedValue = [name](QLatin1String key) { return readKey(name, key); };
    steps.swapCrossword = [] { swapCrosswordButton(); };
    steps.toggleKeyCase = [] { ToggleViewerKeyCase(); };
    steps.functionButton = [] { ExecuteViewerFunctionButton(); };
    steps.pageObjectSelected = [] { return anyObjectSelected(); };
    // Read when the rule asks, not when the click begins, so a flag changed by an earlier step
    // counts.
    steps.clickSoundAllowed = [&state] { return ViewerSoundFlags().AnswerSoundFree; };
    steps.clickSound = [name] { playClickSound(name); };
    // The suffix marks the event as a mouse click's: an object named "Knap3" is scored as
    // "Knap3_MK". Nothing is scored until the hook is set.
    steps.score = [name] {
        if (viewerMouseHooks().ScoreViewerEvent)
            viewerMouseHooks().ScoreViewerEvent(name + QStringLiteral("_MK"));
    };
    // Nothing above has run yet apart from the lookups and the binding; the order of the steps,
    // and which are passed over, is decided in this call.
    core::RunClickExecution(steps);
}

void ExecuteViewerVideoButton()
{
    const std::optional<QString> name = guardedName();
    if (!name)
        return;
    const core::VideoCommand command = core::VideoCommandOfCode(readKey(*name, clickkeys::WWButton), core::ClickProgram::Viewer);
    // An object whose code is no video command ends here, so the click can offer each object to
    // this function without testing it first.
    if (command == core::VideoCommand::None)
        return;
    // The command goes to the whole page, not just to the selected button. An object without a
    // control stands in the list as null.
    QList<QWidget *> objects;
    for (const TMyObject &node : viewerObjects())
        objects << node.AObject.data();
    controls::ApplyVideoCommand(objects, command);
}

void ExecuteViewerSlideshowButton()
{
    const std::optional<QString> name = guardedName();
    if (!name)
        return;
    const QString code = readKey(*name, clickkeys::SLDButton);
    const QString command = core::LineReaderCommandOfCode(code, core::ClickProgram::Viewer);
    if (command.isEmpty())
        return;
    // Held weakly, as the command may open a menu and the button may be gone when it closes; the
    // name above is a copy and stays usable.
    QPointer<QWidget> button = viewerSelection().Ctrl;
    if (pageBehaviours().LineReaderCommand)
        pageBehaviours().LineReaderCommand(command);
    // The pop-up menu leaves a pressed button drawn pressed.
    if (code.toLower() == QLatin1String("sld:settings") && button && GetViewerObjectType(*name) == QLatin1String("knap"))
        button->update();
}

void ToggleViewerKeyCase()
{
    ViewerState &state = viewerState();
    // The flag turns before the loop because ViewerKeyCaption reads it; the other way round the
    // captions would get the old case.
    state.KeyCaseUpper = !state.KeyCaseUpper;
    for (const TMyObject &node : viewerObjects()) {
        auto *button = qobject_cast<controls::TZelbutton *>(node.AObject.data());
        // Only buttons marked as letter keys follow; the others keep their captions. The new
        // caption is made from the one on show.
        if (button && viewerClickExecutionIni().readBool(node.Navn, clickkeys::AKey, false))
            button->setCaption(ViewerKeyCaption(button->caption()));
    }
}

void ExecuteViewerFunctionButton()
{
    // The host lives for this one call and holds no state of its own: it works on the shared
    // project document, so changes stay after it is gone.
    if (const std::optional<QString> name = guardedName()) {
        ViewerFunctionButtons host;
        media::RunFunctionButton(host, *name);
    }
}

controls::TRichEditWithLinks *FindTextFieldByName(const QString &name)
{
    // An empty name is refused because findChild would then settle on an unnamed or arbitrary
    // component.
    TMainform *w = viewerWindows().Mainform;
    if (viewerState().Closing || !w || name.isEmpty())
        return nullptr;
    // The first component of that name decides: another kind of object is no text field.
    return qobject_cast<controls::TRichEditWithLinks *>(w->findChild<QObject *>(name));
}

QString ViewerKeyCaption(const QString &caption)
{
    // The case is taken from the flag at each call, so captions made earlier do not follow a later
    // turn by themselves; ToggleViewerKeyCase sets them again.
    return core::KeyCaseCaption(caption, viewerState().KeyCaseUpper);
}

} // namespace quorelle::viewer
