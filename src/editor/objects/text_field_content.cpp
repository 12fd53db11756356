#include "editor/objects/text_field_content.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/text_field_links.h"
#include "core/base/dialog_service.h"
#include "core/base/queued_messages.h"
#include "core/files/write_report.h"
#include "core/play/link_ranges.h"
#include "core/project/ini_document.h"
#include "core/text/rtf/long_lines.h"
#include "core/text/rtf/rich_text_file.h"
#include "core/text/translate.h"
#include "editor/common/editor_page_build_host.h"
#include "editor/common/main_window_services.h"
#include "media/page/text_field_builder.h"

#include <QDir>
#include <QSet>
#include <QSignalBlocker>
#include <QTextDocument>

namespace quorelle::editor {

QString TextFieldFilePath(const QString &name)
{
    MainWindowServices *w = mainWindow();
    return w ? core::textFieldFilePath(w->DataFolder(), name) : QString();
}

core::Status LoadTextFieldContent(controls::TRichEditWithLinks *field)
{
    if (!field)
        return core::Status::failure(QStringLiteral("Teksten kan ikke indlæses"), QString());
    // The load empties the field before it reads the file; in edit mode every change of the
    // field is saved to that same file, so the emptied field would overwrite the text
    // before it is read.
    const QSignalBlocker quiet(field);
    return LoadTextFieldText(field->objectName(), field->document());
}

core::Status LoadTextFieldText(const QString &name, QTextDocument *document)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return core::Status::failure(QStringLiteral("Teksten kan ikke indlæses"), name);
    EditorPageBuildHost host(*w);
    const core::Status loaded = media::LoadTextFieldText(host, name, document);
    TellIfTextCut(document, TextFieldFilePath(name));
    return loaded;
}

core::Status TextFieldTextHeld(const controls::TRichEditWithLinks *field)
{
    if (!field)
        return core::Status::failure(QStringLiteral("Teksten kan ikke indlæses"), QString());
    if (core::isUnreadText(field->document()))
        return core::Status::failure(QStringLiteral("Tekstfilen kan ikke læses."), TextFieldFilePath(field->objectName()));
    return core::Status::success();
}

void TellIfTextUnread(const QTextDocument *document, const QString &path)
{
    // Once a run for each file, as the cut: the page shows it again at every visit.
    static QSet<QString> told;
    if (!document || !core::isUnreadText(document) || told.contains(path))
        return;
    told.insert(path);
    // A page shown from a key: the message waits until the key is handled.
    core::QueueWarning(core::TranslateText(QStringLiteral(
                           "Tekstfilen kan ikke læses, så feltet viser ikke sin tekst og kan ikke skrives i, før "
                           "filen kan læses igen: "))
                       + QDir::toNativeSeparators(path));
}

void TellIfTextCut(const QTextDocument *document, const QString &path)
{
    // Once a run for each file: the page shows it again at every visit.
    static QSet<QString> told;
    if (!document || !core::isCutText(document) || told.contains(path))
        return;
    told.insert(path);
    // The cut says more: the lines of a file too large were very likely broken too.
    if (core::isCutAtTheLimit(document))
        core::dialogs().warning(core::TranslateText(QStringLiteral(
                                    "Tekstfilen er for stor til at blive vist helt, så kun dens begyndelse vises. Feltets "
                                    "tekst bliver ikke gemt, så resten af filen bevares: "))
                                + path);
    else
        core::dialogs().warning(core::TranslateText(QStringLiteral(
                                    "Tekstfilen har linjer, der er for lange til at blive vist, så de er delt i flere. "
                                    "Feltets tekst bliver ikke gemt, så filen bevares: "))
                                + path);
}

core::Status SaveTextFieldContent(controls::TRichEditWithLinks *field)
{
    MainWindowServices *w = mainWindow();
    const QString name = field ? field->objectName() : QString();
    const QString path = TextFieldFilePath(name);
    if (!w || path.isEmpty())
        return core::Status::failure(QStringLiteral("Teksten kan ikke gemmes"), name);
    const core::Status saved = core::saveRichTextFile(path, field->document());
    // Made, or pending until the drive takes it: the file is to hold this text, which the
    // deferred save after a key then finds stored and does not write again.
    if (saved.ok() || !saved.filePath().isEmpty())
        core::markStoredText(field->document());
    if (!saved)
        return saved;
    // The saved sizes are this screen's.
    core::IniDocument &doc = w->ProjectIni();
    const int screen = w->PixelsPerInch();
    if (screen > 0 && doc.readInteger(name, QStringLiteral("ppi"), 96) != screen) {
        doc.writeInteger(name, QStringLiteral("ppi"), screen);
        core::ReportWrite(doc.updateFile());
    }
    return saved;
}

QStringList MarkTextFieldLinks(controls::TRichEditWithLinks *field, bool mark)
{
    MainWindowServices *w = mainWindow();
    if (!w || !field)
        return {};
    const QStringList links = core::LoadTextFieldLinkList(w->TextFieldLinks(), w->ProjectIni(), field->objectName(),
                                                          controls::TextFieldLength(field));
    if (mark)
        controls::MarkLinkRanges(field, links);
    return links;
}

void StoreTextFieldLinks(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (w)
        core::StoreTextFieldLinks(w->ProjectIni(), name, w->TextFieldLinks().entries);
}

bool FindLinkAtPosition(int position)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    core::TextFieldLinkList &list = w->TextFieldLinks();
    list.currentLink = core::FindLinkAtPosition(list.entries, position);
    return !list.currentLink.isEmpty();
}

void MoveObjectSectionsAndSounds(const QList<core::SectionRename> &renames)
{
    MainWindowServices *w = mainWindow();
    if (w && !renames.isEmpty())
        core::MoveObjectSectionsAndSounds(w->ProjectIni(), w->DataFolder(), renames);
}

} // namespace quorelle::editor
