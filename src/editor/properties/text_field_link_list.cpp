/*
 * Keeps a text field's links in step between the main window's cached list, the project ini and
 * the sound files under `lyd`. Merging and range removal work on the selected field and reach the
 * cache through `listOf`; the delete routines take the field by name. `DeleteLink` leaves the
 * cached list alone, so its callers shorten that list and then store it. `MergeOverlappingLink`
 * does not call `StoreTextFieldLinks` itself.
 */
#include "editor/properties/text_field_link_list.h"

#include "core/files/path_resolver.h"
#include "core/files/safe_names.h"
#include "core/play/event_sound_files.h"
#include "core/play/link_ranges.h"
#include "core/project/ini_document.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/events/link_panel.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/text_field_content.h"

#include <QTextCursor>
#include <QTextEdit>

namespace quorelle::editor {

namespace {

/// The link list made the list of `field`, loaded from its `Linkstr` when it held another
/// field's links.
core::TextFieldLinkList &listOf(MainWindowServices &w, const QString &field)
{
    // Reloads only on a change of field, so entries changed but not yet stored survive repeated
    // calls.
    core::TextFieldLinkList &list = w.TextFieldLinks();
    if (list.field != field) {
        list.field = field;
        list.entries = w.ProjectIni().readString(field, QStringLiteral("Linkstr"), QString())
                           .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        list.currentLink.clear();
    }
    return list;
}

} // namespace

int MergeOverlappingLink(QTextEdit *edit, int start, int length)
{
    MainWindowServices *w = mainWindow();
    if (!w || !IsTextFieldSelected())
        return 0;
    const QString field = SelectedObjectName();
    core::TextFieldLinkList &list = listOf(*w, field);
    const core::LinkMergePlan plan = core::PlanLinkMerge(list.entries, start, length);
    if (plan.overlapping != 1)
        return plan.overlapping;
    if (edit) {
        QTextCursor cursor(edit->document());
        // `characterCount()` includes the closing paragraph mark: "abc" counts 4, so the last
        // cursor position is 3. Clamping keeps a link that reaches past the present text within
        // it.
        const int last = std::max(0, edit->document()->characterCount() - 1);
        cursor.setPosition(std::clamp(plan.widened.start, 0, last));
        cursor.setPosition(std::clamp(plan.widened.end(), 0, last), QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }
    const QString widened = core::LinkEntry(plan.widened.start, plan.widened.length);
    // A new range inside the old link leaves the entry unchanged: 12 to 15 within 10 to 18 still
    // gives 10 to 18, and nothing has to move.
    if (widened != plan.merged)
        MoveObjectSectionsAndSounds({{core::LinkSectionName(field, plan.merged), core::LinkSectionName(field, widened)}});
    list.entries.removeAll(plan.merged);
    return 1;
}

int RemoveLinksInRange(int start, int length)
{
    MainWindowServices *w = mainWindow();
    if (!w || !IsTextFieldSelected())
        return 0;
    const QString field = SelectedObjectName();
    core::TextFieldLinkList &list = listOf(*w, field);
    // A separate list, so entries can leave `list.entries` during the loop.
    const QStringList doomed = core::LinksOverlappingRange(list.entries, start, length);
    for (const QString &entry : doomed) {
        DeleteLink(field, entry);
        list.entries.removeAll(entry);
    }
    if (!doomed.isEmpty())
        StoreTextFieldLinks(field);
    return int(doomed.size());
}

void DeleteLink(const QString &field, const QString &entry)
{
    MainWindowServices *w = mainWindow();
    // Entry and field both become part of a file name, so they are checked before anything is
    // deleted.
    if (!w || !core::ParseLinkEntry(entry) || !core::isSafePathComponent(field))
        return;
    const QString section = core::LinkSectionName(field, entry);
    core::DeleteEventSoundFiles(core::resolvePath(w->DataFolder(), QStringLiteral("lyd")) + QLatin1Char('/') + section);
    DeleteCopiedLinkFile(section);
    core::IniDocument &ini = w->ProjectIni();
    if (ini.sectionExists(section)) {
        ini.eraseSection(section);
        WriteProjectFile();
    }
}

void DeleteTextFieldLinks(const QString &field)
{
    MainWindowServices *w = mainWindow();
    if (!w || field.isEmpty())
        return;
    // Bypasses `listOf` to read `Linkstr` afresh even when the cache already holds this field.
    core::TextFieldLinkList &list = w->TextFieldLinks();
    list.field = field;
    list.currentLink.clear();
    list.entries = w->ProjectIni().readString(field, QStringLiteral("Linkstr"), QString())
                       .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &entry : std::as_const(list.entries))
        DeleteLink(field, entry);
    list.entries.clear();
    StoreTextFieldLinks(field);
}

} // namespace quorelle::editor
