/*
 * Fills a set of steps with the editor's own callbacks and hands them to the shared click
 * execution. The name of the pressed control is read once at the start, while the steps for the
 * crossword button and the link sound look at the form's selection when they run.
 */
#include "editor/mainwindow/testmode/test_mode_click.h"

#include "controls/objects/zel_button.h"
#include "core/files/write_report.h"
#include "core/play/click_execution.h"
#include "core/templates/crossword_layout.h"
#include "editor/events/function_buttons.h"
#include "editor/events/object_links.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/mouse_neighbours.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "media/page/pending_click.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"

namespace quorelle::editor {

void RunTestModeClick(TMainForm &form)
{
    core::IniDocument &ini = form.ProjectIni();
    // The click belongs to the control that was pressed, not to whatever the pointer entered
    // since (entering selects); once that control has left the page, the click is dropped.
    const std::shared_ptr<media::PendingClick> click = EditorPendingClick(form);
    // A reference into the pending click, which the shared pointer above keeps alive for this
    // function. The QPointer turns null by itself when the control is deleted.
    const QPointer<QWidget> &pressed = click->pressed();
    // Copied now, so that the sound and point steps can still name the object after its control is
    // gone. A control that has already vanished gives an empty name.
    const QString name = pressed ? pressed->objectName() : QString();
    core::ClickExecutionSteps steps;
    steps.program = core::ClickProgram::Editor;
    steps.pressedControlAlive = [click] { return !click->pressed().isNull(); };
    core::PressedControlSelection pressedSelection(form.SelectObject(), pressed);
    pressedSelection.bind(steps);
    steps.closing = [&form] { return form.Closing(); };
    steps.controlSelected = [&form] { return form.SelectObject().Ctrl != nullptr; };
    steps.stopTimer = [&form] { form.timers().tiExecuteAFile->stop(); };
    steps.runLink = [] { ExecuteObjectLink(); };
    steps.videoButton = [] { ExecuteVideoControlButton(); };
    steps.lineReaderButton = [] { ExecuteLineReaderButton(); };
    steps.buttonSelected = [&form] { return qobject_cast<controls::TZelbutton *>(form.SelectObject().Ctrl) != nullptr; };
    steps.selectedValue = [&ini, name](QLatin1String key) { return ini.readString(name, key, QString()); };
    // The style is read after the swap, from the page's section, such as "Side3" for page 3; a
    // missing CWStyle counts as 0.
    steps.swapCrossword = [&form, &ini] {
        SwapCrosswordStyle();
        const QString pageSection = QStringLiteral("Side") + QString::number(form.CurrentPage());
        if (auto *button = qobject_cast<controls::TZelbutton *>(form.SelectObject().Ctrl))
            button->setCaption(core::CrosswordSwapCaption(ini.readInteger(pageSection, QStringLiteral("CWStyle"), 0) == 1));
    };
    steps.toggleKeyCase = [] { ToggleKeyButtonCase(); };
    steps.functionButton = [] { ExecuteFunctionButton(); };
    // Only a click that changed the project writes it.
    steps.afterFunctions = [&ini] { core::ReportWrite(ini.updateFileIfModified()); };
    steps.pageObjectSelected = [&form] { return form.SelectObject().Ctrl != nullptr; };
    steps.clickSoundAllowed = [] { return SoundFree().AnswerSoundFree; };
    // A clicked link plays its own sound, found by the selection's sTag. Otherwise the object's
    // sound plays only when its MemValue is 0 or missing, so an object with MemValue 2 stays
    // silent here.
    steps.clickSound = [&form, &ini, name] {
        if (form.LinkClicked)
            PlayEventSound(QStringLiteral("LinkKlik"), form.SelectObject().sTag);
        else if (ini.readInteger(name, QStringLiteral("MemValue"), 0) == 0)
            PlayEventSound(QStringLiteral("MusKlik"), name);
    };
    // A click on an object named "Button4" reports the event "Button4_MK".
    steps.score = [name] { mouseNeighbours().ScorePointEvent(name + QStringLiteral("_MK")); };
    core::RunClickExecution(steps);
}

} // namespace quorelle::editor
