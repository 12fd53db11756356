/*
 * Runs the commands that an author has put on buttons when they are clicked in the editor. Each
 * entry point takes the selected object's name, and most read a lower-cased code from that
 * object's section of the project file and act only if the code is known for the editor program.
 * General function buttons go through a host object to the shared media code, while video,
 * line-reader, crossword and key-case buttons are handled here. Without a selection, or while the
 * main window is closing, each command does nothing.
 */
#include "editor/events/function_buttons.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "core/files/safe_names.h"
#include "core/files/write_report.h"
#include "core/play/click_execution.h"
#include "core/play/click_links.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/templates/crossword_layout.h"
#include "core/text/rtf/rich_text_file.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_runtime.h"
#include "editor/common/play/text_to_speech.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/pages/page_videos.h"
#include "editor/objects/text_field_content.h"
#include "media/page/function_buttons.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>

#include <optional>

namespace quorelle::editor {

namespace {

namespace clickkeys = core::clickkeys;

/// The selected object's name, or nothing while closing or without a selection.
std::optional<QString> functionButtonsSelectedName(MainWindowServices *w)
{
    // The order matters: the window pointer is tested before it is used. A returned name therefore
    // also proves to the callers that `w` and the selected control are not null.
    if (!w || w->Closing() || !w->SelectObject().Ctrl)
        return std::nullopt;
    return w->SelectObject().Ctrl->objectName();
}

QString lowerValue(MainWindowServices *w, const QString &name, QLatin1String key)
{
    // Lower case makes the codes independent of how they were typed in the project file. A missing
    // key gives an empty string.
    return w->ProjectIni().readString(name, key, QString()).toLower();
}

bool runs(QLatin1String key, const QString &value)
{
    // A code counts only if the table has an entry for this key and value in the editor; one meant
    // for another program is not run here.
    return core::FindFunctionCode(key, value, core::ClickProgram::Editor) != nullptr;
}

// The paste commands keep what they pasted: the field's text file is saved (a failure is
// left for the next save of the field).
void keepPastedText(controls::TRichEditWithLinks *field)
{
    // The write status goes to ReportWrite and is not returned, so the paste command itself
    // carries on after a failed save.
    core::ReportWrite(SaveTextFieldContent(field));
}

/// The editor's test mode runs the paste commands too and writes its own document.
class EditorFunctionButtons : public media::FunctionButtonHost
{
public:
    // Holds only a reference, so the host must not outlive the main window; ExecuteFunctionButton
    // builds it on the stack for a single run.
    explicit EditorFunctionButtons(MainWindowServices &w) : m_w(w) {}
    core::IniDocument &projectIni() override { return m_w.ProjectIni(); }
    core::ClickProgram program() const override { return core::ClickProgram::Editor; }
    controls::TRichEditWithLinks *textField(const QString &name) override { return FindTextFieldByName(name); }
    void showPageAgain() override { m_w.ShowPage(); }
    void speak(const QString &text) override { SpeakText(text); }
    void speakAllTextFields() override { SpeakTextFields(false); }
    void showLogResults() override { clickNeighbours().ShowLogResults(); }
    // The `editor::` prefix is needed: without it the name would find this member function again
    // and recurse without end.
    void keepPastedText(controls::TRichEditWithLinks *field) override { editor::keepPastedText(field); }
    core::Status writeProject() override { return m_w.ProjectIni().updateFileIfModified(); }

private:
    MainWindowServices &m_w;
};

} // namespace

controls::TRichEditWithLinks *FindTextFieldByName(const QString &name)
{
    QObject *found = nullptr;
    // Two different failures give the same null: no control of that name, and a control that is
    // not a text field, which the cast below rejects.
    if (!FindMainFormControl(name, &found))
        return nullptr;
    return qobject_cast<controls::TRichEditWithLinks *>(found);
}

void ExecuteFunctionButton()
{
    MainWindowServices *w = mainWindow();
    if (const std::optional<QString> name = functionButtonsSelectedName(w)) {
        EditorFunctionButtons host(*w);
        media::RunFunctionButton(host, *name);
    }
}

void ExecuteVideoControlButton()
{
    MainWindowServices *w = mainWindow();
    const std::optional<QString> name = functionButtonsSelectedName(w);
    if (!name)
        return;
    // An empty or unknown code is expected to come out as `None`, so a button without a video code
    // falls through to the bookmark check below.
    switch (core::VideoCommandOfCode(lowerValue(w, *name, clickkeys::WWButton), core::ClickProgram::Editor)) {
    case core::VideoCommand::Play:
        PlayAllPageVideos();
        break;
    case core::VideoCommand::Stop:
        StopAllPageVideos();
        break;
    case core::VideoCommand::Pause:
        PauseAllPageVideos();
        break;
    case core::VideoCommand::None:
        break;
    }
    // Checked in addition to the switch, not instead of it. The key's presence is what counts; its
    // value is not read, and an empty one is passed to the lookup.
    if (w->ProjectIni().valueExists(*name, clickkeys::WWButtonToBookmark)
        && runs(clickkeys::WWButtonToBookmark, QString()))
        PauseAllPageVideos();
}

void ExecuteLineReaderButton()
{
    MainWindowServices *w = mainWindow();
    const std::optional<QString> name = functionButtonsSelectedName(w);
    if (!name)
        return;
    const QString code = lowerValue(w, *name, clickkeys::SLDButton);
    // The stored code is translated to the line reader's own command word; an empty word means
    // that the code is not one for the editor, and nothing is sent.
    const QString command = core::LineReaderCommandOfCode(code, core::ClickProgram::Editor);
    if (command.isEmpty())
        return;
    // Fetched before the command runs, because the line reader may open a menu and the selection
    // can have changed by the time it returns.
    QWidget *button = w->SelectObject().Ctrl;
    clickNeighbours().LineReaderCommand(command);
    // The pop-up menu leaves a pressed button drawn pressed.
    if (code == QLatin1String("sld:settings") && button && IsButtonSelected())
        button->update();
}

void SwapCrosswordStyle()
{
    MainWindowServices *w = mainWindow();
    const std::optional<QString> name = functionButtonsSelectedName(w);
    // The code is only tested for being known; the swap itself takes no argument from it.
    if (!name || !runs(clickkeys::CRWButton, lowerValue(w, *name, clickkeys::CRWButton)))
        return;
    // The swap works on the project data in memory for the current page, so the write on the
    // following line is what brings it to disk.
    core::SwapCrosswordStyle(w->ProjectIni(), w->CurrentPage(), w->meObject());
    core::ReportWrite(w->ProjectIni().updateFileIfModified());
}

void ToggleKeyButtonCase()
{
    MainWindowServices *w = mainWindow();
    const std::optional<QString> name = functionButtonsSelectedName(w);
    if (!name || !runs(clickkeys::KB_Button, lowerValue(w, *name, clickkeys::KB_Button)))
        return;
    const bool upper = !w->UpperCaseKeys();
    // The new state is stored before the buttons are redrawn, so it holds even on a page without
    // key buttons, and the next click flips it back.
    w->setUpperCaseKeys(upper);
    const core::IniDocument &project = w->ProjectIni();
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        auto *button = qobject_cast<controls::TZelbutton *>(node->AObject);
        // Only buttons marked as keys in the project change; other buttons and other object types
        // in the list keep their captions.
        if (!button || !project.readBool(node->Navn, clickkeys::AKey, false))
            continue;
        // The caption is derived from the stored text, not from the one on screen, and the project
        // is not written to. Repeated toggling therefore cannot wear away the author's original
        // spelling.
        const QString caption = project.readString(node->Navn, clickkeys::Caption, QString());
        button->setCaption(core::KeyCaseCaption(caption, upper));
    }
}

} // namespace quorelle::editor
