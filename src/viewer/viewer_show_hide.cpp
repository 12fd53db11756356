/*
 * Runs the shared show, hide and pop-up steps of the media module with the Viewer's own state.
 * ShowListedObjects and HideListedObjects each make a ViewerShowHideHost, through which the shared
 * code looks up objects, effects and the text target. ShowViewerObjectPopUp fills a PopUpHost with
 * callbacks for place, size, text and keys. The page display reaches all this through the hooks
 * set by InstallViewerShowHide. The current text target is one shared value that lasts between
 * calls.
 */
#include "viewer/viewer_show_hide.h"

#include "controls/rich_edit_with_links.h"
#include "core/ini_document.h"
#include "media/popup_window.h"
#include "media/show_hide.h"
#include "viewer/main_form.h"
#include "viewer/page_behaviours.h"
#include "viewer/text_field_text.h"
#include "viewer/viewer_objects.h"
#include "viewer/viewer_state.h"
#include "viewer/viewer_windows.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPointer>

#include <cmath>

namespace quorelle::viewer {

namespace {

// Returned by reference so that callers can replace the target. The QPointer turns null by itself
// when the field is deleted, for instance along with its page.
QPointer<QWidget> &textTarget()
{
    static QPointer<QWidget> target;
    return target;
}

int scaled(int value)
{
    // Rounds to the nearest whole pixel, halves away from zero: 15 at scale 1.5 is 22.5 and gives
    // 23.
    return int(std::lround(value * viewerState().ProjectScale));
}

void setBox(QWidget *field, bool box)
{
    if (auto *frame = qobject_cast<QFrame *>(field))
        frame->setFrameShape(box ? QFrame::Box : QFrame::NoFrame);
}

/// The text-target set-up of a writable text field just shown.
void SetUpTextTarget(QWidget *field)
{
    const core::IniDocument &ini = viewerState().ProjectIni;
    controls::TRichEditWithLinks *text = media::FocusShownTextField(field, ini, viewerState().CurrentPage);
    // On null the earlier target stays as it was, frame included.
    if (!text)
        return;
    const QString name = text->objectName();
    // The old target loses its frame before it is replaced, so that no two fields are framed as
    // the target at once.
    if (textTarget() && textTarget() != text)
        setBox(textTarget(), false);
    textTarget() = text;
    setBox(text, ini.readBool(name, QStringLiteral("ReceiverAddFrame"), true));
    text->clear();
    if (text->isVisible())
        text->setFocus();
}

void forwardKey(QKeyEvent *event)
{
    if (TMainform *w = viewerWindows().Mainform) {
        // The original event still belongs to its sender, so the window gets a copy. sendEvent
        // delivers it before returning, which is why it can live on the stack; whether the window
        // accepts it is not passed back.
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat());
        QCoreApplication::sendEvent(w, &copy);
    }
}

/// The Viewer's side of the shared steps: its object list, its closing flag as the effect
/// stop, the effect of the list's own section (the object's for a timeline), and lists
/// that go on past a name that fails.
class ViewerShowHideHost : public media::ShowHideHost
{
public:
    const core::IniDocument &projectIni() const override { return viewerState().ProjectIni; }
    bool closing() const override { return viewerState().Closing; }
    bool running() const override { return true; }
    int currentPage() const override { return viewerState().CurrentPage; }
    std::optional<media::ShowHideObject> findObject(const QString &name) override
    {
        const TMyObject *node = FindViewerObject(name);
        // An unknown name gives no object instead of one with null parts, which lets the shared
        // steps tell the two apart.
        if (!node)
            return std::nullopt;
        return media::ShowHideObject{node->AObject, node->MultiFunctionPanel, node->ButtonGif,
                                     qobject_cast<QWidget *>(node->SPointTextToSpeech.data())};
    }
    media::ShowHideEffect effectFor(const QString &section, const QString &key, const QString &name,
                                    bool show) override
    {
        // For a timeline the section is that of the event, so the effect is read by the object's
        // name.
        if (key == QLatin1String("TimelineInfo"))
            return media::objectShowHideEffect(projectIni(), name, show);
        return media::sectionShowHideEffect(projectIni(), section);
    }
    // Once the Viewer is closing, objects change without effects, so none is begun in a window
    // that is going away.
    bool skipEffects() const override { return viewerState().Closing; }
    bool hideListStopsAtFailure() const override { return false; }
    bool showPopUp(const QString &name) override { return ShowViewerObjectPopUp(name, QStringLiteral("show")); }
    void activateTextReceiver(const QString &, QWidget *field) override { SetUpTextTarget(field); }
    QWidget *textReceiver() const override { return textTarget(); }
    void forgetTextReceiver() override { textTarget() = nullptr; }
    // The Viewer offers no answer panel: the field is null and hiding it does nothing.
    QWidget *answerPanelField() const override { return nullptr; }
    void hideAnswerPanel() override {}
    bool videoOffMainWindow(QWidget *video) const override
    {
        TMainform *w = viewerWindows().Mainform;
        // True only when the video sits in another top-level window than the main form; without a
        // main form it is false.
        return w && video->window() != w->window();
    }
    void closeVideoWindow() override {}
    void afterList(bool show) override
    {
        PageBehaviours &b = pageBehaviours();
        // Both hooks are optional. The gaze regions are registered after showing and after hiding,
        // the bubbles are drawn only after showing.
        if (b.RegisterGazeRegions)
            b.RegisterGazeRegions();
        if (show && b.DrawCopyBackgroundBubbles)
            b.DrawCopyBackgroundBubbles();
    }
    QString selectedName() const override
    {
        const ViewerSelection &selection = viewerSelection();
        // A tag takes precedence over the selected control's name; with neither, the name is
        // empty.
        if (!selection.sTag.isEmpty())
            return selection.sTag;
        return selection.Ctrl ? selection.Ctrl->objectName() : QString();
    }
};

} // namespace

