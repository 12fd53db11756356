#pragma once

// The road of a counted press, as the editor's test mode and the Viewer both run it: the
// fixed order of the object's link, its special buttons, its click sound and its point,
// and what the special button codes ask of the program. Each program hands in its steps.

#include "core/play/click_links.h"

#include <QString>

#include <functional>

namespace quorelle::core {

/// What a `WWButton` code does to every video of the page.
enum class VideoCommand { None, Play, Stop, Pause };
/// The command of a `WWButton` value (compared lower-cased); None when the program gives
/// the code no effect.
VideoCommand VideoCommandOfCode(const QString &value, ClickProgram program);

/// The line reader's command that an `SLDButton` value runs ("btnSLDForwardClick",
/// "PopupMenuSLD", ...), compared lower-cased; empty when the program gives it no effect.
QString LineReaderCommandOfCode(const QString &value, ClickProgram program);

/// The `Function` codes a click acts on.
enum class FunctionCommand { None, BlendOn, BlendOff, ClipboardPaste, DropboxPaste, Speak, SpeakAll, ShowLogResults };
/// The command of a `Function` value (compared lower-cased); None when the program gives
/// the code no effect.
FunctionCommand FunctionCommandOfCode(const QString &value, ClickProgram program);

/// True when a `CRWButton` or `KB_Button` value asks for its swap: the editor reads them in
/// any letter case, the Viewer only exactly as written ("crw:swap", "key:swap").
bool IsSwapButtonCode(QLatin1String key, const QString &value, ClickProgram program);

/// A letter button's (`AKey`) caption in the case the key-swap button chose.
QString KeyCaseCaption(const QString &caption, bool upper);

/// The steps of one click. Empty steps do nothing; empty queries answer false.
struct ClickExecutionSteps
{
    ClickProgram program = ClickProgram::Editor;
    /// False once the pressed control has left the page: the pending click dies with it.
    std::function<bool()> pressedControlAlive;
    /// Makes the pressed control the selection for the click's steps: the pointer may have
    /// entered another object since the press, and entering selects it. Not run when the
    /// selection was cleared since: that drops the click.
    std::function<void()> selectPressedControl;
    /// Gives the selection back to what the pointer is on, once the click's steps are done.
    std::function<void()> restoreSelection;
    std::function<bool()> closing;
    /// A control is selected (the page surface and the arrows count).
    std::function<bool()> controlSelected;
    std::function<void()> stopTimer;
    std::function<void()> runLink;
    std::function<void()> videoButton;
    std::function<void()> lineReaderButton;
    /// The Viewer stops here when the link or a button began the program's end.
    bool stopWhenClosingBeforeButtons = false;
    std::function<bool()> buttonSelected;
    /// A key of the selected object's section ("" when absent).
    std::function<QString(QLatin1String key)> selectedValue;
    /// "crw:swap": the crossword style swaps and the button shows the new one.
    std::function<void()> swapCrossword;
    std::function<void()> toggleKeyCase;
    std::function<void()> functionButton;
    std::function<void()> afterFunctions;
    /// Only a page object (not the page surface, not an arrow) gets a sound and a point.
    std::function<bool()> pageObjectSelected;
    std::function<bool()> clickSoundAllowed;
    std::function<void()> clickSound;
    std::function<void()> score;
};

/// Binds a click's `selectPressedControl` and `restoreSelection` steps over a program's
/// selection (a `Ctrl` and an `sTag`), for the control that was pressed. Lives as long as
/// the click runs.
template <typename Selection, typename Pointer>
class PressedControlSelection
{
public:
    PressedControlSelection(Selection &selection, const Pointer &pressed) : m_selection(selection), m_pressed(pressed) {}

    void bind(ClickExecutionSteps &steps)
    {
        steps.selectPressedControl = [this] {
            if (m_selection.Ctrl == m_pressed)
                return;
            m_entered = m_selection.Ctrl;
            m_enteredTag = m_selection.sTag;
            m_selection.Ctrl = m_pressed;
            m_selection.sTag.clear();
        };
        // Only a selection the click left as it was goes back: a page turn has cleared it.
        steps.restoreSelection = [this] {
            if (m_entered && m_selection.Ctrl == m_pressed) {
                m_selection.Ctrl = m_entered;
                m_selection.sTag = m_enteredTag;
            }
        };
    }

private:
    Selection &m_selection;
    const Pointer &m_pressed;
    Pointer m_entered;
    QString m_enteredTag;
};

/// Runs a click in its fixed order. The timer stops on every firing: a click runs once,
/// or not at all when its control is gone or nothing is selected.
void RunClickExecution(const ClickExecutionSteps &steps);

} // namespace quorelle::core
