#pragma once

#include "core/base/status.h"

#include <QString>

namespace quorelle::core {
class IniDocument;
enum class ClickProgram;
} // namespace quorelle::core
namespace quorelle::controls {
class TRichEditWithLinks;
}

namespace quorelle::media {

/// What a button's `Function` asks of the program that plays the page.
class FunctionButtonHost
{
public:
    virtual ~FunctionButtonHost();

    virtual core::IniDocument &projectIni() = 0;
    /// Which program's codes run (the paste commands are the editor's).
    virtual core::ClickProgram program() const = 0;
    /// The text field of that name on the main window, or none.
    virtual controls::TRichEditWithLinks *textField(const QString &name) = 0;
    /// Shows the current page again, as a page change does.
    virtual void showPageAgain() = 0;
    virtual void speak(const QString &text) = 0;
    virtual void speakAllTextFields() = 0;
    virtual void showLogResults() = 0;
    /// A paste into `field` is kept in the field's text file.
    virtual void keepPastedText(controls::TRichEditWithLinks *field);
    /// Writes the project file when the command changed it: the editor writes its document,
    /// the Viewer puts only its own changes into the file as it is on disk, which the editor
    /// may have saved meanwhile.
    virtual core::Status writeProject() = 0;
};

/// Runs the `Function` of the button `name`: shuffling on or off, pasting into a text field
/// from the clipboard or the Dropbox folder, reading aloud, the log's results; then the
/// project file is written when the command changed it (a failed write is reported).
void RunFunctionButton(FunctionButtonHost &host, const QString &name);

} // namespace quorelle::media
