#include "viewer/interaction/viewer_text_typing.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/text_field_links.h"
#include "core/files/write_report.h"
#include "core/play/link_ranges.h"
#include "core/project/ini_document.h"
#include "core/text/rtf/rich_text_file.h"
#include "media/page/text_keys.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_text_links.h"
#include "viewer/objects/viewer_objects.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

#include <optional>

namespace quorelle::viewer {

namespace {

controls::TRichEditWithLinks *viewerTextTypingTextField(QWidget *control)
{
    return qobject_cast<controls::TRichEditWithLinks *>(control);
}

/// Only a field the user may write in follows the typing on disk; an authored text is never
/// replaced by what was typed into a text target.
bool mayWriteTypedText(controls::TRichEditWithLinks *field)
{
    const ViewerState &state = viewerState();
    return !state.Closing && !state.ProjectIni.readBool(field->objectName(), QStringLiteral("Readonly"), true)
           && !core::textFieldFilePath(state.dataFolder(), field->objectName()).isEmpty();
}

core::Status writeTypedText(controls::TRichEditWithLinks *field)
{
    return core::saveRichTextFile(core::textFieldFilePath(viewerState().dataFolder(), field->objectName()),
                                  field->document());
}

} // namespace

void QueueWritableTextSave(controls::TRichEditWithLinks *field)
{
    media::QueueChangedTextSave(field, mayWriteTypedText, writeTypedText);
}

namespace {

/// The ranges whose length changed: typing at a link's edge leaves the new characters in the
/// format of their neighbours, so those links are marked afresh. A link that only moved
/// took its format along with its characters.
QStringList resizedLinks(const QList<core::LinkRename> &renamed)
{
    QStringList resized;
    for (const core::LinkRename &rename : renamed) {
        const std::optional<core::LinkRange> from = core::ParseLinkEntry(rename.from);
        const std::optional<core::LinkRange> to = core::ParseLinkEntry(rename.to);
        if (from && to && from->length != to->length)
            resized.append(rename.to);
    }
    return resized;
}

/// The Viewer's answers to typing in a page's text field.
class ViewerTextKeyHost : public media::TextKeyHost
{
public:
    core::LinkEditSnapshot &textEdit() override { return viewerState().TextEdit; }
    core::TextFieldLinkList &textLinks() override { return viewerState().TextLinks; }
    controls::TRichEditWithLinks *selectedTextField() override
    {
        controls::TRichEditWithLinks *field = viewerTextTypingTextField(viewerSelection().Ctrl);
        return field && field->objectName().startsWith(QLatin1Char('T')) ? field : nullptr;
    }
    void loadLinks(controls::TRichEditWithLinks *field) override { LoadViewerTextLinks(field, false); }
    void linksShifted(controls::TRichEditWithLinks *field, const core::ShiftedLinks &shifted) override
    {
        const QString name = field->objectName();
        controls::MarkLinkRanges(field, resizedLinks(shifted.renamed));
        // Written only when a link moved, grew, shrank or went: a project file written on
        // every key could put an older copy back over the editor's.
        RenameLinkSection(name, core::LinkSectionRenames(name, shifted.renamed));
    }
    void saveText(controls::TRichEditWithLinks *field) override { QueueWritableTextSave(field); }
};

/// A text field's key presses and releases, and its gaining of the focus. A key held down
/// repeats its press (and, on some systems, its release); only the first press and the real
/// release count, so a held key is one edit.
class TextFieldKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *field = qobject_cast<QWidget *>(watched);
        if (field && event->type() == QEvent::FocusIn) {
            // Coming back to the program, or out of a menu, is no entering of the field.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                MyEnterEventEnter(field);
            return false;
        }
        if (!field || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (event->type() == QEvent::KeyRelease) {
            if (!key->isAutoRepeat())
                Rich1KeyUp(field, key->key(), key->modifiers());
            return false;
        }
        Rich1KeyDown(field, key->key(), key->modifiers());
        return false;
    }
};

/// The main window's key preview: the window sees a key before its focused control does.
/// A key that goes on up to the window's own parents is looked at once.
class FormKeyPreview : public QObject
{
public:
    FormKeyPreview(TMainform &form)
        : QObject(&form)
        , m_form(&form)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !m_form)
            return false;
        auto *target = qobject_cast<QWidget *>(watched);
        if (!target || target->window() != m_form)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // A used key goes no further, so no parent sees it a second time.
        return FormKeyDown(key->key(), key->modifiers());
    }

private:
    QPointer<TMainform> m_form;
};

} // namespace

void Rich1KeyDown(QWidget *sender, int, Qt::KeyboardModifiers)
{
    ViewerTextKeyHost host;
    media::TextFieldKeyDown(host, viewerTextTypingTextField(sender));
}

void Rich1KeyUp(QWidget *, int, Qt::KeyboardModifiers)
{
    ViewerTextKeyHost host;
    media::TextFieldKeyUp(host);
}

void Rich1MouseEnter(QWidget *sender)
{
    controls::TRichEditWithLinks *field = viewerTextTypingTextField(sender);
    if (!field || IsInputBlocked())
        return;
    // The focus first: taking it selects the field with the link the pointer was last over,
    // which may be another field's; entering starts without a link.
    field->setFocus();
    ViewerSelection &selection = viewerSelection();
    selection.Ctrl = field;
    selection.sTag.clear();
    LoadViewerTextLinks(field, false);
}

void MyEnterEventEnter(QWidget *sender)
{
    controls::TRichEditWithLinks *field = viewerTextTypingTextField(sender);
    if (!field)
        return;
    ClearViewerSelection();
    ViewerSelection &selection = viewerSelection();
    TakeLinkUnderMouse(selection, field->objectName());
    selection.Ctrl = field;
    if (field->isVisible() && !field->hasFocus())
        field->setFocus();
}

bool FormKeyDown(int key, Qt::KeyboardModifiers)
{
    TMainform *form = viewerWindows().Mainform;
    if (key != Qt::Key_F12 || !form)
        return false;
    // When the page-sound command's own short-cut is F12 it takes the key before any key
    // preview sees it, so the sound starts once either way.
    form->AfspilSideLyd1Click();
    return true;
}

void Memo1URLClick(QWidget *, const QString &)
{
}

void AttachTextFieldTyping(controls::TRichEditWithLinks *field)
{
    if (!field)
        return;
    field->installEventFilter(new TextFieldKeys(field));
    // A learner's right click copies, pastes or deletes nothing: the field's editing menu is
    // the author's tool, not part of the task. The press itself reaches the page as before.
    field->setContextMenuPolicy(Qt::PreventContextMenu);
    field->viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    QObject::connect(field, &controls::TRichEditWithLinks::urlClick, field,
                     [field](const QString &link) { Memo1URLClick(field, link); });
    ViewerSelection &selection = viewerSelection();
    selection.Ctrl = field;
    selection.sTag.clear();
    LoadViewerTextLinks(field, true);
}

void InstallViewerTextTyping(TMainform &form)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(new FormKeyPreview(form));
}

} // namespace quorelle::viewer
