/*
 * Carries out the command stored under a button's name in the project. The stored code is
 * translated for the host's program, and the matching case either changes the project, fills a
 * text field or calls the host to speak or show something. Cases that run to their end reach the
 * project write at the bottom, while a paste or reading aloud that lacks its field, folder or file
 * returns before it.
 */
#include "media/page/function_buttons.h"

#include "controls/objects/rich_edit_with_links.h"
#include "core/files/safe_names.h"
#include "core/files/write_report.h"
#include "core/play/click_execution.h"
#include "core/play/click_links.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/text/rtf/rich_text_file.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include <optional>

namespace quorelle::media {

FunctionButtonHost::~FunctionButtonHost() = default;

// By default a paste stays in the field alone; a host that stores the text overrides this.
void FunctionButtonHost::keepPastedText(controls::TRichEditWithLinks *)
{
}

void RunFunctionButton(FunctionButtonHost &host, const QString &name)
{
    namespace clickkeys = core::clickkeys;
    core::IniDocument &project = host.projectIni();
    // A button without the key looks up a field named "notfound", so each caller checks the result
    // for null. The lambda holds references to this call's locals and must not outlive it.
    const auto targetField = [&](QLatin1String key) {
        return host.textField(project.readString(name, key, QStringLiteral("notfound")));
    };
    switch (core::FunctionCommandOfCode(project.readString(name, clickkeys::Function, QString()), host.program())) {
    case core::FunctionCommand::BlendOn:
        // Shuffling is on unless the project says otherwise, so removing the key is enough to turn
        // it on; turning it off needs a stored false.
        project.deleteKey(QStringLiteral("Project"), clickkeys::DoBlend);
        // Follows the change of the key, since the page has to be built with the new setting.
        host.showPageAgain();
        break;
    case core::FunctionCommand::BlendOff:
        project.writeBool(QStringLiteral("Project"), clickkeys::DoBlend, false);
        host.showPageAgain();
        break;
    case core::FunctionCommand::ClipboardPaste: {
        controls::TRichEditWithLinks *field = targetField(clickkeys::ftarget);
        if (!field)
            return;
        // The paste replaces the field's whole content, so an empty clipboard leaves the field
        // empty. Inserting as plain text drops the formatting of the source.
        field->clear();
        field->insertPlainText(QGuiApplication::clipboard()->text());
        host.keepPastedText(field);
        break;
    }
    case core::FunctionCommand::DropboxPaste: {
        const QString folder = core::GetDropboxFolder();
        if (folder == QLatin1String("notfound"))
            return;
        // The paste file is one name inside the Dropbox folder, never a path out of it.
        const std::optional<QString> file =
            core::safeChildPath(folder, project.readString(name, clickkeys::dropbox, QStringLiteral("dbtoqr.txt")));
        // isFile is false for a missing file as well as for a folder of that name. The field is
        // looked up only afterwards and is left untouched when there is nothing to load.
        if (!file || !QFileInfo(*file).isFile())
            return;
        controls::TRichEditWithLinks *field = targetField(clickkeys::ftarget);
        // A failed load returns before keepPastedText, so a half-read text is not passed on as the
        // field's new content.
        if (!field || !core::loadRichTextFile(*file, field->document()))
            return;
        host.keepPastedText(field);
        break;
    }
    case core::FunctionCommand::Speak: {
        controls::TRichEditWithLinks *field = targetField(clickkeys::ttt_target);
        if (!field)
            return;
        host.speak(field->toPlainText());
        break;
    }
    case core::FunctionCommand::SpeakAll:
        host.speakAllTextFields();
        break;
    case core::FunctionCommand::ShowLogResults:
        host.showLogResults();
        break;
    // An unknown or empty code that maps to None does nothing itself, yet still goes on to the
    // write below.
    case core::FunctionCommand::None:
        break;
    }
    // Written only when changed: an unchanged copy could undo what another program saved.
    core::ReportWrite(host.writeProject());
}

} // namespace quorelle::media
