/*
 * Runs the show and hide lists of the current page by lending the shared media steps a host that
 * answers from the main window. A list call builds the host, passes it on with the section and
 * key, and the shared steps call back for objects, effects and answer fields. Pop-ups named in a
 * list come back through the host to ShowObjectPopUp, which builds a second, callback-based host.
 * The host keeps no state of its own: what it reads or sets lives in the main window, and without
 * one the functions here do nothing.
 */
#include "editor/objects/show_hide_objects.h"

#include "controls/objects/gif.h"
#include "controls/objects/page_object_looks.h"
#include "controls/objects/rich_edit_with_links.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/main_window_services.h"
#include "editor/common/scanning_services.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/text_field_content.h"
#include "media/play/show_hide.h"
#include "media/windows/popup_window.h"
#include "platform/timer.h"

namespace quorelle::editor {

namespace {

/// The editor's side of the shared show and hide steps: the main window's page, its
/// `SkipShowHideEffects`, the object's own effects (a timeline event's for its list), and
/// a hide list that ends at the first name that fails.
class EditorShowHideHost : public media::ShowHideHost
{
public:
    explicit EditorShowHideHost(MainWindowServices *w) : m_w(w) {}

    const core::IniDocument &projectIni() const override { return m_w->ProjectIni(); }
    bool closing() const override { return m_w->Closing(); }
    bool running() const override { return !m_w->EditMode(); }
    int currentPage() const override { return m_w->CurrentPage(); }
    std::optional<media::ShowHideObject> findObject(const QString &name) override
    {
        // A linear walk of the page's object chain: the first node with the name wins, and its
        // widget pointers are handed on as they are, still owned elsewhere.
        for (PMyObject node = m_w->FirstObject(); node; node = node->PNext) {
            if (node->Navn == name)
                return media::ShowHideObject{node->AObject, node->MultiFunctionPanel, node->ButtonGif,
                                             node->SPointTextToSpeech};
        }
        return std::nullopt;
    }
    media::ShowHideEffect effectFor(const QString &section, const QString &key, const QString &name,
                                    bool show) override
    {
        // For this key the effect comes from the event's section alone, so `name` and `show` play
        // no part and the names in one list share it. Other keys look the effect up by object and
        // direction.
        if (key == QLatin1String("TimelineInfo"))
            return media::sectionShowHideEffect(m_w->ProjectIni(), section);
        return media::objectShowHideEffect(m_w->ProjectIni(), name, show);
    }
    bool skipEffects() const override { return m_w->SkipShowHideEffects(); }
    bool hideListStopsAtFailure() const override { return true; }
    // ShowObjectPopUp refuses in edit mode, so a pop-up name gives false there.
    bool showPopUp(const QString &name) override { return ShowObjectPopUp(name, QStringLiteral("show")); }
    QWidget *textReceiver() const override { return m_w->AnswerField(); }
    void setTextReceiver(QWidget *field) override { m_w->setAnswerField(field); }
    void forgetTextReceiver() override { m_w->setAnswerField(nullptr); }
    QWidget *answerPanelField() const override { return m_w->AnswerButtonsField(); }
    void setAnswerPanelField(QWidget *field) override { m_w->setAnswerButtonsField(field); }
    QWidget *answerPanel() const override { return m_w->pnlSletTekst(); }
    QWidget *answerOkButton() const override { return m_w->btnOkRightText(); }
    void textReceiverEmptied(QWidget *field) override
    {
        // The cast gives null for other kinds of widget, so only a text field gets its font
        // applied again from the project.
        if (auto *text = qobject_cast<controls::TRichEditWithLinks *>(field))
            controls::ApplyStoredTextFieldFont(text, m_w->ProjectIni());
    }
    void hideAnswerPanel() override
    {
        if (QWidget *panel = m_w->pnlSletTekst())
            panel->hide();
    }
    bool videoOffMainWindow(QWidget *video) const override
    {
        // Compares top-level windows, so a video nested deep in the form still counts as inside.
        // Without a form the answer is false; `video` must not be null.
        return m_w->Form() && video->window() != m_w->Form()->window();
    }
    void closeVideoWindow() override { factoryNeighbours().CloseVideoWindow(); }
    void afterList(bool) override { editorWindowNeighbours().RefreshBackgroundCopyLabels(); }
    QString selectedName() const override
    {
        const TSelectObject &selection = m_w->SelectObject();
        // The tag goes before the control's name, so code that selects a control must clear the
        // tag, or the old name would still be reported here.
        if (!selection.sTag.isEmpty())
            return selection.sTag;
        return selection.Ctrl ? selection.Ctrl->objectName() : QString();
    }
    void selectedObjectHidden() override
    {
        if (ScanningServices *scan = scanning()) {
            // The frame is hidden even when there is no blink timer to stop.
            if (platform::Timer *blink = scan->tiBlink())
                blink->stop();
            scan->ShowScanFrame(false);
        }
    }

private:
    // Borrowed and used without a null test, so a host may only be made once the main window is
    // known to exist.
    MainWindowServices *m_w;
};

} // namespace

void ShowObjectsFromKey(const QString &section, const QString &key)
{
    if (MainWindowServices *w = mainWindow()) {
        // The host lives on the stack, so the shared steps may use it only until this call
        // returns.
        EditorShowHideHost host(w);
        media::ShowObjectsFromKey(host, section, key);
    }
}

void HideObjectsFromKey(const QString &section, const QString &key)
{
    if (MainWindowServices *w = mainWindow()) {
        EditorShowHideHost host(w);
        media::HideObjectsFromKey(host, section, key);
    }
}

bool ShowObjectPopUp(const QString &name, const QString &mode)
{
    MainWindowServices *w = mainWindow();
    // Pop-ups belong to a running project; in edit mode nothing is opened and the caller gets
    // false.
    if (!w || w->EditMode())
        return false;
    media::PopUpHost host;
    // A pointer to the main window's own document, not a copy, so the pop-up reads the project's
    // current values.
    host.projectIni = &w->ProjectIni();
    host.dataFolder = w->DataFolder();
    QWidget *form = w->Form();
    // The form's position is read at each call, so a moved form is followed: at (200, 150), an
    // offset of (10, 20) gives (210, 170). With no form the offset itself is the position. The
    // captured pointer must still be valid when this is called.
    host.place = [form](int left, int top) { return (form ? form->pos() : QPoint()) + QPoint(left, top); };
    host.loadText = [](controls::TRichEditWithLinks *field) {
        // A missing text leaves the pop-up empty.
        const core::Status loaded = LoadTextFieldContent(field);
        Q_UNUSED(loaded);
    };
    host.attachHandlers = [](media::TfmPopUp *popUp) {
        // The content reacts like the page's objects of its kind.
        AttachTextFieldHandlers(popUp->RichEditWithLinks1);
        AttachImageHandlers(popUp->Image21, false, true);
        AttachGifHandlers(popUp->Gif1);
    };
    // The main window is looked up again for each key event instead of being captured, so a key
    // that arrives when there is none is dropped.
    host.keyDown = [](QKeyEvent *event) {
        if (MainWindowServices *main = mainWindow())
            main->FormKeyDown(event);
    };
    host.keyUp = [](QKeyEvent *event) {
        if (MainWindowServices *main = mainWindow())
            main->FormKeyUp(event);
    };
    return media::ShowObjectPopUp(name, mode, host);
}

void ShowAllPageObjects()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // Shows the widgets directly, past the host, so no effects run and no list is read. Nodes
    // without a widget are skipped.
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        if (node->AObject)
            node->AObject->show();
    }
}

void StopGifAnimations()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        // The cast also gives null for a node without a widget, so such nodes and other kinds of
        // object are passed over.
        if (auto *gif = qobject_cast<controls::TGif *>(node->AObject); gif && gif->hasAnimation())
            gif->setAnimate(false);
    }
}

} // namespace quorelle::editor
