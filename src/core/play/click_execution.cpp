/*
 * Runs a counted press through a fixed series of optional callbacks and translates stored button
 * codes into commands. RunClickExecution stops the timer, checks that the click still has a
 * target, selects the pressed control, hands over to runSteps and then restores the selection. The
 * code readers share knownCode, so a code without effect in the given program looks the same as an
 * unknown one. A step may change the state behind the callbacks, so closing is asked again between
 * steps.
 */
#include "core/play/click_execution.h"

namespace quorelle::core {

namespace {

template <typename F>
void run(const F &step)
{
    if (step)
        step();
}

// An unset query counts as no, so a click without a controlSelected query never gets past the
// check in RunClickExecution.
template <typename F>
bool ask(const F &query)
{
    return query && query();
}

/// The row's code when the program runs it, else empty.
QString knownCode(QLatin1String key, const QString &value, ClickProgram program)
{
    const FunctionCodeRow *row = FindFunctionCode(key, value, program);
    return row && row->code ? QString::fromLatin1(row->code) : QString();
}

void runSteps(const ClickExecutionSteps &steps)
{
    run(steps.runLink);
    run(steps.videoButton);
    run(steps.lineReaderButton);
    if (steps.stopWhenClosingBeforeButtons && ask(steps.closing))
        return;
    // selectedValue is tested as well because calling an empty std::function throws. The two codes
    // are read independently, so one button may carry both.
    if (ask(steps.buttonSelected) && steps.selectedValue) {
        if (IsSwapButtonCode(clickkeys::CRWButton, steps.selectedValue(clickkeys::CRWButton), steps.program))
            run(steps.swapCrossword);
        if (IsSwapButtonCode(clickkeys::KB_Button, steps.selectedValue(clickkeys::KB_Button), steps.program))
            run(steps.toggleKeyCase);
    }
    run(steps.functionButton);
    run(steps.afterFunctions);
    // Closing is asked again because the steps above may have begun it; sound and point are then
    // both skipped, while a disallowed sound alone leaves the point.
    if (ask(steps.closing) || !ask(steps.pageObjectSelected))
        return;
    if (ask(steps.clickSoundAllowed))
        run(steps.clickSound);
    run(steps.score);
}

} // namespace

VideoCommand VideoCommandOfCode(const QString &value, ClickProgram program)
{
    const QString code = knownCode(clickkeys::WWButton, value, program);
    if (code == QLatin1String("ww:play"))
        return VideoCommand::Play;
    if (code == QLatin1String("ww:stop"))
        return VideoCommand::Stop;
    if (code == QLatin1String("ww:pause"))
        return VideoCommand::Pause;
    return VideoCommand::None;
}

QString LineReaderCommandOfCode(const QString &value, ClickProgram program)
{
    static const struct
    {
        const char *code;
        const char *command;
    } commands[] = {
        {"sld:play", "btnSLDForwardClick"},    {"sld:back", "btnSLDBackClick"},
        {"sld:pause", "btnSLDPauseClick"},     {"sld:su", "miSLDUpSpeedClick"},
        {"sld:sd", "miSLDDownSpeedClick"},     {"sld:a/m", "miSLDAutoClick"},
        {"sld:sound", "miSLDPlaySoundClick"},  {"sld:font", "btnSLDFontClick"},
        {"sld:settings", "PopupMenuSLD"},
    };
    // In the Viewer "sld:font" comes back empty here, so no entry matches and the command is
    // empty.
    const QString code = knownCode(clickkeys::SLDButton, value, program);
    for (const auto &command : commands) {
        if (code == QLatin1String(command.code))
            return QString::fromLatin1(command.command);
    }
    return QString();
}

FunctionCommand FunctionCommandOfCode(const QString &value, ClickProgram program)
{
    static const struct
    {
        const char *code;
        FunctionCommand command;
    } commands[] = {
        {"blend:yes", FunctionCommand::BlendOn},
        {"blend:no", FunctionCommand::BlendOff},
        {"clipboard:paste", FunctionCommand::ClipboardPaste},
        {"dropbox:paste", FunctionCommand::DropboxPaste},
        {"ttt:speak", FunctionCommand::Speak},
        {"ttt:speakall", FunctionCommand::SpeakAll},
        {"log:show results", FunctionCommand::ShowLogResults},
    };
    const QString code = knownCode(clickkeys::Function, value, program);
    for (const auto &command : commands) {
        if (code == QLatin1String(command.code))
            return command.command;
    }
    return FunctionCommand::None;
}

bool IsSwapButtonCode(QLatin1String key, const QString &value, ClickProgram program)
{
    const QString code = knownCode(key, value, program);
    if (code.isEmpty())
        return false;
    // knownCode has already ignored case: "CRW:Swap" yields "crw:swap", which satisfies the editor
    // but differs from the raw value the Viewer compares.
    return program == ClickProgram::Editor || value == code;
}

QString KeyCaseCaption(const QString &caption, bool upper)
{
    return upper ? caption.toUpper() : caption.toLower();
}

void RunClickExecution(const ClickExecutionSteps &steps)
{
    // A repeating timer left running would fire for ever once the selection is gone.
    run(steps.stopTimer);
    // Unlike the queries put through ask, an unset one here lets the click go on.
    if (steps.pressedControlAlive && !steps.pressedControlAlive())
        return;
    // A selection cleared meanwhile (a press on the page, a page turn) drops the click.
    if (ask(steps.closing) || !ask(steps.controlSelected))
        return;
    // Must follow the check above: selecting first would hide that the selection had been cleared.
    run(steps.selectPressedControl);
    runSteps(steps);
    // runSteps returns early in places; as a separate function it still leads back here after each
    // of those exits.
    run(steps.restoreSelection);
}

} // namespace quorelle::core
