/*
 * Passes typing in a page's text field on to the shared media key routines and gives them the
 * editor's way of loading links, renaming sections and saving text. The page handlers at the end
 * forward to the free functions, which build a short-lived host on the stack for one key event.
 * What must survive from key-down to key-up is held by the main form, not the host. Enter in test
 * mode takes a separate path to the answer check.
 */
#include "editor/mainwindow/editing/text_field_keys.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/text_field_links.h"
#include "core/play/link_ranges.h"
#include "core/project/ini_document.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editing/page_mouse.h"
#include "editor/mainwindow/testmode/text_answers.h"
#include "editor/objects/text_field_content.h"
#include "media/page/text_keys.h"

#include <QTextDocument>

namespace quorelle::editor {

namespace {

/// In test mode only a field the pupil may write in is saved, so an authored text never
/// takes what the pupil typed.
bool mayWriteTypedText(controls::TRichEditWithLinks *field)
{
    // A field without a stored "Readonly" key counts as protected, so in test mode its text is not
    // saved.
    MainWindowServices *w = mainWindow();
    return w && (w->EditMode() || !w->ProjectIni().readBool(field->objectName(), QStringLiteral("Readonly"), true));
}

/// The editor's answers to typing in a page's text field, in both modes.
class EditorTextKeyHost : public media::TextKeyHost
{
public:
    explicit EditorTextKeyHost(TMainForm &w) : m_w(w) {}

    // The form owns the snapshot and the link list, so the host made at key-up sees what the one
    // at key-down left there.
    core::LinkEditSnapshot &textEdit() override { return m_w.TextFieldEdit(); }
    core::TextFieldLinkList &textLinks() override { return m_w.TextFieldLinks(); }
    controls::TRichEditWithLinks *selectedTextField() override
    {
        return IsTextFieldSelected() ? qobject_cast<controls::TRichEditWithLinks *>(m_w.SelectObject().Ctrl) : nullptr;
    }
    void loadLinks(controls::TRichEditWithLinks *field) override { MarkTextFieldLinks(field, false); }
    void linksShifted(controls::TRichEditWithLinks *field, const core::ShiftedLinks &shifted) override
    {
        // Sections and sounds follow the renamed links before the list itself is stored.
        MoveObjectSectionsAndSounds(core::LinkSectionRenames(field->objectName(), shifted.renamed));
        StoreTextFieldLinks(field->objectName());
    }
    void saveText(controls::TRichEditWithLinks *field) override
    {
        media::QueueChangedTextSave(field, mayWriteTypedText, SaveTextFieldContent);
    }

private:
    TMainForm &m_w;
};

} // namespace

void Rich1KeyDown(QWidget *sender, int, Qt::KeyboardModifiers)
{
    if (TMainForm *w = MainForm()) {
        EditorTextKeyHost host(*w);
        media::TextFieldKeyDown(host, qobject_cast<controls::TRichEditWithLinks *>(sender));
    }
}

void Rich1KeyUp(QWidget *, int, Qt::KeyboardModifiers)
{
    if (TMainForm *w = MainForm()) {
        EditorTextKeyHost host(*w);
        // The sender is not used: the host supplies the selected text field instead.
        media::TextFieldKeyUp(host);
    }
}

void MemoKeyDown(QWidget *sender, int key, Qt::KeyboardModifiers)
{
    MainWindowServices *w = mainWindow();
    if (!w || w->EditMode() || !sender || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return;
    const QString right = w->ProjectIni().readString(sender->objectName(), QStringLiteral("RightText"), QString());
    // No answer, or "xyzv" in any letter case, leaves Enter without a check.
    if (right.isEmpty() || right.compare(QLatin1String("xyzv"), Qt::CaseInsensitive) == 0)
        return;
    CheckTextAnswer(sender, QStringLiteral("OK"));
}

void Rich1MouseEnter(QWidget *sender)
{
    MainWindowServices *w = mainWindow();
    auto *field = qobject_cast<controls::TRichEditWithLinks *>(sender);
    if (!w || !field || w->EditMode() || IsInputBlocked())
        return;
    // Selecting comes before the focus, because the key-up routine looks for its field in the
    // selection.
    SelectObjectByName(QString(), field);
    MarkTextFieldLinks(field, false);
    field->setFocus();
}

void PageMouseHandlers::MemoKeyDown(QWidget *c, int key, Mods mods)
{
    // The `editor::` prefix is needed: the bare name would find this member again and recurse
    // without end.
    editor::MemoKeyDown(c, key, mods);
}

void PageMouseHandlers::Rich1KeyDown(QWidget *c, int key, Mods mods)
{
    editor::Rich1KeyDown(c, key, mods);
}

void PageMouseHandlers::Rich1KeyUp(QWidget *c, int key, Mods mods)
{
    editor::Rich1KeyUp(c, key, mods);
}

void PageMouseHandlers::Rich1MouseEnter(QWidget *c)
{
    editor::Rich1MouseEnter(c);
}

} // namespace quorelle::editor