void ShowListedObjects(const QString &section, const QString &key)
{
    // The host has no fields of its own, so a new one for each call loses nothing.
    ViewerShowHideHost host;
    media::ShowObjectsFromKey(host, section, key);
}

void HideListedObjects(const QString &section, const QString &key)
{
    ViewerShowHideHost host;
    media::HideObjectsFromKey(host, section, key);
}

bool ShowViewerObjectPopUp(const QString &name, const QString &mode)
{
    media::PopUpHost host;
    host.projectIni = &viewerState().ProjectIni;
    host.dataFolder = viewerState().dataFolder();
    host.place = [](int left, int top) {
        const TMainform *w = viewerWindows().Mainform;
        // Offsets are scaled and counted from the window's position: with the window at (100, 50)
        // and scale 1.5, left 20 and top 10 give (130, 65). Without a window they count from (0,
        // 0).
        return (w ? w->pos() : QPoint()) + QPoint(scaled(left), scaled(top));
    };
    host.textSize = [](int width, int height) { return QSize(scaled(width), scaled(height)); };
    host.loadText = [](controls::TRichEditWithLinks *field) { LoadTextFieldText(field); };
    // One function serves both keys, since the copy it sends keeps the event's type, press or
    // release.
    host.keyDown = forwardKey;
    host.keyUp = forwardKey;
    host.clearClipboardForText = true;
    return media::ShowObjectPopUp(name, mode, host);
}

void ClosePopUpOf(const QString &name)
{
    media::ClosePopUpOf(name);
}

QWidget *ViewerTextTarget()
{
    return textTarget();
}

void InstallViewerShowHide()
{
    PageBehaviours &b = pageBehaviours();
    b.ShowViewerObjectPopUp = [](const QString &name, const QString &mode) { return ShowViewerObjectPopUp(name, mode); };
    b.ClosePopUpsOnPageChange = [] { media::ClosePopUpsOnPageChange(viewerState().ProjectIni, false); };
    b.ShowListedObjects = [](const QString &section, const QString &key) { ShowListedObjects(section, key); };
    b.HideListedObjects = [](const QString &section, const QString &key) { HideListedObjects(section, key); };
}

} // namespace quorelle::viewer
